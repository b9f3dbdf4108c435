/*
 * Ties a person's wage items for one month to templates, which carry a whole and a part, in time
 * or in amount, together with an account and three dimensions. Init() sets the period and fills
 * the persons, so it has to run before the buttons are of use. Picking a person, or storing a
 * change, leads to reload(), which reads templates and items again and ends in refresh(), which
 * derives captions and button states. The first three buttons change meaning with side_ and
 * editMode_, so their handlers and refresh() must keep the same reading of those two. Reading and
 * storing the templates and items is left to WageAllocation.
 */
#include "posting/allocation/TfBerfelo.h"

#include "core/session/DataModule.h"
#include "core/settings/InstanceSettings.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/HandOffs.h"
#include "database/SchemaModel.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/GridTitles.h"
#include "platform/ui/ListTable.h"
#include "posting/lists/PeripheryReports.h"
#include "posting/run/TfKonyvfelad1.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using posting::WageAllocation;

// Handed to requireDataModule() wherever the window needs the database, so a missing connection is
// reported with the same words in each place.
const QString noConnection = QStringLiteral("A bérfelosztáshoz nincs adatkapcsolat.");

// The parent owns the button, so nothing here deletes it. The object name equals the member's name
// without its underscore, which lets the widget be found by name.
QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The width is a count of characters, not pixels: it caps what can be typed. For the account and
// dimension fields it comes from the column widths of zrk_pfelo, so the text cannot outgrow its
// column.
QLineEdit* field(const QString& name, int width, QWidget* parent)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setMaxLength(width);
    return f;
}

// font() gives a read-only reference, so the font is copied, changed and set back; the label's
// size and family stay as they were.
void setBold(QLabel* label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

} // namespace

