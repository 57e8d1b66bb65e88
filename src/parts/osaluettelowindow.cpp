// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts/osaluettelowindow.h"

#include "common/dialogfolder.h"
#include "common/numbertext.h"
#include "design/designmodel.h"
#include "ui/controls.h"
#include "ui/placement.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>

#include <cmath>

namespace {

namespace Column = OsaluetteloColumn;

// A cell that can be selected but not edited, because ItemIsEditable is missing from its flags.
// The given horizontal alignment is always combined with vertical centring.
QTableWidgetItem *fixedItem(const QString &text, Qt::Alignment alignment = Qt::AlignRight)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

// The form is built in the initialiser list on client(), so m_form's pointers exist before the
// connections below use them.
OsaluetteloWindow::OsaluetteloWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("osaluettelo"), QStringLiteral("Kovra 2.0 - Osaluettelo"), 9600,
                 5760, Border::FixedSingle)
    , m_windows(windows)
    , m_form(OsaluetteloForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *vie = addMenuItem(tiedosto, QStringLiteral("vie"), QStringLiteral("&Vie CSV…"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(vie, &QAction::triggered, this, &OsaluetteloWindow::exportChosen);
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });
    connect(m_form.viecsv, &QPushButton::clicked, this, &OsaluetteloWindow::exportChosen);
    // Redraws first, then signals, so a listener reading rows() or choice() in response already
    // sees the new series.
    connect(m_form.sarja, &QComboBox::currentIndexChanged, this, [this] {
        refresh();
        emit choiceChanged();
    });
    // Here power changes only redraw the table. load() adds the link that passes the power on to
    // the design.
    connect(m_form.teho, &QLineEdit::textChanged, this, &OsaluetteloWindow::refresh);
    connect(m_form.osat, &QTableWidget::itemChanged, this, &OsaluetteloWindow::cellEdited);

    const QList<QWidget *> order = m_form.keyboardOrder();
    Controls::setKeyboardOrder(order);
    // The first fill uses a default m_design; with no rows this also leaves the export button
    // disabled.
    refresh();
}

// Needs WindowLinks' design model. Each call adds the connections below again, so a second call
// would publish every change twice.
void OsaluetteloWindow::load()
{
    if (QWidget *opener = m_windows.kovra2())
        centreOver(this, opener);
    // The design as it is, then as it changes; the list's choice and power
    // go to the design.
    Design::DesignModel &design = m_windows.design();
    setDesign(design.crossover());
    // Only crossover and level changes can alter the parts or the L-pad values; other aspects
    // leave the list untouched.
    connect(&design, &Design::DesignModel::changed, this, [this](Design::Aspect aspect) {
        if (aspect == Design::Aspect::Crossover || aspect == Design::Aspect::Levels)
            setDesign(m_windows.design().crossover());
    });
    // Sends the series, the coil resistances and the power to the design whenever the choice or
    // the power text changes. It also sends them once right away, so the design starts with the
    // window's values.
    const auto publish = [this] { m_windows.design().setChoice(choice(), watts()); };
    connect(this, &OsaluetteloWindow::choiceChanged, this, publish);
    connect(m_form.teho, &QLineEdit::textChanged, this, publish);
    publish();
}

void OsaluetteloWindow::setDesign(const Design::Ways &design)
{
    m_design = design;
    refresh();
}

// The series comes from the combo text, with E12 for any other text. A coil's text is kept only
// when it parses to a finite number above zero. An empty, zero, negative or unreadable text gives
// that coil no entry in coilResistance.
Parts::Choice OsaluetteloWindow::choice() const
{
    Parts::Choice c;
    c.series = ESeries::fromName(m_form.sarja->currentText());
    const QLocale locale;
    for (auto it = m_dcrTexts.cbegin(); it != m_dcrTexts.cend(); ++it) {
        const std::optional<double> ohms = NumberText::parse(it.value(), locale);
        if (ohms && std::isfinite(*ohms) && *ohms > 0.0)
            c.coilResistance.insert(it.key(), *ohms);
    }
    return c;
}

