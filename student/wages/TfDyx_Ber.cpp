/*
 * Runs one window in four modes chosen by the letter given to Init: a person's wages ('B'),
 * pending hours ('F'), pending master data ('T') and outside firms ('C'). In the last three,
 * openRecords picks the query, fillRecordGrid lists it and betolt shows the record at the query's
 * cursor, so grid row and cursor have to move together. Takeovers act on that cursor record and
 * then reload the list where it can shrink. Wage editing is separate: startWage sets the action,
 * and acceptWage or cancelWage ends it.
 */
#include "student/wages/TfDyx_Ber.h"

#include "core/persons/PersonPanel.h"
#include "core/picklist/TfAltszur.h"
#include "core/query/Select.h"
#include "core/search/TfrmFullKeres.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/settings/OutsideDatabase.h"
#include "core/text/DateRoutines.h"
#include "core/text/TextRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "student/takeover/FirmTakeover.h"
#include "student/takeover/MasterDataTakeover.h"
#include "student/takeover/WorkerTakeover.h"
#include "student/wages/OutsideIntake.h"
#include "student/wages/StagingRecords.h"
#include "student/wages/StudentFigures.h"

#include <QBrush>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using student::OutsideIntake;
using student::StagingRecords;
using student::WageMaster;

namespace {

// The values are used directly as tab indexes by showOnlyPage, so they must follow the order in
// which the tabs are added.
enum Page { WagePage = 0, HoursPage = 1, MasterPage = 2, FirmPage = 3 };
const QString hintSuffix = QStringLiteral(" kiválasztott dolgozó");

// Null and blank both come out as an empty string, which is what the callers test for when they
// choose a placeholder or a default.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : platform::PlainNumberText(v).trimmed();
}

} // namespace

// The query is bound to the outside connection only as a start; openRecords replaces it with one
// on the connection its list needs.
TfDyx_Ber::TfDyx_Ber(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context), records_(outside_)
{
    setObjectName(QStringLiteral("TfDyx_Ber"));
    setWindowTitle(QStringLiteral("Bér adatok felvitele"));
    buildLayout();
}

TfDyx_Ber::~TfDyx_Ber() = default;

TDataModule1& TfDyx_Ber::dm()
{
    return context_.requireDataModule(QStringLiteral("A diákbérek ablakához nincs adatkapcsolat."));
}

// A new object is built for each use. Its id function holds a reference to the data module, so it
// must not be kept beyond the module's life.
WageMaster TfDyx_Ber::wageMaster()
{
    TDataModule1& module = dm();
    return WageMaster(module.adoPeldany, [&module] { return module.NextId(); });
}

void TfDyx_Ber::showOnlyPage(int page)
{
    for (int i = 0; i < pages_->count(); ++i) {
        pages_->setTabEnabled(i, i == page);
        pages_->setTabVisible(i, i == page);
    }
    // The index is set last because hiding tabs can make the tab widget move to another page by
    // itself.
    pages_->setCurrentIndex(page);
}

// Closing first lets a second Init pick up changed settings: the connection string is rebuilt from
// the instance's own string and the two database-name settings each time.
void TfDyx_Ber::openOutside()
{
    TDataModule1& module = dm();
    outside_.close();
    outside_.setConnectionString(outsidedb::connectionString(module.adoPeldany.connectionString(),
                                                             module.GetSetting(outsidedb::OutsideNameKey),
                                                             module.GetSetting(outsidedb::InstanceNameKey)));
    outside_.open();
}

