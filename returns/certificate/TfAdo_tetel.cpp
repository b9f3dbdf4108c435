/*
 * Drives the window for one year's tax certificate, from listing the persons to editing lines and
 * starting the collection, print and file jobs. Init() must follow construction, because it sets
 * the year and opens the list. Data then flows from openPersons() through personChanged() and
 * loadLines() to showLine(), and saveLine() re-enters that path at loadLines(). Two shared flags
 * steer it: loading_ silences the selection handlers while a list is refilled, and editing_ locks
 * the lists while typed values are unsaved. Jobs take their persons from list_, the select kept by
 * the last openPersons().
 */
#include "returns/certificate/TfAdo_tetel.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "returns/certificate/TfKifzar_tarolt2.h"
#include "returns/forms/M29File.h"
#include "returns/forms/Return2053File.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Message handed to each requireDataModule() call in this window.
const QString noConnection = QStringLiteral("Az M30-as nyomtatványhoz nincs adatkapcsolat.");

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The parent decides the grouping: Qt makes radio buttons with the same parent exclusive, so each
// pair must be created on its own group box. With the window as a common parent, choosing a scope
// would clear the choice of the person list.
QRadioButton* radio(const QString& text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

// The list's columns that a click on a title orders by, as the runner's selection orders them.
QString orderExpression(const QString& field)
{
    return QStringLiteral("s.") + field;
}

} // namespace

// Needs no data connection, as it only builds and wires the controls. year_ stays 0 and the list
// empty until Init() is called.
TfAdo_tetel::TfAdo_tetel(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfAdo_tetel"));
    setWindowTitle(QStringLiteral("M30-as nyomtatvány"));
    buildLayout();
}

// Defined here because the header only forward-declares TfKifzar_tarolt2: the unique_ptr member
// needs the complete type to delete it.
TfAdo_tetel::~TfAdo_tetel() = default;

