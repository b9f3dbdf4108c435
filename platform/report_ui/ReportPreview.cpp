/*
 * Shows a computed report in a dialog with buttons for paging, zoom, printing and export. Buttons
 * and keys end in showPage() and setZoom(), which keep the values in range and pass them to the
 * page view; the view holds the current page and zoom, and the dialog reads them back from it.
 * Printing and export work on the whole document, whatever page is shown. showReport() picks an
 * owner window, places the preview and leaves it to delete itself on closing.
 */
#include "platform/report_ui/ReportPreview.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"
#include "platform/report_ui/ReportPageView.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// Limits that setZoom() applies to whatever factor it is given.
constexpr double MinZoom = 0.2;
constexpr double MaxZoom = 5.0;

// The chooser that the constructor installs for print(); false means the user cancelled.
bool showPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Climbs the parent chain, which crosses from a dialog to the window that owns it. A widget counts
// as inside itself.
bool isInside(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

// The window a preview belongs to: its caller's window when that is shown and takes input, else the
// modal window that holds the input (a preview outside it would take none: it could not be paged,
// saved or closed), else the active window.
QWidget* previewOwner(QWidget* caller)
{
    // A hidden caller is ignored, since a preview owned by it would belong to a window the user
    // can't see.
    QWidget* owner = caller && caller->isVisible() ? caller->window() : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    // The modal window takes over unless the owner is that window or descends from it. The result
    // can still be null when no window is active.
    if (modal && (!owner || !isInside(owner, modal)))
        owner = modal;
    return owner ? owner : QApplication::activeWindow();
}

// Beside the owner where the screen has room (right, then left); else over it, ending above the owner's
// lowest part, where its buttons are.
void placeBeside(QWidget& preview, const QWidget& owner)
{
    const QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect caller = owner.frameGeometry();
    // A preview larger than the screen's free area is cut to it first, so the sums below work with
    // a size that fits.
    const QSize size = preview.size().boundedTo(area.size());
    constexpr int gap = 8;
    // The upper bound is raised to the area's top because std::clamp needs its bounds in order.
    // With an area from 0 to 1079 and a height of 800, a caller at 500 gives a top of 279.
    const int top = std::clamp(caller.top(), area.top(), std::max(area.top(), area.bottom() - size.height()));
    // With the area's right edge at 1919, a caller ending at 900 and a preview 900 wide, 900 + 8 +
    // 900 = 1808 fits, so the preview starts at 908.
    if (caller.right() + gap + size.width() <= area.right()) {
        preview.setGeometry(QRect(QPoint(caller.right() + gap, top), size));
    } else if (caller.left() - gap - size.width() >= area.left()) {
        preview.setGeometry(QRect(QPoint(caller.left() - gap - size.width(), top), size));
    } else {
        constexpr int buttonStrip = 90;
        // For a caller whose bottom is at 700 on a screen starting at 0, a preview 800 high
        // shrinks to 610. The minimum of 300 wins when the caller ends near the top, and the
        // preview may then cover the buttons.
        const int height = std::max(300, std::min(size.height(), caller.bottom() - buttonStrip - area.top()));
        const int left =
            std::clamp(caller.left(), area.left(), std::max(area.left(), area.right() - size.width()));
        preview.setGeometry(QRect(QPoint(left, area.top()), QSize(size.width(), height)));
    }
}

} // namespace

