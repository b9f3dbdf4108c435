/*
 * Builds and drives the window for a person's dependants, month figures and single-parent flag. A
 * change of person reloads both the months and the dependants, and the current dependant is copied
 * into the fields. The letter in mode_ steers everything else: 'Q' is browsing, 'I', 'U' and 'D'
 * are insert, update and delete; ApplyMode() turns it into enabled and visible controls, accept()
 * picks the write by it, and cancel() brings back 'Q'. Init() creates the store and reads the
 * period, so it must run before persons are loaded. The second window at the end only lays out its
 * controls.
 */
#include "personnel/benefits/TfTbszt1.h"

#include "core/persons/PersonPanel.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/Confirm.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");

// The field is created without a parent; it gets one when it is added to a layout of the page.
QLineEdit* textField(const QString& name, int width, const QString& hint = {})
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(width);
    e->setToolTip(hint);
    return e;
}

QString dateText(const QDate& d)
{
    // An unknown date gives empty text. The pattern must stay one that DateEntry::read()
    // understands, because the birth date field is filled with this text and read back on saving.
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// The birth date field's text: none when nothing was typed, nullopt when the text is no date.
std::optional<QDate> dateOfField(const QString& text)
{
    const platform::DateEntry typed = platform::DateEntry::read(text);
    if (typed.state() == platform::DateEntry::State::NotADate)
        return std::nullopt;
    return typed.date();
}

} // namespace

TfTbszt1::TfTbszt1(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("fTbszt1"));
    setWindowTitle(QStringLiteral("Alapadatok TB ellátásokhoz"));
    buildLayout();
}

TfTbszt1::~TfTbszt1() = default;

void TfTbszt1::buildLayout()
{
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left);
    lSzemely_ = new QLabel;
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_ = new QLabel;
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont bold = lNev_->font();
    bold.setBold(true);
    lSzemely_->setFont(bold);
    lNev_->setFont(bold);
    // A plain label has no click signal, so presses on the name are caught in eventFilter().
    lNev_->installEventFilter(this);
    auto* head = new QHBoxLayout;
    head->addWidget(lSzemely_);
    head->addWidget(lNev_, 1);
    left->addLayout(head);

    persons_ = new PersonPanel(
        context_, QStringLiteral("dbgSzemely"),
        {{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
         {QStringLiteral("nev"), QStringLiteral("Név")},
         {QStringLiteral("enev"), QStringLiteral("Előnév")},
         {QStringLiteral("belep"), QStringLiteral("Belépés")},
         {QStringLiteral("kilep"), QStringLiteral("Kilépés")},
         {QStringLiteral("adosz"), QStringLiteral("Adószám")},
         {QStringLiteral("tajsz"), QStringLiteral("TAJ szám")},
         {QStringLiteral("neme"), QStringLiteral("Neme")},
         {QStringLiteral("szuldat"), QStringLiteral("Születési idő")}},
        {QStringLiteral("belep"), QStringLiteral("adosz"), QStringLiteral("tajsz"), QStringLiteral("neme")});
    dbgSzemely_ = persons_->grid();
    dbgSzemely_->setColumnWidth(0, 60);
    dbgSzemely_->setColumnWidth(1, 200);
    dbgSzemely_->setMinimumWidth(330);
    connect(persons_, &PersonPanel::personChanged, this, [this] { personChanged(); });
    // The order's statement is shown before the persons are read again.
    connect(persons_, &PersonPanel::orderChanged, this,
            [this] { context_.dialogs().information(persons_->list().statement().render().sql); });
    left->addWidget(persons_, 1);
    bSzures_ = platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("bSzures"));
    bVege_ = platform::NamedButton(QStringLiteral("Vége"), QStringLiteral("bVege"));
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(bSzures_);
    leftButtons->addStretch();
    leftButtons->addWidget(bVege_);
    left->addLayout(leftButtons);
    connect(bSzures_, &QPushButton::clicked, this, platform::guarded([this] { filter(); }));
    connect(bVege_, &QPushButton::clicked, this, &QWidget::close);

    pcLapok_ = new QTabWidget;
    pcLapok_->setObjectName(QStringLiteral("pcLapok"));
    pcLapok_->addTab(buildBasePage(), QStringLiteral("Alapadatok"));
    auto* monthsPage = new QWidget;
    auto* monthsLayout = new QVBoxLayout(monthsPage);
    dbgHonapok_ = platform::MakeListView(QStringLiteral("dbgHonapok"));
    months_ = new platform::QueryModel(this);
    months_->setColumns({{QStringLiteral("ev"), QStringLiteral("Év")},
                         {QStringLiteral("honap"), QStringLiteral("Hónap")},
                         {QStringLiteral("szem_id"), QStringLiteral("Azonosító")},
                         {QStringLiteral("csp1"), QStringLiteral("Ellátás")},
                         {QStringLiteral("egyedul"), QStringLiteral("Egyedülálló")}});
    dbgHonapok_->setModel(months_);
    monthsLayout->addWidget(dbgHonapok_);
    pcLapok_->addTab(monthsPage, QStringLiteral("Családi pótlék"));
    root->addWidget(pcLapok_, 1);
}

