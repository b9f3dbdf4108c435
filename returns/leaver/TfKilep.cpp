/*
 * Runs the window for leaving employees: a person list, the selected person's data sheet and
 * certificate pages, and the actions around them. Init() picks one of three modes and loads
 * everything; reloadPersons() reruns the list query, restores a row and calls LoadPersonPages() to
 * refill the pages. saveEdits() branches on the open sub-page and reloads after a save. While
 * edits are pending, updateEditState() locks the grids and pageChanging() refuses page changes, so
 * that edits are stored for the person and page they were typed on.
 */
#include "returns/leaver/TfKilep.h"

#include "core/filter/Tfksztszures.h"
#include "core/persons/TitleStyleModel.h"
#include "core/query/SqlStatement.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "efiling/returns/ReturnError.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/data/StoredProc.h"
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportEngine.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "reports/ReportTemplates.h"
#include "returns/forms/LeaverSheetXml.h"
#include "returns/leaver/CertificatePages.h"
#include "returns/leaver/CertificateTemplatePages.h"
#include "returns/leaver/IncomeCertificate.h"
#include "returns/leaver/IncomeMonths.h"
#include "returns/leaver/LeaverDebts.h"
#include "returns/leaver/LeaverPages.h"
#include "returns/leaver/PrintRoutes.h"
#include "returns/leaver/TfKilep_rep.h"
#include "returns/leaver/TransfereeFlag.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// SortByColumn() uses the clicked section as an index into this list, so its order must match the
// columns of the person grid.
const QStringList personFields{QStringLiteral("szemely"), QStringLiteral("nev"), QStringLiteral("kilep")};