// The entry fields take pInput_ as their parent while they are being initialized. Members are
// initialized in the order the class declares them, so pInput_ has to stay declared ahead of those
// fields. No data is read here beyond column widths; the tables stay empty until Init().
TfBerfelo::TfBerfelo(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      gSzemely_(platform::MakeListTable(QStringLiteral("gSzemely"),
                                        {QStringLiteral("Személy"), QStringLiteral("Név")}, this)),
      lSzemely_(new QLabel(this)), lRendezes_(new QLabel(QStringLiteral("Dolgozó"), this)),
      lSablonok_(new QLabel(QStringLiteral("Sablonok"), this)),
      lTetelek_(new QLabel(QStringLiteral("Felosztható tételek"), this)),
      gSablon_(platform::MakeListTable(
          QStringLiteral("gSablon"),
          {QStringLiteral("Kód"), QStringLiteral("T"), QStringLiteral("Idő"), QStringLiteral("Osztidő"),
           QStringLiteral("Összeg"), QStringLiteral("Összeg"), QStringLiteral("Számla"),
           QStringLiteral("2. Dim"), QStringLiteral("3. Dim"), QStringLiteral("4. Dim")},
          this)),
      gTetel_(
          platform::MakeListTable(QStringLiteral("gTetel"),
                                  {QStringLiteral("Kód"), QStringLiteral("Jogcím"), QStringLiteral("Összeg"),
                                   QStringLiteral("Számla"), QStringLiteral("2. Dim"),
                                   QStringLiteral("3. Dim"), QStringLiteral("4. Dim")},
                                  this)),
      btn1_(button(QStringLiteral("btn1"), QStringLiteral("Felvitel"), this)),
      btn2_(button(QStringLiteral("btn2"), QStringLiteral("Módosítás"), this)),
      btn3_(button(QStringLiteral("btn3"), QStringLiteral("Töröl"), this)),
      btnNulla_(button(QStringLiteral("btnNulla"), QStringLiteral("0"), this)),
      btnDatum_(button(QStringLiteral("btnDatum"), QStringLiteral("Dátum"), this)),
      lEv_(new platform::ClickLabel(
          QStringLiteral("lEv"), [this] { yearLabelClicked(); }, this)),
      lHo_(new platform::ClickLabel(
          QStringLiteral("lHo"), [this] { monthLabelClicked(); }, this)),
      btnAtvetel_(button(QStringLiteral("btnAtvetel"), QStringLiteral("Lista"), this)),
      btnFeladas_(button(QStringLiteral("btnFeladas"), QStringLiteral("Feladás"), this)),
      btnOsszevont_(button(QStringLiteral("btnOsszevont"), QStringLiteral("Összevont lista"), this)),
      pInput_(new QWidget(this)), eKod_(field(QStringLiteral("eKod"), 8, pInput_)),
      tipus_(new QButtonGroup(this)), lIdo_(new QLabel(QStringLiteral("Idő"), pInput_)),
      lOsztido_(new QLabel(QStringLiteral("Felosztott idő"), pInput_)),
      eIdo_(field(QStringLiteral("eIdo"), 8, pInput_)),
      eOsztido_(field(QStringLiteral("eOsztido"), 8, pInput_)),
      eSzla_(field(QStringLiteral("eSzla"),
                   database::columnWidth(QStringLiteral("zrk_pfelo"), QStringLiteral("szla")), pInput_)),
      eDim2_(field(QStringLiteral("eDim2"),
                   database::columnWidth(QStringLiteral("zrk_pfelo"), QStringLiteral("f")), pInput_)),
      eDim3_(field(QStringLiteral("eDim3"),
                   database::columnWidth(QStringLiteral("zrk_pfelo"), QStringLiteral("d3")), pInput_)),
      eDim4_(field(QStringLiteral("eDim4"),
                   database::columnWidth(QStringLiteral("zrk_pfelo"), QStringLiteral("d4")), pInput_))
{
    setObjectName(QStringLiteral("TfBerfelo"));
    setWindowTitle(QStringLiteral("Bérfelosztás"));
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lRendezes_->setObjectName(QStringLiteral("lRendezes"));
    lSablonok_->setObjectName(QStringLiteral("lSablonok"));
    lTetelek_->setObjectName(QStringLiteral("lTetelek"));
    pInput_->setObjectName(QStringLiteral("pInput"));
    setBold(lSzemely_, true);
    setBold(lEv_, true);
    setBold(lHo_, true);
    gSzemely_->setMinimumSize(280, 420);
    gSablon_->setMinimumSize(700, 160);
    gTetel_->setMinimumSize(700, 200);
    // Only the persons may be sorted by the user. currentTemplate() and currentItem() use the
    // table row as an index into templates_ and items_, so sorting those two tables would make
    // them return the wrong entry.
    platform::SortByTitleClicks(gSzemely_);
    connect(gSzemely_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // The order is read from properties kept on the table, not from the clicked section. An
        // unset property reads as 0 or false, which gives the plain caption "Dolgozó".
        const int column = gSzemely_->property("sortColumn").toInt();
        lRendezes_->setText(
            (column == 1 ? QStringLiteral("Név") : QStringLiteral("Dolgozó")) +
            (gSzemely_->property("sortDescending").toBool() ? QStringLiteral(" csökkenő") : QString()));
    });

    auto* byTime = new QRadioButton(QStringLiteral("Idő"), pInput_);
    byTime->setObjectName(QStringLiteral("rbIdo"));
    auto* byAmount = new QRadioButton(QStringLiteral("Összeg"), pInput_);
    byAmount->setObjectName(QStringLiteral("rbOsszeg"));
    // The button ids carry meaning: 0 is a split by time and 1 a split by amount. showTemplate(),
    // typeChanged() and input() rely on these numbers.
    tipus_->addButton(byTime, 0);
    tipus_->addButton(byAmount, 1);
    byTime->setChecked(true);
    auto* inputLayout = new QGridLayout(pInput_);
    inputLayout->addWidget(new QLabel(QStringLiteral("Kód"), pInput_), 0, 0);
    inputLayout->addWidget(eKod_, 1, 0);
    inputLayout->addWidget(new QLabel(QStringLiteral("Felosztás módja"), pInput_), 0, 1);
    auto* kinds = new QVBoxLayout;
    kinds->addWidget(byTime);
    kinds->addWidget(byAmount);
    inputLayout->addLayout(kinds, 1, 1);
    inputLayout->addWidget(lIdo_, 0, 2);
    inputLayout->addWidget(eIdo_, 1, 2);
    inputLayout->addWidget(lOsztido_, 0, 3);
    inputLayout->addWidget(eOsztido_, 1, 3);
    const QStringList captions{QStringLiteral("Számla"), QStringLiteral("2. Dimenzió"),
                               QStringLiteral("3. Dimenzió"), QStringLiteral("4. Dimenzió")};
    QLineEdit* accounts[] = {eSzla_, eDim2_, eDim3_, eDim4_};
    // Captions and fields run in parallel and fill grid columns 4 to 7, after the code, the kind
    // and the two quantities in columns 0 to 3. A new field needs an entry in both arrays and a
    // higher loop limit.
    for (int i = 0; i < 4; ++i) {
        inputLayout->addWidget(new QLabel(captions.at(i), pInput_), 0, 4 + i);
        inputLayout->addWidget(accounts[i], 1, 4 + i);
    }

    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(lEv_);
    periodRow->addWidget(lHo_);
    periodRow->addWidget(btnDatum_);
    periodRow->addStretch();
    periodRow->addWidget(lSzemely_);
    auto* left = new QVBoxLayout;
    left->addWidget(lRendezes_);
    left->addWidget(gSzemely_);
    auto* actions = new QHBoxLayout;
    actions->addWidget(btn1_);
    actions->addWidget(btn2_);
    actions->addWidget(btn3_);
    actions->addWidget(btnNulla_);
    actions->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(lSablonok_);
    right->addWidget(gSablon_);
    right->addWidget(pInput_);
    right->addLayout(actions);
    right->addWidget(lTetelek_);
    right->addWidget(gTetel_);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* back = button(QStringLiteral("btnVissza"), QStringLiteral("&Vissza"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnAtvetel_);
    bottom->addWidget(btnFeladas_);
    bottom->addWidget(btnOsszevont_);
    bottom->addStretch();
    bottom->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(periodRow);
    layout->addLayout(body);
    layout->addLayout(bottom);

    // idClicked comes only from a user's click, not from setChecked(). Code that sets the radio
    // button itself therefore has to call typeChanged() afterwards.
    connect(tipus_, &QButtonGroup::idClicked, this, [this] { typeChanged(); });
    // A new person means new templates and items, so this reloads. It also returns to the template
    // side, because the current item belonged to the person just left.
    connect(gSzemely_, &QTableWidget::currentCellChanged, this, platform::guarded([this] {
                side_ = Side::Templates;
                reload();
            }));
    // Clicking the person who is already current changes no cell, so the handler above stays
    // silent. This one still brings back the template side, without reading the lists again.
    connect(gSzemely_, &QTableWidget::cellClicked, this, [this] {
        side_ = Side::Templates;
        refresh();
    });
    connect(gSablon_, &QTableWidget::cellClicked, this, [this] {
        side_ = Side::Templates;
        refresh();
    });
    // The item-side captions contain the current template's code, so moving to another template
    // has to redraw them even though no data changed.
    connect(gSablon_, &QTableWidget::currentCellChanged, this, [this] { refresh(); });
    connect(gTetel_, &QTableWidget::cellClicked, this, [this] {
        // While a template is being edited the first two buttons mean accept and cancel. Switching
        // to the item side then would give them another meaning halfway through the edit, so the
        // click is ignored.
        if (editMode_ != EditMode::Browsing)
            return;
        side_ = Side::Items;
        refresh();
    });
    connect(gTetel_, &QTableWidget::cellDoubleClicked, this,
            platform::guarded([this] { itemDoubleClicked(); }));
    connect(btn1_, &QPushButton::clicked, this, platform::guarded([this] { firstButton(); }));
    connect(btn2_, &QPushButton::clicked, this, platform::guarded([this] { secondButton(); }));
    connect(btn3_, &QPushButton::clicked, this, platform::guarded([this] { thirdButton(); }));
    connect(btnNulla_, &QPushButton::clicked, this, platform::guarded([this] { zeroButton(); }));
    connect(btnDatum_, &QPushButton::clicked, this, platform::guarded([this] { periodButton(); }));
    connect(btnAtvetel_, &QPushButton::clicked, this, platform::guarded([this] { takeOverOrList(); }));
    // The two posting buttons share one handler and differ only in the letter it passes on to the
    // posting run.
    connect(btnFeladas_, &QPushButton::clicked, this, platform::guarded([this] { post(QLatin1Char('B')); }));
    connect(btnOsszevont_, &QPushButton::clicked, this,
            platform::guarded([this] { post(QLatin1Char('D')); }));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
}

TfBerfelo::~TfBerfelo() = default;

// Builds a new object on each call, so no state is carried from one operation to the next. The id
// source holds a reference to the data module, so the result must not outlive that module; callers
// keep it only within one method.
posting::WageAllocation TfBerfelo::allocation() const
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return posting::WageAllocation(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

void TfBerfelo::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(74));
    editMode_ = EditMode::Browsing;
    const InstanceSettings settings(dm.adoPeldany);
    // A blank or non-numeric setting turns into 0 through toInt(), so startPeriod() has to cope
    // with zeros and decides the opening month.
    period_ = WageAllocation::startPeriod(settings.read(QStringLiteral("PWNAPEV")).trimmed().toInt(),
                                          settings.read(QStringLiteral("PWNAPHO")).trimmed().toInt());
    // Only a capital "I" switches this on; a blank, a lower-case "i" or any other text leaves it
    // off. The value is passed on when a single item is assigned with a button.
    inherit_ = settings.read(QStringLiteral("PWFELOAPA_ID")).trimmed() == QLatin1String("I");
    openPersons();
    side_ = Side::Templates;
    // Set before reload(), since that ends in refresh(), which takes the caption of the date
    // button from it.
    restart_ = Restart::Normal;
    reload();
}

