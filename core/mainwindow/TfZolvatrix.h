#pragma once

#include <QMainWindow>

// The main window. Closing it ends the program. Its caption is the session caption
// (" * instance * user * yyyy.mm").
class TfZolvatrix : public QMainWindow {
    Q_OBJECT
public:
    explicit TfZolvatrix(QWidget* parent = nullptr);

    // Shows the current session in the caption.
    void UpdateCaption();

Q_SIGNALS:
    // The window has closed; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};
