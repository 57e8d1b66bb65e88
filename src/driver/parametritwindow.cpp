// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/parametritwindow.h"

#include "common/dialogfolder.h"
#include "common/numbertext.h"
#include "design/designmodel.h"
#include "driver/copytodesign.h"
#include "driver/speakerfile.h"
#include "driver/suitability.h"
#include "driver/wdrfile.h"
#include "ui/placement.h"
#include "ui/windowdialog.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

namespace {

enum Value { Vas, Fs, Qts, Qes, Qms, Re, Le, Sd, Xmax, Pe };

} // namespace

// The form is built on client() in the initialiser list, so every pointer in m_form exists before
// the connections below use it.
ParametritWindow::ParametritWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("parametrit"), QStringLiteral("Kovra 2.0 - Parametrit"), 3765, 5700,
                 Border::FixedSingle)
    , m_windows(windows)
    , m_form(ParametritForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *uusi = addMenuItem(tiedosto, QStringLiteral("uusi"),
                                QStringLiteral("&Uusi elementti"));
    QAction *avaa = addMenuItem(tiedosto, QStringLiteral("avaa"), QStringLiteral("&Avaa"));
    QAction *tuowdr = addMenuItem(tiedosto, QStringLiteral("tuowdr"),
                                  QStringLiteral("&Tuo WinISD-ajuri…"));
    QAction *tallenna = addMenuItem(tiedosto, QStringLiteral("tallenna"),
                                    QStringLiteral("Tall&enna elementin tiedot"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("Tu&losta"));
    avaa->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    tallenna->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    connect(uusi, &QAction::triggered, this, &ParametritWindow::newParameters);
    connect(avaa, &QAction::triggered, this, &ParametritWindow::openFile);
    connect(tuowdr, &QAction::triggered, this, &ParametritWindow::importFile);
    connect(tallenna, &QAction::triggered, this, &ParametritWindow::saveFile);
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });
    connect(m_form.Command1, &QPushButton::clicked, this, &ParametritWindow::checkSuitability);
    connect(m_form.Command2, &QPushButton::clicked, this, &ParametritWindow::copyToDesign);
    connect(m_form.ajuri, &QComboBox::currentIndexChanged, this, &ParametritWindow::switchWay);
    // setText emits textChanged too, so a file opened, a driver swapped in or boxes cleared all
    // republish the driver, not only typing.
    connect(m_form.nimi, &QLineEdit::textChanged, this, &ParametritWindow::publishDriver);
    for (QLineEdit *box : std::as_const(m_form.values))
        connect(box, &QLineEdit::textChanged, this, &ParametritWindow::publishDriver);
}

Pictures::Side ParametritWindow::way() const
{
    // Index 1 is the high-pass side; index 0, and -1 when the combo has no current item, give the
    // low-pass side.
    return m_form.ajuri->currentIndex() == 1 ? Pictures::Side::HighPass : Pictures::Side::LowPass;
}

ParametritWindow::KeptDriver ParametritWindow::onView() const
{
    KeptDriver driver;
    driver.name = m_form.nimi->text();
    for (const QLineEdit *box : std::as_const(m_form.values))
        driver.values << box->text();
    // -1 marks a driver with no verdict; otherwise the slider's current value is kept as its
    // reading.
    driver.gauge = m_hasVerdict ? m_form.Slider1->value() : -1;
    return driver;
}

void ParametritWindow::showDriver(const KeptDriver &driver)
{
    m_form.nimi->setText(driver.name);
    // value(i) gives an empty text when the kept list is shorter, as for a way not yet shown, so
    // those boxes are cleared.
    for (qsizetype i = 0; i < m_form.values.size(); ++i)
        m_form.values.at(i)->setText(driver.values.value(i));
    // A kept reading is shown again with an empty reason; -1 brings back the "no verdict yet"
    // text.
    if (driver.gauge >= 0)
        showVerdict({driver.gauge, QString()});
    else
        showVerdict({std::nullopt, Suitability::noVerdictYet()});
}