// refresh() asks WageAllocation about the period and so needs the data module. Without this check,
// showing the window before it is set up would end in the missing-connection message.
void TfBerfelo::windowShown()
{
    if (isCountedOpen() && context_.dataModule)
        refresh();
}

// Fills the person table and puts the cursor on the first row without raising signals. The caller
// therefore has to call reload() itself, as Init() does, to get that person's templates and items.
void TfBerfelo::openPersons()
{
    persons_ = allocation().persons();
    const QSignalBlocker block(gSzemely_);
    // With sorting on, a row could move as soon as its sorted cell is set, and the next write to
    // row i would hit another person.
    gSzemely_->setSortingEnabled(false);
    gSzemely_->setRowCount(static_cast<int>(persons_.size()));
    for (int i = 0; i < persons_.size(); ++i) {
        platform::SetRowTexts(gSzemely_, i, {QString::number(persons_.at(i).number), persons_.at(i).name});
        // The id travels with the cell when the rows are sorted. After a sort the row number no
        // longer matches the index in persons_, so person() reads the id from here; the visible
        // number is a separate value.
        gSzemely_->item(i, 0)->setData(Qt::UserRole, persons_.at(i).id);
    }
    gSzemely_->setCurrentCell(persons_.isEmpty() ? -1 : 0, 0);
    gSzemely_->setToolTip(QString::number(persons_.size()) + QStringLiteral(" kiválasztott dolgozó"));
}

