// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/appearance.h"

#include "common/version.h"
#include "images/pictures.h"
#include "ui/formstyle.h"
#include "ui/language.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

void applyAppearance(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Kovra"));
    QApplication::setApplicationVersion(QString::fromLatin1(KovraVersion::text));
    QApplication::setStyle(new FormStyle);
#ifdef Q_OS_WIN
    // Windows has the font the forms were designed in. Where it lacks it (as
    // under Wine), the forms take the face they take elsewhere; lettering in
    // Liberation Sans falls back to Arial, which has the same metrics.
    const QString designed = QStringLiteral("MS Sans Serif");
    QFont font(QFontDatabase::hasFamily(designed) ? designed : QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
#else
    QFont font(QStringLiteral("Liberation Sans"));
#endif
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    QApplication::setFont(font);
    QApplication::setWindowIcon(Pictures::appIcon());
    installQtFinnish();
    Q_UNUSED(app);
}

QFont resultFont(const QFont &base)
{
    QFont font = base;
    font.setStretch(QFont::SemiCondensed);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}
