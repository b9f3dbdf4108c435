#pragma once

#include <QLabel>

#include <functional>

namespace platform {

// A label that runs an action, guarded, when it is clicked.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& name, std::function<void()> clicked, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> clicked_;
};

} // namespace platform
