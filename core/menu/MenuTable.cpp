#include "core/menu/MenuTable.h"

#include <QHash>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace mainmenu {

namespace {

// One row of the entry table, written as a sentence: item(...).action(...).needs(...).opens(...).
class Row {
public:
    Row(const QString& objectName, const QString& handler, const QString& parent, const QString& caption)
    {
        e_.objectName = objectName;
        e_.handler = handler;
        e_.parent = parent;
        e_.caption = caption;
    }
    explicit Row(const QString& handler) { e_.handler = handler; }

    Row& action(const QString& name)
    {
        e_.action = name;
        return *this;
    }
    Row& disabled()
    {
        e_.disabled = true;
        return *this;
    }
    Row& hidden()
    {
        e_.hidden = true;
        return *this;
    }
    Row& needs(std::initializer_list<QString> keys)
    {
        for (const QString& key : keys)
            e_.preconditions.append(PreconditionOf(key));
        return *this;
    }
    Row& needsTaxYear(int year, bool longRefusal)
    {
        e_.preconditions.append(TaxYearPrecondition(year, longRefusal));
        return *this;
    }
    Row& opens(const QString& window)
    {
        e_.effect = Effect::OpenWindow;
        e_.call.window = window;
        return *this;
    }
    Row& letter(char16_t letter)
    {
        e_.call.arg = ArgKind::Letter;
        e_.call.value = QString(QChar(letter));
        return *this;
    }
    Row& text(const QString& text)
    {
        e_.call.arg = ArgKind::Text;
        e_.call.value = text;
        return *this;
    }
    Row& connection()
    {
        e_.call.arg = ArgKind::Connection;
        return *this;
    }
    Row& year(int year)
    {
        e_.call.arg = ArgKind::Year;
        e_.call.value = QString::number(year);
        return *this;
    }
    Row& modal()
    {
        e_.call.modal = true;
        return *this;
    }
    Row& placeholder()
    {
        e_.effect = Effect::Placeholder;
        e_.call = WindowCall{u"Tfplacebo"_s, ArgKind::None, {}, true};
        return *this;
    }
    // Logic of the main window's own; window: the one it opens, if any.
    Row& own(const QString& window = {})
    {
        e_.effect = Effect::OwnLogic;
        e_.call.window = window;
        return *this;
    }
    Row& withoutSetUp(const QString& window, bool countsAsOpenForm)
    {
        e_.effect = Effect::ShowWithoutSetUp;
        e_.call.window = window;
        e_.countsAsOpenForm = countsAsOpenForm;
        return *this;
    }
    Row& switchesOffPayroll()
    {
        e_.effect = Effect::SwitchOffPayroll;
        return *this;
    }