QWidget* TfTbszt1::buildBasePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* benefit = new QHBoxLayout;
    benefit->addWidget(new QLabel(QStringLiteral("Ellátás :")));
    lCsp1_ = new QLabel;
    lCsp1_->setObjectName(QStringLiteral("lCsp1"));
    lEv_ = new QLabel;
    lEv_->setObjectName(QStringLiteral("lEv"));
    lHonap_ = new QLabel;
    lHonap_->setObjectName(QStringLiteral("lHonap"));
    for (QLabel* l : {lCsp1_, lEv_, lHonap_})
        benefit->addWidget(l);
    benefit->addStretch();
    layout->addLayout(benefit);

    dbgEllatott_ = new QTableWidget(0, 5);
    dbgEllatott_->setObjectName(QStringLiteral("dbgEllatott"));
    dbgEllatott_->setHorizontalHeaderLabels({QStringLiteral("Ellátott neve"), QStringLiteral("TAJ szám"),
                                             QStringLiteral("Adószám"), QStringLiteral("Születési idő"),
                                             QStringLiteral("Kód")});
    dbgEllatott_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEllatott_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEllatott_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEllatott_->verticalHeader()->hide();
    dbgEllatott_->horizontalHeader()->setStretchLastSection(true);
    dbgEllatott_->setColumnWidth(0, 220);
    dbgEllatott_->setMinimumHeight(140);
    // Moving to another row refills the fields. reloadDependants() blocks this signal while it
    // fills the grid and calls ShowDependant() itself.
    connect(dbgEllatott_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { ShowDependant(); }));
    layout->addWidget(dbgEllatott_, 1);

    // Takes the smaller of the schema's column width and the fallback, so a field never accepts
    // more than a known column width. With a fallback of 50, a column of 40 gives 40, one of 60
    // gives 50, and a width of 0 or less, taken as not known, gives 50.
    const auto width = [](const char* column, int fallback) {
        const int w = database::columnWidth(QStringLiteral("zrk_csp"), QString::fromLatin1(column));
        return w > 0 ? std::min(w, fallback) : fallback;
    };
    eNev_ = textField(QStringLiteral("eNev"), width("nev", 50));
    eTaj_ = textField(QStringLiteral("eTaj"), width("tajszam", 9), QStringLiteral("Az ellátott TAJ száma"));
    eAdosz_ = textField(QStringLiteral("eAdosz"), width("adosz", 10), QStringLiteral("Az ellátott adószáma"));
    eAnev_ = textField(QStringLiteral("eAnev"), width("anev", 50));
    eFnev_ = textField(QStringLiteral("eFnev"), width("fnev", 50));
    // Only the digits 0 to 9 (editing keys still work).
    for (QLineEdit* digitsOnly : {eTaj_, eAdosz_})
        digitsOnly->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), digitsOnly));
    eSzuldat_ = new platform::DateField(QStringLiteral("eSzuldat"), QStringLiteral("Születési ideje"));
    cbKod_ = new QComboBox;
    cbKod_->setObjectName(QStringLiteral("cbKod"));
    // The entries go in unsorted because the combo box index is saved as the dependant's kod.
    cbKod_->addItems(BenefitBase::allowanceCodes());
    bAnyaDolgozo_ = platform::NamedButton(QStringLiteral("Dolgozó"), QStringLiteral("bAnyaDolgozo"));
    bApaDolgozo_ = platform::NamedButton(QStringLiteral("Dolgozó"), QStringLiteral("bApaDolgozo"));
    eAnev_->installEventFilter(this);
    eFnev_->installEventFilter(this);
    // Returns a handler that holds the target field and reads the person's name when the button is
    // clicked, so it follows the person chosen at that moment.
    const auto copyName = [this](QLineEdit* field) {
        return [this, field] { field->setText(persons_->value(QStringLiteral("nev")).toString().trimmed()); };
    };
    connect(bAnyaDolgozo_, &QPushButton::clicked, this, copyName(eAnev_));
    connect(bApaDolgozo_, &QPushButton::clicked, this, copyName(eFnev_));

    auto* fields = new QGridLayout;
    const auto add = [fields](int row, int column, const QString& caption, QWidget* field) {
        fields->addWidget(new QLabel(caption), row, column);
        fields->addWidget(field, row, column + 1);
    };
    fields->addWidget(new QLabel(QStringLiteral("Ellátott neve :")), 0, 0);
    fields->addWidget(eNev_, 0, 1, 1, 3);
    add(1, 0, QStringLiteral("TAJ száma :"), eTaj_);
    add(1, 2, QStringLiteral("Adószáma :"), eAdosz_);
    add(2, 0, QStringLiteral("Születési ideje :"), eSzuldat_);
    add(2, 2, QStringLiteral("Kód :"), cbKod_);
    add(3, 0, QStringLiteral("Anyja neve :"), eAnev_);
    fields->addWidget(bAnyaDolgozo_, 3, 2);
    add(4, 0, QStringLiteral("Apja neve :"), eFnev_);
    fields->addWidget(bApaDolgozo_, 4, 2);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    buttonPanel_ = new QWidget;
    auto* buttons = new QHBoxLayout(buttonPanel_);
    buttons->setContentsMargins(0, 0, 0, 0);
    bFelvitel_ = platform::NamedButton(QStringLiteral("Felvitel"), QStringLiteral("bFelvitel"));
    bModositas_ = platform::NamedButton(QStringLiteral("Módosítás"), QStringLiteral("bModositas"));
    bTorles_ = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("bTorles"));
    for (QPushButton* b : {bFelvitel_, bModositas_, bTorles_})
        buttons->addWidget(b);
    acceptPanel_ = new QWidget;
    auto* acceptRow = new QHBoxLayout(acceptPanel_);
    acceptRow->setContentsMargins(0, 0, 0, 0);
    bRendben_ = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("bRendben"));
    bMegsem_ = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem"));
    acceptRow->addWidget(bRendben_);
    acceptRow->addWidget(bMegsem_);
    cbEgyedul_ = new QCheckBox(QStringLiteral("Egyedülálló"));
    cbEgyedul_->setObjectName(QStringLiteral("cbEgyedul"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buttonPanel_);
    bottom->addWidget(acceptPanel_);
    bottom->addStretch();
    bottom->addWidget(cbEgyedul_);
    layout->addLayout(bottom);

    connect(bFelvitel_, &QPushButton::clicked, this,
            platform::guarded([this] { startEdit(QLatin1Char('I')); }));
    connect(bModositas_, &QPushButton::clicked, this,
            platform::guarded([this] { startEdit(QLatin1Char('U')); }));
    connect(bTorles_, &QPushButton::clicked, this, platform::guarded([this] { askDelete(); }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { accept(); }));
    connect(bMegsem_, &QPushButton::clicked, this, platform::guarded([this] { cancel(); }));
    // clicked comes from the user's own action and not from setChecked(), so showing another
    // person's flag does not lead to the question about saving.
    connect(cbEgyedul_, &QCheckBox::clicked, this,
            platform::guarded([this](bool on) { singleParentClicked(on); }));
    return page;
}

