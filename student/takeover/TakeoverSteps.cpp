/*
 * Supplies the common steps of a takeover: reading settings, running statements whose failures are
 * told, drawing ids and converting record texts for binding. RunStep and RunTitled turn a DbError
 * into message boxes and then throw TakeoverFailed, so callers have no result to test. Ids come
 * from one sequence, either through DrawIds directly or through the reserve that IdBlock keeps.
 * OutsideWrites collects statements for a second connection until run(), and TakeoverTrace buffers
 * its lines until write().
 */
#include "student/takeover/TakeoverSteps.h"

#include "database/SchemaModel.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace student {

namespace {

bool isYes(const QString& value)
{
    return value.trimmed() == QLatin1String("I");
}

// Text that is no whole number, such as '12a', and codes below 1 give 0, which RecordPayItems
// takes as no item.
int elementOf(const QString& value)
{
    bool ok = false;
    const int code = value.trimmed().toInt(&ok);
    return ok && code > 0 ? code : 0;
}

} // namespace

TakeoverSettings TakeoverSettings::read(const std::function<QString(const QString&)>& setting)
{
    const auto get = [&setting](const char* key) { return setting(QString::fromLatin1(key)); };
    TakeoverSettings s;
    s.year = get("PWNAPEV").trimmed().toInt();
    s.month = get("PWNAPHO").trimmed().toInt();
    const int from = get("PWAUTOTTOL").trimmed().toInt();
    // An empty, unreadable, zero or negative start becomes 1.
    s.numberFrom = from > 0 ? from : 1;
    s.occupation = get("PWDIAK_FEOR_DEF").trimmed();
    s.replaceAccount = isYes(get("PWDIAK_AUTOBANKSZAM"));
    s.addPayItems = isYes(get("PWDIAK_AUTOJOGCIM"));
    s.accountCodeIsNumber = isYes(get("PWDIAK_UTALASHOZ_TSZ"));
    s.trace = isYes(get("PWDIAK_HIBAKERESES"));
    s.wageElement = elementOf(get("PWDIAK_BER"));
    s.shareElement = elementOf(get("PWDIAK_RESZJEGY"));
    s.costElement = elementOf(get("PWDIAK_KOLTSEGTER"));
    s.leaveElement = elementOf(get("PWDIAK_SZABMEGV"));
    s.mealElement = elementOf(get("PWDIAK_ETKHOZZ"));
    s.transferElement = elementOf(get("PWDIAK_UTALAS"));
    return s;
}

QString MomentText()
{
    return platform::Clock::now().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

// The boxes must agree with the wording: 'két' announces two more, otherwise one follows. The
// engine's text goes under the statement in the last box, since a box of its own would break that
// count.
QStringList StepCode::messages(const QString& statement, const QString& error) const
{
    const QString opening = tight ? QStringLiteral("Hiba lépett fel! A hiba kódja: ")
                                  : QStringLiteral("Hiba lépett fel!  A hiba kódja: ");
    const QString ask =
        then == Then::Statement
            ? QStringLiteral(". Kérem, hogy a következő üzenetet továbbítsa a fejlesztőnek!")
            : QStringLiteral(". Kérem, hogy a következő két üzenetet továbbítsa a fejlesztőnek!");
    QStringList boxes{opening + code + afterCode + ask};
    if (then == Then::MomentAndStatement)
        boxes << MomentText();
    else if (then == Then::DayAndStatement)
        boxes << day;
    boxes << (error.isEmpty() ? statement : statement + QLatin1Char('\n') + error);
    return boxes;
}

void RunStep(platform::Query& query, const StepCode& code, const Tell& tell)
{
    try {
        query.execSql();
    } catch (const platform::DbError& e) {
        for (const QString& box : code.messages(query.sql(), e.message()))
            tell(box);
        throw TakeoverFailed{};
    }
}

void RunTitled(platform::Query& query, const QString& title, const Tell& tell)
{
    try {
        query.execSql();
    } catch (const platform::DbError& e) {
        tell(title);
        tell(query.sql() + QLatin1Char('\n') + e.message());
        throw TakeoverFailed{};
    }
}

void TakeoverTrace::step(const QString& text)
{
    // With tracing off nothing is collected, so write() returns at once.
    if (on_)
        lines_.append(text.left(250));
}

void TakeoverTrace::write(platform::Connection& instance, const std::function<int()>& nextId)
{
    if (lines_.isEmpty())
        return;
    // The lines get their own transaction, so this belongs after the end of the takeover's, whose
    // rollback would otherwise take them along. They are cleared only after the commit.
    platform::TransactionGuard transaction(instance);
    platform::Query insert(instance, QStringLiteral("INSERT INTO zrk_tarolt (sor, a) VALUES (:sor, :a)"));
    for (const QString& line : lines_)
        insert.bind(QStringLiteral("sor"), nextId()).bind(QStringLiteral("a"), line).execSql();
    transaction.commit();
    lines_.clear();
}

// The queue is not emptied, so a second run would send the same writes again.
int OutsideWrites::run(platform::Connection& outside, const Tell& tell) const
{
    if (writes_.isEmpty())
        return 0;
    int failed = 0;
    platform::TransactionGuard transaction(outside);
    for (const Write& write : writes_) {
        platform::Query q(outside, write.sql);
        for (const auto& [name, value] : write.values)
            q.bind(name, value);
        try {
            // The inner guard covers one write: leaving the block without its commit undoes that
            // write before the catch runs, while the outer transaction stays open for the next.
            platform::TransactionGuard one(outside);
            q.execSql();
            one.commit();
        } catch (const platform::DbError& e) {
            ++failed;
            const QString statement = write.sql + QLatin1Char('\n') + e.message();
            if (write.onFailure == OnFailure::Coded) {
                for (const QString& box : StepCode::one(QStringLiteral("U2"), QStringLiteral("0"))
                                              .messages(write.sql, e.message()))
                    tell(box);
            } else {
                tell(write.title);
                tell(statement);
            }
            continue;
        }
        // Called after the write's own commit but before the outer one.
        if (write.succeeded)
            write.succeeded();
    }
    transaction.commit();
    return failed;
}

QList<int> DrawIds(platform::Connection& instance, int count)
{
    if (count < 1)
        return {};
    platform::StoredProc draw(instance, QStringLiteral("ZRK_ID_SEQ_INC"));
    draw.declareParameters();
    // The parameter carries the step in and the last id out: with 64 in and 164 out, the ids are
    // 101 to 164.
    draw.param(QStringLiteral("@idseq_val")).setValue(count);
    draw.execProc();
    const int last = draw.param(QStringLiteral("@idseq_val")).asInt();
    QList<int> ids;
    for (int id = last - count + 1; id <= last; ++id)
        ids << id;
    return ids;
}

// The ids in hand run from next_ to last_; next_ equal to last_ + 1 means none. With 163 and 164
// left and 5 wanted, 64 more are drawn (165 to 228) and 163 to 167 are handed out.
QList<int> IdBlock::take(int count)
{
    const int left = last_ - next_ + 1;
    if (left < count) {
        // A block for the takeovers to come; the sequence moves on from the last id drawn.
        const int step = std::max(count - left, 64);
        const QList<int> drawn = DrawIds(db_, step);
        // After giveBack() the sequence stands below last_, so the new block does not follow on
        // and next_ has to move to its start.
        if (drawn.first() != last_ + 1)
            next_ = drawn.first();
        last_ = drawn.last();
    }
    QList<int> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i)
        ids << next_++;
    return ids;
}