// Creates the controls first and connects them afterwards, so the initial setChecked() calls and
// the added tabs set off no handler. Handlers that can fail run through platform::guarded or
// runGuarded.
void TfAdo_tetel::buildLayout()
{
    // Left: the persons of the year and the two "Tételek" groups.
    persons_ = new platform::DataGrid(this);
    persons_->setObjectName(QStringLiteral("DBGrid1"));
    personModel_ = new platform::QueryModel(this);
    // The order of these three columns is repeated in runnerSelection(), which turns the sorted
    // column's index back into a field name. Change both together.
    personModel_->setColumns({{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                              {QStringLiteral("nev"), QStringLiteral("Név")},
                              {QStringLiteral("kilep"), QStringLiteral("Kilépés")}});
    persons_->setQueryModel(personModel_);
    persons_->verticalHeader()->hide();
    persons_->horizontalHeader()->setStretchLastSection(true);
    persons_->setColumnWidth(0, 60);
    persons_->setColumnWidth(1, 260);
    persons_->setMinimumSize(440, 420);
    persons_->setWordWrap(false);
    // With this policy Qt builds the context menu from the actions added to the grid below.
    persons_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [name, lines] :
         {std::pair{QStringLiteral("QueryText"), false}, {QStringLiteral("qM30"), true}}) {
        auto* action = new QAction(name, persons_);
        action->setObjectName(name);
        persons_->addAction(action);
        // A structured binding can't be captured by a lambda before C++20, hence the plain copy.
        const bool showLines = lines;
        connect(action, &QAction::triggered, this,
                platform::guarded([this, showLines] { showQueryText(showLines); }));
    }
    personId_ = new QLabel(this);
    personId_->setObjectName(QStringLiteral("lSzemId"));

    auto* scopeBox = new QGroupBox(QStringLiteral("Tételek"), this);
    scopeBox->setObjectName(QStringLiteral("rgTetelek"));
    scopeActive_ = radio(QStringLiteral(" Csak a bal oldalon aktív"), QStringLiteral("rbAktiv"), scopeBox);
    scopeAll_ = radio(QStringLiteral("Bal oldali összes"), QStringLiteral("rbOsszes"), scopeBox);
    scopeActive_->setChecked(true);
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    scopeLayout->addWidget(scopeActive_);
    scopeLayout->addWidget(scopeAll_);
    auto* listBox = new QGroupBox(QStringLiteral("Tételek"), this);
    listBox->setObjectName(QStringLiteral("rgLista"));
    everyone_ = radio(QStringLiteral("Mindenki"), QStringLiteral("rbMindenki"), listBox);
    atYearEnd_ =
        radio(QStringLiteral("Csak az év végén állományban lévők"), QStringLiteral("rbEvvege"), listBox);
    everyone_->setChecked(true);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(everyone_);
    listLayout->addWidget(atYearEnd_);
    auto* groups = new QHBoxLayout;
    groups->addWidget(scopeBox);
    groups->addWidget(listBox);

    auto* left = new QVBoxLayout;
    left->addWidget(persons_, 1);
    left->addWidget(personId_);
    left->addLayout(groups);

    // Page "Adatok".
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* dataPage = new QWidget(pages_);
    dataPage->setObjectName(QStringLiteral("tsAdatok"));
    collect_ = button(QStringLiteral("Gyüjtés"), QStringLiteral("bGyujtes"), dataPage);
    print_ = button(QStringLiteral("Nyomtatás"), QStringLiteral("bNyomtatas"), dataPage);
    declaration_ = button(QStringLiteral("Nyilatkozat"), QStringLiteral("bNyilatkozat"), dataPage);
    groupCalc_ = button(QStringLiteral("Csoportos számfejtés"), QStringLiteral("bCsoportos"), dataPage);
    quickList_ = button(QStringLiteral("Gyorslista"), QStringLiteral("bGyorslista"), dataPage);
    file2053_ = button(QStringLiteral("Személytörzs -> 2053"), QStringLiteral("bSzt1253"), dataPage);
    filter_ = button(QStringLiteral("Szűrés"), QStringLiteral("bSzures"), dataPage);
    for (QPushButton* hidden : {declaration_, groupCalc_, quickList_})
        hidden->hide();
    dateLine_ = new QGroupBox(dataPage);
    dateLine_->setObjectName(QStringLiteral("rgKeltezes"));
    dateYes_ = radio(QStringLiteral("Igen,"), QStringLiteral("rbKeltIgen"), dateLine_);
    dateNo_ = radio(QStringLiteral("Nem."), QStringLiteral("rbKeltNem"), dateLine_);
    auto* dateLayout = new QHBoxLayout(dateLine_);
    dateLayout->addWidget(dateYes_);
    dateLayout->addWidget(dateNo_);
    dateLayout->addStretch();
    wait_ = new QLabel(QStringLiteral("Kis türelmet!"), dataPage);
    wait_->setObjectName(QStringLiteral("lTurelem"));
    wait_->hide();
    count_ = new QLabel(dataPage);
    count_->setObjectName(QStringLiteral("lDarab"));
    count_->hide();
    auto* dataLayout = new QGridLayout(dataPage);
    dataLayout->addWidget(collect_, 0, 0);
    dataLayout->addWidget(print_, 0, 1);
    dataLayout->addWidget(declaration_, 1, 0);
    dataLayout->addWidget(groupCalc_, 1, 1);
    dataLayout->addWidget(quickList_, 2, 0);
    dataLayout->addWidget(file2053_, 3, 0);
    dataLayout->addWidget(filter_, 3, 1);
    dataLayout->addWidget(dateLine_, 4, 0, 1, 2);
    dataLayout->addWidget(wait_, 5, 0);
    dataLayout->addWidget(count_, 5, 1);
    dataLayout->setRowStretch(6, 1);
    pages_->addTab(dataPage, QStringLiteral("Adatok"));

    // Page "M30".
    auto* m30 = new QWidget(pages_);
    m30->setObjectName(QStringLiteral("tsM30"));
    filledOnly_ = new QCheckBox(QStringLiteral("Csak a kitöltött sorok"), m30);
    filledOnly_->setObjectName(QStringLiteral("cbKitoltott"));
    broughtOver_ = new QCheckBox(QStringLiteral("Hozott adatot tartalmaz"), m30);
    broughtOver_->setObjectName(QStringLiteral("cbHozott"));
    lineGrid_ = new QTableWidget(0, 7, m30);
    lineGrid_->setObjectName(QStringLiteral("DBGrid2"));
    lineGrid_->setHorizontalHeaderLabels({QStringLiteral("Sor"), QStringLiteral("Szöveg"),
                                          QStringLiteral("Hó"), QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("3"), QStringLiteral("4")});
    lineGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lineGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    lineGrid_->verticalHeader()->hide();
    lineGrid_->setWordWrap(false);
    lineGrid_->setColumnWidth(0, 50);
    lineGrid_->setColumnWidth(1, 300);
    lineGrid_->setColumnWidth(2, 30);
    for (int c = 3; c <= 6; ++c)
        lineGrid_->setColumnWidth(c, 80);
    lineGrid_->setMinimumSize(720, 300);
    lineLabel_ = new QLabel(m30);
    lineLabel_->setObjectName(QStringLiteral("lSor"));
    lineText_ = new QLabel(m30);
    lineText_->setObjectName(QStringLiteral("lSzoveg"));
    lineText_->setWordWrap(true);
    months_ = new QLineEdit(m30);
    months_->setObjectName(QStringLiteral("eHo"));
    months_->setMaxLength(2);
    // Together with the length limit of 2 this admits 0 to 99.
    months_->setValidator(new QIntValidator(0, 99, months_));
    months_->setMaximumWidth(40);
    auto* edits = new QHBoxLayout;
    edits->addWidget(new QLabel(QStringLiteral("Hó"), m30));
    edits->addWidget(months_);
    for (int c = 0; c < 4; ++c) {
        values_[c] = new QLineEdit(m30);
        values_[c]->setObjectName(QStringLiteral("eO%1").arg(c + 1));
        values_[c]->setMaxLength(9);
        // Nine characters hold a minus sign and eight digits, as in -99999999. The range keeps the
        // values well inside an int, so the conversion in saveLine() can't overflow.
        values_[c]->setValidator(new QIntValidator(-99999999, 99999999, values_[c]));
        values_[c]->setAlignment(Qt::AlignRight);
        edits->addWidget(new QLabel(QString::number(c + 1), m30));
        edits->addWidget(values_[c]);
    }
    accept_ = button(QStringLiteral("Rendben"), QStringLiteral("bRendben"), m30);
    cancel_ = button(QStringLiteral("Mégsem"), QStringLiteral("bMegsem"), m30);
    printLines_ = button(QStringLiteral("Nyomtat"), QStringLiteral("bNyomtat"), m30);
    recollect_ = button(QStringLiteral("Újragyűjt"), QStringLiteral("bUjragyujt"), m30);
    auto* m30Buttons = new QHBoxLayout;
    m30Buttons->addWidget(accept_);
    m30Buttons->addWidget(cancel_);
    m30Buttons->addStretch();
    m30Buttons->addWidget(printLines_);
    m30Buttons->addWidget(recollect_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(filledOnly_);
    checks->addSpacing(20);
    checks->addWidget(broughtOver_);
    checks->addStretch();
    auto* m30Layout = new QVBoxLayout(m30);
    m30Layout->addLayout(checks);
    m30Layout->addWidget(lineGrid_, 1);
    auto* lineHead = new QHBoxLayout;
    lineHead->addWidget(lineLabel_);
    lineHead->addWidget(lineText_, 1);
    m30Layout->addLayout(lineHead);
    m30Layout->addLayout(edits);
    m30Layout->addLayout(m30Buttons);
    pages_->addTab(m30, QStringLiteral("M30"));

    back_ = button(QStringLiteral("&Vissza"), QStringLiteral("bVissza"), this);
    auto* right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addWidget(back_, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The window's actions.
    const std::pair<QString, QString> actions[] = {
        {QStringLiteral("aTorzsAtvetel"), QStringLiteral("Törzs adatok átvétele")},
        {QStringLiteral("aFileBa"), QStringLiteral("Fileba írás")},
        {QStringLiteral("aT29"), QStringLiteral("T29 nyomtatása")},
        {QStringLiteral("aM29"), QStringLiteral("M29 nyomtatása")},
    };
    // The actions become children of the window under these names, which is how the findChild()
    // calls below reach them. A name changed in one place only would hand connect() a null sender.
    for (const auto& [name, text] : actions) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        addAction(action);
    }
    connect(findChild<QAction*>(QStringLiteral("aTorzsAtvetel")), &QAction::triggered, this,
            platform::guarded([this] { takeOverMasterData(); }));
    connect(findChild<QAction*>(QStringLiteral("aFileBa")), &QAction::triggered, this,
            platform::guarded([this] { writeM29File(); }));
    connect(findChild<QAction*>(QStringLiteral("aT29")), &QAction::triggered, this,
            platform::guarded([this] { printT29(); }));
    connect(findChild<QAction*>(QStringLiteral("aM29")), &QAction::triggered, this,
            platform::guarded([this] { printM29(); }));

    // Qt gives a view a new selection model when its model is set, so this connection has to come
    // after setQueryModel(). The loading_ test keeps a refill from loading lines for rows that are
    // passed over on the way.
    connect(persons_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!loading_)
            platform::runGuarded([this] { personChanged(); });
    });
    // A reordering of the list can put another person at the current row, so the right side is
    // read again even when no row change is signalled.
    connect(personModel_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!loading_)
            platform::runGuarded([this] { personChanged(); });
    });
    // Refilling the grid moves the current cell as well. Without the loading_ test the edits would
    // be filled from rows that are still being built.
    connect(lineGrid_, &QTableWidget::currentCellChanged, this, [this] {
        if (!loading_)
            showLine();
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (!loading_)
            platform::runGuarded([this] { loadLines(); });
    });
    // Connected to toggled, which also fires on setChecked(); Init() therefore blocks the signal
    // when it resets the box.
    connect(filledOnly_, &QCheckBox::toggled, this, platform::guarded([this] { loadLines(); }));
    // Connected to clicked, so only the user's own click writes the mark. personChanged() sets the
    // same box from the data and must not write it back.
    connect(broughtOver_, &QCheckBox::clicked, this, platform::guarded([this](bool on) {
                if (currentPersonId() > 0)
                    certificate().setBroughtOver(currentPersonId(), on);
            }));
    for (QRadioButton* choice : {everyone_, atYearEnd_})
        connect(choice, &QRadioButton::clicked, this, platform::guarded([this] { openPersons(); }));
    // textEdited reports typing but not setText(), so showLine() can fill the edits without
    // entering the edit state.
    connect(months_, &QLineEdit::textEdited, this, [this] { setEditing(true); });
    for (QLineEdit* value : values_)
        connect(value, &QLineEdit::textEdited, this, [this] { setEditing(true); });
    connect(accept_, &QPushButton::clicked, this, platform::guarded([this] { saveLine(); }));
    connect(cancel_, &QPushButton::clicked, this, platform::guarded([this] { cancelLine(); }));
    // The collection gets the year as text in the third argument and 0 as the selected year.
    // Certificate printing does the reverse: an empty text and the number in year_.
    connect(collect_, &QPushButton::clicked, this,
            platform::guarded([this] { runJob(QStringLiteral("a"), runnerSelection(), yearText_, 0); }));
    const auto printCertificates =
        platform::guarded([this] { runJob(QStringLiteral("b"), runnerSelection(), QString(), year_); });
    connect(print_, &QPushButton::clicked, this, printCertificates);
    connect(printLines_, &QPushButton::clicked, this, printCertificates);
    connect(declaration_, &QPushButton::clicked, this,
            platform::guarded([this] { runJob(QStringLiteral("c"), runnerSelection(), QString(), 0); }));
    connect(groupCalc_, &QPushButton::clicked, this, platform::guarded([this] { countMarked(); }));
    connect(file2053_, &QPushButton::clicked, this, platform::guarded([this] { write2053(); }));
    connect(filter_, &QPushButton::clicked, this, [this] { applyState(); });
    connect(dateYes_, &QRadioButton::clicked, this, platform::guarded([this] { storeDateLine(); }));
    connect(dateNo_, &QRadioButton::clicked, this, platform::guarded([this] { storeDateLine(); }));
    connect(recollect_, &QPushButton::clicked, this, platform::guarded([this] { recollect(); }));
    connect(back_, &QPushButton::clicked, this, &QWidget::close);

    // Looks the person up by szem_id at the moment of drawing, so the colour follows the person
    // when the rows are sorted. An invalid QVariant leaves the row without a colour of its own.
    persons_->setRowColour([this](int row) -> QVariant {
        const int person = personModel_->value(row, QStringLiteral("szem_id")).toInt();
        return marked_.contains(person) ? QVariant(QColor(255, 196, 196)) : QVariant();
    });
}