void TfTbszt1::Init()
{
    TDataModule1& dm = context_.requireDataModule(
        QStringLiteral("Az alapadatok TB ellátásokhoz ablakhoz nincs adatkapcsolat."));
    // The store must exist before persons_->reload() below, since a change of person runs
    // personChanged(), which reads through it.
    store_ = std::make_unique<BenefitBase>(dm.adoPeldany, UserIdText());
    beginSetUp();
    setWindowTitle(FunctionCaption(10));
    mode_ = QLatin1Char('Q');
    // A setting that is empty or not a number gives 0 and does not stop the set-up.
    const auto settingInt = [&dm](const QString& key) {
        bool ok = false;
        const int value = dm.GetSetting(key).trimmed().toInt(&ok);
        return ok ? value : 0;
    };
    // The period is read before the persons are loaded, because the month queries and the
    // single-parent flag of the first person already depend on it.
    month_ = settingInt(QStringLiteral("PWNAPHO"));
    year_ = settingInt(QStringLiteral("PWNAPEV"));
    persons_->reload();
    ApplyMode();
    pcLapok_->setCurrentIndex(0);
}

int TfTbszt1::currentPersonId() const
{
    return persons_->currentPersonId();
}

// Without a current person both labels are emptied and the reloads still run, so nothing of the
// previous person stays on the pages. The new person's dependants start at the first row.
void TfTbszt1::personChanged()
{
    const int id = currentPersonId();
    lSzemely_->setText(id > 0 ? persons_->value(QStringLiteral("szemely")).toString() : QString());
    lNev_->setText(id > 0 ? persons_->value(QStringLiteral("nev")).toString().trimmed() : QString());
    reloadMonths();
    reloadDependants(0);
}

