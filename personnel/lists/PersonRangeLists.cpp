/*
 * Ties eight combo boxes to four entry lists by position. load fetches the lists and fills a
 * "from" and a "to" combo from each; bounds takes each combo's current index back to the entry in
 * the same list. The combos hold display texts only, so their items and the member lists have to
 * be replaced together and stay in the same order. Before load, bounds returns just the defaults.
 */
#include "personnel/lists/PersonRangeLists.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/RangeRows.h"

#include <QComboBox>
#include <QGridLayout>

#include <optional>

namespace {

void fill(QComboBox* from, QComboBox* to, const QList<PersonnelList::Entry>& entries)
{
    for (QComboBox* combo : {from, to}) {
        combo->clear();
        for (const PersonnelList::Entry& entry : entries)
            combo->addItem(entry.text);
    }
    // The first and last entries together select the whole range. With no entries both combos get
    // -1, here by the test and below by 0 - 1.
    from->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    to->setCurrentIndex(static_cast<int>(entries.size()) - 1);
}

std::optional<PersonnelList::Entry> entryAt(const QList<PersonnelList::Entry>& entries,
                                            const QComboBox* combo)
{
    const int i = combo->currentIndex();
    // Covers both a combo without a selection (-1) and an index past the end of the list.
    if (i < 0 || i >= entries.size())
        return std::nullopt;
    return entries.at(i);
}

// Keeps a missing selection apart from a real code 0, which a plain int could not do.
std::optional<int> codeAt(const QList<PersonnelList::Entry>& entries, const QComboBox* combo)
{
    const std::optional<PersonnelList::Entry> entry = entryAt(entries, combo);
    return entry ? std::optional<int>(entry->code) : std::nullopt;
}

} // namespace

PersonRangeLists::PersonRangeLists(QWidget* page, QGridLayout& grid, int listWidth, QObject* receiver,
                                   std::function<void()> onChange)
{
    cbDolgozotol = platform::newRangeList(QStringLiteral("cbDolgozotol"), page, listWidth);
    cbDolgozoig = platform::newRangeList(QStringLiteral("cbDolgozoig"), page, listWidth);
    cbNevtol = platform::newRangeList(QStringLiteral("cbNevtol"), page, listWidth);
    cbNevig = platform::newRangeList(QStringLiteral("cbNevig"), page, listWidth);
    cbSzervtol = platform::newRangeList(QStringLiteral("cbSzervtol"), page, listWidth);
    cbSzervig = platform::newRangeList(QStringLiteral("cbSzervig"), page, listWidth);
    cbKifhtol = platform::newRangeList(QStringLiteral("cbKifhtol"), page, listWidth);
    cbKifhig = platform::newRangeList(QStringLiteral("cbKifhig"), page, listWidth);
    const QList<platform::RangePair> pairs{{QStringLiteral("Dolgozó :"), cbDolgozotol, cbDolgozoig},
                                           {QStringLiteral("Név  :"), cbNevtol, cbNevig},
                                           {QStringLiteral("Szervezeti egység :"), cbSzervtol, cbSzervig},
                                           {QStringLiteral("Kifizető hely :"), cbKifhtol, cbKifhig}};
    nextRow_ = platform::addRangeRows(grid, page, pairs);
    for (const platform::RangePair& pair : pairs) {
        // activated fires on the user's choice and not on setCurrentIndex, so filling the lists in
        // load does not run onChange. With receiver as the context, the connection ends when
        // receiver is destroyed.
        for (QComboBox* combo : {pair.from, pair.to})
            QObject::connect(combo, &QComboBox::activated, receiver, platform::guarded(onChange));
    }
}

void PersonRangeLists::load(platform::Connection& db)
{
    PersonnelList lists(db);
    // Numbers and names come from the same register in different orders, so an index into one list
    // means nothing in the other.
    numbers_ = lists.byNumber();
    names_ = lists.byName();
    units_ = lists.codes(QStringLiteral("S"));
    places_ = lists.codes(QStringLiteral("K"));
    fill(cbDolgozotol, cbDolgozoig, numbers_);
    fill(cbNevtol, cbNevig, names_);
    fill(cbSzervtol, cbSzervig, units_);
    fill(cbKifhtol, cbKifhig, places_);
}

PersonRangeLists::Bounds PersonRangeLists::bounds() const
{
    Bounds b;
    // Without an entry the number bounds are 0, and PersonnelList::condition, which asks for
    // numbers above 0, then selects nobody. A "from" that lies after its "to" is passed on
    // unchanged.
    b.numberFrom = entryAt(numbers_, cbDolgozotol).value_or(PersonnelList::Entry{}).code;
    b.numberTo = entryAt(numbers_, cbDolgozoig).value_or(PersonnelList::Entry{}).code;
    // The name field is used because the display text also contains the personnel number.
    b.nameFrom = entryAt(names_, cbNevtol).value_or(PersonnelList::Entry{}).name;
    b.nameTo = entryAt(names_, cbNevig).value_or(PersonnelList::Entry{}).name;
    // A missing code stays unset, which turns the narrowing by this pair off.
    b.unit = {codeAt(units_, cbSzervtol), codeAt(units_, cbSzervig)};
    b.payment = {codeAt(places_, cbKifhtol), codeAt(places_, cbKifhig)};
    return b;
}
