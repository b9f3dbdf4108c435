/*
 * Settings window for the tax types whose payments are collected, with one page for account
 * numbers and one for names. Both pages are built from transfer::TaxTypeRows(), and rows_ keeps
 * the same order, so one index stands for the same tax type in the widgets, the stored values and
 * the list of invalid accounts. Init loads everything through transfer::TaxTypeAccounts. Edits
 * then raise changed_, which locks the other page until the active page is saved or the window is
 * closed. The include switch on the code labels works apart from this and is stored at the click.
 */
#include "closing/transfer/TfBeallitapehbankszamlaszamok.h"

#include "closing/transfer/TaxTypeAccounts.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tooltips that put the background colour of a code label into words; showInclude sets the two
// together.
const QString leftOutHint = QStringLiteral("Kimarad a gyűjtésből");
const QString includedHint = QStringLiteral("Része a listának");

// The layout is returned without a parent and gets one when the caller adds it to the page layout.
// The buttons move with it from the window to that page.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

// Builds the widgets only; values, read-only state and the function caption come with Init. The
// four buttons are made before the pages because the page builders place them.
TfBeallitapehbankszamlaszamok::TfBeallitapehbankszamlaszamok(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), PageControl1_(new QTabWidget(this)),
      btnOk1_(new QPushButton(QStringLiteral("Rendben"), this)),
      btnNem1_(new QPushButton(QStringLiteral("Mégsem"), this)),
      BitBtn1_(new QPushButton(QStringLiteral("Rendben"), this)),
      btnNem2_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfBeallitapehbankszamlaszamok"));
    setWindowTitle(QStringLiteral("Adónemek utalásának beállításai"));
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    btnOk1_->setObjectName(QStringLiteral("btnOk1"));
    btnNem1_->setObjectName(QStringLiteral("btnNem1"));
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    btnNem2_->setObjectName(QStringLiteral("btnNem2"));
    btnNem1_->setToolTip(QStringLiteral("Kilép"));
    btnNem2_->setToolTip(QStringLiteral("Kilép"));

    // Must come before the page builders: both write their widget pointers into rows_[i] and rely
    // on the list having its full length.
    rows_.resize(transfer::TaxTypeRows().size());
    PageControl1_->addTab(buildAccountPage(), QStringLiteral("Bankszámlaszámok"));
    PageControl1_->addTab(buildNamePage(), QStringLiteral("Adónemek megnevezése"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1_);

    connect(btnOk1_, &QPushButton::clicked, this, platform::guarded([this] { btnOk1Click(); }));
    connect(BitBtn1_, &QPushButton::clicked, this, platform::guarded([this] { BitBtn1Click(); }));
    connect(btnNem1_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnNem2_, &QPushButton::clicked, this, &QWidget::close);
    // Connected after the tabs were added, so building the pages does not call EnableSave.
    connect(PageControl1_, &QTabWidget::currentChanged, this, [this] { EnableSave(); });
}

// Fills nameLabel, account and code of each Row; buildNamePage adds the fourth pointer, name.
QWidget* TfBeallitapehbankszamlaszamok::buildAccountPage()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("APEH Bankszámlaszámok"), page);
    group->setToolTip(QStringLiteral(
        "Az adónemkódra kattintva letiltható hogy az Adónemek utalás listában gyűjtésre kerüljön"));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    // One validator serves all account fields. It also stops pasted text with other characters,
    // which the key check in eventFilter does not look at.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const QList<transfer::TaxTypeRow>& types = transfer::TaxTypeRows();
    for (int i = 0; i < types.size(); ++i) {
        const transfer::TaxTypeRow& type = types.at(i);
        Row& row = rows_[i];
        row.nameLabel = new QLabel(type.designedLabel, group);
        row.nameLabel->setObjectName(QStringLiteral("lNev") + type.code);
        row.account = new QLineEdit(group);
        row.account->setObjectName(QStringLiteral("e") + type.code);
        row.account->setMaxLength(24);
        row.account->setValidator(digits);
        row.account->setMinimumWidth(
            row.account->fontMetrics().horizontalAdvance(QString(26, QLatin1Char('0'))));
        // Lets eventFilter beep at a wrong key, where the validator alone would drop it silently.
        row.account->installEventFilter(this);
        row.code = new QLabel(type.code, group);
        row.code->setObjectName(type.labelName);
        // Without this the label would not paint its own background, and the red set by
        // showInclude would stay invisible.
        row.code->setAutoFillBackground(true);
        row.code->setAlignment(Qt::AlignCenter);
        row.code->setMinimumWidth(row.code->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        row.code->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter takes the mouse release as the click.
        row.code->installEventFilter(this);
        // Dimmed types only borrow the text colour of a disabled label. The labels stay enabled,
        // so a click on the code still toggles the type.
        if (type.dimmed) {
            for (QLabel* label : {row.nameLabel, row.code}) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText,
                                 palette.color(QPalette::Disabled, QPalette::WindowText));
                label->setPalette(palette);
            }
        }
        grid->addWidget(row.nameLabel, i, 0);
        grid->addWidget(row.account, i, 1);
        grid->addWidget(row.code, i, 2);
        // textEdited is sent for the user's edits only, so the setText calls in Init do not count
        // as changes.
        connect(row.account, &QLineEdit::textEdited, this, [this] { setChanged(); });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttonRow(btnOk1_, btnNem1_));
    return page;
}

