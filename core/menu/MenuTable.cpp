/*
 * Holds the main menu as static data: the groups, the shared actions, and one entry per handler
 * with what choosing it does. Entries are written as chains on a small builder that converts into
 * the plain entry, and short precondition keys are resolved while a chain runs. Bound entries come
 * first, in menu order; entries with just a handler name follow. Each list is built once, on first
 * use, and handed out by reference, so the lookups can return pointers into it. Names tie the
 * lists together: an entry's parent is a group's object name, its action an action's name.
 */
#include "core/menu/MenuTable.h"

#include <QHash>

#include <initializer_list>

namespace mainmenu {

namespace {

// One row of the entry table, written as a sentence: item(...).action(...).needs(...).opens(...).
class Row {
public:
    // Starts an entry that stands in the menu. The four strings are positional and of one type, so
    // a swapped pair still compiles. The parent is the object name of a group in MenuGroups(), not
    // its caption: MainMenu::buildItems() adds the item straight to the menu that groupMenu()
    // gives for it, and that is null for an unknown name. The object name need not resemble the
    // handler, as N2010vzrsszervz1 with N2010readatptls1Click shows.
    Row(const QString& objectName, const QString& handler, const QString& parent, const QString& caption)
    {
        e_.objectName = objectName;
        e_.handler = handler;
        e_.parent = parent;
        e_.caption = caption;
    }
    // Starts an entry known by its handler alone. Object name, parent, caption and action stay
    // empty, so it has no place in a menu and is found through FindEntry(). The constructor is
    // explicit so that a bare string does not turn into a row by accident.
    explicit Row(const QString& handler) { e_.handler = handler; }

    // Binds the item to a shared action by its name in MenuActions(). MainMenu then lets the
    // action decide whether the item is enabled and runs the action's handler, so the handler
    // given to the constructor must be the same string: Szemlytrzs1 and aSzemelytorzs both carry
    // aSzemelytorzsExecute. A name that matches no action leaves the item wired to its own
    // handler, outside the rights that switch actions.
    Row& action(const QString& name)
    {
        e_.action = name;
        return *this;
    }
    // Greys the item from the start. applyRights() switches groups and actions, not single items,
    // so an item without an action stays greyed whatever rights the user has. No row combines this
    // with action(), whose later state changes are passed on to the item and would override the
    // mark. What the row opens may still be filled in, as for N2013asvhezsegtsg1, which names
    // TfLista2 and the letter 3.
    Row& disabled()
    {
        e_.disabled = true;
        return *this;
    }
    // Keeps the item in the menu but out of sight. It exists under its object name, yet
    // isReachable() refuses it, so choose() returns false. vzrsa1 is hidden but not disabled,
    // Felkszlsa2010esvre1 is both; either mark is enough to make an item unreachable.
    Row& hidden()
    {
        e_.hidden = true;
        return *this;
    }
    // Adds conditions by key in the order given; a further call appends and does not replace. The
    // keys become full preconditions with their refusal texts here, so the entry holds its own
    // copies and needs no later lookup. Szemlytrzs1 lists KIFIZETO, SZERVHELY and FEOR and ends up
    // with three preconditions in that order.
    Row& needs(std::initializer_list<QString> keys)
    {
        for (const QString& key : keys)
            e_.preconditions.append(PreconditionOf(key));
        return *this;
    }
    // The year is the one whose rows are counted, and it can differ from the year the window is
    // opened with: Belltsok3 counts 2021 and opens TfAdo_gyf with 2023. longRefusal picks the text
    // of the refusal and has no bearing on the count.
    Row& needsTaxYear(int year, bool longRefusal)
    {
        e_.preconditions.append(TaxYearPrecondition(year, longRefusal));
        return *this;
    }
    // Sets the effect and the window name and leaves the argument and the modal mark alone, so
    // letter(), text(), year() and modal() could stand before or after it. The window is a class
    // name given as text, and nothing here checks it. A row without an argument setter keeps the
    // default argument of the call.
    Row& opens(const QString& window)
    {
        e_.effect = Effect::OpenWindow;
        e_.call.window = window;
        return *this;
    }
    // Passes one character, by which one window class serves several menu items. Case counts: on
    // TfOsszesito, S belongs to Havimunkagyiadatok1 and s to Startkrtysok1; on TfLista1, U belongs
    // to Elvrtbremels2012re1 and u to N200916hadjraszmolsa1. A letter belongs to its window, so
    // the K given to TfKiflis and the K given to TfKonyvfelad1 have nothing to do with each other.
    Row& letter(char16_t letter)
    {
        e_.call.arg = ArgKind::Letter;
        e_.call.value = QString(QChar(letter));
        return *this;
    }
    // Passes a string. This is another argument kind than letter() even when the string is one
    // character long: TfKilep is given K, J and M as text, while TfLista1 is given K as a letter.
    // Swapping the two calls would keep the value and change the kind. The annual tax windows also
    // get their year this way, as a text such as 2023, and not through year().
    Row& text(const QString& text)
    {
        e_.call.arg = ArgKind::Text;
        e_.call.value = text;
        return *this;
    }
    // Marks the argument as the connection. The static table stores just the kind and no value, as
    // it is built without a connection at hand. Konvertls1, which opens Tkonvert, is the one row
    // using it.
    Row& connection()
    {
        e_.call.arg = ArgKind::Connection;
        return *this;
    }
    // Stores the number as decimal text, because the call has one string value whatever the kind
    // of argument; the kind is what tells the year 2007 from the text 2007. It is used for the
    // three TfNyenyi handlers, 2007 to 2009.
    Row& year(int year)
    {
        e_.call.arg = ArgKind::Year;
        e_.call.value = QString::number(year);
        return *this;
    }
    // A mark of the entry and not of the window class, because one class can be opened both ways:
    // TfAdo_tetel is modal for GyjtsListk1Click and not for GyjtsM30asnyomtatsa1.
    Row& modal()
    {
        e_.call.modal = true;
        return *this;
    }
    // Replaces the whole call, unlike the other setters, which fill in single members. A window,
    // argument or modal mark set earlier in the chain would be lost, so no row combines this with
    // opens(). Marks outside the call survive in either order: Jogosultsg1 is disabled and a
    // placeholder.
    Row& placeholder()
    {
        e_.effect = Effect::Placeholder;
        e_.call = WindowCall{QStringLiteral("Tfplacebo"), ArgKind::None, {}, true};
        return *this;
    }
    // Logic of the main window's own; window: the one it opens, if any.
    Row& own(const QString& window = {})
    {
        // The window is recorded, but the row does not hold all that the logic passes to it: for
        // vzrsa1 it names TfKifzar_tarolt, while the job letter E comes from
        // HiddenYearEnd::closeYear(). Preconditions can still be listed, as both payroll rows do
        // with SZEMELY and JOGCIM. kilps2 gives no window, so its window name is empty.
        e_.effect = Effect::OwnLogic;
        e_.call.window = window;
        return *this;
    }
    // For windows shown without a set-up argument, so no argument setter goes with it.
    // countsAsOpenForm is given row by row because the windows differ: true for TfHelp and
    // TfZarmegtek, false for TfrmAlapHiv and TfNevjegy. The effect belongs to the entry and not to
    // the window: zarmegtekClick shows TfZarmegtek this way, while Zrsokmegjegyzsei2 opens it with
    // the letter M.
    Row& withoutSetUp(const QString& window, bool countsAsOpenForm)
    {
        e_.effect = Effect::ShowWithoutSetUp;
        e_.call.window = window;
        e_.countsAsOpenForm = countsAsOpenForm;
        return *this;
    }
    // An effect that names no window, so the call keeps its defaults. Verzivlts1 is the row that
    // has it, and that item is disabled as well.
    Row& switchesOffPayroll()
    {
        e_.effect = Effect::SwitchOffPayroll;
        return *this;
    }

