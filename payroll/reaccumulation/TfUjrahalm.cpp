/*
 * Runs the window that narrows a list of persons by three code ranges and starts the rebuilding of
 * their totals or a batch job for them. An edit's change goes through validate(), which refreshes
 * that end's found mark, then ApplyFilter(), which turns the six texts into a new selection, and
 * reopen(), which fills the grid. The selection in shown_ is the shared state: the grid, the run
 * and the batch job all work from it. Init() has to come before use, since it sets the year, the
 * month and the first selection.
 */
#include "payroll/reaccumulation/TfUjrahalm.h"

#include "closing/run/PaymentClosingData.h"
#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/HandOffs.h"
#include "payroll/reaccumulation/Reaccumulation.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "platform/ui/RangeRows.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("Az újrahalmozáshoz nincs adatkapcsolat.");
const QString notFound = QStringLiteral("Nincs ilyen");

} // namespace

TfUjrahalm::TfUjrahalm(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      DBGrid1_(platform::MakeListTable(QStringLiteral("DBGrid1"),
                                       {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, this)),
      pRendben1_(new QGroupBox(this)),
      btnOkKifh_(new QPushButton(QStringLiteral("Halmozás indítása"), pRendben1_)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), pRendben1_)),
      Button1_(new QPushButton(QStringLiteral("Adatbázis"), this)), lAllapot_(new QLabel(this))
{
    setObjectName(QStringLiteral("TfUjrahalm"));
    setWindowTitle(FunctionTitle(62));

    auto* filter = new QWidget(this);
    filter->setObjectName(QStringLiteral("pSzures"));
    auto* grid = new QGridLayout(filter);
    grid->setContentsMargins(0, 0, 0, 0);
    const QStringList captions{QStringLiteral("Személy  "), QStringLiteral("Szervezeti egység :"),
                               QStringLiteral("Kifizető hely :")};
    // The order of the ends (person, unit, pay point, each from then to) is the index used in
    // edits_, names_ and found_, and it must match the order Reaccumulation::bounds() and
    // lookUpEnd() work with.
    const QList<platform::CodeRangeEnd> ends =
        platform::addCodeRangeRows(*grid, filter, captions,
                                   {{QStringLiteral("eszurtol"), QStringLiteral("lSzurtol")},
                                    {QStringLiteral("eszurig"), QStringLiteral("lSzurig")},
                                    {QStringLiteral("eszervtol"), QStringLiteral("lszervtol")},
                                    {QStringLiteral("eszervig"), QStringLiteral("lszervig")},
                                    {QStringLiteral("ekifhtol"), QStringLiteral("lkifhtol")},
                                    {QStringLiteral("ekifhig"), QStringLiteral("lkifhig")}},
                                   // A code's name may take 80 characters.
                                   86);
    for (int i = 0; i < 6; ++i) {
        edits_[i] = ends.at(i).edit;
        names_[i] = ends.at(i).name;
        // Init() fills the edits by code, and each setText emits textChanged; without this check
        // the list would be queried again for half-filled ranges.
        connect(edits_[i], &QLineEdit::textChanged, this, platform::guarded([this, i] {
                    if (settingUp_)
                        return;
                    validate(i);
                    ApplyFilter();
                }));
    }
    grid->setColumnStretch(2, 1);

    DBGrid1_->setMinimumHeight(260);

    pRendben1_->setObjectName(QStringLiteral("pRendben1"));
    btnOkKifh_->setObjectName(QStringLiteral("btnOkKifh"));
    btnNemKifh_->setObjectName(QStringLiteral("btnNemKifh"));
    auto* panel = new QHBoxLayout(pRendben1_);
    panel->addStretch();
    panel->addWidget(btnOkKifh_);
    panel->addWidget(btnNemKifh_);
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, [this] { close(); });

    Button1_->setObjectName(QStringLiteral("Button1"));
    connect(Button1_, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
    lAllapot_->setObjectName(QStringLiteral("lAllapot"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button1_);
    bottom->addWidget(lAllapot_, 1);
    bottom->addWidget(pRendben1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addWidget(DBGrid1_, 1);
    layout->addLayout(bottom);
}

TfUjrahalm::~TfUjrahalm() = default;

// Built on first use, so constructing the window needs no data connection; the same object then
// serves the default ranges in Init() and the lookups of typed codes in validate().
closing::PaymentClosingData& TfUjrahalm::lookUp()
{
    if (!lookUp_)
        lookUp_ = std::make_unique<closing::PaymentClosingData>(
            context_.requireDataModule(noConnection).adoPeldany, closing::PaymentRun::MonthEnd);
    return *lookUp_;
}

void TfUjrahalm::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(62));
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    // The first list carries no bounds, so it does not depend on the default range ends read
    // below.
    shown_ = payroll::Reaccumulation::persons();
    reopen();

    // The lowest and highest personnel number, unit and pay point, each with its name.
    const closing::ClosingRanges defaults = lookUp().defaults();
    const std::array<const closing::RangeEnd*, 6> ends = defaults.ends();
    // Holds back the edits' handlers until all six values are in place; the found marks and the
    // panel are therefore set by hand here.
    settingUp_ = true;
    for (int i = 0; i < 6; ++i) {
        edits_[i]->setText(ends[i]->value);
        names_[i]->setText(ends[i]->name);
        // The values were just read as existing range ends, so they count as found without another
        // lookup.
        found_[i] = true;
        clearInvalid(edits_[i]);
    }
    settingUp_ = false;
    lAllapot_->clear();
    pRendben1_->setTitle(QString());
    btnOkKifh_->show();
    btnNemKifh_->show();
    // found_ is all true here, so this only tests the texts: if a default end is no whole number,
    // the panel stays hidden while the full list remains shown.
    pRendben1_->setVisible(
        payroll::Reaccumulation::bounds({edits_[0]->text(), edits_[1]->text(), edits_[2]->text(),
                                         edits_[3]->text(), edits_[4]->text(), edits_[5]->text()},
                                        found_)
            .has_value());
}

