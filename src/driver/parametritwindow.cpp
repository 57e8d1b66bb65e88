#include "driver/parametritwindow.h"

#include "common/twips.h"
#include "driver/copytodesign.h"
#include "driver/dialogfolder.h"
#include "driver/speakerfile.h"
#include "driver/suitability.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/placement.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

namespace {

struct ParameterRow {
    const char *label;
    const char *caption;
    const char *toolTip;
    int labelLeft, labelTop, labelWidth;
    const char *box;
    int boxLeft, boxTop;
    const char *unit; // added to the tooltip in the box's description
};

// In the order of a speaker file's lines.
const ParameterRow parameterRows[] = {
    {"vas", "Vas", "Ekvivalenttitilavuus", 240, 360, 495, "vasarvo", 840, 360, " litroina"},
    {"fs", "fs", "Resonanssitaajuus", 240, 720, 495, "fsarvo", 840, 720, " hertseinä"},
    {"qts", "Qts", "Kokonaishyvyysluku", 120, 1080, 615, "qtsarvo", 840, 1080, ""},
    {"qes", "Qes", "Elementin sähköinen hyvyysluku", 120, 1440, 615, "qesarvo", 840, 1440, ""},
    {"qms", "Qms", "Elementin mekaaninen hyvyysluku", 1800, 360, 495, "qmsarvo", 2400, 360, ""},
    {"re", "Re", "Elementin DC resistanssi", 1920, 720, 375, "rearvo", 2400, 720, " ohmeina"},
    {"le", "Le", "Elementin induktanssi", 1920, 1080, 375, "learvo", 2400, 1080, " millihenryinä"},
};

enum Value { Vas, Fs, Qts, Qes, Qms, Re, Le };

} // namespace

ParametritWindow::ParametritWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("parametrit"), QStringLiteral("Kovra 2.0 - Parametrit"), 3765, 4635, Border::FixedSingle)
    , m_windows(windows)
{
    QWidget *form = client();

    m_nimi = Controls::textBox(form, QStringLiteral("nimi"), Twips::rect(120, 0, 3495, 285));
    QFont nameFont = m_nimi->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 9.75 / 8.25);
    m_nimi->setFont(nameFont);

    QGroupBox *frame1 = Controls::frame(form, QStringLiteral("Frame1"),
                                        QStringLiteral("Elementin parametrit"),
                                        Twips::rect(120, 360, 3495, 2415));
    Accessibility::name(m_nimi, QStringLiteral("Elementin nimi"));
    for (const ParameterRow &row : parameterRows) {
        QLabel *label = Controls::label(frame1, QLatin1String(row.label),
                                        QString::fromUtf8(row.caption),
                                        Twips::rect(row.labelLeft, row.labelTop, row.labelWidth, 255),
                                        Qt::AlignRight, QString::fromUtf8(row.toolTip));
        m_values << Controls::textBox(frame1, QLatin1String(row.box),
                                      Twips::rect(row.boxLeft, row.boxTop, 735, 285), Qt::AlignRight);
        Accessibility::nameAfter(m_values.last(), label,
                                 QString::fromUtf8(row.toolTip) + QString::fromUtf8(row.unit));
    }
    QPushButton *command2 = Controls::button(frame1, QStringLiteral("Command2"),
                                             QStringLiteral("&Kopioi suunnitteluun"),
                                             Twips::rect(840, 1920, 1815, 375));

    QGroupBox *frame2 = Controls::frame(form, QStringLiteral("Frame2"), QStringLiteral("Sopivuus"),
                                        Twips::rect(120, 2880, 3495, 1575));
    m_slider = new QSlider(Qt::Horizontal, frame2);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setGeometry(Twips::rect(240, 360, 3015, 255));
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(20);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(20);
    Accessibility::name(m_slider, frame2->title(),
                        QStringLiteral("vasen pää Suljettu, oikea pää Refleksi"));
    QFont bold = frame2->font();
    bold.setBold(true);
    Controls::label(frame2, QStringLiteral("Label1"), QStringLiteral("Suljettu"),
                    Twips::rect(120, 720, 735, 255))->setFont(bold);
    Controls::label(frame2, QStringLiteral("Label2"), QStringLiteral("Refleksi"),
                    Twips::rect(2640, 720, 735, 255))->setFont(bold);
    QPushButton *command1 = Controls::button(frame2, QStringLiteral("Command1"),
                                             QStringLiteral("&Tarkasta sopivuus"),
                                             Twips::rect(720, 1080, 1935, 375));

    // Keyboard order: the name, the parameters down the left column and then
    // the right one, copy, check.
    QWidget *previous = m_nimi;
    for (QLineEdit *box : std::as_const(m_values)) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, command2);
    setTabOrder(command2, command1);

    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *uusi = addMenuItem(tiedosto, QStringLiteral("uusi"), QStringLiteral("&Uusi elementti"));
    QAction *avaa = addMenuItem(tiedosto, QStringLiteral("avaa"), QStringLiteral("&Avaa"));
    QAction *tallenna = addMenuItem(tiedosto, QStringLiteral("tallenna"),
                                    QStringLiteral("Tall&enna elementin tiedot"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("Tu&losta"));
    avaa->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    tallenna->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    connect(uusi, &QAction::triggered, this, &ParametritWindow::newParameters);
    connect(avaa, &QAction::triggered, this, &ParametritWindow::openFile);
    connect(tallenna, &QAction::triggered, this, &ParametritWindow::saveFile);
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });
    connect(command1, &QPushButton::clicked, this, &ParametritWindow::checkSuitability);
    connect(command2, &QPushButton::clicked, this, &ParametritWindow::copyToDesign);
}

