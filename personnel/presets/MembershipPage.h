#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/presets/FundMemberships.h"
#include "personnel/presets/KeptRow.h"

#include <QObject>

class QComboBox;
class QLineEdit;
class QTableWidget;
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
    QTableWidget* grid_ = nullptr;
    QComboBox* fund_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* percent_ = nullptr;
    QLineEdit* amount_ = nullptr;

    FundMemberships memberships();
    void load();
    void showRow(int row);
    // The membership that the page's fields hold (without its row id).
    FundMembership entered() const;
    bool save();
    bool eventFilter(QObject* watched, QEvent* event) override;
};
