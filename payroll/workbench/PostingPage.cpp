/*
 * Shows one person's posting items of a year in a table and lets the four dimension fields below
 * change the current item. refresh() loads lines_ and fills the table row by row, so a table row
 * number is also the index into lines_; showCurrent() and save() depend on that. Entering a field
 * brings up the button panel through eventFilter(); save() writes the fields and reloads, cancel()
 * copies the stored values back. setPeriod() has to come before refresh(), because it sets the
 * year that refresh() reads but loads nothing itself.
 */
#include "payroll/workbench/PostingPage.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "database/SchemaModel.h"
#include "payroll/workbench/PayrollRuns.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The item is created without an owner; the table takes it over in setItem() and deletes it when
// the rows are removed.
QTableWidgetItem* cell(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

PostingPage::PostingPage(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      dbgKonyveles_(platform::MakeListTable(
          QStringLiteral("dbgKonyveles"),
          {QStringLiteral("Év"), QStringLiteral("Kifsz"), QStringLiteral("Jogcím"),
           QStringLiteral("Jogcím neve"), QStringLiteral("Összeg"), QStringLiteral("3. dim"),
           QStringLiteral("3. dim"), QStringLiteral("4. dim"), QStringLiteral("4. dim")},
          this)),
      eD3_(new QLineEdit(this)), eD3e_(new QLineEdit(this)), eD4_(new QLineEdit(this)),
      eD4e_(new QLineEdit(this)), pRendben_(new QWidget(this)),
      bRendben_(new QPushButton(QStringLiteral("Rendben"), pRendben_)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), pRendben_))
{
    setObjectName(QStringLiteral("tsKonyveles"));
    // The name column takes the spare width. For this the stretching of the last section is
    // switched off below, otherwise the two would share it.
    for (int c = 0; c < dbgKonyveles_->columnCount(); ++c)
        dbgKonyveles_->horizontalHeader()->setSectionResizeMode(c, c == 3 ? QHeaderView::Stretch
                                                                          : QHeaderView::ResizeToContents);
    dbgKonyveles_->horizontalHeader()->setStretchLastSection(false);
    dbgKonyveles_->setWordWrap(false);
    const QList<std::pair<QLineEdit*, const char*>> fields{
        {eD3_, "d3"}, {eD3e_, "d3e"}, {eD4_, "d4"}, {eD4e_, "d4e"}};
    for (const auto& [field, column] : fields) {
        const QString name = QString::fromLatin1(column);
        // The object name is derived from the column name: "d3e" loses its first letter and
        // becomes "eD3e".
        field->setObjectName(QStringLiteral("eD") + name.mid(1));
        // The length limit comes from the schema, so a typed text cannot be longer than its column
        // in zrk_jogc.
        field->setMaxLength(database::columnWidth(QStringLiteral("zrk_jogc"), name));
        field->installEventFilter(this);
    }
    pRendben_->setObjectName(QStringLiteral("pRendben"));
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    // Both buttons are children of this panel, so showing or hiding it handles them together.
    pRendben_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgKonyveles_, 1);
    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->addWidget(new QLabel(QStringLiteral("3. dimenzió :"), this), 0, 0);
    fieldsGrid->addWidget(eD3_, 0, 1);
    fieldsGrid->addWidget(eD3e_, 0, 2);
    fieldsGrid->addWidget(new QLabel(QStringLiteral("4. dimenzió :"), this), 1, 0);
    fieldsGrid->addWidget(eD4_, 1, 1);
    fieldsGrid->addWidget(eD4e_, 1, 2);
    fieldsGrid->setColumnStretch(3, 1);
    auto* panel = new QHBoxLayout(pRendben_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(bRendben_);
    panel->addWidget(bMegsem_);
    fieldsGrid->addWidget(pRendben_, 0, 4, 2, 1);
    layout->addLayout(fieldsGrid);

    connect(dbgKonyveles_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous) {
                // The signal also comes when just the column changes. Without this test, moving
                // sideways within a row would overwrite what was typed into the fields.
                if (row != previous)
                    showCurrent();
            }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
    connect(bMegsem_, &QPushButton::clicked, this, platform::guarded([this] { cancel(); }));
}

// Asked for at the moment of use, not in the constructor, so the page can be built, and refreshed
// with no person, without a data module.
TDataModule1& PostingPage::dm() const
{
    return context_.requireDataModule(QStringLiteral("A bérszámfejtéshez nincs adatkapcsolat."));
}