// The document is moved into a shared constant object, which the page view holds as well; from
// here on only document_ may be read, not the parameter.
ReportPreview::ReportPreview(ReportDocument document, QWidget* parent)
    : QDialog(parent), document_(std::make_shared<const ReportDocument>(std::move(document))),
      printerChooser_(showPrintDialog)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(document_->name);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* tools = new QHBoxLayout;
    first_ = addButton(QStringLiteral("btnFirst"), QStringLiteral("Első"), QStringLiteral("Első oldal"));
    previous_ =
        addButton(QStringLiteral("btnPrevious"), QStringLiteral("Előző"), QStringLiteral("Előző oldal"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setAlignment(Qt::AlignCenter);
    pageLabel_->setMinimumWidth(70);
    next_ =
        addButton(QStringLiteral("btnNext"), QStringLiteral("Következő"), QStringLiteral("Következő oldal"));
    last_ = addButton(QStringLiteral("btnLast"), QStringLiteral("Utolsó"), QStringLiteral("Utolsó oldal"));
    QToolButton* zoomOutButton =
        addButton(QStringLiteral("btnZoomOut"), QStringLiteral("Kisebb"), QStringLiteral("Kicsinyítés"));
    QToolButton* zoomInButton =
        addButton(QStringLiteral("btnZoomIn"), QStringLiteral("Nagyobb"), QStringLiteral("Nagyítás"));
    QToolButton* printButton =
        addButton(QStringLiteral("btnPrint"), QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtatás"));
    QToolButton* exportButton =
        addButton(QStringLiteral("btnExport"), QStringLiteral("Mentés"), QStringLiteral("Mentés fájlba"));
    auto* exportMenu = new QMenu(exportButton);
    for (const ExportFormatInfo& info : ReportExporter::formats()) {
        QAction* action = exportMenu->addAction(info.caption);
        action->setObjectName(QStringLiteral("export") + info.extension);
        // A format that isn't available stays in the menu but can't be chosen.
        action->setEnabled(ReportExporter::isAvailable(info.format));
        // Copied by value for the lambda, which runs long after the loop's reference is gone.
        const ExportFormat format = info.format;
        connect(action, &QAction::triggered, this, [this, format] { exportTo(format); });
    }
    exportButton->setMenu(exportMenu);
    // The button has no action of its own, so a click opens the menu at once.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    QToolButton* closeButton = addButton(QStringLiteral("btnClose"), QStringLiteral("Bezárás"),
                                         QStringLiteral("Az előnézet bezárása"));

    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageLabel_, next_, last_})
        tools->addWidget(w);
    tools->addSpacing(16);
    tools->addWidget(zoomOutButton);
    tools->addWidget(zoomInButton);
    tools->addSpacing(16);
    tools->addWidget(printButton);
    tools->addWidget(exportButton);
    tools->addStretch();
    tools->addWidget(closeButton);

    view_ = new ReportPageView(document_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes the view over as its child. The view resizes itself on a zoom change,
    // and the scroll bars follow its size.
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);

    connect(first_, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(previous_, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(next_, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(last_, &QToolButton::clicked, this, &ReportPreview::lastPage);
    connect(zoomOutButton, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    connect(zoomInButton, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    connect(printButton, &QToolButton::clicked, this, [this] { print(); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::close);

    resize(900, 800);
    // Sets the label and the enabled buttons for the first page, since no page change has done so
    // yet.
    updateControls();
}

ReportPreview::~ReportPreview() = default;

// Returns at once with the preview open and not modal. The dialog deletes itself when closed and
// also goes with its owner, so a caller must not keep the plain pointer beyond that.
ReportPreview* ReportPreview::showReport(ReportDocument document, QWidget* parent)
{
    QWidget* owner = previewOwner(parent);
    auto* preview = new ReportPreview(std::move(document), owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Placed before it is shown, so it doesn't jump on the screen. Without an owner the window
    // system chooses the place.
    if (owner)
        placeBeside(*preview, *owner);
    preview->show();
    return preview;
}

// The dialog is the parent and owns the button; adding it to the layout and connecting it are left
// to the constructor.
QToolButton* ReportPreview::addButton(const QString& name, const QString& caption, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

int ReportPreview::currentPage() const
{
    return view_->page();
}

double ReportPreview::zoom() const
{
    return view_->zoom();
}

// Takes a zero-based page and brings it into range: with 5 pages, 7 becomes 4 and -1 becomes 0.
// The paging methods rely on this and do no checks of their own.
void ReportPreview::showPage(int page)
{
    // With no pages the upper bound would be -1, below the lower one, which std::clamp doesn't
    // allow.
    if (pageCount() == 0)
        return;
    view_->setPage(std::clamp(page, 0, pageCount() - 1));
    updateControls();
}

void ReportPreview::nextPage()
{
    showPage(currentPage() + 1);
}

void ReportPreview::previousPage()
{
    showPage(currentPage() - 1);
}

void ReportPreview::firstPage()
{
    showPage(0);
}

void ReportPreview::lastPage()
{
    showPage(pageCount() - 1);
}

void ReportPreview::setZoom(double zoom)
{
    view_->setZoom(std::clamp(zoom, MinZoom, MaxZoom));
}

void ReportPreview::zoomIn()
{
    // One step in and one step out nearly cancel: 1.0 becomes 1.11 and then 0.999.
    setZoom(zoom() * 1.11);
}

void ReportPreview::zoomOut()
{
    setZoom(zoom() * 0.9);
}

// Must run after every page change. Pages count from 0 inside and from 1 on the label, so page 2
// of 5 reads "3 / 5".
void ReportPreview::updateControls()
{
    const int page = currentPage();
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(pageCount()));
    first_->setEnabled(page > 0);
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < pageCount());
    last_->setEnabled(page + 1 < pageCount());
}

// Handled keys return without reaching QDialog. The rest go on to it, among them Escape, which
// closes the dialog, and Home or End without Ctrl.
void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            firstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            lastPage();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// Returns false both when the user cancels and when printing fails, but only a failure shows a
// message.
bool ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer is set up from the document before the chooser opens, so the dialog starts with
    // these settings and the full page range, counted from 1.
    ReportPrinting::setUpPrinter(*document_, printer);
    printer.setFromTo(1, pageCount());
    if (!printerChooser_ || !printerChooser_(printer, this))
        return false;
    if (!ReportPrinting::print(*document_, printer)) {
        Dialogs::current().error(QStringLiteral("A nyomtatás nem sikerült."));
        return false;
    }
    return true;
}

// Returns the exporter's list, or an empty one when the user cancels or the export fails; a
// failure has then already been shown.
QStringList ReportPreview::exportTo(ExportFormat format)
{
    const ExportFormatInfo& info = ReportExporter::info(format);
    FileRequest request;
    request.caption = QStringLiteral("Mentés: %1").arg(info.caption);
    request.filter = info.filter;
    request.defaultName = ReportExporter::safeFileName(document_->name) + u'.' + info.extension;
    QString path = Dialogs::current().saveFile(request);
    if (path.isEmpty())
        return {};
    // The extension is added only where the name has none: "list" gets it, while a name typed with
    // another extension is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + info.extension;
    // Only ReportError is turned into a message; other exceptions pass on to the caller.
    try {
        return ReportExporter::exportToFile(*document_, format, path);
    } catch (const ReportError& e) {
        Dialogs::current().error(e.message());
        return {};
    }
}

} // namespace platform
