/*
 * Shows a year's rehabilitation statistic in an editable table and lets the user choose the
 * period, recompute the rows and export them. The year and quarter held by the window steer all of
 * this: they are set on opening or by the period picker, then the rows are collected if needed and
 * the table is filled anew. The list rows_ mirrors the table row by row, and an edited cell is
 * saved through it. The flag loading_ is raised while the code itself changes cells, so that only
 * the user's edits are saved.
 */
#include "efiling/rehab/TfStatRehab.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/HandOffs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using efiling::RehabData;

namespace {

const QString noConnection = QStringLiteral("A rehabilitációs statisztikához nincs adatkapcsolat.");
// Columns 0 and 1 hold the number and the name, so value v of a row stands in column 2 + v. The
// headers, openList and cellEdited all rely on this offset.
constexpr int firstValueColumn = 2;

} // namespace

TfStatRehab::TfStatRehab(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lEv_(new QLabel(this)), lNegyedev_(new QLabel(this)),
      bDatum_(new QPushButton(QStringLiteral("Időszak"), this)),
      bEgy_(new QPushButton(QStringLiteral("Gyűjtés"), this)),
      Button2_(new QPushButton(QStringLiteral("Export"), this)),
      bVissza_(new QPushButton(QStringLiteral("Vissza"), this)), dbRehab_(new QTableWidget(this))
{
    setObjectName(QStringLiteral("TfStatRehab"));
    lEv_->setObjectName(QStringLiteral("lEv"));
    QFont big = lEv_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    lEv_->setFont(big);
    lNegyedev_->setObjectName(QStringLiteral("lNegyedev"));
    lNegyedev_->setFont(big);
    bDatum_->setObjectName(QStringLiteral("bDatum"));
    bEgy_->setObjectName(QStringLiteral("bEgy"));
    Button2_->setObjectName(QStringLiteral("Button2"));
    bVissza_->setObjectName(QStringLiteral("bVissza"));

    dbRehab_->setObjectName(QStringLiteral("dbRehab"));
    QStringList titles{QStringLiteral("SZEMELY"), QStringLiteral("NEV")};
    for (int v = 0; v < RehabData::valueCount; ++v)
        titles << RehabData::columnName(v).toUpper();
    dbRehab_->setColumnCount(static_cast<int>(titles.size()));
    dbRehab_->setHorizontalHeaderLabels(titles);
    dbRehab_->verticalHeader()->hide();
    dbRehab_->setColumnWidth(1, 260);
    // The months that end a quarter keep the default width and the others are narrowed. April,
    // month 4, is column 5.
    for (int month = 1; month <= 12; ++month) {
        if (month % 3 != 0)
            dbRehab_->setColumnWidth(firstValueColumn + month - 1, 40);
    }
    dbRehab_->setMinimumSize(1100, 320);
    // QTableWidget sends itemChanged for changes made by code as well as by the user, which is why
    // cellEdited has to look at loading_.
    connect(dbRehab_, &QTableWidget::itemChanged, this,
            platform::guarded([this](QTableWidgetItem* item) { cellEdited(item); }));

    connect(bDatum_, &QPushButton::clicked, this, platform::guarded([this] { bDatumClick(); }));
    connect(bEgy_, &QPushButton::clicked, this, platform::guarded([this] { bEgyClick(); }));
    connect(Button2_, &QPushButton::clicked, this, platform::guarded([this] { Button2Click(); }));
    connect(bVissza_, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    top->addWidget(lEv_);
    top->addSpacing(24);
    top->addWidget(lNegyedev_);
    top->addStretch();
    top->addWidget(bDatum_);
    top->addWidget(bEgy_);
    top->addWidget(Button2_);
    top->addWidget(bVissza_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbRehab_, 1);
}

// Built anew for each use from the context's data module, so the window itself keeps no reference
// to the connection.
RehabData TfStatRehab::data()
{
    return RehabData(context_.requireDataModule(noConnection).adoPeldany);
}

void TfStatRehab::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    setWindowTitle(FunctionCaption(99));
    // A setting that is not a number gives year 0.
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    quarter_ = 4;
    showPeriod();
    // A year already computed keeps its rows and the corrections made in them.
    if (!data().hasRows(year_))
        collect(false);
    openList();
}

void TfStatRehab::showPeriod()
{
    lEv_->setText(QString::number(year_));
    lNegyedev_->setText(QStringLiteral("%1. negyedév").arg(quarter_));
}

// Init passes false because it has just found the year empty. With true, existing rows are
// replaced only after the user agrees, as recomputing discards the corrections typed into them.
void TfStatRehab::collect(bool ask)
{
    if (ask && data().hasRows(year_) && !context_.dialogs().confirm(recollectQuestion.arg(year_)))
        return;
    data().collect(year_, quarter_);
}

void TfStatRehab::bEgyClick()
{
    // The list is loaded again even if the user declines, which then shows the stored rows.
    collect(true);
    openList();
}

void TfStatRehab::bDatumClick()
{
    auto* picker = context_.handOff<PeriodPicker>();
    if (!picker)
        return;
    // The calendar's years: a company that does not post has no posting items to offer years.
    const PeriodChoice choice = picker->choosePeriod(year_, quarter_, 3);
    // Cancelling the picker leaves the period, the labels and the list untouched.
    if (!choice.confirmed)
        return;
    // The new period must be set before bEgyClick, which collects and lists by these fields. If
    // the chosen year already has rows and the user declines to replace them, the list shows that
    // year's stored rows.
    year_ = choice.year;
    quarter_ = choice.period;
    showPeriod();
    bEgyClick();
}

void TfStatRehab::Button2Click()
{
    // Without a writer in the context the button does nothing. Only the year is handed over, not
    // the quarter.
    if (auto* writer = context_.handOff<AuthorityFileWriter>())
        writer->writeFile(u'S', QString::number(year_), QStringLiteral("11"));
}

void TfStatRehab::openList()
{
    // Each setItem below would otherwise reach cellEdited and write the value just read back to
    // the database.
    loading_ = true;
    rows_ = data().rows(year_);
    // Going through zero rows discards the old items before the new ones are made.
    dbRehab_->setRowCount(0);
    dbRehab_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const RehabData::Row& row = rows_.at(r);
        auto* number = new QTableWidgetItem(row.number.isNull() ? QString() : row.number.toString());
        auto* name = new QTableWidgetItem(row.name);
        // The number and name are part of the key by which saveValue finds the row, so they are
        // not editable.
        for (QTableWidgetItem* key : {number, name})
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        dbRehab_->setItem(r, 0, number);
        dbRehab_->setItem(r, 1, name);
        for (int v = 0; v < RehabData::valueCount; ++v) {
            auto* item = new QTableWidgetItem(row.values[v].toString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbRehab_->setItem(r, firstValueColumn + v, item);
        }
    }
    loading_ = false;
}

void TfStatRehab::cellEdited(QTableWidgetItem* item)
{
    // Besides changes made by code, this passes over the key columns and any row that has no
    // counterpart in rows_.
    if (loading_ || item->column() < firstValueColumn || item->row() >= rows_.size())
        return;
    const int value = item->column() - firstValueColumn;
    const RehabData::Row& row = rows_.at(item->row());
    const QString error = data().saveValue(year_, row, value, item->text());
    if (!error.isEmpty()) {
        context_.dialogs().warning(error);
        // Puts the last good value back. The flag keeps this setText from starting another save.
        loading_ = true;
        item->setText(row.values[value].toString());
        loading_ = false;
        return;
    }
    // Keeps the mirror in step after a successful save, so that a later refused entry falls back
    // to this value and not to the one first loaded. A blank text is kept as null, as the database
    // has it.
    rows_[item->row()].values[value] =
        item->text().trimmed().isEmpty() ? QVariant() : QVariant(item->text().trimmed());
}