void TfDyx_Ber::Init(const QString& modeText)
{
    TDataModule1& module = dm();
    // Only the first letter counts, in either case, and an empty text means wage mode. Mode 'B'
    // works on the instance database alone and needs no outside connection.
    const QChar mode = modeText.isEmpty() ? QLatin1Char('B') : modeText.at(0).toUpper();
    // The outside connection first: when it fails the window is neither counted as open nor shown.
    if (mode != QLatin1Char('B'))
        openOutside();
    beginSetUp();
    mode_ = mode;
    recordsOpen_ = false;
    records_.close();
    lDarab_->clear();
    lDarab2_->clear();
    const auto settingInt = [&module](const QString& key) {
        return module.GetSetting(key).trimmed().toInt();
    };
    payrollYear_ = settingInt(QStringLiteral("PWNAPEV"));
    takeoverSettings_ =
        student::TakeoverSettings::read([&module](const QString& key) { return module.GetSetting(key); });
    payrollMonth_ = settingInt(QStringLiteral("PWNAPHO"));
    // Both the record list and the person list follow this setting, so the third column is shown
    // or hidden alike in every mode.
    const bool showBirth = module.GetSetting(QStringLiteral("PWGRSZEM")) == QLatin1String("I");
    QStringList titles{QStringLiteral("Dolgozó"), QStringLiteral("Név"), QStringLiteral("Szül.dat.")};
    if (mode_ == QLatin1Char('C'))
        titles = {QStringLiteral("Azonosító"), QStringLiteral("Név"), QStringLiteral("Telefon")};
    records_grid_->setHorizontalHeaderLabels(titles);
    records_grid_->setColumnHidden(2, !showBirth);
    persons_->grid()->setColumnHidden(2, !showBirth);
    bUj_->setVisible(mode_ == QLatin1Char('F') || mode_ == QLatin1Char('T'));
    bCsoportos_->setVisible(mode_ != QLatin1Char('B'));
    if (mode_ == QLatin1Char('B')) {
        showOnlyPage(WagePage);
        leftGrids_->setCurrentIndex(0);
        setWindowTitle(FunctionCaption(42));
        persons_->reload();
    } else {
        leftGrids_->setCurrentIndex(1);
        records_grid_->setRowCount(0);
        // The hours list is not opened here, because its query depends on the firm answer that
        // FetchOutsideRecords asks for. Until then the grid stays empty, the accept button is off
        // and the person's data is hidden. The other two lists need no answer and open at once.
        if (mode_ == QLatin1Char('F')) {
            showOnlyPage(HoursPage);
            setWindowTitle(FunctionCaption(42));
            bElfogad_->setEnabled(false);
            personData_->hide();
        } else {
            showOnlyPage(mode_ == QLatin1Char('T') ? MasterPage : FirmPage);
            setWindowTitle(FunctionCaption(83));
            openRecords();
        }
    }
    // Edit state is reset after the page is chosen, so that a window used again does not carry
    // over a half-finished wage or hours edit.
    action_ = None;
    editing_ = false;
    loadWageFields();
    updateEditState();
    EndHoursEdit();
}

// Replaces the query according to the mode, opens it and refills the grid. Hours and master data
// come from the instance database, firms from the outside one.
void TfDyx_Ber::openRecords()
{
    TDataModule1& module = dm();
    if (mode_ == QLatin1Char('F')) {
        // Anything but AllFirms narrows the list to one firm. The "0" of a cancelled pick list is
        // therefore bound as firm number 0, and so is an answer that is no whole number.
        const bool oneFirm = firmAnswer_ != OutsideIntake::AllFirms;
        records_ = platform::Query(module.adoPeldany, StagingRecords::pendingHoursSql(oneFirm));
        if (oneFirm)
            records_.bind(QStringLiteral("firm"), firmAnswer_.trimmed().toLongLong());
    } else if (mode_ == QLatin1Char('T')) {
        records_ = platform::Query(module.adoPeldany, StagingRecords::pendingMasterSql());
    } else {
        records_ = platform::Query(outside_, StagingRecords::outsideFirmsSql());
    }
    records_.open();
    recordsOpen_ = true;
    fillRecordGrid();
}

// Rebuilds the grid from the open query, row r being record r; recordChanged and reloadAt rely on
// this match. Afterwards the first record is current and the detail fields show it.
void TfDyx_Ber::fillRecordGrid()
{
    // Signals stay blocked while the loop moves the cursor and cells change, so no selection
    // handler runs on a half-filled grid. That is why the cursor and the detail fields are set by
    // hand at the end.
    const QSignalBlocker block(records_grid_);
    records_grid_->setRowCount(records_.recordCount());
    const QBrush overLimit(QColor(255, 196, 196));
    for (int r = 0; r < records_.recordCount(); ++r) {
        records_.moveTo(r);
        const QStringList cells{text(records_[QStringLiteral("szemely")].value()),
                                CollapseSpaces(records_[QStringLiteral("nev")].asString()),
                                text(records_[QStringLiteral("szuldat")].value())};
        bool highlight = false;
        if (mode_ == QLatin1Char('F')) {
            const qint64 amount =
                student::WageAmount(records_[QStringLiteral("besbero")].asInt64(),
                                    student::HundredthsOf(records_[QStringLiteral("ora")].value()));
            // A record is shaded when its amount is above the firm's limit: 1500 x 7.50 hours is
            // 11250, which is shaded at a limit of 11000 but not at exactly 11250.
            highlight = records_[QStringLiteral("ertekhatar")].asInt64() < amount;
        }
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (highlight)
                item->setBackground(overLimit);
            records_grid_->setItem(r, c, item);
        }
    }
    if (records_.recordCount() > 0) {
        records_grid_->setCurrentCell(0, 0);
        records_.first();
    }
    setHint();
    betolt();
    EndHoursEdit();
}

