/*
 * Lists pension fund members as the filter fields change and prints the same selection on request.
 * Init must run first: it sets the mode and the default values, and only then lets RefreshList
 * query. From then on field edits, order clicks and a new cut-off date lead to RefreshList, which
 * turns the fields into a MemberFilter and fills the grid. Printing builds the filter afresh, has
 * the list procedure store its rows under a new list id, and previews the report made from that
 * id.
 */
#include "closing/pensionfund/TfMnyptagok.h"

#include "closing/pensionfund/PensionReports.h"
#include "core/picklist/CodeRangeRow.h"
#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString noConnection = QStringLiteral("A nyugdíjpénztári tagok listájához nincs adatkapcsolat.");

} // namespace

TfMnyptagok::TfMnyptagok(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lCim_(new QLabel(this))
{
    setObjectName(QStringLiteral("TfMnyptagok"));
    setWindowTitle(QStringLiteral("Magánnyugdíj tagok"));
    lCim_->setObjectName(QStringLiteral("lCim"));
    QFont heading = lCim_->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lCim_->setFont(heading);
    lCim_->setAlignment(Qt::AlignCenter);

    // Creating the fields already connects them to RefreshList. No query can run yet, because
    // refresh_ stays false until Init has filled them.
    cbEv_ = field(QStringLiteral("cbEv"), true, 4);
    cbHonap_ = field(QStringLiteral("cbHonap"), true, 2);
    deKilepHatar_ = new QDateEdit(this);
    deKilepHatar_->setObjectName(QStringLiteral("deKilepHatar"));
    deKilepHatar_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    deKilepHatar_->setCalendarPopup(true);

    auto* filterPage = new QWidget(this);
    auto* grid = new QGridLayout(filterPage);
    int row = 0;
    const PersonRangeRows ranges = PersonRangeRows::add(context_, *grid, row, CodeRangeRow::Look{},
                                                        platform::guarded([this] { RefreshList(); }));
    persons_ = ranges.persons;
    names_ = ranges.names;
    units_ = ranges.units;
    places_ = ranges.places;
    auto* period = new QHBoxLayout;
    // The click handler copies edit and kind, since it runs long after this constructor's local
    // variables are gone.
    const auto pickButton = [this](QLineEdit* edit, const QString& kind, const QString& name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(QStringLiteral("…"));
        connect(b, &QToolButton::clicked, this, platform::guarded([this, edit, kind] { pick(edit, kind); }));
        return b;
    };
    period->addWidget(new QLabel(QStringLiteral("Év :"), filterPage));
    period->addWidget(cbEv_);
    period->addWidget(pickButton(cbEv_, QStringLiteral("EV"), QStringLiteral("cbEvButton")));
    period->addSpacing(12);
    period->addWidget(new QLabel(QStringLiteral("Hónap : "), filterPage));
    period->addWidget(cbHonap_);
    period->addWidget(pickButton(cbHonap_, QStringLiteral("HONAP"), QStringLiteral("cbHonapButton")));
    period->addStretch();
    grid->addLayout(period, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kilépési határnap :"), filterPage), row, 0);
    auto* cutOff = new QHBoxLayout;
    cutOff->addWidget(deKilepHatar_);
    cutOff->addStretch();
    grid->addLayout(cutOff, row++, 1);
    grid->setRowStretch(row, 1);

    auto* orderPage = new QWidget(this);
    auto* orderLayout = new QHBoxLayout(orderPage);
    // Builds a box with two radio buttons whose ids follow the caption order: 0 for the code, 1
    // for the name. filter() relies on this when it compares checkedId() with 1, so swapping the
    // captions would reverse the sort order.
    const auto group = [&](const QString& title, const QString& name, const QString& first,
                           const QString& second) {
        auto* box = new QGroupBox(title, orderPage);
        box->setObjectName(name);
        auto* buttons = new QButtonGroup(box);
        auto* layout = new QVBoxLayout(box);
        int id = 0;
        for (const QString& caption : {first, second}) {
            auto* radio = new QRadioButton(caption, box);
            radio->setObjectName(name + QString::number(id));
            buttons->addButton(radio, id++);
            layout->addWidget(radio);
        }
        orderLayout->addWidget(box);
        // idClicked answers the user's clicks only. Checking a button from code, as Init does,
        // starts no refresh.
        connect(buttons, &QButtonGroup::idClicked, this, platform::guarded([this] { RefreshList(); }));
        return buttons;
    };
    rgDolgozo_ = group(QStringLiteral(" Dolgozó "), QStringLiteral("rgDolgozo"),
                       QStringLiteral("Dolgozó azonosító"), QStringLiteral("Név"));
    rgPenztar_ = group(QStringLiteral(" Pénztár "), QStringLiteral("rgPenztar"),
                       QStringLiteral("Pénztár azonosító"), QStringLiteral("Név"));

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(filterPage, QStringLiteral(" Szűrési feltételek "));
    pages->addTab(orderPage, QStringLiteral(" Rendezettség "));

    dbgKszt_ = platform::MakeListTable(QStringLiteral("dbgKszt"),
                                       {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, this);
    dbgKszt_->setMinimumHeight(160);
    btnOkKifh_ = new QPushButton(QStringLiteral("Lista indul"), this);
    btnOkKifh_->setObjectName(QStringLiteral("btnOkKifh"));
    btnNemKifh_ = new QPushButton(QStringLiteral("Mégsem"), this);
    btnNemKifh_->setObjectName(QStringLiteral("btnNemKifh"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOkKifh_);
    buttons->addWidget(btnNemKifh_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lCim_);
    layout->addWidget(pages);
    layout->addWidget(dbgKszt_);
    layout->addLayout(buttons);

    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { printList(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, &QWidget::close);
    connect(deKilepHatar_, &QDateEdit::dateChanged, this, platform::guarded([this] { cutOffChanged(); }));
}

// Makes a line edit that refreshes the list on every text change, including changes made by
// setText. Typing 2004 into an empty year field therefore queries four times, for the years 2, 20,
// 200 and 2004.
QLineEdit* TfMnyptagok::field(const QString& name, bool digits, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    if (digits) {
        KeyFilter::install(edit, KeyFilter::digits, true);
        edit->setFixedWidth(90);
    }
    connect(edit, &QLineEdit::textChanged, this, platform::guarded([this] { RefreshList(); }));
    return edit;
}

TfMnyptagok::~TfMnyptagok() = default;

void TfMnyptagok::Init(QChar mode)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(36));
    mode_ = mode;
    // The printed list is written by the list procedure: not in a session that may change no data.
    btnOkKifh_->setEnabled(mode == u'M' && !isReadOnly());
    // Filling the fields below fires their change signals. With refreshing off, these run no
    // queries on half-filled filters; the single RefreshList at the end does the work once all
    // values are in place.
    refresh_ = false;
    lCim_->setText(mode == u'M' ? QStringLiteral("Magánnyugdíjpénztári adatok")
                                : QStringLiteral("Önkéntes nyugdíjpénztári adatok"));
    deKilepHatar_->setDate(platform::Clock::today());
    // setDate sends no signal when the field already holds today's date, so the tooltip is set by
    // a direct call. The refresh inside it returns at once, as refresh_ is still false.
    cutOffChanged();
    const bool idebe = dm.IdebeEnabled();
    for (CodeRangeRow* ranges : {persons_, names_, units_, places_})
        ranges->setDefaultsShown(idebe);
    defaults_ = pensionfund::MemberList::defaults(dm.adoPeldany);
    persons_->setDefaults(QString::number(defaults_.personFrom), QString::number(defaults_.personTo));
    names_->setDefaults(defaults_.nameFrom, defaults_.nameTo);
    units_->setDefaults(QString::number(defaults_.unitFrom), QString::number(defaults_.unitTo));
    places_->setDefaults(QString::number(defaults_.payPointFrom), QString::number(defaults_.payPointTo));
    // A year or month setting that is not a number becomes 0, and the field then shows 0.
    defaultYear_ = dm.GetSetting(QStringLiteral("PWNAPEV")).toInt();
    defaultMonth_ = dm.GetSetting(QStringLiteral("PWNAPHO")).toInt();
    cbEv_->setText(QString::number(defaultYear_));
    cbHonap_->setText(QString::number(defaultMonth_));
    rgDolgozo_->button(0)->setChecked(true);
    rgPenztar_->button(0)->setChecked(true);
    refresh_ = true;
    RefreshList();
}

// Any edit other than cbEv_ is taken for the month field, so a further number field would need its
// own branch here.
QString TfMnyptagok::defaultOf(const QLineEdit* edit) const
{
    if (edit == cbEv_)
        return QString::number(defaultYear_);
    return QString::number(defaultMonth_);
}

// Blank text falls back to the default from the settings: with a default month of 3, an empty
// field gives 3, while "07" gives 7. Text that is no number gives 0.
int TfMnyptagok::numberOf(const QLineEdit* edit) const
{
    const QString text = edit->text().trimmed();
    return (text.isEmpty() ? defaultOf(edit) : text).toInt();
}

// Reads the fields afresh on each call, so the grid and the printout follow the same rules. Year
// and month get their defaults through numberOf; the range rows were given theirs in Init.
pensionfund::MemberFilter TfMnyptagok::filter() const
{
    pensionfund::MemberFilter f;
    f.kind =
        mode_ == u'M' ? pensionfund::MemberFilter::Kind::Private : pensionfund::MemberFilter::Kind::Voluntary;
    f.personFrom = persons_->fromText().toInt();
    f.personTo = persons_->toText().toInt();
    f.nameFrom = names_->fromText();
    f.nameTo = names_->toText();
    f.unitFrom = units_->fromText().toInt();
    f.unitTo = units_->toText().toInt();
    f.payPointFrom = places_->fromText().toInt();
    f.payPointTo = places_->toText().toInt();
    f.year = numberOf(cbEv_);
    f.month = numberOf(cbHonap_);
    f.cutOff = deKilepHatar_->date();
    f.personByName = rgDolgozo_->checkedId() == 1;
    f.fundByName = rgPenztar_->checkedId() == 1;
    return f;
}

int TfMnyptagok::listedRows() const
{
    return dbgKszt_->rowCount();
}

void TfMnyptagok::RefreshList()
{
    if (!refresh_)
        return;
    btnOkKifh_->setVisible(true);
    btnNemKifh_->setVisible(true);
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QList<pensionfund::MemberRow> rows = pensionfund::MemberList::select(dm.adoPeldany, filter());
    // Shrinking the row count deletes the surplus rows with their items. In the rows that stay,
    // setItem deletes the old item and takes ownership of the new one, so nothing has to be
    // cleared first.
    dbgKszt_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        dbgKszt_->setItem(i, 0, new QTableWidgetItem(QString::number(rows.at(i).szemely)));
        dbgKszt_->setItem(i, 1, new QTableWidgetItem(rows.at(i).nev));
    }
    dbgKszt_->setToolTip(QString::number(rows.size()) + QStringLiteral(" kiválasztott dolgozó"));
}

void TfMnyptagok::cutOffChanged()
{
    deKilepHatar_->setToolTip(QStringLiteral("A listán a ") +
                              deKilepHatar_->date().toString(QStringLiteral("yyyy.MM.dd")) +
                              QStringLiteral(" dátumnál később kilépettek szerepelnek"));
    RefreshList();
}

// The picked value goes in through setText, so a changed text refreshes the list by way of
// textChanged and needs no call here.
void TfMnyptagok::pick(QLineEdit* edit, const QString& kind)
{
    edit->setText(TfAltszur::Pick(context_, kind, edit->text()));
}

void TfMnyptagok::printList()
{
    // The list procedure selects private memberships only, so in any other mode nothing is run,
    // even if the call does not come from the button.
    if (mode_ != u'M')
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The procedure deletes and rewrites the work rows under this id, and the report reads them by
    // it. An id of its own keeps this printout apart from other lists.
    const int listId = dm.NextId();
    const pensionfund::MemberFilter f = filter();
    platform::StoredProc proc(dm.adoPeldany, QStringLiteral("ZRK_lista_mnyp;1"));
    proc.declareParameters();
    // The values are matched by position, so their order must be that of the procedure's
    // parameters. Names are cut to the 30 characters declared there. The pair 0 and 999 is the
    // range of fund codes, for which the window has no field. Of the two order flags the person's
    // comes first, then the fund's, with 1 meaning by name. Someone who left on the cut-off day
    // itself is not printed; someone who left a day later is.
    const QList<QVariant> values{listId,
                                 f.year,
                                 f.month,
                                 f.personFrom,
                                 f.personTo,
                                 f.nameFrom.left(30),
                                 f.nameTo.left(30),
                                 f.unitFrom,
                                 f.unitTo,
                                 f.payPointFrom,
                                 f.payPointTo,
                                 0,
                                 999,
                                 f.personByName ? 1 : 0,
                                 f.fundByName ? 1 : 0,
                                 f.cutOff.startOfDay()};
    // Parameter numbers start at 1 here and list positions at 0: the list id goes to parameter 1,
    // the cut-off date, sixteenth in the list, to parameter 16.
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    // The report has to come after execProc, which writes the rows stored under listId.
    platform::ReportPreview::showReport(
        pensionfund::PensionReports::memberList(dm.adoPeldany, listId, options), this);
}