void ParametritWindow::load()
{
    if (QWidget *opener = m_windows.enclosureDesigner())
        centreOver(this, opener);
    m_slider->setMaximum(Suitability::gaugeMaximum);
    m_slider->setValue(Suitability::noJudgement);
    m_slider->setEnabled(false);
}

void ParametritWindow::setFileChooser(FileChooser chooser)
{
    m_chooser = std::move(chooser);
}

QString ParametritWindow::chooseFile(FileMode mode, const QString &preset)
{
    // The dialog starts in the user's folders, never in the working folder.
    const QString proposal = DialogFolder::proposal(preset);
    if (m_chooser)
        return m_chooser(mode, proposal);
    if (mode == FileMode::Open) {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Avaa"), proposal,
            SpeakerFile::qtNameFilter(SpeakerFile::openDialogFilter()));
    }
    // A name typed without an extension, or the proposed name taken as it
    // is, gets the speaker file's extension, so that the file is listed by
    // the open dialog and known to file managers; a name with an extension of
    // its own is kept.
    QFileDialog dialog(this, QStringLiteral("Tallenna elementin tiedot"), proposal,
                       SpeakerFile::qtNameFilter(SpeakerFile::dialogFilter()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(SpeakerFile::extension());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

bool ParametritWindow::openAnyway(const QString &file)
{
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    file + QStringLiteral(" ei näytä kaiutintiedostolta. Avataanko silti?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Kyllä"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ei"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ParametritWindow::tellFailure(const QString &text, const QString &reason)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}

void ParametritWindow::newParameters()
{
    m_nimi->clear();
    for (QLineEdit *box : std::as_const(m_values))
        box->clear();
    m_slider->setValue(Suitability::noJudgement);
    m_nimi->setFocus();
}

void ParametritWindow::openFile()
{
    // The dialog proposes whatever name it held last.
    const QString path = chooseFile(FileMode::Open, m_dialogFileName);
    if (!path.isEmpty())
        openSpeakerFile(path);
}

void ParametritWindow::openSpeakerFile(const QString &path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    m_dialogFileName = file;
    DialogFolder::remember(file);
    // Name and values change together, and only once the file has been read:
    // the window never shows one driver's name over another's values.
    SpeakerFile::Problem problem = SpeakerFile::Problem::None;
    bool speakerFile = true;
    const std::optional<QStringList> values =
        SpeakerFile::read(file, QLocale(), &problem, &speakerFile);
    if (!values) {
        tellFailure(QStringLiteral("Tiedostoa ei voitu avata: ") + file, SpeakerFile::reason(problem));
        return;
    }
    // A PDF, a program or another tool's text would put its first lines in
    // the boxes as if it were a driver: only when the user says so.
    if (!speakerFile && !openAnyway(file))
        return;
    m_nimi->setText(QFileInfo(file).fileName());
    for (int i = 0; i < m_values.size(); ++i)
        m_values.at(i)->setText(values->at(i));
}

void ParametritWindow::saveFile()
{
    m_dialogFileName = m_nimi->text();
    const QString path = chooseFile(FileMode::Save, m_dialogFileName);
    if (path.isEmpty())
        return;
    const QString file = QFileInfo(path).absoluteFilePath();
    m_dialogFileName = file;
    DialogFolder::remember(file);
    QStringList values;
    for (const QLineEdit *box : std::as_const(m_values))
        values << box->text();
    SpeakerFile::Problem problem = SpeakerFile::Problem::None;
    if (!SpeakerFile::save(file, values, &problem)) {
        tellFailure(QStringLiteral("Tiedostoa ei voitu tallentaa: ") + file,
                    SpeakerFile::reason(problem));
        return;
    }
    m_nimi->setText(QFileInfo(file).fileName());
}

void ParametritWindow::checkSuitability()
{
    m_slider->setValue(
        Suitability::gaugePosition(m_values.at(Fs)->text(), m_values.at(Qes)->text(), QLocale()));
}

void ParametritWindow::copyToDesign()
{
    CopyToDesign::Parameters p;
    p.vas = m_values.at(Vas)->text();
    p.fs = m_values.at(Fs)->text();
    p.qts = m_values.at(Qts)->text();
    p.qes = m_values.at(Qes)->text();
    p.qms = m_values.at(Qms)->text();
    p.re = m_values.at(Re)->text();
    p.le = m_values.at(Le)->text();
    CopyToDesign::copy(p, m_windows.enclosureDesigner(), m_windows.mainWindow(), QLocale());
}
