/*
 * Shows catalogue lines in a grid with a detail area below it, and lets one field of the current
 * line, the rule, be edited. Init() fills the two lists and calls loadGrid(), which keeps the
 * lines in lines_ and puts them in the grid in the same order, so a grid row is also the index
 * into lines_. showCurrentLine() copies that entry to the detail fields. Two flags steer the
 * signals: filling_ silences them while code fills the widgets, and editing_ follows setEditing(),
 * which keeps the current row fixed while a rule is being typed. Accepting or taking over rules
 * writes to the database first and then reloads the grid.
 */
#include "returns/annual/TfAdo_gyf.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/WidgetRoutines.h"
#include "database/SchemaModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* shownField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

// Only an exact "I" is shown in the detail fields; the grid shows the stored text as it is.
QString mark(const QString& flag)
{
    return flag == QStringLiteral("I") ? QStringLiteral("I") : QString();
}

} // namespace

TfAdo_gyf::TfAdo_gyf(const WindowContext& context, QWidget* parent) : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfAdo_gyf"));
    setWindowTitle(FunctionTitle(45));

    years_ = new QComboBox(this);
    years_->setObjectName(QStringLiteral("cbEv"));
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("cbTipus"));
    types_->setMinimumWidth(160);
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Év"), this));
    choices->addWidget(years_);
    choices->addSpacing(20);
    choices->addWidget(new QLabel(QStringLiteral("Típus"), this));
    choices->addWidget(types_);
    choices->addStretch();

    grid_ = new QTableWidget(0, 9, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Sor"), QString(), QStringLiteral("Szöveg"),
                                      QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("Hó"), QStringLiteral("Gyüjtés")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 50);
    grid_->setColumnWidth(1, 60);
    grid_->setColumnWidth(2, 320);
    for (int c = 3; c <= 7; ++c)
        grid_->setColumnWidth(c, 30);
    grid_->setMinimumSize(900, 360);

    line_ = shownField(QStringLiteral("eSor"), this);
    label_ = shownField(QStringLiteral("eMegjelen"), this);
    text_ = shownField(QStringLiteral("eSzoveg"), this);
    for (int c = 0; c < 4; ++c)
        columns_[c] = shownField(QStringLiteral("eOszlop%1").arg(c + 1), this);
    months_ = shownField(QStringLiteral("eHo"), this);
    rule_ = new QLineEdit(this);
    rule_->setObjectName(QStringLiteral("eGyujtes"));
    // The limit comes from the schema model, so typing stops at the column's width before
    // storeRule() could refuse the text.
    rule_->setMaxLength(database::columnWidth(QStringLiteral("zrk_ado_gyf"), QStringLiteral("gyujtes")));

    line_->setMaximumWidth(80);
    label_->setMaximumWidth(120);
    auto* detail = new QGridLayout;
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(line_);
    numbers->addWidget(new QLabel(QStringLiteral("Megjelen"), this));
    numbers->addWidget(label_);
    numbers->addStretch();
    auto* flags = new QHBoxLayout;
    for (int c = 0; c < 4; ++c) {
        flags->addWidget(new QLabel(QStringLiteral("Oszlop %1").arg(c + 1), this));
        columns_[c]->setMaximumWidth(30);
        flags->addWidget(columns_[c]);
        flags->addSpacing(12);
    }
    flags->addWidget(new QLabel(QStringLiteral("Ho"), this));
    months_->setMaximumWidth(30);
    flags->addWidget(months_);
    flags->addStretch();
    detail->addWidget(new QLabel(QStringLiteral("Sor"), this), 0, 0);
    detail->addLayout(numbers, 0, 1);
    detail->addWidget(new QLabel(QStringLiteral("Szöveg"), this), 1, 0);
    detail->addWidget(text_, 1, 1);
    detail->addLayout(flags, 2, 1);
    detail->addWidget(new QLabel(QStringLiteral("Gyüjtés"), this), 3, 0);
    detail->addWidget(rule_, 3, 1);

    accept_ = new QPushButton(QStringLiteral("Rendben"), this);
    accept_->setObjectName(QStringLiteral("bRendben"));
    cancel_ = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel_->setObjectName(QStringLiteral("bMegsem"));
    auto* takeOverButton = new QPushButton(QStringLiteral("A 2022-es beállítások átvétele"), this);
    takeOverButton->setObjectName(QStringLiteral("bAtvetel"));
    auto* back = new QPushButton(QStringLiteral("Vissza"), this);
    back->setObjectName(QStringLiteral("bVissza"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(accept_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(takeOverButton);
    buttons->addWidget(back);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(grid_);
    layout->addLayout(detail);
    layout->addLayout(buttons);

    // Both lists share this handler. Without the filling_ check, Init() would load the grid while
    // the lists are only half filled.
    auto reload = [this] {
        if (!filling_)
            platform::runGuarded([this] { loadGrid(); });
    };
    connect(years_, &QComboBox::currentIndexChanged, this, reload);
    connect(types_, &QComboBox::currentIndexChanged, this, reload);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] {
        if (!filling_)
            showCurrentLine();
    });
    // textEdited fires for the user's typing but not for setText(), so showing another line does
    // not enter the edit state.
    connect(rule_, &QLineEdit::textEdited, this, [this] { setEditing(true); });
    connect(accept_, &QPushButton::clicked, this, platform::guarded([this] { acceptRule(); }));
    connect(cancel_, &QPushButton::clicked, this, platform::guarded([this] { cancelRule(); }));
    connect(takeOverButton, &QPushButton::clicked, this, platform::guarded([this] { takeOver(); }));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    setEditing(false);
}