void TfTbszt1::reloadMonths()
{
    const int id = currentPersonId();
    months_->setQuery(store_->months(id, year_));
    // Puts the cursor on the month of the period, if the year has a row for it.
    for (int row = 0; row < months_->rowCount(); ++row) {
        if (months_->value(row, QStringLiteral("honap")).toInt() == month_)
            dbgHonapok_->setCurrentIndex(months_->index(row, 0));
    }
    // Without a month row all three labels stay blank; a stored count of 0 is shown as "0"
    // together with its year and month.
    const std::optional<int> count = store_->monthCount(id, year_, month_);
    lCsp1_->setText(count ? QString::number(*count) : QString());
    lEv_->setText(count ? QString::number(year_) : QString());
    lHonap_->setText(count ? QString::number(month_) : QString());
}

void TfTbszt1::reloadDependants(int keepRow)
{
    const int id = currentPersonId();
    // Grid row r shows dependants_.at(r), and the other methods rely on that match. The grid must
    // therefore not be sorted or filtered apart from the list.
    dependants_ = id > 0 ? store_->dependants(id) : QList<BenefitDependant>();
    {
        // Setting the row count and the current cell would otherwise emit currentCellChanged and
        // run ShowDependant() on a half-filled grid. The block ends with this scope, and one call
        // after it fills the fields.
        const QSignalBlocker block(dbgEllatott_);
        dbgEllatott_->setRowCount(static_cast<int>(dependants_.size()));
        for (int r = 0; r < dependants_.size(); ++r) {
            const BenefitDependant& d = dependants_.at(r);
            // value() gives an empty text for a code outside the list, where at() would not allow
            // such an index.
            const QStringList cells{d.name, d.taj, d.taxId, dateText(d.birthDate),
                                    BenefitBase::allowanceCodes().value(d.code)};
            platform::SetRowTexts(dbgEllatott_, r, cells);
        }
        // The kept row is forced into the new range. If row 2 of three is deleted, two rows remain
        // and the cursor goes to row 1; a kept row of -1 becomes 0.
        if (!dependants_.isEmpty())
            dbgEllatott_->setCurrentCell(std::clamp(keepRow, 0, static_cast<int>(dependants_.size()) - 1), 0);
    }
    ShowDependant();
}

// Gives -1 both for an empty grid and for a row that the list does not have, so callers need only
// one test before they index dependants_.
int TfTbszt1::currentDependantRow() const
{
    const int row = dbgEllatott_->currentRow();
    return row >= 0 && row < dependants_.size() ? row : -1;
}

void TfTbszt1::ShowDependant()
{
    const int row = currentDependantRow();
    // Without a row an empty dependant is shown, which clears the texts and sets the code to
    // position 0.
    const BenefitDependant d = row >= 0 ? dependants_.at(row) : BenefitDependant{};
    eNev_->setText(d.name);
    eTaj_->setText(d.taj);
    eAdosz_->setText(d.taxId);
    eSzuldat_->setText(dateText(d.birthDate));
    // With ten entries a stored code of 12 shows position 9 and a negative one position 0, so the
    // combo box always has a current entry.
    cbKod_->setCurrentIndex(
        std::clamp(d.code, 0, static_cast<int>(BenefitBase::allowanceCodes().size()) - 1));
    eAnev_->setText(d.motherName);
    eFnev_->setText(d.fatherName);
    armed_ = false;
    // The flag belongs to the person's month and not to the dependant. Reading it here means that
    // each return to browsing through cancel() shows what is stored.
    cbEgyedul_->setChecked(currentPersonId() > 0 && store_->singleParent(currentPersonId(), year_, month_));
    armed_ = true;
}

