/*
 * Builds eight pages of the person record around list grids, and fills them from the loaded
 * PersonRecord or through RecordTableData. The window's personShown signal resets the grids and
 * reloads those in sight; a ShowWatcher reloads most of the others when they are shown. Choosing a
 * row copies its figures into the fields below the grid, and three saves registered with the
 * window take them from there back to the database. All eight pages have to be built before a
 * person is shown with a data module present, because personShown uses their controls without
 * testing them.
 */
#include "personnel/record/pages/TablePages.h"

#include "core/session/DataModule.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "personnel/dependants/SzochoTypes.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PageParts.h"
#include "personnel/tables/RecordTableData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

QTableWidget* grid(const QString& name, const QStringList& titles)
{
    auto* g = new QTableWidget(0, static_cast<int>(titles.size()));
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    g->setMinimumHeight(120);
    return g;
}

// The rows into the grid, its cells kept where they are there; the columns are sized again only when
// a text or the number of rows changed.
void fill(QTableWidget* g, const QList<QStringList>& rows)
{
    // Read before setRowCount, since removing the current row makes Qt move it. The clamp below
    // brings it back into range: row 5 with 3 new rows becomes row 2, and -1 (no current row)
    // becomes row 0. When the current cell ends up where it was, currentCellChanged is not sent,
    // so callers with fields below the grid refresh them themselves.
    const int keep = g->currentRow();
    bool changed = g->rowCount() != rows.size();
    g->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < g->columnCount(); ++c) {
            // value gives an empty text past the end of a short row, so each column gets an item
            // and old text is overwritten.
            const QString text = rows.at(r).value(c);
            QTableWidgetItem* item = g->item(r, c);
            if (!item) {
                g->setItem(r, c, new QTableWidgetItem(text));
                changed = true;
            } else if (item->text() != text) {
                item->setText(text);
                changed = true;
            }
        }
    }
    if (!rows.isEmpty())
        g->setCurrentCell(std::clamp(keep, 0, static_cast<int>(rows.size()) - 1), 0);
    if (changed)
        g->resizeColumnsToContents();
}

// The text in the current row of the grid; empty when no row is current or the cell has no item.
// Callers that need a number turn this into 0.
QString cell(const QTableWidget* g, int column)
{
    const QTableWidgetItem* item = g->currentRow() < 0 ? nullptr : g->item(g->currentRow(), column);
    return item ? item->text() : QString();
}

// Takes two grid columns, the label in column and the edit to its right, so fields side by side
// have to be placed two columns apart. The label's object name is the field's with "l" in front.
QLineEdit* field(QGridLayout* g, int row, int column, const QString& caption, const QString& name,
                 bool readOnly = false)
{
    auto* label = new QLabel(caption);
    label->setObjectName(QStringLiteral("l") + name);
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    g->addWidget(label, row, column);
    g->addWidget(e, row, column + 1);
    return e;
}

QDateEdit* datePicker(const QString& name)
{
    auto* d = new QDateEdit;
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    return d;
}

// Runs a page's loader each time the page is shown: the pages read the person only while the user
// looks at them.
class ShowWatcher : public QObject {
public:
    // Being a child of the page, the watcher lives exactly as long as the page and needs no member
    // to hold it. pending is asked at each showing, not when the watcher is made, so it reflects
    // the edit state of that moment.
    ShowWatcher(QWidget* page, std::function<bool()> pending, std::function<void()> onShow)
        : QObject(page), pending_(std::move(pending)), onShow_(std::move(onShow))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !pending_())
            platform::runGuarded(onShow_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> pending_; // a page shown again while its edit is pending keeps the entries
    std::function<void()> onShow_;
};

QString fixed(const QString& number, int decimals)
{
    return QString::number(number.trimmed().toDouble(), 'f', decimals);
}

} // namespace

