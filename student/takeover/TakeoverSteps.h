#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace platform {
class Connection;
class Query;
} // namespace platform

// What every takeover of a staged record into payroll shares: its settings, the coded messages of a
// failing step, the trace, and the writes into the outside database that follow the instance's commit.
namespace student {

// Shows one message box.
using Tell = std::function<void(const QString&)>;
using Bindings = QList<std::pair<QString, QVariant>>;

// The settings that the wages window reads when it is set up.
struct TakeoverSettings {
    int year = 0;                     // PWNAPEV
    int month = 0;                    // PWNAPHO
    int numberFrom = 1;               // PWAUTOTTOL: personnel numbers are drawn from here upwards
    QString occupation;               // PWDIAK_FEOR_DEF
    bool replaceAccount = false;      // PWDIAK_AUTOBANKSZAM
    bool addPayItems = false;         // PWDIAK_AUTOJOGCIM
    bool accountCodeIsNumber = false; // PWDIAK_UTALASHOZ_TSZ
    bool trace = false;               // PWDIAK_HIBAKERESES
    // The pay elements of the record's amounts; 0 adds no item.
    int wageElement = 0;     // PWDIAK_BER
    int shareElement = 0;    // PWDIAK_RESZJEGY
    int costElement = 0;     // PWDIAK_KOLTSEGTER
    int leaveElement = 0;    // PWDIAK_SZABMEGV
    int mealElement = 0;     // PWDIAK_ETKHOZZ
    int transferElement = 0; // PWDIAK_UTALAS

    static TakeoverSettings read(const std::function<QString(const QString&)>& setting);
};

// A takeover ended by a failed step whose messages were told; what it wrote is rolled back.
struct TakeoverFailed {};

// The coded message of a failed step: "Hiba lépett fel!  A hiba kódja: <code>", what follows the code,
// and the boxes that come after it (the moment, the month's first day, the statement).
struct StepCode {
    enum class Then {
        MomentAndStatement, // "... a következő két üzenetet ...": the moment, then the statement
        DayAndStatement, // "... a következő két üzenetet ...": the month's first day, then the statement
        Statement,       // "... a következő üzenetet ...": the statement
    };
    QString code;
    Then then = Then::Statement;
    QString afterCode;  // written right after the code ("0", the month number)
    bool tight = false; // one blank after "Hiba lépett fel!" instead of two
    QString day;        // DayAndStatement: the month's first day as text

    static StepCode two(const QString& code) { return {code, Then::MomentAndStatement, {}, false, {}}; }
    static StepCode one(const QString& code, const QString& afterCode = {})
    {
        return {code, Then::Statement, afterCode, false, {}};
    }
    static StepCode oneTight(const QString& code) { return {code, Then::Statement, {}, true, {}}; }
    static StepCode withDay(const QString& code, const QString& dayText)
    {
        return {code, Then::DayAndStatement, {}, false, dayText};
    }

    // The boxes in the order they are shown; the last one is the statement with the engine's text.
    QStringList messages(const QString& statement, const QString& error) const;
};

// The moment as the messages and the stamps write it: "yyyy.MM.dd HH:mm:ss".
QString MomentText();

// Runs the statement of a guarded step: on failure tells the step's messages and ends the takeover.
void RunStep(platform::Query& query, const StepCode& code, const Tell& tell);
// A statement whose failure tells a title ("Utalas hiba") and the statement before ending the takeover.
void RunTitled(platform::Query& query, const QString& title, const Tell& tell);

// The trace of a takeover ("Atvesz ## 01/1    ..."), kept while it runs and written when it ends,
// committed or not, so that a failed takeover keeps its trace. Lines are cut to 250 characters and
// numbered from the id sequence.
class TakeoverTrace {
public:
    explicit TakeoverTrace(bool on) : on_(on) {}
    void step(const QString& text);
    const QStringList& lines() const { return lines_; }
    void write(platform::Connection& instance, const std::function<int()>& nextId);

private:
    bool on_;
    QStringList lines_;
};

// The writes into the outside database that follow a takeover's commit, in one transaction on the
// outside connection. Each write is undone alone when it fails, its failure told, and the others go on.
class OutsideWrites {
public:
    enum class OnFailure {
        Coded,  // "Hiba lépett fel!  A hiba kódja: U20. ...", then the statement
        Titled, // the title ("Update hiba"), then the statement
    };
    struct Write {
        QString sql;
        Bindings values;
        OnFailure onFailure = OnFailure::Coded;
        QString title;
        std::function<void()> succeeded;
    };

    void add(Write write) { writes_.append(std::move(write)); }
    void append(const OutsideWrites& other) { writes_.append(other.writes_); }
    bool isEmpty() const { return writes_.isEmpty(); }
    // Returns the number of writes that failed.
    int run(platform::Connection& outside, const Tell& tell) const;

private:
    QList<Write> writes_;
};

// `count` ids drawn at once from the instance's id sequence (its procedure, with a step), in order.
QList<int> DrawIds(platform::Connection& instance, int count);

// The ids of takeovers in one transaction, drawn from the instance's id sequence a block at a time and
// handed out in order: they are the ids that drawing one by one would give. What is left of the block
// goes back to the sequence before the commit, so no id is skipped.
class IdBlock {
public:
    explicit IdBlock(platform::Connection& instance) : db_(instance) {}
    int next() { return take(1).first(); }
    // `count` consecutive ids.
    QList<int> take(int count);
    std::function<int()> source()
    {
        return [this] { return next(); };
    }
    // Before the commit: the sequence ends at the last id handed out, unless it moved on meanwhile.
    void giveBack();
    // The ids drawn may have been rolled back: none of them is handed out any more.
    void forget() { next_ = last_ + 1; }

private:
    platform::Connection& db_;
    int next_ = 1;
    int last_ = 0;
};

// Texts of a record cut to what the column holds, trimmed; null when blank.
QVariant Fitted(const QString& table, const QString& column, const QString& text, int atMost = 0);
// A date of the staged record ("2024.03.01", "2024-03-01"), null when it is none.
QVariant StagedDate(const QString& text);
// The tax-credit flag of the record's request: "1" gives "I", "3" gives "T", anything else "N".
QString TaxCreditFlag(const QString& request);
// The person row's sex code of the record's text: a digit as it stands, "F" (férfi) 1, "N" (nő) 2;
// null for anything else.
QVariant SexCode(const QString& text);
// The partner code of the transfer: "4" for payment method 2, otherwise "1".
int PartnerCode(int paymentMethod);

} // namespace student
