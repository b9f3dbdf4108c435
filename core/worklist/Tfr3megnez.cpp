/*
 * Shows a computed report one page at a time and prints it as a whole. Init replaces the document
 * and the page view together, so the page limits and the picture come from the same report. The
 * buttons and the zoom steps end in showPage and setZoom, which clamp the request before it
 * reaches the view. Until the first Init there is no view, and paging and zooming do nothing.
 */
#include "core/worklist/Tfr3megnez.h"

#include "platform/report/ReportPainter.h"
#include "platform/report_ui/ReportPageView.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog changes the printer in place, so after true the caller's printer carries the user's
// choices.
bool showPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// document_ starts as an empty document, not as null, because pageCount and printReport
// dereference it without a test.
Tfr3megnez::Tfr3megnez(QWidget* parent)
    : TaskWindow(parent), document_(std::make_shared<const platform::ReportDocument>()),
      scroll_(new QScrollArea(this)),
      btnElozo_(button(QStringLiteral("btnElozo"), QStringLiteral("Előző"), this)),
      btnKovetkezo_(button(QStringLiteral("btnKovetkezo"), QStringLiteral("Következő"), this)),
      btnKisebb_(button(QStringLiteral("btnKisebb"), QStringLiteral("Kisebb"), this)),
      btnNagyobb_(button(QStringLiteral("btnNagyobb"), QStringLiteral("Nagyobb"), this)),
      printerChooser_(showPrintDialog)
{
    setObjectName(QStringLiteral("Tfr3megnez"));
    setWindowTitle(QStringLiteral("ZRK_Lista"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnElozo_, btnKovetkezo_, btnKisebb_, btnNagyobb_})
        buttons->addWidget(b);
    buttons->addStretch();

    scroll_->setObjectName(QStringLiteral("scrOldal"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll_, 1);
    resize(900, 800);

    connect(btnElozo_, &QPushButton::clicked, this, &Tfr3megnez::previousPage);
    connect(btnKovetkezo_, &QPushButton::clicked, this, &Tfr3megnez::nextPage);
    connect(btnKisebb_, &QPushButton::clicked, this, &Tfr3megnez::zoomOut);
    connect(btnNagyobb_, &QPushButton::clicked, this, &Tfr3megnez::zoomIn);
}

void Tfr3megnez::Init(platform::ReportDocument document)
{
    beginSetUp();
    // Read before view_ is replaced, so that the next report opens at the size the user chose:
    // 1.11 stays 1.11. The first report gets 1.0.
    const double oldZoom = zoom();
    document_ = std::make_shared<const platform::ReportDocument>(std::move(document));
    view_ = new platform::ReportPageView(document_);
    view_->setObjectName(QStringLiteral("imgOldal"));
    view_->setCursor(Qt::PointingHandCursor);
    view_->setZoom(oldZoom);
    connect(view_, &platform::ReportPageView::clicked, this, [this] { printReport(); });
    // view_ already points to the new view here, so no member is left holding the deleted one.
    scroll_->setWidget(view_); // deletes the view of the report shown before
}

int Tfr3megnez::currentPage() const
{
    return view_ ? view_->page() : 0;
}

int Tfr3megnez::pageCount() const
{
    return document_->pageCount();
}

double Tfr3megnez::zoom() const
{
    return view_ ? view_->zoom() : 1.0;
}

void Tfr3megnez::showPage(int page)
{
    // Steps past either end stay where they are: with 3 pages, page 2 plus one asks for 3 and gets
    // 2. The page count is tested first because std::clamp is undefined when the upper bound, here
    // -1, lies below the lower.
    if (view_ && pageCount() > 0)
        view_->setPage(std::clamp(page, 0, pageCount() - 1));
}

void Tfr3megnez::nextPage()
{
    showPage(currentPage() + 1);
}

void Tfr3megnez::previousPage()
{
    showPage(currentPage() - 1);
}

// The page's picture grows without end otherwise: each step allocates a larger image.
void Tfr3megnez::setZoom(double zoom)
{
    if (view_)
        view_->setZoom(std::clamp(zoom, MinZoom, MaxZoom));
}

void Tfr3megnez::zoomIn()
{
    // The two steps are not exact inverses: 1.0 becomes 1.11 and then 0.999 on the way back. Near
    // the limit the step is cut, so 4.8 goes to 5.0 and not to 5.328.
    setZoom(zoom() * 1.11);
}

void Tfr3megnez::zoomOut()
{
    setZoom(zoom() * 0.9);
}

bool Tfr3megnez::printReport()
{
    if (pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    platform::ReportPrinting::setUpPrinter(*document_, printer);
    // The printer counts pages from 1, the view from 0. The range is set before the chooser runs,
    // so that the user can still narrow it.
    printer.setFromTo(1, pageCount());
    // Calling an empty std::function would throw, so a missing chooser counts as a cancel. A
    // cancel stays silent; a failed print shows an error.
    if (!printerChooser_ || !printerChooser_(printer, this))
        return false;
    if (!platform::ReportPrinting::print(*document_, printer)) {
        platform::Dialogs::current().error(QStringLiteral("A nyomtatás nem sikerült."));
        return false;
    }
    return true;
}
