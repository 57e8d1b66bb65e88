// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/speaker.h"
#include "driver/parametritform.h"
#include "driver/suitability.h"
#include "images/pictures.h"
#include "simulation/simulation.h"
#include "ui/formwindow.h"

#include <functional>

class QLineEdit;
class QSlider;
class WindowLinks;

// The driver parameters window: one driver's name and seven parameter
// texts, the suitability gauge, copy to design and speaker files.
class ParametritWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit ParametritWindow(WindowLinks &windows);

    // Load behaviour, run once when the window is created.
    void load();

    // Asks for a file to open or to save as, proposing `preset` (a folder, or
    // a file's path: see DialogFolder); an empty text means the user
    // cancelled. The window uses the file dialogs unless told otherwise. The
    // window may have been destroyed by the time the chooser returns.
    enum class FileMode { Open, Save, Import };
    using FileChooser = std::function<QString(FileMode mode, const QString &preset)>;
    void setFileChooser(FileChooser chooser);

    // The file name the window's file dialog holds between uses.
    QString dialogFileName() const { return m_dialogFileName; }

    // Opens the speaker file as "&Avaa" does once the file has been chosen:
    // the dialog remembers its full path; the name box and the seven boxes
    // show it when it could be read, a message tells why when not. A file
    // that does not look like a speaker file is shown only when the user
    // answers "Kyllä" to the question whether to open it anyway.
    void openSpeakerFile(const QString &path);

    // Beside the inputs: the suitability gauge's reading as it was shown
    // (it was judged from the parameters of its time, which may have been
    // changed since).
    QJsonObject projectData() const override;
    void restoreProjectData(const QJsonObject &data) override;

    // Imports a driver file as "&Tuo WinISD-ajuri…" does once the file has
    // been chosen: the name box shows the driver's name (the file's name
    // where the file gives none) and the ten boxes its values, those the
    // file lacks emptied and named in a message. A file that cannot be read
    // or holds no driver gets a message and changes nothing.
    void importDriverFile(const QString &path);

    // The way whose driver the window shows (combo `ajuri`).
    Pictures::Side way() const;

private:
    void newParameters();
    void importFile();
    void openFile();
    void saveFile();
    void tellFailure(const QString &text, const QString &reason);
    bool openAnyway(const QString &file);
    void checkSuitability();
    // The gauge at the verdict's position, or, without one, the line saying
    // why in its place.
    void showVerdict(const Suitability::Verdict &verdict);
    void copyToDesign();
    // The combo chose another way: the boxes keep the way left and show the
    // way chosen.
    void switchWay();
    // The way on view's driver into the design, as its boxes show it.
    void publishDriver();

    // A way's driver while the other way is on view.
    struct KeptDriver {
        QString name;
        QStringList values;
        int gauge = -1; // the gauge's position; -1: no verdict shown
    };
    KeptDriver onView() const;
    static Design::Driver designDriver(const KeptDriver &driver);
    void showDriver(const KeptDriver &driver);
    KeptDriver m_kept[2];
    int m_shownWay = 0;

    QString chooseFile(FileMode mode, const QString &preset);

    WindowLinks &m_windows;
    FileChooser m_chooser;
    QString m_dialogFileName;
    ParametritForm m_form;
    bool m_hasVerdict = false; // the gauge or the reason shows a reading, not its prompt
};