QWidget* TfBeallitapehbankszamlaszamok::buildNamePage()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("Adónemek megnevezése"), page);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    const QList<transfer::TaxTypeRow>& types = transfer::TaxTypeRows();
    for (int i = 0; i < types.size(); ++i) {
        const transfer::TaxTypeRow& type = types.at(i);
        auto* code = new QLabel(type.code, group);
        code->setObjectName(QStringLiteral("lKod") + type.code + QStringLiteral("_n"));
        QLineEdit* name = new QLineEdit(group);
        name->setObjectName(QStringLiteral("e") + type.code + QStringLiteral("_n"));
        name->setMaxLength(80);
        name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('n'))));
        rows_[i].name = name;
        grid->addWidget(code, i, 0);
        grid->addWidget(name, i, 1);
        connect(name, &QLineEdit::textEdited, this, [this] { setChanged(); });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttonRow(BitBtn1_, btnNem2_));
    return page;
}

// Can be called again on the same window: it overwrites the fields, clears the error marks and
// drops the changed state.
void TfBeallitapehbankszamlaszamok::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A beállításokhoz nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(53));
    const transfer::TaxTypeAccounts settings(dm.adoPeldany, [&dm] { return dm.NextId(); });
    const QList<transfer::TaxTypeRow>& types = transfer::TaxTypeRows();
    for (int i = 0; i < types.size(); ++i) {
        const transfer::TaxTypeRow& type = types.at(i);
        Row& row = rows_[i];
        const QString name = settings.name(type);
        row.account->setText(settings.account(type));
        row.account->setReadOnly(isReadOnly());
        row.name->setText(name);
        row.name->setReadOnly(isReadOnly());
        // A name not yet given leaves the designed label, so a new instance shows no blank rows.
        row.nameLabel->setText(type.labelFromName && !name.trimmed().isEmpty() ? name : type.designedLabel);
        clearInvalid(row.account);
        showInclude(i, settings.leftOut(type));
    }
    changed_ = false;
    // Both tabs are enabled first, since unsaved changes may have left one of them disabled.
    // EnableSave is called explicitly at the end because choosing page 0 sends no currentChanged
    // when it is already the current page.
    PageControl1_->setTabEnabled(0, true);
    PageControl1_->setTabEnabled(1, true);
    PageControl1_->setCurrentIndex(0);
    EnableSave();
}

void TfBeallitapehbankszamlaszamok::setChanged()
{
    changed_ = true;
    EnableSave();
}

// Brings buttons and tabs in line with changed_ and the current page; call it after either one
// changes. With a change on page 0, btnOk1_ is on, BitBtn1_ is off and tab 1 is locked. changed_
// can therefore serve both pages, as it belongs to the active one.
void TfBeallitapehbankszamlaszamok::EnableSave()
{
    const int page = PageControl1_->currentIndex();
    btnOk1_->setEnabled(changed_ && page == 0);
    BitBtn1_->setEnabled(changed_ && page == 1);
    PageControl1_->setTabEnabled(page == 0 ? 1 : 0, !changed_);
}

