/*
 * Decides which start-up windows are created and in what order, then creates, owns and deletes
 * them. Two fixed lists of class names give the order, and StartupWindowEntries pairs their names
 * with the factories found in the registry. StartupWindows::create runs those factories one by one
 * and keeps each window beside its name, so that both can be looked up later. The registry must
 * therefore be filled before the entries are built. UnorderedStartupWindows checks the opposite
 * direction, from the registry back to the lists.
 */
#include "core/startup/StartupWindows.h"

#include "core/registry/ProgramRegistry.h"

// The list is built on the first call and lives until the program exits, so callers may keep the
// reference. TfKonyvfelad2 stands here and not in StartupWindowOrder, where only TfKonyvfelad1
// appears; a name put in both lists would yield an entry from each of them.
const QStringList& PreLoginWindowOrder()
{
    static const QStringList order{QStringLiteral("TKonyvel_szemely"), QStringLiteral("TfKonyvfelad2")};
    return order;
}

// The position in this list is the creation order, and through StartupWindows also the reverse of
// the deletion order. Moving a name therefore changes both which windows already exist when its
// factory runs and which are still alive when it is deleted. The names must match the registered
// class names exactly, including upper and lower case: TfJt and TFJt would be two different names.
// A name without a registered window may stay here, since StartupWindowEntries passes over it.
const QStringList& StartupWindowOrder()
{
    static const QStringList order{QStringLiteral("TfHelp"),
                                   QStringLiteral("Tkonvert"),
                                   QStringLiteral("TfrmDialogus"),
                                   QStringLiteral("TfPszakFelv"),
                                   QStringLiteral("TfrmFullKeres"),
                                   QStringLiteral("Tfr3megnez"),
                                   QStringLiteral("TfJtSzures"),
                                   QStringLiteral("TuJtFelvitel"),
                                   QStringLiteral("TfIdo"),
                                   QStringLiteral("TfJtjogcimek"),
                                   QStringLiteral("TfJt"),
                                   QStringLiteral("TfSzt1"),
                                   QStringLiteral("TfSzt1_rep"),
                                   QStringLiteral("TfSztszures"),
                                   QStringLiteral("TfNaptarkarb"),
                                   QStringLiteral("TfSzamfejtes"),
                                   QStringLiteral("TfSzamfszures"),
                                   QStringLiteral("TfTuloraido"),
                                   QStringLiteral("Tfkodok"),
                                   QStringLiteral("TfTelepit"),
                                   QStringLiteral("TfTelepitTulora"),
                                   QStringLiteral("TfTelepitSzAlapok"),
                                   QStringLiteral("TUjogcimFelvitel"),
                                   QStringLiteral("Tfjogcimkereses"),
                                   QStringLiteral("TfKifzarA"),
                                   QStringLiteral("TfKifzarB"),
                                   QStringLiteral("TfTarol"),
                                   QStringLiteral("TfHozar"),
                                   QStringLiteral("TfKodlista"),
                                   QStringLiteral("Txjogcim"),
                                   QStringLiteral("TfBerkarton"),
                                   QStringLiteral("TfKodtarlista"),
                                   QStringLiteral("Tfplacebo"),
                                   QStringLiteral("TfKilep"),
                                   QStringLiteral("TfTelepmnyp"),
                                   QStringLiteral("TfBerkarton_rep"),
                                   QStringLiteral("TfKifOssz_rep"),
                                   QStringLiteral("TfKiflis"),
                                   QStringLiteral("TfKiflis_rep"),
                                   QStringLiteral("TfJtlista"),
                                   QStringLiteral("TfJtlista_rep"),
                                   QStringLiteral("TfSztlista"),
                                   QStringLiteral("TfSztlista_rep"),
                                   QStringLiteral("TfAlairolista_rep"),
                                   QStringLiteral("TfBankszamos"),
                                   QStringLiteral("TfBankszamos_rep"),
                                   QStringLiteral("TfOsszesito"),
                                   QStringLiteral("TfOsszesito_rep"),
                                   QStringLiteral("TfOtpgiro"),
                                   QStringLiteral("TfOtpgiro_rep"),
                                   QStringLiteral("TfOtpgiro_file"),
                                   QStringLiteral("TfMnypfelad"),
                                   QStringLiteral("TfMnypfelad_rep"),
                                   QStringLiteral("TfMnypfelad_file"),
                                   QStringLiteral("TfNevjegy"),
                                   QStringLiteral("TfrmAlapHiv"),
                                   QStringLiteral("TfTbszt1"),
                                   QStringLiteral("Tf08"),
                                   QStringLiteral("TfGyerektorzs"),
                                   QStringLiteral("Tfksztszures"),
                                   QStringLiteral("TfAltszur"),
                                   QStringLiteral("TfTbalap"),
                                   QStringLiteral("TfCegtorzs"),
                                   QStringLiteral("TfTbjogok"),
                                   QStringLiteral("TfCimkarb"),
                                   QStringLiteral("TfTelepitSzazalekok"),
                                   QStringLiteral("TFSztfelveSZ"),
                                   QStringLiteral("TfTappenz"),
                                   QStringLiteral("TfTb_2"),
                                   QStringLiteral("TfDyx_Ber"),
                                   QStringLiteral("TfDyx_Telj"),
                                   QStringLiteral("TfPld"),
                                   QStringLiteral("TfUser"),
                                   QStringLiteral("Tf08datum"),
                                   QStringLiteral("Tf08_12"),
                                   QStringLiteral("Tf08ossz"),
                                   QStringLiteral("TfKoBeallit"),
                                   QStringLiteral("TfSzlatuk"),
                                   QStringLiteral("TfFkSzlalist"),
                                   QStringLiteral("TfKoJogcbea"),
                                   QStringLiteral("TfUjrakonyvel"),
                                   QStringLiteral("TfKonyvfelad1"),
                                   QStringLiteral("TfSztnevmod"),
                                   QStringLiteral("TfZarmegtek"),
                                   QStringLiteral("TfTelepitAlapokSzamok"),
                                   QStringLiteral("Tf08xml"),
                                   QStringLiteral("TfUjrahalm"),
                                   QStringLiteral("TfKifzar_tarolt"),
                                   QStringLiteral("TfKifzar_tarolt2"),
                                   QStringLiteral("TfTurelem"),
                                   QStringLiteral("TfJcAnal"),
                                   QStringLiteral("TfBeallitapehbankszamlaszamok"),
                                   QStringLiteral("TfEgyezteto_lista_beallitasi"),
                                   QStringLiteral("TfEgyezteto_lista"),
                                   QStringLiteral("TfPldUser"),
                                   QStringLiteral("TfPldUserKiv"),
                                   QStringLiteral("TfAdonemutalas"),
                                   QStringLiteral("TfLista_fej"),
                                   QStringLiteral("TfLista_fej_uj"),
                                   QStringLiteral("TfLista_fej_masol"),
                                   QStringLiteral("TfLista_gyerek"),
                                   QStringLiteral("TfLista_gyerek_rek"),
                                   QStringLiteral("TfLista_gyerek_rend"),
                                   QStringLiteral("TfLista_gyerek_sor"),
                                   QStringLiteral("TfLista_gyerek_szur"),
                                   QStringLiteral("TfLista_gyerek_view"),
                                   QStringLiteral("TfLista_gyerek_param"),
                                   QStringLiteral("TfLista_gyerek_fejl"),
                                   QStringLiteral("TfLista_rep"),
                                   QStringLiteral("TfFeladIsm"),
                                   QStringLiteral("TfParam"),
                                   QStringLiteral("TfLista1"),
                                   QStringLiteral("TfLista2"),
                                   QStringLiteral("TfLista_nyom"),
                                   QStringLiteral("TfSzamfejtes_tomb"),
                                   QStringLiteral("TfAllapot"),
                                   QStringLiteral("TfSzamfInfo"),
                                   QStringLiteral("TfMunkarend"),
                                   QStringLiteral("TfMunkarend_uj"),
                                   QStringLiteral("TfMunkarend_upd"),
                                   QStringLiteral("TfIdokeret"),
                                   QStringLiteral("TfIdokeret_uj"),
                                   QStringLiteral("TfIdokeret_sor"),
                                   QStringLiteral("TfTelepitJarSzaz"),
                                   QStringLiteral("TfMnyptagok"),
                                   QStringLiteral("TfKilep_rep"),
                                   QStringLiteral("TfStatisztika_havi_rep"),
                                   QStringLiteral("TfStat_havi_ana"),
                                   QStringLiteral("TfLista_bertabla_dyx"),
                                   QStringLiteral("TfJcAnal_rep"),
                                   QStringLiteral("TfAdo_gyf"),
                                   QStringLiteral("TfAdo_tetel"),
                                   QStringLiteral("TfAdotetel_rep1"),
                                   QStringLiteral("Tflista_ado_07M30_nyomtat"),
                                   QStringLiteral("TfNyenyi"),
                                   QStringLiteral("TfSzovegBe"),
                                   QStringLiteral("TfKiflisSzazBeker"),
                                   QStringLiteral("TfFogadas"),
                                   QStringLiteral("TfBerfelo"),
                                   QStringLiteral("TfSzurBe"),
                                   QStringLiteral("TfrmRepUt"),
                                   QStringLiteral("TfrmDBBe"),
                                   QStringLiteral("TfrmSor"),
                                   QStringLiteral("TfrmSaPwd"),
                                   QStringLiteral("TfrmFo"),
                                   QStringLiteral("TfrmMasol"),
                                   QStringLiteral("Tf08ossz_csik"),
                                   QStringLiteral("TfEjog"),
                                   QStringLiteral("TfCsoport"),
                                   QStringLiteral("TfEjogCsoport"),
                                   QStringLiteral("TfEjogCsoportKiv"),
                                   QStringLiteral("TfCsoportUser"),
                                   QStringLiteral("TfCsoportUserKiv"),
                                   QStringLiteral("TfUjPeldany"),
                                   QStringLiteral("TfTbStatjel"),
                                   QStringLiteral("TfStatRehab")};
    return order;
}