// Gives the id of the current person, or 0 when no row is current. Callers take 0 as "nobody" and
// then neither read templates nor insert one.
int TfBerfelo::person() const
{
    const int row = gSzemely_->currentRow();
    return row >= 0 && gSzemely_->item(row, 0) ? gSzemely_->item(row, 0)->data(Qt::UserRole).toInt() : 0;
}

// The pointer leads into templates_ and is valid only until reload() replaces that list. Take what
// is needed from it before reloading. Null means the table has no current row.
const WageAllocation::Template* TfBerfelo::currentTemplate() const
{
    const int row = gSablon_->currentRow();
    return row >= 0 && row < templates_.size() ? &templates_.at(row) : nullptr;
}

const WageAllocation::Item* TfBerfelo::currentItem() const
{
    const int row = gTetel_->currentRow();
    return row >= 0 && row < items_.size() ? &items_.at(row) : nullptr;
}

// With no template the answer is 0, the same code zeroButton() uses to detach an item. Assigning
// with an empty template table therefore passes on a detaching code, and the captions show that 0
// too.
int TfBerfelo::currentCode() const
{
    const WageAllocation::Template* t = currentTemplate();
    return t ? t->code : 0;
}

// Reads the current person's data again and keeps the cursor as near as possible to where it was.
// Handlers call it after storing something, so the tables show what the database holds and not
// what was typed.
void TfBerfelo::reload()
{
    // Both rows are noted before the tables are refilled, because shrinking a table can move its
    // current cell.
    const int templateRow = gSablon_->currentRow();
    const int itemRow = gTetel_->currentRow();
    const WageAllocation a = allocation();
    const int p = person();
    const int row = gSzemely_->currentRow();
    lSzemely_->setText(row >= 0 && gSzemely_->item(row, 1)
                           ? gSzemely_->item(row, 0)->text() + QStringLiteral("  ") +
                                 gSzemely_->item(row, 1)->text()
                           : QString());
    templates_ = p > 0 ? a.templates(p, period_) : QList<WageAllocation::Template>{};
    items_ = p > 0 ? a.items(p, period_) : QList<WageAllocation::Item>{};
    {
        // Refilling can change the current cell, which would run refresh() on a half-filled table.
        // The blocker lasts to the end of the braces, and a single refresh() follows once both
        // tables are complete.
        const QSignalBlocker block(gSablon_);
        gSablon_->setRowCount(static_cast<int>(templates_.size()));
        for (int i = 0; i < templates_.size(); ++i) {
            const WageAllocation::Template& t = templates_.at(i);
            const QString zero = QStringLiteral("0");
            // Whole and part go into the time pair or the amount pair of columns, and the other
            // pair shows 0. A whole of 160 with a part of 40 reads I, 160, 40, 0, 0 for a split by
            // time and O, 0, 0, 160, 40 for one by amount.
            platform::SetRowTexts(
                gSablon_, i,
                {QString::number(t.code), t.byTime ? QStringLiteral("I") : QStringLiteral("O"),
                 t.byTime ? t.whole : zero, t.byTime ? t.part : zero, t.byTime ? zero : t.whole,
                 t.byTime ? zero : t.part, t.account, t.dimension2, t.dimension3, t.dimension4});
        }
        // Keeps the old row if it still exists. If the last of five templates was current (row 4)
        // and has been deleted, four remain and the bound gives row 3. If nothing was current, -1
        // becomes 0, the first row; an empty table gets -1.
        gSablon_->setCurrentCell(
            templates_.isEmpty() ? -1 : qBound(0, templateRow, static_cast<int>(templates_.size()) - 1), 0);
        gSablon_->setToolTip(QString::number(templates_.size()) + QStringLiteral(" felosztó sablon"));
    }
    {
        const QSignalBlocker block(gTetel_);
        gTetel_->setRowCount(static_cast<int>(items_.size()));
        for (int i = 0; i < items_.size(); ++i) {
            const WageAllocation::Item& item = items_.at(i);
            platform::SetRowTexts(gTetel_, i,
                                  {QString::number(item.code), item.text, item.amount, item.accounts[0],
                                   item.accounts[1], item.accounts[2], item.accounts[3]});
        }
        // Same rule as for the templates, so assigning one item leaves the cursor on it as long as
        // the list keeps its length and order.
        gTetel_->setCurrentCell(
            items_.isEmpty() ? -1 : qBound(0, itemRow, static_cast<int>(items_.size()) - 1), 0);
        gTetel_->setToolTip(QString::number(items_.size()) + QStringLiteral(" könyvelési tétel"));
    }
    // Has to come last: the captions use the current template's code, which is settled only after
    // the cursor is placed.
    refresh();
}

