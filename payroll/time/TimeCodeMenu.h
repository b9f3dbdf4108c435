#pragma once

#include <QList>
#include <QMenu>

// The time-code menu of both calendars ("PMenuIdok"): the leave kinds, absences, benefits, overtime
// and shift allowances, "Munkarend szerinti" and the day types 1-8, each passing its code. What it
// offers follows the person's legal relation.
class TimeCodeMenu : public QMenu {
    Q_OBJECT
public:
    explicit TimeCodeMenu(QWidget* parent = nullptr);

    // 1: everything but 89 and 90; 2: only 32, 10, 89 and 90; other values leave the items as they are.
    void applyLegalRelation(int jogvi);
    // The action of a code (nullptr when the menu has none).
    QAction* actionOf(int code) const;
    // The codes a user can reach now (visible items in visible submenus), in menu order.
    QList<int> offeredCodes() const;

Q_SIGNALS:
    void codeChosen(int code);

private:
    QList<QAction*> groups_; // the submenus' actions
    QList<QAction*> codes_;
    QAction* addCode(QMenu* menu, int code, const char* text);
};
