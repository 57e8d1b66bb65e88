// SPDX-License-Identifier: GPL-3.0-or-later
// The step loop, the history and the report, and the helpers every part
// of the monkey uses.
#include "monkey/monkey.h"

QString shown(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    if (s.size() > 60)
        s = s.left(57) + QStringLiteral("...(%1 chars)").arg(text.size());
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString nameOf(const QObject *o)
{
    if (!o)
        return QStringLiteral("(none)");
    QString n = o->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(o->metaObject()->className());
    return n;
}

// "window/control"
QString pathOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    const QWidget *top = w->window();
    return top == w ? nameOf(w) : nameOf(top) + QLatin1Char('/') + nameOf(w);
}

// A key pressed and released on the widget, with the text it carries; any
// key, also those QTest has no character for.
void hit(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QString text;
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (modifiers & Qt::ControlModifier) {
        if (letter)
            text = QChar(key - Qt::Key_A + 1);
    } else if (!(modifiers & Qt::AltModifier)) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: text = QStringLiteral("\r"); break;
        case Qt::Key_Tab: text = QStringLiteral("\t"); break;
        case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
        case Qt::Key_Space: text = QStringLiteral(" "); break;
        case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
        case Qt::Key_Delete: text = QStringLiteral("\x7f"); break;
        default:
            if (letter)
                text = QChar(key - Qt::Key_A + 'a');
            break;
        }
    }
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

void Monkey::log(const QString &line)
{
    // The run's temporary folder, named anew in each run, is left out, so
    // that a replay of a seed gives the same lines.
    QString said = line;
    said.replace(QFileInfo(m_folder).path(), QStringLiteral("<koti>"));
    m_history.push_back(QStringLiteral("#%1 %2").arg(m_event).arg(said));
    if (m_trace)
        std::fprintf(stderr, "%s\n", qPrintable(m_history.back()));
    while (m_history.size() > 20) {
        m_history.pop_front();
        ++m_loggedTotal;
    }
}

void Monkey::fail(const QString &what)
{
    if (m_failure.isEmpty())
        m_failure = what;
}

void Monkey::printFailure() const
{
    std::fprintf(stderr, "FAILURE at event %d of %d, seed %llu: %s\n", m_event, m_events,
                 static_cast<unsigned long long>(m_seed), qPrintable(m_failure));
    std::fprintf(stderr, "Last actions:\n");
    for (const QString &line : m_history)
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    std::fprintf(stderr, "Replay: kovra_monkey --seed %llu --events %d%s%s\n",
                 static_cast<unsigned long long>(m_seed), m_event,
                 QLocale().name() == QLocale::system().name() ? "" : " --locale ",
                 QLocale().name() == QLocale::system().name() ? "" : qPrintable(QLocale().name()));
}

void Monkey::printCounts() const
{
    QStringList parts;
    for (const auto &[what, n] : m_counts)
        parts << QStringLiteral("%1 %2").arg(n).arg(what);
    std::printf("(%s)\n", qPrintable(parts.join(QStringLiteral(", "))));
}

void Monkey::step()
{
    // A dialog still open is answered before anything else is done, as a
    // person must: nothing acts behind it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(1, this, &Monkey::step);
        return;
    }
    if (m_event > 0) {
        check();
        if (failed()) {
            QCoreApplication::exit(1);
            return;
        }
    }
    if (m_event == m_events) {
        finish();
        return;
    }
    ++m_event;
    act();
    QTimer::singleShot(0, this, &Monkey::step);
}

// Quitting, the one way the program may end: by the menu item or by closing
// the main window, which closes the others first.
void Monkey::finish()
{
    m_finished = true;
    Kovra2Window *main = m_windows.kovra2();
    auto *lopeta = FormTest::child<QAction>(main, QStringLiteral("lopeta"));
    if (lopeta && m_dice.chance(50)) {
        log(QStringLiteral("menu Kovra2/lopeta"));
        lopeta->setEnabled(true);
        lopeta->trigger();
    } else {
        log(QStringLiteral("close Kovra2"));
        main->close();
    }
    // Only a program that does not end is caught by the clock.
    QTimer::singleShot(20000, this, [this] {
        fail(QStringLiteral("the program did not end after quitting"));
        QCoreApplication::exit(1);
    });
}
