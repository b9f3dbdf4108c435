/*
 * Adds behaviour to the widgets of a person window, which it finds by object name, passing over
 * those that are absent. The constructor does the wiring: it fills two tables for the event
 * filter, connects signals and registers the save of the other-data page. Afterwards control comes
 * from Qt: a handler reads the field texts or the current record, then sets captions, enables
 * fields, queries the database or writes a flag. Changes made by code instead of typing go through
 * markChanged, which reports them to the window's edit state. ConnectFieldRules starts it all and
 * has to run once the widgets exist, since most of them are looked up only then.
 */
#include "personnel/fields/FieldRules.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/fields/ImmediateFlags.h"
#include "personnel/fields/OtherDataSave.h"
#include "personnel/fields/ValueSet.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namedfields::child;
using namedfields::lineText;

const QString timeFrameUsed = QStringLiteral("Időkeretet használ");
const QString timeFrameUnused = QStringLiteral("Időkeretet nem használ");

} // namespace

// The table is a function static, built on the first call, so the returned reference stays valid
// afterwards. The keys are matched as object names, letter case included.
const QHash<QString, QString>& FieldRules::valueSetKeys()
{
    static const QHash<QString, QString> keys{{QStringLiteral("eDej_s"), QStringLiteral("PWDEJ_S")},
                                              {QStringLiteral("eDep_s"), QStringLiteral("PWDEP_S")},
                                              {QStringLiteral("eDnj_s"), QStringLiteral("PWDNJ_S")},
                                              {QStringLiteral("eDtd_s"), QStringLiteral("PWDTD_S")},
                                              {QStringLiteral("eDtb_s"), QStringLiteral("PWDTB_S")},
                                              {QStringLiteral("eMvj_s"), QStringLiteral("PWMVJ_S")},
                                              {QStringLiteral("eDtk_s"), QStringLiteral("PWDTK_S")},
                                              {QStringLiteral("eMej_s"), QStringLiteral("PWMEJ_S")},
                                              {QStringLiteral("eMep_s"), QStringLiteral("PWMEP_S")},
                                              {QStringLiteral("eMnj_s"), QStringLiteral("PWMNJ_S")},
                                              {QStringLiteral("eMmj_s"), QStringLiteral("PWMMJ_S")},
                                              {QStringLiteral("eMsh_s"), QStringLiteral("PWMSH_S")},
                                              {QStringLiteral("eVaj_s"), QStringLiteral("PWVAJ_S")}};
    return keys;
}

// Compares text, not numbers: " 1 " is trimmed and matches, while "01", an empty field or any
// other value gives an empty result.
QString FieldRules::ekhoText(const QString& value)
{
    const QString v = value.trimmed();
    if (v == QLatin1String("0"))
        return QStringLiteral("Nem");
    if (v == QLatin1String("1"))
        return QStringLiteral("Igen, a teljes jövedelmére");
    if (v == QLatin1String("2"))
        return QStringLiteral("Igen, a min béren felül");
    return {};
}