// Sets captions, tips, visibility and enabled states from side_, editMode_, restart_ and the
// read-only state. It changes none of these, so it can be called at any time after one of them has
// changed.
void TfBerfelo::refresh()
{
    lEv_->setText(QString::number(period_.year));
    lHo_->setText(MonthName(period_.month));
    const QString code = QString::number(currentCode());
    if (side_ == Side::Items) {
        setBold(lTetelek_, true);
        setBold(lSablonok_, false);
        // With template 3 current the buttons read "Mind 3", "Vált 3-re" and "Mind 0": give all
        // items to template 3, give it the selected one, or detach all.
        if (editMode_ == EditMode::Browsing) {
            btn1_->setText(QStringLiteral("Mind ") + code);
            btn1_->setToolTip(QStringLiteral("Az összes könyvelés tétel hozzárendelése az ") + code +
                              QStringLiteral(" sablonhoz"));
            btn2_->setText(QStringLiteral("Vált ") + code + QStringLiteral("-re"));
            btn2_->setToolTip(QStringLiteral("A kijelölt könyvelés tétel hozzárendelése az ") + code +
                              QStringLiteral(" sablonhoz"));
            btn3_->setText(QStringLiteral("Mind 0"));
            btn3_->setToolTip(QStringLiteral("Az összes könyvelés tétel hozzárendelésének megszüntetése"));
            btn3_->setEnabled(true);
            pInput_->hide();
            btnNulla_->show();
        }
    } else {
        setBold(lSablonok_, true);
        setBold(lTetelek_, false);
        btn3_->setText(QStringLiteral("Töröl"));
        btn3_->setToolTip(QStringLiteral("A kijelölt felosztási sablon törlése"));
        btnNulla_->hide();
        switch (editMode_) {
        case EditMode::Browsing:
            btn1_->setText(QStringLiteral("Felvitel"));
            btn1_->setToolTip(QStringLiteral("Új felosztó sablon felvitele"));
            btn2_->setText(QStringLiteral("Módosítás"));
            btn2_->setToolTip(QStringLiteral("A kijelölt felosztási sablon módosítása"));
            // Needed after an edit, during which this button was disabled. The loop further down
            // only narrows the state it finds and would not switch it back on.
            btn3_->setEnabled(true);
            pInput_->hide();
            break;
        case EditMode::New:
        case EditMode::Change:
        case EditMode::Delete:
            btn1_->setText(QStringLiteral("Rendben"));
            btn1_->setToolTip(QStringLiteral("Új felosztó sablon elfogadása"));
            btn2_->setText(QStringLiteral("Mégsem"));
            btn2_->setToolTip(QStringLiteral("A változtatás elvetése"));
            btn3_->setEnabled(false);
            pInput_->show();
            // When deleting, the panel shows which template is about to go, but its values cannot
            // be changed.
            pInput_->setEnabled(editMode_ != EditMode::Delete);
            break;
        }
    }
    // Combines the state set above with the read-only one, so btn3_ stays disabled during an edit.
    // btnDatum_ is not in the list: a read-only user can still choose another month to look at.
    for (QPushButton* b : {btn1_, btn2_, btn3_, btnNulla_, btnAtvetel_, btnFeladas_, btnOsszevont_})
        b->setEnabled(b->isEnabled() && !isReadOnly());
    // Asked on each refresh, since the answer depends on the period. It decides whether the button
    // takes data over or lists it, and while a takeover is due posting is disabled.
    const bool takeOver = allocation().takeOverMode(period_);
    btnAtvetel_->setText(takeOver ? QStringLiteral("Átvétel") : QStringLiteral("Lista"));
    btnAtvetel_->setToolTip(takeOver ? QStringLiteral("Bérfelosztási adatok átvétele a fogadott állományból")
                                     : QStringLiteral("Bérfelosztási tételek listája"));
    btnFeladas_->setEnabled(!takeOver && !isReadOnly());
    switch (restart_) {
    case Restart::Normal:
        btnDatum_->setText(QStringLiteral("Dátum"));
        break;
    case Restart::Armed:
        btnDatum_->setText(QStringLiteral("Újrakezdés"));
        break;
    case Restart::Confirmed:
        btnDatum_->setText(QStringLiteral("ÚJRAKEZDÉS!"));
        break;
    }
}