void PostingPage::setPeriod(int year, bool changesAllowed)
{
    year_ = year;
    changesAllowed_ = changesAllowed;
    // A read-only field can still receive the focus, which is why eventFilter() tests
    // changesAllowed_ as well.
    for (QLineEdit* field : {eD3_, eD3e_, eD4_, eD4e_})
        field->setReadOnly(!changesAllowed);
}

void PostingPage::refresh(int personId)
{
    // Has to be read before personId_ and lines_ are replaced below. 0 stands for no item to keep:
    // another person, or no current row.
    const int keepId = personId == personId_ && dbgKonyveles_->currentRow() >= 0 &&
                               dbgKonyveles_->currentRow() < lines_.size()
                           ? lines_.at(dbgKonyveles_->currentRow()).id
                           : 0;
    personId_ = personId;
    pRendben_->hide();
    lines_ = personId > 0 ? payroll::PostingDimensions(dm().adoPeldany, UserIdText()).lines(personId, year_)
                          : QList<payroll::PostingLine>{};
    // Clearing and filling the table would otherwise set off showCurrent() through
    // currentCellChanged. While the signal is blocked nobody updates the fields, hence the direct
    // call at the end.
    const QSignalBlocker block(dbgKonyveles_);
    dbgKonyveles_->setRowCount(0);
    // Row 0 stays current when the kept item is no longer listed, for example after a change of
    // year.
    int current = 0;
    for (int r = 0; r < lines_.size(); ++r) {
        const payroll::PostingLine& line = lines_.at(r);
        dbgKonyveles_->insertRow(r);
        dbgKonyveles_->setItem(r, 0, cell(QString::number(line.year), true));
        dbgKonyveles_->setItem(r, 1, cell(QString::number(line.closing), true));
        dbgKonyveles_->setItem(r, 2, cell(QString::number(line.element), true));
        QTableWidgetItem* name = cell(line.elementName);
        name->setToolTip(line.elementName); // the column may be narrower than a long name
        dbgKonyveles_->setItem(r, 3, name);
        dbgKonyveles_->setItem(r, 4, cell(payroll::AmountText(line.amount), true));
        dbgKonyveles_->setItem(r, 5, cell(line.dimensions.d3));
        dbgKonyveles_->setItem(r, 6, cell(line.dimensions.d3e));
        dbgKonyveles_->setItem(r, 7, cell(line.dimensions.d4));
        dbgKonyveles_->setItem(r, 8, cell(line.dimensions.d4e));
        if (line.id == keepId)
            current = r;
    }
    if (!lines_.isEmpty())
        dbgKonyveles_->setCurrentCell(current, 0);
    showCurrent();
}

void PostingPage::setCurrentLine(int row)
{
    dbgKonyveles_->setCurrentCell(row, 0);
}

// With no valid row the fields are filled from empty Dimensions, so nothing of the previous item
// or person remains in them.
void PostingPage::showCurrent()
{
    const int row = dbgKonyveles_->currentRow();
    const payroll::Dimensions d =
        row >= 0 && row < lines_.size() ? lines_.at(row).dimensions : payroll::Dimensions{};
    eD3_->setText(d.d3);
    eD3e_->setText(d.d3e);
    eD4_->setText(d.d4);
    eD4e_->setText(d.d4e);
}

void PostingPage::save()
{
    const int row = dbgKonyveles_->currentRow();
    if (!changesAllowed_ || row < 0 || row >= lines_.size())
        return;
    try {
        payroll::PostingDimensions(dm().adoPeldany, UserIdText())
            .change(lines_.at(row).id, {eD3_->text(), eD3e_->text(), eD4_->text(), eD4e_->text()});
    } catch (const platform::DbError&) {
        // After a database error the page goes on to refresh(), so the fields show what is stored
        // and not the texts that could not be saved.
        context_.dialogs().information(QStringLiteral("S0043-as hiba."));
    }
    refresh(personId_);
    // The focus leaves the dimension fields, so the next click into one is a new FocusIn and shows
    // the panel again.
    dbgKonyveles_->setFocus();
}

void PostingPage::cancel()
{
    pRendben_->hide();
    showCurrent();
    dbgKonyveles_->setFocus();
}

// Only watches the four fields: the event is passed on to the base class, and the field still
// handles its focus as usual. Without items the panel stays hidden, as there would be nothing to
// save.
bool PostingPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && changesAllowed_ && !lines_.isEmpty() &&
        (watched == eD3_ || watched == eD3e_ || watched == eD4_ || watched == eD4e_))
        pRendben_->show();
    return QWidget::eventFilter(watched, event);
}
