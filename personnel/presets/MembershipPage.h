#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/presets/FundMemberships.h"
#include "personnel/presets/KeptRow.h"

#include <QObject>

class TfSzt1;

// The "Tagság" page of the person record: its grid and fields follow the person's memberships, and its
// "Rendben" adds, modifies or deletes the selected one by the row mode. The fund of a stored membership
// cannot change: its combo stays closed while a membership is being modified.
class MembershipPage : public QObject {
    Q_OBJECT
public:
    MembershipPage(TfSzt1& window, const WindowContext& context);

    static inline const QStringList kinds{QStringLiteral("Nincs"), QStringLiteral("Magán"),
                                          QStringLiteral("Önkéntes"), QStringLiteral("Kamarai")};

private:
    TfSzt1& window_;
    WindowContext context_;
    QList<FundMembership> rows_;
    KeptRow kept_;

    FundMemberships memberships();
    void load();
    void showRow(int row);
    bool save();
    bool eventFilter(QObject* watched, QEvent* event) override;
};
