#include "payroll/time/TfSzamfszures.h"

#include "core/session/DataModule.h"
#include "payroll/time/PersonRanges.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using payroll::PersonRanges;

namespace {

struct FieldSpec {
    const char* edit;
    const char* label;
};

const FieldSpec specs[] = {{"eszurtol", "lSzurtol"}, {"eszurig", "lSzurig"},   {"eszervtol", "lszervtol"},
                           {"eszervig", "lszervig"}, {"ekifhtol", "lkifhtol"}, {"ekifhig", "lkifhig"}};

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
    const char* const captions[] = {"Személy  ", "Szervezeti egység :", "Kifizető hely :"};
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(specs[i].edit));
        edit->setValidator(new QIntValidator(edit));
        edit->setMaximumWidth(90);
        auto* name = new QLabel(this);
        name->setObjectName(QString::fromLatin1(specs[i].label));
        name->setMinimumWidth(220);
        fields_ << edit;
        names_ << name;
        matches_ << std::nullopt;
        const int row = (i / 2) * 2 + i % 2;
        if (i % 2 == 0)
            grid->addWidget(new QLabel(QString::fromUtf8(captions[i / 2]), this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(i % 2 == 0 ? QStringLiteral("- tól") : QStringLiteral("- ig"), this), row,
                        2);
        grid->addWidget(name, row, 3);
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
    grid->addWidget(panel_, 6, 0, 1, 4);
    connect(ok, &QPushButton::clicked, this, [this] {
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
            fields_.at(i)->blockSignals(true);
            fields_.at(i)->setText(b.number);
            fields_.at(i)->blockSignals(false);
            names_.at(i)->setText(b.name);
            matches_[i] = b.name;
        }
    }
    panel_->setVisible(PersonRanges::valid(matches_, texts()));
}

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
