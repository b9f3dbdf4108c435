#pragma once

#include "core/ui/HandOffs.h"
#include "core/ui/WindowContext.h"

#include <QWidget>

#include <functional>

class QPrinter;

namespace platform {
class ReportPreview;
}

// The printer window of the leaver documents, created hidden at start-up and never shown itself.
// PrintFromWorkList prints the document that a parameter row of the work list asks for
// (returns::LeaverDocuments): in the preview, or straight to the printer when the row asks for it. It
// also writes the T1041 registration file for the leaver window and, through its hand-off, for the
// person record (returns::T1041File does the writing).
class TfKilep_rep : public QWidget, public T1041Writer {
    Q_OBJECT
public:
    explicit TfKilep_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Asks for a printer; true to print on it. The default shows the print dialog.
    using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
    void setPrinterChooser(PrinterChooser chooser) { printerChooser_ = std::move(chooser); }

    // Prints the document of the parameter row: the preview it opened, or nullptr when the document
    // went to the printer or there was nothing to print. A refused row or a database error is told
    // in a message and nothing prints.
    platform::ReportPreview* PrintFromWorkList(int id);

    // The selection of the T1041 file, kept between calls.
    bool T1041GroupRun = false;
    QString T1041DateText;

    void setT1041Selection(bool groupRun, const QString& dateText) override;
    // Writes the file, saves it whole and names it in a message; a refusal or a failed save is told
    // instead and nothing is reported as written.
    void WriteT1041Xml(const QString& mode, const QString& personId) override;

private:
    WindowContext context_;
    PrinterChooser printerChooser_;
};