TablePages::TablePages(TfSzt1& window) : QObject(&window), window_(window)
{
    connect(&window_, &TfSzt1::personShown, this, &TablePages::personShown);
    // The window calls these saves for their pages. They refer to this object, which is a child of
    // the window, and each takes its key from the row or item currently shown, so the grid's
    // selection at the time of the save decides what is written.
    window_.setPageSave(TfSzt1::SavePage::AbsenceFee, [this] { return saveAbsenceFee(); });
    window_.setPageSave(TfSzt1::SavePage::IrregularIncome, [this] { return saveItemPeriod(); });
    window_.setPageSave(TfSzt1::SavePage::MonthRates, [this] { return saveMonthRates(); });
}

TablePages::~TablePages() = default;

int TablePages::person() const
{
    return window_.personId();
}

// Made anew at each call and used for one operation, so no page holds on to a database object. The
// id source refers to the data module and draws an id when it is called.
RecordTableData TablePages::data() const
{
    TDataModule1& dm =
        window_.context().requireDataModule(QStringLiteral("A személytörzshöz nincs adatkapcsolat."));
    return RecordTableData(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

// --- pages ----------------------------------------------------------------------------------------

QWidget* TablePages::absenceFeePage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    feeGrid_ = grid(QStringLiteral("dbgTavdij"),
                    {QStringLiteral("Hónap"), QStringLiteral("Összeg"), QStringLiteral("Idő"),
                     QStringLiteral("Összeg"), QStringLiteral("Idő")});
    auto* previous = new QLabel(QStringLiteral("Előző év"));
    auto* current = new QLabel(QStringLiteral("Tárgyév"));
    g->addWidget(previous, 0, 0, 1, 2);
    g->addWidget(current, 0, 2, 1, 2);
    g->addWidget(feeGrid_, 1, 0, 1, 4);
    const char* const names[] = {"eEOsszeg", "eEIdo", "eAOsszeg", "eAIdo"};
    for (int i = 0; i < 4; ++i) {
        // The four fields form two pairs: i / 2 picks the column pair and i % 2 the line. 0 and 1
        // land in column 0, rows 2 and 3, for the previous year; 2 and 3 in column 2, for the
        // current one. showAbsenceFeeRow fills them in this same order from grid columns 1 to 4.
        feeFields_[i] =
            field(g, 2 + i % 2, (i / 2) * 2, i % 2 ? QStringLiteral("Idő") : QStringLiteral("Összeg"),
                  QString::fromLatin1(names[i]));
        window_.trackPageField(feeFields_[i]);
    }
    multiplier_ = field(g, 4, 0, QStringLiteral("Távolléti díj szorzó :"), QStringLiteral("eTavtelj"));
    window_.trackPageField(multiplier_);
    inAverage_ = new QCheckBox(QStringLiteral("Besorolási bér átlagba számít"));
    inAverage_->setObjectName(QStringLiteral("cbAtlagbaber"));
    // The box is hidden but still in use: showAbsenceFeeRow sets it from the person's atlagbaber,
    // and saveAbsenceFee hands its state to storeAverages along with the visible fields.
    inAverage_->hide();
    g->addWidget(inAverage_, 5, 0, 1, 2);
    perHour_ = field(g, 6, 0, QStringLiteral("Távolléti díj  (Ft/óra) :"), QStringLiteral("eTavora"));
    window_.trackPageField(perHour_);
    g->setRowStretch(7, 1);
    connect(feeGrid_, &QTableWidget::currentCellChanged, this, [this] { showAbsenceFeeRow(); });
    // The grid itself was filled by personShown; what is left for the showing is the fee per hour,
    // which showAbsenceFeeRow asks from the database when the grid is visible.
    new ShowWatcher(
        w, [this] { return window_.editState().isEditing(); }, [this] { showAbsenceFeeRow(); });
    return w;
}

QWidget* TablePages::contributionsPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    contributions_ =
        grid(QStringLiteral("dbgJarulekok"),
             {QStringLiteral("Hónap"), QStringLiteral("Nyj alap"), QStringLiteral("Levont NYJ"),
              QStringLiteral("EBJ4% alap"), QStringLiteral("Levont EBJ4%"), QStringLiteral("EBJ3% alap"),
              QStringLiteral("Levont EBJ3%"), QString(), QStringLiteral("Levont MVJ"),
              QStringLiteral("TB járulék A"), QStringLiteral("TB járulék"), QStringLiteral("F.TBJ kieg A"),
              QStringLiteral("F.TBJ kieg")});
    g->addWidget(contributions_, 0, 0, 1, 2);
    auto* show = recordpage::namedButton(QStringLiteral("Mutasd"), QStringLiteral("bMutasd862"));
    // This page has no ShowWatcher. Its grid is emptied for each person and stays empty until this
    // button reads the contributions.
    connect(show, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { showContributions(); }); });
    g->addWidget(show, 1, 0);
    g->setColumnStretch(1, 1);
    return w;
}

