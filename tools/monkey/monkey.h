// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The monkey: random user actions over the whole program, checked after
// each one. main.cpp reads the options and gives the run its own home;
// monkey.cpp holds the step loop, the history and the report; actions.cpp,
// dialogs.cpp and inputs.cpp what the monkey does, types and answers;
// checks.cpp what must hold after every action.

#include "app/kovratieto.h"
#include "app/projectsession.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "driver/speakerfile.h"
#include "enclosure/kaiutinboxwindow.h"
#include "project/projectfile.h"
#include "support/formtest.h"
#include "support/resultcheck.h"
#include "ui/appearance.h"
#include "ui/language.h"
#include "ui/windowprint.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>

// A generator whose draws depend on the seed alone: std::mt19937_64 is the
// same everywhere, and the bounded draws below do not use the library's
// distributions, whose results may differ between libraries.
class Dice
{
public:
    explicit Dice(std::uint64_t seed)
        : m_engine(seed)
    {}

    // 0 .. n-1
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T &pick(const QList<T> &list)
    {
        return list.at(below(int(list.size())));
    }

private:
    std::mt19937_64 m_engine;
};

// A text as the history shows it: quoted, line breaks and tabs escaped, long
// texts cut.
QString shown(const QString &text);
// An object's name, or its class where it has none.
QString nameOf(const QObject *o);
// "window/control"
QString pathOf(const QWidget *w);
// A key pressed and released on the widget, with the text it carries; any
// key, also those QTest has no character for.
void hit(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

class Monkey : public QObject
{
public:
    Monkey(WindowSet &windows, std::uint64_t seed, int events, const QString &folder)
        : m_windows(windows)
        , m_dice(seed)
        , m_answers(answerSeed(seed))
        , m_seed(seed)
        , m_events(events)
        , m_folder(folder)
    {
        QDir(m_folder).mkpath(QStringLiteral("kansio"));
        connect(&m_answerer, &QTimer::timeout, this, &Monkey::answerDialogs);
        m_answerer.start(1);
    }

    void begin() { QTimer::singleShot(0, this, &Monkey::step); }
    // The seed of the answers to dialogs, a stream of its own: the actions
    // drawn do not depend on when a dialog is answered, nor the answers on
    // how many draws the actions took.
    static std::uint64_t answerSeed(std::uint64_t seed) { return seed ^ 0x9e3779b97f4a7c15ULL; }
    bool finished() const { return m_finished; }
    void setTrace(bool on) { m_trace = on; }
    bool failed() const { return !m_failure.isEmpty(); }
    int event() const { return m_event; }
    void fail(const QString &what);
    void printFailure() const;
    void printCounts() const;

    // What the user sets up in the printer dialog, to a PDF file (`pdf`)
    // or not at all; true to press "Print".
    bool choosePrinting(QPrinter *printer, QString *pdf);

private:
    void step();
    void finish();
    void act();
    void check();

    // Actions
    QList<QWidget *> shownWindows() const;
    void bringToFront(QWidget *window);
    void clickControl(QWidget *window);
    void typeIntoBox(QWidget *window);
    void fillFrame(QWidget *window);
    void pasteIntoBox(QWidget *window);
    void pressKey(QWidget *window);
    void awaitDelayedClicks(const QList<QAbstractButton *> &downBefore);
    void chooseMenuItem(QWidget *window);
    void openOrCloseWindow();
    void usePopup(QWidget *popup);

    // Dialogs
    void answerDialogs();
    void answer(QWidget *modal);
    void answerFileDialog(QFileDialog *dialog);
    void answerPrintDialog(QPrintDialog *dialog);
    void answerProjectDialog(QFileDialog *dialog);
    void answerSaveQuestion(QMessageBox *box);
    QString brokenFile();
    QString brokenProject();
    QString savedFile();

    // Texts
    QString number();
    QString plausible();
    QString anyText();

    void log(const QString &line);

    WindowSet &m_windows;
    Dice m_dice;    // what the monkey does
    Dice m_answers; // how it answers the dialogs
    std::uint64_t m_seed;
    int m_events;
    int m_event = 0;
    QString m_folder;
    QTimer m_answerer;
    QList<QPointer<QWidget>> m_answered;
    // Dialogs whose answer or cancel is queued or running: the answerer's
    // timer may come round before it ends, and must not take the dialog for
    // one whose answer was refused.
    QList<QPointer<QWidget>> m_queued;
    std::deque<QString> m_history;
    std::size_t m_loggedTotal = 0; // lines dropped from the history
    QString m_failure;
    bool m_finished = false;
    bool m_trace = false;
    int m_fileCounter = 0;
    int m_pdfCount = 0;
    std::map<QString, int> m_counts; // what the run came to, for the summary

    // What an action left to check afterwards.
    QStringList m_savedPaths;      // speaker files that passed their check
    QStringList m_pendingSaves;    // speaker files the save dialog was told
    QStringList m_pendingPrints;   // PDF files printing was sent to
    QStringList m_cancelledPrints; // PDF files chosen in a cancelled dialog
    QStringList m_pendingProjects; // project files the save dialog was told
    QStringList m_projectPaths;    // project files that passed their check
    bool m_messageShown = false;
    std::map<const QLabel *, QString> m_resultsBefore;
    std::map<const QLineEdit *, QString> m_boxesBefore;
    QList<QPointer<QWidget>> m_touched; // boxes the user typed into
};