// The count comes from whichever list is on the left in this mode, and the tooltip goes on the
// visible page of the stack.
void TfDyx_Ber::setHint()
{
    const int count = mode_ == QLatin1Char('B') ? persons_->rowCount() : records_.recordCount();
    leftGrids_->currentWidget()->setToolTip(QString::number(count) + hintSuffix);
}

// Brings the query's cursor to the selected row before the details are read from it. With no row
// selected the cursor stays. Moving to another record also drops an unsaved hours edit.
void TfDyx_Ber::recordChanged()
{
    const int row = records_grid_->currentRow();
    if (row >= 0 && row < records_.recordCount())
        records_.moveTo(row);
    betolt();
    EndHoursEdit();
}

// Gives an invalid value when the list is not open, is empty or lacks the field. So betolt can run
// in any state and ask for fields that only some of the lists have.
QVariant TfDyx_Ber::recordValue(const QString& field) const
{
    if (!recordsOpen_ || records_.isEmpty() || !records_.hasField(field))
        return {};
    return records_[field].value();
}

// Shows the cursor record on the page of the current mode and switches that page's accept button
// by whether there is a record. In wage mode it changes nothing. It writes over the hours fields,
// so it also serves to discard an edit.
void TfDyx_Ber::betolt()
{
    const bool has = recordsOpen_ && !records_.isEmpty();
    const auto value = [this](const char* field) { return text(recordValue(QString::fromLatin1(field))); };
    // Labels beyond the end of the values, and those with an empty value, get the placeholder. The
    // order of the values must match the order in which the labels were built.
    const auto fill = [](const QList<QLabel*>& labels, const QStringList& values) {
        for (int i = 0; i < labels.size(); ++i)
            labels.at(i)->setText(i < values.size() && !values.at(i).isEmpty() ? values.at(i) : emptyField);
    };
    const QString address =
        QStringList{value("irsz"), value("varos"), value("utca")}.join(QLatin1Char(' ')).trimmed();
    if (mode_ == QLatin1Char('F')) {
        const QString own = value("szemely");
        const QString matched = value("s_szemely");
        lSzuldat_->setText(value("szuldat"));
        // When the matched person's number differs from the record's own, both are shown, matched
        // first: 12 and 7 give "12/ 7". The birth dates are then paired in the same order, so the
        // clerk can compare them.
        if (own == matched) {
            lSzemely_->setText(matched);
        } else {
            lSzemely_->setText(matched + QStringLiteral("/ ") + own);
            lSzuldat_->setText(value("s_szuldat") + QStringLiteral("/ ") + value("szuldat"));
        }
        lNev_->setText(CollapseSpaces(value("s_nev")).trimmed());
        lAdoazon_->setText(value("adoazon"));
        {
            const Loading loading(*this);
            eEv_->setText(value("ev"));
            eHo_->setText(value("ho"));
            eOra_->setText(has ? student::HoursText(student::HundredthsOf(recordValue(QStringLiteral("ora"))))
                               : QString());
            lOraber_->setText(value("besbero"));
            lCeg_->setText(value("cegnev"));
            // A blank hourly wage leaves the amount blank instead of showing 0. Otherwise it is
            // worked out from the stored hours, as in fillRecordGrid.
            eBerOsszeg_->setText(has && !value("besbero").isEmpty()
                                     ? QString::number(student::WageAmount(
                                           value("besbero").toLongLong(),
                                           student::HundredthsOf(recordValue(QStringLiteral("ora")))))
                                     : QString());
        }
        bElfogad_->setEnabled(has);
        personData_->setVisible(has);
        if (has) {
            fill(personLabels_,
                 {CollapseSpaces(value("sajat_nev")), value("lnev"), value("anev"), value("adoazon"),
                  value("tajsz"), value("szuldat"), value("szulh"), value("neme"), address, value("bszam"),
                  value("allamp"), value("email"), value("adojov")});
            bElfogad_->setText(QStringLiteral("Felvesz és elfogad"));
        }
    } else if (mode_ == QLatin1Char('T')) {
        lSzuldat_->setText(value("szuldat"));
        lSzemely_->setText(value("szemely"));
        lNev_->setText(CollapseSpaces(value("nev")));
        lAdoazon_->setText(value("adoazon"));
        bAtvesz_->setEnabled(has);
        if (has) {
            // A blank personnel number converts to 0, so it gets the same caption as a record that
            // is not yet tied to a person.
            bAtvesz_->setText(value("szemely").toLongLong() != 0 ? QStringLiteral("Elfogad")
                                                                 : QStringLiteral("Felvesz és elfogad"));
            const QString notify =
                QStringList{value("eirsz"), value("evaros"), value("eutca")}.join(QLatin1Char(' ')).trimmed();
            fill(masterLabels_, {CollapseSpaces(value("nev")), value("lnev"), value("anev"), value("adoazon"),
                                 value("tajsz"), value("szuldat"), value("szulh"), value("neme"), address,
                                 notify, value("allamp"), value("adojov"), value("bszam"), value("email")});
            const QString entry = value("belepes");
            const QString exit = value("kilepes");
            // A missing entry date is shown as the first day of the payroll month, a missing exit
            // date as the open end 9999.12.31. These are display defaults only; the record is not
            // changed here.
            lBelepes_->setText(entry.isEmpty() ? OutsideIntake::monthStartText(payrollYear_, payrollMonth_)
                                               : entry);
            lKilepes_->setText(exit.isEmpty() ? QStringLiteral("9999.12.31") : exit);
        }
    } else if (mode_ == QLatin1Char('C')) {
        bAtvesz2_->setEnabled(has);
        if (has) {
            const QString seat =
                QStringList{value("szekhely_irszam"), value("szekhely_varos"), value("szekhely_cim")}
                    .join(QLatin1Char(' '))
                    .trimmed();
            fill(firmLabels_,
                 {value("szemely"), value("nev"), seat, value("koordinatorok"), value("szuldat")});
        }
    }
}

