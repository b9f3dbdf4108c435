/*
 * Lets the user choose base elements by double-clicking rows, with the marks held in a flag string
 * indexed by element code. The caller passes the string through Init() and the master's data
 * through setMaster() before showing the dialog, because the grid is filled in showEvent(). Double
 * clicks change `working_`, and the row colours are derived from it. `result_` takes over that
 * copy when "Rendben" is pressed, so a cancelled dialog still returns the string set by Init().
 */
#include "reference/payelements/TfJtjogcimek.h"

#include "core/ui/WindowPlacement.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/payelements/PayElementCaptions.h"
#include "reference/payelements/PayElementFlags.h"
#include "reference/payelements/SessionPayElements.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor markedColour(196, 196, 255);

} // namespace

TfJtjogcimek::TfJtjogcimek(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), lKod_(new QLabel(this)), lNev_(new QLabel(this)),
      dbgJogcimek_(new QTableWidget(0, 2, this)), bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfJtjogcimek"));
    setWindowTitle(QStringLiteral("Adott jogcímek"));
    // The window has a fixed size and a close button; closing it that way rejects the dialog just
    // as "Mégsem" does.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lKod_->setObjectName(QStringLiteral("lKod"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont bold = lNev_->font();
    bold.setBold(true);
    lKod_->setFont(bold);
    lNev_->setFont(bold);

    dbgJogcimek_->setObjectName(QStringLiteral("dbgJogcimek"));
    dbgJogcimek_->setHorizontalHeaderLabels({QStringLiteral("Jogcím"), QStringLiteral("Név")});
    dbgJogcimek_->horizontalHeaderItem(0)->setFont(bold);
    dbgJogcimek_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgJogcimek_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgJogcimek_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgJogcimek_->verticalHeader()->hide();
    dbgJogcimek_->horizontalHeader()->setStretchLastSection(true);
    dbgJogcimek_->setColumnWidth(0, 60);
    dbgJogcimek_->setMinimumSize(340, 380);
    // The grid's pop-up menu offers these two items; neither does anything.
    dbgJogcimek_->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgJogcimek_->addAction(new QAction(QStringLiteral("Hozzáad"), dbgJogcimek_));
    dbgJogcimek_->addAction(new QAction(QStringLiteral("Elvesz"), dbgJogcimek_));

    bRendben_->setObjectName(QStringLiteral("bRendben"));
    // Without this the button would become the default one on receiving focus. As it stands, Enter
    // goes to "Mégsem", so marks are accepted by a deliberate click.
    bRendben_->setAutoDefault(false);
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    bMegsem_->setDefault(true);

    auto* head = new QHBoxLayout;
    head->addWidget(lKod_);
    head->addWidget(lNev_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(dbgJogcimek_, 1);
    layout->addLayout(buttons);

    // The signal also carries the column, which the handler leaves out: a double click on either
    // cell toggles the row.
    connect(dbgJogcimek_, &QTableWidget::cellDoubleClicked, this, [this](int row) { toggle(row); });
    // The one place where the marks reach `result_`; it has to happen before accept(), after which
    // the caller may read Result().
    connect(bRendben_, &QPushButton::clicked, this, [this] {
        result_ = working_;
        accept();
    });
    connect(bMegsem_, &QPushButton::clicked, this, &QDialog::reject);
}

// For a mode other than 'J' just the mode is stored: both strings keep their earlier values, and
// showEvent() and toggle() then do nothing with the grid. Both strings start from the same padded
// copy, so Result() has the full length even after a cancel.
void TfJtjogcimek::Init(QChar mode, const QString& jogcok)
{
    mode_ = mode;
    if (mode != QLatin1Char('J'))
        return;
    working_ = payflags::padded(jogcok, payflags::baseElementLength);
    result_ = working_;
}

// `order` is the bound that listElements() uses, so call this before the dialog is shown; a later
// call changes the labels but not the rows already listed.
void TfJtjogcimek::setMaster(QWidget* master, int code, const QString& name, int order)
{
    master_ = master;
    order_ = order;
    lKod_->setText(QString::number(code));
    lNev_->setText(name);
}

void TfJtjogcimek::showEvent(QShowEvent* event)
{
    // The base class may position the dialog itself, so it has to run before PlaceBeside().
    // `master_` turns null if the master window is destroyed, hence the test.
    QDialog::showEvent(event);
    if (master_)
        PlaceBeside(*this, *master_, QPoint(310, 0));
    if (mode_ == QLatin1Char('J'))
        platform::runGuarded([this] { listElements(); });
}

void TfJtjogcimek::listElements()
{
    // The rows are rebuilt whenever the dialog is shown. Marks survive this because they live in
    // `working_`, not in the grid. Without a data module the grid stays empty.
    dbgJogcimek_->setRowCount(0);
    if (!context_.dataModule)
        return;
    const QList<PayElements::Element> elements =
        SessionPayElements(*context_.dataModule).elementsBefore(order_);
    for (const PayElements::Element& element : elements) {
        const int row = dbgJogcimek_->rowCount();
        dbgJogcimek_->insertRow(row);
        auto* code = new QTableWidgetItem(QString::number(element.code));
        // The code is kept as a number beside the visible text; paintMarks() and toggle() read it
        // from here, so every row needs this item.
        code->setData(Qt::UserRole, element.code);
        dbgJogcimek_->setItem(row, 0, code);
        dbgJogcimek_->setItem(row, 1, new QTableWidgetItem(element.name));
    }
    paintMarks();
    if (dbgJogcimek_->rowCount() > 0)
        dbgJogcimek_->setCurrentCell(0, 0);
}

void TfJtjogcimek::paintMarks()
{
    // Recolours all rows from `working_`. An element with code 17 is tested at position 17 of the
    // string, and an empty brush gives an unmarked row its normal background back.
    for (int row = 0; row < dbgJogcimek_->rowCount(); ++row) {
        const bool marked = payflags::isSet(working_, dbgJogcimek_->item(row, 0)->data(Qt::UserRole).toInt());
        for (int column = 0; column < 2; ++column)
            dbgJogcimek_->item(row, column)->setBackground(marked ? QBrush(markedColour) : QBrush());
    }
}

void TfJtjogcimek::toggle(int row)
{
    // The row must exist, since item() returns null for a missing one and the result is
    // dereferenced below.
    if (mode_ != QLatin1Char('J') || row < 0 || row >= dbgJogcimek_->rowCount())
        return;
    // An element whose code lies beyond the string's 530 positions cannot be marked.
    if (!paycaptions::toggleBaseElement(working_, dbgJogcimek_->item(row, 0)->data(Qt::UserRole).toInt()))
        QApplication::beep();
    paintMarks();
}