void IdBlock::giveBack()
{
    if (next_ > last_)
        return;
    // With 101 to 164 drawn and 101 to 103 handed out, the sequence is set back to 103. If it was
    // drawn from meanwhile, the condition on the last id matches no row, so those later ids are
    // not given out twice.
    platform::Query(db_, QStringLiteral("UPDATE zrk__sys_id_seq SET id = :handed WHERE id = :last"))
        .bind(QStringLiteral("handed"), next_ - 1)
        .bind(QStringLiteral("last"), last_)
        .execSql();
    // The rest of the block belongs to the sequence again and must not be handed out from here.
    forget();
}

// Cuts to atMost first and to the column's width second; 0 or less sets no limit in either case.
QVariant Fitted(const QString& table, const QString& column, const QString& text, int atMost)
{
    QString value = text.trimmed();
    if (atMost > 0)
        value = value.left(atMost);
    // The schema's widths do not change while the program runs; each is looked up once.
    static QHash<QString, int> widths;
    const QString key = table + QLatin1Char('.') + column;
    auto found = widths.constFind(key);
    if (found == widths.constEnd())
        found = widths.insert(key, database::columnWidth(table, column));
    const int width = *found;
    // The second trim removes a blank that the cut left at the end: 'ABC DEF' in 4 characters
    // gives 'ABC'.
    if (width > 0)
        value = value.left(width).trimmed();
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

// Only the first 10 characters are read, so a time after the date is ignored; an impossible day
// such as 2024.02.30 gives null.
QVariant StagedDate(const QString& text)
{
    const QString t = text.trimmed().left(10);
    for (const char* format : {"yyyy.MM.dd", "yyyy-MM-dd", "yyyy.MM.dd."}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return QVariant(QMetaType(QMetaType::QDate));
}

QString TaxCreditFlag(const QString& request)
{
    const QString r = request.trimmed();
    if (r == QLatin1String("1"))
        return QStringLiteral("I");
    if (r == QLatin1String("3"))
        return QStringLiteral("T");
    return QStringLiteral("N");
}

// Numbers are tried first and pass unchanged, even above 2; letters count in either case.
QVariant SexCode(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    bool ok = false;
    const int code = t.toInt(&ok);
    if (ok)
        return code;
    if (t == QLatin1String("F"))
        return 1;
    if (t == QLatin1String("N"))
        return 2;
    return QVariant(QMetaType(QMetaType::Int));
}

int PartnerCode(int paymentMethod)
{
    return paymentMethod == 2 ? 4 : 1;
}

} // namespace student