void ParametritWindow::switchWay()
{
    const int chosen = m_form.ajuri->currentIndex();
    // Ignores an index outside the two ways and a choice of the way already shown, so nothing is
    // stored or swapped twice.
    if (chosen < 0 || chosen > 1 || chosen == m_shownWay)
        return;
    // Must run before m_shownWay changes: onView reads the boxes, which still hold the old way's
    // driver.
    m_kept[m_shownWay] = onView();
    m_shownWay = chosen;
    // The combo already names the new way, so the textChanged signals from showDriver publish
    // these texts under the new way.
    showDriver(m_kept[chosen]);
    emit projectDataChanged();
    m_windows.design().markStep();
}

Design::Driver ParametritWindow::designDriver(const KeptDriver &driver)
{
    // value(i) gives an empty text for a missing entry, so a short or empty list gives blank
    // parameters rather than an out-of-range access.
    const auto at = [&driver](int i) { return driver.values.value(i); };
    return {driver.name,
            {at(Vas), at(Fs), at(Qts), at(Qes), at(Qms), at(Re), at(Le), at(Sd), at(Xmax), at(Pe)}};
}

void ParametritWindow::publishDriver()
{
    // Uses way(), read from the combo, as the side the design stores the driver under.
    m_windows.design().setDriver(way(), designDriver(onView()));
}

void ParametritWindow::load()
{
    if (QWidget *opener = m_windows.kaiutinbox())
        centreOver(this, opener);
    // The gauge only displays: disabled against the user, while setValue still moves it.
    m_form.Slider1->setMaximum(Suitability::gaugeMaximum);
    m_form.Slider1->setEnabled(false);
    showVerdict({std::nullopt, Suitability::noVerdictYet()});
}

void ParametritWindow::showVerdict(const Suitability::Verdict &verdict)
{
    // A verdict counts when it has a position, or a reason other than the "not yet" text; a
    // verdict with no position but a reason naming what is missing still counts.
    m_hasVerdict = verdict.position.has_value() || verdict.reason != Suitability::noVerdictYet();
    // Without a position the slider is parked at noJudgement and hidden, and the reason label
    // takes its place.
    m_form.Slider1->setValue(verdict.position.value_or(Suitability::noJudgement));
    m_form.Slider1->setVisible(verdict.position.has_value());
    m_form.arvio->setText(verdict.reason);
    m_form.arvio->setVisible(!verdict.position);
}

void ParametritWindow::setFileChooser(FileChooser chooser)
{
    m_chooser = std::move(chooser);
}

QString ParametritWindow::chooseFile(FileMode mode, const QString &preset)
{
    // The dialog starts in the user's folders, never in the working folder.
    const QString proposal = DialogFolder::proposal(preset);
    if (m_chooser) {
        // Held here: the window, and its chooser, may go while it runs.
        const FileChooser chooser = m_chooser;
        return chooser(mode, proposal);
    }
    // One dialog serves three modes: Import uses the WDR filter, Open the speaker file's open
    // filter, and Save its save filter with a default suffix.
    const bool open = mode == FileMode::Open;
    const bool import = mode == FileMode::Import;
    WindowDialog<QFileDialog> dialog(this,
                                     import ? QStringLiteral("Tuo WinISD-ajuri")
                                     : open ? QStringLiteral("Avaa")
                                            : QStringLiteral("Tallenna elementin tiedot"),
                                     proposal,
                                     import ? WdrFile::qtNameFilter()
                                            : SpeakerFile::qtNameFilter(
                                                open ? SpeakerFile::openDialogFilter()
                                                     : SpeakerFile::dialogFilter()));
    if (open || import) {
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        // A name typed without an extension, or the proposed name taken as
        // it is, gets the speaker file's extension, so that the file is
        // listed by the open dialog and known to file managers; a name with
        // an extension of its own is kept.
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(SpeakerFile::extension());
    }
    // A cancelled dialog gives an empty path, which each caller takes as nothing to do.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing was selected.
    return dialog->selectedFiles().value(0);
}

