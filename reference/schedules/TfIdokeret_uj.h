#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

// The new-frame dialog: the person's recorded frames, the frame kind (picked from the 'IK' codes), the
// start and end, and the planned hours and days that the frame calculator gives from the person's
// calendar and daily hours. "Rendben" records the frame. Keeps its kind, dates and results between
// uses; only the person and the lists are set anew.
class TfIdokeret_uj : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfIdokeret_uj(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open and lists the person's frames.
    void Init(int personId);
    // Puts the person's number and name on the dialog.
    void setPerson(int number, const QString& name);
    // True when the last showing recorded a frame.
    bool saved() const { return saved_; }

    // Shows the kind's name and months and computes the frame (leaving the code field).
    void kindChanged();
    // Computes the end, the hours and the days.
    void recompute();
    void chooseKind();
    void save();

private:
    WindowContext context_;
    int personId_ = 0;
    bool saved_ = false;
    QLabel* lSzemely_;
    QLabel* lNev_;
    QTableWidget* dbgKeretek_;
    QLineEdit* eKod_;
    QLineEdit* eKodNev_;
    QLineEdit* eHonap_;
    QDateEdit* deKezdet_;
    QDateEdit* deVege_;
    QLineEdit* eKeretOra_;
    QLineEdit* eKeretNap_;
};
