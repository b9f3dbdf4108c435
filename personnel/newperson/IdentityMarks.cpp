/*
 * Keeps a shade for the tax id and TAJ fields of the record window and paints the fields from it.
 * Two sources change a shade: focus events caught by the event filter, and the checks started by
 * text changes or by a person being shown. Whichever comes last wins, and each change is followed
 * by a repaint. The constructor also installs the key filters of several other fields, so those
 * depend on this object being created too.
 */
#include "personnel/newperson/IdentityMarks.h"

#include "core/session/DataModule.h"
#include "core/ui/KeyFilter.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Swallows Esc with a beep; every other key passes.
class EscFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the handling of the event, so neither the field nor the window above it
    // sees the Esc press.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            QApplication::beep();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

IdentityMarks::IdentityMarks(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    taxId_ = window.fields().taxId;
    taj_ = window.fields().taj;
    for (QLineEdit* field : {taxId_, taj_}) {
        // These two fields take their colour from their shade, not from the window's focus colours.
        window.fieldColours().exclude(field);
        // The map entry marks the field as one of ours: eventFilter looks it up before it touches
        // a shade, and ignores fields without one.
        shades_.insert(field, {});
        field->installEventFilter(this);
    }
    taxId_->setMaxLength(10);
    // textChanged is emitted for setText as well as for typing, which is how loading a person
    // starts the check.
    connect(taxId_, &QLineEdit::textChanged, this,
            [this] { platform::runGuarded([this] { checkTaxId(); }); });
    connect(window.fields().producerNumber, &QLineEdit::textChanged, this,
            [this] { platform::runGuarded([this] { checkTaxId(); }); });
    taj_->setMaxLength(9);
    connect(taj_, &QLineEdit::textChanged, this, [this] { platform::runGuarded([this] { checkTaj(); }); });
    // A person shown again with the same texts is checked too (the tax id against its own birth date).
    connect(&window, &TfSzt1::personShown, this, [this] {
        platform::runGuarded([this] {
            checkTaxId();
            checkTaj();
        });
    });
    // Digits only: the postcodes, the identity numbers, the transfer's account and the preset page's
    // pay element code.
    for (const char* name : {"eAcimi", "eIcimi", "eLcimi", "eAcimiUtalas", "eAdosz", "eTajsz", "eOsterm_ig",
                             "eBszamUtalas", "eElJogcim"})
        KeyFilter::install(namedfields::child<QLineEdit>(window, QString::fromLatin1(name)),
                           KeyFilter::digits, true);
    // Each filter is a child of the field it watches and is deleted with it.
    for (QLineEdit* field : {window.fields().familyAllowance, window.fields().freshMarriageBase})
        field->installEventFilter(new EscFilter(field));
}

// Gives null for a field without a shade. Otherwise the pointer leads into the hash itself, so it
// should be used at once and not stored. constFind is used because operator[] would add an entry.
const identity::FieldShade* IdentityMarks::shadeOf(const QLineEdit* field) const
{
    const auto it = shades_.constFind(field);
    return it == shades_.constEnd() ? nullptr : &it.value();
}

bool IdentityMarks::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && shades_.contains(field)) {
        // Entry replaces whatever shade was there. A field marked Invalid turns to Focus, and to
        // Normal on leaving if no check ran in between; the hint stays as the last check set it.
        if (event->type() == QEvent::FocusIn) {
            shades_[field].focusIn();
            paint(field);
        } else if (event->type() == QEvent::FocusOut) {
            shades_[field].focusOut();
            paint(field);
        }
    }
    // The event is passed on in every case, so the field still does its own focus handling.
    return QObject::eventFilter(watched, event);
}

void IdentityMarks::checkTaxId()
{
    if (!taxId_ || !context_.dataModule)
        return;
    // Checked against the stored birth date of the list's person, not the date being typed.
    const QDate birth = window_.currentRecord().person.date(QStringLiteral("szuldat"));
    // The verdict overwrites the focus shade. A tax id that becomes valid while being typed
    // therefore turns from yellow to the window colour before the field is left.
    shades_[taxId_].checked(identity::checkTaxId(context_.dataModule->adoPeldany, taxId_->text(), birth,
                                                 identity::TaxIdPlace::Record));
    paint(taxId_);
}

void IdentityMarks::checkTaj()
{
    if (!taj_ || !context_.dataModule)
        return;
    shades_[taj_].checked(identity::checkTaj(context_.dataModule->adoPeldany, taj_->text()));
    paint(taj_);
}

// Only the Base colour of the palette is replaced; Normal takes it from the window, so the field
// matches its surroundings. An empty hint leaves the present tooltip alone, which keeps the
// original one until the first check.
void IdentityMarks::paint(QLineEdit* field)
{
    const identity::FieldShade& s = shades_[field];
    QPalette p = field->palette();
    switch (s.shade()) {
    case identity::Shade::Normal:
        p.setColor(QPalette::Base, window_.palette().color(QPalette::Base));
        break;
    case identity::Shade::Focus:
        p.setColor(QPalette::Base, platform::FieldColours::focusColour);
        break;
    case identity::Shade::Invalid:
        p.setColor(QPalette::Base, platform::FieldColours::invalidColour);
        break;
    }
    field->setPalette(p);
    if (!s.hint().isEmpty())
        field->setToolTip(s.hint());
}

void ConnectIdentityMarks(TfSzt1& window, const WindowContext& context)
{
    // Without a data module the object is not created, so the key filters are not installed
    // either.
    if (!context.dataModule)
        return;
    // No pointer is kept: the constructor makes the window its QObject parent, and the window
    // deletes it.
    new IdentityMarks(window, context);
}
