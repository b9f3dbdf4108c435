/*
 * Shows one pay item in a column of read-only labels. The constructor builds the labels and the
 * grid once, Init sets the title and hides the detail lines, and fill copies the values of an item
 * into the labels. Init has to run before fill, because it hides the lines that fill may have just
 * shown. Nothing is read back or stored apart from the label texts.
 */
#include "payroll/time/TfSzamfInfo.h"

#include "core/ui/FunctionCaption.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Hands back the label it was given, so a label can be created, named and stored or placed in one
// expression.
QLabel* named(QLabel* label, const char* name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TfSzamfInfo::TfSzamfInfo(const WindowContext& /*context*/, QWidget* parent)
    : TaskWindow(parent), lSzemely_(named(new QLabel(this), "lSzemely")),
      lNev_(named(new QLabel(this), "lNev")), lEv_(named(new QLabel(this), "lEv")),
      lHonap_(named(new QLabel(this), "lHonap")), lKifsz_(named(new QLabel(this), "lKifsz")),
      lJogcim_(named(new QLabel(this), "lJogcim")), lJogcimNev_(named(new QLabel(this), "lJogcimNev")),
      lSor1_(named(new QLabel(this), "lSor1")), lSor2_(named(new QLabel(this), "lSor2")),
      lSor3_(named(new QLabel(this), "lSor3"))
{
    setObjectName(QStringLiteral("TfSzamfInfo"));
    auto* back = new QPushButton(QStringLiteral("Vissza"), this);
    back->setObjectName(QStringLiteral("bVissza"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(lSzemely_, 0, 0);
    layout->addWidget(lNev_, 0, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("Év : "), this), "lEvCim"), 1, 0);
    layout->addWidget(lEv_, 1, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("Hónap : "), this), "lHonapCim"), 2, 0);
    layout->addWidget(lHonap_, 2, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("Kifizetés : "), this), "lKifszCim"), 3, 0);
    layout->addWidget(lKifsz_, 3, 1);
    layout->addWidget(lJogcim_, 4, 0);
    layout->addWidget(lJogcimNev_, 4, 1);
    // The detail lines have no caption of their own, so they span both columns.
    layout->addWidget(lSor1_, 5, 0, 1, 2);
    layout->addWidget(lSor2_, 6, 0, 1, 2);
    layout->addWidget(lSor3_, 7, 0, 1, 2);
    layout->addWidget(back, 8, 1, Qt::AlignRight);
    connect(back, &QPushButton::clicked, this, [this] { close(); });
}

void TfSzamfInfo::Init()
{
    beginSetUp();
    setWindowTitle(FunctionCaption(76));
    for (QLabel* l : {lSor1_, lSor2_, lSor3_})
        l->hide();
}

// Can be called again for another item: each of the first two detail lines is shown or hidden by
// its own text, so an empty one leaves no blank row and no text of the item before.
void TfSzamfInfo::fill(int personNumber, const QString& name, const payroll::ItemInfo& item)
{
    lSzemely_->setText(QString::number(personNumber));
    lNev_->setText(name);
    lEv_->setText(QString::number(item.year));
    lHonap_->setText(QString::number(item.month));
    lKifsz_->setText(QString::number(item.payment));
    lJogcim_->setText(QString::number(item.element));
    lJogcimNev_->setText(item.elementName);
    lSor1_->setText(item.line1);
    lSor1_->setVisible(!item.line1.isEmpty());
    lSor2_->setText(item.line2);
    lSor2_->setVisible(!item.line2.isEmpty());
}