// The window becomes the QObject parent and so outlives the handlers, which is what lets window_
// be a plain reference and the lambdas capture this.
FieldRules::FieldRules(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    // Here a field is both the one that is left and the one tested. The hash has no fixed order,
    // which does no harm because each entry concerns a different field.
    for (auto it = valueSetKeys().cbegin(); it != valueSetKeys().cend(); ++it) {
        if (auto* field = child<QLineEdit>(window, it.key())) {
            rateFields_.insert(field, {it.value(), field});
            field->installEventFilter(this);
        }
    }
    // Leaving the EKHO field or a rate of the month data tests the employee's TB contribution.
    if (auto* dej = child<QLineEdit>(window, QStringLiteral("eDej_s"))) {
        // These seven fields are triggers only: leaving eAdatMsh, for instance, tests the text of
        // eDej_s against PWDEJ_S, not its own text. Without eDej_s there is nothing to test, so
        // none of them is watched.
        for (const char* name :
             {"eEkho", "eAdatDej", "eAdatDnj", "eAdatMnj", "eAdatDep", "eAdatMvj", "eAdatMsh"}) {
            if (auto* field = child<QLineEdit>(window, QString::fromLatin1(name))) {
                rateFields_.insert(field, {QStringLiteral("PWDEJ_S"), dej});
                field->installEventFilter(this);
            }
        }
    }
    // The second value is more than a list of permitted characters: filterLetter also compares it
    // with "IN" and "367" to choose how to treat Backspace, Escape and a refused key. A new set of
    // letters needs a decision there too.
    const std::pair<const char*, const char*> letters[] = {{"eA08_10", "IN"},
                                                           {"eEgyszFogl_G", "IN"},
                                                           {"eRehab", "IN"},
                                                           {"eBerkompenzacio", "IN"},
                                                           {"eEgyszFogl", "367"}};
    for (const auto& [name, allowed] : letters) {
        if (auto* field = child<QLineEdit>(window, QString::fromLatin1(name))) {
            letterFields_.insert(field, QString::fromLatin1(allowed));
            field->installEventFilter(this);
        }
    }

    // Fixed-term contract: the caption restates the choice, the person row gets it at once.
    if (auto* fixed = child<QCheckBox>(window, QStringLiteral("cbHatarozott"))) {
        // The signal is clicked, not toggled, so ticking the box from code, as when a record is
        // shown, neither writes to the database nor changes the caption here.
        connect(fixed, &QCheckBox::clicked, this, platform::guarded([this, fixed](bool on) {
                    fixed->setText(on ? QStringLiteral("Határozott időre szóló szerződés")
                                      : QStringLiteral("Határozatlan időre szóló szerződés"));
                    // The person is read at the moment of the click, because the window's current
                    // person can differ from the one at construction. With no positive number the
                    // caption still changes but nothing is stored.
                    const int person = window_.personId();
                    if (person > 0)
                        ImmediateFlags(context_.dataModule->adoPeldany).storeFixedTerm(person, on);
                }));
    }
    // The family allowance in the ad hoc payroll: position 4 at once.
    for (int i = 0; i < 3; ++i) {
        if (auto* choice =
                child<QRadioButton>(window, QStringLiteral("rgCsk_Esetibe") + QString::number(i))) {
            // i is captured by value, so each button keeps its own number from 0 to 2, and that
            // number is what gets stored.
            connect(choice, &QRadioButton::clicked, this, platform::guarded([this, i] {
                        const int person = window_.personId();
                        if (person > 0)
                            ImmediateFlags(context_.dataModule->adoPeldany).storeAdHocFamilyChoice(person, i);
                    }));
        }
    }
    // The staff category opens the 08-09 sheet field (first category) and the two simplified-employment
    // fields (twelfth category) of the other-data page.
    if (auto* category = child<QComboBox>(window, QStringLiteral("cballom")))
        connect(category, &QComboBox::currentIndexChanged, this,
                [this](int index) { staffCategoryChanged(index); });
    // Check boxes of the other-data page that restate their meaning.
    const std::tuple<const char*, const char*, const char*> captions[] = {
        {"cbMunkAdomegall", "KÉR munkáltatói adómegállapítást ", "NEM kér munkáltatói adómegállapítást "},
        {"cb301kell", "VAN minimális járulékalap figyelés ", "Nincs minimális járulékalap figyelés "},
        {"cb08M04", "foglalkoztatási jogviszonyt eredményező a jogv.",
         "foglalkoztatási jogviszonyt nem eredményező a jogv."}};
    for (const auto& [name, on, off] : captions) {
        if (auto* box = child<QCheckBox>(window, QString::fromLatin1(name))) {
            // The captions contain accented letters and need UTF-8 decoding; fromLatin1 would turn
            // each byte into a separate character. The object names are plain ASCII. Both texts
            // are converted up front so that the lambda owns its copies.
            const QString onText = QString::fromUtf8(on);
            const QString offText = QString::fromUtf8(off);
            connect(box, &QCheckBox::clicked, this,
                    [box, onText, offText](bool ticked) { box->setText(ticked ? onText : offText); });
        }
    }
    if (auto* frame = child<QPushButton>(window, QStringLiteral("bIdoKeret")))
        connect(frame, &QPushButton::clicked, this, [this] { toggleTimeFrame(); });

    citizenship_ = besideField(QStringLiteral("eAllamp"), QStringLiteral("lAllampNev"));
    if (auto* code = child<QLineEdit>(window, QStringLiteral("eAllamp"))) {
        // Set before the connection below, so text shortened to three characters here does not
        // start a query.
        code->setMaxLength(3);
        // textChanged also fires when code sets the text, so the label follows a newly shown
        // record as well as typing. Each changed character runs the lookup again.
        connect(code, &QLineEdit::textChanged, this, platform::guarded([this] { showCitizenship(); }));
    }
    ekho_ = besideField(QStringLiteral("eEkho"), QStringLiteral("lEkhoNev"));
    if (auto* ekho = child<QLineEdit>(window, QStringLiteral("eEkho")))
        connect(ekho, &QLineEdit::textChanged, this, [this] { showEkho(); });

    // "A 08-as bevallásban szerepel-e :" above 97 opens the personnel number to file together with.
    together_ = besideField(QStringLiteral("eSzemely08_apa"), QStringLiteral("lSzemely08_apaNev"));
    if (auto* inclusion = child<QLineEdit>(window, QStringLiteral("eA08ba")))
        connect(inclusion, &QLineEdit::textChanged, this, [this] { returnInclusionChanged(); });
    if (auto* together = child<QLineEdit>(window, QStringLiteral("eSzemely08_apa")))
        connect(together, &QLineEdit::textChanged, this, platform::guarded([this] { showTogetherPerson(); }));
    // The wage-minimum choice matters only for the employment qualities 30 and 22.
    if (auto* quality = child<QLineEdit>(window, QStringLiteral("eAlkmin1"))) {
        // The visibility is worked out only when the text changes; until then both widgets keep
        // the state they were built with.
        connect(quality, &QLineEdit::textChanged, this, [this](const QString& value) {
            const bool shown =
                value.trimmed() == QLatin1String("30") || value.trimmed() == QLatin1String("22");
            for (const char* name : {"cbGarBere", "lGarBere"}) {
                if (auto* w = child<QWidget>(window_, QString::fromLatin1(name)))
                    w->setVisible(shown);
            }
        });
    }
    // The full names follow their three parts.
    joinNameParts(QStringLiteral("eAnev"),
                  {QStringLiteral("eAnev_vez"), QStringLiteral("eAnev_Ker1"), QStringLiteral("eAnev_Ker2")});
    joinNameParts(QStringLiteral("eLnev"),
                  {QStringLiteral("eLnev_Vez"), QStringLiteral("eLnev_Ker1"), QStringLiteral("eLnev_Ker2")});
    joinNameParts(QStringLiteral("e2Nev"),
                  {QStringLiteral("e2Nev_Vez"), QStringLiteral("e2Nev_Ker1"), QStringLiteral("e2Nev_Ker2")});
    // The four-children mothers' allowance warns on entering when the person is a man.
    if (auto* four = child<QCheckBox>(window, QStringLiteral("cbNegygyerekes"))) {
        // This box is in neither lookup table; eventFilter recognises it by its object name.
        four->installEventFilter(this);
        // toggled, unlike clicked, also fires when code changes the tick, so caption and colour
        // follow a record being shown.
        connect(four, &QCheckBox::toggled, this, [four](bool on) {
            four->setText(on ? QStringLiteral("SZJA 29/D. § (1) kedvezményt kéri")
                             : QStringLiteral("SZJA 29/D. § (1) kedvezményt nem kéri"));
            four->setStyleSheet(on ? QStringLiteral("color: red; font-weight: bold;") : QString());
        });
    }

    window.setPageSave(TfSzt1::SavePage::Other, [this] { return saveOtherData(); });
}

