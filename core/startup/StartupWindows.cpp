#include "core/startup/StartupWindows.h"

#include "core/filter/Tfksztszures.h"
#include "core/instance/TfUjPeldany.h"
#include "core/picklist/TfAltszur.h"
#include "core/search/TfrmFullKeres.h"
#include "core/status/TfAllapot.h"
#include "core/status/TfNevjegy.h"
#include "core/status/TfTurelem.h"
#include "core/status/Tfplacebo.h"
#include "core/ui/TfSzovegBe.h"
#include "core/ui/TfrmDialogus.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "core/worklist/TfSzt1_rep.h"
#include "core/worklist/Tfr3megnez.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The factory of every start-up window that this program has. A window joins the start-up by one
// line here; the orders below decide when it is created.
const QHash<QString, std::function<QWidget*()>>& factories()
{
    static const QHash<QString, std::function<QWidget*()>> table{
        {u"TfrmDialogus"_s, [] { return new TfrmDialogus; }},
        {u"TfSzovegBe"_s, [] { return new TfSzovegBe; }},
        {u"Tfplacebo"_s, [] { return new Tfplacebo; }},
        {u"TfNevjegy"_s, [] { return new TfNevjegy; }},
        {u"TfTurelem"_s, [] { return new TfTurelem; }},
        {u"TfAllapot"_s, [] { return new TfAllapot; }},
        {u"TfUjPeldany"_s, [] { return new TfUjPeldany; }},
        {u"TfrmFullKeres"_s, [] { return new TfrmFullKeres; }},
        // The employee filter uses the shared grid search, created before it, and the shared pick
        // list, created after it.
        {u"Tfksztszures"_s, [] {
             auto* filter = new Tfksztszures;
             if (StartupWindows* windows = StartupWindows::current())
                 filter->setGridSearch(windows->find<TfrmFullKeres>());
             return filter;
         }},
        {u"TfAltszur"_s, [] {
             auto* list = new TfAltszur;
             if (StartupWindows* windows = StartupWindows::current()) {
                 if (auto* filter = windows->find<Tfksztszures>())
                     filter->setPickList(list);
             }
             return list;
         }},
        {u"Tfr3megnez"_s, [] { return new Tfr3megnez; }},
        {u"TfSzt1_rep"_s, [] { return new TfSzt1_rep; }},
        {u"TfJcAnal_rep"_s, [] { return new TfJcAnal_rep; }},
    };
    return table;
}

StartupWindows*& currentWindows()
{
    static StartupWindows* windows = nullptr;
    return windows;
}

} // namespace

const QStringList& PreLoginWindowOrder()
{
    static const QStringList order{u"TKonyvel_szemely"_s, u"TfKonyvfelad2"_s};
    return order;
}