// Makes a fresh object on the data module's connection at each call. The id callback refers to the
// data module, so a certificate kept by a caller must not outlive it.
returns::AnnualCertificate TfAdo_tetel::certificate() const
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return returns::AnnualCertificate(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

// Puts the window in its starting state for a year and can be called again for another one. The
// year is kept both as text, for the collection job, and as a number, for the queries and print
// jobs; text that is no number gives year 0.
void TfAdo_tetel::Init(const QString& yearText)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(46));
    yearText_ = yearText.trimmed();
    year_ = yearText_.toInt();
    wait_->hide();
    count_->hide();
    editing_ = false;
    {
        // Both resets would otherwise run loadLines() for the person still shown, with the new
        // year already in year_. openPersons() below does the loading once.
        const QSignalBlocker blockPages(pages_);
        const QSignalBlocker blockFilled(filledOnly_);
        pages_->setCurrentIndex(0);
        filledOnly_->setChecked(false);
    }
    {
        const QSignalBlocker blockEveryone(everyone_);
        everyone_->setChecked(true);
    }
    openPersons();
    dateLine_->setTitle(dm.GetSetting(QStringLiteral("PWCCIMV")) +
                        QStringLiteral(" rákerüljön-e a nyomtatványra a Keltezésben"));
    // Any stored value other than "I", an empty one included, selects "Nem.". storeDateLine()
    // writes the same setting.
    if (dm.GetSetting(QStringLiteral("PWM30_KELTEZES")).trimmed() == QStringLiteral("I"))
        dateYes_->setChecked(true);
    else
        dateNo_->setChecked(true);
    applyState();
}