// A type that takes part gets the window's own background, so only the left-out ones stand out.
void TfBeallitapehbankszamlaszamok::showInclude(int row, bool leftOut)
{
    QLabel* code = rows_[row].code;
    QPalette palette = code->palette();
    palette.setColor(QPalette::Window, leftOut ? QColor(Qt::red) : this->palette().color(QPalette::Window));
    code->setPalette(palette);
    code->setToolTip(leftOut ? leftOutHint : includedHint);
}

// Stores the new state at once and leaves changed_ alone, so "Mégsem" does not take it back and
// the save buttons stay as they are.
void TfBeallitapehbankszamlaszamok::toggleInclude(int row)
{
    if (isReadOnly())
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A beállításokhoz nincs adatkapcsolat."));
    const QString value = transfer::TaxTypeAccounts(dm.adoPeldany, [&dm] {
                              return dm.NextId();
                          }).toggleInclude(transfer::TaxTypeRows().at(row));
    // The label follows the value that toggleInclude returns, where "E" means left out, rather
    // than a state remembered in the window.
    showInclude(row, value == QLatin1String("E"));
}

// Returning true swallows the event, returning false passes it on to the field. Events that match
// neither case go to the base class.
bool TfBeallitapehbankszamlaszamok::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_.at(i);
        if (watched == row.code && event->type() == QEvent::MouseButtonRelease) {
            // Qt does not support exceptions leaving an event handler, so the database work runs
            // inside the guard.
            platform::runGuarded([this, i] { toggleInclude(i); });
            return true;
        }
        if (watched == row.account && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool digit =
                text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
            // Backspace and Delete stay allowed: an account that fails the check must be correctable.
            const bool erasing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
            // Keys without printable text are not typing and pass: arrows, Tab, Enter, and also
            // Ctrl+V, whose text is a control character. A letter or a space is printable and ends
            // in the beep below.
            const bool typing = !text.isEmpty() && text.at(0).isPrint();
            if (digit || !typing || erasing)
                return false;
            QApplication::beep();
            return true;
        }
    }
    return TaskWindow::eventFilter(watched, event);
}

// All or nothing: the accounts are checked together, and a single invalid one keeps the whole page
// from being stored.
void TfBeallitapehbankszamlaszamok::btnOk1Click()
{
    if (isReadOnly())
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A beállításokhoz nincs adatkapcsolat."));
    QStringList accounts;
    for (const Row& row : rows_) {
        accounts << row.account->text();
        clearInvalid(row.account);
    }
    // The result holds positions in accounts, which are also row numbers. For 2 and 5, rows 2 and
    // 5 are marked, both codes appear in the message and row 2 gets the focus.
    const QList<int> invalid = transfer::TaxTypeAccounts::invalidAccounts(accounts);
    if (!invalid.isEmpty()) {
        QStringList codes;
        for (int i : invalid) {
            markInvalid(rows_.at(i).account, QStringLiteral("Hibás bankszámlaszám"));
            codes << transfer::TaxTypeRows().at(i).code;
        }
        rows_.at(invalid.first()).account->setFocus();
        context_.dialogs().warning(
            QStringLiteral("Hibás bankszámlaszám a következő adónemeknél: %1. Semmi sem került tárolásra.")
                .arg(codes.join(QStringLiteral(", "))));
        return;
    }
    transfer::TaxTypeAccounts(dm.adoPeldany, [&dm] { return dm.NextId(); }).saveAccounts(accounts);
    // Reset before close(), otherwise canClose would ask about changes that have just been stored.
    changed_ = false;
    EnableSave();
    close();
}

// Names are stored without a check. One left blank makes Init show the designed label again.
void TfBeallitapehbankszamlaszamok::BitBtn1Click()
{
    if (isReadOnly())
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A beállításokhoz nincs adatkapcsolat."));
    QStringList names;
    for (const Row& row : rows_)
        names << row.name->text();
    transfer::TaxTypeAccounts(dm.adoPeldany, [&dm] { return dm.NextId(); }).saveNames(names);
    changed_ = false;
    EnableSave();
    close();
}

// The question is asked only when there are unsaved changes; without them the window closes
// directly.
bool TfBeallitapehbankszamlaszamok::canClose()
{
    return !changed_ || context_.dialogs().confirm(closeQuestion);
}
