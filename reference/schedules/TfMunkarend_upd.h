#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

// The dialog that changes the kind and hours of one day of a work schedule (and the schedule's hour
// budget on its first day).
class TfMunkarend_upd : public QDialog {
    Q_OBJECT
public:
    explicit TfMunkarend_upd(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Prepares the dialog for the day row; the caller then shows it modally.
    void Init(int dayId);

private:
    WindowContext context_;
    int id_ = 0;
    QLabel* lKod_;
    QLabel* lNev_;
    QLabel* lDatum_;
    QComboBox* cbJelleg_;
    QLineEdit* eOra_;
    QLineEdit* eKeret_;

    void save();
};