// Reads the persons for the chosen group and the set of marked persons, then loads the right side
// once. The select stays in list_, so a later job covers the same choice of persons as the list on
// screen.
void TfAdo_tetel::openPersons()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    list_ = returns::AnnualCertificate::personList(year_, atYearEnd_->isChecked()
                                                              ? returns::PersonListChoice::InServiceAtYearEnd
                                                              : returns::PersonListChoice::Everyone);
    platform::Query q(dm.adoPeldany);
    list_.render().applyTo(q);
    q.open();
    // Collected before the model is filled, so the first drawing of the rows already finds the
    // right colours.
    platform::Query marks(dm.adoPeldany,
                          QStringLiteral("SELECT DISTINCT szem_id FROM zrk_ado_45 WHERE tipus = '0' "
                                         "AND e123 = 'I'"));
    marks.open();
    marked_.clear();
    for (marks.first(); !marks.eof(); marks.next())
        marked_.insert(marks.field(0).asInt());
    // Filling the model and choosing the first row can both signal a change. The flag holds these
    // back, and the single personChanged() below replaces them; it also clears the lines when the
    // list is empty.
    loading_ = true;
    personModel_->setQuery(q);
    if (personModel_->rowCount() > 0)
        persons_->setCurrentIndex(persons_->model()->index(0, 0));
    loading_ = false;
    personChanged();
}