QWidget* TablePages::lostTimePage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    lostTime_ = grid(QStringLiteral("dbgKiesoIdo"), {QStringLiteral("Időszak"), QStringLiteral("Időnem")});
    g->addWidget(lostTime_, 0, 0);
    new ShowWatcher(
        w, [this] { return window_.editState().isEditing(); }, [this] { loadLostTime(); });
    return w;
}

QWidget* TablePages::incomePage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    income_ = grid(QStringLiteral("dbgJovIg"),
                   {QStringLiteral("Hónap"), QString(), QString(), QString(), QString()});
    g->addWidget(income_, 0, 0, 1, 3);
    auto* print = recordpage::namedButton(QStringLiteral("Nyomtatás"), QStringLiteral("bJovIgNyomtatas"));
    auto* show = recordpage::namedButton(QStringLiteral("Mutasd"), QStringLiteral("bJovIgMutasd"));
    connect(print, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { printIncomeCertificate(); }); });
    // The button reads the same list again with a total. The next showing of the page goes through
    // loadIncome and so returns to the list without one.
    connect(show, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { showIncomeWithTotal(); }); });
    g->addWidget(print, 1, 0);
    g->addWidget(show, 1, 1);
    g->setColumnStretch(2, 1);
    new ShowWatcher(
        w, [this] { return window_.editState().isEditing(); }, [this] { loadIncome(); });
    return w;
}

QWidget* TablePages::nonRegularPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    auto* heading = new QLabel(QStringLiteral("Pótlap a \"Foglalkoztatói igazoláshoz\""));
    heading->setObjectName(QStringLiteral("lNrCim"));
    g->addWidget(heading, 0, 0, 1, 4);
    items_ = grid(QStringLiteral("dbgNrJov"),
                  {QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("jogcim"),
                   QStringLiteral("osszeg"), QStringLiteral("kifiz"), QStringLiteral("iszaktol"),
                   QStringLiteral("iszakig")});
    g->addWidget(items_, 1, 0, 1, 4);
    const char* const captions[] = {"Év : ", "Hónap : ", "Jogcím : ", "Összeg : ", "Kifizetve : "};
    const char* const names[] = {"eNrEv", "eNrHonap", "eNrJogcim", "eNrOsszeg", "eNrKifiz"};
    // These five are read-only and not tracked by the window: they mirror columns 0 to 4 of the
    // chosen row. Of an item, just the two dates beside them can be edited and saved.
    for (int i = 0; i < 5; ++i)
        itemFields_[i] =
            field(g, 2 + i, 0, QString::fromUtf8(captions[i]), QString::fromLatin1(names[i]), true);
    // Not meant to be seen: the hidden label carries the id of the item whose dates are on the
    // page. showItem writes it and saveItemPeriod reads it back, an empty text meaning no item.
    itemId_ = new QLabel;
    itemId_->setObjectName(QStringLiteral("lNrId"));
    itemId_->hide();
    g->addWidget(itemId_, 7, 0);
    itemFrom_ = datePicker(QStringLiteral("dtNrTol"));
    itemTo_ = datePicker(QStringLiteral("dtNrIg"));
    g->addWidget(new QLabel(QStringLiteral("Időszak kezdete : ")), 2, 2);
    g->addWidget(itemFrom_, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Időszak vége : ")), 3, 2);
    g->addWidget(itemTo_, 3, 3);
    for (QDateEdit* d : {itemFrom_, itemTo_})
        window_.trackPageField(d);
    auto* collect = recordpage::namedButton(QStringLiteral("Legyűjt"), QStringLiteral("bLegyujt"));
    auto* print = recordpage::namedButton(QStringLiteral("Nyomtatás"), QStringLiteral("bNrNyomtatas"));
    connect(collect, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { collectNonRegularIncome(); }); });
    connect(print, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { printSupplement(); }); });
    g->addWidget(collect, 4, 3);
    g->addWidget(print, 5, 3);
    g->setRowStretch(8, 1);
    connect(items_, &QTableWidget::currentCellChanged, this, [this] { showItem(); });
    new ShowWatcher(
        w, [this] { return window_.editState().isEditing(); }, [this] { loadNonRegular(); });
    return w;
}

