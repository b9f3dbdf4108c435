#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/newperson/NewEmployeeForm.h"
#include "personnel/record/TfSzt1.h"

#include <QObject>

#include <array>

class QLineEdit;
class TFSztfelveSZ;

// The entry of a new person in the person record: "Felvitel" asks for the identity in the
// new-employee dialog and leaves the record editing a person that exists only in the window (internal
// id "0", the reserved id drawn); the "Rendben" of "Munkajog" and "Járulékok" then step to the next page,
// and the "Rendben" of "Adózás" creates the person and saves every page in one transaction, then shows
// the new person in the list. For a stored person the pages' "Rendben" run their own saves.
//
// A cancelled dialog changes nothing in the record: its fields are emptied and filled only once the
// dialog is accepted.
class NewPersonEntry : public QObject {
    Q_OBJECT
public:
    static inline const QString noRelationCodeMessage = QStringLiteral(
        "A Szervíz/Beállítások/Belépő dolgozó lehetséges járulékértékei kartotékon töltse ki a "
        "Biztosítási jogviszony kódot");

    NewPersonEntry(TfSzt1& window, const WindowContext& context);

    // "Felvitel".
    void start();
    // The kind of new employee chosen in the dialog (1..6), 0 outside an entry.
    int category() const { return category_; }

protected:
    // A click on a contribution field opens the contribution page's accept panel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfSzt1& window_;
    WindowContext context_;
    int category_ = 0;
    NewEmployeeEntry entry_;
    TfSzt1::PageSave storedSaves_[4];       // the stored person's saves of pages 0 to 3
    std::array<QLineEdit*, 3> nameParts_{}; // the new person's family name and given names, kept hidden

    TFSztfelveSZ& dialog();
    bool autoNumbering() const;
    int autoNumberFrom() const;
    void fillAccepted(const NewEmployeeEntry& entry, const std::optional<PersonalData>& copied);
    void applyDefaults();
    bool accept(int page);
    bool stepTo(int page);
    bool create();
    // Fills the address page's fields from the addresses entered for the reserved id (none: empty).
    bool showEnteredAddresses();
    void showInList(int number);
    int lastListRowOf(int number) const;
    void openContributionPanel();
};

// Connects the new-person entry to the record window (it lives as the window's child). Call it after
// the page saves are connected: it takes them over for the stored person.
void ConnectNewPersonEntry(TfSzt1& window, const WindowContext& context);