// For example, an empty field, "0" or "-5" all give 100.
double OsaluetteloWindow::watts() const
{
    const std::optional<double> typed = NumberText::parse(m_form.teho->text(), QLocale());
    return typed && std::isfinite(*typed) && *typed > 0.0 ? *typed : 100.0;
}

// Keys are part ids. The texts are stored through NumberText::toPortable here and read back
// through fromPortable in restoreProjectData.
QJsonObject OsaluetteloWindow::projectData() const
{
    QJsonObject data = FormWindow::projectData();
    QJsonObject coils;
    for (auto it = m_dcrTexts.cbegin(); it != m_dcrTexts.cend(); ++it)
        coils.insert(it.key(), NumberText::toPortable(it.value(), QLocale()));
    data.insert(QStringLiteral("coilResistance"), coils);
    return data;
}

// Values that are not strings are skipped. The result replaces every stored text through
// setCoilResistanceTexts, which redraws and emits choiceChanged.
void OsaluetteloWindow::restoreProjectData(const QJsonObject &data)
{
    FormWindow::restoreProjectData(data);
    QMap<QString, QString> texts;
    const QJsonObject coils = data.value(QStringLiteral("coilResistance")).toObject();
    // A file of the time the compensation networks had one driver names
    // their coils without a way ("sarja/Ls"): they are the networks' of the
    // way that has them now, the woofer's first.
    const Design::Ways &design = m_windows.design().crossover();
    // The low-pass way takes the networks when the bass has a series-resonance or equalisation
    // network, or when the treble has neither. The high-pass way is chosen only when the treble
    // alone has them.
    const QString networkWay = Response::groupOf(
        design.bass.series || design.bass.equalisation
                || !(design.treble.series || design.treble.equalisation)
            ? Pictures::Side::LowPass
            : Pictures::Side::HighPass);
    for (auto it = coils.constBegin(); it != coils.constEnd(); ++it) {
        if (!it.value().isString())
            continue;
        QString id = it.key();
        // Only ids that begin directly with the series or equalisation group get the way prefixed.
        // Ids already carrying a way are kept as they are.
        if (id.startsWith(Response::seriesGroup + QLatin1Char('/'))
            || id.startsWith(Response::equalisationGroup + QLatin1Char('/')))
            id = networkWay + QLatin1Char('/') + id;
        texts.insert(id, NumberText::fromPortable(it.value().toString(), QLocale()));
    }
    setCoilResistanceTexts(texts);
}

// Replaces the whole map without merging. Texts whose id no current part has are kept and saved,
// but no row shows them.
void OsaluetteloWindow::setCoilResistanceTexts(const QMap<QString, QString> &texts)
{
    m_dcrTexts = texts;
    refresh();
    emit choiceChanged();
}

void OsaluetteloWindow::setFileChooser(FileChooser chooser)
{
    m_chooser = std::move(chooser);
}

// Rebuilds the rows from m_design, the current choice and the typed power. The raw parsed power is
// used rather than watts(), so an unreadable power text leaves the power column empty instead of
// computing for 100 W.
void OsaluetteloWindow::refresh()
{
    const QLocale locale;
    const Parts::Choice c = choice();
    const QVector<Parts::Part> parts = Parts::parts(m_design, locale);
    const std::optional<double> watts = NumberText::parse(m_form.teho->text(), locale);
    const QMap<QString, double> power = watts ? Parts::resistorPower(m_design, c, *watts, locale)
                                              : QMap<QString, double>();
    m_rows = Parts::rows(parts, c, power, locale);

    // setItem sends itemChanged; m_filling makes cellEdited ignore those signals while the table
    // is refilled.
    m_filling = true;
    QTableWidget *table = m_form.osat;
    // Surplus rows are dropped, and every cell of the remaining rows gets a new item below.
    table->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const Parts::Row &row = m_rows[r];
        table->setItem(r, Column::Osa, fixedItem(row.osa, Qt::AlignLeft));
        table->setItem(r, Column::Laskettu, fixedItem(row.laskettu));
        table->setItem(r, Column::Vakioarvo, fixedItem(row.vakioarvo));
        table->setItem(r, Column::Poikkeama, fixedItem(row.poikkeama + QStringLiteral(" %")));
        QTableWidgetItem *teho = fixedItem(
            row.teho + (row.overRating ? QStringLiteral(" (yli 10 W)") : QString()));
        // A row over the rating is marked in three ways: by the appended note, by red bold text
        // and by a tooltip.
        if (row.overRating) {
            teho->setForeground(QColor(0xC0, 0x00, 0x00));
            QFont bold = teho->font();
            bold.setBold(true);
            teho->setFont(bold);
            teho->setToolTip(QStringLiteral("Tarvitsee yli 10 W vastuksen"));
        }
        table->setItem(r, Column::Teho, teho);
        // Only coil rows get an editable cell. It is filled from m_dcrTexts by part id, so a typed
        // value stays with its part even when the part's row moves.
        if (row.coil) {
            auto *dcr = new QTableWidgetItem(m_dcrTexts.value(row.id));
            dcr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dcr->setToolTip(QStringLiteral("Kelan resistanssi ohmeina (tyhjä = 0)"));
            table->setItem(r, Column::Dcr, dcr);
        } else {
            table->setItem(r, Column::Dcr, fixedItem(QString()));
        }
    }
    m_filling = false;
    // The menu item stays enabled, so exportChosen repeats the empty check itself.
    m_form.viecsv->setEnabled(!m_rows.isEmpty());
}

