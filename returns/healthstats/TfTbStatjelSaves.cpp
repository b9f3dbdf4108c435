// The saves of the cases, the person rows and the form rows, with the checks of what was typed.
#include "returns/healthstats/TfTbStatjel.h"

#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QLineEdit>
#include <QTableWidget>

using returns::healthstats::MonthlyRow;
using returns::healthstats::QuarterCases;
using returns::healthstats::StatCase;

namespace {

// The whole number of a field; none (and the clerk told, naming the field) for a text that is not one.
std::optional<qint64> fieldNumber(platform::Dialogs& dialogs, QLineEdit* field, const QString& name)
{
    // An empty field skips the parse and leaves ok false, so the test below must also look at the
    // text. "" gives 0, " 12 " gives 12, and "1,5" is refused.
    bool ok = false;
    const QString text = field->text().trimmed();
    const qint64 value = text.isEmpty() ? 0 : text.toLongLong(&ok);
    if (!text.isEmpty() && !ok) {
        dialogs.warning(QStringLiteral("A(z) \"%1\" mező értéke (%2) nem egész szám.").arg(name, text));
        field->setFocus();
        return std::nullopt;
    }
    return value;
}

// The length test pins the eight digit form and the parse rejects days that do not exist:
// "20150315" passes, while "20150230" and "2015315" fail. An empty text fails too, so a day
// checked here is mandatory.
bool isDayText(const QString& text)
{
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace

// Returns true only after the store has been called and the grid reloaded. A refused field shows
// its warning, takes the focus and returns false with mode_ untouched, so the typed values stay
// for correction.
bool TfTbStatjel::saveCase()
{
    platform::Dialogs& dialogs = context_.dialogs();
    const int row = openGrid_->currentRow();
    // Read up front because modify and remove both find the case by this id; in Add mode it goes
    // unused.
    const int id = lRecid_->text().toInt();
    if (mode_ == Delete) {
        if (!dialogs.confirm(
                QStringLiteral("Valóban törli %1 %2 kezdetű esetét?").arg(eNev_->text(), eKerkez_->text()))) {
            // A declined deletion leaves nothing to correct, so the form goes back to browsing
            // here, although the result is false as for a refused field.
            editing_ = false;
            mode_ = Browse;
            applyEditMode();
            return false;
        }
        cases().remove(id);
        reloadCases(row);
        return true;
    }
    // The case is collected here in full and reaches the store only after the last check, so a
    // refusal halfway writes nothing.
    StatCase f;
    f.category = eKerkat_->text().trimmed();
    f.firstDay = eKerkez_->text().trimmed();
    f.lastDay = eKerveg_->text().trimmed();
    for (const auto& [field, name] :
         {std::pair{eKerkez_, QStringLiteral("Kezdet")}, std::pair{eKerveg_, QStringLiteral("Vége")}}) {
        if (!isDayText(field->text().trimmed())) {
            dialogs.warning(QStringLiteral("A(z) \"%1\" mező (%2) nem ééééhhnn alakú dátum, pl: 20150315.")
                                .arg(name, field->text()));
            field->setFocus();
            return false;
        }
    }
    const struct {
        QLineEdit* field;
        const char* name;
        qint64* target;
    } numbers[] = {{eBetosz_, "Betegszab", &f.sickLeaveAmount}, {eTaposz_, "Brutto", &f.sickPay}};
    // The loop stops at the first bad field, so the clerk gets one warning at a time. Empty
    // amounts are stored as 0.
    for (const auto& n : numbers) {
        const auto value = fieldNumber(dialogs, n.field, QString::fromUtf8(n.name));
        if (!value)
            return false;
        *n.target = *value;
    }
    const struct {
        QLineEdit* field;
        const char* name;
        int* target;
    } days[] = {{eBetnap_, "Bsz", &f.sickLeaveDays},    {eOtven_, "50%", &f.days50},
                {eHatvan_, "60%", &f.days60},           {eKornap_, "Korház", &f.hospitalDays},
                {eBalnap_, "Baleset", &f.accidentDays}, {ePasznap_, "Passzív napok", &f.passiveDays}};
    for (const auto& d : days) {
        const auto value = fieldNumber(dialogs, d.field, QString::fromUtf8(d.name));
        if (!value)
            return false;
        *d.target = static_cast<int>(*value);
    }
    // The decimal comma is changed in the field itself, so the text that is parsed, shown and
    // quoted in the warning is the same: "1234,5" becomes "1234.5".
    eNapalap_->setText(eNapalap_->text().replace(QLatin1Char(','), QLatin1Char('.')));
    const std::optional<double> base = QuarterCases::dailyBase(eNapalap_->text());
    if (!base) {
        dialogs.warning(
            QStringLiteral("A(z) \"Napi alap\" mező értéke (%1) nem szám.").arg(eNapalap_->text()));
        eNapalap_->setFocus();
        return false;
    }
    f.dailyBase = *base;
    f.activePassive = eAktpasz_->text().trimmed();
    f.nature = eTapjel_->text().trimmed();
    f.childTaj = eGyertaj_->text().trimmed();
    f.childBirth = eGyszul_->text().trimmed();
    f.relation = eJogvisz_->text().trimmed();
    f.incomeKind = eJovtip_->text().trimmed();
    QuarterCases store = cases();
    // Only a new case takes its person from the form. The store may still refuse it, and its own
    // text is then shown with the focus on the person field.
    if (mode_ == Add) {
        QString refusal;
        if (!store.add(eSzemely_->text().trimmed().toInt(), f, refusal)) {
            dialogs.warning(refusal);
            eSzemely_->setFocus();
            return false;
        }
        reloadCases(0);
        return true;
    }
    store.modify(id, f);
    reloadCases(row);
    return true;
}

// Follows the same contract as saveCase, but finds the stored row through the grid position:
// personRows_ must be in step with personGrid_, and Delete and modify need a current row, since
// at() does not accept -1.
bool TfTbStatjel::savePersonRow()
{
    platform::Dialogs& dialogs = context_.dialogs();
    const int row = personGrid_->currentRow();
    if (mode_ == Delete) {
        if (!dialogs.confirm(
                QStringLiteral("Valóban törli %1 %2. sorát?").arg(eNev4_->text(), eSor4_->text()))) {
            editing_ = false;
            mode_ = Browse;
            applyEditMode();
            return false;
        }
        monthly().removePersonRow(personRows_.at(row));
        reloadPersonRows(row);
        return true;
    }
    MonthlyRow values;
    // Targets, names and the fields in values4_ are matched by index, so their order must change
    // together. Index 2 reads the third field, names it "C" in a warning and fills values.c.
    qint64* targets[] = {&values.a, &values.b, &values.c, &values.d, &values.e};
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        const auto value = fieldNumber(dialogs, values4_.at(i), QString::fromLatin1(names[i]));
        if (!value)
            return false;
        *targets[i] = *value;
    }
    if (mode_ == Add) {
        // A returned text means the row was refused; an empty optional means it was added.
        if (const auto refusal = monthly().addPersonRow(year_, month_, eSzemely4_->text().trimmed().toInt(),
                                                        eSor4_->text().trimmed().toInt(), values)) {
            dialogs.warning(*refusal);
            eSzemely4_->setFocus();
            return false;
        }
    } else {
        monthly().modifyPersonRow(personRows_.at(row), values);
    }
    reloadPersonRows(row);
    return true;
}

// Form rows can only be modified here, so mode_ is not consulted. A current row is required, and
// formRows_ must follow the order of formGrid_.
bool TfTbStatjel::saveFormRow()
{
    const int row = formGrid_->currentRow();
    MonthlyRow values;
    qint64* targets[] = {&values.a, &values.b, &values.c, &values.d, &values.e};
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        const auto value = fieldNumber(context_.dialogs(), values5_.at(i), QString::fromLatin1(names[i]));
        if (!value)
            return false;
        *targets[i] = *value;
    }
    // Reached only when all five fields have parsed, so a bad value never leaves the row half
    // changed.
    monthly().modifyFormRow(formRows_.at(row), values);
    reloadFormRows(row);
    return true;
}
