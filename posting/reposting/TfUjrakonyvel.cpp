/*
 * Shows the closed months and the chosen month's items, and starts the rebuild after a
 * confirmation. Init() loads the month list through openPeriods(), which selects the first row and
 * calls periodChanged() to fill the lower part; later row changes reach periodChanged() through
 * the table's signal. Table rows and periods_ share the same index, so both must be filled
 * together. After a successful run the same path reloads everything from the database.
 */
#include "posting/reposting/TfUjrakonyvel.h"

#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("Az újrakönyveléshez nincs adatkapcsolat.");

QLabel* redLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return label;
}

} // namespace

// Only builds and wires the widgets and reads no data, so the window can be constructed with an
// empty context; Init() must follow before the lists show anything.
TfUjrakonyvel::TfUjrakonyvel(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      gridPeriods_(platform::MakeListTable(
          QStringLiteral("DBGrid1"),
          {QStringLiteral("Időszak"), QStringLiteral("Dátum"), QStringLiteral("Készítés dátuma")}, this)),
      gridItems_(platform::MakeListTable(QStringLiteral("DBGrid2"),
                                         {QStringLiteral("Szöveg"), QStringLiteral("Számla"),
                                          QStringLiteral("Ellenszla"), QStringLiteral("Tartozik")},
                                         this)),
      lIdoszak_(new QLabel(this)),
      lFelosztas_(redLabel(QStringLiteral("lFelosztas"),
                           QStringLiteral("A kiválasztott időszakra már készült bérfelosztás!"), this)),
      lTorlodik_(
          redLabel(QStringLiteral("lTorlodik"), QStringLiteral("Újrakönyvelés esetén törlődik"), this)),
      lVarakozas_(redLabel(QStringLiteral("lVarakozas"),
                           QStringLiteral("Kis türelmet! Az újrakönyvelés folyik.."), this)),
      btnOk_(new QPushButton(QStringLiteral("Rendben"), this)),
      btnNem_(new QPushButton(QStringLiteral("Mégsem"), this)),
      btnVissza_(new QPushButton(QStringLiteral("&Vissza"), this))
{
    setObjectName(QStringLiteral("TfUjrakonyvel"));
    setWindowTitle(QStringLiteral("Újrakönyvel"));
    lIdoszak_->setObjectName(QStringLiteral("lIdoszak"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnNem_->setObjectName(QStringLiteral("btnNem"));
    btnVissza_->setObjectName(QStringLiteral("btnVissza"));
    lVarakozas_->hide();
    lFelosztas_->hide();
    gridPeriods_->setMinimumWidth(360);
    gridItems_->setMinimumSize(720, 300);
    gridItems_->setWordWrap(false);
    // The build's posting texts are at most 30 characters long (25 for the name, a blank, up to 4
    // for the code), so a width of 32 letters "n" leaves room for them in the table's current
    // font.
    gridItems_->setColumnWidth(0, gridItems_->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('n'))));

    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("Kiválasztott időszak : "), this));
    chosen->addWidget(lIdoszak_);
    chosen->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lVarakozas_);
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnNem_);
    buttons->addWidget(btnVissza_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridPeriods_);
    layout->addLayout(chosen);
    layout->addWidget(lFelosztas_);
    layout->addWidget(lTorlodik_);
    layout->addWidget(gridItems_);
    layout->addLayout(buttons);

    connect(gridPeriods_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { periodChanged(); }));
    connect(btnOk_, &QPushButton::clicked, this, platform::guarded([this] { btnOkClick(); }));
    connect(btnNem_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnVissza_, &QPushButton::clicked, this, &QWidget::close);
}

// Made afresh for each use: the object holds nothing but a reference to the data module's
// connection, so there is no state to keep between calls.
posting::Reposting TfUjrakonyvel::reposting() const
{
    return posting::Reposting(context_.requireDataModule(noConnection).adoPeldany);
}

void TfUjrakonyvel::Init()
{
    // Asked for before beginSetUp(), so that an error over the missing connection comes before the
    // window counts as open.
    context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(28));
    // Must come before openPeriods(): this call enables the OK button without looking at the
    // selection, and periodChanged() then disables it again if there is no month to choose.
    setRunning(false);
    openPeriods();
}

void TfUjrakonyvel::openPeriods()
{
    periods_ = reposting().periods();
    // While the rows are refilled, a change of the current cell must not start periodChanged() on
    // a half-filled table. The explicit call at the end does the loading once, and also covers a
    // reload in which the current cell stays at the first row and no signal would come.
    const QSignalBlocker block(gridPeriods_);
    gridPeriods_->setRowCount(static_cast<int>(periods_.size()));
    for (int i = 0; i < periods_.size(); ++i) {
        const posting::Reposting::Period& p = periods_.at(i);
        platform::SetRowTexts(
            gridPeriods_, i, {p.text, DateText(p.date), p.closed.isValid() ? DateText(p.closed) : QString()});
    }
    // Row -1 leaves no current cell when the list is empty, which periodChanged() treats as
    // nothing chosen.
    gridPeriods_->setCurrentCell(periods_.isEmpty() ? -1 : 0, 0);
    periodChanged();
}

void TfUjrakonyvel::periodChanged()
{
    const int row = gridPeriods_->currentRow();
    // Emptied before the queries, so that if one of them fails, the items of the previously chosen
    // month do not stay under the new one.
    gridItems_->setRowCount(0);
    if (row < 0 || row >= periods_.size()) {
        lIdoszak_->clear();
        lFelosztas_->hide();
        btnOk_->setEnabled(false);
        return;
    }
    const QDate date = periods_.at(row).date;
    lIdoszak_->setText(DateText(date));
    const posting::Reposting r = reposting();
    lFelosztas_->setVisible(r.templateCount(date) > 0);
    const QList<posting::Reposting::Item> items = r.items(date);
    gridItems_->setRowCount(static_cast<int>(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const posting::Reposting::Item& item = items.at(i);
        platform::SetRowTexts(gridItems_, i, {item.text, item.debit, item.credit, item.amount}, 3);
    }
    btnOk_->setEnabled(!isReadOnly());
}

void TfUjrakonyvel::setRunning(bool running)
{
    lVarakozas_->setVisible(running);
    btnOk_->setEnabled(!running && !isReadOnly());
    btnNem_->setEnabled(!running);
    btnVissza_->setEnabled(!running);
    // The build runs in this same thread and holds up the event loop, so a normal update would be
    // painted only after the work is over; repaint() draws the waiting text at once.
    if (running)
        lVarakozas_->repaint();
}

void TfUjrakonyvel::btnOkClick()
{
    const int row = gridPeriods_->currentRow();
    // Checked here as well as through the button's state, because setRunning(false) enables the
    // button whether or not a month is selected.
    if (isReadOnly() || row < 0 || row >= periods_.size())
        return;
    const QDate date = periods_.at(row).date;
    if (!context_.dialogs().confirm(QStringLiteral("A(z) %1 időszak könyvelési tételei törlődnek és újra "
                                                   "elkészülnek. Folytatja?")
                                        .arg(periods_.at(row).text)))
        return;
    setRunning(true);
    // The buttons come back whether the run succeeds or stops on an error.
    struct Restore {
        TfUjrakonyvel* window;
        ~Restore() { window->setRunning(false); }
    } restore{this};
    // If the run throws, the reload is skipped and the table goes on showing the old items, which
    // the rolled-back transaction has kept. On success the reload moves the selection back to the
    // newest month, even if an older one was rebuilt.
    reposting().run(date);
    openPeriods();
}
