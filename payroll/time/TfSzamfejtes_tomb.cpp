/*
 * Shows the day texts as a read-only grid whose fixed frame is built by the constructor and whose
 * contents are replaced as a whole by each Init.
 */
#include "payroll/time/TfSzamfejtes_tomb.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TfSzamfejtes_tomb::TfSzamfejtes_tomb(const WindowContext& /*context*/, QWidget* parent)
    : TaskWindow(parent), grid_(new QTableWidget(43, 9, this))
{
    setObjectName(QStringLiteral("TfSzamfejtes_tomb"));
    setWindowTitle(QStringLiteral("fSzamfejtes_tomb"));
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setColumnWidth(0, 24);
    for (int c = 1; c < 9; ++c)
        grid_->setColumnWidth(c, c == 7 ? 200 : 80);
    // Column widths plus 24 spare pixels: 24 + 560 + 200 + 24 = 808.
    grid_->setMinimumSize(24 + 7 * 80 + 200 + 24, 500);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
}

void TfSzamfejtes_tomb::Init(const payroll::DayTexts& texts)
{
    beginSetUp();
    grid_->clearContents();
    const QStringList& titles = payroll::DayTexts::fieldNames();
    // Fields count from 1 but the title list from 0, so column 1 takes title 0.
    for (int c = 1; c <= 8; ++c)
        grid_->setItem(0, c, new QTableWidgetItem(titles.at(c - 1)));
    for (int row = 1; row <= 42; ++row) {
        // Marks rows 7, 14 and so on to 42, the last day of each week.
        grid_->setItem(row, 0, new QTableWidgetItem(row % 7 == 0 ? QStringLiteral("V") : QString()));
        for (int c = 1; c <= 8; ++c)
            grid_->setItem(row, c, new QTableWidgetItem(QStringLiteral(" ") + texts.cell(row).field(c)));
    }
}
