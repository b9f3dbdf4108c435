/*
 * Runs the window in which a person's dependants are browsed, added, changed and deleted. The
 * state is held in mode_: 'Q' is browsing, and 'I', 'U' and 'D' are insert, update and delete;
 * ApplyMode() sets the widgets to match. Choosing a person leads through personChanged() and
 * reloadDependants() to ShowDependant(), which fills the fields. The way back is save(), which
 * collects the fields with fieldValues(), writes through store_ and reloads. Init() has to run
 * before any person is shown, because it creates store_ and reads the year and month.
 */
#include "personnel/dependants/TfGyerektorzs.h"

#include "personnel/dependants/ContributionPage.h"

#include "core/persons/PersonPanel.h"
#include "core/session/DataModule.h"
#include "core/session/SessionCaption.h"
#include "core/session/SessionState.h"
#include "core/ui/Confirm.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString table = QStringLiteral("zrk_csp");

// The length limit comes from the database column, so longer input cannot be typed, and text set
// by code is cut as well. A width of 0 or less leaves the default limit of QLineEdit in place.
QLineEdit* field(const QString& name, const QString& column)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    const int width = database::columnWidth(table, column);
    if (width > 0)
        e->setMaxLength(width);
    return e;
}

// The pattern also accepts an empty text, so the field can be cleared. The validator restricts
// typing; text set by code, such as a stored value with other characters, is still shown. The
// field owns the validator and deletes it.
QLineEdit* digitsField(const QString& name, const QString& column)
{
    QLineEdit* e = field(name, column);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

TfGyerektorzs::TfGyerektorzs(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("fGyerektorzs"));
    setWindowTitle(QStringLiteral("Bevalláshoz törzs karbantartás"));
    buildLayout();
}

TfGyerektorzs::~TfGyerektorzs() = default;