// Copies a template into the entry fields before a change or a deletion. A null pointer shows the
// values of a default-constructed template.
void TfBerfelo::showTemplate(const WageAllocation::Template* shown)
{
    const WageAllocation::Template t = shown ? *shown : WageAllocation::Template{};
    eKod_->setText(QString::number(t.code));
    tipus_->button(t.byTime ? 0 : 1)->setChecked(true);
    eIdo_->setText(t.whole);
    eOsztido_->setText(t.part);
    eSzla_->setText(t.account);
    eDim2_->setText(t.dimension2);
    eDim3_->setText(t.dimension3);
    eDim4_->setText(t.dimension4);
    typeChanged();
}

void TfBerfelo::typeChanged()
{
    // Anything other than id 1 counts as time, including -1 for no checked button. input() uses
    // the same test, so the captions agree with what is stored.
    const bool byTime = tipus_->checkedId() != 1;
    lIdo_->setText(byTime ? QStringLiteral("Idő") : QStringLiteral("Összeg"));
    lOsztido_->setText(byTime ? QStringLiteral("Felosztott idő") : QStringLiteral("Felosztott Összeg"));
}

WageAllocation::Input TfBerfelo::input() const
{
    // The values are matched to the members of Input by position, so their order must follow that
    // type. The texts go on as typed; accepting or refusing them is up to insertTemplate() and
    // changeTemplate().
    return {eKod_->text(),  tipus_->checkedId() != 1, eIdo_->text(),  eOsztido_->text(),
            eSzla_->text(), eDim2_->text(),           eDim3_->text(), eDim4_->text()};
}