QWidget* TablePages::szochoPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    szocho_ =
        grid(QStringLiteral("dbgSzocho"),
             {QStringLiteral("Év"), QStringLiteral("Hónap"), QStringLiteral("Szocho alap"),
              QStringLiteral("SZOCHO"), QStringLiteral("Jóváírás"), QStringLiteral("Kedv alap"),
              QStringLiteral("Kedv Szocho"), QStringLiteral("Befizetendő"), QString(), QString(), QString()});
    g->addWidget(szocho_, 0, 0, 1, 2);
    auto* show = recordpage::namedButton(QStringLiteral("Mutasd"), QStringLiteral("bSzochoMutasd"));
    connect(show, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { showSzochoFromMonths(); }); });
    g->addWidget(show, 1, 0);
    g->setColumnStretch(1, 1);
    new ShowWatcher(
        w, [this] { return window_.editState().isEditing(); }, [this] { loadSzocho(); });
    return w;
}

QWidget* TablePages::taxInformationPage()
{
    auto* w = new QWidget;
    auto* outer = new QGridLayout(w);
    // The panel of the sheet stays hidden: the page shows no fields, the figures are still computed.
    taxPanel_ = new QWidget;
    taxPanel_->setObjectName(QStringLiteral("pSzjaTaj"));
    auto* g = new QGridLayout(taxPanel_);
    const char* const captions[] = {
        "Adóalap : ",         "Adóalap kiegészítés",      "Adóalap csökkentő kedv : ",
        "Adókedvezmény :",    "Számított jövedelemadó :", "Levont jövedelemadó előleg",
        "Befizetendő adó : ", "Forrásadós jövedelem : ",  "Forrásadó : "};
    // The last argument makes the fields read-only; their order has to match the figures array in
    // computeTaxInformation.
    for (int i = 0; i < 9; ++i)
        taxFields_[i] =
            field(g, i, 0, QString::fromUtf8(captions[i]), QStringLiteral("eSzjaTaj%1").arg(i), true);
    g->addWidget(new QLabel(QStringLiteral("2016")), 0, 2);
    auto* compute =
        recordpage::namedButton(QStringLiteral("Adómegállapítás"), QStringLiteral("bAdomegallapitas"));
    connect(compute, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { computeTaxInformation(); }); });
    g->addWidget(compute, 9, 1);
    taxPanel_->hide();
    outer->addWidget(taxPanel_, 0, 0);
    outer->setRowStretch(1, 1);
    new ShowWatcher(
        w, [this] { return window_.editState().isEditing(); }, [this] { computeTaxInformation(); });
    return w;
}