// The handler hangs on textEdited, which fires for typing but not for setText, so filling the
// parts from code does not overwrite the full name. The names are captured by value because the
// arguments are temporaries of the constructor.
void FieldRules::joinNameParts(const QString& full, const QStringList& parts)
{
    for (const QString& part : parts) {
        auto* field = child<QLineEdit>(window_, part);
        if (!field)
            continue;
        connect(field, &QLineEdit::textEdited, this, [this, full, parts] {
            QStringList texts;
            // All parts are read again in list order, whichever of them was edited, so the family
            // name comes first no matter where the user types.
            for (const QString& name : parts)
                texts << lineText(window_, name);
            if (auto* target = child<QLineEdit>(window_, full))
                target->setText(texts.join(QLatin1Char(' ')));
        });
    }
}

// The index is zero-based, so 11 means the twelfth entry. With no selection it is -1, which
// matches neither constant and disables all three fields.
void FieldRules::staffCategoryChanged(int index)
{
    if (auto* sheet = child<QWidget>(window_, QStringLiteral("eA08_10")))
        sheet->setEnabled(index == firstStaffCategory);
    for (const char* name : {"eEgyszFogl", "eEgyszFogl_G"}) {
        if (auto* field = child<QWidget>(window_, QString::fromLatin1(name)))
            field->setEnabled(index == simplifiedStaffCategory);
    }
}

