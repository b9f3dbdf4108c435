#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExporter.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace platform {

class ReportPageView;

// The preview window of a computed report: page navigation, zoom, printing and export to every
// format. File choices and error messages go through the program's Dialogs; the printer choice
// through a replaceable chooser, so tests open no real dialog.
//
// Named controls: btnFirst, btnPrevious, btnNext, btnLast, lblPage, btnZoomOut, btnZoomIn,
// btnPrint, btnExport (its menu holds one action per format, named "export" + extension), btnClose.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    // Asks for a printer; true to print on it. The default shows the print dialog.
    using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

    explicit ReportPreview(ReportDocument document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows a computed report in a new preview window that deletes itself when closed. It belongs to the
    // caller's window, or to the modal window that holds the input when the caller has none or is
    // blocked by it (so the preview takes input from any caller), and stands beside that window, or over
    // its upper part, leaving its buttons free.
    static ReportPreview* showReport(ReportDocument document, QWidget* parent = nullptr);

    const ReportDocument& document() const { return *document_; }
    int currentPage() const; // 0-based
    int pageCount() const { return document_->pageCount(); }
    double zoom() const;

    void setPrinterChooser(PrinterChooser chooser) { printerChooser_ = std::move(chooser); }

    void showPage(int page);
    void nextPage();
    void previousPage();
    void firstPage();
    void lastPage();
    void zoomIn();  // 1.11 times
    void zoomOut(); // 0.9 times
    void setZoom(double zoom);

    // Asks for a printer and prints; false when cancelled or failed (a failure is reported).
    bool print();
    // Asks for a file and writes the format; the files written, none when cancelled or failed
    // (a failure is reported).
    QStringList exportTo(ExportFormat format);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& caption, const QString& tip);
    void updateControls();

    std::shared_ptr<const ReportDocument> document_;
    ReportPageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    PrinterChooser printerChooser_;
};

} // namespace platform