QWidget* TablePages::monthRatesPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    monthRows_ = grid(QStringLiteral("dbgAdatok"),
                      {QStringLiteral("Év"), QStringLiteral("Hónap"), QStringLiteral("18,5%"),
                       QStringLiteral("10%"), QStringLiteral("13%"), QStringLiteral("Egyéni kedv"),
                       QStringLiteral("Szocho kedv tipusa"), QString()});
    g->addWidget(monthRows_, 0, 0, 1, 4);
    monthYear_ = new QLabel;
    monthYear_->setObjectName(QStringLiteral("lAdatEv"));
    monthMonth_ = new QLabel;
    monthMonth_->setObjectName(QStringLiteral("lAdatHonap"));
    g->addWidget(monthYear_, 1, 0);
    g->addWidget(monthMonth_, 1, 1);
    const char* const captions[] = {"Dolgozói TB járulék :",
                                    "Nyugdíjbiztosítási járulék :",
                                    "SZOCHO: ",
                                    "Egészségbiztosítási járulék (pénz):",
                                    "Munkavállalói járulék :",
                                    "Szakképézési hozzájárulás:  ",
                                    "Egyéni kedvezmény: "};
    const char* const names[] = {"eAdatDej", "eAdatDnj", "eAdatMnj",  "eAdatDep",
                                 "eAdatMvj", "eAdatMsh", "eAdatTesti"};
    for (int i = 0; i < 7; ++i) {
        rateFields_[i] = field(g, 2 + i, 0, QString::fromUtf8(captions[i]), QString::fromLatin1(names[i]));
        // Five characters are what a rate such as "18.50" takes in the two-decimal form
        // showMonthRow writes. The last field, the individual allowance, is not a rate and has no
        // such limit.
        if (i < 6)
            rateFields_[i]->setMaxLength(5);
        window_.trackPageField(rateFields_[i]);
        // Fields 3 to 5 are hidden together with their labels, which field placed in column 0 of
        // the same line. They still take part in the data flow: showMonthRow fills them from the
        // row and saveMonthRates passes them on, so their values travel along unseen.
        if (i >= 3 && i <= 5) {
            rateFields_[i]->hide();
            if (QWidget* label = g->itemAtPosition(2 + i, 0)->widget())
                label->hide();
        }
    }
    allowanceType_ = new QComboBox;
    allowanceType_->setObjectName(QStringLiteral("cbAdatSzochoTipus"));
    allowanceType_->addItems(SzochoAllowanceTypes());
    g->addWidget(allowanceType_, 9, 0, 1, 2);
    window_.trackPageField(allowanceType_);
    g->setRowStretch(10, 1);
    g->setColumnStretch(3, 1);
    connect(monthRows_, &QTableWidget::currentCellChanged, this, [this] { showMonthRow(); });
    new ShowWatcher(
        w, [this] { return window_.editState().isEditing(); },
        [this] {
            // The order matters. The chosen row changes while the grid is being filled, before the
            // rates are attached to the rows, so the fields have to be shown once more after
            // fillMonthRates.
            fillMonthRates();
            showMonthRow();
        });
    return w;
}

// --- showing a person -----------------------------------------------------------------------------

void TablePages::personShown()
{
    if (!window_.context().dataModule)
        return;
    // Held to the end of the method, so it spans the filling of the grids as well as the tracked
    // fields set through the show methods.
    EditState::Pause pause(window_.editState());
    // The absence-fee base and the month rates come with the person's load.
    const PersonRecord& r = window_.currentRecord();
    QList<QStringList> fee;
    for (const AbsenceFeeRow& a : r.absenceFee)
        fee << QStringList{QString::number(a.month), a.previousAmount, a.previousHours, a.amount, a.hours};
    // This grid is not emptied first, so fill keeps the chosen row number from one person to the
    // next. No cell change is reported in that case, and the fields are refreshed by the explicit
    // showAbsenceFeeRow calls further down.
    fill(feeGrid_, fee);
    contributions_->setRowCount(0);
    // Emptied for visible and hidden pages alike, so a page out of sight does not keep the former
    // person's rows. Emptying also drops the current row, so the next fill starts at the first
    // one.
    for (QTableWidget* g : {lostTime_, income_, items_, szocho_, monthRows_})
        g->setRowCount(0);
    // The other pages read the database while they are shown.
    platform::runGuarded([this] {
        if (feeGrid_->isVisible())
            showAbsenceFeeRow();
        if (lostTime_->isVisible())
            loadLostTime();
        if (income_->isVisible())
            loadIncome();
        if (items_->isVisible())
            loadNonRegular();
        if (szocho_->isVisible())
            loadSzocho();
        // The panel is hidden for good, so its own isVisible would be false at all times; its
        // parent, the page, tells whether the user is looking.
        if (taxPanel_->parentWidget()->isVisible())
            computeTaxInformation();
        if (monthRows_->isVisible())
            fillMonthRates();
    });
    // With the page out of sight the fields are still set from the loaded record, and
    // showAbsenceFeeRow then leaves out its database read. The two calls after it bring the item
    // and rate fields in line with their grids, blanking them where no row is current.
    if (!feeGrid_->isVisible())
        showAbsenceFeeRow();
    showItem();
    showMonthRow();
}

