#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QLabel;
class QLineEdit;

// One day row of a working-time frame: the person, the frame, the date, the planned hours and the
// hours posted; "Rendben" stores the hours to post (orateny) of the row.
class TfIdokeret_sor : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfIdokeret_sor(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open and shows the day row of zrk_wtido.
    void Init(int dayRowId);

private:
    WindowContext context_;
    int id_ = 0;
    QLabel* lDolgozo_;
    QLabel* lNev_;
    QLabel* lKeret_;
    QLabel* lDatum_;
    QLabel* lTervezett_;
    QLabel* lLedolgozott_;
    QLineEdit* eOrateny_;

    void save();
};
