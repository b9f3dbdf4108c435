#pragma once

#include "core/ui/WindowContext.h"

#include <QDate>
#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace platform {
class AcceptPanel;
}
namespace recordpage {
class ReadWhenShown;
}

// The "Szabadságok" sub-page of the person record: the person's leave entitlement of the payroll year
// per leave kind with the used and available days, sick leave, redemption at leaving and the days due
// for the whole year. The page keeps its own changed state and accept panel: the person list stays
// usable while leave values are typed, and showing another person discards them.
class LeavePage : public QWidget {
    Q_OBJECT
public:
    explicit LeavePage(const WindowContext& context, QWidget* parent = nullptr);

    // Loads the person's row of the year (read when the page is in sight); the redemption and the
    // initial days show only when the exit date falls into that year.
    void load(int personId, int year, const QDate& exit);
    bool isChanged() const { return changed_; }

private:
    QLineEdit* field(const QString& name, bool editable = true);
    void markChanged();
    void accept();
    void store();
    void cancel();
    void reload();
    // "Értesítő nyomtatása": the person's leave notice of the year in the person printer's preview.
    void printNotice();
    void showComputed();
    int number(const QString& name) const;

    WindowContext context_;
    QHash<QString, QLineEdit*> fields_;
    QList<QWidget*> leavingOnly_;
    QLabel* year_ = nullptr;
    platform::AcceptPanel* panel_ = nullptr;
    recordpage::ReadWhenShown* reads_ = nullptr;
    int personId_ = 0;
    int yearValue_ = 0;
    QDate exit_;
    bool changed_ = false;
    bool filling_ = false;
};
