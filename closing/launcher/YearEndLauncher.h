#pragma once

#include "closing/launcher/LauncherData.h"
#include "core/query/Select.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace launcher {

// What a mode letter of the year-end launcher shows at set-up.
struct YearEndMode {
    QChar letter;
    int captionNumber;
    QString heading;
    QString startCaption;
    bool ranges;    // the range page, the year list, the exit-date limit and "Rendezés"
    bool sideLists; // "Egyszerüsített fogl." and "EKHO igazolás"
};

// The mode of the letter; nullptr for a letter the launcher does not know.
const YearEndMode* FindYearEndMode(QChar letter);

// The statement procedure that a mode runs per person for a chosen year, with the year it is given
// and whether it takes the copy number and the copy's id.
struct YearEndStatement {
    QString procedure;
    int year = 0;
    bool copies = true;
};
// Nothing for a year that the mode's table leaves without a procedure.
std::optional<YearEndStatement> YearEndStatementFor(QChar mode, int year);

// The persons of the year-end launcher after the bounds have been checked. The numeric bounds must be
// whole numbers and the exit-date limit a date (yyyy.mm.dd); a bound that is neither gives an empty
// selection and the message that names its field, never a wider list.
struct YearEndSelection {
    query::Select persons;
    QString error;       // empty when every bound is valid
    int errorField = -1; // 0-7 the range fields, 8 the exit-date limit
    bool valid() const { return error.isEmpty(); }
};

struct YearEndBounds {
    QChar mode;
    RangeTexts ranges;   // an empty text counts as its default
    RangeTexts defaults; // the defaults of the ranges
    QString exitText;    // the exit-date limit as typed (modes G, M, m)
    bool byName = false; // the order on "Rendezés" (mode 3 orders by name)
};
YearEndSelection BuildYearEndSelection(const YearEndBounds& bounds);

// The captions of the range fields, for the messages.
QString RangeFieldCaption(int field);

// What the runs need from outside the database: the printers and the batch runner.
class YearEndHost {
public:
    virtual ~YearEndHost() = default;
    // TfSzt1_rep.PrintPersonDocuments.
    virtual void printDocuments(int listId, int orderFlag, QChar code) = 0;
    // TfJcAnal_rep.PrintWorkList.
    virtual void printWorkList(int listId, QChar code) = 0;
    // The batch runner with the job over the selection for the year (shown modally).
    virtual void runBatch(const QString& job, const query::Select& selection, int year) = 0;
};

// The state of the window that a run reads when it starts.
struct YearEndValues {
    QChar mode;
    query::Select persons;
    int personCount = 0;
    int year = 0;
    int orderFlag = 0; // 0 by personnel number, 1 by name
    bool twoCopies = false;
};

// The runs of the year-end launcher without widgets. Each fills a fresh work list and hands it to a
// printer; the rows stay under the list id.
class YearEndRun {
public:
    // nextId: the instance's id sequence, for the list id and each copy's id.
    YearEndRun(platform::Connection& instance, std::function<int()> nextId, YearEndHost& host)
        : instance_(instance), nextId_(std::move(nextId)), host_(host)
    {
    }

    // "Lista indul" / "Lista indítása". Mode 3 runs its aid list whatever the selection holds; the
    // other modes run nothing for an empty selection, otherwise the year's statement per person (two
    // copies when set) and print also when the year has no procedure. Returns the list id, 0 when
    // nothing ran.
    int mainRun(const YearEndValues& v);
    // "Egyszerüsített fogl." and "EKHO igazolás": one call for the year, then the printout.
    int sideList(const QString& procedure, const YearEndValues& v);
    // "Button2": the M30/M29 statement of 2017 (chosen year after 2016) or 2016, printed as a work list.
    int testRun(const YearEndValues& v);
    // The pay-card runs "k" and "s" through the batch runner, for a selection with persons.
    void payCards(const QString& job, const YearEndValues& v);

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
    YearEndHost& host_;

    void statements(int listId, const YearEndStatement& statement, const YearEndValues& v);
    void call(const QString& procedure, const QVariantList& values);
};

} // namespace launcher
