/*
 * Lets the user narrow the person list by three from-to ranges and turns them into a query
 * condition. Init fills the six fields with the extremes found in the data; after that each edit
 * runs check, which looks up the typed number and decides whether the buttons are shown. fields_,
 * names_ and matches_ are parallel lists: index 2 * pair + side, with side 0 for the low end and 1
 * for the high end. The result is kept in chosen_, which the caller reads after the window has
 * closed.
 */
#include "payroll/time/TfSzamfszures.h"

#include "core/session/DataModule.h"
#include "payroll/time/PersonRanges.h"
#include "platform/ui/RangeRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using payroll::PersonRanges;

namespace {

// Fields come in pairs, in the order of the captions: 0 and 1 are persons, 2 and 3 units, 4 and 5
// pay points. Field 3, for example, fails the first test, passes the second and gives Unit.
PersonRanges::Kind kindOf(int field)
{
    return field < 2   ? PersonRanges::Kind::Person
           : field < 4 ? PersonRanges::Kind::Unit
                       : PersonRanges::Kind::PayPoint;
}

} // namespace

TfSzamfszures::TfSzamfszures(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), panel_(new QWidget(this))
{
    setObjectName(QStringLiteral("TfSzamfszures"));
    setWindowTitle(QStringLiteral("Szűrés megadása"));
    auto* grid = new QGridLayout(this);
    const QStringList captions{QStringLiteral("Személy  "), QStringLiteral("Szervezeti egység :"),
                               QStringLiteral("Kifizető hely :")};
    // The order of the names here fixes the field indexes that kindOf and Init count on; a row
    // added or moved must be changed there too.
    const QList<platform::CodeRangeEnd> ends =
        platform::addCodeRangeRows(*grid, this, captions,
                                   {{QStringLiteral("eszurtol"), QStringLiteral("lSzurtol")},
                                    {QStringLiteral("eszurig"), QStringLiteral("lSzurig")},
                                    {QStringLiteral("eszervtol"), QStringLiteral("lszervtol")},
                                    {QStringLiteral("eszervig"), QStringLiteral("lszervig")},
                                    {QStringLiteral("ekifhtol"), QStringLiteral("lkifhtol")},
                                    {QStringLiteral("ekifhig"), QStringLiteral("lkifhig")}},
                                   // A name about 220 pixels wide.
                                   36, true);
    for (int i = 0; i < ends.size(); ++i) {
        QLineEdit* edit = ends.at(i).edit;
        edit->setValidator(new QIntValidator(edit));
        fields_ << edit;
        names_ << ends.at(i).name;
        matches_ << std::nullopt;
        // The index is captured by value, since each field needs its own number after the loop has
        // ended.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { check(i); });
    }
    panel_->setObjectName(QStringLiteral("pRendben"));
    auto* ok = new QPushButton(QStringLiteral("OK"), panel_);
    ok->setObjectName(QStringLiteral("bOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel_);
    cancel->setObjectName(QStringLiteral("bCancel"));
    auto* buttons = new QHBoxLayout(panel_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Both buttons sit in panel_, so one setVisible shows or hides them together.
    grid->addWidget(panel_, 6, 0, 1, 4);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The condition is built from the texts at the moment of the click; Cancel leaves chosen_
        // as Init reset it.
        chosen_ = PersonRanges::condition(texts());
        close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

QList<QString> TfSzamfszures::texts() const
{
    QList<QString> out;
    for (QLineEdit* e : fields_)
        out << e->text();
    return out;
}

void TfSzamfszures::Init()
{
    beginSetUp();
    // Drops the choice of an earlier showing, so that closing without OK yields none.
    chosen_.reset();
    TDataModule1* dm = context_.dataModule;
    if (!dm)
        return;
    const PersonRanges ranges(dm->adoPeldany);
    const PersonRanges::Kind kinds[] = {PersonRanges::Kind::Person, PersonRanges::Kind::Unit,
                                        PersonRanges::Kind::PayPoint};
    for (int pair = 0; pair < 3; ++pair) {
        const auto [low, high] = ranges.extremes(kinds[pair]);
        for (int side = 0; side < 2; ++side) {
            const PersonRanges::Bound& b = side == 0 ? low : high;
            const int i = 2 * pair + side;
            // Without the block, setText would run check for every field, with a lookup each time
            // and a verdict on half-filled ranges. The name and the match come straight from the
            // extremes instead, and validity is judged once at the end.
            fields_.at(i)->blockSignals(true);
            fields_.at(i)->setText(b.number);
            fields_.at(i)->blockSignals(false);
            names_.at(i)->setText(b.name);
            matches_[i] = b.name;
        }
    }
    panel_->setVisible(PersonRanges::valid(matches_, texts()));
}

// Runs on every change of a field's text, not just when the field is left. A blank field loses its
// name and its match; otherwise the number is looked up anew. The verdict covers all six fields,
// as one edit can also reverse a range whose other end did not change.
void TfSzamfszures::check(int field)
{
    TDataModule1* dm = context_.dataModule;
    const QString text = fields_.at(field)->text();
    if (text.trimmed().isEmpty()) {
        names_.at(field)->clear();
        matches_[field].reset();
    } else if (dm) {
        matches_[field] = PersonRanges(dm->adoPeldany).match(kindOf(field), text);
        if (matches_[field])
            names_.at(field)->setText(*matches_[field]);
    }
    panel_->setVisible(PersonRanges::valid(matches_, texts()));
}
