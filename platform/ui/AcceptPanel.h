#pragma once

#include <QFrame>

class QPushButton;

namespace platform {

// The accept/cancel panel of an edit window: "Rendben" and "Mégsem" side by side.
class AcceptPanel : public QFrame {
    Q_OBJECT
public:
    // The buttons get the given object names (the window's own names for them).
    AcceptPanel(const QString& acceptName, const QString& cancelName, QWidget* parent = nullptr);

    QPushButton* acceptButton() const { return accept_; }
    QPushButton* cancelButton() const { return cancel_; }

Q_SIGNALS:
    void acceptClicked();
    void cancelClicked();

private:
    QPushButton* accept_;
    QPushButton* cancel_;
};

} // namespace platform