// On the item side it assigns all items to the current template. On the template side it opens a
// new entry while browsing, and otherwise completes the edit in progress, whether that is an
// insert, a change or a deletion.
void TfBerfelo::firstButton()
{
    if (isReadOnly())
        return;
    const WageAllocation a = allocation();
    if (side_ == Side::Items) {
        if (editMode_ == EditMode::Browsing)
            a.assignAll(person(), period_, currentCode());
        // After assigning all items the window returns to the template side, unlike the single
        // assignment in secondButton(), which stays among the items so the next one can follow.
        side_ = Side::Templates;
        reload();
        return;
    }
    const WageAllocation::Template* t = currentTemplate();
    switch (editMode_) {
    case EditMode::Browsing:
        editMode_ = EditMode::New;
        eKod_->setText(QStringLiteral("0"));
        tipus_->button(0)->setChecked(true);
        typeChanged();
        for (QLineEdit* f : {eSzla_, eDim2_, eDim3_, eDim4_})
            f->clear();
        refresh();
        eKod_->setFocus();
        return;
    case EditMode::New:
        // A refused entry returns before the mode is reset, so the panel stays open with what was
        // typed and the user can correct it. The change below does the same.
        if (person() <= 0 || !a.insertTemplate(person(), period_, input()))
            return;
        break;
    case EditMode::Change:
        if (!t || !a.changeTemplate(t->id, input()))
            return;
        break;
    case EditMode::Delete:
        if (t)
            a.deleteTemplate(t->id);
        break;
    }
    // Reached only when the edit is finished. The mode has to be back to browsing before reload(),
    // or refresh() would leave the panel open.
    editMode_ = EditMode::Browsing;
    side_ = Side::Templates;
    reload();
}

void TfBerfelo::secondButton()
{
    if (isReadOnly())
        return;
    if (side_ == Side::Items) {
        const WageAllocation::Item* item = currentItem();
        // The arguments are read before reload() replaces items_, since the item pointer leads
        // into that list.
        if (item && editMode_ == EditMode::Browsing)
            allocation().assignItem(person(), period_, item->id, currentCode(), inherit_);
        reload();
        return;
    }
    if (editMode_ == EditMode::Browsing) {
        if (!currentTemplate())
            return;
        editMode_ = EditMode::Change;
        showTemplate(currentTemplate());
    } else {
        // Cancelling only drops the mode: nothing has been stored yet, so the typed values need no
        // undoing and no reload is due. This also ends a new entry or a pending deletion.
        editMode_ = EditMode::Browsing;
    }
    refresh();
}

void TfBerfelo::thirdButton()
{
    if (isReadOnly())
        return;
    if (side_ == Side::Items) {
        if (editMode_ == EditMode::Browsing)
            allocation().clearAll(person(), period_);
        reload();
        return;
    }
    if (editMode_ != EditMode::Browsing || !currentTemplate())
        return;
    // Nothing is deleted here. The template is shown for a second look, and firstButton() deletes
    // it once the user accepts.
    editMode_ = EditMode::Delete;
    showTemplate(currentTemplate());
    refresh();
}

// Detaches the current item by assigning code 0. refresh() shows this button only on the item side
// while browsing, so no edit is open when it is clicked.
void TfBerfelo::zeroButton()
{
    const WageAllocation::Item* item = currentItem();
    if (isReadOnly() || !item)
        return;
    allocation().assignItem(person(), period_, item->id, 0, inherit_);
    reload();
}