// Widgets are created without a parent and get their owner when they are placed in a layout or tab
// that belongs to the window. The handlers of the fields and buttons are connected near the end,
// after the widgets they use exist.
void TfGyerektorzs::buildLayout()
{
    auto* root = new QHBoxLayout(this);
    // Of the columns in the last list, lnev is read later by the bAnya_ button and neme by
    // startEdit(), both through persons_->value(), so removing them here would break those places.
    persons_ = new PersonPanel(context_, QStringLiteral("DBGrid1"),
                               {{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                                {QStringLiteral("nev"), QStringLiteral("Név")}},
                               {QStringLiteral("enev"), QStringLiteral("lnev"), QStringLiteral("neme")});
    grid_ = persons_->grid();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 60);
    grid_->setMinimumWidth(280);
    connect(persons_, &PersonPanel::personChanged, this, [this] { personChanged(); });
    root->addWidget(persons_);

    auto* side = new QVBoxLayout;
    root->addLayout(side, 1);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pcLapok"));
    auto* dependantsPage = new QWidget;
    auto* right = new QVBoxLayout(dependantsPage);
    contributions_ = new ContributionPage;
    lDolgozo_ = new QLabel;
    lDolgozo_->setObjectName(QStringLiteral("lDolgozo"));
    QFont bold = lDolgozo_->font();
    bold.setBold(true);
    lDolgozo_->setFont(bold);
    lIdoszak_ = new QLabel;
    lIdoszak_->setObjectName(QStringLiteral("lIdoszak"));
    lGyerekszam_ = new QLabel;
    lGyerekszam_->setObjectName(QStringLiteral("lGyerekszam"));
    auto* head = new QHBoxLayout;
    head->addWidget(lDolgozo_, 1);
    head->addWidget(lIdoszak_);
    head->addWidget(lGyerekszam_);
    side->addLayout(head);
    side->addWidget(pages_, 1);
    pages_->addTab(dependantsPage, QStringLiteral("Eltartottak"));
    pages_->addTab(contributions_, QStringLiteral("Járulék"));

    gyerekGrid_ = new QTableWidget(0, 5);
    gyerekGrid_->setObjectName(QStringLiteral("DBGrid2"));
    gyerekGrid_->setHorizontalHeaderLabels({QStringLiteral("Ellátott neve"),
                                            QStringLiteral("Adóazonosító jel"), QStringLiteral("Született"),
                                            QStringLiteral("TAJ száma"), QStringLiteral("Kedvezmény kódja")});
    gyerekGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gyerekGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    gyerekGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gyerekGrid_->verticalHeader()->hide();
    gyerekGrid_->horizontalHeader()->setStretchLastSection(true);
    gyerekGrid_->setColumnWidth(0, 230);
    gyerekGrid_->setColumnWidth(1, 120);
    gyerekGrid_->setColumnWidth(2, 90);
    gyerekGrid_->setColumnWidth(3, 90);
    gyerekGrid_->setWordWrap(false);
    gyerekGrid_->setMinimumWidth(760);
    gyerekGrid_->setMinimumHeight(120);
    // A change of row fills the fields only while browsing, so it cannot overwrite what is being
    // typed during an insert or update.
    connect(gyerekGrid_, &QTableWidget::currentCellChanged, this, platform::guarded([this] {
                if (mode_ == QLatin1Char('Q'))
                    ShowDependant();
            }));
    right->addWidget(gyerekGrid_);

    eNev_ = field(QStringLiteral("eNevCsp"), QStringLiteral("nev"));
    eAdosz_ = digitsField(QStringLiteral("eAdoszCsp"), QStringLiteral("adosz"));
    eTaj_ = digitsField(QStringLiteral("eTajszamCsp"), QStringLiteral("tajszam"));
    eSzuldat_ = new QDateEdit;
    eSzuldat_->setObjectName(QStringLiteral("eSzuldatCsp"));
    eSzuldat_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    // A QDateEdit cannot be empty, so 1899.12.31 plays the part of a missing date. ShowDependant()
    // and startEdit() set it, and fieldValues() and checkTaxId() turn it back into an invalid
    // QDate. The special text has to be a blank, because Qt treats an empty one as not set and
    // would show the date.
    eSzuldat_->setMinimumDate(QDate(1899, 12, 31));
    eSzuldat_->setSpecialValueText(QStringLiteral(" ")); // the minimum stands for "no date"
    eSzulhely_ = field(QStringLiteral("eSzulhelyCsp"), QStringLiteral("szulhely"));
    eAnev_ = field(QStringLiteral("eAnevCsp"), QStringLiteral("anev"));
    eFnev_ = field(QStringLiteral("eFnevCsp"), QStringLiteral("fnev"));
    eIrsz_ = digitsField(QStringLiteral("eIrszCsp"), QStringLiteral("irsz"));
    eVaros_ = field(QStringLiteral("eVarosCsp"), QStringLiteral("varos"));
    eUtca_ = field(QStringLiteral("eUtcaCsp"), QStringLiteral("utca"));
    eUtcaj_ = field(QStringLiteral("eUtcajCsp"), QStringLiteral("utcaj"));
    eHsz_ = field(QStringLiteral("eHszCsp"), QStringLiteral("hsz"));
    eHadosz_ = digitsField(QStringLiteral("eHadoszCsp"), QStringLiteral("hadosz"));
    eHadosz_->setToolTip(QStringLiteral("(volt) házastárs/élettárs adóazonosító jele"));
    eHnev_ = field(QStringLiteral("eHnevCsp"), QStringLiteral("hnev"));
    bAnya_ = button(QStringLiteral("bAnya"), QStringLiteral("Dolgozó"));
    bApa_ = button(QStringLiteral("bApa"), QStringLiteral("Dolgozó"));
    bLakcim_ = button(QStringLiteral("bLakcim"), QStringLiteral("Állandó lakcím"));
    bLakcim_->setMinimumWidth(bLakcim_->sizeHint().width() + 12);

    auto* form = new QGridLayout;
    int row = 0;
    // The row counter is captured by reference, so each call fills one grid row and moves the
    // counter on for the next.
    const auto put = [&form, &row](const QString& caption, QWidget* w, QWidget* extra = nullptr) {
        form->addWidget(new QLabel(caption), row, 0);
        form->addWidget(w, row, 1);
        if (extra)
            form->addWidget(extra, row, 2);
        ++row;
    };
    put(QStringLiteral("Gyermek neve :"), eNev_);
    put(QStringLiteral("Adószáma :"), eAdosz_);
    put(QStringLiteral("TAJ száma :"), eTaj_);
    put(QStringLiteral("Születési ideje :"), eSzuldat_);
    put(QStringLiteral("Születési helye :"), eSzulhely_);
    put(QStringLiteral("Anyja neve :"), eAnev_, bAnya_);
    put(QStringLiteral("Apja neve :"), eFnev_, bApa_);
    // The address in two rows: postcode and city; street, kind of public place and house number.
    auto* address = new QGridLayout;
    eIrsz_->setFixedWidth(60);
    eHsz_->setFixedWidth(70);
    address->addWidget(eIrsz_, 0, 0);
    address->addWidget(eVaros_, 0, 1, 1, 2);
    address->addWidget(eUtca_, 1, 0, 1, 2);
    address->addWidget(eUtcaj_, 1, 2);
    address->addWidget(eHsz_, 1, 3);
    address->setColumnStretch(1, 2);
    address->setColumnStretch(2, 1);
    form->addWidget(new QLabel(QStringLiteral("lakcíme :")), row, 0);
    form->addLayout(address, row, 1);
    // The address block does not go through put(), so it moves the row counter on itself; without
    // that the spouse's tax id would land in the same row.
    form->addWidget(bLakcim_, row++, 2);
    put(QStringLiteral("Házastárs    Adószáma :"), eHadosz_);
    put(QStringLiteral("Neve : "), eHnev_);
    right->addLayout(form);

    // The month codes: the quality row and the entitlement row, January to December.
    auto* months = new QGridLayout;
    const QStringList qualityHints{
        QStringLiteral("0 nem beszámítható"), QStringLiteral("1 Kedvezményes"),
        QStringLiteral("2 Eltartott"),        QStringLiteral("3 Felváltva gondozott"),
        QStringLiteral("4 Beteg gyermek"),    QStringLiteral("5 Felváltva gondozott beteg gyermek ")};
    const QStringList entitlementHints{QStringLiteral("a Gyermek után családi pótlékra jogosult"),
                                       QStringLiteral("b Várandós"),
                                       QStringLiteral("c Családi pótlékra saját jogán jogosult"),
                                       QStringLiteral("d Rokkantsági járadékban részesül")};
    months->addWidget(new QLabel(QStringLiteral("Eltartotti minőség")), 1, 0);
    months->addWidget(new QLabel(QStringLiteral("Jogosultság jogcíme")), 2, 0);
    // Column 0 holds the captions, so month index m stands in column m + 1 and its fields are
    // named from 1: index 0 gives eMin1 and eJog1. The fields are added to quality_ and
    // entitlement_ in month order, which ShowDependant() and fieldValues() rely on when they use
    // the index as the month. The limit of one character matches the single place each code has in
    // the stored text.
    for (int m = 0; m < monthcodes::months; ++m) {
        months->addWidget(new QLabel(QString::number(m + 1)), 0, m + 1, Qt::AlignCenter);
        for (int kind = 0; kind < 2; ++kind) {
            auto* e = new QLineEdit;
            e->setObjectName((kind == 0 ? QStringLiteral("eMin") : QStringLiteral("eJog")) +
                             QString::number(m + 1));
            e->setMaxLength(1);
            e->setFixedWidth(26);
            e->setAlignment(Qt::AlignCenter);
            e->setToolTip((kind == 0 ? qualityHints : entitlementHints).join(QLatin1Char('\n')));
            months->addWidget(e, kind + 1, m + 1);
            (kind == 0 ? quality_ : entitlement_) << e;
        }
    }
    bMind1_ = button(QStringLiteral("bMind1"), QStringLiteral("Mind 1"));
    bMind2_ = button(QStringLiteral("bMind2"), QStringLiteral("Mind 2"));
    bMind4_ = button(QStringLiteral("bMind4"), QStringLiteral("Mind a"));
    months->addWidget(bMind1_, 1, 13);
    months->addWidget(bMind2_, 1, 14);
    months->addWidget(bMind4_, 2, 13);
    right->addLayout(months);

    cbMegoszt_ = new QCheckBox(QStringLiteral("Megosztva érvényesíti"));
    cbMegoszt_->setObjectName(QStringLiteral("cb_k_gyerek_megoszt"));
    right->addWidget(cbMegoszt_);

    commandPanel_ = new QWidget;
    auto* commands = new QHBoxLayout(commandPanel_);
    bFelvitel_ = button(QStringLiteral("bFelvitel"), QStringLiteral("Felvitel"));
    bModositas_ = button(QStringLiteral("bModositas"), QStringLiteral("Módosítás"));
    bTorles_ = button(QStringLiteral("bTorles"), QStringLiteral("Törlés"));
    for (QPushButton* b : {bFelvitel_, bModositas_, bTorles_})
        commands->addWidget(b);
    acceptPanel_ = new QWidget;
    auto* accept = new QHBoxLayout(acceptPanel_);
    bRendben_ = button(QStringLiteral("bRendben"), QStringLiteral("Rendben"));
    bMegsem_ = button(QStringLiteral("bMegsem"), QStringLiteral("Mégsem"));
    accept->addWidget(bRendben_);
    accept->addWidget(bMegsem_);
    bVege_ = button(QStringLiteral("bVege"), QStringLiteral("Vége"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(commandPanel_);
    bottom->addWidget(acceptPanel_);
    bottom->addStretch(1);
    right->addLayout(bottom);
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(bVege_);
    side->addLayout(end);

    // These are the widgets ApplyMode() enables for editing and locks while browsing. bAnya_ and
    // bApa_ are left out because startEdit() enables just one of them. cbMegoszt_ is left out too:
    // it belongs to the person's month row and is written as soon as it is clicked.
    dependantFields_ = {eNev_,  eAdosz_, eTaj_, eSzuldat_, eSzulhely_, eAnev_,  eFnev_,  eIrsz_,  eVaros_,
                        eUtca_, eUtcaj_, eHsz_, eHadosz_,  eHnev_,     bMind1_, bMind2_, bMind4_, bLakcim_};
    for (QLineEdit* e : quality_ + entitlement_)
        dependantFields_ << e;

    connect(bFelvitel_, &QPushButton::clicked, this,
            platform::guarded([this] { startEdit(QLatin1Char('I')); }));
    connect(bModositas_, &QPushButton::clicked, this, platform::guarded([this] {
                if (currentDependantRow() >= 0)
                    startEdit(QLatin1Char('U'));
            }));
    // After the question is answered with yes, the delete runs at once through save(), without the
    // accept buttons in between. The mode has to be set first, as save() chooses the operation by
    // it.
    connect(bTorles_, &QPushButton::clicked, this, platform::guarded([this] {
                if (currentDependantRow() < 0 || Confirm(QStringLiteral("Valóban töröljem ?")) != ConfirmYes)
                    return;
                mode_ = QLatin1Char('D');
                save();
            }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
    connect(bMegsem_, &QPushButton::clicked, this, platform::guarded([this] { cancel(); }));
    // With the flag set, canClose() agrees without asking; windowClosed() takes it back.
    connect(bVege_, &QPushButton::clicked, this, [this] {
        closingAllowed_ = true;
        close();
    });
    // The handlers below capture this helper by value, because they outlive the local variable.
    const auto fillAll = [](const QList<QLineEdit*>& fields, const QString& code) {
        for (QLineEdit* e : fields)
            e->setText(code);
    };
    connect(bMind1_, &QPushButton::clicked, this,
            [this, fillAll] { fillAll(quality_, QStringLiteral("1")); });
    connect(bMind2_, &QPushButton::clicked, this,
            [this, fillAll] { fillAll(quality_, QStringLiteral("2")); });
    connect(bMind4_, &QPushButton::clicked, this,
            [this, fillAll] { fillAll(entitlement_, QStringLiteral("a")); });
    connect(bAnya_, &QPushButton::clicked, this,
            [this] { eAnev_->setText(persons_->value(QStringLiteral("lnev")).toString()); });
    connect(bApa_, &QPushButton::clicked, this,
            [this] { eFnev_->setText(persons_->value(QStringLiteral("nev")).toString()); });
    connect(bLakcim_, &QPushButton::clicked, this, platform::guarded([this] { fillFromEmployeeAddress(); }));
    // textChanged is also sent when code sets the text, so the check runs when ShowDependant()
    // loads a dependant, not just on typing.
    connect(eAdosz_, &QLineEdit::textChanged, this, platform::guarded([this] { checkTaxId(); }));
    // clicked comes from the user and not from setChecked(), so loading the flag does not write it
    // back. The change goes straight to the month row in any mode, and "Mégsem" does not undo it.
    connect(cbMegoszt_, &QCheckBox::clicked, this, platform::guarded([this](bool on) {
                if (handlersActive_ && currentPersonId() > 0)
                    store_->setJointClaim(currentPersonId(), year_, month_, on);
            }));
}

// The order matters: store_, mode_, month_ and year_ must be set before persons_->reload(),
// because a change of person runs personChanged(), which reads from the store for that year and
// month.
void TfGyerektorzs::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A gyerektörzshöz nincs adatkapcsolat."));
    store_ = std::make_unique<DependantStore>(dm.adoPeldany, UserIdText());
    contributions_->setStore(store_.get());
    beginSetUp();
    setWindowTitle(FunctionCaption(4) + SessionCaption(&dm));
    mode_ = QLatin1Char('Q');
    // A setting that is missing or not a number counts as 0, while spaces around a number are
    // ignored, so " 5 " gives 5. With month 0 the period query in personChanged() finds no row.
    const auto settingInt = [&dm](const QString& key) {
        bool ok = false;
        const int value = dm.GetSetting(key).trimmed().toInt(&ok);
        return ok ? value : 0;
    };
    month_ = settingInt(QStringLiteral("PWNAPHO"));
    year_ = settingInt(QStringLiteral("PWNAPEV"));
    persons_->reload();
    ApplyMode();
    closingAllowed_ = false;
}

int TfGyerektorzs::currentPersonId() const
{
    return persons_->currentPersonId();
}

// The period label gets a year and month only if the person has a zrk_havi row for the set period;
// otherwise the caption stands alone. Both tabs are then reloaded for the new person, with the
// first dependant selected.
void TfGyerektorzs::personChanged()
{
    const int id = currentPersonId();
    lDolgozo_->setText(id > 0 ? persons_->value(QStringLiteral("szemely")).toString() + QLatin1Char(' ') +
                                    persons_->value(QStringLiteral("nev")).toString()
                              : QString());
    platform::Query q(
        context_.dataModule->adoPeldany,
        QStringLiteral("SELECT ev, honap FROM zrk_havi WHERE szem_id = :p AND ev = :e AND honap = :h "
                       "AND honap > 0"));
    q.bind(QStringLiteral("p"), id).bind(QStringLiteral("e"), year_).bind(QStringLiteral("h"), month_).open();
    lIdoszak_->setText(
        QStringLiteral("Időszak : ") +
        (q.isEmpty() ? QString() : q.field(0).asString() + QLatin1Char('.') + q.field(1).asString()));
    reloadDependants(0);
    contributions_->reload(id, year_);
}

// keepRow is a wish, not a promise: it is brought into the range of the new list. After deleting
// row 2 of three dependants, two remain and row 1 is selected; a keepRow of -1 selects row 0.
// Without a selected person the list is empty.
void TfGyerektorzs::reloadDependants(int keepRow)
{
    dependants_ = currentPersonId() > 0 ? store_->list(currentPersonId()) : QList<Dependant>();
    // Filling the grid and setting the current cell would send currentCellChanged and show
    // dependants halfway through. With the signals blocked, the fields are filled once, by the
    // call at the end.
    const QSignalBlocker block(gyerekGrid_);
    gyerekGrid_->setRowCount(static_cast<int>(dependants_.size()));
    for (int r = 0; r < dependants_.size(); ++r) {
        const Dependant& d = dependants_.at(r);
        const QStringList cells{d.name, d.taxId, dateText(d.birthDate), d.taj, d.months};
        platform::SetRowTexts(gyerekGrid_, r, cells);
    }
    // An empty list must skip this, since std::clamp needs an upper limit that is not below the
    // lower one, and here it would be -1.
    if (!dependants_.isEmpty())
        gyerekGrid_->setCurrentCell(std::clamp(keepRow, 0, static_cast<int>(dependants_.size()) - 1), 0);
    ShowDependant();
}

// The grid row doubles as the index into dependants_, so it is checked against the list as well;
// -1 means that nothing is selected.
int TfGyerektorzs::currentDependantRow() const
{
    const int row = gyerekGrid_->currentRow();
    return row >= 0 && row < dependants_.size() ? row : -1;
}

// Without a selected row an empty Dependant is shown, which blanks the fields of the previous one.
void TfGyerektorzs::ShowDependant()
{
    const int row = currentDependantRow();
    const Dependant d = row >= 0 ? dependants_.at(row) : Dependant();
    // The birth date first: the tax id's check on its change compares with it.
    eSzuldat_->setDate(d.birthDate.isValid() ? d.birthDate : eSzuldat_->minimumDate());
    eNev_->setText(d.name);
    eAdosz_->setText(d.taxId);
    eTaj_->setText(d.taj);
    eSzulhely_->setText(d.birthPlace);
    eAnev_->setText(d.motherName);
    eFnev_->setText(d.fatherName);
    eIrsz_->setText(d.postcode);
    eVaros_->setText(d.city);
    eUtca_->setText(d.street);
    eUtcaj_->setText(d.streetKind);
    eHsz_->setText(d.houseNumber);
    eHadosz_->setText(d.spouseTaxId);
    eHnev_->setText(d.spouseName);
    // Index m reads character m for quality and 12 + m for entitlement, so December takes
    // characters 11 and 23.
    for (int m = 0; m < monthcodes::months; ++m) {
        quality_.at(m)->setText(monthcodes::at(d.months, m));
        entitlement_.at(m)->setText(monthcodes::at(d.months, monthcodes::months + m));
    }
    // The flag belongs to the person's month, so it is the same for each of the person's
    // dependants. The checkbox handler is switched off while the box is set, so that loading
    // cannot count as a change.
    handlersActive_ = false;
    const DependantStore::MonthFlags flags = store_->monthFlags(currentPersonId(), year_, month_);
    cbMegoszt_->setChecked(flags.jointClaim);
    handlersActive_ = true;
    lGyerekszam_->setText(QStringLiteral("Gyerekszám : ") + QString::number(dependants_.size()));
}

// Outside browsing both grids are locked, because save() takes the person and the dependant from
// their current rows and those must not change during an edit. "Vége" is locked as well, so an
// edit ends with one of the accept buttons or with the question in canClose().
void TfGyerektorzs::ApplyMode()
{
    const bool browsing = mode_ == QLatin1Char('Q');
    commandPanel_->setVisible(browsing);
    acceptPanel_->setVisible(!browsing);
    grid_->setEnabled(browsing);
    gyerekGrid_->setEnabled(browsing);
    bVege_->setEnabled(browsing);
    for (QWidget* w : dependantFields_)
        w->setEnabled(!browsing);
    bAnya_->setEnabled(false);
    bApa_->setEnabled(false);
    if (mode_ == QLatin1Char('D'))
        bMegsem_->setFocus();
    else if (browsing)
        grid_->setFocus();
    else
        eNev_->setFocus();
}

// Does nothing without a selected person, since a dependant needs an owner. An update keeps the
// values already in the fields; an insert clears them and sets the 24 month codes to "0", the same
// start that monthcodes::initial() describes.
void TfGyerektorzs::startEdit(QChar mode)
{
    if (currentPersonId() <= 0)
        return;
    mode_ = mode;
    if (mode == QLatin1Char('I')) {
        ShowDependant();
        for (QLineEdit* e : {eNev_, eAdosz_, eTaj_, eSzulhely_, eAnev_, eFnev_, eIrsz_, eVaros_, eUtca_,
                             eUtcaj_, eHsz_, eHadosz_, eHnev_})
            e->clear();
        // The date is reset after the texts, because clearing eAdosz_ runs checkTaxId(), which can
        // put a date in this field.
        eSzuldat_->setDate(eSzuldat_->minimumDate());
        for (QLineEdit* e : quality_ + entitlement_)
            e->setText(QStringLiteral("0"));
    }
    ApplyMode();
    // The employee is one of the parents, so only the matching button is offered: a neme of 2
    // enables bAnya_, any other value bApa_. This must follow ApplyMode(), which turns both off.
    const bool mother = persons_->value(QStringLiteral("neme")).toInt() == 2;
    (mother ? bAnya_ : bApa_)->setEnabled(true);
}

// For an update or delete the copy starts from the listed row, so that the id and the disabled
// value, which have no field here, are carried along. For an insert it starts empty with id 0, and
// save() draws the real id.
Dependant TfGyerektorzs::fieldValues() const
{
    Dependant d;
    const int row = currentDependantRow();
    if (row >= 0 && mode_ != QLatin1Char('I'))
        d = dependants_.at(row);
    d.personId = currentPersonId();
    d.name = eNev_->text();
    d.taxId = eAdosz_->text();
    d.taj = eTaj_->text();
    // An empty birth date is stored as none.
    d.birthDate = eSzuldat_->date() == eSzuldat_->minimumDate() ? QDate() : eSzuldat_->date();
    d.birthPlace = eSzulhely_->text();
    d.motherName = eAnev_->text();
    d.fatherName = eFnev_->text();
    d.postcode = eIrsz_->text();
    d.city = eVaros_->text();
    d.street = eUtca_->text();
    d.streetKind = eUtcaj_->text();
    d.houseNumber = eHsz_->text();
    d.spouseTaxId = eHadosz_->text();
    d.spouseName = eHnev_->text();
    QStringList quality, entitlement;
    for (int m = 0; m < monthcodes::months; ++m) {
        quality << quality_.at(m)->text();
        entitlement << entitlement_.at(m)->text();
    }
    d.months = monthcodes::join(quality, entitlement);
    return d;
}

void TfGyerektorzs::save()
{
    const QDateTime now = platform::Clock::now();
    // The fields are collected before mode_ changes, because fieldValues() looks at mode_ to
    // decide whether the listed row's id is kept.
    const Dependant d = fieldValues();
    int keep = currentDependantRow();
    if (mode_ == QLatin1Char('D')) {
        store_->remove(d.id);
    } else if (mode_ == QLatin1Char('I')) {
        const int id = context_.dataModule->NextId();
        store_->insert(d, id, now);
        // The list is ordered by birth date, so the new row can land anywhere: a child older than
        // the others comes first, at row 0. The list is reloaded here to find the row by its id,
        // and the reload at the end selects it.
        mode_ = QLatin1Char('Q');
        reloadDependants(0);
        for (int r = 0; r < dependants_.size(); ++r)
            if (dependants_.at(r).id == id)
                keep = r;
    } else if (mode_ == QLatin1Char('U')) {
        store_->update(d, now);
    }
    // Browsing must be set before ApplyMode(), which reads it. After a delete, keep still holds
    // the old row number, so the dependant that moved up into that place is selected, or the last
    // one if there is none.
    mode_ = QLatin1Char('Q');
    reloadDependants(keep);
    ApplyMode();
}

// Typed values are dropped by reading the list again. A cancelled insert goes back to the first
// dependant, a cancelled update to the one being edited.
void TfGyerektorzs::cancel()
{
    const int keep = mode_ == QLatin1Char('I') ? 0 : currentDependantRow();
    mode_ = QLatin1Char('Q');
    reloadDependants(keep);
    ApplyMode();
}

// Takes the person's address row of type 'AL' and cuts each part to the length its field allows.
// Without such a row the fields keep what they have. Nothing is stored until save().
void TfGyerektorzs::fillFromEmployeeAddress()
{
    platform::Query q(
        context_.dataModule->adoPeldany,
        QStringLiteral("SELECT irsz, varos, utca, jelleg, hazszam FROM zrk_cim WHERE szem_id = :p "
                       "AND tipus = 'AL'"));
    q.bind(QStringLiteral("p"), currentPersonId()).open();
    if (q.isEmpty())
        return;
    eIrsz_->setText(q.field(0).asString().left(eIrsz_->maxLength()));
    eVaros_->setText(q.field(1).asString().left(eVaros_->maxLength()));
    eUtca_->setText(q.field(2).asString().left(eUtca_->maxLength()));
    eUtcaj_->setText(q.field(3).asString().left(eUtcaj_->maxLength()));
    eHsz_->setText(q.field(4).asString().left(eHsz_->maxLength()));
}

// The tax id check on every change of the field's text: the reason as the hint, fuchsia for codes 1
// to 9; a valid id that does not match the birth date (code 3) puts its own birth date in the field.
void TfGyerektorzs::checkTaxId()
{
    if (!context_.dataModule)
        return;
    TDataModule1& dm = *context_.dataModule;
    const QDate born = eSzuldat_->date() == eSzuldat_->minimumDate() ? QDate() : eSzuldat_->date();
    platform::StoredProc check(dm.adoPeldany, QStringLiteral("ZRK_ell_adoazon"));
    check.declareParameters();
    check.param(QStringLiteral("@adosz")).setValue(eAdosz_->text());
    check.param(QStringLiteral("@szuldat")).setValue(born.isValid() ? QVariant(born) : QVariant());
    check.param(QStringLiteral("@hibakod")).setValue(0);
    check.param(QStringLiteral("@hiba")).setValue(QString());
    check.execProc();
    const int code = check.param(QStringLiteral("@hibakod")).asInt();
    static const QHash<int, QString> hints{
        {0, QStringLiteral("Az ellátott adóazonosító jele")},
        {1, QStringLiteral("Az adóazonosító jel hibás")},
        {2, QStringLiteral("Az adóazonosító jel a születési dátumnak megfelel de kontrollszám hibás")},
        {3, QStringLiteral("Az adóazonosító jel jó de a születési dátumnak nem felel meg")},
        {4, QStringLiteral("Az adóazonosító jel nem 8-al kezdődik")},
        {8, QStringLiteral("Az adóazonosító jel rövid")},
        {9, QStringLiteral("Az adóazonosító jel hosszú")}};
    // Codes without a text in the table, such as 5, show the message the procedure gave in @hiba.
    const QString hint = hints.value(code, check.param(QStringLiteral("@hiba")).asString());
    // Code 3 is not marked and gets the ordinary hint of code 0, because the id itself is good and
    // the birth date is what gets replaced below. Code 8, for example, marks the field and shows
    // that the id is short.
    if (code >= 1 && code <= 9 && code != 3)
        markInvalid(eAdosz_, hint);
    else
        clearInvalid(eAdosz_);
    eAdosz_->setToolTip(code == 3 ? hints.value(0) : hint);
    if (code != 3)
        return;
    platform::StoredProc derive(dm.adoPeldany, QStringLiteral("ZRK_bf_adosztoszuldat"));
    derive.declareParameters();
    derive.param(QStringLiteral("@adosz")).setValue(eAdosz_->text());
    derive.param(QStringLiteral("@szuldat")).setValue(QStringLiteral("2011.01.01"));
    derive.execProc();
    const QDate derived =
        QDate::fromString(derive.param(QStringLiteral("@szuldat")).asString(), QStringLiteral("yyyy.MM.dd"));
    // Setting the date does not start another check, since only the tax id field is connected to
    // it. A text that is not a date in this form leaves the field as it was.
    if (derived.isValid())
        eSzuldat_->setDate(derived);
    // The check also runs while a dependant is being loaded for browsing, when the fields are
    // disabled; the focus must then stay where it is.
    if (eTaj_->isEnabled() && isVisible())
        eTaj_->setFocus();
}

// Browsing has nothing to lose, so it closes without a question. Answering no keeps the mode and
// the typed values, so the edit can go on.
bool TfGyerektorzs::canClose()
{
    if (closingAllowed_ || mode_ == QLatin1Char('Q'))
        return true;
    if (!context_.dialogs().confirm(closeQuestion))
        return false;
    // Agreeing gives up the edit without writing it, and the widgets go back to the browsing
    // state.
    mode_ = QLatin1Char('Q');
    ApplyMode();
    return true;
}

// The permission given by "Vége" holds for one closing; if it stayed set, a later closing during
// an edit would skip the question.
void TfGyerektorzs::windowClosed()
{
    closingAllowed_ = false;
}
