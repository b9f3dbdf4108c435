/*
 * Shows one check box per time code and turns the ticks into a flag text. The caller runs Init,
 * then exec, then reads Result. Init puts the stored text into the result, so a cancelled dialog
 * hands that back, and only confirm replaces it. The same object can be shown repeatedly, because
 * counted_ pairs each IncOpenForms with one DecOpenForms.
 */
#include "reference/payelements/TfIdo.h"

#include "core/session/DataModule.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/payelements/PayElementCaptions.h"
#include "reference/payelements/PayElementFlags.h"
#include "reference/payelements/SessionPayElements.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int boxRows = 18;
const QString countsHint = QStringLiteral("Ha ki van pipálva akkor az adott jogcím időadatába beszámít");

} // namespace

TfIdo::TfIdo(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), lKod_(new QLabel(this)), lNev_(new QLabel(this)),
      bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfIdo"));
    setWindowTitle(QStringLiteral("Időtényezők meghatározása"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lKod_->setObjectName(QStringLiteral("lKod"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont bold = lNev_->font();
    bold.setBold(true);
    lKod_->setFont(bold);
    lNev_->setFont(bold);
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bRendben_->setAutoDefault(false);
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    // Enter presses "Mégsem"; autoDefault is off on "Rendben" so that focus alone does not make it
    // the default.
    bMegsem_->setDefault(true);

    auto* head = new QHBoxLayout;
    head->addWidget(lKod_);
    head->addWidget(lNev_, 1);
    auto* grid = new QGridLayout;
    const QList<paycaptions::TimeCode>& codes = paycaptions::timeCodes();
    for (int i = 0; i < codes.size(); ++i) {
        auto* box = new QCheckBox(codes.at(i).caption, this);
        box->setObjectName(QStringLiteral("cbIdo%1").arg(codes.at(i).code));
        box->setToolTip(countsHint);
        // Fills column by column, 18 boxes each: index 20 lands in row 2 of column 1, both counted
        // from 0.
        grid->addWidget(box, i % boxRows, i / boxRows);
        boxes_.insert(codes.at(i).code, box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bRendben_, &QPushButton::clicked, this, [this] { confirm(); });
    connect(bMegsem_, &QPushButton::clicked, this, &QDialog::reject);
}

TfIdo::~TfIdo()
{
    // Covers a dialog destroyed after Init without having passed through done().
    if (counted_)
        DecOpenForms();
}

void TfIdo::Init(const QString& code)
{
    // A second Init before the dialog closes must not count it twice.
    if (!counted_) {
        IncOpenForms();
        counted_ = true;
    }
    QString stored;
    QString name;
    // Without a data module the name and the stored text stay empty.
    if (context_.dataModule) {
        PayElements elements = SessionPayElements(*context_.dataModule);
        stored = elements.storedTimeFactors(code.trimmed().toInt());
        if (const auto element = elements.element(code.trimmed().toInt()))
            name = element->name;
    }
    lKod_->setText(code.trimmed());
    lNev_->setText(name);
    // Brought to the full length, because TfJt compares it with its own text padded the same way.
    result_ = payflags::padded(stored, payflags::timeFactorLength);
    working_ = QString(payflags::timeFactorLength, QLatin1Char('_'));
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        it.value()->setChecked(payflags::isSet(result_, it.key()));
}

void TfIdo::confirm()
{
    QList<int> checked;
    // The map is walked in key order, so the codes are collected in ascending order.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        if (it.value()->isChecked())
            checked.append(it.key());
    }
    working_ = paycaptions::timeFactors(checked);
    result_ = working_;
    accept();
}

// accept() and reject() both end here, so the open count is taken back on either way out. Clearing
// counted_ keeps the destructor from doing it again.
void TfIdo::done(int result)
{
    QDialog::done(result);
    if (counted_) {
        counted_ = false;
        DecOpenForms();
    }
}
