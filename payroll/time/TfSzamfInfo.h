#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/time/ItemInfo.h"
#include "platform/ui/TaskWindow.h"

class QLabel;

// The workbench's information box on one pay item: the person, the item's year, month and payment,
// its element and, for a tax or a contribution, the bases behind it. "Vissza" closes it.
class TfSzamfInfo : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfSzamfInfo(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();
    void fill(int personNumber, const QString& name, const payroll::ItemInfo& item);

private:
    QLabel *lSzemely_, *lNev_, *lEv_, *lHonap_, *lKifsz_, *lJogcim_, *lJogcimNev_, *lSor1_, *lSor2_, *lSor3_;
};