// Gives 0 when no row is current, and callers take 0 or less as "no person". szem_id is read from
// the model although it is not a displayed column.
int TfAdo_tetel::currentPersonId() const
{
    const int row = persons_->currentRow();
    return row < 0 ? 0 : personModel_->value(row, QStringLiteral("szem_id")).toInt();
}

query::Select TfAdo_tetel::runnerSelection() const
{
    // A copy, so the user's sorting affects the job but leaves list_ in its own order.
    query::Select ordered = list_;
    if (personModel_->sortColumn() >= 0) {
        // Maps the column index to its field. Sorting by column 1 downwards gives "s.nev"
        // descending with Hungarian collation, followed by "s.szem_id" ascending, which fixes the
        // order of persons with equal names. The other two columns use no collation. A sort column
        // below 0 means no title was clicked, and the list's own order stays.
        const QString field =
            QStringList{QStringLiteral("szemely"), QStringLiteral("nev"), QStringLiteral("kilep")}.value(
                personModel_->sortColumn());
        ordered.replaceOrder(
            {{orderExpression(field), personModel_->sortOrder() == Qt::DescendingOrder,
              field == QStringLiteral("nev") ? query::Collation::Hungarian : query::Collation::None},
             {QStringLiteral("s.szem_id"), false, query::Collation::None}});
    }
    return returns::AnnualCertificate::runnerSelection(
        ordered, scopeAll_->isChecked() ? returns::RunScope::AllListed : returns::RunScope::SelectedPerson,
        currentPersonId());
}