    operator MenuEntry() const { return e_; }

private:
    MenuEntry e_;
};

// The handlers of the annual tax rows that no menu item is bound to.
void addTaxYearHandlers(QList<MenuEntry>& entries)
{
    struct TaxYear {
        const char16_t* handler;
        int counted;
        bool settings; // the annual tax settings; otherwise the collection and M30 printing
        int opened;
        bool longRefusal;
        bool modal;
    };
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
    for (const TaxYear& t : rows) {
        Row row(QString::fromUtf16(t.handler));
        row.needsTaxYear(t.counted, t.longRefusal)
            .opens(t.settings ? u"TfAdo_gyf"_s : u"TfAdo_tetel"_s)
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
    for (const QString& handler : handlers)
        entries.append(Row(handler).opens(window).letter(letter).modal());
}

QList<MenuEntry> boundEntries()
{
    using R = Row;
    return {
        // Szervezet
        R(u"Szervezetistruktra1"_s, u"Szervezetistruktra1Click"_s, u"szervezet1"_s, u"Szervezeti struktúra"_s)
            .withoutSetUp(u"TfrmAlapHiv"_s, false)
            .modal(),
        R(u"Pozici1"_s, u"Pozici1Click"_s, u"szervezet1"_s, u"Pozició"_s).placeholder(),
        R(u"Munkahely1"_s, u"Munkahely1Click"_s, u"szervezet1"_s, u"Munkahely"_s).placeholder(),
        R(u"Feladatkatalgus1"_s, u"Feladatkatalgus1Click"_s, u"Munkakr1"_s, u"Feladat katalógus"_s)
            .placeholder(),
        R(u"Kvalifikciskatalgus2"_s, u"Kvalifikciskatalgus2Click"_s, u"Munkakr1"_s,
          u"Kvalifikációs katalógus"_s)
            .placeholder(),
        R(u"Munkakrilers1"_s, u"Munkakrilers1Click"_s, u"Munkakr1"_s, u"Munkaköri leírás"_s).placeholder(),

        // Toborzás
        R(u"Plyzatok1"_s, u"Plyzatok1Click"_s, u"Toborzs1"_s, u"Pályázatok"_s).placeholder(),
        R(u"Plyzk1"_s, u"Plyzk1Click"_s, u"Toborzs1"_s, u"Pályázók"_s).placeholder(),
        R(u"Levelezs1"_s, u"Levelezs1Click"_s, u"Toborzs1"_s, u"Levelezés"_s).placeholder(),
        R(u"Kivlaszts1"_s, u"Kivlaszts1Click"_s, u"Toborzs1"_s, u"Kiválasztás"_s).placeholder(),

        // Törzs
        R(u"Szemlytrzs1"_s, u"aSzemelytorzsExecute"_s, u"Trzs1"_s, u"Szemelytörzs"_s)
            .action(u"aSzemelytorzs"_s)
            .needs({u"KIFIZETO"_s, u"SZERVHELY"_s, u"FEOR"_s})
            .opens(u"TfSzt1"_s),
        R(u"Jogcmtrzs1"_s, u"aJogcimtorzsExecute"_s, u"Trzs1"_s, u"Jogcímtörzs"_s)
            .action(u"aJogcimtorzs"_s)
            .opens(u"TfJt"_s),
        R(u"Szervezetiegysg1"_s, u"aKodkarbExecute"_s, u"Trzs1"_s, u"Kódállományok karbantartása"_s)
            .action(u"aKodkarb"_s)
            .opens(u"Tfkodok"_s),
        R(u"Gyerektrzs1"_s, u"aGyerektorzsExecute"_s, u"Trzs1"_s, u"Bevalláshoz"_s)
            .action(u"aGyerektorzs"_s)
            .opens(u"TfGyerektorzs"_s),
        R(u"Szemlytrzslista1"_s, u"Szemlytrzslista1Click"_s, u"Trzslistk2"_s, u"Személytörzs lista"_s)
            .opens(u"TfSztlista"_s),
        R(u"Jogcmtrzslista1"_s, u"Jogcmtrzslista1Click"_s, u"Trzslistk2"_s, u"Jogcímtörzs lista"_s)
            .opens(u"TfJtlista"_s),
        R(u"Benkszmoslista1"_s, u"Benkszmoslista1Click"_s, u"Trzslistk2"_s, u"Bankszámos lista"_s)
            .opens(u"TfBankszamos"_s),
        R(u"Kdlista1"_s, u"Kdlista1Click"_s, u"Trzslistk2"_s, u"Kódlista"_s).opens(u"TfKodtarlista"_s),

        // Számfejtés
        R(u"Brszmfejts1"_s, u"aBerszamfejtExecute"_s, u"Szmfejts1"_s, u"Bérszámfejtés"_s)
            .action(u"aBerszamfejt"_s)
            .needs({u"SZEMELY"_s, u"JOGCIM"_s})
            .own(u"TfSzamfejtes"_s),
        R(u"Brszmfejtselre1"_s, u"Brszmfejtselre1Click"_s, u"Szmfejts1"_s, u"Bérszámfejtés előre"_s)
            .needs({u"SZEMELY"_s, u"JOGCIM"_s})
            .own(u"TfSzamfejtes"_s),
        R(u"ppnzszmfejts1"_s, u"aTbElozmenyExecute"_s, u"Tppnzszmfejts1"_s, u"Előzmények"_s)
            .action(u"aTbElozmeny"_s)
            .needs({u"SZEMELY"_s})
            .opens(u"TfTbalap"_s),
        R(u"Irnyadidszak1"_s, u"aTappenzExecute"_s, u"Tppnzszmfejts1"_s, u"Keresőképtelenség"_s)
            .action(u"aTappenz"_s)
            .opens(u"TfTappenz"_s),
        R(u"Statisztikaijelents1"_s, u"Statisztikaijelents1Click"_s, u"Tppnzszmfejts1"_s,
          u"Statisztikai jelentés"_s)
            .opens(u"TfTbStatjel"_s)
            .modal(),
        R(u"Idkeret1"_s, u"aIdokeretExecute"_s, u"Szmfejts1"_s, u"Időkeret"_s)
            .action(u"aIdokeret"_s)
            .opens(u"TfIdokeret"_s)
            .modal(),

        // Zárás
        R(u"Brszmfejtszrsa1"_s, u"Brszmfejtszrsa1Click"_s, u"Zrs1"_s, u"Bérszámfejtés zárása"_s)
            .opens(u"TfKifzarA"_s)
            .modal(),
        R(u"Esetibrszmfejtszrsa1"_s, u"Esetibrszmfejtszrsa1Click"_s, u"Zrs1"_s,
          u"Eseti bérszámfejtés zárása"_s)
            .opens(u"TfKifzarB"_s)
            .modal(),
        R(u"Hnapzrsa1"_s, u"Hnapzrsa1Click"_s, u"Zrs1"_s, u"Hónap zárása"_s).own(u"TfHozar"_s).modal(),
        R(u"vzrsa1"_s, u"vzrsa1Click"_s, u"Zrs1"_s, u"2024-es év zárása"_s)
            .hidden()
            .own(u"TfKifzar_tarolt"_s)
            .modal(),
        R(u"Felkszlsa2010esvre1"_s, u"Felkszlsa2010esvre1Click"_s, u"Zrs1"_s, u"Felkészülés a 2010-es évre"_s)
            .disabled()
            .hidden()
            .own(u"TfKifzar_tarolt"_s)
            .modal(),
        R(u"N2010esvzrsa1"_s, u"N2010esvzrsa1Click"_s, u"Zrs1"_s, u"2024-es év előkészítése"_s)
            .own(u"TfKifzar_tarolt"_s)
            .modal(),
        R(u"N2013asvhezsegtsg1"_s, u"N2013asvhezsegtsg1Click"_s, u"Zrs1"_s, u"2013-as évhez segítség"_s)
            .disabled()
            .opens(u"TfLista2"_s)
            .letter(u'3')
            .modal(),
        R(u"Zrsokmegjegyzsei2"_s, u"Zrsokmegjegyzsei2Click"_s, u"Zrs1"_s, u"Zárások adminisztrációja"_s)
            .opens(u"TfZarmegtek"_s)
            .letter(u'M'),

        // Kifizetés
        R(u"Egynielszmollap1"_s, u"aKiflisExecute"_s, u"Kifizets1"_s, u"Egyéni elszámoló lap"_s)
            .action(u"aKiflis"_s)
            .opens(u"TfKiflis"_s)
            .letter(u'K')
            .modal(),
        R(u"Alrlista1"_s, u"aAlairoExecute"_s, u"Kifizets1"_s, u"Aláíró lista"_s)
            .action(u"aAlairo"_s)
            .opens(u"TfKiflis"_s)
            .letter(u'A')
            .modal(),
        R(u"sszest1"_s, u"aOsszesitoExecute"_s, u"Kifizets1"_s, u"Összesítő"_s)
            .action(u"aOsszesito"_s)
            .opens(u"TfKiflis"_s)
            .letter(u'O')
            .modal(),
        R(u"Cmletjegyzk1"_s, u"aCimletExecute"_s, u"Kifizets1"_s, u"Címletjegyzék"_s)
            .action(u"aCimlet"_s)
            .opens(u"TfKiflis"_s)
            .letter(u'C')
            .modal(),
        R(u"Pnzintzeteknekfelads2"_s, u"aKifizExecute"_s, u"Kifizets1"_s, u"Banki utalás"_s)
            .action(u"aKifiz"_s)
            .needs({u"BANKKOD"_s})
            .opens(u"TfOtpgiro"_s)
            .letter(u'A'),
        R(u"Elmaradtutalsokismtlse1"_s, u"aKifizMFExecute"_s, u"Kifizets1"_s,
          u"Elmaradt utalások ismétlése"_s)
            .action(u"aKifizMF"_s)
            .needs({u"BANKKOD"_s})
            .opens(u"TfOtpgiro"_s)
            .letter(u'M'),
        R(u"Magnnyugdjpnztrnak2"_s, u"Magnnyugdjpnztrnak2Click"_s, u"Kifizets1"_s,
          u"Magánnyugdíjpénztár feladás"_s)
            .disabled()
            .opens(u"TfMnypfelad"_s),
        R(u"Kifizetsiutalvny1"_s, u"Kifizetsiutalvny1Click"_s, u"Kifizets1"_s, u"Kifizetési utalvány"_s)
            .opens(u"TfKiflis"_s)
            .letter(u'U')
            .modal(),

        // Könyvelés
        R(u"Belltsok1"_s, u"Belltsok1Click"_s, u"Knyvels1"_s, u"Beállítások"_s).opens(u"TfKoBeallit"_s),
        R(u"Szmlaszmokkarbantartsa1"_s, u"Szmlaszmokkarbantartsa1Click"_s, u"Knyvels1"_s,
          u"Számlaszámok karbantartása"_s)
            .opens(u"TfSzlatuk"_s),
        R(u"Listaszmlaszmok1"_s, u"Listaszmlaszmok1Click"_s, u"Knyvels1"_s, u"Lista - számlaszámok"_s)
            .opens(u"TfFkSzlalist"_s),
        R(u"Jogcmekkarbantartsa1"_s, u"Jogcmekkarbantartsa1Click"_s, u"Knyvels1"_s,
          u"Jogcímek karbantartása"_s)
            .opens(u"TfKoJogcbea"_s),
        R(u"LibraComMrleg1"_s, u"LibraComMrleg1Click"_s, u"Flnyvifelads1"_s, u"\"Libra3SMérleg\""_s)
            .opens(u"TfKonyvfelad1"_s)
            .letter(u'A'),
        R(u"LibraComMrleg2"_s, u"LibraComMrleg2Click"_s, u"Flnyvifelads1"_s, u"\"LibraCom Mérleg\""_s)
            .opens(u"TfKonyvfelad1"_s)
            .letter(u'C'),
        R(u"Varialnak1"_s, u"Varialnak1Click"_s, u"Flnyvifelads1"_s, u"\"Varial-nak\""_s)
            .opens(u"TfFeladIsm"_s)
            .letter(u'V'),
        R(u"teles1"_s, u"teles1Click"_s, u"Flnyvifelads1"_s, u"\"Kontír 2000\""_s)
            .opens(u"TfFeladIsm"_s)
            .letter(u'K'),
        R(u"Feladsxls1"_s, u"Feladsxls1Click"_s, u"Flnyvifelads1"_s, u"\"Feladás - xls\""_s)
            .opens(u"TfKonyvfelad1"_s)
            .letter(u'T'),
        R(u"Kulcsfelads1"_s, u"Kulcsfelads1Click"_s, u"Flnyvifelads1"_s, u"\"Kulcs feladás\""_s)
            .opens(u"TfKonyvfelad1"_s)
            .letter(u'K'),
        R(u"SBOfelads1"_s, u"SBOfelads1Click"_s, u"Flnyvifelads1"_s, u"SBO feladás"_s)
            .opens(u"TfKonyvfelad2"_s)
            .letter(u'S'),
        R(u"Brfeloszts1"_s, u"Brfeloszts1Click"_s, u"Knyvels1"_s, u"Bérfelosztás"_s).opens(u"TfBerfelo"_s),
        R(u"jraknyvels1"_s, u"jraknyvels1Click"_s, u"Knyvels1"_s, u"Újrakönyvelés"_s)
            .opens(u"TfUjrakonyvel"_s),
        R(u"konyvelesi_tetelek"_s, u"konyvelesi_tetelekClick"_s, u"Knyvels1"_s,
          u"Könyvelési tételek - szervíz"_s)
            .opens(u"TKonyvel_szemely"_s),

        // Lekérdezések
        R(u"Brsadkarton1"_s, u"Brsadkarton1Click"_s, u"Listk1"_s, u"Bér- és adókarton"_s)
            .opens(u"TfLista1"_s)
            .letter(u'K')
            .modal(),
        R(u"Brsszest1"_s, u"Brsszest1Click"_s, u"Listk1"_s, u"Bérösszesítő"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'O')
            .modal(),
        R(u"Kilpdolgoz1"_s, u"Kilpdolgoz1Click"_s, u"Listk1"_s, u"Kilépő dolgozó"_s)
            .needs({u"KILEPETTD"_s})
            .opens(u"TfKilep"_s)
            .text(u"K"_s),
        R(u"JogcmanalitikaI1"_s, u"JogcmanalitikaI1Click"_s, u"Analitikk1"_s, u"Jogcím analitika I."_s)
            .opens(u"TfJcAnal"_s)
            .letter(u'J')
            .modal(),
        R(u"JogcmanalitikaII2"_s, u"JogcmanalitikaII2Click"_s, u"Analitikk1"_s, u"Jogcím analitika II"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'j')
            .modal(),
        R(u"JogcmanalitikaII1"_s, u"JogcmanalitikaII1Click"_s, u"Analitikk1"_s, u"Bértáblázat"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'B')
            .modal(),
        R(u"IdadatanalitikaI1"_s, u"IdadatanalitikaI1Click"_s, u"Analitikk1"_s, u"Időadat analitika"_s)
            .opens(u"TfJcAnal"_s)
            .letter(u'I')
            .modal(),
        R(u"IdadatanalitikaII1"_s, u"IdadatanalitikaII1Click"_s, u"Analitikk1"_s, u"Időadat analitika II"_s)
            .hidden()
            .opens(u"TfOsszesito"_s)
            .letter(u'i')
            .modal(),
        R(u"Jrulkanalitika1"_s, u"Jrulkanalitika1Click"_s, u"Analitikk1"_s, u"Járulék analitika "_s)
            .opens(u"TfJcAnal"_s)
            .letter(u'N')
            .modal(),
        R(u"Jrulkokbontsa1"_s, u"Jrulkokbontsa1Click"_s, u"Analitikk1"_s, u"Járulékok bontása"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'v')
            .modal(),
        R(u"JarulekanalitikaI2"_s, u"JarulekanalitikaI2Click"_s, u"Analitikk1"_s, u" Járulék analitika II."_s)
            .opens(u"TfJcAnal"_s)
            .letter(u'E')
            .modal(),
        R(u"Szabadsganalitika1"_s, u"Szabadsganalitika1Click"_s, u"Analitikk1"_s, u"Szabadság analitika "_s)
            .opens(u"TfLista1"_s)
            .letter(u'S')
            .modal(),
        R(u"Startkrtysok1"_s, u"Startkrtysok1Click"_s, u"Analitikk1"_s, u"Startkártyások"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u's')
            .modal(),
        R(u"tvtelijegyzk1"_s, u"tvtelijegyzk1Click"_s, u"Analitikk1"_s, u"Átvételi jegyzék"_s)
            .opens(u"TfJcAnal"_s)
            .letter(u'A')
            .modal(),
        R(u"Tavolletidij"_s, u"TavolletidijClick"_s, u"Analitikk1"_s, u"Távolléti díj"_s)
            .opens(u"TfLista1"_s)
            .letter(u'T')
            .modal(),
        R(u"Havimunkagyiadatok1"_s, u"Havimunkagyiadatok1Click"_s, u"Statisztikk1"_s,
          u"Havi munkaügyi adatok I."_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'S')
            .modal(),
        R(u"HavimunkagyiadatoIk1"_s, u"HavimunkagyiadatoIk1Click"_s, u"Statisztikk1"_s,
          u"Havi statisztika (2008)"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'T')
            .modal(),
        R(u"StatisztikaII1"_s, u"StatisztikaII1Click"_s, u"Statisztikk1"_s, u"Statisztika II."_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'U')
            .modal(),
        R(u"Rehabstatisztika1"_s, u"Rehabstatisztika1Click"_s, u"Statisztikk1"_s, u"Rehab statisztika"_s)
            .opens(u"TfStatRehab"_s)
            .modal(),
        R(u"Szervezetiegysgstatisztika1"_s, u"Szervezetiegysgstatisztika1Click"_s, u"Statisztikk1"_s,
          u"Szervezeti egység statisztika"_s)
            .disabled()
            .placeholder(),
        R(u"Kifizethelyistatisztika1"_s, u"Kifizethelyistatisztika1Click"_s, u"Statisztikk1"_s,
          u"Kifizető helyi statisztika"_s)
            .disabled()
            .placeholder(),
        R(u"Besorolsistatisztika1"_s, u"Besorolsistatisztika1Click"_s, u"Statisztikk1"_s,
          u"Besorolási statisztika"_s)
            .disabled()
            .placeholder(),
        R(u"sszestjelents1"_s, u"sszestjelents1Click"_s, u"Statisztikk1"_s, u"Összesítő jelentés"_s)
            .disabled()
            .placeholder(),
        R(u"rtestaszabadsgokrl1"_s, u"rtestaszabadsgokrl1Click"_s, u"Listk1"_s,
          u"Értesítő a szabadságokról"_s)
            .opens(u"TfLista1"_s)
            .letter(u'R')
            .modal(),
        R(u"Magnnyugdjpnztsitagok1"_s, u"Magnnyugdjpnztsitagok1Click"_s, u"Listk1"_s,
          u"Magánnyugdíjpénztári tagok"_s)
            .opens(u"TfMnyptagok"_s)
            .letter(u'M'),
        R(u"nkntesnyugdjpnztritagok1"_s, u"nkntesnyugdjpnztritagok1Click"_s, u"Listk1"_s,
          u"Önkéntes nyugdíjpénztári tagok"_s)
            .opens(u"TfMnyptagok"_s)
            .letter(u'O'),
        R(u"Adonemekutalasa"_s, u"AdonemekutalasaClick"_s, u"Listk1"_s, u"Adónemek utalása"_s)
            .opens(u"TfAdonemutalas"_s),
        R(u"a1"_s, u"a1Click"_s, u"Egyedilistk1"_s, u"Egyeztető lista"_s).opens(u"TfEgyezteto_lista"_s),
        R(u"Jelenltiv1"_s, u"Jelenltiv1Click"_s, u"Egyedilistk1"_s, u"Jelenléti ív"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'J')
            .modal(),
        R(u"Jvedelemigazols1"_s, u"Jvedelemigazols1Click"_s, u"Egyedilistk1"_s, u"Jövedelem igazolás"_s)
            .opens(u"TfKilep"_s)
            .text(u"J"_s),
        R(u"Munkbajrs1"_s, u"Munkbajrs1Click"_s, u"Egyedilistk1"_s, u"Munkábajárás"_s)
            .opens(u"TfKilep"_s)
            .text(u"M"_s),
        R(u"Elvrtbremels2012re1"_s, u"Elvrtbremels2012re1Click"_s, u"Egyedilistk1"_s,
          u"Elvárt béremelés 2012-re"_s)
            .opens(u"TfLista1"_s)
            .letter(u'U')
            .modal(),
        R(u"vesbradatokExcelbe1"_s, u"vesbradatokExcelbe1Click"_s, u"Egyedilistk1"_s,
          u"Éves béradatok Excelbe"_s)
            .opens(u"TfOsszesito"_s)
            .letter(u'e')
            .modal(),
        R(u"N06081"_s, u"N06081Click"_s, u"Listk1"_s, u"08 analitika"_s).hidden().opens(u"Tf08"_s),
        R(u"N0708szesen1"_s, u"N0708szesen1Click"_s, u"Listk1"_s, u"08 öszesítő"_s).opens(u"Tf08ossz"_s),
        R(u"Szerkeszthetlistk2"_s, u"Szerkeszthetlistk2Click"_s, u"Listk1"_s, u"Szerkeszthető listák"_s)
            .opens(u"TfLista_fej"_s)
            .modal(),

        // Diákfoglalkoztatás
        R(u"rzs1"_s, u"rzs1Click"_s, u"DYXOR1"_s, u"Törzs - bérek"_s).opens(u"TfDyx_Ber"_s).text(u"B"_s),
        R(u"Idegencgtrzs1"_s, u"Idegencgtrzs1Click"_s, u"DYXOR1"_s, u"Idegen cég törzs"_s)
            .opens(u"TfCegtorzs"_s),
        R(u"eljestsadatfelvitele1"_s, u"eljestsadatfelvitele1Click"_s, u"DYXOR1"_s,
          u"Teljesítés adat felvitele"_s)
            .opens(u"TfDyx_Telj"_s),
        R(u"Adatokfogadsa2"_s, u"Adatokfogadsa2Click"_s, u"DYXOR1"_s, u"Adatok fogadása"_s)
            .opens(u"TfDyx_Ber"_s)
            .text(u"F"_s),
        R(u"rzsadatokfoadsa1"_s, u"rzsadatokfoadsa1Click"_s, u"DYXOR1"_s, u"Törzsadatok fogadása"_s)
            .opens(u"TfDyx_Ber"_s)
            .text(u"T"_s),
        R(u"Cgtrzstvtel1"_s, u"Cgtrzstvtel1Click"_s, u"DYXOR1"_s, u"Cégtörzs átvétel"_s)
            .opens(u"TfDyx_Ber"_s)
            .text(u"C"_s),

        // Éves adatszolgáltatás (the 2023 settings count the rows of 2021)
        R(u"Belltsok3"_s, u"Belltsok3Click"_s, u"N20211"_s, u"Beállítások"_s)
            .needsTaxYear(2021, true)
            .opens(u"TfAdo_gyf"_s)
            .text(u"2023"_s),
        R(u"GyjtsM30asnyomtatsa1"_s, u"GyjtsM30asnyomtatsa1Click"_s, u"N20211"_s,
          u"Gyűjtés, M30-as nyomtatása"_s)
            .needsTaxYear(2023, false)
            .opens(u"TfAdo_tetel"_s)
            .text(u"2023"_s),
        R(u"Nyilatkozatcsaldiadkedvezmnyrvnyestsrl1"_s, u"Nyilatkozatcsaldiadkedvezmnyrvnyestsrl1Click"_s,
          u"N20211"_s, u"Nyilatkozat családi adókedvezmény érvényesítéséről"_s)
            .opens(u"TfLista1"_s)
            .letter(u'C')
            .modal(),
        R(u"GyjtsM30asnyomtatsa2"_s, u"GyjtsM30asnyomtatsa2Click"_s, u"N2021"_s, u"Beállítások"_s)
            .needsTaxYear(2022, true)
            .opens(u"TfAdo_gyf"_s)
            .text(u"2022"_s),
        R(u"GyjtsM30asnyomtatsa3"_s, u"GyjtsM30asnyomtatsa3Click"_s, u"N2021"_s,
          u"Gyűjtés, M30-as nyomtatása"_s)
            .needsTaxYear(2022, false)
            .opens(u"TfAdo_tetel"_s)
            .text(u"2022"_s),
        R(u"Nyilatkozatcsaldiadkedvezmnyrvnyestsrl2"_s, u"Nyilatkozatcsaldiadkedvezmnyrvnyestsrl2Click"_s,
          u"N2021"_s, u"Nyilatkozat családi adókedvezmény érvényesítéséről"_s)
            .opens(u"TfLista1"_s)
            .letter(u'C')
            .modal(),
        R(u"Jrulkigazols20121"_s, u"Jrulkigazols20121Click"_s, u"Jrulk1"_s, u"2020 évi járulék igazolás "_s)
            .opens(u"TfLista2"_s)
            .letter(u'm')
            .modal(),

        // Munkaerő fejlesztés
        R(u"Kvalifikciskatalgus1"_s, u"Kvalifikciskatalgus1Click"_s, u"Egynifejlesztsiterv1"_s,
          u"Kvalifikációs katalógus"_s)
            .placeholder(),
        R(u"Munkaerkvalifikcik1"_s, u"Munkaerkvalifikcik1Click"_s, u"Egynifejlesztsiterv1"_s,
          u"Munkaerő kvalifikációk"_s)
            .placeholder(),
        R(u"Kvalifikciselvrsok1"_s, u"Kvalifikciselvrsok1Click"_s, u"Egynifejlesztsiterv1"_s,
          u"Kvalifikációs elvárások"_s)
            .placeholder(),
        R(u"Egynikirtkelsek1"_s, u"Egynikirtkelsek1Click"_s, u"Egynifejlesztsiterv1"_s,
          u"Egyéni kiértékelések"_s)
            .placeholder(),
        R(u"Egynifejlesztsiterv2"_s, u"Egynifejlesztsiterv2Click"_s, u"Egynifejlesztsiterv1"_s,
          u"Egyéni  fejlesztési terv"_s)
            .placeholder(),
        R(u"Lekrdezsek1"_s, u"Lekrdezsek1Click"_s, u"Egynifejlesztsiterv1"_s, u"Lekérdezések"_s)
            .placeholder(),
        R(u"Szervezk1"_s, u"Szervezk1Click"_s, u"Rendezvnyszervezs1"_s, u"Szervezők"_s).placeholder(),
        R(u"Rendezvnykatalgus1"_s, u"Rendezvnykatalgus1Click"_s, u"Rendezvnyszervezs1"_s,
          u"Rendezvény katalógus"_s)
            .placeholder(),
        R(u"Regisztrls1"_s, u"Regisztrls1Click"_s, u"Rendezvnyszervezs1"_s, u"Regisztrálás"_s).placeholder(),
        R(u"Levelezs2"_s, u"Levelezs2Click"_s, u"Rendezvnyszervezs1"_s, u"Levelezés"_s).placeholder(),
        R(u"Kltsgkontrolling1"_s, u"Kltsgkontrolling1Click"_s, u"Rendezvnyszervezs1"_s,
          u"Költség kontrolling"_s)
            .placeholder(),
        R(u"Minsgbiztosts1"_s, u"Minsgbiztosts1Click"_s, u"Rendezvnyszervezs1"_s, u"Minőségbiztosítás"_s)
            .placeholder(),
        R(u"Lekrdezsek2"_s, u"Lekrdezsek2Click"_s, u"Rendezvnyszervezs1"_s, u"Lekérdezések"_s).placeholder(),

        // Export/Import
        R(u"CSATRprogramnakfelads1"_s, u"CSATRprogramnakfelads1Click"_s, u"Feladsok1"_s,
          u"DURORO programnak feladás"_s)
            .disabled()
            .placeholder(),
        R(u"Adatokfogadsa1"_s, u"Adatokfogadsa1Click"_s, u"Feladsok1"_s, u"Adatok fogadása"_s)
            .opens(u"TfFogadas"_s)
            .letter(u'F'),
        R(u"Kiments2"_s, u"Kiments2Click"_s, u"Feladsok1"_s, u"Kimentés"_s)
            .opens(u"TfFogadas"_s)
            .letter(u'M'),
        R(u"Kiments1"_s, u"Kiments1Click"_s, u"Feladsok1"_s, u"Visszamentés"_s).disabled().placeholder(),
        R(u"Verzivlts1"_s, u"Verzivlts1Click"_s, u"Feladsok1"_s, u"Verzióváltás"_s)
            .disabled()
            .switchesOffPayroll(),

        // Szervíz
        R(u"Telepts1"_s, u"Telepts1Click"_s, u"Szervz1"_s, u"Vállalat"_s).opens(u"TfTelepit"_s).modal(),
        R(u"BelltsokI2"_s, u"BelltsokI2Click"_s, u"Szervz1"_s, u"Jogcímek"_s)
            .opens(u"TfTelepitSzAlapok"_s)
            .modal(),
        R(u"BelltsokI1"_s, u"BelltsokI1Click"_s, u"Szervz1"_s, u"Pótlékok"_s)
            .opens(u"TfTelepitTulora"_s)
            .modal(),
        R(u"Szmfejtsialapadatok1"_s, u"Szmfejtsialapadatok1Click"_s, u"BelltsokI3"_s,
          u"Számfejtési alapadatok"_s)
            .opens(u"TfTelepitAlapokSzamok"_s),
        R(u"Beallitasok4"_s, u"Beallitasok4Click"_s, u"BelltsokI3"_s, u"Járulék százalékok"_s)
            .opens(u"TfTelepitSzazalekok"_s),
        R(u"Belpdologzjrulksszegei1"_s, u"Belpdologzjrulksszegei1Click"_s, u"BelltsokI3"_s,
          u"Belépő dologzó lehetséges járulék értékei"_s)
            .opens(u"TfTelepitJarSzaz"_s),
        R(u"Bankszmlaszmok1"_s, u"Bankszmlaszmok1Click"_s, u"BelltsokI3"_s,
          u"Adónemek utalásának beállítása"_s)
            .opens(u"TfBeallitapehbankszamlaszamok"_s),
        R(u"hablaty1"_s, u"hablaty1Click"_s, u"BelltsokI3"_s, u"Egyeztető lista paraméterei"_s)
            .opens(u"TfEgyezteto_lista_beallitasi"_s),
        R(u"Magnnyugdjpnztrifelads1"_s, u"Magnnyugdjpnztrifelads1Click"_s, u"BelltsokI3"_s,
          u"Bevalláshoz cégadatok"_s)
            .opens(u"TfTelepmnyp"_s),
        R(u"Belltsok2"_s, u"Belltsok2Click"_s, u"Szervz1"_s, u"Paraméterek"_s).opens(u"TfParam"_s).modal(),
        R(u"Jogosultsg1"_s, u"Jogosultsg1Click"_s, u"Szervz1"_s, u"Jogosultság"_s).disabled().placeholder(),
        R(u"Naptrkarbantarts1"_s, u"Naptrkarbantarts1Click"_s, u"Szervz1"_s, u"Naptár"_s)
            .opens(u"TfNaptarkarb"_s)
            .modal(),
        R(u"Munkarendtrzs1"_s, u"Munkarendtrzs1Click"_s, u"Szervz1"_s, u"Munkarend törzs"_s)
            .opens(u"TfMunkarend"_s)
            .modal(),
        R(u"jrahalmozs1"_s, u"jrahalmozs1Click"_s, u"Szervz1"_s, u"Újrahalmozás"_s)
            .opens(u"TfLista1"_s)
            .letter(u'L')
            .modal(),
        R(u"Konvertls1"_s, u"Konvertls1Click"_s, u"Szervz1"_s, u"Konvertálás"_s)
            .opens(u"Tkonvert"_s)
            .connection(),
        R(u"Visszalps1"_s, u"Visszalps1Click"_s, u"Szervz1"_s, u"Visszalépés"_s)
            .opens(u"TfZarmegtek"_s)
            .letter(u'V'),
        R(u"N200916hadjraszmolsa1"_s, u"N200916hadjraszmolsa1Click"_s, u"Szervz1"_s,
          u"2009 1-6 hó adó újraszámolása"_s)
            .opens(u"TfLista1"_s)
            .letter(u'u')
            .modal(),
        R(u"N200916hadvisszagyjtse1"_s, u"N200916hadvisszagyjtse1Click"_s, u"Szervz1"_s,
          u"2009 1-6 hó visszadó újragyűjtése"_s)
            .opens(u"TfLista1"_s)
            .letter(u'v')
            .modal(),
        R(u"N2010vzrsszervz1"_s, u"N2010readatptls1Click"_s, u"Szervz1"_s, u"2010  évzárás szervíz"_s)
            .opens(u"TfKifzar_tarolt"_s)
            .text(u"G"_s)
            .modal(),
        R(u"N2010esalapszabadsgismteltmegllaptsa1"_s, u"N2010esalapszabadsgismteltmegllaptsa1Click"_s,
          u"Szervz1"_s, u"2010-es alapszabadság ismételt megállapítása"_s)
            .opens(u"TfKifzar_tarolt"_s)
            .text(u"g"_s)
            .modal(),
        R(u"NevekkarbantartsaSzkzkmiatt1"_s, u"NevekkarbantartsaSzkzkmiatt1Click"_s, u"Szervz1"_s,
          u"Nevek karbantartása (Szóközök miatt)"_s)
            .opens(u"TfLista1"_s)
            .letter(u's')
            .modal(),

        // Jogok
        R(u"mPld"_s, u"mPldClick"_s, u"Menu"_s, u"Példány karbantartás"_s).opens(u"TfPld"_s).modal(),
        R(u"mUsr"_s, u"mUsrClick"_s, u"Menu"_s, u"User karbantartás"_s).opens(u"TfUser"_s).modal(),
        R(u"mOssze"_s, u"mOsszeClick"_s, u"Menu"_s, u"User-Példány összerendelés"_s)
            .opens(u"TfPldUser"_s)
            .modal(),
        R(u"Elemijog1"_s, u"aEjogExecute"_s, u"Menu"_s, u"Elemi jog"_s)
            .action(u"aEjog"_s)
            .opens(u"TfEjog"_s)
            .modal(),
        R(u"Csoportkarbantarts1"_s, u"aCsoportExecute"_s, u"Menu"_s, u"Csoport karbantartás"_s)
            .action(u"aCsoport"_s)
            .opens(u"TfCsoport"_s)
            .modal(),
        R(u"Elemijogcsoportsszerendels1"_s, u"aEjogCsoportExecute"_s, u"Menu"_s,
          u"Elemi jog - csoport összerendelés"_s)
            .action(u"aEjogCsoport"_s)
            .needs({u"EJOG"_s, u"ECSOPORT"_s})
            .opens(u"TfEjogCsoport"_s)
            .modal(),
        R(u"CsoportUsersszerendels1"_s, u"aCsoportUserExecute"_s, u"Menu"_s, u"Csoport-User összerendelés"_s)
            .action(u"aCsoportUser"_s)
            .opens(u"TfCsoportUser"_s)
            .modal(),

        // Segítség
        R(u"Segtsg1"_s, u"aSegitsegExecute"_s, u"Kilps1"_s, u"Segítség"_s)
            .action(u"aSegitseg"_s)
            .withoutSetUp(u"TfHelp"_s, true)
            .modal(),
        R(u"Nvjegy1"_s, u"aNevjegyExecute"_s, u"Kilps1"_s, u"Névjegy"_s)
            .action(u"aNevjegy"_s)
            .withoutSetUp(u"TfNevjegy"_s, false)
            .modal(),
        R(u"Pldnyvlts1"_s, u"aPeldanyValtasExecute"_s, u"Kilps1"_s, u"Példány váltás"_s)
            .action(u"aPeldanyValtas"_s)
            .own(u"TfUjPeldany"_s)
            .modal(),
        R(u"kilps2"_s, u"aKilepesExecute"_s, u"Kilps1"_s, u"Kilépés"_s).action(u"aKilepes"_s).own(),
    };
}

QList<MenuEntry> unboundEntries()
{
    QList<MenuEntry> entries;
    addTaxYearHandlers(entries);
    entries.append(Row(u"zarmegtekClick"_s).withoutSetUp(u"TfZarmegtek"_s, true));
    for (const QString& handler :
         {u"BelltsokI3Click"_s, u"CSATRprogramfelfelads1Click"_s, u"Cimletjegyzk1Click"_s,
          u"Szerkeszthetlistk1Click"_s, u"Munkavllalsadatai1Click"_s, u"K30astbla1Click"_s,
          u"K30astbla2Click"_s, u"K32astbla1Click"_s})
        entries.append(Row(handler).placeholder());
    entries.append(Row(u"Csaldiptlk1Click"_s).needs({u"SZEMELY"_s}).opens(u"TfTbszt1"_s));
    entries.append(Row(u"jrahalmozs2Click"_s).opens(u"TfUjrahalm"_s).modal());
    entries.append(Row(u"NYENYIfelads1Click"_s).opens(u"TfNyenyi"_s).year(2007));
    entries.append(Row(u"NYENYIfelads20081Click"_s).opens(u"TfNyenyi"_s).year(2008));
    entries.append(Row(u"Nyenyi20091Click"_s).opens(u"TfNyenyi"_s).year(2009));

    const QString launcher = u"TfLista1"_s;
    addLauncherHandlers(entries, launcher, u'B', {u"Brszmfejtszrsa2Click"_s});
    addLauncherHandlers(entries, launcher, u'E', {u"Esetibrszmfejtszrsa2Click"_s});
    addLauncherHandlers(entries, launcher, u'C',
                        {u"ListkM30M291Click"_s, u"Nyilatkozatcsaldikedvezmnyrvnyestsrl1Click"_s,
                         u"Nyilatkozatcsaldikedvezmnyrvnyestsrl2Click"_s});
    addLauncherHandlers(entries, launcher, u'D', {u"Szemlyikedvezmnyrvnyestse20121Click"_s});
    addLauncherHandlers(entries, launcher, u'M',
                        {u"NyilatkozatM29M30vlasztsrl1Click"_s, u"NyilatkozatM29M30vlasztsrl2Click"_s});
    addLauncherHandlers(entries, launcher, u'J',
                        {u"Nyilatkozatadjvrsrvnyestsrl1Click"_s, u"Nyilatkozatadjvrsrvnyestsrl2Click"_s});
    addLauncherHandlers(
        entries, launcher, u'n',
        {u"Nyilatkozategybjvedelmekrl20091Click"_s, u"Nyilatkozategybjvedelmekrl20101Click"_s});
    addLauncherHandlers(entries, launcher, u'd', {u"M30feladtxtClick"_s, u"M30feladsatxt09Click"_s});
    addLauncherHandlers(entries, launcher, u'm',
                        {u"Jrulkigazols20031Click"_s, u"Jrulkigazols20091Click"_s,
                         u"Jrulkigazols20101Click"_s, u"Jrulkigazols20111Click"_s});
    addLauncherHandlers(entries, launcher, u'o', {u"Adellegnyilatkozat20121Click"_s});
    addLauncherHandlers(entries, launcher, u'p', {u"Egyszerstettadellegnyilatkozat20121Click"_s});

    const QString yearEnd = u"TfLista2"_s;
    for (int i = 3; i <= 6; ++i)
        addLauncherHandlers(entries, yearEnd, u'M', {u"NyilatkozatM29M30vlasztsrl%1Click"_s.arg(i)});
    addLauncherHandlers(entries, yearEnd, u'M', {u"NyilatkozatNy29M30vlasztsa1Click"_s});
    for (int i = 3; i <= 11; ++i)
        addLauncherHandlers(entries, yearEnd, u'G',
                            {u"Nyilatkozatcsaldikedvezmnyrvnyestsrl%1Click"_s.arg(i)});
    return entries;
}

} // namespace

const QList<MenuGroup>& MenuGroups()
{
    static const QList<MenuGroup> groups{
        {u"szervezet1"_s, u"Szervezet"_s, {}, {}, true, false, false, {}},
        {u"Munkakr1"_s, u"Munkakör"_s, u"szervezet1"_s, {}, false, false, false, {}},
        {u"Toborzs1"_s, u"Toborzás"_s, {}, {}, true, false, false, {}},
        {u"Trzs1"_s, u"Törzs"_s, {}, u"MENU_TORZS"_s, false, false, false, {}},
        {u"Trzslistk2"_s, u"Törzslisták"_s, u"Trzs1"_s, u"MENU_TORZSLISTA"_s, false, false, false, {}},
        {u"Szmfejts1"_s, u"Számfejtés"_s, {}, u"MENU_SZAMFEJTES"_s, false, false, true, u"számf."_s},
        {u"Tppnzszmfejts1"_s, u"TB ellátások"_s, u"Szmfejts1"_s, u"MENU_TB"_s, false, false, false, {}},
        {u"Zrs1"_s, u"Zárás"_s, {}, u"MENU_ZARAS"_s, false, false, false, u"ééll"_s},
        {u"Kifizets1"_s, u"Kifizetés"_s, {}, u"MENU_KIFIZETES"_s, false, false, false, {}},
        {u"Knyvels1"_s, u"Könyvelés"_s, {}, u"MENU_KONYVELES"_s, false, false, false, {}},
        {u"Flnyvifelads1"_s, u"Főkönyvi feladás"_s, u"Knyvels1"_s, {}, false, false, false, {}},
        {u"Listk1"_s, u"Lekérdezések"_s, {}, u"MENU_LEKERDEZESEK"_s, false, false, false, {}},
        {u"Analitikk1"_s, u"Analitikák"_s, u"Listk1"_s, {}, false, false, false, {}},
        {u"Statisztikk1"_s, u"Statisztikák"_s, u"Listk1"_s, {}, false, false, false, {}},
        {u"Egyedilistk1"_s, u"Egyedi listák"_s, u"Listk1"_s, {}, false, false, false, {}},
        {u"DYXOR1"_s, u"Diákfoglalkoztatás"_s, {}, u"MENU_DYXOR1"_s, true, true, false, {}},
        {u"Ad1"_s, u"Éves adatszolgáltatás"_s, {}, u"MENU_EVESADAT"_s, false, false, false, {}},
        {u"Ad2"_s, u"Adó"_s, u"Ad1"_s, {}, false, false, false, {}},
        {u"N20211"_s, u"2023"_s, u"Ad2"_s, {}, false, false, false, {}},
        {u"N2021"_s, u"2022"_s, u"Ad2"_s, {}, false, false, false, {}},
        {u"Jrulk1"_s, u"Járulék "_s, u"Ad1"_s, {}, false, false, false, {}},
        {u"Munkaerfejleszts1"_s, u"Munkaerő fejlesztés"_s, {}, {}, true, false, false, {}},
        {u"Egynifejlesztsiterv1"_s,
         u"Egyéni fejlesztési terv"_s,
         u"Munkaerfejleszts1"_s,
         {},
         false,
         false,
         false,
         {}},
        {u"Rendezvnyszervezs1"_s,
         u"Rendezvény szervezés"_s,
         u"Munkaerfejleszts1"_s,
         {},
         false,
         false,
         false,
         {}},
        {u"Feladsok1"_s, u"Export/Import"_s, {}, u"MENU_FELADASOK"_s, false, false, false, {}},
        {u"Szervz1"_s, u"Szervíz"_s, {}, u"MENU_SZERVIZ"_s, false, false, false, {}},
        {u"BelltsokI3"_s, u"Beállítások"_s, u"Szervz1"_s, {}, false, false, false, {}},
        {u"Menu"_s, u"Jogok"_s, {}, {}, false, false, false, {}},
        {u"Kilps1"_s, u"Segítség"_s, {}, {}, false, false, false, {}},
    };
    return groups;
}

const QList<MenuAction>& MenuActions()
{
    static const QList<MenuAction> actions{
        {u"aJogcimtorzs"_s, u"Törzs"_s, u"Jogcímtörzs"_s, u"aJogcimtorzsExecute"_s, u"AJOGCIMTORZS"_s},
        {u"aSzemelytorzs"_s, u"Törzs"_s, u"Szemelytörzs"_s, u"aSzemelytorzsExecute"_s, u"ASZEMELYTORZS"_s},
        {u"aBerszamfejt"_s, u"Számfejtés"_s, u"Bérszámfejtés"_s, u"aBerszamfejtExecute"_s, {}},
        {u"aKifiz"_s, u"Kifizetes"_s, u"Kifizetés"_s, u"aKifizExecute"_s, u"AKIFIZ"_s},
        {u"aKifizMF"_s, u"Kifizetes"_s, u"Elmaradt utalások ismétlése"_s, u"aKifizMFExecute"_s,
         u"AKIFIZMF"_s},
        {u"aEjog"_s, u"Jog"_s, u"Elemi jog"_s, u"aEjogExecute"_s, {}},
        {u"aCsoport"_s, u"Jog"_s, u"Csoport karbantartás"_s, u"aCsoportExecute"_s, {}},
        {u"aEjogCsoport"_s, u"Jog"_s, u"Elemi jog - csoport összerendelés"_s, u"aEjogCsoportExecute"_s, {}},
        {u"aCsoportUser"_s, u"Jog"_s, u"Csoport-User összerendelés"_s, u"aCsoportUserExecute"_s, {}},
        {u"aKiflis"_s, u"Kifizetes"_s, u"Egyéni elszámoló lap"_s, u"aKiflisExecute"_s, u"AKIFLIS"_s},
        {u"aAlairo"_s, u"Kifizetes"_s, u"Aláíró lista"_s, u"aAlairoExecute"_s, u"AALAIRO"_s},
        {u"aOsszesito"_s, u"Kifizetes"_s, u"Összesítő"_s, u"aOsszesitoExecute"_s, u"AOSSZESITO"_s},
        {u"aCimlet"_s, u"Kifizetes"_s, u"Címletjegyzék"_s, u"aCimletExecute"_s, u"ACIMLET"_s},
        {u"aKodkarb"_s, u"Törzs"_s, u"Kódállományok karbantartása"_s, u"aKodkarbExecute"_s, u"AKODKARB"_s},
        {u"aGyerektorzs"_s, u"Törzs"_s, u"Gyerektörzs"_s, u"aGyerektorzsExecute"_s, u"AGYEREKTORZS"_s},
        {u"aSegitseg"_s, u"Segitseg"_s, u"Segítség"_s, u"aSegitsegExecute"_s, {}},
        {u"aPeldanyValtas"_s, u"Segitseg"_s, u"Példány váltás"_s, u"aPeldanyValtasExecute"_s, {}},
        {u"aNevjegy"_s, u"Segitseg"_s, u"Névjegy"_s, u"aNevjegyExecute"_s, {}},
        {u"aTbElozmeny"_s, u"TB Ellátások"_s, u"Előzmények"_s, u"aTbElozmenyExecute"_s, u"ATBELOZMENY"_s},
        {u"aTappenz"_s, u"TB Ellátások"_s, u"Keresőképtelenség"_s, u"aTappenzExecute"_s, u"ATAPPENZ"_s},
        {u"aIdokeret"_s, u"Számfejtés"_s, u"Időkeret"_s, u"aIdokeretExecute"_s, u"AIDOKERET"_s},
        {u"aKilepes"_s, u"Segitseg"_s, u"Kilépés"_s, u"aKilepesExecute"_s, {}},
    };
    return actions;
}

const QList<MenuEntry>& MenuEntries()
{
    static const QList<MenuEntry> entries = [] {
        QList<MenuEntry> all = boundEntries();
        all.append(unboundEntries());
        return all;
    }();
    return entries;
}

const MenuGroup* FindGroup(const QString& objectName)
{
    for (const MenuGroup& group : MenuGroups()) {
        if (group.objectName == objectName)
            return &group;
    }
    return nullptr;
}

const MenuAction* FindAction(const QString& name)
{
    for (const MenuAction& action : MenuActions()) {
        if (action.name == name)
            return &action;
    }
    return nullptr;
}

const MenuEntry* FindEntry(const QString& handler)
{
    static const QHash<QString, const MenuEntry*> byHandler = [] {
        QHash<QString, const MenuEntry*> index;
        for (const MenuEntry& entry : MenuEntries())
            index.insert(entry.handler, &entry);
        return index;
    }();
    return byHandler.value(handler);
}

const MenuEntry* FindEntryByObject(const QString& objectName)
{
    if (objectName.isEmpty())
        return nullptr;
    for (const MenuEntry& entry : MenuEntries()) {
        if (entry.objectName == objectName)
            return &entry;
    }
    return nullptr;
}

Precondition PreconditionOf(const QString& key)
{
    static const QHash<QString, Precondition> table{
        {u"KIFIZETO"_s, {u"KIFIZETO"_s, u"Még nincs felvéve egy kifizető hely sem a kódok között"_s, true}},
        {u"SZERVHELY"_s, {u"SZERVHELY"_s, u"Még nincs felvéve egy szervezi hely sem a kódok között"_s, true}},
        {u"FEOR"_s, {u"FEOR"_s, u"Még nincs felvéve egy FEOR szám sem a kódok között"_s, true}},
        {u"SZEMELY"_s, {u"SZEMELY"_s, u"Még nincs felvéve egy személy sem a személytörzsbe"_s, true}},
        {u"JOGCIM"_s, {u"JOGCIM"_s, u"Még nincs felvéve egy jogcím sem a jogcímtörzsbe"_s, true}},
        {u"BANKKOD"_s, {u"BANKKOD"_s, u"Nincs még egy bank sem felvéve a banktörzsbe!"_s, false}},
        {u"KILEPETTD"_s, {u"KILEPETTD"_s, u"Nincs kilépett dolgozó!"_s, false}},
        {u"EJOG"_s, {u"EJOG"_s, u"Nincs még egy elemi jog sem felvéve a törzsbe!"_s, false}},
        {u"ECSOPORT"_s, {u"ECSOPORT"_s, u"Nincs még egy elemi csoport sem felvéve a törzsbe!"_s, false}},
    };
    return table.value(key, Precondition{key, {}, false});
}

Precondition TaxYearPrecondition(int year, bool longRefusal)
{
    return Precondition{u"ZRK_ADO_GYF%1"_s.arg(year), longRefusal ? LongTaxYearRefusal : ShortTaxYearRefusal,
                        false};
}

} // namespace mainmenu
