/*
 * Supplies the user-specific part of a RegisterWindow: the grid rows, the edit fields and the
 * saving. data creates the UserRegister at first use and the other methods go through it. loadRows
 * keeps the rows it read in rows_, and showRow later uses its row number as an index into them.
 * The password fields are only ever emptied here, when a row is shown, the fields are reset or the
 * state changes. save validates first, then updates or inserts depending on whether it was given
 * an id.
 */
#include "core/admin/TfUser.h"

#include "core/session/DataModule.h"
#include "database/SchemaModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The login window takes logins and passwords of 10 characters.
constexpr int signInWidth = 10;

QLineEdit* makeField(const QString& name, int width, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // Qt applies this limit to text set by code as well, so a stored login of 12 characters would
    // appear cut to 10.
    field->setMaxLength(width);
    return field;
}

} // namespace

TfUser::TfUser(const WindowContext& context, QWidget* parent)
    : RegisterWindow(
          context, QStringLiteral("TfUser"), QStringLiteral("User karbantartás"),
          {QStringLiteral("Név"), QStringLiteral("User név"), QStringLiteral("Tilt"), QStringLiteral("Rg")},
          parent),
      eNev_(makeField(QStringLiteral("eNev"),
                      database::columnWidth(QStringLiteral("zrk_user"), QStringLiteral("nev")), this)),
      eU_nev_(makeField(QStringLiteral("eU_nev"), signInWidth, this)),
      eU_pwd_(makeField(QStringLiteral("eU_pwd"), signInWidth, this)),
      eU_pwd2_(makeField(QStringLiteral("eU_pwd2"), signInWidth, this)),
      lU_pwd2_(new QLabel(QStringLiteral("Pwd ismét"), this)),
      cbTilt_(new QCheckBox(QStringLiteral("Tilt"), this)),
      cbRg_(new QCheckBox(QStringLiteral("Rendszergazda"), this))
{
    // textEdited reports only the user's typing, so the setText below does not call this handler
    // again.
    connect(eU_nev_, &QLineEdit::textEdited, eU_nev_, [this](const QString& text) {
        const QString upper = text.toUpper();
        // Text already in capitals is left alone, because setText would clear the undo history.
        if (upper == text)
            return;
        // setText moves the cursor to the end. Typing x after KO in KOVACS gives KOxVACS with the
        // cursor at 3, and it has to be at 3 again in KOXVACS.
        const int cursor = eU_nev_->cursorPosition();
        eU_nev_->setText(upper);
        eU_nev_->setCursorPosition(cursor);
    });
    for (QLineEdit* pwd : {eU_pwd_, eU_pwd2_}) {
        pwd->setEchoMode(QLineEdit::Password);
        // Character 42 is the asterisk, shown in place of each typed character.
        pwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    lU_pwd2_->setObjectName(QStringLiteral("lU_pwd2"));
    cbTilt_->setObjectName(QStringLiteral("cbTilt"));
    cbRg_->setObjectName(QStringLiteral("cbRg"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Név"), this), 0, 0);
    fields->addWidget(eNev_, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("User név"), this), 1, 0);
    fields->addWidget(eU_nev_, 1, 1);
    fields->addWidget(cbTilt_, 1, 2);
    fields->addWidget(cbRg_, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Pwd"), this), 2, 0);
    fields->addWidget(eU_pwd_, 2, 1);
    fields->addWidget(lU_pwd2_, 3, 0);
    fields->addWidget(eU_pwd2_, 3, 1);
    fields->setColumnStretch(3, 1);
    editPanel()->addLayout(fields);
    setEditFields({eNev_, eU_nev_, eU_pwd_, eU_pwd2_, cbTilt_, cbRg_});
    resize(620, 480);
}

TfUser::~TfUser() = default;

UserRegister& TfUser::data()
{
    if (!register_) {
        TDataModule1& dm =
            context().requireDataModule(QStringLiteral("Nincs kapcsolat a közös adatbázissal."));
        // The register is kept for the life of the window and its id generator refers to this data
        // module, so the module has to outlive it.
        register_ = std::make_unique<UserRegister>(dm.adoKozos, [&dm] { return dm.NextCommonId(); });
    }
    return *register_;
}

void TfUser::loadRows()
{
    rows_ = data().rows();
    QList<QStringList> texts;
    QList<int> ids;
    const auto flag = [](bool on) { return on ? QStringLiteral("I") : QStringLiteral("N"); };
    for (const UserRegister::Row& row : rows_) {
        texts.append({row.nev.trimmed(), row.uNev.trimmed(), flag(row.tilt), flag(row.rg)});
        ids.append(row.id);
    }
    setRows(texts, ids);
}

void TfUser::showRow(int row)
{
    // A row outside the list, such as -1 for none, empties the names and unticks both boxes
    // instead of reading past rows_.
    const bool valid = row >= 0 && row < rows_.size();
    eNev_->setText(valid ? rows_.at(row).nev.trimmed() : QString());
    eU_nev_->setText(valid ? rows_.at(row).uNev.trimmed() : QString());
    cbTilt_->setChecked(valid && rows_.at(row).tilt);
    cbRg_->setChecked(valid && rows_.at(row).rg);
    eU_pwd_->clear();
    eU_pwd2_->clear();
}

void TfUser::emptyFields()
{
    eNev_->clear();
    eU_nev_->clear();
    eU_pwd_->clear();
    eU_pwd2_->clear();
    cbTilt_->setChecked(false);
    cbRg_->setChecked(false);
}

void TfUser::stateChanged()
{
    // A password typed in one state must not carry over into the next.
    eU_pwd_->clear();
    eU_pwd2_->clear();
    // The repeated password is asked for only when a new user is entered.
    const bool entering = state() == u'I';
    lU_pwd2_->setVisible(entering);
    eU_pwd2_->setVisible(entering);
    eU_pwd2_->setEnabled(entering);
}

bool TfUser::save(std::optional<int> id)
{
    // The values are matched to the members of Edit by position. Four of them are strings, so
    // swapping two would still compile. For an existing user the repeat field is hidden and was
    // cleared on the state change, so it is passed empty.
    const UserRegister::Edit edit{eNev_->text(),    eU_nev_->text(),      eU_pwd_->text(),
                                  eU_pwd2_->text(), cbTilt_->isChecked(), cbRg_->isChecked()};
    // On failure nothing is written; refuse receives the message with the field concerned, and
    // false tells the caller that the save did not happen.
    if (const auto failure = data().validate(id, edit)) {
        refuse(failure->message, failure->field);
        return false;
    }
    if (id)
        data().update(*id, edit);
    else
        data().insert(edit);
    return true;
}
