#pragma once

#include "personnel/saves/EmploymentSave.h"
#include "personnel/saves/PersonCreation.h"

// The occupation data of a new person: the two employment-quality codes and the FEOR code.
struct Occupation {
    QString quality1;
    QString quality2;
    int feor = 0;
};

// The accept of a new person's entry up to its occupation: creates the person (PersonCreation), saves
// the employment page (EmploymentSave, as for a person without stored dates) and writes the
// occupation (`alkmin1`, `alkmin2`, `feor` and the 'F' series row from the entry date). All of it is one
// transaction: a failing step leaves nothing of the person and is reported by its coded message
// (PersonCreation::CreationError) or, for an unguarded statement of the employment save, the
// database's error (platform::DbError).
class NewPersonAccept {
public:
    NewPersonAccept(platform::Connection& db, std::function<int()> nextId, QString userId, QString userName,
                    int year, int month);

    struct Result {
        int number = 0;       // the personnel number written
        QStringList failures; // guarded steps of the employment save that failed
    };

    Result run(const NewPerson& person, const EmploymentInput& employment, const Occupation& occupation,
               int autoNumberFrom = 0);

private:
    void saveOccupation(int personId, const QDate& entry, const Occupation& occupation);

    platform::Connection& db_;
    std::function<int()> nextId_;
    QString userId_;
    QString userName_;
    int year_;
    int month_;
};