bool ParametritWindow::openAnyway(const QString &file)
{
    WindowDialog<QMessageBox> box(
        QMessageBox::Question, windowTitle(),
        file + QStringLiteral(" ei näytä kaiutintiedostolta. Avataanko silti?"),
        QMessageBox::Yes | QMessageBox::No, this);
    // Both buttons are relabelled; No is the default and the Escape button, so Enter or Esc
    // declines the open.
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Kyllä"));
    box->button(QMessageBox::No)->setText(QStringLiteral("Ei"));
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ParametritWindow::tellFailure(const QString &text, const QString &reason)
{
    WindowDialog<QMessageBox> box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setInformativeText(reason);
    box.exec();
}

void ParametritWindow::newParameters()
{
    m_form.nimi->clear();
    for (QLineEdit *box : std::as_const(m_form.values))
        box->clear();
    showVerdict({std::nullopt, Suitability::noVerdictYet()});
    m_form.nimi->setFocus();
}

void ParametritWindow::openFile()
{
    // The dialog proposes whatever name it held last.
    const QPointer<ParametritWindow> self = this;
    // `self` becomes null if the window is deleted while the modal dialog runs, and it is checked
    // before any member is touched.
    const QString path = chooseFile(FileMode::Open, m_dialogFileName);
    if (self && !path.isEmpty())
        openSpeakerFile(path);
}

void ParametritWindow::openSpeakerFile(const QString &path)
{
    // Kept absolute, so the next dialog proposes the full path.
    const QString file = QFileInfo(path).absoluteFilePath();
    m_dialogFileName = file;
    DialogFolder::remember(file);
    // Name and values change together, and only once the file has been read:
    // the window never shows one driver's name over another's values.
    SpeakerFile::Problem problem = SpeakerFile::Problem::None;
    bool speakerFile = true;
    // On failure read() gives std::nullopt with the problem filled in; on success speakerFile says
    // whether the file looked like a speaker file.
    const std::optional<QStringList> values = SpeakerFile::read(file, QLocale(), &problem,
                                                                &speakerFile);
    if (!values) {
        tellFailure(QStringLiteral("Tiedostoa ei voitu avata: ") + file,
                    SpeakerFile::reason(problem));
        return;
    }
    // A PDF, a program or another tool's text would put its first lines in
    // the boxes as if it were a driver: only when the user says so.
    const QPointer<ParametritWindow> self = this;
    // A real speaker file skips the question; any other file loads only if the user agrees and the
    // window outlives the question.
    if (!speakerFile && (!openAnyway(file) || !self))
        return;
    m_form.nimi->setText(QFileInfo(file).fileName());
    // Indexes the read list by box, so it needs at least one entry for each of the ten boxes.
    for (int i = 0; i < m_form.values.size(); ++i)
        m_form.values.at(i)->setText(values->at(i));
    m_windows.design().markStep();
}

void ParametritWindow::importFile()
{
    const QPointer<ParametritWindow> self = this;
    const QString path = chooseFile(FileMode::Import, QString());
    if (self && !path.isEmpty())
        importDriverFile(path);
}

void ParametritWindow::importDriverFile(const QString &path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    DialogFolder::remember(file);
    QString reason;
    const std::optional<WdrFile::Driver> driver = WdrFile::read(file, QLocale(), &reason);
    if (!driver) {
        tellFailure(QStringLiteral("Ajuritiedostoa ei voitu tuoda: ") + file, reason);
        return;
    }
    // An empty driver name falls back to the file name without its last extension: "woofer.wdr"
    // gives "woofer".
    m_form.nimi->setText(driver->name.isEmpty() ? QFileInfo(file).completeBaseName()
                                                : driver->name);
    // Bounded by both sizes, so a shorter imported list leaves the later boxes with their previous
    // text.
    for (int i = 0; i < m_form.values.size() && i < driver->values.size(); ++i)
        m_form.values.at(i)->setText(driver->values.at(i));
    // Names every absent value in one message, after the boxes are filled.
    if (!driver->missing.isEmpty()) {
        WindowDialog<QMessageBox> box(QMessageBox::Information, windowTitle(),
                                      QStringLiteral("Tiedostossa ei ollut kaikkia arvoja: ")
                                          + driver->missing.join(QStringLiteral(", "))
                                          + QLatin1Char('.'),
                                      QMessageBox::Ok, this);
        box->setInformativeText(QStringLiteral("Niiden kentät jätettiin tyhjiksi."));
        box.exec();
    }
    m_windows.design().markStep();
}

void ParametritWindow::saveFile()
{
    // The dialog proposes the text of the name box as the file name.
    m_dialogFileName = m_form.nimi->text();
    const QPointer<ParametritWindow> self = this;
    const QString path = chooseFile(FileMode::Save, m_dialogFileName);
    // Stops when the window went away during the dialog or the user cancelled.
    if (!self || path.isEmpty())
        return;
    const QString file = QFileInfo(path).absoluteFilePath();
    m_dialogFileName = file;
    DialogFolder::remember(file);
    QStringList values;
    for (const QLineEdit *box : std::as_const(m_form.values))
        values << box->text();
    SpeakerFile::Problem problem = SpeakerFile::Problem::None;
    if (!SpeakerFile::save(file, values, &problem)) {
        tellFailure(QStringLiteral("Tiedostoa ei voitu tallentaa: ") + file,
                    SpeakerFile::reason(problem));
        return;
    }
    // After a save the name box shows the saved file's name, as an opened file's name does.
    m_form.nimi->setText(QFileInfo(file).fileName());
}

namespace {

const QString gaugeKey = QStringLiteral("gauge");
const QString driversKey = QStringLiteral("drivers");

// Values are stored in portable form from the current locale, so a project reads back under
// another locale; restoreProjectData converts them back with fromPortable.
QJsonObject keptObject(const QString &name, const QStringList &values, int gauge)
{
    QJsonObject object;
    object.insert(QStringLiteral("nimi"), name);
    QJsonArray portable;
    for (const QString &value : values)
        portable.append(NumberText::toPortable(value, QLocale()));
    object.insert(QStringLiteral("values"), portable);
    object.insert(gaugeKey, gauge);
    return object;
}
const QString verdictKey = QStringLiteral("verdict");

} // namespace

QJsonObject ParametritWindow::projectData() const
{
    QJsonObject data = FormWindow::projectData();
    // Saved even without a verdict; the verdict flag tells restoreProjectData whether to use it.
    data.insert(gaugeKey, m_form.Slider1->value());
    // The driver of the way not on view; the way on view's is in the boxes.
    const int other = 1 - m_shownWay;
    // With the bass way shown the key is "1", with the treble way "0".
    const KeptDriver &kept = m_kept[other];
    QJsonObject drivers;
    drivers.insert(QString::number(other), keptObject(kept.name, kept.values, kept.gauge));
    data.insert(driversKey, drivers);
    data.insert(verdictKey, m_hasVerdict);
    return data;
}

void ParametritWindow::restoreProjectData(const QJsonObject &data)
{
    FormWindow::restoreProjectData(data);
    // -1 when the key is missing or not an integer; onGauge then rejects it along with any value
    // outside the gauge's range.
    const int gauge = data.value(gaugeKey).toInt(-1);
    const bool onGauge = gauge >= Suitability::gaugeMinimum && gauge <= Suitability::gaugeMaximum;
    if (onGauge)
        m_form.Slider1->setValue(gauge);
    // The boxes show the way the combo was left at; the other way's driver
    // is kept aside.
    m_shownWay = std::clamp(m_form.ajuri->currentIndex(), 0, 1);
    // m_shownWay was clamped first, so a combo with no selection (-1) counts as the bass way.
    const QJsonObject drivers = data.value(driversKey).toObject();
    const int other = 1 - m_shownWay;
    const QJsonObject kept = drivers.value(QString::number(other)).toObject();
    KeptDriver driver;
    driver.name = kept.value(QStringLiteral("nimi")).toString();
    for (const QJsonValue &v : kept.value(QStringLiteral("values")).toArray())
        driver.values << NumberText::fromPortable(v.toString(), QLocale());
    driver.gauge = kept.value(gaugeKey).toInt(-1);
    // A kept reading above the slider's maximum is dropped as no verdict.
    if (driver.gauge > m_form.Slider1->maximum())
        driver.gauge = -1;
    m_kept[other] = driver;
    // Publishes the hidden way's driver, then publishDriver the shown one from the boxes, so the
    // design gets both ways.
    m_windows.design().setDriver(way() == Pictures::Side::LowPass ? Pictures::Side::HighPass
                                                                  : Pictures::Side::LowPass,
                                 designDriver(driver));
    publishDriver();
    // The reading is made again from the restored boxes, as a click of
    // "Tarkasta sopivuus" would. Projects of 2.0.5 do not say whether there
    // was one: a gauge away from its middle says there was.
    const bool verdict = data.contains(verdictKey) ? data.value(verdictKey).toBool()
                                                   : onGauge && gauge != Suitability::noJudgement;
    // Without a verdict the gauge keeps its restored value, and the reason label is left as it
    // was.
    if (!verdict)
        return;
    // The check is made again from the boxes; for a project without the flag, a gauge in range and
    // away from noJudgement counts as a verdict.
    const Suitability::Verdict again = Suitability::verdict(m_form.values.at(Fs)->text(),
                                                            m_form.values.at(Qes)->text(),
                                                            QLocale());
    // A reading taken before the boxes were changed is shown as it was
    // left, as the gauge kept it until another check.
    if (onGauge && gauge != Suitability::noJudgement && again.position != gauge)
        showVerdict({gauge, QString()});
    else
        showVerdict(again);
}

void ParametritWindow::checkSuitability()
{
    // Only fs and Qes feed the verdict.
    showVerdict(Suitability::verdict(m_form.values.at(Fs)->text(), m_form.values.at(Qes)->text(),
                                     QLocale()));
    emit projectDataChanged();
}

void ParametritWindow::copyToDesign()
{
    // Sd, Xmax and Pe are not copied; neither window takes them.
    CopyToDesign::Parameters p;
    p.vas = m_form.values.at(Vas)->text();
    p.fs = m_form.values.at(Fs)->text();
    p.qts = m_form.values.at(Qts)->text();
    p.qes = m_form.values.at(Qes)->text();
    p.qms = m_form.values.at(Qms)->text();
    p.re = m_form.values.at(Re)->text();
    p.le = m_form.values.at(Le)->text();
    // The enclosure is the woofer's; the compensation panels take the
    // driver of the way chosen, whether or not that way is on view there.
    const QWidget *designer = m_windows.kaiutinbox();
    const QWidget *main = m_windows.kovra2();
    // Vas, fs and Qts go to the enclosure designer only for the bass way, and only while the
    // designer is visible.
    const CopyToDesign::Plan plan = CopyToDesign::plan(p,
                                                       way() == Pictures::Side::LowPass && designer
                                                           && designer->isVisible(),
                                                       main && main->isVisible(), QLocale());
    if (plan.designer)
        m_windows.design().offerEnclosureDriver(plan.designer->vas, plan.designer->fs,
                                                plan.designer->qts);
    // Offered under the chosen way, so the treble driver lands on the high-pass way's panels.
    if (plan.panels)
        m_windows.design().offerDriver(way(), *plan.panels);
}
