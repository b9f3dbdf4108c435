#pragma once

#include "core/ui/WindowContext.h"

#include <QWidget>

// The annual certificates' printer, a holder window that is never shown: previews the M30 certificates
// of a year, the arrears notice ("T29") or the tax assessment ("XXX") of a run's work list.
class Tflista_ado_07M30_nyomtat : public QWidget {
    Q_OBJECT
public:
    explicit Tflista_ado_07M30_nyomtat(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Opens the preview (not modal); a form or an M30 year without a layout previews nothing and
    // returns false.
    bool PrintCertificates(int listId, const QString& form, int year);

private:
    WindowContext context_;
};
