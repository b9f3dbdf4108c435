/*
 * Turns a function number into a window caption in two parts: a fixed title looked up by number,
 * and a session text obtained from a replaceable provider. The provider is stored as a function
 * and called for every caption, so each caption reflects what the provider returns at that moment.
 * Until one is set, captions consist of the title alone.
 */
#include "core/ui/FunctionCaption.h"

#include <array>

namespace {

// The position is the function number: number n is read from index n - 1, so inserting, removing
// or reordering an entry renames every function behind it. A new title belongs at the end,
// together with a larger array size. The size is written out: too many entries do not compile, but
// too few leave null pointers at the end that still pass FunctionTitle's range check. Titles are
// not unique (14 and 60 are equal, as are 59 and 62), so a number cannot be recovered from its
// title.
constexpr std::array<const char16_t*, 101> functionTitles{
    u"Személytörzs",                                                    // 1
    u"Jogcímtörzs",                                                     // 2
    u"Kódállományok",                                                   // 3
    u"Gyerektörzs",                                                     // 4
    u"Személytörzs lista",                                              // 5
    u"Jogcímtörzs lista",                                               // 6
    u"Bankszámos lista",                                                // 7
    u"Kódtár lista",                                                    // 8
    u"Számfejtés",                                                      // 9
    u"Családi pótlék",                                                  // 10
    u"Előzmények",                                                      // 11
    u"Keresőképtelenség",                                               // 12
    u"Időkeret",                                                        // 13
    u"Bérszámfejtés zárása",                                            // 14
    u"Eseti kifizetés zárása",                                          // 15
    u"Hónapzárás",                                                      // 16
    u"Zárások adminisztrációja",                                        // 17
    u"Egyéni elszámoló lap",                                            // 18
    u"Aláíró lista",                                                    // 19
    u"Kifizetési összesítő",                                            // 20
    u"Feladás pénzintézeteknek",                                        // 21
    u"Könyvelési beállítások",                                          // 22
    u"Számlaszámok karbantartása",                                      // 23
    u"Számlarend lista",                                                // 24
    u"Könyvelés / jogcímek karbantartása",                              // 25
    u"Főkönyvi feladás LibraCom mérlegnek",                             // 26
    u"Főkönyvi feladás Kontir2000-nek",                                 // 27
    u"Újrakönyvel",                                                     // 28
    u"Bér és adó karton",                                               // 29
    u"Bérösszesítő",                                                    // 30
    u"Kilépő dolgozó",                                                  // 31
    u"Jogcím analitika",                                                // 32
    u"Bértáblázat",                                                     // 33
    u"Statisztikák - munkaügyi adatok",                                 // 34
    u"Értesítő a szabadságokról",                                       // 35
    u"Magánnyugdíj tagok",                                              // 36
    u"Adónem utalás",                                                   // 37
    u"Egyeztető lista",                                                 // 38
    u"08",                                                              // 39
    u"08 összesen",                                                     // 40
    u"Szerkeszthető listák",                                            // 41
    u"Bérek",                                                           // 42
    u"Cégtörzs",                                                        // 43
    u"Teljesítés adat felvitele",                                       // 44
    u"Beállítások",                                                     // 45
    u"Gyüjtés / listák",                                                // 46
    u"Telepít",                                                         // 47
    u"Jogcímek",                                                        // 48
    u"Pótlékok",                                                        // 49
    u"Számfejtési alapadatok",                                          // 50
    u"Járulék százalékok",                                              // 51
    u"Belépő dolgozó lehetséges járulék értékei",                       // 52
    u"Adónemek utalásának beállításai",                                 // 53
    u"Egyeztető lista paraméterei",                                     // 54
    u"Bevalláshoz cégadatok",                                           // 55
    u"Paraméterek",                                                     // 56
    u"Naptár",                                                          // 57
    u"Munkarend törzs",                                                 // 58
    u"Újrahalmozás",                                                    // 59
    u"Bérszámfejtés zárása",                                            // 60
    u"Eseti bérszámfejtés zárása",                                      // 61
    u"Újrahalmozás",                                                    // 62
    u"Időadat analitika",                                               // 63
    u"Járulék analitika",                                               // 64
    u"Jelenléti ív",                                                    // 65
    u"Bekérés",                                                         // 66
    u"NYENYI adatszolgáltatás előkészítése",                            // 67
    u"Főkönyvi feladás a Varial programnak",                            // 68
    u"Nyilatkozat családi kedvezmény érvényesítéséről",                 // 69
    u"Nyilatkozat adójóváírás érvényesítéséről",                        // 70
    u"M30 feladása txt-ben",                                            // 71
    u"Feladás fogadása - Korvando Kft",                                 // 72
    u"Kifizetési listán igazolt értékek beállításai",                   // 73
    u"Bérfelosztás",                                                    // 74
    u"Nyilatkozat egyéb jövedelmekről",                                 // 75
    u"Számfejtési információk",                                         // 76
    u"Tájékoztató adatok a 2009 évi évközi adótörvény változása miatt", // 77
    u"Címletjegyzék",                                                   // 78
    u"Statisztika",                                                     // 79
    u"Járulékalapok bontása (2009)",                                    // 80
    u"Visszalépés - Lezárt kifizetések törlése",                        // 81
    u"Nyilatkozat M29/M30-as választásáról",                            // 82
    u"Törzsadatok fogadása külső rendszerből",                          // 83
    u"Meghiúsult munkabérutalások ismételt feladása pénzintézeteknek",  // 84
    u"Startkártyások összesítője",                                      // 85
    u"Szabadságanalitika I.",                                           // 86
    u"Jövedelemigazolás",                                               // 87
    u"Átvételi jegyzék",                                                // 88
    u"Időadat analitika - havi",                                        // 89
    u"Jogcím analitika - havi",                                         // 90
    u"Nyilatkozat személyi kedvezmény érvényesítéséről",                // 91
    u"Adóelőleg-nyilatkozat 2012",                                      // 92
    u"Elvárt béremelés 2012",                                           // 93
    u"Éves béradatok exportja",                                         // 94
    u"2018-as évkezdés beállításaihoz segédlet",                        // 95
    u"Járulék igazolás 2012",                                           // 96
    u"Adatbázis kimentése",                                             // 97
    u"Kifizetési utalványok nyomtatása",                                // 98
    u"Rehabilitációs hozzájárulás számítás",                            // 99
    u"SBO könyvelési tételek - szervíz",                                // 100
    u"Főkönyvi feladás SBO könyvelésnek",                               // 101
};

// Returns a reference so that the setter and the reader work on the same object. Being local to
// the function, it is constructed on the first call, so a provider can be set even during static
// initialisation of another source file.
std::function<QString()>& sessionCaption()
{
    static std::function<QString()> provider;
    return provider;
}

} // namespace