// Narrows runnerSelection(), so it follows the same scope and the same order; printT29() uses it.
query::Select TfAdo_tetel::markedSelection() const
{
    return returns::AnnualCertificate::markedSelection(
        runnerSelection(),
        scopeAll_->isChecked() ? returns::RunScope::AllListed : returns::RunScope::SelectedPerson,
        currentPersonId());
}

// Brings everything that depends on the current person up to date: id label, brought-over box,
// lines and button states. It also has to work without a person, when the label is emptied, the
// box cleared and the lines removed.
void TfAdo_tetel::personChanged()
{
    const int person = currentPersonId();
    personId_->setText(person > 0 ? QString::number(person) : QString());
    persons_->setToolTip(QString::number(personModel_->rowCount()) + QStringLiteral(" kiválasztott dolgozó"));
    {
        // Setting the box from the data must not look like a change made by the user.
        const QSignalBlocker block(broughtOver_);
        const int row = persons_->currentRow();
        broughtOver_->setChecked(
            row >= 0 && personModel_->value(row, QStringLiteral("kilaprol")).toString().startsWith(u'I'));
    }
    loadLines();
    applyState();
}

// Reads the current person's lines again and rebuilds the grid. Rows of lines_ and of the grid
// correspond one to one, which showLine() and saveLine() rely on when they index lines_ by the
// grid's row.
void TfAdo_tetel::loadLines()
{
    const int person = currentPersonId();
    lines_ = person > 0 ? certificate().lines(year_, person, filledOnly_->isChecked())
                        : QList<returns::CertificateLine>{};
    // Taken before the row count changes, because shrinking the grid can move the current row.
    const int keep = lineGrid_->currentRow();
    loading_ = true;
    lineGrid_->setRowCount(static_cast<int>(lines_.size()));
    for (int r = 0; r < lines_.size(); ++r) {
        const returns::CertificateLine& l = lines_.at(r);
        // A line that takes no months gets an empty month cell instead of a 0, while the four
        // values are shown even when they are 0.
        const QStringList cells{l.label,
                                l.text,
                                l.takesMonths ? QString::number(l.months) : QString(),
                                QString::number(l.values[0]),
                                QString::number(l.values[1]),
                                QString::number(l.values[2]),
                                QString::number(l.values[3])};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lineGrid_->setItem(r, c, item);
        }
    }
    // Stays near the old position: with 8 lines, an old row 12 becomes 7 and -1 (no row) becomes
    // 0. An empty list is excluded first, since its upper limit would be -1.
    if (!lines_.isEmpty())
        lineGrid_->setCurrentCell(std::clamp(keep, 0, static_cast<int>(lines_.size()) - 1), 0);
    loading_ = false;
    showLine();
}

// Copies the current line into the edits and enables the fields that this line takes. Without a
// valid row the fields are emptied and disabled. It overwrites whatever was typed, which is what
// cancelLine() uses to restore the stored values.
void TfAdo_tetel::showLine()
{
    const int row = lineGrid_->currentRow();
    const bool any = row >= 0 && row < lines_.size();
    const returns::CertificateLine l = any ? lines_.at(row) : returns::CertificateLine{};
    lineLabel_->setText(l.label);
    lineText_->setText(l.text);
    months_->setText(any ? QString::number(l.months) : QString());
    months_->setEnabled(any && l.takesMonths);
    for (int c = 0; c < 4; ++c) {
        values_[c]->setText(any ? QString::number(l.values[c]) : QString());
        values_[c]->setEnabled(any && l.takes[c]);
        values_[c]->setToolTip(QString());
    }
    // The hints depend on the line and on its second value, and concern the first two fields. The
    // loop above has cleared all four tooltips, so none remains from the previous line.
    const auto [hint1, hint2] = returns::AnnualCertificate::hints(l.line, l.values[1]);
    values_[0]->setToolTip(hint1);
    values_[1]->setToolTip(hint2);
}

// Called at every keystroke; repeating it with the same value changes nothing further.
void TfAdo_tetel::setEditing(bool editing)
{
    editing_ = editing;
    applyState();
}