// Walks the order and not the registry, so the result follows the list however the subsystems were
// registered. For the order TfHelp, Tkonvert, TfJt with only TfJt and TfHelp registered, the
// entries are TfHelp, then TfJt. A name that occurs twice in the order gives two entries and so
// two windows, because duplicates are not filtered out. An empty order or a registry without
// matching names gives an empty list.
QList<StartupWindowEntry> StartupWindowEntries(const QStringList& order, const ProgramRegistry& registry)
{
    QList<StartupWindowEntry> entries;
    for (const QString& name : order) {
        // A null factory means that no window is registered under this name, which is no error.
        // The entry holds its own copy of the factory, so it does not rely on the pointer
        // afterwards.
        if (const ProgramRegistry::Factory* factory = registry.windowFactory(name))
            entries.append({name, *factory});
    }
    return entries;
}

// Finds windows that are registered but that neither order would ever create, a mistake
// StartupWindowEntries passes over without a message. A window registered as TfHlep, for example,
// gets no entry, and this function returns TfHlep. The reverse case, a listed name with no
// registered window, is not reported. The result keeps the order in which the registry gives its
// names.
QStringList UnorderedStartupWindows(const ProgramRegistry& registry)
{
    QStringList missing;
    for (const QString& name : registry.windowClassNames()) {
        if (!PreLoginWindowOrder().contains(name) && !StartupWindowOrder().contains(name))
            missing.append(name);
    }
    return missing;
}

