#pragma once

#include "core/query/Select.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// One line of a person's annual certificate: the catalogue line and the person's row of it, if any.
struct CertificateLine {
    int lineId = 0;     // id of zrk_ado_gyf
    int rowId = 0;      // id of the person's zrk_ado_tetel row, 0 when there is none
    int line = 0;       // sor
    QString label;      // megjelen_sor
    QString text;       // szoveg
    bool takes[4] = {}; // m1_kell .. m4_kell
    bool takesMonths = false;
    int months = 0;
    int values[4] = {};
};

// The values the clerk typed for a line; those of the columns the line does not take are ignored.
struct LineValues {
    int months = 0;
    int values[4] = {};
};

// The list choice of the annual tax window's person list.
enum class PersonListChoice { Everyone, InServiceAtYearEnd };
// Whom a runner selection takes: the selected person or all listed persons.
enum class RunScope { SelectedPerson, AllListed };

// The annual certificate of the persons of one year, without widgets: the person list of the window,
// the selections it hands the runner, a person's certificate lines and their save, the brought-over
// mark, and the take-over of the master data into the declaration rows (zrk_ado_45 kind '0').
class AnnualCertificate {
public:
    AnnualCertificate(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The persons with a pay item in the year who had not left before it began ("Mindenki") or were
    // still employed at its end ("Csak az év végén állományban lévők"), by name.
    static query::Select personList(int year, PersonListChoice choice);
    // The runner's selection (szem_id, szemely, nev) of the list: all of it, or the selected person.
    static query::Select runnerSelection(const query::Select& list, RunScope scope, int personId);
    // The T29 selection: the list's persons marked for the declaration file (kind '0', e123 'I'), or the
    // selected person.
    static query::Select markedSelection(const query::Select& list, RunScope scope, int personId);

    // The person's certificate lines of the year (first hh character '1'), by display order: only the
    // lines with a row when filledOnly, unless the person has none, when every line is given.
    QList<CertificateLine> lines(int year, int personId, bool filledOnly) const;
    // Writes the line's values for the person: a new row (id from nextId) or the row updated; 0 in the
    // columns the line does not take.
    void saveLine(const CertificateLine& line, int personId, const LineValues& typed) const;

    // The hints of value edits 1 and 2 of the lines with a fixed meaning (653, 655, 657, 658).
    static std::pair<QString, QString> hints(int line, int o2);

    // The person's mark "Hozott adatot tartalmaz".
    bool broughtOver(int personId) const;
    void setBroughtOver(int personId, bool on) const;

    // The number of persons marked for the declaration file (distinct kind '0' rows with e123 'I').
    int markedPersons() const;
    bool isMarked(int personId) const;

    // Whether any declaration row of kind '0' exists (the take-over runs only then).
    bool hasDeclarationRows() const;
    // The master data of every person into its kind '0' declaration row, each person in a transaction
    // of its own: a person whose new row cannot be written keeps its old one. Returns the persons
    // (szem_id) that failed, with the reason.
    QList<std::pair<int, QString>> takeOverMasterData(int year) const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};

} // namespace returns
