/*
 * Keeps a hand-written list of menu handlers in step with the handlers that still have no window
 * registered. The single test fills a fresh MenuTargets through RegisterMenuTargets(), asks
 * HandlersAwaitingWindows() what is left, and compares that result with awaitingWindows in both
 * directions. A handler found on one side only fails the test, so registering a window and
 * shortening the list belong in the same change. The class names above the groups in the list are
 * plain comments that no check reads.
 */
#include "core/menu/MenuTargets.h"
#include "core/startup/StartupMenuTargets.h"

#include <gtest/gtest.h>

namespace {

// The entries whose window is not built yet and that open the placeholder window instead. The list
// only shrinks: a window that joins the program is registered in StartupMenuTargets.cpp and its
// entries leave this list.
const QStringList awaitingWindows{
    // TfrmAlapHiv
    QStringLiteral("Szervezetistruktra1Click"),
    // TfSzt1
    QStringLiteral("aSzemelytorzsExecute"),
    // TfJt
    QStringLiteral("aJogcimtorzsExecute"),
    // Tfkodok
    QStringLiteral("aKodkarbExecute"),
    // TfGyerektorzs
    QStringLiteral("aGyerektorzsExecute"),
    // TfSztlista
    QStringLiteral("Szemlytrzslista1Click"),
    // TfJtlista
    QStringLiteral("Jogcmtrzslista1Click"),
    // TfBankszamos
    QStringLiteral("Benkszmoslista1Click"),
    // TfKodtarlista
    QStringLiteral("Kdlista1Click"),
    // TfSzamfejtes
    QStringLiteral("aBerszamfejtExecute"),
    QStringLiteral("Brszmfejtselre1Click"),
    // TfTbalap
    QStringLiteral("aTbElozmenyExecute"),
    // TfTappenz
    QStringLiteral("aTappenzExecute"),
    // TfTbStatjel
    QStringLiteral("Statisztikaijelents1Click"),
    // TfIdokeret
    QStringLiteral("aIdokeretExecute"),
    // TfKifzarA
    QStringLiteral("Brszmfejtszrsa1Click"),
    // TfKifzarB
    QStringLiteral("Esetibrszmfejtszrsa1Click"),
    // TfHozar
    QStringLiteral("Hnapzrsa1Click"),
    // TfKifzar_tarolt
    QStringLiteral("vzrsa1Click"),
    QStringLiteral("Felkszlsa2010esvre1Click"),
    QStringLiteral("N2010esvzrsa1Click"),
    QStringLiteral("N2010readatptls1Click"),
    QStringLiteral("N2010esalapszabadsgismteltmegllaptsa1Click"),
    // TfLista2
    QStringLiteral("N2013asvhezsegtsg1Click"),
    QStringLiteral("Jrulkigazols20121Click"),
    QStringLiteral("NyilatkozatM29M30vlasztsrl3Click"),
    QStringLiteral("NyilatkozatM29M30vlasztsrl4Click"),
    QStringLiteral("NyilatkozatM29M30vlasztsrl5Click"),
    QStringLiteral("NyilatkozatM29M30vlasztsrl6Click"),
    QStringLiteral("NyilatkozatNy29M30vlasztsa1Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl3Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl4Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl5Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl6Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl7Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl8Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl9Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl10Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl11Click"),
    // TfZarmegtek
    QStringLiteral("Zrsokmegjegyzsei2Click"),
    QStringLiteral("Visszalps1Click"),
    QStringLiteral("zarmegtekClick"),
    // TfKiflis
    QStringLiteral("aKiflisExecute"),
    QStringLiteral("aAlairoExecute"),
    QStringLiteral("aOsszesitoExecute"),
    QStringLiteral("aCimletExecute"),
    QStringLiteral("Kifizetsiutalvny1Click"),
    // TfOtpgiro
    QStringLiteral("aKifizExecute"),
    QStringLiteral("aKifizMFExecute"),
    // TfMnypfelad
    QStringLiteral("Magnnyugdjpnztrnak2Click"),
    // TfKoBeallit
    QStringLiteral("Belltsok1Click"),
    // TfSzlatuk
    QStringLiteral("Szmlaszmokkarbantartsa1Click"),
    // TfFkSzlalist
    QStringLiteral("Listaszmlaszmok1Click"),
    // TfKoJogcbea
    QStringLiteral("Jogcmekkarbantartsa1Click"),
    // TfKonyvfelad1
    QStringLiteral("LibraComMrleg1Click"),
    QStringLiteral("LibraComMrleg2Click"),
    QStringLiteral("Feladsxls1Click"),
    QStringLiteral("Kulcsfelads1Click"),
    // TfFeladIsm
    QStringLiteral("Varialnak1Click"),
    QStringLiteral("teles1Click"),
    // TfKonyvfelad2
    QStringLiteral("SBOfelads1Click"),
    // TfBerfelo
    QStringLiteral("Brfeloszts1Click"),
    // TfUjrakonyvel
    QStringLiteral("jraknyvels1Click"),
    // TKonyvel_szemely
    QStringLiteral("konyvelesi_tetelekClick"),
    // TfLista1
    QStringLiteral("Brsadkarton1Click"),
    QStringLiteral("Szabadsganalitika1Click"),
    QStringLiteral("TavolletidijClick"),
    QStringLiteral("rtestaszabadsgokrl1Click"),
    QStringLiteral("Elvrtbremels2012re1Click"),
    QStringLiteral("Nyilatkozatcsaldiadkedvezmnyrvnyestsrl1Click"),
    QStringLiteral("Nyilatkozatcsaldiadkedvezmnyrvnyestsrl2Click"),
    QStringLiteral("jrahalmozs1Click"),
    QStringLiteral("N200916hadjraszmolsa1Click"),
    QStringLiteral("N200916hadvisszagyjtse1Click"),
    QStringLiteral("NevekkarbantartsaSzkzkmiatt1Click"),
    QStringLiteral("Brszmfejtszrsa2Click"),
    QStringLiteral("Esetibrszmfejtszrsa2Click"),
    QStringLiteral("ListkM30M291Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl1Click"),
    QStringLiteral("Nyilatkozatcsaldikedvezmnyrvnyestsrl2Click"),
    QStringLiteral("Szemlyikedvezmnyrvnyestse20121Click"),
    QStringLiteral("NyilatkozatM29M30vlasztsrl1Click"),
    QStringLiteral("NyilatkozatM29M30vlasztsrl2Click"),
    QStringLiteral("Nyilatkozatadjvrsrvnyestsrl1Click"),
    QStringLiteral("Nyilatkozatadjvrsrvnyestsrl2Click"),
    QStringLiteral("Nyilatkozategybjvedelmekrl20091Click"),
    QStringLiteral("Nyilatkozategybjvedelmekrl20101Click"),
    QStringLiteral("M30feladtxtClick"),
    QStringLiteral("M30feladsatxt09Click"),
    QStringLiteral("Jrulkigazols20031Click"),
    QStringLiteral("Jrulkigazols20091Click"),
    QStringLiteral("Jrulkigazols20101Click"),
    QStringLiteral("Jrulkigazols20111Click"),
    QStringLiteral("Adellegnyilatkozat20121Click"),
    QStringLiteral("Egyszerstettadellegnyilatkozat20121Click"),
    // TfOsszesito
    QStringLiteral("Brsszest1Click"),
    QStringLiteral("JogcmanalitikaII2Click"),
    QStringLiteral("JogcmanalitikaII1Click"),
    QStringLiteral("IdadatanalitikaII1Click"),
    QStringLiteral("Jrulkokbontsa1Click"),
    QStringLiteral("Startkrtysok1Click"),
    QStringLiteral("Havimunkagyiadatok1Click"),
    QStringLiteral("HavimunkagyiadatoIk1Click"),
    QStringLiteral("StatisztikaII1Click"),
    QStringLiteral("Jelenltiv1Click"),
    QStringLiteral("vesbradatokExcelbe1Click"),
    // TfKilep
    QStringLiteral("Kilpdolgoz1Click"),
    QStringLiteral("Jvedelemigazols1Click"),
    QStringLiteral("Munkbajrs1Click"),
    // TfJcAnal
    QStringLiteral("JogcmanalitikaI1Click"),
    QStringLiteral("IdadatanalitikaI1Click"),
    QStringLiteral("Jrulkanalitika1Click"),
    QStringLiteral("JarulekanalitikaI2Click"),
    QStringLiteral("tvtelijegyzk1Click"),
    // TfStatRehab
    QStringLiteral("Rehabstatisztika1Click"),
    // TfMnyptagok
    QStringLiteral("Magnnyugdjpnztsitagok1Click"),
    QStringLiteral("nkntesnyugdjpnztritagok1Click"),
    // TfAdonemutalas
    QStringLiteral("AdonemekutalasaClick"),
    // TfEgyezteto_lista
    QStringLiteral("a1Click"),
    // Tf08
    QStringLiteral("N06081Click"),
    // Tf08ossz
    QStringLiteral("N0708szesen1Click"),
    // TfLista_fej
    QStringLiteral("Szerkeszthetlistk2Click"),
    // TfDyx_Ber
    QStringLiteral("rzs1Click"),
    QStringLiteral("Adatokfogadsa2Click"),
    QStringLiteral("rzsadatokfoadsa1Click"),
    QStringLiteral("Cgtrzstvtel1Click"),
    // TfCegtorzs
    QStringLiteral("Idegencgtrzs1Click"),
    // TfDyx_Telj
    QStringLiteral("eljestsadatfelvitele1Click"),
    // TfAdo_gyf
    QStringLiteral("Belltsok3Click"),
    QStringLiteral("GyjtsM30asnyomtatsa2Click"),
    QStringLiteral("Belltsok11Click"),
    QStringLiteral("Belltsok10Click"),
    QStringLiteral("Belltsok9Click"),
    QStringLiteral("Belltsok8Click"),
    QStringLiteral("Belltsok7Click"),
    QStringLiteral("Belltsok6Click"),
    QStringLiteral("Belltsok5Click"),
    QStringLiteral("Belltsok4Click"),
    QStringLiteral("Belltsok2012Click"),
    QStringLiteral("Belltsok2010Click"),
    QStringLiteral("Belltsok2009Click"),
    // TfAdo_tetel
    QStringLiteral("GyjtsM30asnyomtatsa1Click"),
    QStringLiteral("GyjtsM30asnyomtatsa3Click"),
    QStringLiteral("Gyjtsnyomtats7Click"),
    QStringLiteral("Gyjtsnyomtats6Click"),
    QStringLiteral("Gyjtsnyomtats5Click"),
    QStringLiteral("Gyjtsnyomtats4Click"),
    QStringLiteral("Gyjtsnyomtats3Click"),
    QStringLiteral("Gyjtsnyomtats2Click"),
    QStringLiteral("Gyjtsnyomtats1Click"),
    QStringLiteral("GyjtsListk2010Click"),
    QStringLiteral("GyjtsListk1Click"),
    QStringLiteral("Gyjtsa2003viadatokbl1Click"),
    // TfFogadas
    QStringLiteral("Adatokfogadsa1Click"),
    QStringLiteral("Kiments2Click"),
    // TfTelepit
    QStringLiteral("Telepts1Click"),
    // TfTelepitSzAlapok
    QStringLiteral("BelltsokI2Click"),
    // TfTelepitTulora
    QStringLiteral("BelltsokI1Click"),
    // TfTelepitAlapokSzamok
    QStringLiteral("Szmfejtsialapadatok1Click"),
    // TfTelepitSzazalekok
    QStringLiteral("Beallitasok4Click"),
    // TfTelepitJarSzaz
    QStringLiteral("Belpdologzjrulksszegei1Click"),
    // TfBeallitapehbankszamlaszamok
    QStringLiteral("Bankszmlaszmok1Click"),
    // TfEgyezteto_lista_beallitasi
    QStringLiteral("hablaty1Click"),
    // TfTelepmnyp
    QStringLiteral("Magnnyugdjpnztrifelads1Click"),
    // TfParam
    QStringLiteral("Belltsok2Click"),
    // TfNaptarkarb
    QStringLiteral("Naptrkarbantarts1Click"),
    // TfMunkarend
    QStringLiteral("Munkarendtrzs1Click"),
    // Tkonvert
    QStringLiteral("Konvertls1Click"),
    // TfPld
    QStringLiteral("mPldClick"),
    // TfUser
    QStringLiteral("mUsrClick"),
    // TfPldUser
    QStringLiteral("mOsszeClick"),
    // TfEjog
    QStringLiteral("aEjogExecute"),
    // TfCsoport
    QStringLiteral("aCsoportExecute"),
    // TfEjogCsoport
    QStringLiteral("aEjogCsoportExecute"),
    // TfCsoportUser
    QStringLiteral("aCsoportUserExecute"),
    // TfHelp
    QStringLiteral("aSegitsegExecute"),
    // TfTbszt1
    QStringLiteral("Csaldiptlk1Click"),
    // TfUjrahalm
    QStringLiteral("jrahalmozs2Click"),
    // TfNyenyi
    QStringLiteral("NYENYIfelads1Click"),
    QStringLiteral("NYENYIfelads20081Click"),
    QStringLiteral("Nyenyi20091Click"),
};

// Two one-way checks together require both lists to hold the same handlers. Order does not matter
// and a handler listed twice goes unnoticed, because contains() only asks for presence. Renaming a
// handler that still waits fails twice: the new name is missing from awaitingWindows, and the old
// one is missing from the actual result. The expectations do not stop the test, so one run reports
// all the differences at once.
TEST(PlaceholderEntries, OnlyTheListedEntriesStillOpenThePlaceholder)
{
    // A local object starts without registrations made by other tests, so the result depends only
    // on the call that follows.
    mainmenu::MenuTargets targets;
    // Has to run before the query below. The handlers still waiting are worked out from what is
    // registered in this object, so with the two calls swapped, handlers that do have a window
    // would be reported as waiting too.
    RegisterMenuTargets(targets);
    // Kept const so that the range loop below iterates over the shared data; on a non-const Qt
    // list, begin() may detach and copy it.
    const QStringList actual = mainmenu::HandlersAwaitingWindows(targets);
    // Catches a handler that waits for a window without being listed, for example one just added
    // to the menu with no registration, or one struck from the list too early. Adding the name to
    // awaitingWindows would silence the failure but break the rule that the list only shrinks,
    // which is why the message asks for a registration.
    for (const QString& handler : actual)
        EXPECT_TRUE(awaitingWindows.contains(handler))
            << handler.toStdString() << " opens the placeholder: register its window instead";
    // Catches the stale entries. Once the window of aSegitsegExecute is registered, that handler
    // drops out of actual: the loop above still passes, and this one fails until the name is
    // deleted from the list. Where several handlers stand under one class, each is checked by
    // itself. If all five under TfKiflis gain their window and only four are removed, the fifth is
    // still reported by name.
    for (const QString& handler : awaitingWindows)
        EXPECT_TRUE(actual.contains(handler))
            << handler.toStdString() << " opens its window now: remove it from the list";
}

} // namespace