void TfTbszt1::ApplyMode()
{
    // While an edit is open, the person list, the dependants, the filter and the exit are locked,
    // so the current person and row stay those the edit began with.
    const bool browsing = mode_ == QLatin1Char('Q');
    for (QWidget* w :
         std::initializer_list<QWidget*>{dbgSzemely_, dbgEllatott_, cbEgyedul_, bSzures_, bVege_})
        w->setEnabled(browsing);
    for (QWidget* w :
         std::initializer_list<QWidget*>{eNev_, eTaj_, eSzuldat_, cbKod_, eAdosz_, eAnev_, eFnev_})
        w->setEnabled(!browsing);
    buttonPanel_->setVisible(browsing);
    acceptPanel_->setVisible(!browsing);
    // Both copy buttons start disabled in every mode; eventFilter() enables them when the cursor
    // enters the name field they serve.
    bAnyaDolgozo_->setEnabled(false);
    bApaDolgozo_->setEnabled(false);
    // The page changes only while browsing.
    pcLapok_->setTabEnabled(1, browsing);
    // For a deletion the focus goes to the button that leaves the row alone, and for the other
    // edits to the first field.
    if (mode_ == QLatin1Char('D'))
        bMegsem_->setFocus();
    else if (!browsing)
        eNev_->setFocus();
    else
        dbgSzemely_->setFocus();
}

void TfTbszt1::ClearDependantFields()
{
    // The birth date field is a line edit as well, so it can be cleared in the same loop.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{eNev_, eTaj_, eAdosz_, eAnev_, eFnev_, eSzuldat_})
        e->clear();
    // A new dependant starts with position 1 of the allowance codes and not with the first entry.
    cbKod_->setCurrentIndex(BenefitBase::familyAllowance);
}

// Does nothing without a person, and an update also needs a current dependant. An update clears
// nothing, because the fields already show the row that is to be changed.
void TfTbszt1::startEdit(QChar mode)
{
    if (currentPersonId() <= 0)
        return;
    if (mode == QLatin1Char('U') && currentDependantRow() < 0)
        return;
    // The mode has to be set first, as ApplyMode() reads it.
    mode_ = mode;
    if (mode == QLatin1Char('I'))
        ClearDependantFields();
    ApplyMode();
}

void TfTbszt1::askDelete()
{
    if (currentDependantRow() < 0)
        return;
    if (Confirm(QStringLiteral("Valóban töröljem ?")) != ConfirmYes)
        return;
    // accept() chooses the write by the mode, so 'D' must be set before the call. Going through
    // accept() gives a deletion the same reload and recount as the other writes.
    mode_ = QLatin1Char('D');
    ApplyMode();
    accept();
}

BenefitDependant TfTbszt1::fieldValues() const
{
    BenefitDependant d;
    const int row = currentDependantRow();
    // An insert keeps id 0 here, although a row may still be current in the grid; accept() passes
    // the new key separately.
    if (row >= 0 && mode_ != QLatin1Char('I'))
        d.id = dependants_.at(row).id;
    d.personId = currentPersonId();
    d.name = eNev_->text().trimmed();
    d.taj = eTaj_->text().trimmed();
    d.taxId = eAdosz_->text().trimmed();
    // A field without a date gives an invalid QDate, which the store saves as NULL. Text that is
    // no date would end up the same way, but CheckDependant() has turned it away before accept()
    // gets here.
    d.birthDate = dateOfField(eSzuldat_->text()).value_or(QDate());
    // A combo box without a current entry has index -1, which is saved as 0.
    d.code = std::max(0, cbKod_->currentIndex());
    d.motherName = eAnev_->text().trimmed();
    d.fatherName = eFnev_->text().trimmed();
    return d;
}

