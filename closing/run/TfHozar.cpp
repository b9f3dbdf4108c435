/*
 * Drives the month closing dialog: Init loads the period, the closing journal and a person list,
 * after which the user starts the batch job or deletes the open items. The state text decides the
 * mode, with "N" blocking the start and showing the item page, and any other text showing the
 * journal page. Choosing a row in the person or journal grid refills its details through the
 * current-cell signals. For this personIds_ and journal_ are kept row for row beside their grids.
 * The constructor loads no rows, so Init has to run before the window is used.
 */
#include "closing/run/TfHozar.h"

#include "closing/run/TfKifzar_tarolt.h"
#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A hónap zárásához nincs adatkapcsolat.");

// The parent owns the field. A disabled field still shows text set by the program but takes no
// input.
QLineEdit* shownField(const QString& name, QWidget* parent, bool enabled)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEnabled(enabled);
    return edit;
}

} // namespace

// DBGrid2_, DBGrid3_ and the journal fields are created in the body, because their parents are tab
// pages that do not exist yet at this point.
TfHozar::TfHozar(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lEv_(new QLabel(this)), lHo_(new QLabel(this)),
      lTiltas_(new QLabel(QStringLiteral("A zárás nem indítható az alábbi dolgozók miatt"), this)),
      DBGrid1_(platform::MakeListTable(QStringLiteral("DBGrid1"),
                                       {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, this)),
      PageControl1_(new QTabWidget(this)),
      btnOkKifh_(new QPushButton(QStringLiteral("Zárás indítása"), this)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfHozar"));
    setWindowTitle(FunctionTitle(16));
    auto* heading = new QLabel(QStringLiteral("Hónap zárása"), this);
    heading->setObjectName(QStringLiteral("lCim"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    lEv_->setObjectName(QStringLiteral("lEv"));
    lHo_->setObjectName(QStringLiteral("lHo"));
    lTiltas_->setObjectName(QStringLiteral("lTiltas"));
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Aktuális időszak :"), this));
    period->addWidget(lEv_);
    period->addWidget(lHo_);
    period->addStretch();

    // The journal page: the payouts of the month and the current one's fields.
    auto* journalPage = new QWidget(PageControl1_);
    journalPage->setObjectName(QStringLiteral("tsNaplo"));
    DBGrid3_ = platform::MakeListTable(QStringLiteral("DBGrid3"),
                                       {QStringLiteral("Sorszám"), QStringLiteral("A kifizetés megjegyzése")},
                                       journalPage);
    auto* fields = new QGridLayout;
    const QStringList rangeCaptions{QStringLiteral("Személy  "), QStringLiteral("Szervezeti egység :"),
                                    QStringLiteral("Kifizető hely :")};
    const QStringList rangeNames{QStringLiteral("eSzemTol"),  QStringLiteral("eSzemIg"),
                                 QStringLiteral("eSzervTol"), QStringLiteral("eSzervIg"),
                                 QStringLiteral("eKifhTol"),  QStringLiteral("eKifhIg")};
    // Even indexes are lower ends and also place the row's caption, odd ones are upper ends: i = 3
    // is eSzervIg in grid row 1, column 2. showJournalRow relies on the same order.
    for (int i = 0; i < 6; ++i) {
        QLineEdit* edit = shownField(rangeNames.at(i), journalPage, false);
        journalFields_.append(edit);
        if (i % 2 == 0)
            fields->addWidget(new QLabel(rangeCaptions.at(i / 2), journalPage), i / 2, 0);
        fields->addWidget(edit, i / 2, 1 + i % 2);
    }
    eDatum_ = shownField(QStringLiteral("eDatum"), journalPage, true);
    eSorszam_ = shownField(QStringLiteral("eSorszam"), journalPage, true);
    eMegjegyzes_ = shownField(QStringLiteral("eMegjegyzes"), journalPage, true);
    // The limit is taken from the width of the database column, so the field follows the schema.
    eMegjegyzes_->setMaxLength(
        database::columnWidth(QStringLiteral("zrk_naplo"), QStringLiteral("megjegyzes")));
    // The date and time of the closing are shown whole ("2026.12.19 06:46:35").
    eDatum_->setMinimumWidth(eDatum_->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00 00:00:00")) +
                             eDatum_->fontMetrics().averageCharWidth() * 3);
    fields->addWidget(new QLabel(QStringLiteral("A zárás ideje :"), journalPage), 3, 0);
    fields->addWidget(eDatum_, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Sorszám :"), journalPage), 4, 0);
    fields->addWidget(eSorszam_, 4, 1);
    fields->addWidget(new QLabel(QStringLiteral("Megjegyzés :"), journalPage), 5, 0);
    fields->addWidget(eMegjegyzes_, 5, 1, 1, 2);
    auto* journalLayout = new QVBoxLayout(journalPage);
    journalLayout->addWidget(DBGrid3_, 1);
    journalLayout->addLayout(fields);
    // The title stays empty until Init puts the month's name there. This page must be added first,
    // since index 0 stands for the journal wherever pages are chosen.
    PageControl1_->addTab(journalPage, QString());

    // The open items of the current person.
    auto* itemsPage = new QWidget(PageControl1_);
    itemsPage->setObjectName(QStringLiteral("tsJogcimek"));
    DBGrid2_ = platform::MakeListTable(
        QStringLiteral("DBGrid2"),
        {QStringLiteral("Jogcím"), QStringLiteral("Név"), QStringLiteral("Összeg")}, itemsPage);
    DBGrid2_->setFocusPolicy(Qt::NoFocus);
    auto* itemsLayout = new QVBoxLayout(itemsPage);
    itemsLayout->addWidget(DBGrid2_);
    PageControl1_->addTab(itemsPage, QStringLiteral("Jogcímek"));
    // The user cannot switch pages.
    connect(PageControl1_, &QTabWidget::currentChanged, this, [this](int index) {
        // Setting the page below emits this signal again. The flag stops that recursion and also
        // lets the page changes made by showPage through.
        if (switchingPage_)
            return;
        Q_UNUSED(index)
        switchingPage_ = true;
        // A switch by the user is turned back to the page that belongs to the state, 1 for "N" and
        // 0 otherwise.
        PageControl1_->setCurrentIndex(state_ == QLatin1String("N") ? 1 : 0);
        switchingPage_ = false;
    });

    // One action serves both grids, so their context menus lead to the same deletion, whichever
    // row was clicked.
    auto* deleteOpen = new QAction(QStringLiteral("Leztáratlan jogcímek törlése"), this);
    deleteOpen->setObjectName(QStringLiteral("p_torol"));
    for (QTableWidget* grid : {DBGrid1_, DBGrid2_}) {
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addAction(deleteOpen);
    }
    connect(deleteOpen, &QAction::triggered, this, platform::guarded([this] { p_torolClick(); }));
    // These signals also fire when code clears or fills a grid, so both handlers must cope with a
    // missing row and with lists that are already empty.
    connect(DBGrid1_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { showOpenItems(); }));
    connect(DBGrid3_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { showJournalRow(); }));

    btnOkKifh_->setObjectName(QStringLiteral("btnOkKifh"));
    btnOkKifh_->setDefault(true);
    btnNemKifh_->setObjectName(QStringLiteral("btnNemKifh"));
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOkKifh_);
    buttons->addWidget(btnNemKifh_);

    DBGrid1_->setMinimumHeight(160);
    DBGrid3_->setMinimumHeight(140);
    eMegjegyzes_->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(period);
    layout->addWidget(lTiltas_);
    layout->addWidget(DBGrid1_, 1);
    layout->addWidget(PageControl1_, 1);
    layout->addLayout(buttons);
}

TfHozar::~TfHozar() = default;

// Created on first use, so the window can be built without a connection. Later calls return the
// same object.
closing::MonthClosingData& TfHozar::data()
{
    if (!data_)
        data_ =
            std::make_unique<closing::MonthClosingData>(context_.requireDataModule(noConnection).adoPeldany);
    return *data_;
}

// The flag must be up during the change, or the handler that pins the page would react to it as if
// the user had switched.
void TfHozar::showPage(int index)
{
    switchingPage_ = true;
    PageControl1_->setCurrentIndex(index);
    switchingPage_ = false;
}

// The window can be set up repeatedly: visibility, enabled states and the page are first put back
// to the open mode and then changed for "N". state_ is stored before anything else because the
// page handler and fillPersons read it.
void TfHozar::Init(const QString& state)
{
    state_ = state;
    beginSetUp();
    DBGrid2_->setRowCount(0);
    setWindowTitle(FunctionCaption(16));
    lTiltas_->hide();
    PageControl1_->setEnabled(true);
    btnOkKifh_->setEnabled(true);
    showPage(0);
    const bool blocked = state == QLatin1String("N");
    if (blocked) {
        lTiltas_->show();
        // Disabling the tab widget also disables the item grid inside it, context menu included.
        // In this state the deletion is therefore reached from the person grid, which lies outside
        // the tabs.
        PageControl1_->setEnabled(false);
        btnOkKifh_->setEnabled(false);
        showPage(1);
    }
    fillPersons();
    if (QWidget* main = context_.findWindow(QStringLiteral("TfZolvatrix")))
        move(main->pos());

    TDataModule1& dm = context_.requireDataModule(noConnection);
    month_ = dm.GetSettingInt(QStringLiteral("PWNAPHO"));
    year_ = dm.GetSettingInt(QStringLiteral("PWNAPEV"));
    lEv_->setText(QString::number(year_));
    lHo_->setText(QString::number(month_));

    journal_ = data().journal(year_, month_);
    // Dropping the old rows also drops the current cell, so choosing row 0 further down counts as
    // a change and old items cannot remain.
    DBGrid3_->setRowCount(0);
    DBGrid3_->setRowCount(static_cast<int>(journal_.size()));
    for (int row = 0; row < journal_.size(); ++row) {
        DBGrid3_->setItem(row, 0, new QTableWidgetItem(QString::number(journal_.at(row).fokifsz)));
        DBGrid3_->setItem(row, 1, new QTableWidgetItem(journal_.at(row).megjegyzes));
    }
    if (!journal_.isEmpty())
        DBGrid3_->setCurrentCell(0, 0);
    // With an empty journal no cell becomes current, and this call then blanks the fields of an
    // earlier set-up.
    showJournalRow();
    PageControl1_->setTabText(0, data().monthName(year_, month_));
    DBGrid3_->setFocus();
}

// Fills the grid and personIds_ in step, so entry n is the szem_id of row n. The id itself is not
// displayed and can only be found through this list.
void TfHozar::fillPersons()
{
    platform::Query q(context_.requireDataModule(noConnection).adoPeldany);
    // The argument is true in state "N", where the persons with open items are wanted.
    data().persons(state_ == QLatin1String("N")).render().applyTo(q);
    q.open();
    personIds_.clear();
    DBGrid1_->setRowCount(0);
    // The rows must exist before the loop, because setItem only places an item in an existing
    // cell.
    DBGrid1_->setRowCount(q.recordCount());
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        personIds_.append(q[QStringLiteral("szem_id")].asInt());
        DBGrid1_->setItem(row, 0, new QTableWidgetItem(q[QStringLiteral("szemely")].asString()));
        DBGrid1_->setItem(row, 1, new QTableWidgetItem(q[QStringLiteral("nev")].asString()));
    }
    if (!personIds_.isEmpty())
        DBGrid1_->setCurrentCell(0, 0);
    // Needed for an empty list, where no cell is made current; the item grid is then left empty.
    showOpenItems();
}

void TfHozar::showOpenItems()
{
    DBGrid2_->setRowCount(0);
    const int row = DBGrid1_->currentRow();
    // The row is -1 when no cell is current. The upper bound covers the moment when personIds_ is
    // already cleared but the grid still has rows, as happens in p_torolClick: row 0 is then not
    // below size 0 and nothing is read.
    if (row < 0 || row >= personIds_.size())
        return;
    const QList<closing::OpenItem> items = data().openItems(personIds_.at(row));
    DBGrid2_->setRowCount(static_cast<int>(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        DBGrid2_->setItem(i, 0, new QTableWidgetItem(QString::number(items.at(i).jogcim)));
        DBGrid2_->setItem(i, 1, new QTableWidgetItem(items.at(i).nev));
        auto* amount = new QTableWidgetItem(platform::PlainNumberText(items.at(i).osszeg));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid2_->setItem(i, 2, amount);
    }
}

void TfHozar::showJournalRow()
{
    const int row = DBGrid3_->currentRow();
    const bool any = row >= 0 && row < journal_.size();
    // Without a valid row an empty record is used, so the previous row's remark disappears. The
    // flag is still needed for the numbers, which would otherwise show as "0" instead of an empty
    // field.
    const closing::JournalRow r = any ? journal_.at(row) : closing::JournalRow{};
    // Must stay in the order in which the constructor appended the fields, since both are read
    // with the same index.
    const QList<int> ranges{r.personFrom, r.personTo, r.unitFrom, r.unitTo, r.pointFrom, r.pointTo};
    for (int i = 0; i < journalFields_.size(); ++i)
        journalFields_.at(i)->setText(any ? QString::number(ranges.at(i)) : QString());
    eDatum_->setText(any ? DateTimeText(r.datum) : QString());
    // Puts the view back to the start of the text if the field is too narrow for it.
    eDatum_->setCursorPosition(0);
    eSorszam_->setText(any ? QString::number(r.fokifsz) : QString());
    eMegjegyzes_->setText(r.megjegyzes);
}

// An empty person list means there is nothing to hand over, so no runner is opened. The window
// closes in that case too, and also when no runner window is found.
void TfHozar::btnOkKifhClick()
{
    if (!personIds_.isEmpty()) {
        if (auto* runner = context_.find<TfKifzar_tarolt>(QStringLiteral("TfKifzar_tarolt"))) {
            runner->Init(QStringLiteral("H"));
            runner->showModal();
        }
    }
    close();
}

void TfHozar::p_torolClick()
{
    platform::Dialogs& dialogs = context_.dialogs();
    dialogs.information(deleteNotice);
    // A refusal leaves the data and the window as they were.
    if (!dialogs.confirm(deleteQuestion))
        return;
    // The call takes no person, so the selected row plays no part in what is deleted.
    data().deleteOpenItems();
    // The ids go first, so a signal raised while the grids are being emptied finds no person to
    // query.
    personIds_.clear();
    DBGrid1_->setRowCount(0);
    DBGrid2_->setRowCount(0);
    close();
}

// Counts the stored ids, which equal the grid's rows once fillPersons has finished.
int TfHozar::listedPersons() const
{
    return static_cast<int>(personIds_.size());
}

int TfHozar::journalRows() const
{
    return static_cast<int>(journal_.size());
}