// Derives the enabled and visible states from editing_ and the current person, so it must be
// called after either changes. During an edit the person list, the line grid and the tabs are
// locked: moving to another row would replace the typed text, and saveLine() would address a
// different line.
void TfAdo_tetel::applyState()
{
    for (QWidget* w : std::initializer_list<QWidget*>{persons_, filter_, back_, filledOnly_, lineGrid_})
        w->setEnabled(!editing_);
    accept_->setVisible(editing_);
    cancel_->setVisible(editing_);
    pages_->tabBar()->setEnabled(!editing_);
    const bool hasPerson = currentPersonId() > 0;
    for (QPushButton* b : {collect_, print_, declaration_})
        b->setEnabled(hasPerson);
}

void TfAdo_tetel::saveLine()
{
    const int row = lineGrid_->currentRow();
    const int person = currentPersonId();
    // With no line or no person there is nothing to store, so the edit state is just left.
    if (row < 0 || row >= lines_.size() || person <= 0) {
        setEditing(false);
        return;
    }
    // Takes the text of all five fields, disabled ones included; those still hold the values
    // showLine() put there. An empty field or a lone minus sign counts as 0.
    returns::LineValues typed;
    typed.months = months_->text().trimmed().toInt();
    for (int c = 0; c < 4; ++c)
        typed.values[c] = values_[c]->text().trimmed().toInt();
    // Runs before editing_ is cleared. If it throws, the window stays in the edit state with the
    // typed values still in the fields.
    certificate().saveLine(lines_.at(row), person, typed);
    editing_ = false;
    loadLines();
    // The refilled list can be shorter, for instance with the filled-lines filter on. If row 7 was
    // saved and 7 rows remain, 7 < 7 fails and the selection stays on row 6, where loadLines() has
    // put it.
    if (row < lineGrid_->rowCount())
        lineGrid_->setCurrentCell(row, 0);
    showLine();
    applyState();
}

void TfAdo_tetel::cancelLine()
{
    editing_ = false;
    showLine();
    applyState();
}

// Asks only during an edit. Refusing keeps the window and the typed values; agreeing drops the
// edit without saving it.
bool TfAdo_tetel::canClose()
{
    if (!editing_)
        return true;
    if (!context_.dialogs().confirm(TaskWindow::closeQuestion))
        return false;
    editing_ = false;
    return true;
}

TfKifzar_tarolt2& TfAdo_tetel::runner()
{
    return *context_.findOrMake(ownRunner_);
}

// Opens the runner for one job and waits until it is closed. The letters used here are "a" for
// collection, "b" for certificates, "c" for the declaration, "t" for T29 and "f" for M29. The
// lines are read again afterwards, since a job such as the collection may have changed them.
void TfAdo_tetel::runJob(const QString& letter, const query::Select& selection, const QString& third,
                         int selectedYear)
{
    TfKifzar_tarolt2& r = runner();
    r.Init(letter, selection, third);
    r.SelectedYear = selectedYear;
    r.showModal();
    loadLines();
}

void TfAdo_tetel::printT29()
{
    runJob(QStringLiteral("t"), markedSelection(), QString(), year_);
}

// Builds its selection from list_ for the current person, whatever the scope group and the column
// sorting say. The year passed is one later than the window's: 2022 gives 2023.
void TfAdo_tetel::printM29()
{
    runJob(QStringLiteral("f"),
           returns::AnnualCertificate::runnerSelection(list_, returns::RunScope::SelectedPerson,
                                                       currentPersonId()),
           QString(), year_ + 1);
}

void TfAdo_tetel::recollect()
{
    printLines_->setEnabled(false);
    recollect_->setEnabled(false);
    // Enables both buttons again on every way out, including an exception from the procedure.
    const auto enable = qScopeGuard([this] {
        printLines_->setEnabled(true);
        recollect_->setEnabled(true);
    });
    const int person = currentPersonId();
    // Each of these years has its own procedure, so 2021 runs ZRK_ado_m30_gyujt_2021. For another
    // year, or without a person, the lines are merely read again.
    if (person > 0 && year_ >= 2017 && year_ <= 2023) {
        TDataModule1& dm = context_.requireDataModule(noConnection);
        platform::StoredProc proc(dm.adoPeldany, QStringLiteral("ZRK_ado_m30_gyujt_%1").arg(year_));
        // The parameters are declared before they are looked up by name; @hibas_sorok is read
        // after the run, and its text is shown if it is not blank.
        proc.declareParameters();
        proc.param(QStringLiteral("@xbev")).setValue(year_);
        proc.param(QStringLiteral("@xbszem_id")).setValue(person);
        proc.execProc();
        const QString skipped = proc.param(QStringLiteral("@hibas_sorok")).asString().trimmed();
        if (!skipped.isEmpty())
            context_.dialogs().information(skipped);
    }
    loadLines();
}