void TfTbszt1::accept()
{
    bApaDolgozo_->setEnabled(false);
    // A failed check leaves the mode as it is, so the user can correct the field and press
    // "Rendben" again, or give up with "Mégsem".
    if (!CheckDependant())
        return;
    TDataModule1& dm = context_.requireDataModule({});
    const BenefitDependant d = fieldValues();
    if (mode_ == QLatin1Char('D'))
        store_->remove(d.id);
    else if (mode_ == QLatin1Char('I'))
        store_->insert(d, dm.NextId());
    else if (mode_ == QLatin1Char('U'))
        store_->update(d);
    // The row is noted before the reload, which rebuilds the grid. After a deletion the cursor
    // therefore lands on the row that moved up, or on the new last one.
    const int row = currentDependantRow();
    reloadDependants(row);
    // The recount has to follow the write and come before reloadMonths(); in another order the
    // labels and the month grid would show the figure from before the change.
    store_->recount(currentPersonId(), year_, month_);
    reloadMonths();
    // The write is already done, so this undoes nothing; it is the common way back to browsing.
    cancel();
}

void TfTbszt1::cancel()
{
    // After an insert, saved or given up, the cursor goes to the first row, which need not be the
    // new one.
    if (mode_ == QLatin1Char('I') && !dependants_.isEmpty())
        dbgEllatott_->setCurrentCell(0, 0);
    mode_ = QLatin1Char('Q');
    // Needed even after the move above: if row 0 was current already, the grid reports no change
    // and the fields would keep what was typed.
    ShowDependant();
    ApplyMode();
}

void TfTbszt1::RejectField(QLineEdit* field)
{
    context_.dialogs().information(requiredMessage);
    markInvalid(field, requiredMessage);
    fieldColours().setMarkClearedOnLeave(field);
    field->setFocus();
}

// Stops at the first problem, so the user deals with one field at a time. The birth date is
// checked before the tax number, because checkTaxId() compares the number with it.
bool TfTbszt1::CheckDependant()
{
    for (QLineEdit* field : {eNev_, eTaj_, eAdosz_, eAnev_, eFnev_}) {
        if (field->text().trimmed().isEmpty()) {
            RejectField(field);
            return false;
        }
    }
    // This tests whether the text could be read, not whether there is a date: an empty field gives
    // an invalid QDate inside a filled optional and passes.
    if (!dateOfField(eSzuldat_->text())) {
        markInvalid(eSzuldat_, QStringLiteral("A születési idő hibás"));
        eSzuldat_->setFocus();
        return false;
    }
    clearInvalid(eSzuldat_);
    // The tax number is not looked at until the TAJ number has passed.
    return checkTaj() && checkTaxId();
}

bool TfTbszt1::checkTaj()
{
    const int result = context_.dataModule->CheckTaj(eTaj_->text().trimmed());
    switch (result) {
    case 0:
        clearInvalid(eTaj_);
        eTaj_->setToolTip(QStringLiteral("TAJ szám "));
        return true;
    case 1:
        markInvalid(eTaj_, QStringLiteral("A TAJ szám hibás"));
        break;
    case 8:
        markInvalid(eTaj_, QStringLiteral("A TAJ szám rövid"));
        break;
    case 9:
        markInvalid(eTaj_, QStringLiteral("A TAJ szám hosszú"));
        break;
    // A result without a text of its own still refuses the number; the field just gets no new
    // mark.
    default:
        break;
    }
    return false;
}

bool TfTbszt1::checkTaxId()
{
    // The birth date goes along because results 2 and 3 say whether the number agrees with it. An
    // unknown date is passed as an invalid QDate.
    const int result = context_.dataModule->CheckTaxId(eAdosz_->text().trimmed(),
                                                       dateOfField(eSzuldat_->text()).value_or(QDate()));
    static const QMap<int, QString> reasons{
        {1, QStringLiteral("Az adóazonosító jel hibás")},
        {2, QStringLiteral("Az adóazonosító jel a születési dátumnak megfelel de a kontrollszám hibás")},
        {3, QStringLiteral("Az adóazonosító jel jó de a születési dátumnak nem felel meg")},
        {4, QStringLiteral("Az adóazonosító jel nem 8-al kezdődik")},
        {8, QStringLiteral("Az adóazonosító jel rövid")},
        {9, QStringLiteral("Az adóazonosító jel hosszú")}};
    if (result == 0) {
        clearInvalid(eAdosz_);
        eAdosz_->setToolTip(QStringLiteral("Adóazonosító jel"));
        return true;
    }
    // A result missing from the table adds no mark, but the number is refused all the same.
    if (reasons.contains(result))
        markInvalid(eAdosz_, reasons.value(result));
    return false;
}

