#include "platform/report_ui/ReportPreview.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"
#include "platform/report_ui/ReportPageView.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr double MinZoom = 0.2;
constexpr double MaxZoom = 5.0;

bool showPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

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
        action->setEnabled(ReportExporter::isAvailable(info.format));
        const ExportFormat format = info.format;
        connect(action, &QAction::triggered, this, [this, format] { exportTo(format); });
    }
    exportButton->setMenu(exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);

    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageLabel_, next_, last_})
        tools->addWidget(w);
    tools->addSpacing(16);
    tools->addWidget(zoomOutButton);
    tools->addWidget(zoomInButton);
    tools->addSpacing(16);
    tools->addWidget(printButton);
    tools->addWidget(exportButton);
    tools->addStretch();

    view_ = new ReportPageView(document_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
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

    resize(900, 800);
    updateControls();
}

ReportPreview::~ReportPreview() = default;

ReportPreview* ReportPreview::showReport(ReportDocument document, QWidget* parent)
{
    auto* preview = new ReportPreview(std::move(document), parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    return preview;
}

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

void ReportPreview::showPage(int page)
{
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
    setZoom(zoom() * 1.11);
}

void ReportPreview::zoomOut()
{
    setZoom(zoom() * 0.9);
}

void ReportPreview::updateControls()
{
    const int page = currentPage();
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(pageCount()));
    first_->setEnabled(page > 0);
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < pageCount());
    last_->setEnabled(page + 1 < pageCount());
}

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

bool ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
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
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + info.extension;
    try {
        return ReportExporter::exportToFile(*document_, format, path);
    } catch (const ReportError& e) {
        Dialogs::current().error(e.message());
        return {};
    }
}

} // namespace platform