// A whole amount with its thousands separated by blanks ("1 234 567"); a zero shows as 0.
QString groupedAmount(const QString& stored)
{
    // Empty text stays empty, so an amount that was never stored does not appear as 0. Text that
    // is not a whole number is shown unchanged rather than hidden.
    if (stored.isEmpty())
        return {};
    const std::optional<qint64> value = platform::WholeNumberFromText(stored);
    if (!value)
        return stored;
    return platform::GroupedWholeNumber(*value);
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

TfKilep::TfKilep(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfKilep"));
    setWindowTitle(QStringLiteral("Kilépő dolgozó"));
    buildLayout();
    trackChanges({amounts_[0], amounts_[1], amounts_[2], amounts_[3], amounts_[4], amounts_[5], eHo_});
    connect(this, &TaskWindow::pendingEditsChanged, this, [this] { updateEditState(); });
}

TfKilep::~TfKilep() = default;

void TfKilep::Init(const QString& mode)
{
    beginSetUp();
    const QString letter = mode.trimmed().left(1).toUpper();
    // Only the first letter counts and its case does not: " m1" gives "M". Anything other than J
    // or M, empty text included, falls back to "K".
    mode_ = letter == QLatin1String("J") || letter == QLatin1String("M") ? letter : QStringLiteral("K");
    setWindowTitle(FunctionCaption(mode_ == QLatin1String("K") ? 31 : 87));
    {
        // Hiding and switching tabs would otherwise send page-change signals in the middle of the
        // set-up. The last accepted pages are therefore set by hand at the end of this block.
        const QSignalBlocker outer(PageControl1_);
        const QSignalBlocker inner(PageControl2_);
        // Init() can follow an earlier run in another mode, so the tabs which that mode hid are
        // opened again before the new mode hides its own.
        for (int i = 0; i < PageControl1_->count(); ++i) {
            PageControl1_->setTabEnabled(i, true);
            PageControl1_->setTabVisible(i, true);
        }
        PageControl2_->setCurrentIndex(0);
        if (mode_ == QLatin1String("K")) {
            list_.setKind(LeaverList::Kind::Leavers);
            PageControl1_->setTabText(0, QStringLiteral("  Adatok karbantartása"));
            PageControl1_->setTabText(1, QStringLiteral("  Listák nyomtatása  "));
            PageControl1_->setTabText(2, QString());
            PageControl1_->setTabEnabled(2, false);
            PageControl1_->setTabVisible(2, false);
            PageControl1_->setTabVisible(3, false);
            lListaDatum_->setText(QStringLiteral("Listán megjelenő dátum"));
            bT1041_->setText(QStringLiteral("&24T1041 Dátum választás"));
            pJovIg_->hide();
            pMunkaba_->hide();
            PageControl1_->setCurrentIndex(1);
        } else {
            list_.setKind(LeaverList::Kind::AllPersons);
            // Mode J works on tab 2 and mode M on tab 3; the other one of the pair is hidden
            // below, like tabs 0 and 1.
            const int own = mode_ == QLatin1String("J") ? 2 : 3;
            for (int i : {0, 1}) {
                PageControl1_->setTabText(i, QString());
                PageControl1_->setTabEnabled(i, false);
                PageControl1_->setTabVisible(i, false);
            }
            PageControl1_->setTabText(2, QStringLiteral("  Jövedelem igazolás  "));
            PageControl1_->setTabVisible(own == 2 ? 3 : 2, false);
            pJovIg_->setVisible(own == 2);
            pMunkaba_->setVisible(own == 3);
            PageControl1_->setCurrentIndex(own);
        }
        lastPage_ = PageControl1_->currentIndex();
        lastSubPage_ = 0;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    // Text that is no number becomes 0. This year serves the contribution, employer and income
    // pages, whereas the data sheet goes by the person's exit year.
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    {
        platform::Query reasons(dm.adoPeldany,
                                QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = 'KI' ORDER BY kod"));
        reasons.open();
        QStringList names;
        for (reasons.first(); !reasons.eof(); reasons.next())
            names << reasons.field(0).asString().trimmed();
        employmentPage_->setReasons(names);
    }
    if (mode_ != QLatin1String("K")) {
        const CertificateTemplate t =
            CertificateTemplates(dm.adoPeldany, [&dm] { return dm.NextId(); })
                .load(mode_ == QLatin1String("J") ? CertificateTemplates::incomeKey
                                                  : CertificateTemplates::commutingKey);
        if (mode_ == QLatin1String("J")) {
            pJovIg_->showTemplate(t);
            pJovIg_->setYear(year_);
        } else {
            pMunkaba_->showTemplate(t);
        }
    }
    rbAktiv_->setChecked(true);
    t1041DateStep_ = false;
    bT1041_->setIcon(QIcon());
    // Read before the reload replaces the list's contents, so the same row can be selected again;
    // without a current row the list starts at row 0.
    const QModelIndex current = DBGrid1_->selectionModel()->currentIndex();
    reloadPersons(current.isValid() ? current.row() : 0);
    updateEditState();
}

void TfKilep::reloadPersons(int keepRow)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    platform::Query q(dm.adoPeldany);
    list_.statement().render().applyTo(q);
    q.open();
    {
        // Selection signals are held back while the rows are exchanged, so no pages are loaded for
        // a passing state. LoadPersonPages() below loads them once for the final row.
        const QSignalBlocker block(DBGrid1_->selectionModel());
        persons_->setQuery(q);
        // The clamp covers a list that has become shorter: a wish for row 9 in a list of four
        // selects row 3, and -1 selects row 0.
        if (persons_->rowCount() > 0)
            DBGrid1_->selectionModel()->setCurrentIndex(
                persons_->index(std::clamp(keepRow, 0, persons_->rowCount() - 1), 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    lRendezes_->setText(list_.sortLabel());
    LoadPersonPages();
}

// Gives 0 without a current row, because personValue() then returns an invalid QVariant. Callers
// test for person <= 0 to find that nobody is selected.
int TfKilep::currentPersonId() const
{
    return personValue(QStringLiteral("szem_id")).toInt();
}

QVariant TfKilep::personValue(const QString& field) const
{
    const QModelIndex current = DBGrid1_->selectionModel()->currentIndex();
    return current.isValid() ? persons_->value(current.row(), field) : QVariant();
}

QDate TfKilep::personDate(const QString& field) const
{
    const QVariant v = personValue(field);
    return v.isNull() || !v.isValid() ? QDate() : platform::variantToDateTime(v).date();
}

void TfKilep::LoadPersonPages()
{
    {
        Loading loading(*this);
        lSzemely_->setText(personValue(QStringLiteral("szemely")).toString());
        lNev_->setText(personValue(QStringLiteral("nev")).toString());
        // The list date stored with the person goes first; today is proposed only when there is
        // none.
        const QDate listDate = personDate(QStringLiteral("kilapdate"));
        eListaDatum_->setText(dateText(listDate.isValid() ? listDate : platform::Clock::today()));
    }
    LoadLeaverSheet();
    // Modes J and M hide the tab that holds these pages, so their queries are left out.
    if (mode_ == QLatin1String("K")) {
        LoadCertificatePages();
        LoadIncomePage();
    }
}

// The checks cover both no selection and a table row without a counterpart in sheet_, so a result
// other than -1 can be used as an index directly.
int TfKilep::currentSheetRow() const
{
    const int row = dbgKilap_->currentRow();
    return row >= 0 && row < sheet_.size() ? row : -1;
}

void TfKilep::LoadLeaverSheet()
{
    // Remembered before the table is emptied, so the clerk stays on the same line after a save or
    // a collection.
    const int keep = std::max(0, dbgKilap_->currentRow());
    const int person = currentPersonId();
    const QDate exit = personDate(QStringLiteral("kilep"));
    // This is 0 without a valid exit date, and the sheet then stays empty. saveEdits() stores
    // under the same year later.
    sheetYear_ = LeaverSheet::sheetYear(exit);
    sheet_.clear();
    if (person > 0 && sheetYear_ > 0) {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
        sheet_ = LeaverSheet(dm.adoPeldany, UserIdText()).rows(person, sheetYear_);
    }
    {
        // Row changes stay silent during the rebuild; ShowSheetRow() is called once at the end for
        // the row finally selected.
        const QSignalBlocker block(dbgKilap_);
        dbgKilap_->setRowCount(0);
        dbgKilap_->setRowCount(int(sheet_.size()));
        for (int r = 0; r < sheet_.size(); ++r) {
            const LeaverSheetRow& row = sheet_.at(r);
            QStringList cells{row.code, row.text};
            for (const QString& amount : row.amounts)
                cells << groupedAmount(amount);
            platform::SetRowTexts(dbgKilap_, r, cells, 2);
        }
        if (!sheet_.isEmpty())
            dbgKilap_->setCurrentCell(std::min(keep, int(sheet_.size()) - 1), 0);
    }
    ShowSheetRow();
}

void TfKilep::ShowSheetRow()
{
    // Values set by the program must not count as typing, so the loading guard covers the whole
    // method, the early return included.
    Loading loading(*this);
    const int r = currentSheetRow();
    if (r < 0) {
        lSor_->clear();
        lSzoveg_->clear();
        for (QLineEdit* e : amounts_)
            e->clear();
        eHo_->clear();
        for (QLineEdit* e : amounts_)
            e->setEnabled(false);
        eHo_->setEnabled(false);
        return;
    }
    const LeaverSheetRow& row = sheet_.at(r);
    lSor_->setText(row.code);
    lSzoveg_->setText(row.text);
    for (int i = 0; i < 6; ++i)
        amounts_[i]->setText(row.stored ? groupedAmount(row.amounts[i]) : QString());
    eHo_->setText(row.month);
    const SheetRowView view = LeaverSheet::view(row);
    // In the order of SheetRowView::editors and of the status labels: A, B, C, D, month.
    QLineEdit* const editors[] = {amounts_[0], amounts_[1], amounts_[2], amounts_[3], eHo_};
    for (int i = 0; i < 5; ++i) {
        editors[i]->setEnabled(view.editors[i].enabled);
        editors[i]->setStyleSheet(view.editors[i].enabled ? QStringLiteral("background-color: aqua;")
                                                          : QStringLiteral("background-color: silver;"));
        status_[i]->setText(view.editors[i].status);
    }
    // E and F have no entry in the view. They are enabled here explicitly because the branch for
    // no current row disables them.
    amounts_[4]->setEnabled(true);
    amounts_[5]->setEnabled(true);
}

// False means that the save was refused and the edits stay pending; true is also returned when
// there is no row or person to save for. An exception from store() leaves before
// clearPendingEdits(), so the edits stay pending then too.
bool TfKilep::saveEdits()
{
    const int subPage = PageControl2_->currentIndex();
    // Sub-pages 2, 3 and 4 are the employment, employer and debt pages; with any other index the
    // current data sheet row is saved.
    if (subPage >= 2 && subPage <= 4) {
        const int keep = DBGrid1_->selectionModel()->currentIndex().row();
        const bool saved = subPage == 2 ? saveEmployment() : subPage == 3 ? saveEmployer() : saveDebt();
        if (!saved)
            return false;
        clearPendingEdits();
        // The whole list is reloaded, not just the page: saveEmployment() also changes kilapdate,
        // which LoadPersonPages() reads from the list's rows.
        reloadPersons(keep);
        return true;
    }
    const int r = currentSheetRow();
    const int person = currentPersonId();
    if (r < 0 || person <= 0)
        return true;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
    std::array<QString, 6> values;
    for (int i = 0; i < 6; ++i)
        values[i] = amounts_[i]->text();
    LeaverSheet(dm.adoPeldany, UserIdText())
        .store(person, sheetYear_, sheet_.at(r).code, values, eHo_->text());
    clearPendingEdits();
    LoadLeaverSheet();
    dbgKilap_->setFocus();
    return true;
}

// Replaces what was typed with the stored values. The certificate pages are read anew from the
// database, while the sheet row is redrawn from sheet_ without a query.
void TfKilep::reloadFields()
{
    if (PageControl2_->currentIndex() >= 2) {
        LoadCertificatePages();
        return;
    }
    ShowSheetRow();
    dbgKilap_->setFocus();
}

void TfKilep::Collect()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
    LeaverSheet(dm.adoPeldany, UserIdText())
        .collect(person, personDate(QStringLiteral("belep")), personDate(QStringLiteral("kilep")));
    // When the exit year has no procedure, nothing was collected and the reload shows the stored
    // figures again.
    LoadLeaverSheet();
}

void TfKilep::SortByColumn(int section)
{
    if (section < 0 || section >= personFields.size())
        return;
    list_.sortByColumn(personFields.at(section));
    titles_->reset();
    // The direction is asked after sortByColumn(), so the title shows the one now in force: 2 for
    // descending, 1 for ascending.
    titles_->setStyle(section, list_.isDescending() ? 2 : 1);
    reloadPersons(0);
}

void TfKilep::Filter()
{
    std::unique_ptr<Tfksztszures> own;
    Tfksztszures* dialog = context_.findOrMake(own);
    dialog->Init(QStringLiteral("USZKILEP"));
    dialog->showModal();
    list_.applyFilter(dialog->GetFilterText());
    titles_->reset();
    // Column 2 is kilep, and style 2 is the mark that SortByColumn() uses for descending order.
    titles_->setStyle(2, 2);
    reloadPersons(0);
}

// The leading :: on the inner call reaches the free function of the same name, which this method
// would otherwise hide.
void TfKilep::ToggleTransferee()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    ::ToggleTransferee(dm.adoPeldany, person, UserIdText());
    reloadPersons(DBGrid1_->selectionModel()->currentIndex().row());
}

// Reached by a click on the health contribution caption, through eventFilter(). It runs for the
// current person with the fixed period 2007, month 1, and ends silently when nobody is selected,
// IdebeEnabled() is false or the clerk declines.
void TfKilep::RunCumulation()
{
    const int person = currentPersonId();
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    if (person <= 0 || !dm.IdebeEnabled())
        return;
    if (!context_.dialogs().confirm(QStringLiteral("Lefuttatja a 2007. január havi halmozást?")))
        return;
    platform::StoredProc proc(dm.adoPeldany, QStringLiteral("ZRK_gkhalm"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbszem_id")).setValue(person);
    proc.param(QStringLiteral("@xbev")).setValue(2007);
    proc.param(QStringLiteral("@xbho")).setValue(1);
    proc.execProc();
    context_.dialogs().information(QStringLiteral("Lefutott"));
}

void TfKilep::WriteSheetXml()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    const QDate listDate = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    // A date in another form, such as 2021-03-05, stops the export here, whereas saveEmployment()
    // falls back to today for the same field.
    if (!listDate.isValid()) {
        context_.dialogs().error(
            QStringLiteral("Listán megjelenő dátum: a dátum (%1) nem év.hó.nap alakú; a fájl "
                           "nem készült el.")
                .arg(eListaDatum_->text().trimmed()));
        return;
    }
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
    returns::LeaverSheetXml writer(dm.adoPeldany);
    // The success message comes after save(), so it appears only when neither building nor saving
    // threw. ReturnError is shown to the clerk here; other exceptions pass on to the caller.
    try {
        const returns::FormFile file = writer.build(person, listDate);
        file.save();
        context_.dialogs().information(returns::LeaverSheetXml::savedMessage(file, writer.familyName()));
    } catch (const efiling::ReturnError& e) {
        context_.dialogs().error(e.message());
    }
}

// Both grids are in the list, so the clerk can pick neither another person nor another sheet row
// while edits are pending. saveEdits() relies on this, as it stores to whatever rows are current
// at the moment of saving.
void TfKilep::updateEditState()
{
    const bool free = !hasPendingEdits();
    for (QWidget* w : std::initializer_list<QWidget*>{bSzures_, DBGrid1_, dbgKilap_, bGyujtes_, bVissza_})
        w->setEnabled(free);
}

// The tab widget has already switched when this is called, so refusing means going back to the
// last accepted index. Signals are blocked for that step, or it would lead here again. In modes J
// and M the outer page can never be left. The reference `last` keeps a separate memory for each
// tab widget, and it moves only when a change is accepted.
void TfKilep::pageChanging(QTabWidget* pages, int& last, int page, bool outer)
{
    const bool refused = hasPendingEdits() || (outer && mode_ != QLatin1String("K"));
    if (refused && page != last) {
        const QSignalBlocker block(pages);
        pages->setCurrentIndex(last);
        return;
    }
    last = page;
}

void TfKilep::showPersonId()
{
    context_.dialogs().information(QString::number(currentPersonId()));
}

void TfKilep::showDates()
{
    context_.dialogs().information(dateText(personDate(QStringLiteral("kilep"))));
    const QDate entry = personDate(QStringLiteral("belep"));
    // Qt counts from Monday 1 to Sunday 7, and the formula shifts this to Sunday 1 through
    // Saturday 7. Monday gives 1 % 7 + 1 = 2, and Sunday gives 7 % 7 + 1 = 1.
    context_.dialogs().information(entry.isValid() ? QString::number(entry.dayOfWeek() % 7 + 1) : QString());
}

bool TfKilep::eventFilter(QObject* watched, QEvent* event)
{
    // A QLabel has no clicked signal, so mouse releases on the two labels are caught here. The
    // event still goes on to the base class. Each action runs through guarded(), since an
    // exception must not escape from a Qt event handler.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lNev_)
            platform::guarded([this] { showPersonId(); })();
        else if (watched == contributions_->healthCaption())
            platform::guarded([this] { RunCumulation(); })();
    }
    return platform::TaskWindow::eventFilter(watched, event);
}

void TfKilep::LoadCertificatePages()
{
    Loading loading(*this);
    // Without a person each page still gets a show() call with empty data, so nothing of the
    // person shown before stays on the screen.
    const int person = currentPersonId();
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverCertificates pages(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
    const QDate entry = personDate(QStringLiteral("belep"));
    const QDate exit = personDate(QStringLiteral("kilep"));
    contributions_->show(person > 0 ? ContributionSums::read(dm.adoPeldany, person, year_)
                                    : ContributionSums{});
    employmentPage_->show(person > 0 ? pages.employment(person, exit) : LeaverCertificates::Employment{},
                          entry, exit,
                          person > 0 ? pages.lostTimes(person) : QList<LeaverCertificates::LostTime>{});
    employerPage_->show(person > 0 ? pages.employer(person, year_) : LeaverCertificates::Employer{}, entry,
                        exit);
    // Read before show() replaces the orders, so the clerk stays on the same line of the debt
    // grid.
    const int keep = std::max(0, debtPage_->currentRow());
    debtPage_->show(person > 0 ? LeaverDebts(dm.adoPeldany, UserIdText()).orders(person)
                               : QList<LeaverDebts::Order>{},
                    keep);
}

void TfKilep::LoadIncomePage()
{
    const int person = currentPersonId();
    if (person <= 0) {
        incomePage_->show(year_, {}, {});
        return;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    IncomeMonths income(dm.adoPeldany, [&dm] { return dm.NextId(); });
    // Comes before months(), so that the rows of the year before are there to be read.
    income.ensurePreviousYearMonths(person, year_);
    incomePage_->show(year_, income.months(person, year_), income.lostTimes(person));
}

void TfKilep::ShowDebtRow()
{
    // Showing another order also changes the deducted amount's field, which must not be taken for
    // an edit.
    Loading loading(*this);
    debtPage_->showCurrent();
}

void TfKilep::RecollectDebt()
{
    const std::optional<LeaverDebts::Order> order = debtPage_->current();
    const int person = currentPersonId();
    if (!order || person <= 0)
        return;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverDebts(dm.adoPeldany, UserIdText()).recollect(person, *order);
    {
        Loading loading(*this);
        // The orders are read again because the recollection may have changed them, and the
        // selection starts over at the first one.
        debtPage_->show(LeaverDebts(dm.adoPeldany, UserIdText()).orders(person), 0);
    }
    debtPage_->grid()->setFocus();
}

bool TfKilep::saveEmployment()
{
    QString error;
    const std::optional<LeaverCertificates::Employment> answers = employmentPage_->answers(error);
    if (!answers) {
        context_.dialogs().error(error);
        return false;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const int person = currentPersonId();
    // The answers and the average-earnings row they change are stored together.
    platform::TransactionGuard transaction(dm.adoPeldany);
    LeaverCertificates(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
        .storeEmployment(person, personDate(QStringLiteral("kilep")), *answers);
    const QDate listDate = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    // Has to follow storeEmployment(), because the average is worked out from the stored answers.
    // It opens a transaction guard of its own inside the one above, and also saves the list date
    // with the person, taking today when the field holds no readable date.
    LeaverPrintRoutes(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
        .storeAverageEarnings(person, listDate.isValid() ? listDate : platform::Clock::today());
    transaction.commit();
    return true;
}

bool TfKilep::saveEmployer()
{
    QString error;
    const std::optional<LeaverCertificates::Employer> answers = employerPage_->answers(error);
    if (!answers) {
        context_.dialogs().error(error);
        return false;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const bool daysStored = LeaverCertificates(
                                dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                                .storeEmployer(currentPersonId(), year_, *answers);
    // Missing day storage does not fail the save, as the other answers are kept. The notice
    // appears only when the clerk had entered days that are now not stored.
    if (!daysStored && answers->sickLeaveDays)
        context_.dialogs().information(
            QStringLiteral(
                "A dolgozónak nincs %1. évi szabadság sora: a betegszabadság napjai nem tárolódtak.")
                .arg(year_));
    return true;
}

bool TfKilep::saveDebt()
{
    const std::optional<LeaverDebts::Order> order = debtPage_->current();
    // Without an order there is nothing to store, and returning true lets saveEdits() clear the
    // pending state.
    if (!order)
        return true;
    QString error;
    const std::optional<qint64> deducted = debtPage_->deducted(error);
    // The optional keeps a typed amount of 0 apart from text that cannot be read; only the latter
    // is refused, before anything is written.
    if (!deducted) {
        context_.dialogs().error(error);
        return false;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverDebts(dm.adoPeldany, UserIdText()).storeDeducted(order->id, *deducted);
    return true;
}