// Asks for more than an id: the window's list has to have rows and a data module has to be there.
// The loaders run by showing a page depend on it, while the button handlers test just the id.
bool TablePages::hasPerson() const
{
    return person() != 0 && window_.listRowCount() > 0 && window_.context().dataModule;
}

void TablePages::loadLostTime()
{
    // Emptied before the test, so that without a person the page shows no rows at all.
    lostTime_->setRowCount(0);
    if (hasPerson())
        fill(lostTime_, data().lostTime(person()));
}

void TablePages::loadIncome()
{
    // The certificate needs the month rows of the previous year; a read-only session adds none.
    if (!hasPerson())
        return;
    // Has to come before openIncome, so that the rows added here are already there when the list
    // is read.
    if (!window_.isReadOnly())
        data().ensurePriorYearMonths(person(), window_.year());
    openIncome(false);
}

void TablePages::loadNonRegular()
{
    if (hasPerson()) {
        // showItem must follow. While openNonRegular fills the grid, the current cell can change
        // and run showItem before the ids are attached to the rows; the second call puts the right
        // id into itemId_. collectNonRegularIncome keeps the same order.
        openNonRegular();
        showItem();
    }
}

void TablePages::loadSzocho()
{
    if (hasPerson())
        openSzocho();
}

void TablePages::showAbsenceFeeRow()
{
    EditState::Pause pause(window_.editState());
    // The current row's amounts are shown without decimals and the hours with two. With no row
    // chosen, cell gives an empty text and the fields show "0" and "0.00".
    feeFields_[0]->setText(fixed(cell(feeGrid_, 1), 0));
    feeFields_[1]->setText(fixed(cell(feeGrid_, 2), 2));
    feeFields_[2]->setText(fixed(cell(feeGrid_, 3), 0));
    feeFields_[3]->setText(fixed(cell(feeGrid_, 4), 2));
    const RowValues& p = window_.currentRecord().person;
    multiplier_->setText(fixed(p.text(QStringLiteral("tavtelj")), 3));
    inAverage_->setChecked(p.text(QStringLiteral("atlagbaber")) == QStringLiteral("I"));
    // torzsber goes in first. The computed fee replaces it when a person is listed and the grid is
    // visible, so for a page out of sight no query is made and the field keeps the value from the
    // record.
    perHour_->setText(fixed(p.text(QStringLiteral("torzsber")), 2));
    if (hasPerson() && feeGrid_->isVisible())
        platform::runGuarded(
            [this] { perHour_->setText(fixed(QString::number(data().absenceFeePerHour(person())), 2)); });
}

void TablePages::showItem()
{
    EditState::Pause pause(window_.editState());
    for (int i = 0; i < 5; ++i)
        itemFields_[i]->setText(cell(items_, i));
    const QTableWidgetItem* idItem =
        items_->currentRow() < 0 ? nullptr : items_->item(items_->currentRow(), 0);
    itemId_->setText(idItem ? idItem->data(Qt::UserRole).toString() : QString());
    const QDate from = QDate::fromString(cell(items_, 5), QStringLiteral("yyyy.MM.dd"));
    const QDate to = QDate::fromString(cell(items_, 6), QStringLiteral("yyyy.MM.dd"));
    // A date edit cannot be empty, so a missing or unreadable date shows as 1 January of the
    // window's year. The format has to be the one openNonRegular writes.
    itemFrom_->setDate(from.isValid() ? from : QDate(window_.year(), 1, 1));
    itemTo_->setDate(to.isValid() ? to : QDate(window_.year(), 1, 1));
}

