/*
 * Supplies the main menu's right names as two fixed sequences, each built on the first call and
 * returned by reference from then on. The sequence of the entries matters, because the main window
 * sets the enabled states in it.
 */
#include "core/rights/RightNames.h"

const QStringList& MenuGroupRightNames()
{
    using namespace RightName;
    static const QStringList names{MenuTorzs,     MenuTorzsLista, MenuSzamfejtes,   MenuZaras,
                                   MenuKifizetes, MenuKonyveles,  MenuLekerdezesek, MenuDyxor1,
                                   MenuEvesAdat,  MenuFeladasok,  MenuSzerviz,      MenuTb};
    return names;
}

const QStringList& MenuActionRightNames()
{
    using namespace RightName;
    static const QStringList names{ASzemelytorzs, AJogcimtorzs, AGyerektorzs, AIdokeret, AKodkarb,
                                   ATbElozmeny,   ATappenz,     AKiflis,      AAlairo,   AOsszesito,
                                   ACimlet,       AKifiz,       AKifizMF};
    return names;
}
