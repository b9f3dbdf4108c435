/*
 * Stores and reads one person's posting data, notes and benefit periods. Posting dimensions sit in
 * the person row of zrk_kszt and notes in zrk_alarm, while zrk_kszt3 holds both the company row
 * and the benefit periods, told apart by tipus. New rows take their id from nextId_. The position
 * in benefitTypes is the index that benefitPeriods and storeBenefitPeriods share for their arrays,
 * so what one returns can be edited and handed to the other.
 */
#include "personnel/tables/RecordEntries.h"

#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// Text of blanks alone counts as empty and becomes a Null of string type; other text is stored
// trimmed.
QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Blank text, "12a" and a value too large for int, such as 3000000000, all become Null; " 12 "
// gives 12.
QVariant integerOrNull(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

// The order matters: the index selects the benefit's edits in the period arrays and, plus one,
// becomes the digit in its error code.
const QStringList RecordEntries::benefitTypes{QStringLiteral("21"), QStringLiteral("22"),
                                              QStringLiteral("23")};

RecordEntries::RecordEntries(platform::Connection& instance, NextId nextId, QString userId)
    : db_(instance), nextId_(std::move(nextId)), userId_(std::move(userId))
{
}

// --- posting page ---------------------------------------------------------------------------------

void RecordEntries::storePosting(int person, const Posting& p)
{
    // The dimensions go straight into the person row, where a blank edit clears the stored value.
    // varial is the one integer among them, so text that is no number clears it as well.
    Query q(db_,
            QStringLiteral("UPDATE zrk_kszt SET kolts = :kolts, d3 = :d3, d4 = :d4, varial = :varial, "
                           "kolts2 = :kolts2, kolts3 = :kolts3, lmd = :now, lmu = :user WHERE szem_id = :p"));
    q.bind(QStringLiteral("kolts"), textOrNull(p.costCentre))
        .bind(QStringLiteral("d3"), textOrNull(p.d3))
        .bind(QStringLiteral("d4"), textOrNull(p.d4))
        .bind(QStringLiteral("varial"), integerOrNull(p.varial))
        .bind(QStringLiteral("kolts2"), textOrNull(p.costCentre2))
        .bind(QStringLiteral("kolts3"), textOrNull(p.costCentre3))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), userId_)
        .bind(QStringLiteral("p"), person)
        .execSql();

    Query row(db_, QStringLiteral("SELECT id FROM zrk_kszt3 WHERE szem_id = :p AND tipus = 'TV' "
                                  "AND kodch IS NOT NULL ORDER BY id"));
    row.bind(QStringLiteral("p"), person).open();
    if (row.isEmpty()) {
        Query add(
            db_, QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2, kodhc2, crd, cru) "
                                "VALUES (:id, :p, 'TV', :tax, :name, :caption, :now, :user)"));
        // The caption is written here only. Tax number and company name are bound as given;
        // companyRow trims them when reading.
        add.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("tax"), p.taxNumber)
            .bind(QStringLiteral("name"), p.companyName)
            .bind(QStringLiteral("caption"), companyRowCaption)
            .bind(QStringLiteral("now"), platform::Clock::now())
            .bind(QStringLiteral("user"), userId_)
            .execSql();
    } else {
        // Caption and creation stamps keep what the insert gave them.
        Query update(db_, QStringLiteral("UPDATE zrk_kszt3 SET kodch = :tax, kodch2 = :name "
                                         "WHERE szem_id = :p AND tipus = 'TV'"));
        update.bind(QStringLiteral("tax"), p.taxNumber)
            .bind(QStringLiteral("name"), p.companyName)
            .bind(QStringLiteral("p"), person)
            .execSql();
    }
}

