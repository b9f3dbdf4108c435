#pragma once

#include <QString>
#include <QStringList>

// The names of the rights that the program tests. The rights register may hold other names; they
// have no effect.
namespace RightName {

// Main-menu groups and sub-menus.
inline const QString MenuTorzs = QStringLiteral("MENU_TORZS");
inline const QString MenuTorzsLista = QStringLiteral("MENU_TORZSLISTA");
inline const QString MenuSzamfejtes = QStringLiteral("MENU_SZAMFEJTES");
inline const QString MenuZaras = QStringLiteral("MENU_ZARAS");
inline const QString MenuKifizetes = QStringLiteral("MENU_KIFIZETES");
inline const QString MenuKonyveles = QStringLiteral("MENU_KONYVELES");
inline const QString MenuLekerdezesek = QStringLiteral("MENU_LEKERDEZESEK");
inline const QString MenuDyxor1 = QStringLiteral("MENU_DYXOR1");
inline const QString MenuEvesAdat = QStringLiteral("MENU_EVESADAT");
inline const QString MenuFeladasok = QStringLiteral("MENU_FELADASOK");
inline const QString MenuSzerviz = QStringLiteral("MENU_SZERVIZ");
inline const QString MenuTb = QStringLiteral("MENU_TB");

// Menu actions.
inline const QString ASzemelytorzs = QStringLiteral("ASZEMELYTORZS");
inline const QString AJogcimtorzs = QStringLiteral("AJOGCIMTORZS");
inline const QString AGyerektorzs = QStringLiteral("AGYEREKTORZS");
inline const QString AIdokeret = QStringLiteral("AIDOKERET");
inline const QString AKodkarb = QStringLiteral("AKODKARB");
inline const QString ATbElozmeny = QStringLiteral("ATBELOZMENY");
inline const QString ATappenz = QStringLiteral("ATAPPENZ");
inline const QString AKiflis = QStringLiteral("AKIFLIS");
inline const QString AAlairo = QStringLiteral("AALAIRO");
inline const QString AOsszesito = QStringLiteral("AOSSZESITO");
inline const QString ACimlet = QStringLiteral("ACIMLET");
inline const QString AKifiz = QStringLiteral("AKIFIZ");
inline const QString AKifizMF = QStringLiteral("AKIFIZMF");

// Restricting rights: they narrow what a window offers instead of granting it.
inline const QString SzamfejtesLekerdezo =
    QStringLiteral("SZAMFEJTESLEKERDEZO");                           // payroll data for query only
inline const QString Szervezet1 = QStringLiteral("SZERVEZET $$1$$"); // persons of unit 1 only

} // namespace RightName

// The twelve groups and sub-menus whose enabled state the main window sets, in the order it sets them.
const QStringList& MenuGroupRightNames();
// The thirteen actions whose enabled state the main window sets after the groups, in that order.
const QStringList& MenuActionRightNames();
