// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey/monkey.h"

// ---------------------------------------------------------------- checks

void Monkey::check()
{
    // A run that has already failed is checked no further, so the first failure recorded is the
    // one that stands.
    if (failed())
        return;
    // Windows closed by the last action go first, as they do once the
    // event loop gets round to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The default locale is the one used below to judge whether label and box text reads as a
    // number or result.
    const QLocale locale;

    Kovra2Window *main = m_windows.kovra2();
    // The main window has to exist and be visible after every action; without it the remaining
    // checks have nothing to compare against.
    if (!main || !main->isVisible()) {
        fail(QStringLiteral("the main window is gone"));
        return;
    }

    // Each window at most once.
    std::map<QString, int> count;
    const QStringList formNames = WindowSet::formNames();
    // Only top-level widgets whose object name is a form name are counted. Two visible or hidden
    // top-levels both named after one form give a count of 2 and fail.
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (const QWidget *w : tops) {
        if (formNames.contains(w->objectName()))
            ++count[w->objectName()];
    }
    for (const auto &[name, n] : count) {
        if (n > 1) {
            fail(QStringLiteral("%1 windows named %2").arg(n).arg(name));
            return;
        }
    }

    const QList<QWidget *> windows = shownWindows();
    // Every shown window's labels are scanned for inf or NaN, but only the result labels arvot and
    // tulos are compared with their text from before the action.
    for (QWidget *w : windows) {
        const QList<QLabel *> labels = w->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            const QString text = label->text();
            if (ResultCheck::hasInfOrNan(text)) {
                fail(QStringLiteral("%1 shows %2").arg(pathOf(label), shown(text)));
                return;
            }
            const QString name = label->objectName();
            if (name != QLatin1String("arvot") && name != QLatin1String("tulos"))
                continue;
            const auto before = m_resultsBefore.find(label);
            // A label with a snapshot is unchanged when its text equals it. A label with no
            // snapshot counts as unchanged only while empty.
            const bool unchanged = before != m_resultsBefore.end() ? text == before->second
                                                                   : text.isEmpty();
            // Every press of a compute button gives a result or a refusal
            // that says why; a refusal is a heading and one reason line.
            const bool refusal = InputCheck::isRefusal(text);
            // A changed option of the main window shows that way's own
            // result for exactly these options, or nothing.
            const bool emptied = text.isEmpty() && name == QLatin1String("arvot");
            // Each changed result label that was not emptied is counted once, either as a refusal
            // or as a result.
            if (!unchanged && !emptied)
                ++m_counts[refusal ? QStringLiteral("refusals") : QStringLiteral("results")];
            // For example, tulos going from empty to text that is neither a refusal nor a result
            // for that label fails. arvot going empty passes, since a changed main-window option
            // may clear it.
            if (!unchanged && !emptied && !refusal && !ResultCheck::isResult(name, text, locale)) {
                fail(QStringLiteral(
                         "%1 shows %2, neither a result, a refusal nor its earlier text %3")
                         .arg(pathOf(label), shown(text),
                              before != m_resultsBefore.end() ? shown(before->second)
                                                              : QStringLiteral("(new)")));
                return;
            }
        }
        if (auto *slider = FormTest::child<QSlider>(w, QStringLiteral("Slider1"))) {
            // Both the gauge's reading and its bounds must stay within 0..200.
            if (slider->value() < 0 || slider->value() > 200 || slider->minimum() < 0
                || slider->maximum() > 200) {
                fail(QStringLiteral("the gauge reads %1 in %2..%3")
                         .arg(slider->value())
                         .arg(slider->minimum())
                         .arg(slider->maximum()));
                return;
            }
        }
    }

    // The box dimensions window writes its result into a box: a number.
    if (QWidget *laatikko = m_windows.laatikko()) {
        const QList<QLineEdit *> boxes = laatikko->findChildren<QLineEdit *>();
        for (const QLineEdit *box : boxes) {
            const auto before = m_boxesBefore.find(box);
            // A box is judged only if it has a snapshot, its text changed, it is not empty, and
            // neither it nor its parent was touched by the monkey. That leaves only text the
            // window wrote itself.
            if (before == m_boxesBefore.end() || before->second == box->text()
                || m_touched.contains(const_cast<QLineEdit *>(box))
                || m_touched.contains(box->parentWidget()) || box->text().isEmpty())
                continue;
            if (!NumberText::isNumeric(box->text(), locale)
                || ResultCheck::hasInfOrNan(box->text())) {
                fail(QStringLiteral("%1 was given %2").arg(pathOf(box), shown(box->text())));
                return;
            }
        }
    }

    // A save with no file, or with a file that is not a speaker file, fails only if no message box
    // appeared since the answer that made it.
    for (const QString &path : std::as_const(m_pendingSaves)) {
        QFile file(path);
        if (!file.exists()) {
            if (!m_messageShown)
                fail(QStringLiteral("saving %1 wrote nothing and said nothing").arg(path));
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read the saved %1").arg(path));
            continue;
        }
        const QByteArray bytes = file.readAll();
        if (!ResultCheck::isSpeakerFile(bytes)) {
            // A save that said it failed may leave an older file as it was.
            if (!m_messageShown)
                fail(QStringLiteral("the saved %1 is not seven or ten CR LF lines: %2")
                         .arg(QFileInfo(path).fileName(), shown(QString::fromLatin1(bytes))));
            continue;
        }
        ++m_counts[QStringLiteral("files saved")];
        // Each readable path is remembered once, so later open and save dialogs can pick it again.
        if (!m_savedPaths.contains(path))
            m_savedPaths << path;
    }
    // Pending lists are emptied after each check, so every save, project, or print is judged only
    // once.
    m_pendingSaves.clear();
    for (const QString &path : std::as_const(m_pendingProjects)) {
        const ProjectFile::ReadResult read = ProjectFile::read(path);
        if (!read.project) {
            // Only a save that said it failed writes no project.
            if (!m_messageShown)
                fail(QStringLiteral("the saved project %1 cannot be read: %2")
                         .arg(QFileInfo(path).fileName(), read.error));
            continue;
        }
        ++m_counts[QStringLiteral("projects saved")];
        if (!m_projectPaths.contains(path))
            m_projectPaths << path;
    }
    m_pendingProjects.clear();
    // The title names the project and marks what is unsaved.
    const ProjectSession &project = m_windows.project();
    const QString title = main->windowTitle();
    // With no path and no changes the title is just the program name. A modified project named x
    // expects "Kovra 2.0 - x*".
    const bool named = !project.path().isEmpty() || project.isModified();
    const QString expected = named ? QStringLiteral("Kovra 2.0 - ") + project.name()
                                         + (project.isModified() ? QStringLiteral("*") : QString())
                                   : QStringLiteral("Kovra 2.0");
    if (title != expected) {
        fail(QStringLiteral("the main window's title is %1, not %2")
                 .arg(shown(title), shown(expected)));
        return;
    }
    for (const QString &path : std::as_const(m_pendingPrints)) {
        QFile file(path);
        // Output is taken as a PDF when its first five bytes are the PDF signature.
        if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-"))
            fail(QStringLiteral("printing into %1 made no PDF").arg(QFileInfo(path).fileName()));
        ++m_counts[QStringLiteral("PDF pages")];
    }
    m_pendingPrints.clear();
    for (const QString &path : std::as_const(m_cancelledPrints)) {
        // A path chosen in a print dialog that was then cancelled must leave no file behind.
        if (QFileInfo::exists(path))
            fail(QStringLiteral("a cancelled print dialog printed into %1")
                     .arg(QFileInfo(path).fileName()));
    }
    m_cancelledPrints.clear();
}