void TfUjrahalm::validate(int index)
{
    // Only this end's mark changes; the other five keep the result of their own last check, which
    // ApplyFilter() combines with it.
    found_[index] =
        platform::showCodeName({edits_[index], names_[index]}, [this, index](const QString& value) {
            return lookUp().lookUpEnd(index, value);
        });
    if (found_[index])
        clearInvalid(edits_[index]);
    else
        markInvalid(edits_[index], notFound);
}

void TfUjrahalm::ApplyFilter()
{
    const std::optional<payroll::Reaccumulation::Bounds> b =
        payroll::Reaccumulation::bounds({edits_[0]->text(), edits_[1]->text(), edits_[2]->text(),
                                         edits_[3]->text(), edits_[4]->text(), edits_[5]->text()},
                                        found_);
    // The start button sits in this panel, so a run cannot be started from it while a range is
    // incomplete or reversed. In that case shown_ and the grid both stay at the last valid
    // selection and still match each other.
    pRendben1_->setVisible(b.has_value());
    if (!b)
        return;
    shown_ = payroll::Reaccumulation::persons(b);
    reopen();
}

void TfUjrahalm::reopen()
{
    platform::Query q(context_.requireDataModule(noConnection).adoPeldany);
    shown_.render().applyTo(q);
    q.open();
    // Going through zero rows drops the old items; the new rows must exist before setItem() can
    // place anything in them.
    DBGrid1_->setRowCount(0);
    DBGrid1_->setRowCount(q.recordCount());
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        DBGrid1_->setItem(row, 0, new QTableWidgetItem(q[QStringLiteral("szemely")].asString().trimmed()));
        DBGrid1_->setItem(row, 1, new QTableWidgetItem(q[QStringLiteral("nev")].asString().trimmed()));
    }
    DBGrid1_->setToolTip(QString::number(q.recordCount()) + QStringLiteral(" kiválasztott dolgozó"));
}

// Counts the grid's rows, so it reflects the last reopen() and not the database's present state.
int TfUjrahalm::listedPersons() const
{
    return DBGrid1_->rowCount();
}

void TfUjrahalm::btnOkKifhClick()
{
    platform::Connection& db = context_.requireDataModule(noConnection).adoPeldany;
    payroll::Reaccumulation run(db);
    // The persons are read again from shown_ instead of the grid, because the run needs their ids
    // and the grid holds only number and name. Someone who gained pay items since the list was
    // opened is therefore included.
    const QList<payroll::Reaccumulation::Person> persons = run.list(shown_);
    btnOkKifh_->hide();
    btnNemKifh_->hide();
    pRendben1_->setTitle(waitCaption);
    setEnabled(false);
    runStart_ = platform::Clock::now();
    // Shared by the normal and the failing end of the run, so that the window does not stay
    // disabled after an error.
    const auto restore = [this] {
        setEnabled(true);
        btnOkKifh_->show();
        btnNemKifh_->show();
        pRendben1_->setTitle(QString());
    };
    try {
        // The callback comes before a person's work, so done - 1 persons are finished: at person 3
        // of 10 the remaining time is estimated from 2.
        run.run(persons, year_, month_,
                [this](int done, int total, const payroll::Reaccumulation::Person& person) {
                    // The person in turn and the time left, repainted between persons.
                    const QString left = RemainingTimeText(total, done - 1, runStart_);
                    lAllapot_->setText(QStringLiteral("%1 / %2  %3").arg(done).arg(total).arg(person.label) +
                                       (left.isEmpty() ? QString() : QStringLiteral("  ") + left));
                    // The run blocks the event loop, so the label repaints only through this call.
                    // User input is excluded, which keeps a click or key from being handled in the
                    // middle of the run.
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                });
    } catch (...) {
        // lAllapot_ is not cleared on this path, so it still names the person at whom the run
        // stopped; the rethrown error goes on to the caller.
        restore();
        throw;
    }
    restore();
    lAllapot_->clear();
}

void TfUjrahalm::Button1Click()
{
    // An empty list starts no job, and neither does a context that offers no BatchRunner.
    if (listedPersons() == 0)
        return;
    if (auto* runner = context_.handOff<BatchRunner>())
        runner->runJob(QStringLiteral("U"), shown_, year_);
}
