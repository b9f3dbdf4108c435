#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "fPszakFelv": creates a named work calendar for a year as a copy of the year's general calendar.
// "Rendben" is enabled after a change of the year when the year is above 2004, the identifier above 0,
// the name longer than 4 characters and no calendar of that year has the identifier (its name is shown
// beside the fields instead).
class TfPszakFelv : public QDialog {
    Q_OBJECT
public:
    explicit TfPszakFelv(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Puts the fields to their defaults; the caller then shows the dialog modally.
    void Init();

private:
    WindowContext context_;
    QSpinBox* eEv_;
    QSpinBox* eAzonosito_;
    QLineEdit* eNev_;
    QLabel* lLetezo_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;

    void yearChanged();
    void create();
};