void TablePages::showMonthRow()
{
    EditState::Pause pause(window_.editState());
    monthYear_->setText(QStringLiteral("Év:  ") + cell(monthRows_, 0));
    monthMonth_->setText(QStringLiteral("Hónap: ") + cell(monthRows_, 1));
    const int row = monthRows_->currentRow();
    // The rates hang on the row's first cell as a list of eight texts, in the order fillMonthRates
    // gives them: 0 to 5 are the rates, 6 the individual allowance, 7 the allowance type. Without
    // a row, or before they are attached, the list is empty and the rate fields go blank instead
    // of showing "0.00".
    const QStringList values =
        row < 0 ? QStringList() : monthRows_->item(row, 0)->data(Qt::UserRole).toStringList();
    for (int i = 0; i < 6; ++i)
        rateFields_[i]->setText(values.isEmpty() ? QString() : fixed(values.value(i), 2));
    rateFields_[6]->setText(values.value(6));
    const int type = values.value(7).toInt();
    // The stored type doubles as the index in the box. A number outside the list falls back to
    // entry 0, as does a missing one, which toInt reads as 0.
    allowanceType_->setCurrentIndex(type >= 0 && type < allowanceType_->count() ? type : 0);
}

void TablePages::openIncome(bool withTotal)
{
    const QList<IncomeMonth> months = data().monthlyIncome(person(), window_.year(), withTotal);
    QList<QStringList> rows;
    // The pairs go in as previous year before current year, first the regular and then the
    // non-regular income. The header labels set below repeat the two years in that order, so both
    // have to change together.
    for (const IncomeMonth& m : months)
        rows << QStringList{m.name, m.regularPrevious, m.regular, m.nonRegularPrevious, m.nonRegular};
    fill(income_, rows);
    const QString previous = QString::number(window_.year() - 1);
    const QString current = QString::number(window_.year());
    income_->setHorizontalHeaderLabels({QStringLiteral("Hónap"), previous, current, previous, current});
}

void TablePages::openNonRegular()
{
    QList<QStringList> rows;
    const QList<NonRegularItem> items = data().nonRegularItems(person());
    for (const NonRegularItem& i : items)
        rows << QStringList{QString::number(i.year),
                            QString::number(i.month),
                            QString::number(i.element),
                            i.amount,
                            i.paid,
                            i.from.toString(QStringLiteral("yyyy.MM.dd")),
                            i.to.toString(QStringLiteral("yyyy.MM.dd"))};
    fill(items_, rows);
    // fill puts rows.at(r) into line r and gives each cell an item, so the same index finds the
    // matching id and item(r, 0) exists. The id is stored as cell data because none of the seven
    // columns shows it.
    for (int r = 0; r < items.size(); ++r)
        items_->item(r, 0)->setData(Qt::UserRole, items.at(r).id);
}

void TablePages::openSzocho()
{
    fill(szocho_, data().szochoList(person()));
}

void TablePages::fillMonthRates()
{
    // Emptying first means that without a person nothing remains, and that otherwise the first
    // month becomes the current one, whichever was chosen before.
    monthRows_->setRowCount(0);
    if (!hasPerson())
        return;
    // The grid's columns, and every rate the fields show riding along with the row.
    const QList<QStringList> rows = data().monthRateRows(person(), window_.year());
    QList<QStringList> shown;
    for (const QStringList& r : rows)
        shown << r.mid(0, 8);
    fill(monthRows_, shown);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows.at(i);
        // Reorders the query's columns into the order of the fields: field 0 takes column 8,
        // fields 1 and 2 take 3 and 4, fields 3 to 5 take 9 to 11, the individual allowance is
        // column 5 and the type column 6. So fields 1 and 2 show the same numbers as the grid's
        // "10%" and "13%". A change to the query's columns has to be carried over here, to the
        // mid(0, 8) above and to showMonthRow.
        monthRows_->item(i, 0)->setData(Qt::UserRole,
                                        QStringList{r.value(8), r.value(3), r.value(4), r.value(9),
                                                    r.value(10), r.value(11), r.value(5), r.value(6)});
    }
}

// --- buttons --------------------------------------------------------------------------------------

void TablePages::showContributions()
{
    if (person() == 0)
        return;
    fill(contributions_, data().contributions(person(), window_.year()));
}

void TablePages::showIncomeWithTotal()
{
    if (person() == 0)
        return;
    openIncome(true);
}

