#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/presets/KeptRow.h"
#include "personnel/presets/PresetElements.h"

#include <QList>
#include <QObject>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TfSzt1;

// The "Előkészítés" page of the person record: the person's preset pay elements with their twelve
// month fields, "Minden hónap", the take-over of the marked elements ("Előkészítésbe"), the hand-over
// to the current month's payroll ("Számfejtésbe") and the page's save by row mode.
class PresetPage : public QObject {
    Q_OBJECT
public:
    PresetPage(TfSzt1& window, const WindowContext& context);

    static inline const QStringList monthNames{
        QStringLiteral("Január"),  QStringLiteral("Február"),   QStringLiteral("Március"),
        QStringLiteral("Április"), QStringLiteral("Május"),     QStringLiteral("Június"),
        QStringLiteral("Július"),  QStringLiteral("Augusztus"), QStringLiteral("Szeptember"),
        QStringLiteral("Október"), QStringLiteral("November"),  QStringLiteral("December")};
    static inline const QString handOverCaption = QStringLiteral("Számfejtésbe");

private:
    TfSzt1& window_;
    WindowContext context_;
    QList<PresetElement> rows_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* percent_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* limit_ = nullptr;
    QLineEdit* arrears_ = nullptr;
    QList<QLineEdit*> months_;
    QLabel* name_ = nullptr;
    QPushButton* allMonths_ = nullptr;
    QPushButton* takeOver_ = nullptr;
    QPushButton* handOver_ = nullptr;
    KeptRow kept_;

    PresetElements presets();
    void build();
    void load();
    void showRow(int row);
    // The preset element that the page's fields hold (without its row id).
    PresetElement entered() const;
    void codeChanged();
    // A click on the code field or its label: the pay element chosen from the shared pick list.
    void pickElement();
    void monthEdited(int month);
    void fillAllMonths();
    void newRow();
    bool save();
    void handOverToPayroll();
    void takeOverMarked();
    bool eventFilter(QObject* watched, QEvent* event) override;
};
