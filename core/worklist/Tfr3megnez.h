#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/ui/TaskWindow.h"

#include <functional>
#include <memory>

class QPrinter;
class QPushButton;
class QScrollArea;

namespace platform {
class ReportPageView;
}

// "ZRK_Lista": a page viewer of a computed report. "Előző" and "Következő" step through the pages,
// "Kisebb" and "Nagyobb" make the page 0.9 and 1.11 times as wide and high, and a click on the page
// prints the report. Created hidden at start-up; no window of the program opens it yet.
//
// Named controls: btnElozo, btnKovetkezo, btnKisebb, btnNagyobb, imgOldal (the page).
class Tfr3megnez : public platform::TaskWindow {
    Q_OBJECT
public:
    // Asks for a printer; true to print on it. The default shows the print dialog.
    using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

    static constexpr double MinZoom = 0.2;
    static constexpr double MaxZoom = 5.0;

    explicit Tfr3megnez(QWidget* parent = nullptr);

    // Takes the report, shows its first page and counts the window as open; the caller shows it.
    void Init(platform::ReportDocument document);

    int currentPage() const; // 0-based
    int pageCount() const;
    double zoom() const;

    void nextPage();
    void previousPage();
    void zoomIn();  // 1.11 times
    void zoomOut(); // 0.9 times
    // Asks for a printer and prints the report; false when cancelled, failed or empty.
    bool printReport();

    void setPrinterChooser(PrinterChooser chooser) { printerChooser_ = std::move(chooser); }

private:
    void showPage(int page);
    void setZoom(double zoom);

    std::shared_ptr<const platform::ReportDocument> document_;
    platform::ReportPageView* view_ = nullptr;
    QScrollArea* scroll_;
    QPushButton* btnElozo_;
    QPushButton* btnKovetkezo_;
    QPushButton* btnKisebb_;
    QPushButton* btnNagyobb_;
    PrinterChooser printerChooser_;
};