std::pair<QString, QString> RecordEntries::companyRow(int person)
{
    // The row with the lowest id is the one returned, so the ORDER BY decides which row counts if
    // there are several.
    Query q(db_, QStringLiteral(
                     "SELECT kodch, kodch2 FROM zrk_kszt3 WHERE szem_id = :p AND tipus = 'TV' ORDER BY id"));
    q.bind(QStringLiteral("p"), person).open();
    if (q.isEmpty())
        return {};
    return {q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
}

// --- notes and warnings ---------------------------------------------------------------------------

QList<RecordEntries::Note> RecordEntries::notes(int person)
{
    // The CASE ranks the groups: 0 for a Null aktiv, 1 for 'I', 2 for the rest. addNote leaves
    // aktiv out and modifyNote writes 'I' or 'N', so a note moves out of the first group with its
    // first change, and no method here puts it back. The id settles the order of notes with the
    // same date.
    Query q(db_, QStringLiteral("SELECT id, crd, datum, szoveg, aktiv FROM zrk_alarm WHERE szem_id = :p "
                                "ORDER BY CASE WHEN aktiv IS NULL THEN 0 WHEN aktiv = 'I' THEN 1 ELSE 2 END, "
                                "datum DESC, id DESC"));
    q.bind(QStringLiteral("p"), person).open();
    QList<Note> notes;
    for (q.first(); !q.eof(); q.next())
        notes << Note{q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asDate(),
                      q.field(3).asString(), q.field(4).asString().trimmed()};
    return notes;
}

int RecordEntries::addNote(int person, const QDate& date, const QString& text)
{
    const int id = nextId_();
    Query q(db_, QStringLiteral("INSERT INTO zrk_alarm (id, szem_id, datum, szoveg, crd) "
                                "VALUES (:id, :p, :d, :t, :crd)"));
    // Text beyond noteWidth is cut without a message: 450 characters are stored as the first 400.
    // The creation day is stored as text such as "2016.05.31", which is why Note::created is a
    // string.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("d"), date)
        .bind(QStringLiteral("t"), text.left(noteWidth))
        .bind(QStringLiteral("crd"), platform::Clock::now().toString(QStringLiteral("yyyy.MM.dd")))
        .execSql();
    return id;
}

void RecordEntries::modifyNote(int id, const QDate& date, const QString& text, bool active)
{
    Query q(db_, QStringLiteral("UPDATE zrk_alarm SET datum = :d, szoveg = :t, aktiv = :a WHERE id = :id"));
    // Works by note id alone, without the person. The creation day stays as it was, and the text
    // is cut to the same width as in addNote.
    q.bind(QStringLiteral("d"), date)
        .bind(QStringLiteral("t"), text.left(noteWidth))
        .bind(QStringLiteral("a"), active ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("id"), id)
        .execSql();
}

void RecordEntries::removeNote(int id)
{
    Query q(db_, QStringLiteral("DELETE FROM zrk_alarm WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).execSql();
}

// --- benefit periods ------------------------------------------------------------------------------

QString RecordEntries::benefitName(const QString& type)
{
    if (type == QLatin1String("21"))
        return QStringLiteral("CSED");
    if (type == QLatin1String("22"))
        return QStringLiteral("GYED");
    // Also the result for a type outside the list, so callers should pass an entry of
    // benefitTypes.
    return QStringLiteral("GYES");
}

std::array<RecordEntries::PeriodEdits, 3> RecordEntries::benefitPeriods(int person)
{
    // Starts with empty texts, which is what a benefit without a stored row keeps.
    std::array<PeriodEdits, 3> out{};
    for (int i = 0; i < 3; ++i) {
        // If a type has several rows, the one with the lowest id is shown. storeBenefitPeriods
        // updates that same row because it sorts the same way.
        Query q(db_, QStringLiteral(
                         "SELECT tol, ig FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t ORDER BY id"));
        q.bind(QStringLiteral("p"), person).bind(QStringLiteral("t"), benefitTypes.at(i)).open();
        if (q.isEmpty())
            continue;
        const QDate from = q.field(0).asDate();
        const QDate to = q.field(1).asDate();
        // Splits a date into edit texts: 5 March 2016 gives "2016", "03", "05". A missing date
        // gives three empty texts, so a period without an end still shows its start.
        const auto parts = [](const QDate& d) {
            return d.isValid()
                       ? std::array<QString, 3>{QString::number(d.year()),
                                                QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')),
                                                QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'))}
                       : std::array<QString, 3>{};
        };
        const auto f = parts(from);
        const auto t = parts(to);
        out[i] = {f[0], f[1], f[2], t[0], t[1], t[2]};
    }
    return out;
}

QList<RecordEntries::Failure> RecordEntries::storeBenefitPeriods(int person,
                                                                 const std::array<PeriodEdits, 3>& edits)
{
    QList<Failure> failures;
    for (int i = 0; i < 3; ++i) {
        const QString type = benefitTypes.at(i);
        // The six parts in the order of PeriodEdits: 0 to 2 are the start's year, month and day, 3
        // to 5 the end's.
        int n[6];
        for (int k = 0; k < 6; ++k) {
            // A blank edit counts as 0. A blank start year therefore falls under the 2015 limit
            // below and deletes the type's rows, while another blank part makes the period
            // incomplete.
            const QString text =
                edits[i][k].trimmed().isEmpty() ? QStringLiteral("0") : edits[i][k].trimmed();
            bool ok = false;
            n[k] = text.toInt(&ok);
            // The six edits are parsed before any statement for this type runs, so a bad one
            // leaves this type and the later ones untouched. This failure has no code, only a
            // message.
            if (!ok) {
                failures << Failure{QString(), QStringLiteral("\"%1\" nem egész szám.").arg(text)};
                return failures;
            }
        }
        // Gives "A217" for the first benefit and "A237" for the third. The 7 is appended
        // separately because "%17" would be read as place marker 17.
        const QString code = QStringLiteral("A2%1").arg(i + 1) + QLatin1Char('7');
        // The start year alone decides; the other five parts are not looked at once they have
        // parsed. 2015 deletes, 2016 goes on to the checks below.
        if (n[0] <= 2015) {
            Query q(db_, QStringLiteral("DELETE FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t"));
            q.bind(QStringLiteral("p"), person).bind(QStringLiteral("t"), type).execSql();
            continue;
        }
        // An incomplete period is skipped without a failure entry and its stored row stays: 2016,
        // 3, 0 as start, or an end year of 2015, changes nothing.
        if (!(n[1] > 0 && n[2] > 0 && n[3] > 2015 && n[4] > 0 && n[5] > 0))
            continue;
        // QDate accepts any numbers here and only reports through isValid, so 2016.2.30 becomes an
        // invalid date that is caught below.
        const QDate from(n[0], n[1], n[2]);
        const QDate to(n[3], n[4], n[5]);
        Query existing(
            db_, QStringLiteral("SELECT id FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t ORDER BY id"));
        existing.bind(QStringLiteral("p"), person).bind(QStringLiteral("t"), type).open();
        // Kept outside the try block because the catch needs it to choose the error code.
        const bool update = !existing.isEmpty();
        // Created without a statement: the branches set either the UPDATE or the INSERT and bind
        // what only that one needs.
        Query q(db_);
        // Covers the date check and the insert or update. A DbError from the DELETE or the SELECT
        // above is not caught here and reaches the caller.
        try {
            // A month above 12 or a day beyond its month is no date: the statement fails as on a server.
            if (!from.isValid() || !to.isValid())
                throw platform::DbError(QStringLiteral("A dátum nem alakítható át: %1.%2.%3 - %4.%5.%6")
                                            .arg(n[0])
                                            .arg(n[1])
                                            .arg(n[2])
                                            .arg(n[3])
                                            .arg(n[4])
                                            .arg(n[5]));
            if (update) {
                q.setSql(QStringLiteral("UPDATE zrk_kszt3 SET kod = 0, tol = :f, ig = :to, lmd = :now, "
                                        "lmu = :user, kodch2 = :name WHERE id = :id"));
                // Addresses the one row found above by its id, so further rows of the same type
                // stay as they are.
                q.bind(QStringLiteral("id"), existing.field(0).asInt());
            } else {
                q.setSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, tol, ig, crd, cru, "
                                        "kodch2) VALUES (:id, :p, :t, 0, :f, :to, :now, :user, :name)"));
                q.bind(QStringLiteral("id"), nextId_())
                    .bind(QStringLiteral("p"), person)
                    .bind(QStringLiteral("t"), type);
            }
            // These five names must appear in both statements. :now and :user fill lmd and lmu on
            // an update, crd and cru on an insert.
            q.bind(QStringLiteral("f"), from)
                .bind(QStringLiteral("to"), to)
                .bind(QStringLiteral("now"), platform::Clock::now())
                .bind(QStringLiteral("user"), userId_)
                .bind(QStringLiteral("name"), benefitName(type))
                .execSql();
        } catch (const platform::DbError& e) {
            // A failed update of the second benefit is reported as "A227_2", a failed insert as
            // "A227". The SQL statement is shown if the error carries one, otherwise its message.
            // The loop then goes on with the next type.
            failures << Failure{update ? code + QStringLiteral("_2") : code,
                                e.statement().isEmpty() ? e.message() : e.statement()};
        }
    }
    return failures;
}
