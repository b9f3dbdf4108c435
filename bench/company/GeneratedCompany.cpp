/*
 * Fills the code, person and pay item tables with a company that depends on nothing but the number
 * of persons. NameMaker draws the names from a generator with a fixed seed, and the other columns
 * are computed from running numbers, so two runs measure on the same rows. BulkInsert gathers the
 * rows into statements of many rows each. fill empties the tables, writes codes, persons and items
 * in that order, and commits at the end.
 */
#include "bench/company/GeneratedCompany.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <random>

namespace {

const QStringList& familyNames()
{
    // Split once, on the first call. Each piece of the literal but the last ends in a blank;
    // without it two names would merge into one. Changing the order or number of names changes the
    // generated company.
    static const QStringList list =
        QStringLiteral(
            "Nagy Kovács Tóth Szabó Horváth Varga Kiss Molnár Németh Farkas Balogh Papp Takács Juhász "
            "Lakatos "
            "Mészáros Oláh Simon Rácz Fekete Szilágyi Török Fehér Balázs Gál Kis Szűcs Kocsis Orsós Pintér "
            "Fodor Szalai Sipos Magyar Lukács Gulyás Bíró Király László Katona Jakab Bogdán Balog Sándor "
            "Boros Fazekas Kelemen Antal Orosz Somogyi Fülöp Veres Budai Vincze Hegedűs Deák Pap Bálint "
            "Illés "
            "Pál Vass Szőke Fábián Vörös Lengyel Bognár Bodnár Jónás Hajdu Halász Máté Székely Gáspár Kozma "
            "Pásztor Bakos Dudás Major Orbán Hegyi Virág Barna Nemes Pataki Csonka Csizmadia Zsigmond Cseh "
            "Ördög Őri Dobos Gyurkó Lőrincz Ács Czinege Dzsida Ujvári Újhelyi Erdős Éles Ónodi Úr Zsoldos "
            "Nyitrai Tyukodi Lyka Gyenes Szántó Csákány Cseke Czakó Dévai Ecsedi Ágoston Ambrus Elek Ötvös")
            .split(QLatin1Char(' '));
    return list;
}

const QStringList& womenNames()
{
    static const QStringList list =
        QStringLiteral(
            "Ágnes Éva Erzsébet Zsófia Csilla Ildikó Judit Katalin Krisztina Márta Mária Anikó Tünde "
            "Réka Dóra Eszter Gyöngyi Ágota Enikő Orsolya Anna Zsuzsanna Gizella Ilona Irén Etelka "
            "Csenge Nóra Lili Boglárka Emese Hajnalka Júlia Rozália Szilvia Tímea Viktória Zita Írisz")
            .split(QLatin1Char(' '));
    return list;
}

const QStringList& menNames()
{
    static const QStringList list =
        QStringLiteral("László István József János Zoltán Sándor Gábor Ferenc Attila Péter Tamás Zsolt Tibor "
                       "András Csaba Imre Lajos György Balázs Gyula Ödön Örs Árpád Dénes Béla Károly Ákos "
                       "Elemér Ede Csongor Dániel Márton Bence Levente Gergő Ábel Ürmös Endre Győző Kristóf")
            .split(QLatin1Char(' '));
    return list;
}

// One person's name, as a clerk would type it: family name(s) first, then one or two given names.
class NameMaker {
public:
    // Each pick takes the next number of the one generator, so adding, dropping or reordering a
    // draw changes this name and those after it.
    QString next()
    {
        const bool woman = pick(2) == 0;
        QString family = any(familyNames());
        // One family name in twelve, on average, is doubled; both halves may turn out the same.
        if (pick(12) == 0)
            family += QLatin1Char('-') + any(familyNames());
        QString given = any(woman ? womenNames() : menNames());
        if (pick(6) == 0)
            given += QLatin1Char(' ') + any(woman ? womenNames() : menNames());
        QString name;
        // For a man the && stops before pick(5), so no number is drawn. One woman in five gets a
        // married form, and a third of those carry the husband's whole name, which leaves the
        // family and given names drawn above unused.
        if (woman && pick(5) == 0) {
            // A married name: "Kovácsné Szabó Anna", or the husband's whole name "Kovács Jánosné".
            const QString husband = any(familyNames());
            name = pick(3) == 0 ? husband + QLatin1Char(' ') + any(menNames()) + QStringLiteral("né")
                                : husband + QStringLiteral("né ") + family + QLatin1Char(' ') + given;
        } else {
            name = family + QLatin1Char(' ') + given;
        }
        // The title goes in front, so about one name in twenty sorts under "Dr." and not under its
        // family name.
        if (pick(20) == 0)
            name = QStringLiteral("Dr. ") + name;
        return name.left(40); // the width of the name column
    }

private:
    // The standard fixes the sequence of mt19937 for a given seed, so the names are the same on
    // each platform.
    std::mt19937 random_{20240301};