void TfTbszt1::singleParentClicked(bool on)
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    if (armed_) {
        if (Confirm(QStringLiteral("Változott ! Elmentsem ?")) != ConfirmYes) {
            armed_ = false;
            // The box has already flipped when the click arrives, so a refusal has to put it back
            // to the opposite of the new state.
            cbEgyedul_->setChecked(!on);
            armed_ = true;
        } else {
            // Stamp and user are taken once, so the values shown in the boxes are the ones that
            // are saved.
            const QString stamp = NowText();
            const QString user = UserIdText();
            platform::Dialogs& dialogs = context_.dialogs();
            dialogs.information(BenefitBase::singleParentStatement() + QLatin1Char('#'));
            dialogs.information((on ? QStringLiteral("I") : QStringLiteral("N")) + QLatin1Char('#'));
            dialogs.information(stamp);
            dialogs.information(user);
            dialogs.information(QString::number(person));
            store_->setSingleParent(person, year_, month_, on, stamp, user);
        }
    }
    // Runs after a refusal too. cancel() then reads the flag from the store again, so the box ends
    // on the stored value whichever answer was given.
    store_->recount(person, year_, month_);
    reloadMonths();
    cancel();
}

void TfTbszt1::filter()
{
    persons_->filter(QStringLiteral("UTBSZT1"));
}

void TfTbszt1::ShowMode()
{
    context_.dialogs().information(QString(mode_));
}

bool TfTbszt1::canClose()
{
    // "Mégsem", and "Rendben" once its checks have passed, end in cancel(), which sets 'Q' again;
    // until then an edit is open.
    return mode_ == QLatin1Char('Q');
}

bool TfTbszt1::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the person's name shows the object name of the widget that has the focus, or an
    // empty text when none has it.
    if (watched == lNev_ && event->type() == QEvent::MouseButtonPress) {
        const QWidget* focused = QApplication::focusWidget();
        context_.dialogs().information(focused ? focused->objectName() : QString());
    } else if (event->type() == QEvent::FocusIn && mode_ != QLatin1Char('Q')) {
        // The button is not disabled again when the field loses the focus, because clicking it
        // takes the focus away and a disabled button would miss that click. Entering the father's
        // field switches off the mother's button.
        if (watched == eAnev_) {
            bAnyaDolgozo_->setEnabled(true);
        } else if (watched == eFnev_) {
            bAnyaDolgozo_->setEnabled(false);
            bApaDolgozo_->setEnabled(true);
        }
    }
    // Events go on to the base class even when they were used here, so the label and the name
    // fields still receive them.
    return platform::TaskWindow::eventFilter(watched, event);
}

// The controls are placed but not connected to anything here, and the context is not kept.
TfTbjogok::TfTbjogok(const WindowContext&, QWidget* parent) : platform::TaskWindow(parent)
{
    setObjectName(QStringLiteral("fTbjogok"));
    setWindowTitle(QStringLiteral("TB jogosultságok"));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* grid = platform::MakeListView(QStringLiteral("dbgSzemely"));
    left->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("bSzures")));
    auto* sort = platform::NamedButton(QStringLiteral("Rendezés"), QStringLiteral("bRendezes"));
    sort->setEnabled(false);
    // An explicit hide() outlasts the showing of the window, so this button, like the accept row
    // further down, stays out of sight until something shows it by name.
    sort->hide();
    buttons->addWidget(sort);
    buttons->addWidget(platform::NamedButton(QStringLiteral("Vége"), QStringLiteral("bVege")));
    left->addLayout(buttons);
    root->addLayout(left);
    auto* pages = new QTabWidget;
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* allowance = new QCheckBox(QStringLiteral("Családi pótlék :"));
    allowance->setObjectName(QStringLiteral("cbCsaladiPotlek"));
    auto* gyes = new QCheckBox(QStringLiteral("GYES"));
    gyes->setObjectName(QStringLiteral("cbGyes"));
    pageLayout->addWidget(allowance);
    pageLayout->addWidget(gyes);
    auto* accept = new QWidget;
    auto* acceptLayout = new QHBoxLayout(accept);
    acceptLayout->addWidget(platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("bRendben")));
    acceptLayout->addWidget(platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem")));
    accept->hide();
    pageLayout->addWidget(accept);
    pageLayout->addStretch();
    pages->addTab(page, QStringLiteral("Alapadatok"));
    root->addWidget(pages, 1);
}
