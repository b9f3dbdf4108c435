/*
 * Runs a payment closing window in two variants whose constructors differ only in the Style they
 * pass to the common base. Editing a range end looks up its code and records whether it is valid;
 * when all six ends are valid and in order, the person list is reopened. The query behind the list
 * is kept in shown_ and handed to the batch runner, so the run gets the selection and order that
 * the user saw. When the runner has closed, its outcome decides whether the journal is written.
 * Init must come first, as it supplies the period, the defaults and the first list.
 */
#include "closing/run/TfKifzar.h"

#include "closing/run/ClosedPayout.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "database/SchemaModel.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "platform/ui/RangeRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A kifizetés zárásához nincs adatkapcsolat.");

// The list's columns and the expressions they order by.
const std::array<const char*, 2> orderColumns{"k.szemely", "k.nev"};

} // namespace

PaymentClosingWindow::PaymentClosingWindow(const Style& style, const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), style_(style), context_(context), eMegjegyzes_(new QLineEdit(this)),
      DBGrid1_(platform::MakeListTable(QStringLiteral("DBGrid1"),
                                       {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, this)),
      pnlGombok_(new QWidget(this)), bIndit_(new QPushButton(QStringLiteral("Zárás indítása"), pnlGombok_)),
      bNem_(new QPushButton(QStringLiteral("Mégsem"), pnlGombok_))
{
    setObjectName(style.className);
    setWindowTitle(FunctionTitle(style.captionNumber));
    // Set here because the first reopen already needs an order; no connection is required for it.
    order_ = closing::PaymentClosingData::defaultOrder(style.run);

    auto* heading = new QLabel(style.heading, this);
    heading->setObjectName(QStringLiteral("lCim"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* filter = new QWidget(pages);
    filter->setObjectName(QStringLiteral("tsSzures"));
    auto* grid = new QGridLayout(filter);
    const QStringList captions{QStringLiteral("Személy :"), QStringLiteral("Szervezeti egység :"),
                               QStringLiteral("Kifizető hely :")};
    // The order of these pairs fixes the index used throughout the class: 0 and 1 person, 2 and 3
    // unit, 4 and 5 pay point. edits_, names_, valid_ and lookUpEnd rely on it.
    const QList<platform::CodeRangeEnd> ends =
        platform::addCodeRangeRows(*grid, filter, captions,
                                   {{QStringLiteral("eszurtol"), QStringLiteral("lszurtol")},
                                    {QStringLiteral("eszurig"), QStringLiteral("lszurig")},
                                    {QStringLiteral("eszervtol"), QStringLiteral("lszervtol")},
                                    {QStringLiteral("eszervig"), QStringLiteral("lszervig")},
                                    {QStringLiteral("ekifhtol"), QStringLiteral("lkifhtol")},
                                    {QStringLiteral("ekifhig"), QStringLiteral("lkifhig")}},
                                   // One row per range end: a code table name may take 80 characters.
                                   64);
    for (int i = 0; i < 6; ++i) {
        edits_[i] = ends.at(i).edit;
        names_[i] = ends.at(i).name;
        if (style.digitsOnly)
            KeyFilter::install(edits_[i], KeyFilter::digits, false);
        // The index is captured by value, so each field reports its own number. The signal also
        // fires when Init sets the text.
        connect(edits_[i], &QLineEdit::textChanged, this, platform::guarded([this, i] { rangeChanged(i); }));
    }
    eMegjegyzes_->setObjectName(QStringLiteral("eMegjegyzes"));
    eMegjegyzes_->setMaxLength(
        database::columnWidth(QStringLiteral("zrk_naplo"), QStringLiteral("megjegyzes")));
    grid->addWidget(new QLabel(QStringLiteral("A Zárás megjegyzése :"), filter), 6, 0);
    grid->addWidget(eMegjegyzes_, 6, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    pages->addTab(filter, QStringLiteral("Szűrés"));

    DBGrid1_->setMinimumHeight(220);
    if (style.run == closing::PaymentRun::AdHoc)
        DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(DBGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            platform::guarded([this](int column) { SortByColumn(column); }));

    bIndit_->setObjectName(style.startName);
    bIndit_->setDefault(true);
    bNem_->setObjectName(style.cancelName);
    pnlGombok_->setObjectName(QStringLiteral("pnlGombok"));
    auto* buttons = new QHBoxLayout(pnlGombok_);
    buttons->addStretch();
    buttons->addWidget(bIndit_);
    buttons->addWidget(bNem_);
    connect(bIndit_, &QPushButton::clicked, this, platform::guarded([this] { StartClosing(); }));
    connect(bNem_, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(pages);
    layout->addWidget(DBGrid1_, 1);
    layout->addWidget(pnlGombok_);
}

PaymentClosingWindow::~PaymentClosingWindow() = default;

// Created on first use with the run kind of the style, so building the window needs no connection.
closing::PaymentClosingData& PaymentClosingWindow::data()
{
    if (!data_)
        data_ = std::make_unique<closing::PaymentClosingData>(
            context_.requireDataModule(noConnection).adoPeldany, style_.run);
    return *data_;
}

void PaymentClosingWindow::Init()
{
    beginSetUp();
    setWindowTitle(FunctionCaption(style_.captionNumber));
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // A setting that is missing or not a number ends up as 0 here, since toInt gives 0 when it
    // fails.
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    // Keeps the buttons out of sight until ApplyRanges finds ranges that can be used.
    if (style_.hideWholePanel)
        pnlGombok_->hide();
    const closing::ClosingRanges defaults = data().defaults();
    const std::array<const closing::RangeEnd*, 6> ends = defaults.ends();
    for (int i = 0; i < 6; ++i) {
        names_[i]->setText(ends[i]->name);
        // While the loop runs, a new lower end can stand beside an old upper end, so the calls in
        // between may find the ranges invalid. The ApplyRanges call after the loop settles the
        // result.
        edits_[i]->setText(ends[i]->value);
        rangeChanged(i); // also when the value did not change
    }
    QString month = data().monthName(year_, month_);
    if (style_.run == closing::PaymentRun::MonthEnd)
        month = month.trimmed();
    // The remark starts as the month's name plus the suffix, for example "május" and " >> " give
    // "május >> ", and the focus set below lets the user go on typing there.
    eMegjegyzes_->setText((month + style_.remarkSuffix).left(80));
    // The defaults count as valid even if the lookup did not find exactly one row for an end. A
    // later edit of a field judges it again, and the order of the ends is still checked.
    valid_.fill(true);
    ApplyRanges();
    eMegjegyzes_->setFocus();
}

// Only the edited end is looked up; the other five keep their earlier verdict in valid_, and
// ApplyRanges judges them together.
void PaymentClosingWindow::rangeChanged(int index)
{
    valid_[index] =
        platform::showCodeName({edits_[index], names_[index]}, [this, index](const QString& value) {
            return data().lookUpEnd(index, value);
        });
    ApplyRanges();
}

bool PaymentClosingWindow::rangesValid() const
{
    for (bool v : valid_) {
        if (!v)
            return false;
    }
    // Compares 0 with 1, 2 with 3 and 4 with 5 as numbers, not as text: 9 to 10 passes, 10 to 9
    // fails, and equal ends are allowed.
    for (int i = 0; i < 6; i += 2) {
        if (edits_[i + 1]->text().toInt() < edits_[i]->text().toInt())
            return false;
    }
    return true;
}

// The cancel button sits on the panel, so with hideWholePanel it disappears together with the
// start button; otherwise it stays available.
void PaymentClosingWindow::showStart(bool shown)
{
    if (style_.hideWholePanel)
        pnlGombok_->setVisible(shown);
    else
        bIndit_->setVisible(shown);
}

// When the ranges are invalid, the list and shown_ keep the last valid selection, but the closing
// cannot be started from the button.
void PaymentClosingWindow::ApplyRanges()
{
    if (!rangesValid()) {
        showStart(false);
        return;
    }
    showStart(true);
    reopen();
}

void PaymentClosingWindow::reopen()
{
    // shown_ is replaced together with the grid's content, so the two describe the same selection.
    // An empty field counts as 0.
    shown_ = data().persons(edits_[0]->text().toInt(), edits_[1]->text().toInt(), edits_[2]->text().toInt(),
                            edits_[3]->text().toInt(), edits_[4]->text().toInt(), edits_[5]->text().toInt(),
                            order_);
    platform::Query q(context_.requireDataModule(noConnection).adoPeldany);
    shown_.render().applyTo(q);
    q.open();
    // Removing the rows first discards the old items before the new number of rows is set.
    DBGrid1_->setRowCount(0);
    DBGrid1_->setRowCount(q.recordCount());
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        DBGrid1_->setItem(row, 0, new QTableWidgetItem(q[QStringLiteral("szemely")].asString()));
        DBGrid1_->setItem(row, 1, new QTableWidgetItem(q[QStringLiteral("nev")].asString()));
    }
    DBGrid1_->setToolTip(QString::number(q.recordCount()) + QStringLiteral(" kiválasztott dolgozó"));
}

void PaymentClosingWindow::SortByColumn(int column)
{
    if (column < 0 || column >= static_cast<int>(orderColumns.size()))
        return;
    const QString expression = QString::fromLatin1(orderColumns[column]);
    // Names are ordered by Hungarian rules, while the personnel number needs no collation.
    const query::Collation collation = column == 1 ? query::Collation::Hungarian : query::Collation::None;
    bool descending = false;
    // Clicking the column that already leads the order reverses it, and another column starts
    // ascending. After the month-end default, which is k.nev ascending, the first click on the
    // name column therefore gives descending order.
    if (!order_.isEmpty() && order_.first().expression == expression)
        descending = !order_.first().descending;
    order_ = {query::OrderTerm{expression, descending, collation}};
    for (int c = 0; c < DBGrid1_->columnCount(); ++c) {
        if (QTableWidgetItem* title = DBGrid1_->horizontalHeaderItem(c)) {
            QFont f = title->font();
            // Bold marks the column that orders the list, and italics are added when it runs
            // downwards.
            f.setBold(c == column);
            f.setItalic(c == column && descending);
            title->setFont(f);
        }
    }
    // With invalid ranges only the order is remembered; it takes effect at the next valid change.
    if (rangesValid())
        reopen();
}

// Counts grid rows, so after an invalid edit it still gives the size of the last valid list.
int PaymentClosingWindow::listedPersons() const
{
    return DBGrid1_->rowCount();
}

closing::ClosingRanges PaymentClosingWindow::rangesShown() const
{
    closing::ClosingRanges r;
    const std::array<closing::RangeEnd*, 6> ends = r.ends();
    // ends() returns pointers into r, so assigning through them fills the six members in window
    // order.
    for (int i = 0; i < 6; ++i)
        *ends[i] = {edits_[i]->text(), names_[i]->text()};
    return r;
}

void PaymentClosingWindow::StartClosing()
{
    // A closing cut off after its last person has no one left to list, only its end to run.
    if (DBGrid1_->rowCount() == 0 && !data().hasUnfinishedPayout(year_, month_))
        return;
    // Open items of two or more different months stop the closing, while 0 or 1 lets it go on. The
    // window stays open after the message.
    if (data().openMonths() >= 2) {
        context_.dialogs().information(manyMonths);
        return;
    }
    auto* runner = context_.find<TfKifzar_tarolt>(QStringLiteral("TfKifzar_tarolt"));
    // Without a runner nothing has been started, so this window stays open as well.
    if (!runner)
        return;
    // The runner gets the stored query instead of the field texts, which keeps its persons and
    // their order in line with the list. Its counters and payout number are read only after
    // showModal returns.
    runner->Init(QString(style_.job), shown_);
    runner->showModal();
    // The journal records every payout that closed anyone, also a run that stopped at an error: its
    // items carry the number and are found through the journal. A runner closed before its start
    // closed nobody and records nothing.
    if (runner->RunSucceeded() || runner->PersonsClosed() > 0)
        data().writeJournal(rangesShown(),
                            closing::ClosedPayout::remark(eMegjegyzes_->text(), runner->PersonsClosed(),
                                                          runner->PersonsSelected()),
                            runner->GetMainPaymentNumber());
    // Once the runner has been shown the window closes in either case, with or without a journal
    // entry.
    close();
}

// The style is filled by position, so these values must follow the order of its fields; two
// neighbouring flags could be swapped without an error from the compiler.
TfKifzarA::TfKifzarA(const WindowContext& context, QWidget* parent)
    : PaymentClosingWindow(Style{closing::PaymentRun::MonthEnd, QStringLiteral("TfKifzarA"), 14,
                                 QStringLiteral("Kifizetés zárása"), QStringLiteral("bIndit"),
                                 QStringLiteral("bNem"), true, false, QStringLiteral(" >> "), u'A'},
                           context, parent)
{
}

// The letter 'B' selects the ad hoc job in the runner, and its own button names and remark suffix
// set this window apart from the month-end one.
TfKifzarB::TfKifzarB(const WindowContext& context, QWidget* parent)
    : PaymentClosingWindow(Style{closing::PaymentRun::AdHoc, QStringLiteral("TfKifzarB"), 15,
                                 QStringLiteral("Eseti kifizetés zárása"), QStringLiteral("btnOkKifh"),
                                 QStringLiteral("btnNemKifh"), false, true,
                                 QStringLiteral(" Eseti zárás >> "), u'B'},
                           context, parent)
{
}