// Handles user edits only. It ignores refills, other columns, rows beyond m_rows and rows that are
// not coils.
void OsaluetteloWindow::cellEdited(QTableWidgetItem *item)
{
    if (m_filling || item->column() != Column::Dcr || item->row() >= m_rows.size())
        return;
    const Parts::Row &row = m_rows[item->row()];
    if (!row.coil)
        return;
    const QString text = item->text().trimmed();
    const std::optional<double> ohms = NumberText::parse(text, QLocale());
    // Empty counts as usable, meaning no resistance. A negative or unreadable text is still stored
    // but shown in red; choice() later drops it, as it drops zero.
    const bool usable = text.isEmpty() || (ohms && *ohms >= 0.0);
    item->setForeground(usable ? QBrush() : QBrush(QColor(0xC0, 0x00, 0x00)));
    item->setToolTip(usable ? QStringLiteral("Kelan resistanssi ohmeina (tyhjä = 0)")
                            : QStringLiteral("Ei käypä luku: kela lasketaan ilman resistanssia"));
    // Committing the same text again changes nothing and causes no project change or redraw.
    if (m_dcrTexts.value(row.id) == text)
        return;
    m_dcrTexts.insert(row.id, text);
    emit projectDataChanged();
    // The power of the coil itself changes with its resistance.
    QMetaObject::invokeMethod(this, &OsaluetteloWindow::refresh, Qt::QueuedConnection);
    emit choiceChanged();
}

// QSaveFile writes to a temporary file and replaces `path` only on commit. A failed write
// therefore leaves an existing file as it was. The DCR column takes choice()'s map, so it holds
// only positive, finite resistances.
bool OsaluetteloWindow::exportCsv(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Parts::csv(m_rows, choice().coilResistance, QLocale()));
    return file.commit();
}

void OsaluetteloWindow::exportChosen()
{
    if (m_rows.isEmpty())
        return;
    const QString proposal = DialogFolder::proposal(QStringLiteral("Osaluettelo.csv"));
    QString path;
    // A chooser set through setFileChooser replaces the dialog. An empty path from either one
    // cancels without remembering a folder.
    if (m_chooser) {
        path = m_chooser(proposal);
    } else {
        QFileDialog dialog(this, QStringLiteral("Vie osaluettelo"), proposal,
                           QStringLiteral("CSV-tiedostot (*.csv);;Kaikki tiedostot (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        if (dialog.exec() == QDialog::Accepted)
            path = dialog.selectedFiles().value(0);
    }
    if (path.isEmpty())
        return;
    DialogFolder::remember(path);
    // Failure to open or to commit both end here, with the path shown in the warning.
    if (!exportCsv(path)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("Tiedostoon %1 ei voitu kirjoittaa.").arg(path),
                        QMessageBox::Ok, this);
        box.exec();
    }
}