// The accept row is visible only between this call and EndHoursEdit, so its presence tells the
// clerk that the hours differ from what was last loaded.
void TfDyx_Ber::BeginHoursEdit()
{
    hoursEditing_ = true;
    hoursAccept_->show();
    hoursAccept_->setEnabled(true);
}

void TfDyx_Ber::EndHoursEdit()
{
    hoursEditing_ = false;
    hoursAccept_->hide();
}

// Recomputes the amount while the clerk types. Hours that cannot be read yet count as 0, and "7,"
// already reads as 7, so a wage of 1500 shows 10500. A blank wage leaves the amount as it is; a
// wage that is no whole number raises an error before the edit begins.
void TfDyx_Ber::hoursChanged()
{
    const QString wage = lOraber_->text().trimmed();
    if (!wage.isEmpty()) {
        bool ok = false;
        const qint64 hourly = wage.toLongLong(&ok);
        if (!ok)
            throw platform::DbError(platform::NotWholeNumberMessage(wage));
        eBerOsszeg_->setText(QString::number(
            student::WageAmount(hourly, student::HundredthsFromText(eOra_->text()).value_or(0))));
    }
    BeginHoursEdit();
}

// Checks both fields before anything is written, and a refused value leaves the edit open with the
// focus on its field. A month that is no number converts to 0 and is caught by the range check.
void TfDyx_Ber::acceptHours()
{
    if (!recordsOpen_ || records_.isEmpty())
        return;
    const std::optional<qint64> hours = student::HundredthsFromText(eOra_->text());
    const int month = eHo_->text().trimmed().toInt();
    if (!hours) {
        context_.dialogs().warning(QStringLiteral("Az óraszám nem szám: \"%1\".").arg(eOra_->text()));
        eOra_->setFocus();
        return;
    }
    if (month < 1 || month > 12) {
        context_.dialogs().warning(QStringLiteral("A hónap 1 és 12 közötti egész szám legyen."));
        eHo_->setFocus();
        return;
    }
    // The row is noted before the reload, since fillRecordGrid goes back to the first record.
    const int row = records_grid_->currentRow();
    StagingRecords(dm().adoPeldany).storeHours(records_[QStringLiteral("id")].asInt64(), month, *hours);
    records_.open();
    fillRecordGrid();
    if (row >= 0 && row < records_.recordCount())
        records_grid_->setCurrentCell(row, 0);
    betolt();
    EndHoursEdit();
}