// Prints a work list that the caller has already created; the id is the link between the two
// steps. If the context finds no printer window, the list stays unprinted. layout picks the form,
// and the two callers pass different ones.
void TablePages::printList(int listId, QChar layout)
{
    if (auto* printer = window_.context().find<TfJcAnal_rep>(QStringLiteral("TfJcAnal_rep")))
        printer->PrintWorkList(listId, layout);
}

void TablePages::printIncomeCertificate()
{
    if (person() == 0)
        return;
    printList(data().incomeCertificateList(person(), window_.year()), QLatin1Char('2'));
}

void TablePages::collectNonRegularIncome()
{
    if (person() == 0)
        return;
    // Collecting works in the database, so the list is read again afterwards to show the result.
    data().collectNonRegularIncome(person(), window_.year());
    openNonRegular();
    showItem();
}

void TablePages::printSupplement()
{
    if (person() == 0)
        return;
    printList(data().supplementSheetList(person(), window_.year()), QLatin1Char('1'));
}

void TablePages::showSzochoFromMonths()
{
    if (person() == 0)
        return;
    // Puts figures derived from the months of the window's year into the grid that otherwise holds
    // the list from szochoList. Nothing is stored by this handler, and the next read through
    // loadSzocho replaces them.
    fill(szocho_, data().szochoFromMonths(person(), window_.year()));
}

void TablePages::computeTaxInformation()
{
    if (!hasPerson())
        return;
    // The year is the constant taxInformationYear and not the year of the window, so switching the
    // window's year leaves these figures alone.
    const TaxInformation t = data().taxInformation(person(), taxInformationYear);
    // One entry for each caption of taxInformationPage, in the same order. Entry 1 is a filler
    // that keeps the later figures beside their captions; the loop below shows that field empty
    // rather than as 0.
    const qint64 figures[9] = {
        t.base,         0,          t.baseAllowance, t.taxCredit, t.computedTax, t.advanceDeducted, t.payable,
        t.sourceIncome, t.sourceTax};
    for (int i = 0; i < 9; ++i)
        taxFields_[i]->setText(i == 1 ? QString() : QString::number(figures[i]));
}

// --- saves ----------------------------------------------------------------------------------------

bool TablePages::saveAbsenceFee()
{
    // The month comes from the grid's current row, the one whose figures showAbsenceFeeRow put
    // into the fields. No current row gives 0, and the save then counts as done without writing.
    // The first two texts belong to the previous year, the next two to the current one.
    const int month = cell(feeGrid_, 0).toInt();
    if (person() == 0 || month == 0)
        return true;
    data().storeAverages(person(), window_.year(), month, feeFields_[0]->text(), feeFields_[1]->text(),
                         feeFields_[2]->text(), feeFields_[3]->text(), inAverage_->isChecked(),
                         multiplier_->text());
    return true;
}

bool TablePages::saveItemPeriod()
{
    // The id alone identifies the item, so neither person nor year is passed on. An empty label
    // gives 0: there is nothing to store, and the save reports success.
    const int id = itemId_->text().toInt();
    if (id == 0)
        return true;
    data().storeItemPeriod(id, itemFrom_->date(), itemTo_->date());
    return true;
}

bool TablePages::saveMonthRates()
{
    // Column 1 holds the month here, as column 0 is the year; the year that gets stored is the
    // window's.
    const int month = cell(monthRows_, 1).toInt();
    if (person() == 0 || month == 0)
        return true;
    // The field numbers follow the names array in monthRatesPage, so moving a field there means
    // changing these assignments too. The texts go on as typed, without being parsed here, and the
    // allowance type is the position chosen in the box, matching how showMonthRow reads it.
    MonthRates r;
    r.dej = rateFields_[0]->text();
    r.dnj = rateFields_[1]->text();
    r.mnj = rateFields_[2]->text();
    r.dep = rateFields_[3]->text();
    r.mvj = rateFields_[4]->text();
    r.msh = rateFields_[5]->text();
    r.individualAllowance = rateFields_[6]->text();
    r.allowanceType = allowanceType_->currentIndex();
    data().storeMonthRates(person(), window_.year(), month, r);
    return true;
}