// Works for the current person alone, regardless of the scope group. The success message comes
// after save() has returned.
void TfAdo_tetel::write2053()
{
    const int person = currentPersonId();
    if (person <= 0) {
        context_.dialogs().warning(QStringLiteral(
            "Nincs kiválasztott dolgozó a bal oldali listában: a 2053-as fájl nem készült el."));
        return;
    }
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const returns::FormFile file = returns::Return2053File(dm.adoPeldany).build(person);
    file.save();
    context_.dialogs().information(file.savedMessage());
}

void TfAdo_tetel::writeM29File()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    wait_->show();
    // Hides both labels even when building or saving the file throws.
    const auto hide = qScopeGuard([this] {
        wait_->hide();
        count_->hide();
    });
    // The build runs inside this handler, with no event loop to draw the label in between, so
    // repaint() makes each progress text visible at once.
    const returns::FormFile file = returns::M29File(dm.adoPeldany).build([this](const QString& label) {
        count_->setText(label);
        count_->show();
        count_->repaint();
    });
    file.save();
    // Logged after save(), so an exception while saving leaves no entry for the file.
    returns::M29File::logWritten(dm.adoPeldany, SessionUser());
    context_.dialogs().information(file.savedMessage());
}

void TfAdo_tetel::takeOverMasterData()
{
    const returns::AnnualCertificate c = certificate();
    // Without declaration rows the question is not even asked.
    if (!c.hasDeclarationRows() || !context_.dialogs().confirm(takeOverQuestion))
        return;
    const QList<std::pair<int, QString>> failed = c.takeOverMasterData(year_);
    // A person who fails does not hide the others: each pair gets its own message. The reason is
    // inserted last, so a percent sign in its text is not taken for a placeholder.
    for (const auto& [person, reason] : failed)
        context_.dialogs().error(
            QStringLiteral("A(z) %1 belső azonosítójú dolgozó törzsadatai nem kerültek át, a "
                           "korábbi adatai megmaradtak: %2")
                .arg(person)
                .arg(reason));
    // Reloads the persons and marks even when some persons failed, since the others may have
    // changed.
    openPersons();
}

// Stores the choice at once on a click, as "I" for yes or "N" for no.
void TfAdo_tetel::storeDateLine()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    dm.StoreSetting(QStringLiteral("PWM30_KELTEZES"), QStringLiteral("C"),
                    dateYes_->isChecked() ? QStringLiteral("I") : QStringLiteral("N"), 1);
}

void TfAdo_tetel::countMarked()
{
    const int keep = persons_->currentRow();
    wait_->show();
    count_->setText(QStringLiteral("1 / ") + QString::number(certificate().markedPersons()));
    count_->show();
    count_->repaint();
    wait_->hide();
    count_->hide();
    if (keep >= 0)
        persons_->setCurrentIndex(persons_->model()->index(keep, 0));
}

// Shows statement text without running it. The text for the lines keeps its placeholders :p and :y
// rather than the current person and year; the other is the SQL rendered from list_. Nothing
// appears unless IdebeEnabled() allows it.
void TfAdo_tetel::showQueryText(bool lines)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    if (!dm.IdebeEnabled())
        return;
    const QString text =
        lines ? QStringLiteral(
                    "SELECT g.m29, g.id, g.tipus, g.ev, g.sor, g.megjelen_sor, g.szoveg, g.m1_kell, "
                    "g.m2_kell, g.m3_kell, g.m4_kell, g.ho_kell, t.id, t.szem_id, t.o1, t.o2, t.o3, t.o4, "
                    "t.ho FROM zrk_ado_gyf g LEFT JOIN zrk_ado_tetel t ON t.gyf_id = g.id AND t.szem_id = "
                    ":p WHERE g.ev = :y AND SUBSTR(COALESCE(g.hh, ''), 1, 1) = '1' ORDER BY g.sorrend")
              : list_.render().sql;
    context_.dialogs().information(text);
}
