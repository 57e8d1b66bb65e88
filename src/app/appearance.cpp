/*
 * Gives the application its name, version, Fusion style, an 8-point sans-serif font and window
 * icon; the shown callers run it right after creating the QApplication, before any window is
 * built.
 */
#include "app/appearance.h"

#include "images/pictures.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

void applyAppearance(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Kovra"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.5"));
    // Most platforms start in Fusion already; creating it again costs start-up time.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    }
    QFont font(QStringLiteral("Liberation Sans"));
    // The hint lets Qt fall back to another sans-serif face where Liberation Sans is not
    // installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    QApplication::setFont(font);
    QApplication::setWindowIcon(Pictures::appIcon());
    Q_UNUSED(app);
}