// Nothing was written during the edit, so loading the record's fields again is enough to undo it.
void TfDyx_Ber::cancelHours()
{
    betolt();
    EndHoursEdit();
}

// Runs the intake for the current kind, shows how many records were rejected and opens the pending
// list afresh. It is also the step that first opens the hours list, once the firm is known.
void TfDyx_Ber::FetchOutsideRecords()
{
    TDataModule1& module = dm();
    bUj_->setEnabled(false);
    // The guard turns the button on again on every way out, including an exception from the
    // intake.
    const auto enableAgain = qScopeGuard([this] { bUj_->setEnabled(true); });
    const OutsideIntake::Kind kind =
        mode_ == QLatin1Char('T') ? OutsideIntake::Kind::MasterData : OutsideIntake::Kind::Hours;
    OutsideIntake intake(
        module.adoPeldany, outside_, {payrollYear_, payrollMonth_}, [&module] { return module.NextId(); },
        [this](const QString& message) { context_.dialogs().error(message); });
    // The firm answer of the pick list: a firm number, every firm, or "0" after "Mégsem"; the pending
    // list then shows the records that were validated.
    const OutsideIntake::Result result = intake.run(kind, [this] {
        std::unique_ptr<TfAltszur> own;
        TfAltszur* pick = context_.findOrMake(own);
        pick->Init(QStringLiteral("ADOK_KAPOK"));
        pick->showModal();
        // The answer is stored as well as returned, because openRecords filters by it after the
        // run. Closing the pick list without a choice yields "0".
        firmAnswer_ = pick->GetChoice(QStringLiteral("0"));
        return firmAnswer_;
    });
    lDarab_->setText(OutsideIntake::rejectedText(result.rejected));
    if (kind == OutsideIntake::Kind::MasterData)
        lDarab2_->setText(OutsideIntake::rejectedText(result.rejected));
    openRecords();
}

// The returned function holds this window's pointer, so a takeover that uses it must not outlive
// the window.
student::Tell TfDyx_Ber::teller()
{
    return [this](const QString& message) { context_.dialogs().error(message); };
}

// Reopens the query and returns to the given row, or to the nearest one left. After a takeover the
// next record has usually moved up into that row; if row 4 was the last of five, the clamp gives
// row 3. An empty list just clears the details.
void TfDyx_Ber::reloadAt(int row)
{
    records_.open();
    fillRecordGrid();
    const int count = records_.recordCount();
    if (count > 0) {
        const int at = std::clamp(row, 0, count - 1);
        records_grid_->setCurrentCell(at, 0);
        records_.moveTo(at);
    }
    betolt();
    EndHoursEdit();
}