const QStringList& StartupWindowOrder()
{
    static const QStringList order{
        u"TfHelp"_s, u"Tkonvert"_s, u"TfrmDialogus"_s, u"TfPszakFelv"_s, u"TfrmFullKeres"_s, u"Tfr3megnez"_s,
        u"TfJtSzures"_s, u"TuJtFelvitel"_s, u"TfIdo"_s, u"TfJtjogcimek"_s, u"TfJt"_s, u"TfSzt1"_s, u"TfSzt1_rep"_s,
        u"TfSztszures"_s, u"TfNaptarkarb"_s, u"TfSzamfejtes"_s, u"TfSzamfszures"_s, u"TfTuloraido"_s, u"Tfkodok"_s,
        u"TfTelepit"_s, u"TfTelepitTulora"_s, u"TfTelepitSzAlapok"_s, u"TUjogcimFelvitel"_s, u"Tfjogcimkereses"_s,
        u"TfKifzarA"_s, u"TfKifzarB"_s, u"TfTarol"_s, u"TfHozar"_s, u"TfKodlista"_s, u"Txjogcim"_s, u"TfBerkarton"_s,
        u"TfKodtarlista"_s, u"Tfplacebo"_s, u"TfKilep"_s, u"TfTelepmnyp"_s, u"TfBerkarton_rep"_s, u"TfKifOssz_rep"_s,
        u"TfKiflis"_s, u"TfKiflis_rep"_s, u"TfJtlista"_s, u"TfJtlista_rep"_s, u"TfSztlista"_s, u"TfSztlista_rep"_s,
        u"TfAlairolista_rep"_s, u"TfBankszamos"_s, u"TfBankszamos_rep"_s, u"TfOsszesito"_s, u"TfOsszesito_rep"_s,
        u"TfOtpgiro"_s, u"TfOtpgiro_rep"_s, u"TfOtpgiro_file"_s, u"TfMnypfelad"_s, u"TfMnypfelad_rep"_s,
        u"TfMnypfelad_file"_s, u"TfNevjegy"_s, u"TfrmAlapHiv"_s, u"TfTbszt1"_s, u"Tf08"_s, u"TfGyerektorzs"_s,
        u"Tfksztszures"_s, u"TfAltszur"_s, u"TfTbalap"_s, u"TfCegtorzs"_s, u"TfTbjogok"_s, u"TfCimkarb"_s,
        u"TfTelepitSzazalekok"_s, u"TFSztfelveSZ"_s, u"TfTappenz"_s, u"TfTb_2"_s, u"TfDyx_Ber"_s, u"TfDyx_Telj"_s,
        u"TfPld"_s, u"TfUser"_s, u"Tf08datum"_s, u"Tf08_12"_s, u"Tf08ossz"_s, u"TfKoBeallit"_s, u"TfSzlatuk"_s,
        u"TfFkSzlalist"_s, u"TfKoJogcbea"_s, u"TfUjrakonyvel"_s, u"TfKonyvfelad1"_s, u"TfSztnevmod"_s,
        u"TfZarmegtek"_s, u"TfTelepitAlapokSzamok"_s, u"Tf08xml"_s, u"TfUjrahalm"_s, u"TfKifzar_tarolt"_s,
        u"TfKifzar_tarolt2"_s, u"TfTurelem"_s, u"TfJcAnal"_s, u"TfBeallitapehbankszamlaszamok"_s,
        u"TfEgyezteto_lista_beallitasi"_s, u"TfEgyezteto_lista"_s, u"TfPldUser"_s, u"TfPldUserKiv"_s,
        u"TfAdonemutalas"_s, u"TfLista_fej"_s, u"TfLista_fej_uj"_s, u"TfLista_fej_masol"_s, u"TfLista_gyerek"_s,
        u"TfLista_gyerek_rek"_s, u"TfLista_gyerek_rend"_s, u"TfLista_gyerek_sor"_s, u"TfLista_gyerek_szur"_s,
        u"TfLista_gyerek_view"_s, u"TfLista_gyerek_param"_s, u"TfLista_gyerek_fejl"_s, u"TfLista_rep"_s,
        u"TfFeladIsm"_s, u"TfParam"_s, u"TfLista1"_s, u"TfLista2"_s, u"TfLista_nyom"_s, u"TfSzamfejtes_tomb"_s,
        u"TfAllapot"_s, u"TfSzamfInfo"_s, u"TfMunkarend"_s, u"TfMunkarend_uj"_s, u"TfMunkarend_upd"_s,
        u"TfIdokeret"_s, u"TfIdokeret_uj"_s, u"TfIdokeret_sor"_s, u"TfTelepitJarSzaz"_s, u"TfMnyptagok"_s,
        u"TfKilep_rep"_s, u"TfStatisztika_havi_rep"_s, u"TfStat_havi_ana"_s, u"TfLista_bertabla_dyx"_s,
        u"TfJcAnal_rep"_s, u"TfAdo_gyf"_s, u"TfAdo_tetel"_s, u"TfAdotetel_rep1"_s, u"Tflista_ado_07M30_nyomtat"_s,
        u"TfNyenyi"_s, u"TfSzovegBe"_s, u"TfKiflisSzazBeker"_s, u"TfFogadas"_s, u"TfBerfelo"_s, u"TfSzurBe"_s,
        u"TfrmRepUt"_s, u"TfrmDBBe"_s, u"TfrmSor"_s, u"TfrmSaPwd"_s, u"TfrmFo"_s, u"TfrmMasol"_s, u"Tf08ossz_csik"_s,
        u"TfEjog"_s, u"TfCsoport"_s, u"TfEjogCsoport"_s, u"TfEjogCsoportKiv"_s, u"TfCsoportUser"_s,
        u"TfCsoportUserKiv"_s, u"TfUjPeldany"_s, u"TfTbStatjel"_s, u"TfStatRehab"_s};
    return order;
}

QList<StartupWindowEntry> StartupWindowEntries(const QStringList& order)
{
    QList<StartupWindowEntry> entries;
    for (const QString& name : order) {
        const auto factory = factories().constFind(name);
        if (factory != factories().constEnd())
            entries.append({name, *factory});
    }
    return entries;
}

QStringList UnorderedStartupWindows()
{
    QStringList missing;
    for (auto it = factories().constBegin(); it != factories().constEnd(); ++it) {
        if (!PreLoginWindowOrder().contains(it.key()) && !StartupWindowOrder().contains(it.key()))
            missing.append(it.key());
    }
    missing.sort();
    return missing;
}

StartupWindows::StartupWindows() : previous_(currentWindows())
{
    currentWindows() = this;
}

StartupWindows::~StartupWindows()
{
    while (!windows_.empty())
        windows_.pop_back();
    if (currentWindows() == this)
        currentWindows() = previous_;
}

void StartupWindows::create(const QList<StartupWindowEntry>& entries, const std::function<void()>& afterEach)
{
    for (const StartupWindowEntry& entry : entries) {
        windows_.emplace_back(entry.create());
        names_.append(entry.className);
        if (afterEach)
            afterEach();
    }
}

QWidget* StartupWindows::find(const QString& className) const
{
    const qsizetype index = names_.indexOf(className);
    return index < 0 ? nullptr : windows_.at(static_cast<size_t>(index)).get();
}

StartupWindows* StartupWindows::current()
{
    return currentWindows();
}
