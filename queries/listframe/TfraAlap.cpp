/*
 * Builds all ten pages, the filter boxes and the buttons once in the constructor, and afterwards
 * only changes which pages are tabs and what the captions and order buttons say. Setup drives
 * this: it clears the filters, asks ListFrameSetup for the code's settings and applies those that
 * are set. Page numbers index pageWidgets_ and pageCaptions_ alike, and a page taken off the tabs
 * keeps its widgets and their contents.
 */
#include "queries/listframe/TfraAlap.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ListTable.h"
#include "queries/listframe/ListFrameSetup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Describes one line of the filter page: a check box with one or two edit boxes, each with its own
// pick button.
struct FilterRow {
    const char* caption;
    const char* kind;
    const char* fromName;
    const char* toName; // nullptr: one box
};

// One single box and four pairs make nine edit boxes, the size of boxes_; the row count likewise
// matches filters_. A change here needs both array sizes in the header changed too.
const std::array<FilterRow, 5> filterRows{{
    {"Időszak", "IDOSZAK", "eIdoszak", nullptr},
    {"Dolgozó", "SZEMELY", "eSzemTol", "eSzemIg"},
    {"Név", "SZEMELYNEV", "eNevTol", "eNevIg"},
    {"Szervezeti egység", "SZERV", "eSzervTol", "eSzervIg"},
    {"Kifizető hely", "KIFH", "eKifhTol", "eKifhIg"},
}};

} // namespace

