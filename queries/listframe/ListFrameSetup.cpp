/*
 * Turns a list code into the title, pages, order items and button caption the frame shows. forCode
 * looks the number up in a fixed table and passes the row's page and order texts through pagesOf
 * and orderItemsOf, which the frame also calls directly for texts of its own.
 */
#include "queries/listframe/ListFrameSetup.h"

#include "core/text/TextRoutines.h"

#include <array>

namespace queries {

namespace {

// One line of the table in forCode; the captions are UTF-8, the page list plain digits and
// semicolons.
struct Row {
    int number;
    const char* title;
    const char* pages;
    const char* order; // empty: no order items
    const char* action;
};

const QString byPerson = QStringLiteral("Dolgozó azonosító$Név");

} // namespace

// Tests each number from 0 to 9, so the result is ascending and free of duplicates whatever the
// order in the text, and can index the frame's ten pages directly.
QList<int> ListFrameSetup::pagesOf(const QString& pageList)
{
    QList<int> pages;
    for (int page = 0; page <= 9; ++page) {
        if (pageList.contains(QLatin1Char(';') + QString::number(page) + QLatin1Char(';')))
            pages << page;
    }
    return pages;
}

QStringList ListFrameSetup::orderItemsOf(const QString& text)
{
    QStringList items;
    for (int field = 1; field <= 3; ++field) {
        // The added "$" signs close the fields a short text lacks: "Kód$Megnevezés" has a blank
        // third field, which is then dropped, leaving two items.
        const QString item = FieldOf(text + QStringLiteral("$$$$$$"), field, QStringLiteral("$"));
        if (!item.trimmed().isEmpty())
            items << item;
    }
    return items;
}

ListFrameSetup ListFrameSetup::forCode(const QString& code)
{
    static const std::array<Row, 15> rows{{
        {1, "Bérszámfejtés zárása", ";4;", "", "Zárás indítása"},
        {2, "Eseti kifizetés zárása", ";4;", "", "Zárás indítása"},
        {3, "Kifizetési összesítő", ";0;4;", "", "Lista"},
        {4, "Egyéni elszámoló lap", ";0;4;9;", "Dolgozó azonosító$Név", "Lista"},
        {5, "Aláírólista", ";0;4;9;", "Dolgozó azonosító$Név", "Lista"},
        {6, "Személytörzs lista", ";4;9;", "Dolgozó azonosító$Név", "Lista"},
        {7, "Bankszámos ellenőrző lista", ";4;9;", "Dolgozó azonosító$Név", "Lista"},
        {8, "Bér és adókarton", ";4;9;", "Dolgozó azonosító$Név", "Lista"},
        {9, "Havi összesítő", ";4;", "", "Lista"},
        {10, "Jogcímtörzs lista", ";4;9;", "Jogcím kódja$Jogcím neve$Számfejtési sorrend", "Lista"},
        {11, "Kódállományok listái", ";4;9;", "Kód$Megnevezés", "Lista"},
        {12, "Hónap zárás", ";4;", "", "Zárás indítása"},
        {13, "Újrahalmozás", ";4;", "", "Újrahalmozás"},
        {14, "Nyugdíjpénztári feladás", ";4;", "", "Floppy"},
        {15, "Munkabér átutalás", ";4;", "", "Lista"},
    }};
    ListFrameSetup setup;
    // "LIS1 " gives "1 " and so 1, "LIS15" gives 15. Text that is no number gives 0, which no row
    // has, so the set-up stays unknown with pages and order items unset.
    setup.number = code.mid(3, 2).trimmed().toInt();
    for (const Row& row : rows) {
        if (row.number != setup.number)
            continue;
        setup.known = true;
        setup.title = QString::fromUtf8(row.title);
        setup.pages = pagesOf(QString::fromLatin1(row.pages));
        // An empty order text leaves orderItems unset instead of setting an empty list; the caller
        // then does not touch its order buttons.
        if (*row.order)
            setup.orderItems = orderItemsOf(QString::fromUtf8(row.order));
        setup.actionCaption = QString::fromUtf8(row.action);
    }
    return setup;
}

} // namespace queries
