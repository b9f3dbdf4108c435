#include "personnel/saves/HireHooks.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/EmploymentSave.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QString text(TfSzt1& window, const char* name)
{
    auto* e = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    return e ? e->text() : QString();
}

int position(TfSzt1& window, const char* name)
{
    auto* c = window.findChild<QComboBox*>(QString::fromLatin1(name));
    return c ? std::max(c->currentIndex(), 0) : 0;
}

// A date field's text year.month.day; an invalid date when empty or not a date.
QDate date(TfSzt1& window, const char* name)
{
    return QDate::fromString(text(window, name).trimmed(), QStringLiteral("yyyy.MM.dd"));
}

EmploymentInput employmentInput(TfSzt1& window)
{
    EmploymentInput in;
    in.entry = date(window, "dtBelep");
    in.exit = date(window, "dtKilep");
    in.birth = date(window, "dtSzuldat");
    in.birthPlace = text(window, "eSzulh");
    in.birthPostcode = text(window, "eSzulhirsz");
    in.taxId = text(window, "eAdosz");
    in.pensionerNumber = text(window, "eNytszam");
    in.producerCard = text(window, "eOsterm_ig");
    in.taj = text(window, "eTajsz");
    in.motherName = text(window, "eAnev");
    in.motherLast = text(window, "eAnev_vez");
    in.motherFirst1 = text(window, "eAnev_Ker1");
    in.motherFirst2 = text(window, "eAnev_Ker2");
    in.birthName = text(window, "eLnev");
    in.birthLast = text(window, "eLnev_Vez");
    in.birthFirst1 = text(window, "eLnev_Ker1");
    in.birthFirst2 = text(window, "eLnev_Ker2");
    in.citizenship = text(window, "eAllamp");
    in.dailyHours = text(window, "eMrendn");
    in.shortDayHours = text(window, "eMrendr");
    in.workSchedule = window.scheduleIdAt(position(window, "cbMunkarend"));
    const char* const address[9] = {"eAcimi", "eAcimv", "eAcimu", "eIcimi", "eIcimv",
                                    "eIcimu", "eLcimi", "eLcimv", "eLcimu"};
    for (int i = 0; i < 9; ++i)
        in.address[i] = text(window, address[i]);
    in.sexIndex = position(window, "cbNeme");
    in.legalRelationIndex = position(window, "cbjogvi");
    in.staffCategoryIndex = position(window, "cballom");
    in.wage = text(window, "eBesbero");
    in.wageUnitIndex = position(window, "cbBesberj");
    return in;
}

// "Rendben" of the "Munkajog" page: the employment save of the shown person.
bool saveEmployment(TfSzt1& window, const WindowContext& context)
{
    TDataModule1& dm = *context.dataModule;
    EmploymentSave save(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText(), UserName(), window.year(),
        window.month());
    for (const QString& failure : save.save(window.personIdText().toInt(), employmentInput(window)))
        context.dialogs().error(failure);
    return true;
}

} // namespace

EmploymentInput EmploymentInputOf(TfSzt1& window)
{
    return employmentInput(window);
}

void ConnectHireSaves(TfSzt1& window, const WindowContext& context)
{
    if (!context.dataModule)
        return;
    window.setPageSave(TfSzt1::SavePage::Employment,
                       [&window, context] { return saveEmployment(window, context); });
}