// The limit is exclusive: 97 disables the number field and its caption, 98 enables them. Empty
// text or a number too large for int fails the conversion and leaves their state alone.
void FieldRules::returnInclusionChanged()
{
    bool ok = false;
    const int value = lineText(window_, QStringLiteral("eA08ba")).trimmed().toInt(&ok);
    if (!ok)
        return; // not a whole number: nothing changes
    for (const char* name : {"eSzemely08_apa", "lSzemely08_apa"}) {
        if (auto* w = child<QWidget>(window_, QString::fromLatin1(name)))
            w->setEnabled(value > 97);
    }
}

void FieldRules::showTogetherPerson()
{
    if (!together_)
        return;
    // Cleared before the number is examined, so an earlier person's name does not remain beside an
    // empty or invalid number.
    together_->clear();
    bool ok = false;
    const int number = lineText(window_, QStringLiteral("eSzemely08_apa")).trimmed().toInt(&ok);
    if (!ok || number <= 0)
        return;
    platform::Query q(context_.dataModule->adoPeldany,
                      QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = :s"));
    q.bind(QStringLiteral("s"), number).open();
    // The number is padded to ten characters: 123 becomes seven spaces and "123", then a space and
    // the name. A number without a matching row is still shown, with no name after it.
    together_->setText(QString::number(number).rightJustified(10, QLatin1Char(' ')) + QLatin1Char(' ') +
                       (q.isEmpty() ? QString() : q.field(0).asString().trimmed()));
}

// Works only if the field's parent widget has a grid layout; otherwise the result is null, which
// the methods that fill these labels check for.
QLabel* FieldRules::besideField(const QString& fieldName, const QString& labelName)
{
    auto* field = child<QWidget>(window_, fieldName);
    auto* layout = field ? qobject_cast<QGridLayout*>(field->parentWidget()->layout()) : nullptr;
    if (!layout)
        return nullptr;
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    layout->getItemPosition(layout->indexOf(field), &row, &column, &rows, &columns);
    // Created without a parent; adding it to the layout gives it to the parent widget, which then
    // deletes it.
    auto* label = new QLabel;
    label->setObjectName(labelName);
    // The column span is added so that the label lands after a wide field: column 1 with a span of
    // 2 puts it in column 3.
    layout->addWidget(label, row, column + columns);
    return label;
}

// The two focus checks only inform, and the event then continues to the widget. Only a key press
// in a letter field can be stopped here, when filterLetter returns true. The casts rely on the
// constructor putting nothing but QLineEdit objects into both tables.
bool FieldRules::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("cbNegygyerekes") &&
        window_.currentRecord().person.number(QStringLiteral("neme")) == 1)
        context_.dialogs().information(notForMenMessage);
    if (event->type() == QEvent::FocusOut && rateFields_.contains(watched))
        platform::runGuarded(
            [&] { checkValueSet(static_cast<QLineEdit*>(watched), rateFields_.value(watched)); });
    if (event->type() == QEvent::KeyPress && letterFields_.contains(watched))
        return filterLetter(static_cast<QLineEdit*>(watched), letterFields_.value(watched),
                            static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void FieldRules::checkValueSet(const QLineEdit* left, const ValueSetCheck& check)
{
    // Whether the check applies depends on the field that was left, not the one tested: a disabled
    // or read-only field cannot have been edited. A refusal is just a message; the text stays and
    // the focus is not pulled back.
    if (!left->isEnabled() || left->isReadOnly() || !check.tested)
        return;
    const QString set = context_.dataModule->GetSetting(check.key).trimmed();
    if (!valueset::contains(set, check.tested->text()))
        context_.dialogs().information(valueset::refusalMessage(set));
}

// Returning true consumes the key, so the line edit does not process it itself; false lets its
// normal handling run. Accepted keys replace the whole text, which keeps the field at one
// character.
bool FieldRules::filterLetter(QLineEdit* field, const QString& letters, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace)
        return letters == QLatin1String("367"); // the simplified kind swallows it
    if (key->key() == Qt::Key_Escape)
        return letters == QLatin1String("367");
    const QString typed = key->text().toUpper();
    // The emptiness test must come first, since at(0) needs a character. Control characters, such
    // as those from Ctrl combinations, are not printable and also pass through.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false; // arrows, Tab and the like work as usual
    // Typed text is already in upper case, so "i" is stored as "I". A refused key such as "x"
    // beeps and sets "N" in an "IN" field, while a "367" field keeps its text.
    if (letters.contains(typed.at(0))) {
        field->setText(typed.left(1));
    } else {
        QApplication::beep();
        if (letters == QLatin1String("IN"))
            field->setText(QStringLiteral("N"));
    }
    // setText does not emit textEdited, and the consumed key never reaches the line edit, so the
    // change has to be reported by hand.
    markChanged();
    return true;
}

