#include "core/menu/MenuTargets.h"
#include "core/startup/StartupMenuTargets.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The entries whose window is not built yet and that open the placeholder window instead. The list
// only shrinks: a window that joins the program is registered in StartupMenuTargets.cpp and its
// entries leave this list.
const QStringList awaitingWindows{
    // TfrmAlapHiv
    u"Szervezetistruktra1Click"_s,
    // TfSzt1
    u"aSzemelytorzsExecute"_s,
    // TfJt
    u"aJogcimtorzsExecute"_s,
    // Tfkodok
    u"aKodkarbExecute"_s,
    // TfGyerektorzs
    u"aGyerektorzsExecute"_s,
    // TfSztlista
    u"Szemlytrzslista1Click"_s,
    // TfJtlista
    u"Jogcmtrzslista1Click"_s,
    // TfBankszamos
    u"Benkszmoslista1Click"_s,
    // TfKodtarlista
    u"Kdlista1Click"_s,
    // TfSzamfejtes
    u"aBerszamfejtExecute"_s,
    u"Brszmfejtselre1Click"_s,
    // TfTbalap
    u"aTbElozmenyExecute"_s,
    // TfTappenz
    u"aTappenzExecute"_s,
    // TfTbStatjel
    u"Statisztikaijelents1Click"_s,
    // TfIdokeret
    u"aIdokeretExecute"_s,
    // TfKifzarA
    u"Brszmfejtszrsa1Click"_s,
    // TfKifzarB
    u"Esetibrszmfejtszrsa1Click"_s,
    // TfHozar
    u"Hnapzrsa1Click"_s,
    // TfKifzar_tarolt
    u"vzrsa1Click"_s,
    u"Felkszlsa2010esvre1Click"_s,
    u"N2010esvzrsa1Click"_s,
    u"N2010readatptls1Click"_s,
    u"N2010esalapszabadsgismteltmegllaptsa1Click"_s,
    // TfLista2
    u"N2013asvhezsegtsg1Click"_s,
    u"Jrulkigazols20121Click"_s,
    u"NyilatkozatM29M30vlasztsrl3Click"_s,
    u"NyilatkozatM29M30vlasztsrl4Click"_s,
    u"NyilatkozatM29M30vlasztsrl5Click"_s,
    u"NyilatkozatM29M30vlasztsrl6Click"_s,
    u"NyilatkozatNy29M30vlasztsa1Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl3Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl4Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl5Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl6Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl7Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl8Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl9Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl10Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl11Click"_s,
    // TfZarmegtek
    u"Zrsokmegjegyzsei2Click"_s,
    u"Visszalps1Click"_s,
    u"zarmegtekClick"_s,
    // TfKiflis
    u"aKiflisExecute"_s,
    u"aAlairoExecute"_s,
    u"aOsszesitoExecute"_s,
    u"aCimletExecute"_s,
    u"Kifizetsiutalvny1Click"_s,
    // TfOtpgiro
    u"aKifizExecute"_s,
    u"aKifizMFExecute"_s,
    // TfMnypfelad
    u"Magnnyugdjpnztrnak2Click"_s,
    // TfKoBeallit
    u"Belltsok1Click"_s,
    // TfSzlatuk
    u"Szmlaszmokkarbantartsa1Click"_s,
    // TfFkSzlalist
    u"Listaszmlaszmok1Click"_s,
    // TfKoJogcbea
    u"Jogcmekkarbantartsa1Click"_s,
    // TfKonyvfelad1
    u"LibraComMrleg1Click"_s,
    u"LibraComMrleg2Click"_s,
    u"Feladsxls1Click"_s,
    u"Kulcsfelads1Click"_s,
    // TfFeladIsm
    u"Varialnak1Click"_s,
    u"teles1Click"_s,
    // TfKonyvfelad2
    u"SBOfelads1Click"_s,
    // TfBerfelo
    u"Brfeloszts1Click"_s,
    // TfUjrakonyvel
    u"jraknyvels1Click"_s,
    // TKonyvel_szemely
    u"konyvelesi_tetelekClick"_s,
    // TfLista1
    u"Brsadkarton1Click"_s,
    u"Szabadsganalitika1Click"_s,
    u"TavolletidijClick"_s,
    u"rtestaszabadsgokrl1Click"_s,
    u"Elvrtbremels2012re1Click"_s,
    u"Nyilatkozatcsaldiadkedvezmnyrvnyestsrl1Click"_s,
    u"Nyilatkozatcsaldiadkedvezmnyrvnyestsrl2Click"_s,
    u"jrahalmozs1Click"_s,
    u"N200916hadjraszmolsa1Click"_s,
    u"N200916hadvisszagyjtse1Click"_s,
    u"NevekkarbantartsaSzkzkmiatt1Click"_s,
    u"Brszmfejtszrsa2Click"_s,
    u"Esetibrszmfejtszrsa2Click"_s,
    u"ListkM30M291Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl1Click"_s,
    u"Nyilatkozatcsaldikedvezmnyrvnyestsrl2Click"_s,
    u"Szemlyikedvezmnyrvnyestse20121Click"_s,
    u"NyilatkozatM29M30vlasztsrl1Click"_s,
    u"NyilatkozatM29M30vlasztsrl2Click"_s,
    u"Nyilatkozatadjvrsrvnyestsrl1Click"_s,
    u"Nyilatkozatadjvrsrvnyestsrl2Click"_s,
    u"Nyilatkozategybjvedelmekrl20091Click"_s,
    u"Nyilatkozategybjvedelmekrl20101Click"_s,
    u"M30feladtxtClick"_s,
    u"M30feladsatxt09Click"_s,
    u"Jrulkigazols20031Click"_s,
    u"Jrulkigazols20091Click"_s,
    u"Jrulkigazols20101Click"_s,
    u"Jrulkigazols20111Click"_s,
    u"Adellegnyilatkozat20121Click"_s,
    u"Egyszerstettadellegnyilatkozat20121Click"_s,
    // TfOsszesito
    u"Brsszest1Click"_s,
    u"JogcmanalitikaII2Click"_s,
    u"JogcmanalitikaII1Click"_s,
    u"IdadatanalitikaII1Click"_s,
    u"Jrulkokbontsa1Click"_s,
    u"Startkrtysok1Click"_s,
    u"Havimunkagyiadatok1Click"_s,
    u"HavimunkagyiadatoIk1Click"_s,
    u"StatisztikaII1Click"_s,
    u"Jelenltiv1Click"_s,
    u"vesbradatokExcelbe1Click"_s,
    // TfKilep
    u"Kilpdolgoz1Click"_s,
    u"Jvedelemigazols1Click"_s,
    u"Munkbajrs1Click"_s,
    // TfJcAnal
    u"JogcmanalitikaI1Click"_s,
    u"IdadatanalitikaI1Click"_s,
    u"Jrulkanalitika1Click"_s,
    u"JarulekanalitikaI2Click"_s,
    u"tvtelijegyzk1Click"_s,
    // TfStatRehab
    u"Rehabstatisztika1Click"_s,
    // TfMnyptagok
    u"Magnnyugdjpnztsitagok1Click"_s,
    u"nkntesnyugdjpnztritagok1Click"_s,
    // TfAdonemutalas
    u"AdonemekutalasaClick"_s,
    // TfEgyezteto_lista
    u"a1Click"_s,
    // Tf08
    u"N06081Click"_s,
    // Tf08ossz
    u"N0708szesen1Click"_s,
    // TfLista_fej
    u"Szerkeszthetlistk2Click"_s,
    // TfDyx_Ber
    u"rzs1Click"_s,
    u"Adatokfogadsa2Click"_s,
    u"rzsadatokfoadsa1Click"_s,
    u"Cgtrzstvtel1Click"_s,
    // TfCegtorzs
    u"Idegencgtrzs1Click"_s,
    // TfDyx_Telj
    u"eljestsadatfelvitele1Click"_s,
    // TfAdo_gyf
    u"Belltsok3Click"_s,
    u"GyjtsM30asnyomtatsa2Click"_s,
    u"Belltsok11Click"_s,
    u"Belltsok10Click"_s,
    u"Belltsok9Click"_s,
    u"Belltsok8Click"_s,
    u"Belltsok7Click"_s,
    u"Belltsok6Click"_s,
    u"Belltsok5Click"_s,
    u"Belltsok4Click"_s,
    u"Belltsok2012Click"_s,
    u"Belltsok2010Click"_s,
    u"Belltsok2009Click"_s,
    // TfAdo_tetel
    u"GyjtsM30asnyomtatsa1Click"_s,
    u"GyjtsM30asnyomtatsa3Click"_s,
    u"Gyjtsnyomtats7Click"_s,
    u"Gyjtsnyomtats6Click"_s,
    u"Gyjtsnyomtats5Click"_s,
    u"Gyjtsnyomtats4Click"_s,
    u"Gyjtsnyomtats3Click"_s,
    u"Gyjtsnyomtats2Click"_s,
    u"Gyjtsnyomtats1Click"_s,
    u"GyjtsListk2010Click"_s,
    u"GyjtsListk1Click"_s,
    u"Gyjtsa2003viadatokbl1Click"_s,
    // TfFogadas
    u"Adatokfogadsa1Click"_s,
    u"Kiments2Click"_s,
    // TfTelepit
    u"Telepts1Click"_s,
    // TfTelepitSzAlapok
    u"BelltsokI2Click"_s,
    // TfTelepitTulora
    u"BelltsokI1Click"_s,
    // TfTelepitAlapokSzamok
    u"Szmfejtsialapadatok1Click"_s,
    // TfTelepitSzazalekok
    u"Beallitasok4Click"_s,
    // TfTelepitJarSzaz
    u"Belpdologzjrulksszegei1Click"_s,
    // TfBeallitapehbankszamlaszamok
    u"Bankszmlaszmok1Click"_s,
    // TfEgyezteto_lista_beallitasi
    u"hablaty1Click"_s,
    // TfTelepmnyp
    u"Magnnyugdjpnztrifelads1Click"_s,
    // TfParam
    u"Belltsok2Click"_s,
    // TfNaptarkarb
    u"Naptrkarbantarts1Click"_s,
    // TfMunkarend
    u"Munkarendtrzs1Click"_s,
    // Tkonvert
    u"Konvertls1Click"_s,
    // TfPld
    u"mPldClick"_s,
    // TfUser
    u"mUsrClick"_s,
    // TfPldUser
    u"mOsszeClick"_s,
    // TfEjog
    u"aEjogExecute"_s,
    // TfCsoport
    u"aCsoportExecute"_s,
    // TfEjogCsoport
    u"aEjogCsoportExecute"_s,
    // TfCsoportUser
    u"aCsoportUserExecute"_s,
    // TfHelp
    u"aSegitsegExecute"_s,
    // TfTbszt1
    u"Csaldiptlk1Click"_s,
    // TfUjrahalm
    u"jrahalmozs2Click"_s,
    // TfNyenyi
    u"NYENYIfelads1Click"_s,
    u"NYENYIfelads20081Click"_s,
    u"Nyenyi20091Click"_s,
};

TEST(PlaceholderEntries, OnlyTheListedEntriesStillOpenThePlaceholder)
{
    mainmenu::MenuTargets targets;
    RegisterMenuTargets(targets);
    const QStringList actual = mainmenu::HandlersAwaitingWindows(targets);
    for (const QString& handler : actual)
        EXPECT_TRUE(awaitingWindows.contains(handler))
            << handler.toStdString() << " opens the placeholder: register its window instead";
    for (const QString& handler : awaitingWindows)
        EXPECT_TRUE(actual.contains(handler))
            << handler.toStdString() << " opens its window now: remove it from the list";
}

} // namespace
