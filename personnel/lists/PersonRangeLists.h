#pragma once

#include "personnel/lists/PersonnelList.h"

#include <QList>

#include <functional>

class QComboBox;
class QGridLayout;
class QObject;
class QWidget;
namespace platform {
class Connection;
}

// The eight drop-down lists of a person range page that list windows share: personnel number, name,
// organisational unit and pay place, each "- tól" and "- ig". They are filled from the person and code
// registers (the first entry in every "from", the last in every "to") and read back as bounds.
class PersonRangeLists {
public:
    // What the lists stand on: a list without entries gives no bounds.
    struct Bounds {
        int numberFrom = 0;
        int numberTo = 0;
        QString nameFrom;
        QString nameTo;
        PersonnelList::CodeRange unit;
        PersonnelList::CodeRange payment;
    };

    // Creates the lists on page, lays them out from the grid's first row (listWidth pixels wide at least)
    // and runs onChange, in receiver's context, whenever the user picks an entry in any of them.
    PersonRangeLists(QWidget* page, QGridLayout& grid, int listWidth, QObject* receiver,
                     std::function<void()> onChange);

    // The first grid row below the lists.
    int nextRow() const { return nextRow_; }
    void load(platform::Connection& db);
    Bounds bounds() const;

    QComboBox* cbDolgozotol;
    QComboBox* cbDolgozoig;
    QComboBox* cbNevtol;
    QComboBox* cbNevig;
    QComboBox* cbSzervtol;
    QComboBox* cbSzervig;
    QComboBox* cbKifhtol;
    QComboBox* cbKifhig;

private:
    QList<PersonnelList::Entry> numbers_;
    QList<PersonnelList::Entry> names_;
    QList<PersonnelList::Entry> units_;
    QList<PersonnelList::Entry> places_;
    int nextRow_ = 0;
};
