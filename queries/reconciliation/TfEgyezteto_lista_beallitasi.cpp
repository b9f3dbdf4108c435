/*
 * Edits the three pay-element lists of the reconciliation list as comma-separated codes. Init()
 * must run after construction to load the stored texts; typing or pickInto() then changes only the
 * boxes, and btnOkClick() writes all three at once. One index, 0 to 2, links a label, its box in
 * boxes_ and its setting key, so their orders must stay the same.
 */
#include "queries/reconciliation/TfEgyezteto_lista_beallitasi.h"

#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "database/SchemaModel.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/reconciliation/ReconciliationData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("Az egyeztető lista beállításához nincs adatkapcsolat.");

} // namespace

TfEgyezteto_lista_beallitasi::TfEgyezteto_lista_beallitasi(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), btnOk_(new QPushButton(QStringLiteral("Rendben"), this)),
      btnMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfEgyezteto_lista_beallitasi"));
    auto* heading = new QLabel(QStringLiteral("Egyeztető lista beállítása"), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    auto* group = new QGroupBox(QStringLiteral("Jogcímek megadása"), this);
    auto* grid = new QGridLayout(group);
    const QStringList labels{QStringLiteral("Járandóságok"),
                             QStringLiteral("Adók, járulékok (kötelező levonások)"),
                             QStringLiteral("Átutalások")};
    // The column's width limits typing, and QLineEdit also cuts text set by code to this length,
    // which covers the loaded lists and the codes added by pickInto().
    const int width = database::columnWidth(QStringLiteral("zrk_puy"), QStringLiteral("kod"));
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(group);
        box->setObjectName(QStringLiteral("eJogcimek%1").arg(i + 1));
        box->setMaxLength(width);
        box->setMinimumWidth(360);
        KeyFilter::install(box, KeyFilter::digits + QLatin1Char(','), true);
        auto* pick = new QPushButton(QStringLiteral("..."), group);
        pick->setObjectName(QStringLiteral("eJogcimek%1Button").arg(i + 1));
        pick->setFixedWidth(28);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is clicked.
        connect(pick, &QPushButton::clicked, this, platform::guarded([this, i] { pickInto(i); }));
        // Each list takes two grid rows: for i = 1 the label spans both columns of row 2, and the
        // box and its button share row 3.
        grid->addWidget(new QLabel(labels.at(i), group), 2 * i, 0, 1, 2);
        grid->addWidget(box, 2 * i + 1, 0);
        grid->addWidget(pick, 2 * i + 1, 1);
        boxes_[i] = box;
    }
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    btnMegsem_->setObjectName(QStringLiteral("btnMegsem"));
    connect(btnOk_, &QPushButton::clicked, this, platform::guarded([this] { btnOkClick(); }));
    connect(btnMegsem_, &QPushButton::clicked, this, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

TDataModule1& TfEgyezteto_lista_beallitasi::dm()
{
    return context_.requireDataModule(noConnection);
}

void TfEgyezteto_lista_beallitasi::Init()
{
    beginSetUp();
    setWindowTitle(FunctionCaption(54));
    // The stored texts arrive in the order of the keys, which is also the order of the boxes.
    const std::array<QString, 3> lists = queries::ReconciliationData(dm().adoPeldany).readLists();
    for (int i = 0; i < 3; ++i)
        boxes_[i]->setText(lists[i]);
}

void TfEgyezteto_lista_beallitasi::pickInto(int box)
{
    // at() throws std::out_of_range for an index outside 0 to 2.
    QLineEdit* edit = boxes_.at(box);
    const QString text = edit->text();
    // An empty choice, one equal to the whole text, or one already standing between two commas
    // leaves the box as it is.
    const QString choice = TfAltszur::Pick(context_, QStringLiteral("JOGCIM"), text).trimmed();
    if (choice == text || choice.isEmpty() || text.contains(QLatin1Char(',') + choice + QLatin1Char(',')))
        return;
    // A comma is added only where the text does not end in one: "101" and "101," both become
    // "101,205" when 205 is picked.
    edit->setText(text + (text.endsWith(QLatin1Char(',')) ? choice : QLatin1Char(',') + choice));
}

void TfEgyezteto_lista_beallitasi::btnOkClick()
{
    // The window closes only after the save returns. If saving throws, it stays open with the
    // typed texts.
    queries::ReconciliationData(dm().adoPeldany)
        .saveLists({boxes_[0]->text(), boxes_[1]->text(), boxes_[2]->text()});
    close();
}