// Takes over the cursor record with the values on the page, which may differ from the stored ones.
// A field that cannot be read stops it with a warning before anything is written. The result tells
// whether the record was taken; the list is reloaded in either case.
bool TfDyx_Ber::TakeOverWorker()
{
    if (!recordsOpen_ || records_.isEmpty() || mode_ != QLatin1Char('F'))
        return false;
    // The page's fields, which the clerk may have changed: whole numbers and decimals.
    const auto whole = [this](const QString& caption, const QString& text,
                              QWidget* field) -> std::optional<qint64> {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (ok)
            return value;
        context_.dialogs().warning(QStringLiteral("%1: \"%2\" nem egész szám.").arg(caption, text.trimmed()));
        if (field)
            field->setFocus();
        return std::nullopt;
    };
    const auto decimal = [this](const QString& caption, QLineEdit* field) -> std::optional<qint64> {
        const std::optional<qint64> value = student::HundredthsFromText(field->text());
        if (!value) {
            context_.dialogs().warning(
                QStringLiteral("%1: \"%2\" nem szám.").arg(caption, field->text().trimmed()));
            field->setFocus();
        }
        return value;
    };
    student::WorkerTakeover::PageValues page;
    // Index 1 is position 2 of the status, the record kind. Only hours records ('0') read the
    // page's fields; for the other kinds the page values stay at their defaults and the fields are
    // not checked.
    if (records_[QStringLiteral("tulajdonsagok")].asString().mid(1, 1) == QLatin1String("0")) {
        const auto year = whole(QStringLiteral("Év"), eEv_->text(), eEv_);
        if (!year)
            return false;
        const auto month = whole(QStringLiteral("Hónap"), eHo_->text(), eHo_);
        if (!month)
            return false;
        const auto wage = whole(QStringLiteral("Órabér"), lOraber_->text(), nullptr);
        if (!wage)
            return false;
        const auto hours = decimal(QStringLiteral("Óra"), eOra_);
        if (!hours)
            return false;
        const auto amount = decimal(QStringLiteral("Bér"), eBerOsszeg_);
        if (!amount)
            return false;
        // The amount was read in hundredths and goes on as a whole number, a half to the even
        // neighbour: "1500,50" is 150050 and becomes 1500.
        page = {static_cast<int>(*year), static_cast<int>(*month), *hours,
                student::RoundHalfEven(*amount, 100), *wage};
    }
    // With no selected row, -1 is raised to 0 so that the reload starts at the top.
    const int row = std::max(records_grid_->currentRow(), 0);
    TDataModule1& module = dm();
    const student::WorkerTakeover::Result result =
        student::WorkerTakeover(
            module.adoPeldany, outside_, [&module] { return module.NextId(); }, UserIdText(),
            takeoverSettings_, teller())
            .takeOver(records_[QStringLiteral("id")].asInt64(), page);
    reloadAt(row);
    return result.taken;
}

// Unlike the hours takeover, this passes only the record's id, since the master page's values are
// not read back. It returns whether the record was taken, after reloading the list.
bool TfDyx_Ber::TakeOverMasterData()
{
    if (!recordsOpen_ || records_.isEmpty() || mode_ != QLatin1Char('T'))
        return false;
    const int row = std::max(records_grid_->currentRow(), 0);
    TDataModule1& module = dm();
    const student::MasterDataTakeover::Result result =
        student::MasterDataTakeover(
            module.adoPeldany, outside_, [&module] { return module.NextId(); }, UserIdText(),
            takeoverSettings_, teller())
            .takeOver(records_[QStringLiteral("id")].asInt64());
    if (result.created)
        lSzemely_->setText(QString::number(result.number));
    reloadAt(row);
    return result.taken;
}

void TfDyx_Ber::TakeOverFirm()
{
    if (!recordsOpen_ || records_.isEmpty() || mode_ != QLatin1Char('C'))
        return;
    const auto value = [this](const char* field) { return text(recordValue(QString::fromLatin1(field))); };
    student::OutsideFirm firm;
    // The firm list reuses the person column names: szemely is the firm's number here, and
    // szuldat, read below, is its telephone.
    firm.number = recordValue(QStringLiteral("szemely")).toLongLong();
    firm.name = value("nev");
    firm.address = QStringList{value("szekhely_irszam"), value("szekhely_varos"), value("szekhely_cim")}.join(
        QLatin1Char(' '));
    firm.contacts = value("koordinatorok");
    firm.phone = value("szuldat");
    TDataModule1& module = dm();
    student::FirmTakeover(module.adoPeldany, [&module] { return module.NextId(); }).takeOver(firm);
}