void TfBerfelo::itemDoubleClicked()
{
    const WageAllocation::Item* item = currentItem();
    if (isReadOnly() || !item)
        return;
    // Passes false where the buttons pass inherit_, so a double click assigns the item the same
    // way whatever the setting says.
    allocation().assignItem(person(), period_, item->id, currentCode(), false);
    reload();
}

// First step of the guarded restart. Clicking the year arms it; clicking the year again, or after
// the month, calls it off.
void TfBerfelo::yearLabelClicked()
{
    restart_ = restart_ == Restart::Normal ? Restart::Armed : Restart::Normal;
    refresh();
}

// Second step: it confirms only what the year label has armed. Year then month gives Confirmed,
// while month alone, or month twice after the year, ends in Normal.
void TfBerfelo::monthLabelClicked()
{
    restart_ = restart_ == Restart::Armed ? Restart::Confirmed : Restart::Normal;
    refresh();
}

void TfBerfelo::periodButton()
{
    switch (restart_) {
    case Restart::Armed:
        // Armed but not confirmed: the button only calls the restart off, without deleting
        // anything or opening the period choice.
        restart_ = Restart::Normal;
        refresh();
        return;
    case Restart::Confirmed: {
        // Reset before the question, so whatever the answer, the next click chooses a period again
        // and cannot repeat the deletion.
        restart_ = Restart::Normal;
        // The read-only test comes first, so such a user is not even asked. The deletion covers
        // the templates of all persons for the month, not just the current one's.
        if (!isReadOnly() && context_.dialogs().confirm(
                                 QStringLiteral("A %1. év %2 hónapjának minden felosztó sablonja törlődik, "
                                                "minden dolgozóé. Folytatja?")
                                     .arg(period_.year)
                                     .arg(MonthName(period_.month))))
            allocation().deletePeriodTemplates(period_);
        side_ = Side::Templates;
        reload();
        return;
    }
    case Restart::Normal:
        break;
    }
    PeriodPicker* picker = context_.handOff<PeriodPicker>();
    // Without a picker the period stays as it is and nothing is reloaded.
    if (!picker)
        return;
    const PeriodChoice choice = picker->choosePeriod(period_.year, period_.month, 2);
    // A choice without a year, or with a month outside 1 to 12, is dropped and the old period
    // kept; 2024 with month 13, for example, changes nothing. The lists are read again either way.
    if (choice.year > 0 && choice.period >= 1 && choice.period <= 12)
        period_ = {choice.year, choice.period};
    side_ = Side::Templates;
    reload();
}

void TfBerfelo::takeOverOrList()
{
    const WageAllocation a = allocation();
    // The mode is asked again at the click and not taken from the caption, so the action follows
    // the state of the data at that moment.
    if (a.takeOverMode(period_)) {
        if (isReadOnly())
            return;
        a.takeOver(period_);
        gSzemely_->setFocus();
        side_ = Side::Templates;
    } else {
        // The allocation is worked out first so that the list includes the latest assignments. A
        // read-only user gets the list from what is already stored.
        if (!isReadOnly())
            a.allocate(period_);
        std::optional<platform::ReportDocument> document = posting::PeripheryReports::allocationAnalytics(
            context_.requireDataModule(noConnection).adoPeldany, period_.year, period_.month);
        // With no document no preview opens, and preview_ keeps the one shown before.
        if (document)
            preview_ = platform::ReportPreview::showReport(std::move(*document));
    }
    reload();
}

// Works out the allocation for the month, then hands over to the posting run, so the run starts
// from current figures. The letter, B or D, depends on the button and goes to the run unchanged.
void TfBerfelo::post(QChar letter)
{
    if (isReadOnly())
        return;
    allocation().allocate(period_);
    TfKonyvfelad1* run = context_.findOrMake(postingRun_);
    // Init() has to precede showModal(), and it runs each time because findOrMake() may return a
    // window that has been used before, perhaps with the other letter.
    run->Init(letter);
    run->showModal();
    reload();
}

// Returns the preview takeOverOrList() opened most recently; previews opened elsewhere are not
// tracked here.
platform::ReportPreview* TfBerfelo::lastPreview() const
{
    return preview_;
}
