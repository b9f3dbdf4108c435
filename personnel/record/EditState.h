#pragma once

#include <QList>
#include <QString>

// The edit state of the person record: no separate edit mode, the first change of a tracked field
// (while tracking is armed) starts editing; the list pages start it with their buttons and a row
// mode. Loading a person pauses the tracking, so loading never counts as a change. The state says
// what the controls show; the window applies it.
class EditState {
public:
    enum class RowMode { None = 0, NewRow = 1, ModifyRow = 2, DeleteRow = 3 };

    // The pages of the record, by index.
    enum Page {
        EmploymentPage = 0,
        AddressPage,
        ContributionPage,
        TaxPage,
        MembershipPage,
        PresetPage,
        TransferPage,
        FormsPage,
        SeriesPage,
        LabourPage,
        PageCount
    };

    // What the window shows for the state on the active page.
    struct Controls {
        bool listsEnabled = true;       // the person grid and the list pages' grids
        bool actionsEnabled = true;     // "Szűrés", "Felvitel", "Törlés", "Vissza"
        bool star = false;              // the red "*" of the header
        bool acceptPanel = false;       // the active page's "Rendben" / "Mégsem"
        bool buttonPanels = true;       // "Felvitel", "Módosítás", "Törlés" of the list pages
        bool pageFieldsEnabled = false; // the list page's fields (membership, preset, transfer, series)
        QList<int> hiddenTabs;          // pages whose tabs are hidden
    };

    bool isEditing() const { return editing_; }
    bool isTrackingArmed() const { return armed_ && pauses_ == 0; }
    RowMode rowMode() const { return rowMode_; }
    int newRowId() const { return newRowId_; }
    void setNewRowId(int id) { newRowId_ = id; }
    // A new person is being entered (its internal id is still "0").
    bool isNewPerson() const { return newPerson_; }
    void setNewPerson(bool on) { newPerson_ = on; }

    // A tracked field changed: starts editing when tracking is armed; true when it did.
    bool fieldChanged();
    // A list page's "Felvitel", "Módosít" or "Törlés": the row mode and editing.
    void startRow(RowMode mode);
    // A page's save or cancel ended the edit: editing off, row mode none.
    void finish();
    // Showing another person: editing off, row mode none.
    void reset() { finish(); }

    void arm(bool on) { armed_ = on; }

    // While alive, changes of tracked fields do not start editing (the loaders fill the fields).
    class Pause {
    public:
        explicit Pause(EditState& state) : state_(state) { ++state_.pauses_; }
        ~Pause() { --state_.pauses_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        EditState& state_;
    };

    Controls controls(int page) const;

    // The main pages may change while a new person is entered, or while nothing is pending; the
    // pages of "Nyomtatványok" only while nothing is pending.
    bool mayChangePage() const { return newPerson_ || !editing_; }
    bool maySubPageChange() const { return !editing_; }
    // Closing asks "Valóban ki akar lépni ?" while editing.
    bool closeNeedsQuestion() const { return editing_; }

private:
    bool editing_ = false;
    bool armed_ = true;
    int pauses_ = 0;
    RowMode rowMode_ = RowMode::None;
    int newRowId_ = 0;
    bool newPerson_ = false;
};

// The allowance texts of the taxation page as the fields change.
namespace allowance {
// 15 % of an allowance base, rounded half to even; 0 unless the text sorts after "0".
qint64 Tax(const QString& base);
// "(" + the tax + " Ft szja)".
QString TaxLabel(const QString& base);
// The caption of the four-children mothers' check box (men keep the caption they had).
QString FourChildrenCaption(bool checked);
QString Under25Caption(bool checked);
QString MothersUnder30Caption(bool checked);
} // namespace allowance