// Takes over the whole list of the current mode; in wage mode it does nothing. The button is off
// while it runs and comes back on however the run ends.
void TfDyx_Ber::RunGroupTakeover()
{
    if (mode_ != QLatin1Char('F') && mode_ != QLatin1Char('T') && mode_ != QLatin1Char('C'))
        return;
    bCsoportos_->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { bCsoportos_->setEnabled(true); });
    // In hours mode this can be reached before any fetch. The list is then opened with the firm
    // answer as it stands.
    if (!recordsOpen_)
        openRecords();
    if (mode_ == QLatin1Char('C')) {
        // TakeOverFirm does not reload the list, so the rows hold still and can be walked
        // directly. The cursor is moved explicitly because TakeOverFirm reads its values from it.
        for (int r = 0; r < records_.recordCount(); ++r) {
            records_grid_->setCurrentCell(r, 0);
            records_.moveTo(r);
            TakeOverFirm();
        }
        return;
    }
    // Every record listed at the start, once, in list order: the hours records each with the values the
    // page shows of it.
    QList<qint64> ids;
    // The ids are collected first, so the takeovers do not depend on the cursor or on a list that
    // shrinks as records are taken.
    for (int r = 0; r < records_.recordCount(); ++r) {
        records_.moveTo(r);
        ids << records_[QStringLiteral("id")].asInt64();
    }
    TDataModule1& module = dm();
    const auto nextId = [&module] { return module.NextId(); };
    if (mode_ == QLatin1Char('F')) {
        student::WorkerTakeover(module.adoPeldany, outside_, nextId, UserIdText(), takeoverSettings_,
                                teller())
            .takeOverAll(ids);
        reloadAt(0);
        return;
    }
    student::MasterDataTakeover takeover(module.adoPeldany, outside_, nextId, UserIdText(), takeoverSettings_,
                                         teller());
    // The first record not taken ends the run: if the third of five fails, two are taken over and
    // the last two are not tried. The reload then shows what is still pending.
    for (const qint64 id : ids) {
        if (!takeover.takeOver(id).taken)
            break;
    }
    reloadAt(0);
}

// Shows the selected person's data and, in wage mode, loads that person's wages into wages_ and
// the grid. Without a person, both the labels and the wage list are emptied.
void TfDyx_Ber::personChanged()
{
    const int id = persons_->currentPersonId();
    lSzemely_->setText(id > 0 ? persons_->value(QStringLiteral("szemely")).toString() : QString());
    lNev_->setText(id > 0 ? CollapseSpaces(persons_->value(QStringLiteral("nev")).toString()) : QString());
    lSzuldat_->setText(id > 0 ? DateText(persons_->value(QStringLiteral("szuldat")).toDate()) : QString());
    lAdoazon_->setText(id > 0 ? persons_->value(QStringLiteral("adosz")).toString().trimmed() : QString());
    setHint();
    if (mode_ != QLatin1Char('B'))
        return;
    wages_ = id > 0 ? wageMaster().rows(id) : QList<student::WageRow>();
    // Grid row r stands for wages_[r], which the editing methods rely on. Signals are blocked
    // until the grid is complete, so loadWageFields is called directly at the end.
    const QSignalBlocker block(dbgBer_);
    dbgBer_->setRowCount(static_cast<int>(wages_.size()));
    for (int r = 0; r < wages_.size(); ++r) {
        dbgBer_->setItem(r, 0, new QTableWidgetItem(wages_.at(r).firmName));
        auto* wage = new QTableWidgetItem(QString::number(wages_.at(r).wage));
        wage->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgBer_->setItem(r, 1, wage);
    }
    if (!wages_.isEmpty())
        dbgBer_->setCurrentCell(0, 0);
    loadWageFields();
}

// Copies the selected wage into the fields. Without a valid row they get the same blank state that
// startWage gives a new wage, with firm id 0.
void TfDyx_Ber::loadWageFields()
{
    const int row = dbgBer_->currentRow();
    if (row < 0 || row >= wages_.size()) {
        eCeg_->clear();
        eBer_->clear();
        lCegId_->setText(QStringLiteral("0"));
        cbBerjelleg_->setCurrentIndex(0);
        return;
    }
    const student::WageRow& w = wages_.at(row);
    eCeg_->setText(w.firmName);
    eBer_->setText(QString::number(w.wage));
    lCegId_->setText(QString::number(w.firmId));
    cbBerjelleg_->setCurrentIndex(WageMaster::kindChoice(w.kind));
}

// The one place that turns action_ and editing_ into what is enabled, so it must be called after
// either changes. While editing, the lists and the filter are locked, so that the row being edited
// cannot change underneath.
void TfDyx_Ber::updateEditState()
{
    bSzures_->setEnabled(!editing_);
    leftGrids_->setEnabled(!editing_);
    dbgBer_->setEnabled(!editing_);
    bVege_->setEnabled(!editing_);
    wageAccept_->setVisible(editing_);
    wageAccept_->setEnabled(editing_);
    wageActions_->setVisible(!editing_);
    // A deletion shows its fields locked, for confirmation only. The firm can be picked for a new
    // wage alone; a change keeps the wage's firm.
    const bool fieldsOn = editing_ && action_ != Delete;
    eCeg_->setEnabled(fieldsOn);
    eBer_->setEnabled(fieldsOn);
    cbBerjelleg_->setEnabled(fieldsOn);
    bCeg_->setEnabled(editing_ && action_ == Insert);
    if (editing_)
        eCeg_->setFocus();
}

