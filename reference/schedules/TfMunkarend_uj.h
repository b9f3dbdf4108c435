#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The dialog that creates a work schedule with its days ("Új munkarend felvitele") or renames one
// ("Munkarend módosítása"). Accepted when it saved.
class TfMunkarend_uj : public QDialog {
    Q_OBJECT
public:
    explicit TfMunkarend_uj(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Prepares the dialog for the schedule (0: a new one); the caller then shows it modally.
    void Init(int scheduleId);

private:
    WindowContext context_;
    int id_ = 0;
    QLineEdit* eAzonosito_;
    QLineEdit* eNev_;
    QCheckBox* cbHasznalt_;
    QDateEdit* deKezdet_;
    QComboBox* cbJelleg_;
    QLineEdit* eOra_;
    QLineEdit* eKeret_;
    QLineEdit* eNapok_;

    void save();
};