StartupWindows::~StartupWindows()
{
    // The language does not fix the order in which a vector destroys its elements, so the windows
    // are removed one at a time from the back. A window can thus still reach those created before
    // it while it is being deleted.
    while (!windows_.empty())
        windows_.pop_back();
}

// The windows are added behind those already held, so several calls form one sequence for both
// lookup and deletion. If a factory throws, the exception leaves this method, the remaining
// entries are not created, and the windows made so far stay owned here. The callback is optional;
// it gets no argument and runs on the caller's thread between two windows.
void StartupWindows::create(const QList<StartupWindowEntry>& entries, const WindowContext& context,
                            const std::function<void()>& afterEach)
{
    for (const StartupWindowEntry& entry : entries) {
        // Ownership of the returned window passes to the list, so nothing else may delete it. The
        // factory runs before the list grows: a lookup made from inside it finds the earlier
        // windows but not the one being created.
        windows_.emplace_back(entry.create(context));
        // Names and windows share their index, so each window needs exactly one name added here,
        // even when the factory returned null. It comes before the callback, which can therefore
        // already find the new window by name.
        names_.append(entry.className);
        // Calling an empty std::function would throw, so the default argument must be tested
        // first.
        if (afterEach)
            afterEach();
    }
}

// Looks the name up among the created windows, not in the fixed order. If only TfHelp and TfJt
// were created, TfJt has index 1 here although it stands eleventh in StartupWindowOrder. The match
// is case-sensitive and the first one wins if a name was created twice. The result stays owned by
// this object; null means that the window was not created or that its factory returned null.
QWidget* StartupWindows::find(const QString& className) const
{
    const qsizetype index = names_.indexOf(className);
    return index < 0 ? nullptr : windows_.at(static_cast<size_t>(index)).get();
}