// Opens an edit without writing anything. A new wage needs a selected person, the other actions a
// selected wage row; otherwise the call is ignored. Change and delete keep the fields as loaded
// from the row.
void TfDyx_Ber::startWage(Action action)
{
    const int row = dbgBer_->currentRow();
    if (action != Insert && (row < 0 || row >= wages_.size()))
        return;
    if (action == Insert) {
        if (persons_->currentPersonId() <= 0)
            return;
        eCeg_->clear();
        eBer_->clear();
        lCegId_->setText(QStringLiteral("0"));
        cbBerjelleg_->setCurrentIndex(0);
    }
    action_ = action;
    editing_ = true;
    updateEditState();
}

void TfDyx_Ber::pickFirm()
{
    std::unique_ptr<TfrmFullKeres> own;
    TfrmFullKeres* search = context_.findOrMake(own);
    search->Init(
        query::Select()
            .columns({QStringLiteral("megnevezes"), QStringLiteral("szekhely"), QStringLiteral("id")})
            .from(QStringLiteral("zrk_ceg"))
            .orderBy(QStringLiteral("megnevezes")),
        QStringLiteral("Név$Székhely"), QString(), 1);
    search->exec();
    const QString chosen = search->GetChoice().trimmed();
    eCeg_->setText(chosen);
    // The search returns a name, so the id is looked up by it. When none is found the id label is
    // emptied, which acceptWage reads as 0.
    const std::optional<int> id = chosen.isEmpty() ? std::nullopt : wageMaster().firmIdByName(chosen);
    lCegId_->setText(id ? QString::number(*id) : QString());
}

// Writes the edit that startWage opened. A failed check warns, puts the focus on the field at
// fault and leaves the edit open.
void TfDyx_Ber::acceptWage()
{
    const WageMaster wages = wageMaster();
    const int person = persons_->currentPersonId();
    const int row = dbgBer_->currentRow();
    const int wageId = row >= 0 && row < wages_.size() ? wages_.at(row).id : 0;
    // Deleting needs only the wage's id, so the field checks are skipped. The last argument tells
    // the check whether this is a new wage.
    if (action_ != Delete) {
        if (const auto problem = wages.check(person, eCeg_->text(), lCegId_->text().toInt(), eBer_->text(),
                                             action_ == Insert)) {
            context_.dialogs().warning(problem->second);
            (problem->first == QLatin1String("besbero") ? eBer_ : eCeg_)->setFocus();
            return;
        }
    }
    const qint64 wage = eBer_->text().trimmed().toLongLong();
    if (action_ == Insert)
        wages.insert(person, lCegId_->text().toInt(), wage, cbBerjelleg_->currentIndex());
    else if (action_ == Change)
        wages.change(wageId, wage, cbBerjelleg_->currentIndex());
    else if (action_ == Delete)
        wages.remove(wageId);
    action_ = None;
    editing_ = false;
    // The person's row is noted so that the reload comes back to the same place; an invalid index
    // of -1 becomes 0.
    const int personRow = persons_->grid()->currentIndex().row();
    persons_->reload(personRow < 0 ? 0 : personRow);
    updateEditState();
}

// Loads the selected wage again, which also clears what was typed for a new one if no wage is
// listed.
void TfDyx_Ber::cancelWage()
{
    action_ = None;
    editing_ = false;
    loadWageFields();
    updateEditState();
}

// Only an open wage edit can keep the window open, when the clerk declines the question. The
// outside firm list closes without a message.
bool TfDyx_Ber::canClose()
{
    if (mode_ == QLatin1Char('B')) {
        if (editing_ && !context_.dialogs().confirm(closeQuestion))
            return false;
    } else if (recordsOpen_ && mode_ != QLatin1Char('C') && !records_.isEmpty()) {
        // Pending hours or master-data records: the clerk is told, and the window closes.
        context_.dialogs().information(QStringLiteral("Még vannak rekordok"));
    }
    editing_ = false;
    action_ = None;
    return true;
}

// The query is closed before the outside connection because in firm mode it reads through that
// connection.
void TfDyx_Ber::windowClosed()
{
    records_.close();
    recordsOpen_ = false;
    outside_.close();
}