QString FunctionTitle(int number)
{
    // The range is checked on the signed number before the cast, since a negative number cast to
    // size_t would become a huge index. Number 1 reads index 0, "Személytörzs", and number 101
    // reads index 100, the last entry.
    if (number >= 1 && number <= static_cast<int>(functionTitles.size()))
        return QString::fromUtf16(functionTitles[static_cast<std::size_t>(number - 1)]);
    // Numbers without a title still give a readable caption that shows which number was asked for:
    // 0 gives "Fejléc (0)" and 102 gives "Fejléc (102)".
    return QStringLiteral("Fejléc (") + QString::number(number) + QLatin1Char(')');
}

// The result is a plain text made at the time of the call. A window that keeps it does not follow
// later changes of the session; its caption has to be requested again.
QString FunctionCaption(int number)
{
    const std::function<QString()>& provider = sessionCaption();
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    // Nothing is put between the two parts, so the provider's text must start with its own
    // separator: for number 42, a provider returning " - X" gives "Bérek - X", while one returning
    // "X" gives "BérekX".
    return FunctionTitle(number) + (provider ? provider() : QString());
}

// Replaces the previous provider, as only one is held at a time; passing an empty function brings
// back captions without session text. The provider stays stored after this call and runs on each
// later FunctionCaption, so whatever it captures by reference or pointer must stay alive until it
// is replaced.
void SetSessionCaptionProvider(std::function<QString()> provider)
{
    sessionCaption() = std::move(provider);
}