    // Lets a chain stand where a MenuEntry is wanted, in the list of boundEntries() and in
    // append(). The setters return a reference to a temporary Row that lives until the end of the
    // full expression, so the entry has to be copied out, which happens here. A reference kept to
    // the result of a chain would dangle.
    operator MenuEntry() const { return e_; }

private:
    // The entry being built. It starts with the defaults of MenuEntry, so whatever a row does not
    // mention keeps its default.
    MenuEntry e_;
};

// The handlers of the annual tax rows that no menu item is bound to.
void addTaxYearHandlers(QList<MenuEntry>& entries)
{
    // One tax handler in short form. The members are positional in the list below, and with two
    // years and three flags they are easy to mix up, so the order of counted, settings, opened,
    // longRefusal and modal has to be kept.
    struct TaxYear {
        // A raw UTF-16 literal keeps the table plain data; the QString is made in the loop.
        const char16_t* handler;
        // The year whose tax rows are counted; it becomes the precondition key, ZRK_ADO_GYF2020
        // for Belltsok11Click.
        int counted;
        bool settings; // the annual tax settings; otherwise the collection and M30 printing
        // The year handed to the window as text, independent of the counted one.
        int opened;
        bool longRefusal;
        bool modal;
    };
    // The opened year cannot be worked out from the counted one. Belltsok11Click counts 2020 and
    // opens 2021, Belltsok10Click has 2019 for both, Belltsok9Click counts 2017 and opens 2018,
    // and Belltsok8Click has 2017 for both. The counted years also have two sources: those from
    // 2014 on lie in the range that MenuCount() leaves to StateCount(), while those from 2008 to
    // 2013 are counted by a query of its own.
    static const TaxYear rows[] = {
        {u"Belltsok11Click", 2020, true, 2021, true, false},
        {u"Belltsok10Click", 2019, true, 2019, true, false},
        {u"Belltsok9Click", 2017, true, 2018, true, false},
        {u"Belltsok8Click", 2017, true, 2017, false, false},
        {u"Gyjtsnyomtats7Click", 2017, false, 2017, false, false},
        {u"Belltsok7Click", 2016, true, 2016, false, false},
        {u"Gyjtsnyomtats6Click", 2016, false, 2016, false, false},
        {u"Belltsok6Click", 2015, true, 2015, false, false},
        {u"Gyjtsnyomtats5Click", 2015, false, 2015, false, false},
        {u"Belltsok5Click", 2014, true, 2014, false, false},
        {u"Gyjtsnyomtats4Click", 2014, false, 2014, false, false},
        {u"Belltsok4Click", 2013, true, 2013, false, false},
        {u"Gyjtsnyomtats3Click", 2013, false, 2013, false, false},
        {u"Belltsok2012Click", 2012, true, 2012, false, false},
        {u"Gyjtsnyomtats2Click", 2012, false, 2012, false, false},
        {u"Belltsok2010Click", 2010, true, 2011, false, false},
        {u"Gyjtsnyomtats1Click", 2010, false, 2011, false, false},
        {u"Belltsok2009Click", 2009, true, 2010, false, false},
        {u"GyjtsListk2010Click", 2009, false, 2010, false, false},
        {u"GyjtsListk1Click", 2009, false, 2009, false, true},
        {u"Gyjtsa2003viadatokbl1Click", 2008, false, 2008, false, true},
    };
    // Each row becomes one unbound entry. The first gives the handler Belltsok11Click, the
    // precondition key ZRK_ADO_GYF2020 with the long refusal, the window TfAdo_gyf and the text
    // 2021. Gyjtsnyomtats7Click has settings false and so opens TfAdo_tetel, with the text 2017.
    for (const TaxYear& t : rows) {
        // A named row and not a single chain, because modal() is applied on a condition.
        Row row(QString::fromUtf16(t.handler));
        row.needsTaxYear(t.counted, t.longRefusal)
            .opens(t.settings ? QStringLiteral("TfAdo_gyf") : QStringLiteral("TfAdo_tetel"))
            .text(QString::number(t.opened));
        if (t.modal)
            row.modal();
        entries.append(row);
    }
}

// Handlers bound to no item that start one employee-range launcher mode.
void addLauncherHandlers(QList<MenuEntry>& entries, const QString& window, char16_t letter,
                         std::initializer_list<QString> handlers)
{
    // The entries made here differ in the handler name alone: same window, same letter, modal.
    // Nothing in an entry tells the window which of the handlers was chosen, so handlers belong in
    // one list just when they are to do the same. The braces at the call sites make temporary
    // strings that last until the call returns, which is long enough because the entries hold
    // their own copies.
    for (const QString& handler : handlers)
        entries.append(Row(handler).opens(window).letter(letter).modal());
}

// The entries that stand in the menu, section by section. The list is assembled anew on each call,
// with all its chains and precondition lookups, so MenuEntries() calls it once and keeps the
// result.
QList<MenuEntry> boundEntries()
{
    using R = Row;
    // The order of the rows is the order of the items in a menu, since MainMenu::buildItems()
    // walks the list and appends. A sub-menu is created when its first item comes up, so that row
    // also fixes where the sub-menu stands: ppnzszmfejts1 lies between Brszmfejtselre1 and
    // Idkeret1, which puts Tppnzszmfejts1 between them in Szmfejts1. Moving a row can therefore
    // move a whole sub-menu on screen, while the order of the top groups comes from MenuGroups().
    return {
        // Szervezet
        R(QStringLiteral("Szervezetistruktra1"), QStringLiteral("Szervezetistruktra1Click"),
          QStringLiteral("szervezet1"), QStringLiteral("Szervezeti struktúra"))
            .withoutSetUp(QStringLiteral("TfrmAlapHiv"), false)
            .modal(),
        R(QStringLiteral("Pozici1"), QStringLiteral("Pozici1Click"), QStringLiteral("szervezet1"),
          QStringLiteral("Pozició"))
            .placeholder(),
        R(QStringLiteral("Munkahely1"), QStringLiteral("Munkahely1Click"), QStringLiteral("szervezet1"),
          QStringLiteral("Munkahely"))
            .placeholder(),
        R(QStringLiteral("Feladatkatalgus1"), QStringLiteral("Feladatkatalgus1Click"),
          QStringLiteral("Munkakr1"), QStringLiteral("Feladat katalógus"))
            .placeholder(),
        R(QStringLiteral("Kvalifikciskatalgus2"), QStringLiteral("Kvalifikciskatalgus2Click"),
          QStringLiteral("Munkakr1"), QStringLiteral("Kvalifikációs katalógus"))
            .placeholder(),
        R(QStringLiteral("Munkakrilers1"), QStringLiteral("Munkakrilers1Click"), QStringLiteral("Munkakr1"),
          QStringLiteral("Munkaköri leírás"))
            .placeholder(),

        // Toborzás
        R(QStringLiteral("Plyzatok1"), QStringLiteral("Plyzatok1Click"), QStringLiteral("Toborzs1"),
          QStringLiteral("Pályázatok"))
            .placeholder(),
        R(QStringLiteral("Plyzk1"), QStringLiteral("Plyzk1Click"), QStringLiteral("Toborzs1"),
          QStringLiteral("Pályázók"))
            .placeholder(),
        R(QStringLiteral("Levelezs1"), QStringLiteral("Levelezs1Click"), QStringLiteral("Toborzs1"),
          QStringLiteral("Levelezés"))
            .placeholder(),
        R(QStringLiteral("Kivlaszts1"), QStringLiteral("Kivlaszts1Click"), QStringLiteral("Toborzs1"),
          QStringLiteral("Kiválasztás"))
            .placeholder(),

        // Törzs
        R(QStringLiteral("Szemlytrzs1"), QStringLiteral("aSzemelytorzsExecute"), QStringLiteral("Trzs1"),
          QStringLiteral("Szemelytörzs"))
            .action(QStringLiteral("aSzemelytorzs"))
            .needs({QStringLiteral("KIFIZETO"), QStringLiteral("SZERVHELY"), QStringLiteral("FEOR")})
            .opens(QStringLiteral("TfSzt1")),
        R(QStringLiteral("Jogcmtrzs1"), QStringLiteral("aJogcimtorzsExecute"), QStringLiteral("Trzs1"),
          QStringLiteral("Jogcímtörzs"))
            .action(QStringLiteral("aJogcimtorzs"))
            .opens(QStringLiteral("TfJt")),
        R(QStringLiteral("Szervezetiegysg1"), QStringLiteral("aKodkarbExecute"), QStringLiteral("Trzs1"),
          QStringLiteral("Kódállományok karbantartása"))
            .action(QStringLiteral("aKodkarb"))
            .opens(QStringLiteral("Tfkodok")),
        R(QStringLiteral("Gyerektrzs1"), QStringLiteral("aGyerektorzsExecute"), QStringLiteral("Trzs1"),
          QStringLiteral("Bevalláshoz"))
            .action(QStringLiteral("aGyerektorzs"))
            .opens(QStringLiteral("TfGyerektorzs")),
        R(QStringLiteral("Szemlytrzslista1"), QStringLiteral("Szemlytrzslista1Click"),
          QStringLiteral("Trzslistk2"), QStringLiteral("Személytörzs lista"))
            .opens(QStringLiteral("TfSztlista")),
        R(QStringLiteral("Jogcmtrzslista1"), QStringLiteral("Jogcmtrzslista1Click"),
          QStringLiteral("Trzslistk2"), QStringLiteral("Jogcímtörzs lista"))
            .opens(QStringLiteral("TfJtlista")),
        R(QStringLiteral("Benkszmoslista1"), QStringLiteral("Benkszmoslista1Click"),
          QStringLiteral("Trzslistk2"), QStringLiteral("Bankszámos lista"))
            .opens(QStringLiteral("TfBankszamos")),
        R(QStringLiteral("Kdlista1"), QStringLiteral("Kdlista1Click"), QStringLiteral("Trzslistk2"),
          QStringLiteral("Kódlista"))
            .opens(QStringLiteral("TfKodtarlista")),

        // Számfejtés
        R(QStringLiteral("Brszmfejts1"), QStringLiteral("aBerszamfejtExecute"), QStringLiteral("Szmfejts1"),
          QStringLiteral("Bérszámfejtés"))
            .action(QStringLiteral("aBerszamfejt"))
            .needs({QStringLiteral("SZEMELY"), QStringLiteral("JOGCIM")})
            .own(QStringLiteral("TfSzamfejtes")),
        R(QStringLiteral("Brszmfejtselre1"), QStringLiteral("Brszmfejtselre1Click"),
          QStringLiteral("Szmfejts1"), QStringLiteral("Bérszámfejtés előre"))
            .needs({QStringLiteral("SZEMELY"), QStringLiteral("JOGCIM")})
            .own(QStringLiteral("TfSzamfejtes")),
        R(QStringLiteral("ppnzszmfejts1"), QStringLiteral("aTbElozmenyExecute"),
          QStringLiteral("Tppnzszmfejts1"), QStringLiteral("Előzmények"))
            .action(QStringLiteral("aTbElozmeny"))
            .needs({QStringLiteral("SZEMELY")})
            .opens(QStringLiteral("TfTbalap")),
        R(QStringLiteral("Irnyadidszak1"), QStringLiteral("aTappenzExecute"),
          QStringLiteral("Tppnzszmfejts1"), QStringLiteral("Keresőképtelenség"))
            .action(QStringLiteral("aTappenz"))
            .opens(QStringLiteral("TfTappenz")),
        R(QStringLiteral("Statisztikaijelents1"), QStringLiteral("Statisztikaijelents1Click"),
          QStringLiteral("Tppnzszmfejts1"), QStringLiteral("Statisztikai jelentés"))
            .opens(QStringLiteral("TfTbStatjel"))
            .modal(),
        R(QStringLiteral("Idkeret1"), QStringLiteral("aIdokeretExecute"), QStringLiteral("Szmfejts1"),
          QStringLiteral("Időkeret"))
            .action(QStringLiteral("aIdokeret"))
            .opens(QStringLiteral("TfIdokeret"))
            .modal(),

        // Zárás
        R(QStringLiteral("Brszmfejtszrsa1"), QStringLiteral("Brszmfejtszrsa1Click"), QStringLiteral("Zrs1"),
          QStringLiteral("Bérszámfejtés zárása"))
            .opens(QStringLiteral("TfKifzarA"))
            .modal(),
        R(QStringLiteral("Esetibrszmfejtszrsa1"), QStringLiteral("Esetibrszmfejtszrsa1Click"),
          QStringLiteral("Zrs1"), QStringLiteral("Eseti bérszámfejtés zárása"))
            .opens(QStringLiteral("TfKifzarB"))
            .modal(),
        R(QStringLiteral("Hnapzrsa1"), QStringLiteral("Hnapzrsa1Click"), QStringLiteral("Zrs1"),
          QStringLiteral("Hónap zárása"))
            .own(QStringLiteral("TfHozar"))
            .modal(),
        R(QStringLiteral("vzrsa1"), QStringLiteral("vzrsa1Click"), QStringLiteral("Zrs1"),
          QStringLiteral("2024-es év zárása"))
            .hidden()
            .own(QStringLiteral("TfKifzar_tarolt"))
            .modal(),
        R(QStringLiteral("Felkszlsa2010esvre1"), QStringLiteral("Felkszlsa2010esvre1Click"),
          QStringLiteral("Zrs1"), QStringLiteral("Felkészülés a 2010-es évre"))
            .disabled()
            .hidden()
            .own(QStringLiteral("TfKifzar_tarolt"))
            .modal(),
        R(QStringLiteral("N2010esvzrsa1"), QStringLiteral("N2010esvzrsa1Click"), QStringLiteral("Zrs1"),
          QStringLiteral("2024-es év előkészítése"))
            .own(QStringLiteral("TfKifzar_tarolt"))
            .modal(),
        R(QStringLiteral("N2013asvhezsegtsg1"), QStringLiteral("N2013asvhezsegtsg1Click"),
          QStringLiteral("Zrs1"), QStringLiteral("2013-as évhez segítség"))
            .disabled()
            .opens(QStringLiteral("TfLista2"))
            .letter(u'3')
            .modal(),
        R(QStringLiteral("Zrsokmegjegyzsei2"), QStringLiteral("Zrsokmegjegyzsei2Click"),
          QStringLiteral("Zrs1"), QStringLiteral("Zárások adminisztrációja"))
            .opens(QStringLiteral("TfZarmegtek"))
            .letter(u'M'),

        // Kifizetés
        R(QStringLiteral("Egynielszmollap1"), QStringLiteral("aKiflisExecute"), QStringLiteral("Kifizets1"),
          QStringLiteral("Egyéni elszámoló lap"))
            .action(QStringLiteral("aKiflis"))
            .opens(QStringLiteral("TfKiflis"))
            .letter(u'K')
            .modal(),
        R(QStringLiteral("Alrlista1"), QStringLiteral("aAlairoExecute"), QStringLiteral("Kifizets1"),
          QStringLiteral("Aláíró lista"))
            .action(QStringLiteral("aAlairo"))
            .opens(QStringLiteral("TfKiflis"))
            .letter(u'A')
            .modal(),
        R(QStringLiteral("sszest1"), QStringLiteral("aOsszesitoExecute"), QStringLiteral("Kifizets1"),
          QStringLiteral("Összesítő"))
            .action(QStringLiteral("aOsszesito"))
            .opens(QStringLiteral("TfKiflis"))
            .letter(u'O')
            .modal(),
        R(QStringLiteral("Cmletjegyzk1"), QStringLiteral("aCimletExecute"), QStringLiteral("Kifizets1"),
          QStringLiteral("Címletjegyzék"))
            .action(QStringLiteral("aCimlet"))
            .opens(QStringLiteral("TfKiflis"))
            .letter(u'C')
            .modal(),
        R(QStringLiteral("Pnzintzeteknekfelads2"), QStringLiteral("aKifizExecute"),
          QStringLiteral("Kifizets1"), QStringLiteral("Banki utalás"))
            .action(QStringLiteral("aKifiz"))
            .needs({QStringLiteral("BANKKOD")})
            .opens(QStringLiteral("TfOtpgiro"))
            .letter(u'A'),
        R(QStringLiteral("Elmaradtutalsokismtlse1"), QStringLiteral("aKifizMFExecute"),
          QStringLiteral("Kifizets1"), QStringLiteral("Elmaradt utalások ismétlése"))
            .action(QStringLiteral("aKifizMF"))
            .needs({QStringLiteral("BANKKOD")})
            .opens(QStringLiteral("TfOtpgiro"))
            .letter(u'M'),
        R(QStringLiteral("Magnnyugdjpnztrnak2"), QStringLiteral("Magnnyugdjpnztrnak2Click"),
          QStringLiteral("Kifizets1"), QStringLiteral("Magánnyugdíjpénztár feladás"))
            .disabled()
            .opens(QStringLiteral("TfMnypfelad")),
        R(QStringLiteral("Kifizetsiutalvny1"), QStringLiteral("Kifizetsiutalvny1Click"),
          QStringLiteral("Kifizets1"), QStringLiteral("Kifizetési utalvány"))
            .opens(QStringLiteral("TfKiflis"))
            .letter(u'U')
            .modal(),

        // Könyvelés
        R(QStringLiteral("Belltsok1"), QStringLiteral("Belltsok1Click"), QStringLiteral("Knyvels1"),
          QStringLiteral("Beállítások"))
            .opens(QStringLiteral("TfKoBeallit")),
        R(QStringLiteral("Szmlaszmokkarbantartsa1"), QStringLiteral("Szmlaszmokkarbantartsa1Click"),
          QStringLiteral("Knyvels1"), QStringLiteral("Számlaszámok karbantartása"))
            .opens(QStringLiteral("TfSzlatuk")),
        R(QStringLiteral("Listaszmlaszmok1"), QStringLiteral("Listaszmlaszmok1Click"),
          QStringLiteral("Knyvels1"), QStringLiteral("Lista - számlaszámok"))
            .opens(QStringLiteral("TfFkSzlalist")),
        R(QStringLiteral("Jogcmekkarbantartsa1"), QStringLiteral("Jogcmekkarbantartsa1Click"),
          QStringLiteral("Knyvels1"), QStringLiteral("Jogcímek karbantartása"))
            .opens(QStringLiteral("TfKoJogcbea")),
        R(QStringLiteral("LibraComMrleg1"), QStringLiteral("LibraComMrleg1Click"),
          QStringLiteral("Flnyvifelads1"), QStringLiteral("\"Libra3SMérleg\""))
            .opens(QStringLiteral("TfKonyvfelad1"))
            .letter(u'A'),
        R(QStringLiteral("LibraComMrleg2"), QStringLiteral("LibraComMrleg2Click"),
          QStringLiteral("Flnyvifelads1"), QStringLiteral("\"LibraCom Mérleg\""))
            .opens(QStringLiteral("TfKonyvfelad1"))
            .letter(u'C'),
        R(QStringLiteral("Varialnak1"), QStringLiteral("Varialnak1Click"), QStringLiteral("Flnyvifelads1"),
          QStringLiteral("\"Varial-nak\""))
            .opens(QStringLiteral("TfFeladIsm"))
            .letter(u'V'),
        R(QStringLiteral("teles1"), QStringLiteral("teles1Click"), QStringLiteral("Flnyvifelads1"),
          QStringLiteral("\"Kontír 2000\""))
            .opens(QStringLiteral("TfFeladIsm"))
            .letter(u'K'),
        R(QStringLiteral("Feladsxls1"), QStringLiteral("Feladsxls1Click"), QStringLiteral("Flnyvifelads1"),
          QStringLiteral("\"Feladás - xls\""))
            .opens(QStringLiteral("TfKonyvfelad1"))
            .letter(u'T'),
        R(QStringLiteral("Kulcsfelads1"), QStringLiteral("Kulcsfelads1Click"),
          QStringLiteral("Flnyvifelads1"), QStringLiteral("\"Kulcs feladás\""))
            .opens(QStringLiteral("TfKonyvfelad1"))
            .letter(u'K'),
        R(QStringLiteral("SBOfelads1"), QStringLiteral("SBOfelads1Click"), QStringLiteral("Flnyvifelads1"),
          QStringLiteral("SBO feladás"))
            .opens(QStringLiteral("TfKonyvfelad2"))
            .letter(u'S'),
        R(QStringLiteral("Brfeloszts1"), QStringLiteral("Brfeloszts1Click"), QStringLiteral("Knyvels1"),
          QStringLiteral("Bérfelosztás"))
            .opens(QStringLiteral("TfBerfelo")),
        R(QStringLiteral("jraknyvels1"), QStringLiteral("jraknyvels1Click"), QStringLiteral("Knyvels1"),
          QStringLiteral("Újrakönyvelés"))
            .opens(QStringLiteral("TfUjrakonyvel")),
        R(QStringLiteral("konyvelesi_tetelek"), QStringLiteral("konyvelesi_tetelekClick"),
          QStringLiteral("Knyvels1"), QStringLiteral("Könyvelési tételek - szervíz"))
            .opens(QStringLiteral("TKonyvel_szemely")),

        // Lekérdezések
        R(QStringLiteral("Brsadkarton1"), QStringLiteral("Brsadkarton1Click"), QStringLiteral("Listk1"),
          QStringLiteral("Bér- és adókarton"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'K')
            .modal(),
        R(QStringLiteral("Brsszest1"), QStringLiteral("Brsszest1Click"), QStringLiteral("Listk1"),
          QStringLiteral("Bérösszesítő"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'O')
            .modal(),
        R(QStringLiteral("Kilpdolgoz1"), QStringLiteral("Kilpdolgoz1Click"), QStringLiteral("Listk1"),
          QStringLiteral("Kilépő dolgozó"))
            .needs({QStringLiteral("KILEPETTD")})
            .opens(QStringLiteral("TfKilep"))
            .text(QStringLiteral("K")),
        R(QStringLiteral("JogcmanalitikaI1"), QStringLiteral("JogcmanalitikaI1Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Jogcím analitika I."))
            .opens(QStringLiteral("TfJcAnal"))
            .letter(u'J')
            .modal(),
        R(QStringLiteral("JogcmanalitikaII2"), QStringLiteral("JogcmanalitikaII2Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Jogcím analitika II"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'j')
            .modal(),
        R(QStringLiteral("JogcmanalitikaII1"), QStringLiteral("JogcmanalitikaII1Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Bértáblázat"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'B')
            .modal(),
        R(QStringLiteral("IdadatanalitikaI1"), QStringLiteral("IdadatanalitikaI1Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Időadat analitika"))
            .opens(QStringLiteral("TfJcAnal"))
            .letter(u'I')
            .modal(),
        R(QStringLiteral("IdadatanalitikaII1"), QStringLiteral("IdadatanalitikaII1Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Időadat analitika II"))
            .hidden()
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'i')
            .modal(),
        R(QStringLiteral("Jrulkanalitika1"), QStringLiteral("Jrulkanalitika1Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Járulék analitika "))
            .opens(QStringLiteral("TfJcAnal"))
            .letter(u'N')
            .modal(),
        R(QStringLiteral("Jrulkokbontsa1"), QStringLiteral("Jrulkokbontsa1Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Járulékok bontása"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'v')
            .modal(),
        R(QStringLiteral("JarulekanalitikaI2"), QStringLiteral("JarulekanalitikaI2Click"),
          QStringLiteral("Analitikk1"), QStringLiteral(" Járulék analitika II."))
            .opens(QStringLiteral("TfJcAnal"))
            .letter(u'E')
            .modal(),
        R(QStringLiteral("Szabadsganalitika1"), QStringLiteral("Szabadsganalitika1Click"),
          QStringLiteral("Analitikk1"), QStringLiteral("Szabadság analitika "))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'S')
            .modal(),
        R(QStringLiteral("Startkrtysok1"), QStringLiteral("Startkrtysok1Click"), QStringLiteral("Analitikk1"),
          QStringLiteral("Startkártyások"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u's')
            .modal(),
        R(QStringLiteral("tvtelijegyzk1"), QStringLiteral("tvtelijegyzk1Click"), QStringLiteral("Analitikk1"),
          QStringLiteral("Átvételi jegyzék"))
            .opens(QStringLiteral("TfJcAnal"))
            .letter(u'A')
            .modal(),
        R(QStringLiteral("Tavolletidij"), QStringLiteral("TavolletidijClick"), QStringLiteral("Analitikk1"),
          QStringLiteral("Távolléti díj"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'T')
            .modal(),
        R(QStringLiteral("Havimunkagyiadatok1"), QStringLiteral("Havimunkagyiadatok1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Havi munkaügyi adatok I."))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'S')
            .modal(),
        R(QStringLiteral("HavimunkagyiadatoIk1"), QStringLiteral("HavimunkagyiadatoIk1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Havi statisztika (2008)"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'T')
            .modal(),
        R(QStringLiteral("StatisztikaII1"), QStringLiteral("StatisztikaII1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Statisztika II."))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'U')
            .modal(),
        R(QStringLiteral("Rehabstatisztika1"), QStringLiteral("Rehabstatisztika1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Rehab statisztika"))
            .opens(QStringLiteral("TfStatRehab"))
            .modal(),
        R(QStringLiteral("Szervezetiegysgstatisztika1"), QStringLiteral("Szervezetiegysgstatisztika1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Szervezeti egység statisztika"))
            .disabled()
            .placeholder(),
        R(QStringLiteral("Kifizethelyistatisztika1"), QStringLiteral("Kifizethelyistatisztika1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Kifizető helyi statisztika"))
            .disabled()
            .placeholder(),
        R(QStringLiteral("Besorolsistatisztika1"), QStringLiteral("Besorolsistatisztika1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Besorolási statisztika"))
            .disabled()
            .placeholder(),
        R(QStringLiteral("sszestjelents1"), QStringLiteral("sszestjelents1Click"),
          QStringLiteral("Statisztikk1"), QStringLiteral("Összesítő jelentés"))
            .disabled()
            .placeholder(),
        R(QStringLiteral("rtestaszabadsgokrl1"), QStringLiteral("rtestaszabadsgokrl1Click"),
          QStringLiteral("Listk1"), QStringLiteral("Értesítő a szabadságokról"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'R')
            .modal(),
        R(QStringLiteral("Magnnyugdjpnztsitagok1"), QStringLiteral("Magnnyugdjpnztsitagok1Click"),
          QStringLiteral("Listk1"), QStringLiteral("Magánnyugdíjpénztári tagok"))
            .opens(QStringLiteral("TfMnyptagok"))
            .letter(u'M'),
        R(QStringLiteral("nkntesnyugdjpnztritagok1"), QStringLiteral("nkntesnyugdjpnztritagok1Click"),
          QStringLiteral("Listk1"), QStringLiteral("Önkéntes nyugdíjpénztári tagok"))
            .opens(QStringLiteral("TfMnyptagok"))
            .letter(u'O'),
        R(QStringLiteral("Adonemekutalasa"), QStringLiteral("AdonemekutalasaClick"), QStringLiteral("Listk1"),
          QStringLiteral("Adónemek utalása"))
            .opens(QStringLiteral("TfAdonemutalas")),
        R(QStringLiteral("a1"), QStringLiteral("a1Click"), QStringLiteral("Egyedilistk1"),
          QStringLiteral("Egyeztető lista"))
            .opens(QStringLiteral("TfEgyezteto_lista")),
        R(QStringLiteral("Jelenltiv1"), QStringLiteral("Jelenltiv1Click"), QStringLiteral("Egyedilistk1"),
          QStringLiteral("Jelenléti ív"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'J')
            .modal(),
        R(QStringLiteral("Jvedelemigazols1"), QStringLiteral("Jvedelemigazols1Click"),
          QStringLiteral("Egyedilistk1"), QStringLiteral("Jövedelem igazolás"))
            .opens(QStringLiteral("TfKilep"))
            .text(QStringLiteral("J")),
        R(QStringLiteral("Munkbajrs1"), QStringLiteral("Munkbajrs1Click"), QStringLiteral("Egyedilistk1"),
          QStringLiteral("Munkábajárás"))
            .opens(QStringLiteral("TfKilep"))
            .text(QStringLiteral("M")),
        R(QStringLiteral("Elvrtbremels2012re1"), QStringLiteral("Elvrtbremels2012re1Click"),
          QStringLiteral("Egyedilistk1"), QStringLiteral("Elvárt béremelés 2012-re"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'U')
            .modal(),
        R(QStringLiteral("vesbradatokExcelbe1"), QStringLiteral("vesbradatokExcelbe1Click"),
          QStringLiteral("Egyedilistk1"), QStringLiteral("Éves béradatok Excelbe"))
            .opens(QStringLiteral("TfOsszesito"))
            .letter(u'e')
            .modal(),
        R(QStringLiteral("N06081"), QStringLiteral("N06081Click"), QStringLiteral("Listk1"),
          QStringLiteral("08 analitika"))
            .hidden()
            .opens(QStringLiteral("Tf08")),
        R(QStringLiteral("N0708szesen1"), QStringLiteral("N0708szesen1Click"), QStringLiteral("Listk1"),
          QStringLiteral("08 öszesítő"))
            .opens(QStringLiteral("Tf08ossz")),
        R(QStringLiteral("Szerkeszthetlistk2"), QStringLiteral("Szerkeszthetlistk2Click"),
          QStringLiteral("Listk1"), QStringLiteral("Szerkeszthető listák"))
            .opens(QStringLiteral("TfLista_fej"))
            .modal(),

        // Diákfoglalkoztatás
        R(QStringLiteral("rzs1"), QStringLiteral("rzs1Click"), QStringLiteral("DYXOR1"),
          QStringLiteral("Törzs - bérek"))
            .opens(QStringLiteral("TfDyx_Ber"))
            .text(QStringLiteral("B")),
        R(QStringLiteral("Idegencgtrzs1"), QStringLiteral("Idegencgtrzs1Click"), QStringLiteral("DYXOR1"),
          QStringLiteral("Idegen cég törzs"))
            .opens(QStringLiteral("TfCegtorzs")),
        R(QStringLiteral("eljestsadatfelvitele1"), QStringLiteral("eljestsadatfelvitele1Click"),
          QStringLiteral("DYXOR1"), QStringLiteral("Teljesítés adat felvitele"))
            .opens(QStringLiteral("TfDyx_Telj")),
        R(QStringLiteral("Adatokfogadsa2"), QStringLiteral("Adatokfogadsa2Click"), QStringLiteral("DYXOR1"),
          QStringLiteral("Adatok fogadása"))
            .opens(QStringLiteral("TfDyx_Ber"))
            .text(QStringLiteral("F")),
        R(QStringLiteral("rzsadatokfoadsa1"), QStringLiteral("rzsadatokfoadsa1Click"),
          QStringLiteral("DYXOR1"), QStringLiteral("Törzsadatok fogadása"))
            .opens(QStringLiteral("TfDyx_Ber"))
            .text(QStringLiteral("T")),
        R(QStringLiteral("Cgtrzstvtel1"), QStringLiteral("Cgtrzstvtel1Click"), QStringLiteral("DYXOR1"),
          QStringLiteral("Cégtörzs átvétel"))
            .opens(QStringLiteral("TfDyx_Ber"))
            .text(QStringLiteral("C")),

        // Éves adatszolgáltatás (the 2023 settings count the rows of 2021)
        R(QStringLiteral("Belltsok3"), QStringLiteral("Belltsok3Click"), QStringLiteral("N20211"),
          QStringLiteral("Beállítások"))
            .needsTaxYear(2021, true)
            .opens(QStringLiteral("TfAdo_gyf"))
            .text(QStringLiteral("2023")),
        R(QStringLiteral("GyjtsM30asnyomtatsa1"), QStringLiteral("GyjtsM30asnyomtatsa1Click"),
          QStringLiteral("N20211"), QStringLiteral("Gyűjtés, M30-as nyomtatása"))
            .needsTaxYear(2023, false)
            .opens(QStringLiteral("TfAdo_tetel"))
            .text(QStringLiteral("2023")),
        R(QStringLiteral("Nyilatkozatcsaldiadkedvezmnyrvnyestsrl1"),
          QStringLiteral("Nyilatkozatcsaldiadkedvezmnyrvnyestsrl1Click"), QStringLiteral("N20211"),
          QStringLiteral("Nyilatkozat családi adókedvezmény érvényesítéséről"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'C')
            .modal(),
        R(QStringLiteral("GyjtsM30asnyomtatsa2"), QStringLiteral("GyjtsM30asnyomtatsa2Click"),
          QStringLiteral("N2021"), QStringLiteral("Beállítások"))
            .needsTaxYear(2022, true)
            .opens(QStringLiteral("TfAdo_gyf"))
            .text(QStringLiteral("2022")),
        R(QStringLiteral("GyjtsM30asnyomtatsa3"), QStringLiteral("GyjtsM30asnyomtatsa3Click"),
          QStringLiteral("N2021"), QStringLiteral("Gyűjtés, M30-as nyomtatása"))
            .needsTaxYear(2022, false)
            .opens(QStringLiteral("TfAdo_tetel"))
            .text(QStringLiteral("2022")),
        R(QStringLiteral("Nyilatkozatcsaldiadkedvezmnyrvnyestsrl2"),
          QStringLiteral("Nyilatkozatcsaldiadkedvezmnyrvnyestsrl2Click"), QStringLiteral("N2021"),
          QStringLiteral("Nyilatkozat családi adókedvezmény érvényesítéséről"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'C')
            .modal(),
        R(QStringLiteral("Jrulkigazols20121"), QStringLiteral("Jrulkigazols20121Click"),
          QStringLiteral("Jrulk1"), QStringLiteral("2020 évi járulék igazolás "))
            .opens(QStringLiteral("TfLista2"))
            .letter(u'm')
            .modal(),

        // Munkaerő fejlesztés
        R(QStringLiteral("Kvalifikciskatalgus1"), QStringLiteral("Kvalifikciskatalgus1Click"),
          QStringLiteral("Egynifejlesztsiterv1"), QStringLiteral("Kvalifikációs katalógus"))
            .placeholder(),
        R(QStringLiteral("Munkaerkvalifikcik1"), QStringLiteral("Munkaerkvalifikcik1Click"),
          QStringLiteral("Egynifejlesztsiterv1"), QStringLiteral("Munkaerő kvalifikációk"))
            .placeholder(),
        R(QStringLiteral("Kvalifikciselvrsok1"), QStringLiteral("Kvalifikciselvrsok1Click"),
          QStringLiteral("Egynifejlesztsiterv1"), QStringLiteral("Kvalifikációs elvárások"))
            .placeholder(),
        R(QStringLiteral("Egynikirtkelsek1"), QStringLiteral("Egynikirtkelsek1Click"),
          QStringLiteral("Egynifejlesztsiterv1"), QStringLiteral("Egyéni kiértékelések"))
            .placeholder(),
        R(QStringLiteral("Egynifejlesztsiterv2"), QStringLiteral("Egynifejlesztsiterv2Click"),
          QStringLiteral("Egynifejlesztsiterv1"), QStringLiteral("Egyéni  fejlesztési terv"))
            .placeholder(),
        R(QStringLiteral("Lekrdezsek1"), QStringLiteral("Lekrdezsek1Click"),
          QStringLiteral("Egynifejlesztsiterv1"), QStringLiteral("Lekérdezések"))
            .placeholder(),
        R(QStringLiteral("Szervezk1"), QStringLiteral("Szervezk1Click"), QStringLiteral("Rendezvnyszervezs1"),
          QStringLiteral("Szervezők"))
            .placeholder(),
        R(QStringLiteral("Rendezvnykatalgus1"), QStringLiteral("Rendezvnykatalgus1Click"),
          QStringLiteral("Rendezvnyszervezs1"), QStringLiteral("Rendezvény katalógus"))
            .placeholder(),
        R(QStringLiteral("Regisztrls1"), QStringLiteral("Regisztrls1Click"),
          QStringLiteral("Rendezvnyszervezs1"), QStringLiteral("Regisztrálás"))
            .placeholder(),
        R(QStringLiteral("Levelezs2"), QStringLiteral("Levelezs2Click"), QStringLiteral("Rendezvnyszervezs1"),
          QStringLiteral("Levelezés"))
            .placeholder(),
        R(QStringLiteral("Kltsgkontrolling1"), QStringLiteral("Kltsgkontrolling1Click"),
          QStringLiteral("Rendezvnyszervezs1"), QStringLiteral("Költség kontrolling"))
            .placeholder(),
        R(QStringLiteral("Minsgbiztosts1"), QStringLiteral("Minsgbiztosts1Click"),
          QStringLiteral("Rendezvnyszervezs1"), QStringLiteral("Minőségbiztosítás"))
            .placeholder(),
        R(QStringLiteral("Lekrdezsek2"), QStringLiteral("Lekrdezsek2Click"),
          QStringLiteral("Rendezvnyszervezs1"), QStringLiteral("Lekérdezések"))
            .placeholder(),

        // Export/Import
        R(QStringLiteral("CSATRprogramnakfelads1"), QStringLiteral("CSATRprogramnakfelads1Click"),
          QStringLiteral("Feladsok1"), QStringLiteral("DURORO programnak feladás"))
            .disabled()
            .placeholder(),
        R(QStringLiteral("Adatokfogadsa1"), QStringLiteral("Adatokfogadsa1Click"),
          QStringLiteral("Feladsok1"), QStringLiteral("Adatok fogadása"))
            .opens(QStringLiteral("TfFogadas"))
            .letter(u'F'),
        R(QStringLiteral("Kiments2"), QStringLiteral("Kiments2Click"), QStringLiteral("Feladsok1"),
          QStringLiteral("Kimentés"))
            .opens(QStringLiteral("TfFogadas"))
            .letter(u'M'),
        R(QStringLiteral("Kiments1"), QStringLiteral("Kiments1Click"), QStringLiteral("Feladsok1"),
          QStringLiteral("Visszamentés"))
            .disabled()
            .placeholder(),
        R(QStringLiteral("Verzivlts1"), QStringLiteral("Verzivlts1Click"), QStringLiteral("Feladsok1"),
          QStringLiteral("Verzióváltás"))
            .disabled()
            .switchesOffPayroll(),

        // Szervíz
        R(QStringLiteral("Telepts1"), QStringLiteral("Telepts1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Vállalat"))
            .opens(QStringLiteral("TfTelepit"))
            .modal(),
        R(QStringLiteral("BelltsokI2"), QStringLiteral("BelltsokI2Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Jogcímek"))
            .opens(QStringLiteral("TfTelepitSzAlapok"))
            .modal(),
        R(QStringLiteral("BelltsokI1"), QStringLiteral("BelltsokI1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Pótlékok"))
            .opens(QStringLiteral("TfTelepitTulora"))
            .modal(),
        R(QStringLiteral("Szmfejtsialapadatok1"), QStringLiteral("Szmfejtsialapadatok1Click"),
          QStringLiteral("BelltsokI3"), QStringLiteral("Számfejtési alapadatok"))
            .opens(QStringLiteral("TfTelepitAlapokSzamok")),
        R(QStringLiteral("Beallitasok4"), QStringLiteral("Beallitasok4Click"), QStringLiteral("BelltsokI3"),
          QStringLiteral("Járulék százalékok"))
            .opens(QStringLiteral("TfTelepitSzazalekok")),
        R(QStringLiteral("Belpdologzjrulksszegei1"), QStringLiteral("Belpdologzjrulksszegei1Click"),
          QStringLiteral("BelltsokI3"), QStringLiteral("Belépő dologzó lehetséges járulék értékei"))
            .opens(QStringLiteral("TfTelepitJarSzaz")),
        R(QStringLiteral("Bankszmlaszmok1"), QStringLiteral("Bankszmlaszmok1Click"),
          QStringLiteral("BelltsokI3"), QStringLiteral("Adónemek utalásának beállítása"))
            .opens(QStringLiteral("TfBeallitapehbankszamlaszamok")),
        R(QStringLiteral("hablaty1"), QStringLiteral("hablaty1Click"), QStringLiteral("BelltsokI3"),
          QStringLiteral("Egyeztető lista paraméterei"))
            .opens(QStringLiteral("TfEgyezteto_lista_beallitasi")),
        R(QStringLiteral("Magnnyugdjpnztrifelads1"), QStringLiteral("Magnnyugdjpnztrifelads1Click"),
          QStringLiteral("BelltsokI3"), QStringLiteral("Bevalláshoz cégadatok"))
            .opens(QStringLiteral("TfTelepmnyp")),
        R(QStringLiteral("Belltsok2"), QStringLiteral("Belltsok2Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Paraméterek"))
            .opens(QStringLiteral("TfParam"))
            .modal(),
        R(QStringLiteral("Jogosultsg1"), QStringLiteral("Jogosultsg1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Jogosultság"))
            .disabled()
            .placeholder(),
        R(QStringLiteral("Naptrkarbantarts1"), QStringLiteral("Naptrkarbantarts1Click"),
          QStringLiteral("Szervz1"), QStringLiteral("Naptár"))
            .opens(QStringLiteral("TfNaptarkarb"))
            .modal(),
        R(QStringLiteral("Munkarendtrzs1"), QStringLiteral("Munkarendtrzs1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Munkarend törzs"))
            .opens(QStringLiteral("TfMunkarend"))
            .modal(),
        R(QStringLiteral("jrahalmozs1"), QStringLiteral("jrahalmozs1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Újrahalmozás"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'L')
            .modal(),
        R(QStringLiteral("Konvertls1"), QStringLiteral("Konvertls1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Konvertálás"))
            .opens(QStringLiteral("Tkonvert"))
            .connection(),
        R(QStringLiteral("Visszalps1"), QStringLiteral("Visszalps1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("Visszalépés"))
            .opens(QStringLiteral("TfZarmegtek"))
            .letter(u'V'),
        R(QStringLiteral("N200916hadjraszmolsa1"), QStringLiteral("N200916hadjraszmolsa1Click"),
          QStringLiteral("Szervz1"), QStringLiteral("2009 1-6 hó adó újraszámolása"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'u')
            .modal(),
        R(QStringLiteral("N200916hadvisszagyjtse1"), QStringLiteral("N200916hadvisszagyjtse1Click"),
          QStringLiteral("Szervz1"), QStringLiteral("2009 1-6 hó visszadó újragyűjtése"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u'v')
            .modal(),
        R(QStringLiteral("N2010vzrsszervz1"), QStringLiteral("N2010readatptls1Click"),
          QStringLiteral("Szervz1"), QStringLiteral("2010  évzárás szervíz"))
            .opens(QStringLiteral("TfKifzar_tarolt"))
            .text(QStringLiteral("G"))
            .modal(),
        R(QStringLiteral("N2010esalapszabadsgismteltmegllaptsa1"),
          QStringLiteral("N2010esalapszabadsgismteltmegllaptsa1Click"), QStringLiteral("Szervz1"),
          QStringLiteral("2010-es alapszabadság ismételt megállapítása"))
            .opens(QStringLiteral("TfKifzar_tarolt"))
            .text(QStringLiteral("g"))
            .modal(),
        R(QStringLiteral("NevekkarbantartsaSzkzkmiatt1"), QStringLiteral("NevekkarbantartsaSzkzkmiatt1Click"),
          QStringLiteral("Szervz1"), QStringLiteral("Nevek karbantartása (Szóközök miatt)"))
            .opens(QStringLiteral("TfLista1"))
            .letter(u's')
            .modal(),

        // Jogok
        R(QStringLiteral("mPld"), QStringLiteral("mPldClick"), QStringLiteral("Menu"),
          QStringLiteral("Példány karbantartás"))
            .opens(QStringLiteral("TfPld"))
            .modal(),
        R(QStringLiteral("mUsr"), QStringLiteral("mUsrClick"), QStringLiteral("Menu"),
          QStringLiteral("User karbantartás"))
            .opens(QStringLiteral("TfUser"))
            .modal(),
        R(QStringLiteral("mOssze"), QStringLiteral("mOsszeClick"), QStringLiteral("Menu"),
          QStringLiteral("User-Példány összerendelés"))
            .opens(QStringLiteral("TfPldUser"))
            .modal(),
        R(QStringLiteral("Elemijog1"), QStringLiteral("aEjogExecute"), QStringLiteral("Menu"),
          QStringLiteral("Elemi jog"))
            .action(QStringLiteral("aEjog"))
            .opens(QStringLiteral("TfEjog"))
            .modal(),
        R(QStringLiteral("Csoportkarbantarts1"), QStringLiteral("aCsoportExecute"), QStringLiteral("Menu"),
          QStringLiteral("Csoport karbantartás"))
            .action(QStringLiteral("aCsoport"))
            .opens(QStringLiteral("TfCsoport"))
            .modal(),
        R(QStringLiteral("Elemijogcsoportsszerendels1"), QStringLiteral("aEjogCsoportExecute"),
          QStringLiteral("Menu"), QStringLiteral("Elemi jog - csoport összerendelés"))
            .action(QStringLiteral("aEjogCsoport"))
            .needs({QStringLiteral("EJOG"), QStringLiteral("ECSOPORT")})
            .opens(QStringLiteral("TfEjogCsoport"))
            .modal(),
        R(QStringLiteral("CsoportUsersszerendels1"), QStringLiteral("aCsoportUserExecute"),
          QStringLiteral("Menu"), QStringLiteral("Csoport-User összerendelés"))
            .action(QStringLiteral("aCsoportUser"))
            .opens(QStringLiteral("TfCsoportUser"))
            .modal(),

        // Segítség
        R(QStringLiteral("Segtsg1"), QStringLiteral("aSegitsegExecute"), QStringLiteral("Kilps1"),
          QStringLiteral("Segítség"))
            .action(QStringLiteral("aSegitseg"))
            .withoutSetUp(QStringLiteral("TfHelp"), true)
            .modal(),
        R(QStringLiteral("Nvjegy1"), QStringLiteral("aNevjegyExecute"), QStringLiteral("Kilps1"),
          QStringLiteral("Névjegy"))
            .action(QStringLiteral("aNevjegy"))
            .withoutSetUp(QStringLiteral("TfNevjegy"), false)
            .modal(),
        R(QStringLiteral("Pldnyvlts1"), QStringLiteral("aPeldanyValtasExecute"), QStringLiteral("Kilps1"),
          QStringLiteral("Példány váltás"))
            .action(QStringLiteral("aPeldanyValtas"))
            .own(QStringLiteral("TfUjPeldany"))
            .modal(),
        R(QStringLiteral("kilps2"), QStringLiteral("aKilepesExecute"), QStringLiteral("Kilps1"),
          QStringLiteral("Kilépés"))
            .action(QStringLiteral("aKilepes"))
            .own(),
    };
}

// Entries that are found by handler name and have no item. They carry an effect and, where needed,
// preconditions and arguments, so a run by name finds the same kind of data as a click does. Their
// order has no effect on the menu. Their handler names must not repeat those of bound entries,
// because in the index of FindEntry() a later entry replaces an earlier one.
QList<MenuEntry> unboundEntries()
{
    QList<MenuEntry> entries;
    addTaxYearHandlers(entries);
    // Shows TfZarmegtek with no letter, unlike Zrsokmegjegyzsei2 and Visszalps1, which open it
    // with M and V.
    entries.append(Row(QStringLiteral("zarmegtekClick")).withoutSetUp(QStringLiteral("TfZarmegtek"), true));
    // These handlers share the placeholder. Two of the names are close to others in the table:
    // BelltsokI3 is a group and not an item, and Cimletjegyzk1Click is distinct from the item
    // Cmletjegyzk1, which runs aCimletExecute and opens TfKiflis.
    for (const QString& handler :
         {QStringLiteral("BelltsokI3Click"), QStringLiteral("CSATRprogramfelfelads1Click"),
          QStringLiteral("Cimletjegyzk1Click"), QStringLiteral("Szerkeszthetlistk1Click"),
          QStringLiteral("Munkavllalsadatai1Click"), QStringLiteral("K30astbla1Click"),
          QStringLiteral("K30astbla2Click"), QStringLiteral("K32astbla1Click")})
        entries.append(Row(handler).placeholder());
    // Apart from the tax handlers this is the one unbound entry with a precondition: the SZEMELY
    // count is tested for TfTbszt1.
    entries.append(Row(QStringLiteral("Csaldiptlk1Click"))
                       .needs({QStringLiteral("SZEMELY")})
                       .opens(QStringLiteral("TfTbszt1")));
    // Not the same as the item jrahalmozs1, which opens TfLista1 with the letter L; this one opens
    // TfUjrahalm without an argument.
    entries.append(Row(QStringLiteral("jrahalmozs2Click")).opens(QStringLiteral("TfUjrahalm")).modal());
    // Three handlers for one window, told apart by the year argument: 2007, 2008 and 2009. The
    // year is the argument itself here, and no tax-year precondition is attached.
    entries.append(Row(QStringLiteral("NYENYIfelads1Click")).opens(QStringLiteral("TfNyenyi")).year(2007));
    entries.append(
        Row(QStringLiteral("NYENYIfelads20081Click")).opens(QStringLiteral("TfNyenyi")).year(2008));
    entries.append(Row(QStringLiteral("Nyenyi20091Click")).opens(QStringLiteral("TfNyenyi")).year(2009));

    // From here on the handlers are grouped by the letter they pass to TfLista1. M and m are
    // different modes, and so are D and d, so the case has to be kept when a handler is added.
    const QString launcher = QStringLiteral("TfLista1");
    addLauncherHandlers(entries, launcher, u'B', {QStringLiteral("Brszmfejtszrsa2Click")});
    addLauncherHandlers(entries, launcher, u'E', {QStringLiteral("Esetibrszmfejtszrsa2Click")});
    // The bound items Nyilatkozatcsaldiadkedvezmnyrvnyestsrl1 and 2 make the same call with C.
    // Their handlers contain "csaldiadkedvezmny" where the two here contain "csaldikedvezmny", so
    // these are separate keys in the handler index and do not collide.
    addLauncherHandlers(entries, launcher, u'C',
                        {QStringLiteral("ListkM30M291Click"),
                         QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl1Click"),
                         QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl2Click")});
    addLauncherHandlers(entries, launcher, u'D', {QStringLiteral("Szemlyikedvezmnyrvnyestse20121Click")});
    // The first two of a numbered series; numbers 3 to 6 go to TfLista2 further down, with the
    // same letter.
    addLauncherHandlers(entries, launcher, u'M',
                        {QStringLiteral("NyilatkozatM29M30vlasztsrl1Click"),
                         QStringLiteral("NyilatkozatM29M30vlasztsrl2Click")});
    // J on TfLista1 is a mode of its own: on TfOsszesito the letter belongs to Jelenltiv1 and on
    // TfJcAnal to JogcmanalitikaI1.
    addLauncherHandlers(entries, launcher, u'J',
                        {QStringLiteral("Nyilatkozatadjvrsrvnyestsrl1Click"),
                         QStringLiteral("Nyilatkozatadjvrsrvnyestsrl2Click")});
    addLauncherHandlers(entries, launcher, u'n',
                        {QStringLiteral("Nyilatkozategybjvedelmekrl20091Click"),
                         QStringLiteral("Nyilatkozategybjvedelmekrl20101Click")});
    // Lower-case d, not the upper-case D that Szemlyikedvezmnyrvnyestse20121Click passes to the
    // same window.
    addLauncherHandlers(entries, launcher, u'd',
                        {QStringLiteral("M30feladtxtClick"), QStringLiteral("M30feladsatxt09Click")});
    // Four handlers whose names carry different years end in the same call; the year in the name
    // is not passed on. The bound Jrulkigazols20121 also uses m, but on TfLista2.
    addLauncherHandlers(entries, launcher, u'm',
                        {QStringLiteral("Jrulkigazols20031Click"), QStringLiteral("Jrulkigazols20091Click"),
                         QStringLiteral("Jrulkigazols20101Click"), QStringLiteral("Jrulkigazols20111Click")});
    addLauncherHandlers(entries, launcher, u'o', {QStringLiteral("Adellegnyilatkozat20121Click")});
    addLauncherHandlers(entries, launcher, u'p',
                        {QStringLiteral("Egyszerstettadellegnyilatkozat20121Click")});

    // Holds a window class, the same one that the bound items N2013asvhezsegtsg1 and
    // Jrulkigazols20121 open with the letters 3 and m.
    const QString yearEnd = QStringLiteral("TfLista2");
    // Makes the names with the numbers 3, 4, 5 and 6, for instance
    // NyilatkozatM29M30vlasztsrl3Click. Numbers 1 and 2 are already entered above for TfLista1;
    // starting lower would add them a second time, and FindEntry() would then lead them to
    // TfLista2.
    for (int i = 3; i <= 6; ++i)
        addLauncherHandlers(entries, yearEnd, u'M',
                            {QStringLiteral("NyilatkozatM29M30vlasztsrl%1Click").arg(i)});
    // A single name outside the numbered series, with the same window and letter.
    addLauncherHandlers(entries, yearEnd, u'M', {QStringLiteral("NyilatkozatNy29M30vlasztsa1Click")});
    // Nine names, with the numbers 3 to 11. Numbers 1 and 2 of this series go to TfLista1 with C
    // and the rest to TfLista2 with G, so both the window and the letter change at 3.
    for (int i = 3; i <= 11; ++i)
        addLauncherHandlers(entries, yearEnd, u'G',
                            {QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl%1Click").arg(i)});
    return entries;
}

} // namespace

// The groups of the bar and their sub-menus. A group without a parent is a top group, and MainMenu
// creates those in this order before there are any items, so the order here is the order of the
// bar. A sub-menu is placed by its first item instead. The right is the name under which
// applyRights() switches a group; one without a right, such as Menu or Kilps1, is left by it as
// built.
const QList<MenuGroup>& MenuGroups()
{
    // Members are positional: object name, caption, parent, right, three flags and the hint; empty
    // braces leave a string empty. Object names can mislead about a year: N20211 is captioned 2023
    // and N2021 is captioned 2022. A sub-menu that carries a right, such as Trzslistk2, needs at
    // least one item, because MainMenu creates sub-menus on demand and applyRights() uses the menu
    // it looks up without a test.
    static const QList<MenuGroup> groups{
        {QStringLiteral("szervezet1"), QStringLiteral("Szervezet"), {}, {}, true, false, false, {}},
        {QStringLiteral("Munkakr1"),
         QStringLiteral("Munkakör"),
         QStringLiteral("szervezet1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Toborzs1"), QStringLiteral("Toborzás"), {}, {}, true, false, false, {}},
        {QStringLiteral("Trzs1"),
         QStringLiteral("Törzs"),
         {},
         QStringLiteral("MENU_TORZS"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Trzslistk2"),
         QStringLiteral("Törzslisták"),
         QStringLiteral("Trzs1"),
         QStringLiteral("MENU_TORZSLISTA"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Szmfejts1"),
         QStringLiteral("Számfejtés"),
         {},
         QStringLiteral("MENU_SZAMFEJTES"),
         false,
         false,
         true,
         QStringLiteral("számf.")},
        {QStringLiteral("Tppnzszmfejts1"),
         QStringLiteral("TB ellátások"),
         QStringLiteral("Szmfejts1"),
         QStringLiteral("MENU_TB"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Zrs1"),
         QStringLiteral("Zárás"),
         {},
         QStringLiteral("MENU_ZARAS"),
         false,
         false,
         false,
         QStringLiteral("ééll")},
        {QStringLiteral("Kifizets1"),
         QStringLiteral("Kifizetés"),
         {},
         QStringLiteral("MENU_KIFIZETES"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Knyvels1"),
         QStringLiteral("Könyvelés"),
         {},
         QStringLiteral("MENU_KONYVELES"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Flnyvifelads1"),
         QStringLiteral("Főkönyvi feladás"),
         QStringLiteral("Knyvels1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Listk1"),
         QStringLiteral("Lekérdezések"),
         {},
         QStringLiteral("MENU_LEKERDEZESEK"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Analitikk1"),
         QStringLiteral("Analitikák"),
         QStringLiteral("Listk1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Statisztikk1"),
         QStringLiteral("Statisztikák"),
         QStringLiteral("Listk1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Egyedilistk1"),
         QStringLiteral("Egyedi listák"),
         QStringLiteral("Listk1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("DYXOR1"),
         QStringLiteral("Diákfoglalkoztatás"),
         {},
         QStringLiteral("MENU_DYXOR1"),
         true,
         true,
         false,
         {}},
        {QStringLiteral("Ad1"),
         QStringLiteral("Éves adatszolgáltatás"),
         {},
         QStringLiteral("MENU_EVESADAT"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Ad2"), QStringLiteral("Adó"), QStringLiteral("Ad1"), {}, false, false, false, {}},
        {QStringLiteral("N20211"),
         QStringLiteral("2023"),
         QStringLiteral("Ad2"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("N2021"), QStringLiteral("2022"), QStringLiteral("Ad2"), {}, false, false, false, {}},
        {QStringLiteral("Jrulk1"),
         QStringLiteral("Járulék "),
         QStringLiteral("Ad1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Munkaerfejleszts1"),
         QStringLiteral("Munkaerő fejlesztés"),
         {},
         {},
         true,
         false,
         false,
         {}},
        {QStringLiteral("Egynifejlesztsiterv1"),
         QStringLiteral("Egyéni fejlesztési terv"),
         QStringLiteral("Munkaerfejleszts1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Rendezvnyszervezs1"),
         QStringLiteral("Rendezvény szervezés"),
         QStringLiteral("Munkaerfejleszts1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Feladsok1"),
         QStringLiteral("Export/Import"),
         {},
         QStringLiteral("MENU_FELADASOK"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("Szervz1"),
         QStringLiteral("Szervíz"),
         {},
         QStringLiteral("MENU_SZERVIZ"),
         false,
         false,
         false,
         {}},
        {QStringLiteral("BelltsokI3"),
         QStringLiteral("Beállítások"),
         QStringLiteral("Szervz1"),
         {},
         false,
         false,
         false,
         {}},
        {QStringLiteral("Menu"), QStringLiteral("Jogok"), {}, {}, false, false, false, {}},
        {QStringLiteral("Kilps1"), QStringLiteral("Segítség"), {}, {}, false, false, false, {}},
    };
    return groups;
}

// The actions from which items take their enabled state and their handler. MainMenu creates one
// QAction for each, in this order, and an entry joins by naming it in action(). Actions with a
// right are switched by applyRights(); it leaves alone those without one, such as aKilepes and
// aNevjegy, so their items depend on the state of the groups above them.
const QList<MenuAction>& MenuActions()
{
    // Members are positional: name, a string shared by related actions, caption, handler, right.
    // The caption does not reach the menu, since an item shows the caption of its own entry:
    // aKifiz is "Kifizetés" here and "Banki utalás" in the menu, aGyerektorzs is "Gyerektörzs"
    // here and "Bevalláshoz" there. The handler must be one that FindEntry() knows, because the
    // action passes this string on and not the one in the entry.
    static const QList<MenuAction> actions{
        {QStringLiteral("aJogcimtorzs"), QStringLiteral("Törzs"), QStringLiteral("Jogcímtörzs"),
         QStringLiteral("aJogcimtorzsExecute"), QStringLiteral("AJOGCIMTORZS")},
        {QStringLiteral("aSzemelytorzs"), QStringLiteral("Törzs"), QStringLiteral("Szemelytörzs"),
         QStringLiteral("aSzemelytorzsExecute"), QStringLiteral("ASZEMELYTORZS")},
        {QStringLiteral("aBerszamfejt"),
         QStringLiteral("Számfejtés"),
         QStringLiteral("Bérszámfejtés"),
         QStringLiteral("aBerszamfejtExecute"),
         {}},
        {QStringLiteral("aKifiz"), QStringLiteral("Kifizetes"), QStringLiteral("Kifizetés"),
         QStringLiteral("aKifizExecute"), QStringLiteral("AKIFIZ")},
        {QStringLiteral("aKifizMF"), QStringLiteral("Kifizetes"),
         QStringLiteral("Elmaradt utalások ismétlése"), QStringLiteral("aKifizMFExecute"),
         QStringLiteral("AKIFIZMF")},
        {QStringLiteral("aEjog"),
         QStringLiteral("Jog"),
         QStringLiteral("Elemi jog"),
         QStringLiteral("aEjogExecute"),
         {}},
        {QStringLiteral("aCsoport"),
         QStringLiteral("Jog"),
         QStringLiteral("Csoport karbantartás"),
         QStringLiteral("aCsoportExecute"),
         {}},
        {QStringLiteral("aEjogCsoport"),
         QStringLiteral("Jog"),
         QStringLiteral("Elemi jog - csoport összerendelés"),
         QStringLiteral("aEjogCsoportExecute"),
         {}},
        {QStringLiteral("aCsoportUser"),
         QStringLiteral("Jog"),
         QStringLiteral("Csoport-User összerendelés"),
         QStringLiteral("aCsoportUserExecute"),
         {}},
        {QStringLiteral("aKiflis"), QStringLiteral("Kifizetes"), QStringLiteral("Egyéni elszámoló lap"),
         QStringLiteral("aKiflisExecute"), QStringLiteral("AKIFLIS")},
        {QStringLiteral("aAlairo"), QStringLiteral("Kifizetes"), QStringLiteral("Aláíró lista"),
         QStringLiteral("aAlairoExecute"), QStringLiteral("AALAIRO")},
        {QStringLiteral("aOsszesito"), QStringLiteral("Kifizetes"), QStringLiteral("Összesítő"),
         QStringLiteral("aOsszesitoExecute"), QStringLiteral("AOSSZESITO")},
        {QStringLiteral("aCimlet"), QStringLiteral("Kifizetes"), QStringLiteral("Címletjegyzék"),
         QStringLiteral("aCimletExecute"), QStringLiteral("ACIMLET")},
        {QStringLiteral("aKodkarb"), QStringLiteral("Törzs"), QStringLiteral("Kódállományok karbantartása"),
         QStringLiteral("aKodkarbExecute"), QStringLiteral("AKODKARB")},
        {QStringLiteral("aGyerektorzs"), QStringLiteral("Törzs"), QStringLiteral("Gyerektörzs"),
         QStringLiteral("aGyerektorzsExecute"), QStringLiteral("AGYEREKTORZS")},
        {QStringLiteral("aSegitseg"),
         QStringLiteral("Segitseg"),
         QStringLiteral("Segítség"),
         QStringLiteral("aSegitsegExecute"),
         {}},
        {QStringLiteral("aPeldanyValtas"),
         QStringLiteral("Segitseg"),
         QStringLiteral("Példány váltás"),
         QStringLiteral("aPeldanyValtasExecute"),
         {}},
        {QStringLiteral("aNevjegy"),
         QStringLiteral("Segitseg"),
         QStringLiteral("Névjegy"),
         QStringLiteral("aNevjegyExecute"),
         {}},
        {QStringLiteral("aTbElozmeny"), QStringLiteral("TB Ellátások"), QStringLiteral("Előzmények"),
         QStringLiteral("aTbElozmenyExecute"), QStringLiteral("ATBELOZMENY")},
        {QStringLiteral("aTappenz"), QStringLiteral("TB Ellátások"), QStringLiteral("Keresőképtelenség"),
         QStringLiteral("aTappenzExecute"), QStringLiteral("ATAPPENZ")},
        {QStringLiteral("aIdokeret"), QStringLiteral("Számfejtés"), QStringLiteral("Időkeret"),
         QStringLiteral("aIdokeretExecute"), QStringLiteral("AIDOKERET")},
        {QStringLiteral("aKilepes"),
         QStringLiteral("Segitseg"),
         QStringLiteral("Kilépés"),
         QStringLiteral("aKilepesExecute"),
         {}},
    };
    return actions;
}

// Joins the bound and the unbound entries in one list. The initialisation of a local static runs
// once, on the first call, and C++ guards it against two threads entering together. Later calls
// return the same list, which lets FindEntry() and FindEntryByObject() hand out pointers into it.
const QList<MenuEntry>& MenuEntries()
{
    // The lambda is called on the spot so that the joined list can be the initial value of a const
    // object. Appending afterwards could move the entries and break the pointers held to them;
    // const rules that out.
    static const QList<MenuEntry> entries = [] {
        QList<MenuEntry> all = boundEntries();
        all.append(unboundEntries());
        return all;
    }();
    return entries;
}

// Returns a pointer into the static list, which the caller must not delete. An empty name gives
// null, as no group has one, and MainMenu::isReachable() relies on that to end its climb: from
// N20211 it goes to Ad2 and Ad1 and then asks for the empty parent of Ad1, which stops the loop.
const MenuGroup* FindGroup(const QString& objectName)
{
    for (const MenuGroup& group : MenuGroups()) {
        if (group.objectName == objectName)
            return &group;
    }
    return nullptr;
}

// An exact, case-sensitive match on the name, not on the caption or the handler: aKifiz and
// aKifizMF are two actions. The result is null when nothing matches, which includes the empty
// action name of an entry that is bound to none.
const MenuAction* FindAction(const QString& name)
{
    for (const MenuAction& action : MenuActions()) {
        if (action.name == name)
            return &action;
    }
    return nullptr;
}

// Answers from a hash built on the first call and covers bound and unbound entries alike. The
// match is exact, and the result can belong to an item of a quite different name:
// N2010readatptls1Click finds N2010vzrsszervz1. An unknown handler gives null, so the caller has
// to test the result.
const MenuEntry* FindEntry(const QString& handler)
{
    // insert() replaces the value under a key that is already present, so of two entries with one
    // handler the later in the list would be found and the earlier could not be reached by name.
    // Handler names therefore have to be unique over the bound and the unbound rows together.
    static const QHash<QString, const MenuEntry*> byHandler = [] {
        QHash<QString, const MenuEntry*> index;
        // Taken by reference: with a copy in the loop variable the index would be full of pointers
        // to objects that no longer exist.
        for (const MenuEntry& entry : MenuEntries())
            index.insert(entry.handler, &entry);
        return index;
    }();
    // value() gives a null pointer for a missing handler and adds nothing to the hash.
    return byHandler.value(handler);
}

// Searches the list from the start, unlike FindEntry(), and serves the items, as object names
// exist on bound entries alone. Of equal names the first would be returned, whereas the handler
// index keeps the last.
const MenuEntry* FindEntryByObject(const QString& objectName)
{
    // Unbound entries have an empty object name. Without this test an empty argument would match
    // the first of them, Belltsok11Click, instead of nothing.
    if (objectName.isEmpty())
        return nullptr;
    for (const MenuEntry& entry : MenuEntries()) {
        if (entry.objectName == objectName)
            return &entry;
    }
    return nullptr;
}

// Turns a key into the condition with its refusal text. The key is kept in the result because the
// count is asked for under it: MenuCount() passes SZEMELY on to StateCount(), and EJOG and
// ECSOPORT to RightsTableCount(). Tax years are not in this table; TaxYearPrecondition() makes
// their keys.
Precondition PreconditionOf(const QString& key)
{
    // Each key is written twice, once for the lookup and once inside the value, and the two must
    // agree: with a different inner key the text of one condition would go with the count of
    // another. The flag at the end is true for the first five keys, KIFIZETO to JOGCIM, and false
    // for the other four.
    static const QHash<QString, Precondition> table{
        {QStringLiteral("KIFIZETO"),
         {QStringLiteral("KIFIZETO"),
          QStringLiteral("Még nincs felvéve egy kifizető hely sem a kódok között"), true}},
        {QStringLiteral("SZERVHELY"),
         {QStringLiteral("SZERVHELY"),
          QStringLiteral("Még nincs felvéve egy szervezi hely sem a kódok között"), true}},
        {QStringLiteral("FEOR"),
         {QStringLiteral("FEOR"), QStringLiteral("Még nincs felvéve egy FEOR szám sem a kódok között"),
          true}},
        {QStringLiteral("SZEMELY"),
         {QStringLiteral("SZEMELY"), QStringLiteral("Még nincs felvéve egy személy sem a személytörzsbe"),
          true}},
        {QStringLiteral("JOGCIM"),
         {QStringLiteral("JOGCIM"), QStringLiteral("Még nincs felvéve egy jogcím sem a jogcímtörzsbe"),
          true}},
        {QStringLiteral("BANKKOD"),
         {QStringLiteral("BANKKOD"), QStringLiteral("Nincs még egy bank sem felvéve a banktörzsbe!"), false}},
        {QStringLiteral("KILEPETTD"),
         {QStringLiteral("KILEPETTD"), QStringLiteral("Nincs kilépett dolgozó!"), false}},
        {QStringLiteral("EJOG"),
         {QStringLiteral("EJOG"), QStringLiteral("Nincs még egy elemi jog sem felvéve a törzsbe!"), false}},
        {QStringLiteral("ECSOPORT"),
         {QStringLiteral("ECSOPORT"), QStringLiteral("Nincs még egy elemi csoport sem felvéve a törzsbe!"),
          false}},
    };
    // An unlisted key still gives a condition, with that key, no text and a false flag. A misspelt
    // key in needs() is thus not noticed while the table is built; it shows later, as a condition
    // with an unknown count key and an empty refusal.
    return table.value(key, Precondition{key, {}, false});
}

// Builds the key by appending the year, so 2021 gives ZRK_ADO_GYF2021. taxYearOf() reads the year
// back from exactly four characters after the prefix, so the year needs four digits and the prefix
// has to be the same in both places. The years then part ways: 2013 is counted by MenuCount()
// itself, 2021 by StateCount().
Precondition TaxYearPrecondition(int year, bool longRefusal)
{
    // longRefusal chooses between two fixed texts; the condition is the same for both.
    return Precondition{QStringLiteral("ZRK_ADO_GYF%1").arg(year),
                        longRefusal ? LongTaxYearRefusal : ShortTaxYearRefusal, false};
}

} // namespace mainmenu