    // Gives 0 to n - 1; n must be positive. A plain remainder keeps the result the same
    // everywhere, while the standard distributions may differ between libraries.
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    const QString& any(const QStringList& list) { return list.at(pick(static_cast<int>(list.size()))); }
};

// Inserts rows many at a time: one statement of up to kRows rows of bound values.
class BulkInsert {
public:
    // The widest table written here has 9 columns, which makes 450 bound values per statement.
    // Engines limit that number, so mind it when raising this.
    static constexpr int kRows = 50;

    BulkInsert(platform::Connection& db, const QString& table, const QStringList& columns)
        : db_(db), table_(table), columns_(columns)
    {
    }
    // Writes the last, incomplete batch, so the scope of the object decides when its final rows
    // reach the database.
    ~BulkInsert() { flush(); }

    void add(const QVariantList& row)
    {
        // A row must have one value per column in column order: flush binds all rows as one flat
        // sequence, and a missing value would shift those after it.
        pending_ << row;
        if (pending_.size() == kRows)
            flush();
    }

    void flush()
    {
        // Nothing pending means no statement, so the destructor adds nothing after an explicit
        // flush.
        if (pending_.isEmpty())
            return;
        const QString one = QLatin1Char('(') +
                            QStringList(columns_.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                            QLatin1Char(')');
        // Two rows of three columns end in "VALUES (?,?,?),(?,?,?)".
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(table_, columns_.join(QLatin1Char(',')),
                                     QStringList(pending_.size(), one).join(QLatin1Char(',')));
        QSqlQuery q(db_.database());
        q.prepare(sql);
        for (const QVariantList& row : std::as_const(pending_)) {
            for (const QVariant& value : row)
                q.addBindValue(value);
        }
        if (!q.exec())
            throw platform::DbError(q.lastError().text(), sql);
        pending_.clear();
    }

private:
    platform::Connection& db_;
    QString table_;
    QStringList columns_;
    QList<QVariantList> pending_;
};

} // namespace

QStringList GeneratedCompany::names(int count)
{
    // A new maker starts from the seed again, so names(10) equals the first ten of names(100).
    NameMaker maker;
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list << maker.next();
    return list;
}

void GeneratedCompany::fill(platform::Connection& db, int persons)
{
    platform::TransactionGuard transaction(db);
    // The ids below start from 1 on each call, so the rows of an earlier fill have to go first.
    // zrk_wlist is emptied here but gets no rows.
    for (const char* table : {"zrk_jogc", "zrk_kszt", "zrk_kod", "zrk_wlist"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    {
        // The block ends the life of codes, whose destructor then writes the remaining rows before
        // the persons follow.
        BulkInsert codes(
            db, QStringLiteral("zrk_kod"),
            {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nev")});
        // Runs on across both kinds of code: "K" gets ids 1 to 20 and "S" 21 to 80, while kod
        // starts from 1 in each.
        int id = 0;
        for (int k = 1; k <= kPayingPlaces; ++k)
            codes.add({++id, QStringLiteral("K"), k, QStringLiteral("Kifizetőhely %1").arg(k)});
        for (int s = 1; s <= kUnits; ++s)
            codes.add({++id, QStringLiteral("S"), s, QStringLiteral("Szervezeti egység %1").arg(s)});
    }
    const QStringList personNames = names(persons);
    {
        BulkInsert people(db, QStringLiteral("zrk_kszt"),
                          {QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("nev"),
                           QStringLiteral("belep"), QStringLiteral("kifh"), QStringLiteral("szerv")});
        const QDate firstEntry(2000, 1, 1);
        // For i = 25 this gives szem_id 26, szemely 1025, kifh 6 and szerv 26. Entry dates repeat
        // after 8000 persons and run from 2000-01-01 to 2021-11-25. As 60 is a multiple of 20, all
        // persons of one unit share a paying place.
        for (int i = 0; i < persons; ++i)
            people.add({i + 1, 1000 + i, personNames.at(i), firstEntry.addDays(i % 8000),
                        1 + i % kPayingPlaces, 1 + i % kUnits});
    }
    BulkInsert items(db, QStringLiteral("zrk_jogc"),
                     {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("jogcim"),
                      QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("ab"),
                      QStringLiteral("kifsz"), QStringLiteral("fokifsz"), QStringLiteral("osszeg")});
    int id = 0;
    for (int person = 1; person <= persons; ++person) {
        for (int item = 0; item < kItemsPerPerson; ++item) {
            // Three items of the closed February, three of the open current month.
            const int month = item < 3 ? kMonth - 1 : kMonth;
            // Person 10 keeps item 0 of February open, person 11 has none open there. So 10,000
            // persons leave 1,000 open items before the current month.
            const bool leftOpen = month == kMonth || (item == 0 && person % 10 == 0);
            // The amount stays between 150000 and 649999: person 10, item 2 gets 150000 + 372 =
            // 150372.
            items.add({++id, person, 100 + item * 10, kYear, month, QStringLiteral("A"), leftOpen ? 0 : 1,
                       leftOpen ? 0 : 1, 150000 + (person * 37 + item) % 500000});
        }
    }
    // items lives until the function returns, so its destructor would write the last batch after
    // the commit. It has to be flushed here.
    items.flush();
    transaction.commit();
}
