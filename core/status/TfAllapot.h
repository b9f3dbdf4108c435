#pragma once

#include "core/status/StatusFigures.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QLabel;
class QPushButton;
class TDataModule1;

// "Állapot": the state of the instance at a glance (company, payroll period, persons, open pay items,
// database). The main window opens it with the space bar. "Vissza" or a click on the window closes it.
class TfAllapot : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfAllapot(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Reads the figures on the context's data module, fills the window and counts it as open; the
    // caller then shows it. A database error of the counts is thrown and the window stays closed.
    void Init();
    void Init(TDataModule1& dm);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void windowShown() override;

private:
    WindowContext context_;
    QHash<QString, QLabel*> values_;
    QPushButton* bVissza_;

    QLabel* addValue(const QString& name);
    void fill(const StatusFigures& figures);
};
