/*
 * Runs the year-end jobs of the main menu as a sequence of counts, questions and, at the end, one
 * modal batch run. Each count tests one state of the database, and the first state that stands in
 * the way ends the job. A deletion does not lead on into the batch run: the user starts the entry
 * again, and all checks are repeated on the changed data. Messages, questions, counts and the
 * opening of windows go through the job context, the SQL and the settings through its data module.
 */
#include "core/mainwindow/YearEnd.h"

#include "core/menu/MenuTargets.h"
#include "core/session/DataModule.h"

namespace {

const QString batchRunner = QStringLiteral("TfKifzar_tarolt");

// The runner is one window for the jobs here, and the text argument selects the job. The window is
// modal, so the caller can test afterwards what the run has left in the database.
bool runBatchJob(const MenuJobContext& c, const QString& job)
{
    return c.openModal(batchRunner, mainmenu::SetUpCall{mainmenu::ArgKind::Text, job});
}

QString flag(bool yes)
{
    return yes ? QStringLiteral("I") : QStringLiteral("N");
}

} // namespace

bool YearEndPreparation::run()
{
    if (c_.count(QStringLiteral("2023_DEC_LEZARVA")) == 0) {
        c_.message(QStringLiteral("A decembert még nem zárta le!"));
        return false;
    }
    if (c_.count(QStringLiteral("2024_VERZIO")) == 0) {
        c_.message(QStringLiteral("Váltson adatbázis verziót! A jelenlegi nem alkalmas a zárásra"));
        return false;
    }
    // From here on run() returns true whatever prepare() does, also when the user answers no to a
    // question.
    c_.message(QStringLiteral("Csak akkor indítsa el az előkészítést, ha van biztonsági mentése!"));
    prepare();
    return true;
}

void YearEndPreparation::prepare()
{
    const QString failed = QStringLiteral(" Nem sikerült. Kérjen segítséget! ");
    if (c_.count(QStringLiteral("2023_EVZARAS_JOGC")) > 0) {
        c_.positionedMessage(
            QStringLiteral("Figyelmeztetés! A 2023-es évre felvett és még lezáratlan jogcímek vannak"));
        if (c_.ask(QStringLiteral("Letörölje a program a lezáratlan jogcímeket?"))) {
            const bool done =
                c_.dm.ExecSqlText(QStringLiteral("DELETE FROM zrk_jogc WHERE ev = 2023 AND fokifsz = 0")) ==
                QLatin1String("I");
            c_.positionedMessage(done ? QStringLiteral("Sikerült. Indítsa újra az előkészítést") : failed);
            // Leaves after success and failure alike, so the preparation does not go on with
            // checks made before the deletion.
            return;
        }
        if (!c_.ask(QStringLiteral("Biztos abban, hogy elindítja?")))
            return;
    }
    if (c_.count(QStringLiteral("2023_EVZARAS_HAVI")) > 0) {
        c_.positionedMessage(QStringLiteral("Az előkészítés nem indítható! Egyszer már futott."));
        if (c_.ask(QStringLiteral(
                "Keressen a program megoldást? (Amennyiben lehet rekordokat fog törölni.) "))) {
            const bool done = c_.dm.ExecSqlText(QStringLiteral("DELETE FROM zrk_havi WHERE ev = 2024")) ==
                              QLatin1String("I");
            c_.positionedMessage(done ? QStringLiteral("Valószínüleg sikerült. Indítsa újra az előkészítést")
                                      : failed);
        }
        return;
    }
    // When the current year is not the closing one the job ends here without a message.
    if (c_.count(QStringLiteral("2023_EVZARAS_PUY")) == 0)
        return;
    c_.dm.StoreSetting(
        QStringLiteral("PWZRK_WLIST_TOROLNI"), QStringLiteral("C"),
        flag(c_.ask(QStringLiteral("Letörölje-e az előkészítés a korábbi listák által már "
                                   "fölöslegesen foglalt rekordokat? (tárterület szabadul fel)"))),
        1);
    c_.dm.StoreSetting(
        QStringLiteral("PW_EVZAR_CSALADI_ATH"), QStringLiteral("C"),
        flag(c_.ask(QStringLiteral("A családi kedvezmény beírt értékeit áthozza-e a program?"))), 1);
    // Success only when the run reached its closing step, which opens January of the new year; a runner
    // closed before the start, a run that failed or a placeholder in its place leave 2023 current.
    if (runBatchJob(c_, QStringLiteral("E")) && c_.count(QStringLiteral("PWNAPEV")) == 2024 &&
        c_.count(QStringLiteral("PWNAPHO")) == 1)
        c_.message(QStringLiteral("Az előkészítés rendben lefutott."));
}

void HiddenYearEnd::closeYear()
{
    // The order decides which refusal is shown when several apply: open items come before the
    // closing that already ran. When no count is above zero, nothing happens and no message
    // appears.
    if (c_.count(QStringLiteral("2009_EVZARAS_2010_EVRE")) > 0)
        c_.positionedMessage(
            QStringLiteral("A 2009 év zárása még nem indítható! Lezáratlan jogcímek vannak"));
    else if (c_.count(QStringLiteral("2010_EVZARAS_2010_EVRE")) > 0)
        c_.positionedMessage(QStringLiteral("A zárás nem indítható! Egyszer már futott."));
    else if (c_.count(QStringLiteral("2009_EVZARAS_2009_EVE")) > 0)
        runBatchJob(c_, QStringLiteral("E"));
}

void HiddenYearEnd::prepareNextYear()
{
    // Open pay items are not tested here, unlike in closeYear(), and the job letter is F.
    if (c_.count(QStringLiteral("2010_EVZARAS_2010_EVRE")) > 0)
        c_.positionedMessage(QStringLiteral("Az előkészítés nem indítható! Egyszer már futott."));
    else if (c_.count(QStringLiteral("2009_EVZARAS_2009_EVE")) > 0)
        runBatchJob(c_, QStringLiteral("F"));
}