TfraAlap::TfraAlap(const WindowContext& context, QWidget* parent)
    : QFrame(parent), context_(context), lCim_(new QLabel(this)), pages_(new QTabWidget(this)),
      bLista_(new QPushButton(QStringLiteral("Lista"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfraAlap"));
    lCim_->setObjectName(QStringLiteral("lCim"));
    QFont bold = lCim_->font();
    bold.setBold(true);
    lCim_->setFont(bold);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Every page exists from the start, even those without a caption or content, so that ShowPages
    // can use any number from 0 to 9.
    for (int page = 0; page < 10; ++page) {
        auto* widget = new QWidget(pages_);
        widget->setObjectName(QStringLiteral("TabSheet%1").arg(page));
        pageWidgets_[page] = widget;
    }
    pageCaptions_[0] = QStringLiteral("Kiválasztás");
    pageCaptions_[4] = QStringLiteral("Szűrési feltételek");
    pageCaptions_[9] = QStringLiteral("Rendezés");

    auto* choice = new QVBoxLayout(pageWidgets_[0]);
    choice->addWidget(
        platform::MakeListTable(QStringLiteral("dbgValaszt"), {QString(), QString()}, pageWidgets_[0]));

    auto* grid = new QGridLayout(pageWidgets_[4]);
    // Runs on across the rows, because a row may add one box or two.
    int box = 0;
    for (int row = 0; row < static_cast<int>(filterRows.size()); ++row) {
        const FilterRow& f = filterRows[row];
        auto* check = new QCheckBox(QString::fromUtf8(f.caption), pageWidgets_[4]);
        // The leading "e" of the first box's name is replaced: "eSzemTol" gives "cbSzemTol".
        check->setObjectName(QStringLiteral("cb") + QString::fromLatin1(f.fromName).mid(1));
        filters_[row] = check;
        grid->addWidget(check, row, 0);
        // Column 0 holds the check box. A pair fills columns 1 to 6 as box, button, label, twice
        // over, which is why the remark below spans six columns.
        int column = 1;
        bool first = true;
        for (const char* name : {f.fromName, f.toName}) {
            if (!name)
                continue;
            auto* edit = new QLineEdit(pageWidgets_[4]);
            edit->setObjectName(QString::fromLatin1(name));
            auto* pick = new QPushButton(QStringLiteral("..."), pageWidgets_[4]);
            pick->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
            pick->setFixedWidth(28);
            const QString kind = QString::fromLatin1(f.kind);
            // kind and edit are captured by value, since both are locals of the loop and the click
            // comes long after it.
            connect(pick, &QPushButton::clicked, this, [this, kind, edit] { PickValue(kind, edit); });
            grid->addWidget(edit, row, column++);
            grid->addWidget(pick, row, column++);
            if (f.toName) {
                grid->addWidget(
                    new QLabel(first ? QStringLiteral("- tól") : QStringLiteral("- ig"), pageWidgets_[4]),
                    row, column);
                ++column;
            }
            first = false;
            boxes_[box++] = edit;
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("Megjegyzés"), pageWidgets_[4]), 5, 0);
    eMegjegyzes_ = new QLineEdit(pageWidgets_[4]);
    eMegjegyzes_->setObjectName(QStringLiteral("eMegjegyzes"));
    grid->addWidget(eMegjegyzes_, 5, 1, 1, 6);
    grid->setRowStretch(6, 1);

    auto* orderGroup = new QGroupBox(pageWidgets_[9]);
    orderGroup->setObjectName(QStringLiteral("rgRendezes"));
    orderLayout_ = new QVBoxLayout(orderGroup);
    auto* orderPage = new QVBoxLayout(pageWidgets_[9]);
    orderPage->addWidget(orderGroup);
    orderPage->addStretch();

    bLista_->setObjectName(QStringLiteral("bLista"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    // The list action starts nothing yet.
    connect(bLista_, &QPushButton::clicked, this, [] {});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bLista_);
    buttons->addWidget(bMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lCim_);
    layout->addWidget(pages_, 1);
    layout->addWidget(platform::MakeListTable(QStringLiteral("dbgLista"), {QString()}, this));
    layout->addLayout(buttons);
    ShowPages(QStringLiteral(";0;4;9;"));
}

void TfraAlap::ShowPages(const QString& pageList)
{
    const QList<int> shown = queries::ListFrameSetup::pagesOf(pageList);
    // removeTab takes the page off the tabs without deleting it, so the same widget can be added
    // again later.
    while (pages_->count() > 0)
        pages_->removeTab(0);
    for (int page : shown)
        pages_->addTab(pageWidgets_[page], pageCaptions_[page]);
    // A removed page is still a child widget, so the pages left out are hidden explicitly.
    for (int page = 0; page < 10; ++page)
        pageWidgets_[page]->setVisible(shown.contains(page));
    if (pages_->count() > 0)
        pages_->setCurrentIndex(0);
}

void TfraAlap::setOrderItems(const QStringList& items)
{
    // Deleting a button also takes it out of its layout and parent; the list must then be emptied,
    // as its pointers no longer point to anything.
    qDeleteAll(orderItems_);
    orderItems_.clear();
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, orderLayout_->parentWidget());
        // The size is read before the button is added, so the names count from rbRendezes1.
        button->setObjectName(QStringLiteral("rbRendezes%1").arg(orderItems_.size() + 1));
        orderLayout_->addWidget(button);
        orderItems_ << button;
    }
    // The buttons share one parent and so exclude each other; checking the first means a choice is
    // in place from the start.
    if (!orderItems_.isEmpty())
        orderItems_.front()->setChecked(true);
}

void TfraAlap::SetOrderItems(const QString& text)
{
    setOrderItems(queries::ListFrameSetup::orderItemsOf(text));
}

// Resets the range check boxes and their edit boxes; the remark is not in boxes_ and keeps its
// text.
void TfraAlap::ClearFilters()
{
    for (QCheckBox* check : filters_)
        check->setChecked(false);
    for (QLineEdit* box : boxes_)
        box->clear();
}

void TfraAlap::PickValue(const QString& kind, QLineEdit* box)
{
    // The lookups of the ranges offer nothing yet.
    Q_UNUSED(kind)
    Q_UNUSED(box)
}

// Can be called again for another code. With an unknown one such as "LIS99" the number becomes 99
// and the title empty, pages and order buttons stay as they were, and the message comes last,
// after the frame has been updated.
void TfraAlap::Setup(const QString& listCode)
{
    ClearFilters();
    const queries::ListFrameSetup setup = queries::ListFrameSetup::forCode(listCode);
    number_ = setup.number;
    bLista_->setText(QStringLiteral("Lista"));
    title_ = setup.title;
    lCim_->setText(title_);
    if (setup.pages) {
        // Puts the page numbers back into the text form ShowPages takes: 4 and 9 become ";4;9;".
        QString pages = QStringLiteral(";");
        for (int page : *setup.pages)
            pages += QString::number(page) + QLatin1Char(';');
        ShowPages(pages);
    }
    if (setup.orderItems)
        setOrderItems(*setup.orderItems);
    bLista_->setText(setup.actionCaption);
    if (!setup.known)
        context_.dialogs().information(queries::ListFrameSetup::wrongParameter);
}