void FieldRules::toggleTimeFrame()
{
    auto* frame = child<QPushButton>(window_, QStringLiteral("bIdoKeret"));
    if (!frame)
        return;
    // The caption follows the stored position 7, not the caption before: the click says the opposite
    // of what is stored.
    const bool use = !window_.currentRecord().flags.usesTimeFrame;
    // Until the record's flag itself changes, repeated clicks give the same result: with the flag
    // true, each click shows the "nem használ" caption in normal weight.
    frame->setText(use ? timeFrameUsed : timeFrameUnused);
    QFont f = frame->font();
    f.setBold(use);
    frame->setFont(f);
    markChanged();
}

void FieldRules::markChanged()
{
    // The window's state is reapplied only when fieldChanged returns true.
    if (window_.editState().fieldChanged())
        window_.ApplyEditState();
}

void FieldRules::showCitizenship()
{
    if (!citizenship_)
        return;
    const QString code = lineText(window_, QStringLiteral("eAllamp")).trimmed();
    platform::Query q(context_.dataModule->adoPeldany,
                      QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = 'OR' AND kodch = :k"));
    q.bind(QStringLiteral("k"), code).open();
    // An empty code counts as unknown whatever the query returns, so clearing the field shows the
    // unknown text in red. The colour is reset for a known code, as it would otherwise stay red.
    const bool known = !code.isEmpty() && !q.isEmpty();
    citizenship_->setText(known ? q.field(0).asString().trimmed() : unknownCitizenship);
    citizenship_->setStyleSheet(known ? QString() : QStringLiteral("color: red;"));
}

// A value without a text does not clear the label: changing 1 to 3 leaves the text for 1 in place.
void FieldRules::showEkho()
{
    const QString label = ekhoText(lineText(window_, QStringLiteral("eEkho")));
    if (ekho_ && !label.isEmpty())
        ekho_->setText(label);
}

// The field is refilled from d after the save, so the screen shows the kind that d holds at that
// point. True is the sole return value, so a failure can reach the caller only as an exception.
bool FieldRules::saveOtherData()
{
    OtherData d = window_.otherDataValues();
    OtherDataSave(context_.dataModule->adoPeldany, UserIdText())
        .save(window_.personId(), window_.year(), window_.month(), d);
    window_.fields().simplifiedKind->setText(d.simplifiedKind);
    return true;
}

void ConnectFieldRules(TfSzt1& window, const WindowContext& context)
{
    // The handlers use the data module without testing it, so without one no rule is connected at
    // all.
    if (!context.dataModule)
        return;
    // No pointer is kept because the window deletes the object as its child. A second call for the
    // same window would add a second set of handlers and labels.
    new FieldRules(window, context);
}
