// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>

namespace {

// Texts Qt's file dialog shows for which Debian's Finnish translation has
// none: their context got a new name in Qt 6.
class FinnishSupplement : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Looks up the pair of context and source text in a fixed table by exact string comparison;
    // disambiguation and plural count play no part, so each listed text has one Finnish form.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        struct Text {
            const char *context;
            const char *source;
            const char *finnish;
        };
        static const Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", "Kansio"},
            {"QAbstractFileIconProvider", "File Folder", "Kansio"},
            {"QAbstractFileIconProvider", "Drive", "Asema"},
            {"QAbstractFileIconProvider", "Shortcut", "Pikakuvake"},
            {"QAbstractFileIconProvider", "Alias", "Pikakuvake"},
            {"QAbstractFileIconProvider", "Unknown", "Tuntematon"},
        };
        // A null context or source text matches nothing; the empty string tells Qt this translator
        // has no text for it.
        if (!context || !sourceText)
            return QString();
        for (const Text &t : texts) {
            if (std::strcmp(context, t.context) == 0 && std::strcmp(sourceText, t.source) == 0)
                return QString::fromUtf8(t.finnish);
        }
        return QString();
    }

    // Not empty even though it loads no file, so Qt does not pass it over as a translator with
    // nothing in it.
    bool isEmpty() const override { return false; }
};

} // namespace

bool installQtFinnish()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString name = QStringLiteral("kovraQtFinnish");
    // A translator of this name among the application's direct children means an earlier call
    // installed both; nothing is added again.
    if (app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(name);
    // On a failed load neither translator is installed.
    if (!translator->load(QStringLiteral(":/kovra/translations/qtbase_fi.qm"))) {
        delete translator;
        return false;
    }
    // Qt asks the most recently installed translator first, so the loaded file answers first and
    // the supplement only fills texts it lacks.
    QCoreApplication::installTranslator(new FinnishSupplement(app));
    return QCoreApplication::installTranslator(translator);
}
