#pragma once

#include "core/ui/HandOffs.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QComboBox;
class QPushButton;

// "Tf08datum": the period picker "Dátum". A caller sets it up with its year, its period and the kind
// (Init), shows it modally and reads the choice with GetPeriod, or through the hand-off "the period
// picker". The stored choice is the last confirmed one of any caller; Confirmed() says whether the
// last showing ended with "Rendben", so a caller keeps its own period after "Mégsem".
class Tf08datum : public platform::TaskWindow, public PeriodPicker {
    Q_OBJECT
public:
    explicit Tf08datum(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Kinds: 0 a year of the posting items and a quarter (the fourth preselected), 1 a year of the
    // monthly return's catalogue and a month, 2 a year of the posting items and a month, 3 a year of the
    // general calendar and a quarter.
    void Init(int year, int period, int kind);
    // The last confirmed choice (0 and 0 before any).
    void GetPeriod(int& year, int& period) const
    {
        year = year_;
        period = period_;
    }
    bool Confirmed() const { return confirmed_; }

    PeriodChoice choosePeriod(int year, int period, int kind) override;

private:
    WindowContext context_;
    QComboBox* cbEv_;
    QComboBox* cbHo_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;
    int year_ = 0;
    int period_ = 0;
    bool confirmed_ = false;

    void bRendbenClick();
};
