#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QPointer>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class ReportPreview;
} // namespace platform

// "Számlarend lista": prints the accounts of a number range ordered by number or by name. The range is
// valid when each bound names exactly one account and the lower is not above the upper; only then does
// "Lista indul" show.
class TfFkSzlalist : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfFkSzlalist(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and the range to the chart's lowest and highest number.
    void Init();
    // Applies the range: shows the start panel and the accounts when it is valid.
    void okmegnez();

    platform::ReportPreview* lastPreview() const;

private:
    WindowContext context_;
    QLineEdit* eTol_;
    QLineEdit* eIg_;
    QLabel* lTolNev_;
    QLabel* lIgNev_;
    QButtonGroup* order_;
    QTableWidget* gSzamlak_;
    QFrame* pLista_;
    QPushButton* btnLista_;
    QPushButton* btnMegsem_;
    bool lowValid_ = false;
    bool highValid_ = false;
    QPointer<platform::ReportPreview> preview_;

    bool checkBound(QLineEdit* bound, QLabel* name);
    void list();
};
