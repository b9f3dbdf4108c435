/*
 * Writes the other-data page for one person and one month. save fills in a default and converts
 * the number texts, then opens a transaction, updates the person row in two steps and the month
 * row in a third, and commits. Each stored flag string is read before the update that replaces it,
 * because flagstrings carries over the positions that the page does not set.
 */
#include "personnel/fields/OtherDataSave.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

namespace {

// Blank text is bound as a null of string type, so the column holds NULL and not an empty string;
// other text is stored trimmed.
QVariant textOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text.trimmed());
}

} // namespace

OtherDataSave::OtherDataSave(platform::Connection& instance, QString userId)
    : db_(instance), user_(std::move(userId))
{
}

QString OtherDataSave::a08(const OtherData& d)
{
    // Each part gives exactly one character, a blank when empty, so the three keep their places:
    // "", "0" and "G" give " 0G".
    const auto one = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s.left(1); };
    return one(d.sheet0809) + one(d.simplifiedKind) + one(d.simplifiedColumnG);
}

void OtherDataSave::save(int personId, int year, int month, OtherData& d)
{
    // This has to come before a08(d) is built, otherwise the second character would be a blank
    // where "0" is expected. It changes the caller's object, and the change stays there even when
    // a later step throws.
    if (d.simplifiedKind.trimmed().isEmpty())
        d.simplifiedKind = QStringLiteral("0");
    // The numbers are checked before anything is written.
    const qint64 severance = platform::RequireWholeNumber(d.vegkiegho);
    const qint64 inReturn = platform::RequireWholeNumber(d.a08ba);
    const qint64 active = platform::RequireWholeNumber(d.bszamf);
    const qint64 together = platform::RequireWholeNumber(d.szemely08Apa);
    const qint64 outside = platform::RequireWholeNumber(d.szemely2);

    // Opened only after the number checks, so a refused number starts no transaction. All three
    // updates below stand or fall together.
    platform::TransactionGuard transaction(db_);
    platform::Query stored(db_, QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = :p"));
    stored.bind(QStringLiteral("p"), personId).open();
    // A missing row gives an empty string, from which the person's flags get '_' in position 6 and
    // nothing after position 8.
    const QString personDio = stored.isEmpty() ? QString() : stored.field(0).asString();

    // This update sets no lmd or lmu; the next one stamps the same row within the same
    // transaction.
    platform::Query(db_, QStringLiteral("UPDATE zrk_kszt SET a08 = :a08 WHERE szem_id = :p"))
        .bind(QStringLiteral("a08"), a08(d))
        .bind(QStringLiteral("p"), personId)
        .execSql();

    const QString alkmin1 = d.alkmin1.trimmed().isEmpty() ? QStringLiteral("0") : d.alkmin1.trimmed();
    const QString alkmin2 = d.alkmin2.trimmed().isEmpty() ? QStringLiteral("1101") : d.alkmin2.trimmed();
    platform::Query(
        db_,
        QStringLiteral("UPDATE zrk_kszt SET alkmin1 = :alkmin1, alkmin0 = :alkmin0, alkmin2 = :alkmin2, "
                       "feor = :feor, szemely2 = :szemely2, jkorkedv_kod = :jkorkedv, vegkiegho = :vegkieg, "
                       "a08ba = :a08ba, bszamf = :bszamf, szemely08_apa = :apa, dio = :dio, "
                       "tartozik = :tartozik, lmd = :now, lmu = :user WHERE szem_id = :p"))
        .bind(QStringLiteral("alkmin1"), alkmin1)
        .bind(QStringLiteral("alkmin0"), d.alkmin0)
        .bind(QStringLiteral("alkmin2"), alkmin2)
        .bind(QStringLiteral("feor"), textOrNull(d.feor))
        .bind(QStringLiteral("szemely2"), outside)
        .bind(QStringLiteral("jkorkedv"), textOrNull(d.jkorkedvKod))
        .bind(QStringLiteral("vegkieg"), severance)
        .bind(QStringLiteral("a08ba"), inReturn)
        .bind(QStringLiteral("bszamf"), active)
        .bind(QStringLiteral("apa"), together)
        .bind(QStringLiteral("dio"), flagstrings::otherDataPersonFlags(personDio, d.personFlags))
        .bind(QStringLiteral("tartozik"), d.debt ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId)
        .execSql();

    // The month row is found by person, year and month together. When there is none, the update
    // below matches nothing, and no row is inserted.
    platform::Query monthRow(
        db_, QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
    monthRow.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month);
    monthRow.open();
    const QString monthDio = monthRow.isEmpty() ? QString() : monthRow.field(0).asString();
    // monthFlags and personFlags each have their own adHocFamilyChoice and rehab. They are not
    // compared here, so the caller has to fill both alike for the two rows to agree.
    platform::Query(db_, QStringLiteral("UPDATE zrk_kszt2 SET dio = :dio, lmd = :now, lmu = :user "
                                        "WHERE szem_id = :p AND ev = :ev AND honap = :ho"))
        .bind(QStringLiteral("dio"), flagstrings::otherDataMonthFlags(monthDio, d.monthFlags))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .execSql();
    transaction.commit();
}
