#pragma once

#include "core/filter/EmployeeFilterSlots.h"
#include "core/query/Condition.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QPointer>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TfAltszur;
class TfrmFullKeres;

namespace platform {
class Connection;
}

// The employee filter "Szűrés": ranges of personnel number, name, paying place and organisational
// unit, a client firm (in company mode, setting "PWKSZTSZ1" = "CEG"), the calculation state (only
// for the payroll workbench, "USZAMF") and an exit-date limit. Each calling window has a slot that
// keeps its last filter for the rest of the run. The caller runs Init with its key, shows the
// window modally and takes the condition from GetFilterText, rendering it with the alias of the
// person table of its own query.
class Tfksztszures : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString companyModeKey = QStringLiteral("PWKSZTSZ1");
    static inline const QString noMatchMessage = QStringLiteral("Nincs a feltételeknek megfelelő rekord !");

    // The pick list and the grid search are the ones given, else the shared ones of the start-up
    // list (found when first needed), else windows of its own. Data comes from the instance
    // connection of the context's data module.
    explicit Tfksztszures(const WindowContext& context = {}, QWidget* parent = nullptr,
                          TfAltszur* pickList = nullptr, TfrmFullKeres* gridSearch = nullptr);
    ~Tfksztszures() override;

    // The shared pick list and grid search, instead of those of the start-up list.
    void setPickList(TfAltszur* pickList);
    void setGridSearch(TfrmFullKeres* gridSearch);
    // The pick list and grid search in use: given, shared, or null until the window makes its own.
    TfAltszur* sharedPickList() const;
    TfrmFullKeres* sharedGridSearch() const;

    // Prepares the dialog for the caller; the caller then shows it with showModal.
    void Init(const QString& callerKey);
    // After the dialog closed: when it closed with OK, saves the controls into the caller's slot;
    // then the condition of the slot (after "Mégsem": of the values saved before).
    query::Condition GetFilterText();
    // Fills the ten slots with their initial values, only on the first call after creation.
    void ResetSavedFilters();
    // Unchecks every row of the caller's slot.
    void ClearCallerChecks(const QString& callerKey);
    // Makes the caller's slot the current one; false for an unknown key.
    bool FindCallerSlot(const QString& callerKey);
    // The condition of one set of values.
    query::Condition BuildFilterText(const EmployeeFilterValues& values);

    bool isOk() const { return ok_; }
    bool isCompanyMode() const { return companyMode_; }
    const EmployeeFilterSlots& savedFilters() const { return slots_; }
    // The values the controls hold now.
    EmployeeFilterValues controlValues() const;
    // How many names beside the range fields were looked up so far (each costs a query).
    int nameLookups() const { return nameLookups_; }

private:
    enum class RangeKind { Person, Name, PayPlace, Unit };
    struct RangeRow {
        RangeKind kind;
        QWidget* row = nullptr;
        QCheckBox* check = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLabel* fromName = nullptr;
        QLabel* toName = nullptr;
    };

    WindowContext context_;
    QPointer<TfAltszur> pickList_;
    QPointer<TfrmFullKeres> gridSearch_;
    std::array<RangeRow, 4> ranges_;
    QWidget* companyRow_ = nullptr;
    QCheckBox* companyCheck_ = nullptr;
    QLineEdit* companyName_ = nullptr;
    QWidget* calcRow_ = nullptr;
    QCheckBox* calcCheck_ = nullptr;
    QComboBox* calcState_ = nullptr;
    QCheckBox* exitCheck_ = nullptr;
    QDateEdit* exitDate_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancel_ = nullptr;

    EmployeeFilterSlots slots_;
    QString currentKey_;
    bool hasCurrent_ = false;
    EmployeeFilterValues unsaved_; // the values of an unknown caller key
    bool companyMode_ = false;
    bool ok_ = false;
    mutable int nameLookups_ = 0;

    platform::Connection& db() const;
    EmployeeFilterValues& currentValues();
    RangeRow makeRange(RangeKind kind, const QString& caption, const QString& fromCaption,
                       const QString& name);
    void loadControls(const EmployeeFilterValues& values);
    void fillRange(RangeRow& range, const FilterRange& saved);
    void rangeTextChanged(const RangeRow& range, QLineEdit* field, QLabel* label);
    QString nameFor(RangeKind kind, const QString& text) const;
    QString pickListKind(RangeKind kind) const;
    void pick(RangeKind kind, QLineEdit* field);
    void pickCompany();
    void fitHeight();
    void accept();
    void cancel();
    TfAltszur& pickList();
    TfrmFullKeres& gridSearch();
};
