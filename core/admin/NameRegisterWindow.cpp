/*
 * Fills the general register window with a name field and a memo, for either the rights or the
 * groups. The kind chosen in the constructor selects the table for the field widths and is handed
 * to the NameRegister that reads and writes the rows. Loading keeps the rows in rows_ in the same
 * order as the grid, and showing a row looks it up there by grid position. Saving validates first
 * and writes only when nothing was refused.
 */
#include "core/admin/NameRegisterWindow.h"

#include "core/session/DataModule.h"
#include "database/SchemaModel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The memo takes no more characters than its column holds.
void limitMemo(QPlainTextEdit* memo, int width)
{
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change. With a
    // width of 200, a paste that makes 205 characters loses the last five of the whole text,
    // wherever the paste went in.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, width] {
        const QString text = memo->toPlainText();
        if (text.size() <= width)
            return;
        // Without the blocker, setting the cut text would call this handler again from inside
        // itself.
        const QSignalBlocker block(memo);
        memo->setPlainText(text.left(width));
        // setPlainText puts the cursor at the start, so it is moved back to the end for further
        // typing.
        memo->moveCursor(QTextCursor::End);
    });
}

} // namespace

NameRegisterWindow::NameRegisterWindow(const WindowContext& context, NameRegister::Kind kind,
                                       const QString& className, const QString& caption, QWidget* parent)
    : RegisterWindow(context, className, caption, {QStringLiteral("Név"), QStringLiteral("Leírás")}, parent),
      kind_(kind), eNev_(new QLineEdit(this)), eLeiras_(new QPlainTextEdit(this))
{
    const QString table =
        kind == NameRegister::Kind::Rights ? QStringLiteral("zrk_ejog") : QStringLiteral("zrk_csoport");
    eNev_->setObjectName(QStringLiteral("eNev"));
    // The limit comes from the schema, so the field follows the column's width.
    eNev_->setMaxLength(database::columnWidth(table, QStringLiteral("nev")));
    eLeiras_->setObjectName(QStringLiteral("eLeiras"));
    eLeiras_->setTabChangesFocus(true);
    eLeiras_->setFixedHeight(70);
    limitMemo(eLeiras_, database::columnWidth(table, QStringLiteral("leiras")));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Név"), eNev_);
    form->addRow(QStringLiteral("Leírás"), eLeiras_);
    editPanel()->addLayout(form);
    // The order matters: the base class puts the focus on the first field when editing starts.
    setEditFields({eNev_, eLeiras_});
    resize(560, 440);
}

NameRegisterWindow::~NameRegisterWindow() = default;

// The register is created on first use, so the window can be constructed without a data module.
// The id function keeps a reference to that module, which must therefore outlive the window's use
// of the register.
NameRegister& NameRegisterWindow::data()
{
    if (!register_) {
        TDataModule1& dm =
            context().requireDataModule(QStringLiteral("Nincs kapcsolat a közös adatbázissal."));
        register_ = std::make_unique<NameRegister>(dm.adoKozos, kind_, [&dm] { return dm.NextCommonId(); });
    }
    return *register_;
}

void NameRegisterWindow::loadRows()
{
    // rows_ must be replaced together with the grid, because showRow uses the grid's row number as
    // an index into it.
    rows_ = data().rows();
    QList<QStringList> texts;
    QList<int> ids;
    for (const NameRegister::Row& row : rows_) {
        texts.append({row.nev.trimmed(), row.leiras.trimmed()});
        ids.append(row.id);
    }
    setRows(texts, ids);
}

void NameRegisterWindow::showRow(int row)
{
    // The base class passes -1 for an empty grid; this and any other row out of range empties both
    // fields.
    const bool valid = row >= 0 && row < rows_.size();
    eNev_->setText(valid ? rows_.at(row).nev.trimmed() : QString());
    eLeiras_->setPlainText(valid ? rows_.at(row).leiras.trimmed() : QString());
}

void NameRegisterWindow::emptyFields()
{
    eNev_->clear();
    eLeiras_->clear();
}

bool NameRegisterWindow::save(std::optional<int> id)
{
    const QString nev = eNev_->text();
    const QString leiras = eLeiras_->toPlainText();
    // On a refusal the false result keeps the base class in its editing state, with the typed text
    // still in the fields.
    if (const auto failure = data().validate(id, nev, leiras)) {
        refuse(failure->message, failure->field);
        return false;
    }
    // An id means an existing row is changed; none means a new row.
    if (id)
        data().update(*id, nev, leiras);
    else
        data().insert(nev, leiras);
    return true;
}

TfEjog::TfEjog(const WindowContext& context, QWidget* parent)
    : NameRegisterWindow(context, NameRegister::Kind::Rights, QStringLiteral("TfEjog"),
                         QStringLiteral("Elemi jog karbatartás"), parent)
{
}

TfCsoport::TfCsoport(const WindowContext& context, QWidget* parent)
    : NameRegisterWindow(context, NameRegister::Kind::Groups, QStringLiteral("TfCsoport"),
                         QStringLiteral("Csoport karbantartás"), parent)
{
}