// Built anew for each use, as it holds no more than a reference to the data module's connection.
returns::AnnualRules TfAdo_gyf::rules() const
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A gyűjtési előírásokhoz nincs adatkapcsolat."));
    return returns::AnnualRules(dm.adoPeldany);
}

void TfAdo_gyf::Init(const QString& yearText)
{
    // Fetched before beginSetUp(), so if this throws, the set-up has not yet begun.
    const returns::AnnualRules catalogue = rules();
    beginSetUp();
    setWindowTitle(FunctionCaption(45));
    setEditing(false);
    // Clearing and filling the lists changes their current index several times; with the flag set,
    // the grid is loaded just once, by the call at the end.
    filling_ = true;
    types_->clear();
    types_->addItems(catalogue.types());
    if (types_->count() > 0)
        types_->setCurrentIndex(0);
    years_->clear();
    // loadGrid() turns this text into the year with toInt(), so a text that is not a number asks
    // for the lines of year 0.
    years_->addItem(yearText.trimmed());
    years_->setCurrentIndex(0);
    filling_ = false;
    loadGrid();
}

void TfAdo_gyf::loadGrid()
{
    // Read before the refill, because shrinking the grid can move the current row.
    const int keep = grid_->currentRow();
    lines_ = rules().lines(years_->currentText().toInt(), types_->currentText());
    filling_ = true;
    grid_->setRowCount(static_cast<int>(lines_.size()));
    for (int r = 0; r < lines_.size(); ++r) {
        const returns::CatalogueLine& l = lines_.at(r);
        const QStringList cells{
            QString::number(l.line), l.label, l.text, l.takes[0], l.takes[1], l.takes[2], l.takes[3],
            l.takesMonths,           l.rule};
        for (int c = 0; c < cells.size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    // Keeps the place as far as the new list allows: row 7 in a list of 5 lines becomes row 4, and
    // -1 (no current row) becomes row 0. An empty list must skip this, since the upper bound would
    // be -1, below the lower one.
    if (!lines_.isEmpty())
        grid_->setCurrentCell(std::clamp(keep, 0, static_cast<int>(lines_.size()) - 1), 0);
    filling_ = false;
    // The cell signals were silenced during the refill, so the detail fields are brought up to
    // date by hand; with an empty list this blanks them.
    showCurrentLine();
}

void TfAdo_gyf::showCurrentLine()
{
    const int row = grid_->currentRow();
    const returns::CatalogueLine l =
        row >= 0 && row < lines_.size() ? lines_.at(row) : returns::CatalogueLine{};
    const bool any = row >= 0 && row < lines_.size();
    // The empty line used when no row is current has number 0, which must not appear as a real
    // line number.
    line_->setText(any ? QString::number(l.line) : QString());
    label_->setText(l.label);
    text_->setText(l.text);
    for (int c = 0; c < 4; ++c)
        columns_[c]->setText(mark(l.takes[c]));
    months_->setText(mark(l.takesMonths));
    rule_->setText(l.rule);
    // Long texts are shown from their beginning, not from their end.
    rule_->setCursorPosition(0);
    text_->setCursorPosition(0);
}

// The single place that changes editing_, so the locks and the two buttons cannot get out of step
// with it. acceptRule() takes the line from the grid's current row, which is why the grid and both
// lists must stay locked until the edit ends.
void TfAdo_gyf::setEditing(bool editing)
{
    editing_ = editing;
    years_->setEnabled(!editing);
    types_->setEnabled(!editing);
    grid_->setEnabled(!editing);
    accept_->setVisible(editing);
    cancel_->setVisible(editing);
}

void TfAdo_gyf::acceptRule()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= lines_.size()) {
        setEditing(false);
        return;
    }
    // Stored before the edit state ends: if the write throws, the typed text and both buttons
    // remain and the clerk can correct it. The reload then shows the rule as stored, trimmed.
    rules().storeRule(lines_.at(row).id, rule_->text());
    setEditing(false);
    loadGrid();
    if (row < grid_->rowCount())
        grid_->setCurrentCell(row, 0);
    // The grid can take the focus only because setEditing(false) has enabled it again.
    SafeFocus(grid_);
}

// Puts back the text held in lines_, without reading the database.
void TfAdo_gyf::cancelRule()
{
    setEditing(false);
    showCurrentLine();
}

void TfAdo_gyf::takeOver()
{
    if (!context_.dialogs().confirm(takeOverQuestion))
        return;
    rules().takeOver2022();
    // The button also works during an edit; a rule typed but not accepted is dropped here, and the
    // reload shows the stored one.
    setEditing(false);
    loadGrid();
}
