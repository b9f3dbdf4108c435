/*
 * Lists a person's contribution records for a year in a grid and edits the selected one in the
 * fields below it. reload() fetches the records into rows_ and fills the grid in the same order,
 * so a grid row number is also an index into rows_. loadCurrentRow() copies the selected record
 * into the fields, and save() writes them back through store_ and reloads. Until store_ is set and
 * reload() has been given a person, the page stays empty and saving does nothing.
 */
#include "personnel/dependants/ContributionPage.h"

#include "personnel/dependants/SzochoTypes.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

ContributionPage::ContributionPage(QWidget* parent) : QWidget(parent)
{
    auto* root = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 10);
    grid_->setObjectName(QStringLiteral("dbgJarulek"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Év"), QStringLiteral("Hónap"), QStringLiteral("4%"),
                                      QStringLiteral("3%"), QStringLiteral("10%"), QStringLiteral("27%"),
                                      QStringLiteral("1,5%"), QStringLiteral("Egyéni kedv"),
                                      QStringLiteral("Szocho kedv tipusa"), QString()});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWordWrap(false);
    grid_->resizeColumnsToContents();
    connect(grid_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { loadCurrentRow(); }));
    root->addWidget(grid_, 1);

    lEv_ = new QLabel(QStringLiteral("Év:"));
    lEv_->setObjectName(QStringLiteral("lEv868"));
    lHonap_ = new QLabel(QStringLiteral("Hónap:"));
    lHonap_->setObjectName(QStringLiteral("lHonap868"));
    auto* period = new QHBoxLayout;
    period->addWidget(lEv_);
    period->addWidget(lHonap_);
    period->addStretch(1);
    root->addLayout(period);

    auto* form = new QFormLayout;
    // The order dej, dep, dnj, mvj, mnj, msh is fixed: loadCurrentRow() and save() match their
    // values to these fields by index, so a rate added or moved here must be added or moved there
    // too.
    const QList<std::pair<QString, QString>> rates{
        {QStringLiteral("eDej_s"), QStringLiteral("Egészségbiztosítási járulék :")},
        {QStringLiteral("eDep_s"), QStringLiteral("Egészségbiztosítási járulék (pénz):")},
        {QStringLiteral("eDnj_s"), QStringLiteral("Nyugdíjbiztosítási járulék :")},
        {QStringLiteral("eMvj_s"), QStringLiteral("Munkavállalói járulék :")},
        {QStringLiteral("eMnj_s"), QStringLiteral("SZOCHO: ")},
        {QStringLiteral("eMsh_s"), QStringLiteral("Szakképézési hozzájárulás:  ")}};
    for (const auto& [name, caption] : rates) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        e->setMaxLength(6);
        // The C locale makes the point the decimal sign whatever the system setting, since the
        // text goes into the record as typed. Six characters are just enough for the upper limit,
        // 999.99.
        auto* v = new QDoubleValidator(0, 999.99, 2, e);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        e->setFixedWidth(80);
        form->addRow(caption, e);
        rates_ << e;
    }
    eTesti_ = new QLineEdit;
    eTesti_->setObjectName(QStringLiteral("eTesti"));
    eTesti_->setValidator(new QIntValidator(0, 999999999, eTesti_));
    eTesti_->setFixedWidth(100);
    form->addRow(QStringLiteral("Egyéni kedvezmény: "), eTesti_);
    cbSzocho_ = new QComboBox;
    cbSzocho_->setObjectName(QStringLiteral("cbSzochotipus"));
    // The position in this list is the stored type number, so the order of the entries carries
    // meaning.
    cbSzocho_->addItems(SzochoAllowanceTypes());
    form->addRow(QStringLiteral("Szocho kedv tipusa"), cbSzocho_);
    root->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Rendben"));
    ok->setObjectName(QStringLiteral("btnOk868"));
    auto* no = new QPushButton(QStringLiteral("Mégsem"));
    no->setObjectName(QStringLiteral("btnNem868"));
    buttons->addWidget(ok);
    buttons->addWidget(no);
    buttons->addStretch(1);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
    // Cancelling needs no undo: the fields are simply filled again from the unchanged record in
    // rows_.
    connect(no, &QPushButton::clicked, this, platform::guarded([this] { loadCurrentRow(); }));
}

void ContributionPage::reload(int personId, int year, int keepRow)
{
    personId_ = personId;
    year_ = year;
    rows_ = store_ && personId > 0 ? store_->contributions(personId, year)
                                   : QList<DependantStore::Contribution>();
    // Resizing the grid and setting the current cell would otherwise emit currentCellChanged and
    // load the fields while the grid is half filled.
    const QSignalBlocker block(grid_);
    grid_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        // The cells follow the header's order. mvj has no column and shows only in the form.
        const DependantStore::Contribution& c = rows_.at(r);
        const QStringList cells{QString::number(c.year),
                                QString::number(c.month),
                                c.dej,
                                c.dep,
                                c.dnj,
                                c.mnj,
                                c.msh,
                                QString::number(c.allowance),
                                QString::number(c.szochoType),
                                c.szochoName};
        for (int i = 0; i < cells.size(); ++i)
            grid_->setItem(r, i, new QTableWidgetItem(cells.at(i)));
    }
    grid_->resizeColumnsToContents();
    // Keeps the selection near its old place: with 5 rows, a keepRow of 11 becomes 4 and -1
    // becomes 0. The test for an empty list matters because std::clamp needs an upper bound not
    // below the lower one.
    if (!rows_.isEmpty())
        grid_->setCurrentCell(std::clamp(keepRow, 0, static_cast<int>(rows_.size()) - 1), 0);
    // Called directly because the signal is blocked; with no rows it also clears the fields.
    loadCurrentRow();
}

void ContributionPage::loadCurrentRow()
{
    // Without a selected row, currentRow() is -1 and a default record is shown. A year or month of
    // 0 leaves its label with the caption alone.
    const int row = grid_->currentRow();
    const DependantStore::Contribution c =
        row >= 0 && row < rows_.size() ? rows_.at(row) : DependantStore::Contribution();
    lEv_->setText(QStringLiteral("Év: ") + (c.year ? QString::number(c.year) : QString()));
    lHonap_->setText(QStringLiteral("Hónap: ") + (c.month ? QString::number(c.month) : QString()));
    const QStringList values{c.dej, c.dep, c.dnj, c.mvj, c.mnj, c.msh};
    for (int i = 0; i < rates_.size(); ++i)
        rates_.at(i)->setText(values.at(i));
    eTesti_->setText(QString::number(c.allowance));
    cbSzocho_->setCurrentIndex(c.szochoType >= 0 && c.szochoType < cbSzocho_->count() ? c.szochoType : 0);
}

void ContributionPage::save()
{
    const int row = grid_->currentRow();
    if (!store_ || row < 0 || row >= rows_.size())
        return;
    // Editing a copy of the whole record carries its year, month and other unedited members back
    // to the store.
    DependantStore::Contribution c = rows_.at(row);
    QString* values[] = {&c.dej, &c.dep, &c.dnj, &c.mvj, &c.mnj, &c.msh};
    for (int i = 0; i < rates_.size(); ++i)
        *values[i] = rates_.at(i)->text();
    // toLongLong() gives 0 for an empty field.
    c.allowance = eTesti_->text().toLongLong();
    c.szochoType = cbSzocho_->currentIndex();
    store_->saveContribution(personId_, c);
    // Reads the records again so that the grid shows what the store now holds, and returns to the
    // same row.
    reload(personId_, year_, row);
}
