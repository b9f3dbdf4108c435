/*
 * Builds a tabbed form from the key list of RoleSettings and keeps its widgets in hashes indexed
 * by settings key, so loading, checking and saving all find a field by its key. The constructor
 * only creates widgets. Init must follow it to fetch the stored values and put them into the
 * fields. From then on each edit of a code field with a name label runs codeChanged, which looks
 * up the element's name and marks the field when the code is unknown or a required one is 0.
 * Accepting on any tab gathers the fields of all tabs and hands them to RoleSettings in one call.
 */
#include "reference/payrollsettings/TfTelepitSzAlapok.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"
#include "reference/payrollsettings/RoleSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A jogcím beállításokhoz nincs adatkapcsolat.");
// Stands in each name label until codeChanged first replaces it with a looked-up name.
const QString initialName = QStringLiteral("Jogcím neve ");

// Fields per row of a tab's grid.
constexpr int blocksPerRow = 3;

} // namespace

TfTelepitSzAlapok::TfTelepitSzAlapok(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), tabs_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TfTelepitSzAlapok"));
    setWindowTitle(QStringLiteral("Számfejtés beállításai"));
    tabs_->setObjectName(QStringLiteral("PageControl1"));

    using Tab = RoleSettings::Tab;
    const QList<std::pair<Tab, QString>> pages{{Tab::Earnings, QStringLiteral("Járandóságok")},
                                               {Tab::Deductions, QStringLiteral("Levonások")},
                                               {Tab::Receiving, QStringLiteral("Fogadás beállításai")},
                                               {Tab::Designated, QStringLiteral("Kijelölt jogcímek")}};
    // Numbers the button pairs from 1. The empty tab added after Receiving has no buttons and
    // takes no number, so the Designated page owns btnOk4 although its tab index is also 4,
    // counted from 0.
    int panel = 0;
    for (const auto& [tab, title] : pages) {
        auto* page = new QWidget(tabs_);
        auto* grid = new QGridLayout;
        int index = 0;
        for (const RoleSettings::Key& key : RoleSettings::keys()) {
            if (key.tab != tab)
                continue;
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QStringLiteral("e") + key.key);
            edit->setMaxLength(key.code && key.digits ? 9 : 100);
            if (key.digits)
                KeyFilter::install(edit, KeyFilter::digits, false);
            if (!key.hint.isEmpty())
                edit->setToolTip(key.hint);
            // Hidden keys are registered here too, which is what lets Init and save carry their
            // values although no field is visible.
            fields_.insert(key.key, edit);
            required_.insert(key.key, key.required);
            // The "0" is set before textChanged is connected further down, so no name lookup runs
            // while the window is being built.
            if (tab == Tab::Receiving)
                edit->setText(QStringLiteral("0"));
            auto* block = new QVBoxLayout;
            auto* caption = new QLabel(key.label, page);
            caption->setBuddy(edit);
            block->addWidget(caption);
            block->addWidget(edit);
            // The supplements, the sick-leave list and the frame's element show no name.
            const bool named = key.code && key.key != QLatin1String("PWBETEGSZABADSAGOK") &&
                               key.key != QLatin1String("PW_IK_jogcim");
            if (named) {
                auto* name = new QLabel(initialName, page);
                name->setObjectName(QStringLiteral("l") + key.key);
                names_.insert(key.key, name);
                block->addWidget(name);
                // The handler holds its own copy of the key, because codeChanged finds the field,
                // the label and the required flag through it.
                connect(edit, &QLineEdit::textChanged, this,
                        platform::guarded([this, k = key.key] { codeChanged(k); }));
                fieldColours().setMarkClearedOnLeave(edit);
            }
            block->addStretch();
            auto* holder = new QWidget(page);
            holder->setLayout(block);
            holder->setMinimumWidth(caption->sizeHint().width() + 20);
            if (key.hidden)
                holder->hide();
            else {
                // Only visible fields advance index, so hidden ones leave no gap in the grid. With
                // three per row, the fifth visible field has index 4 and lands in row 1, column 1.
                grid->addWidget(holder, index / blocksPerRow, index % blocksPerRow);
                ++index;
            }
        }
        ++panel;
        auto* ok = new QPushButton(QStringLiteral("Rendben"), page);
        ok->setObjectName(QStringLiteral("btnOk%1").arg(panel));
        auto* cancel = new QPushButton(QStringLiteral("Mégsem"), page);
        cancel->setObjectName(QStringLiteral("btnNem%1").arg(panel));
        connect(ok, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* layout = new QVBoxLayout(page);
        layout->addLayout(grid);
        layout->addStretch();
        layout->addLayout(buttons);
        tabs_->addTab(page, title);
        if (tab == Tab::Receiving)
            tabs_->addTab(new QWidget(tabs_), QStringLiteral("Intervenciós jogcímek"));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
}

void TfTelepitSzAlapok::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    tabs_->setCurrentIndex(0);
    setWindowTitle(FunctionCaption(48));
    // The RoleSettings object is a temporary that only refers to the connection; the returned hash
    // is a value of its own and stays usable after it is gone.
    const QHash<QString, QString> values = RoleSettings(dm.adoPeldany).load();
    for (const QString& key : RoleSettings::loadOrder()) {
        // Every key of loadOrder() must also occur in keys(), since the field found here is used
        // without a null test.
        QLineEdit* edit = fields_.value(key);
        // Setting the text runs the change rule, so every name label is filled.
        edit->setText(values.value(key));
        // Qt emits textChanged only when the text really differs. A new field is already empty, so
        // loading an empty value would leave its label untouched without this direct call. After a
        // differing text the rule simply runs a second time with the same result.
        if (names_.contains(key))
            codeChanged(key);
    }
}

// Brings the label and the mark of one code field in line with its text. It runs on each change
// and from Init.
void TfTelepitSzAlapok::codeChanged(const QString& key)
{
    TDataModule1* dm = context_.dataModule;
    QLineEdit* edit = fields_.value(key);
    QLabel* name = names_.value(key);
    // The data module is tested here instead of being required, so an edit without a connection
    // leaves label and mark as they are and raises no message.
    if (!dm || !edit || !name)
        return;
    clearInvalid(edit);
    // An emptied required field falls back to "0". setText emits textChanged at once, so the
    // nested call has already set the label and the mark when control returns; going on here would
    // repeat the lookup.
    if (required_.value(key) && edit->text().isEmpty()) {
        edit->setText(QStringLiteral("0")); // runs this rule again
        return;
    }
    // The lookup has three outcomes: "0" or an empty text gives the dashes, a known code its name,
    // and an unknown code an empty text. Only the last counts as missing, so an optional field may
    // stay at "0", while a required one at "0" is marked as mandatory.
    name->setText(RoleSettings(dm->adoPeldany).elementName(edit->text()));
    if (name->text().isEmpty())
        markInvalid(edit, QStringLiteral("Nincs ilyen jogcím"));
    else if (required_.value(key) && edit->text().trimmed() == QLatin1String("0"))
        markInvalid(edit, QStringLiteral("Kötelező jogcím"));
}

void TfTelepitSzAlapok::save()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    QHash<QString, QString> values;
    // Takes the text of every field on every tab, changed or not. The hash has no fixed order, so
    // nothing may depend on the order in which keys are collected.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    // Closing comes last, so an exception from the saving leaves the window open with the typed
    // values.
    RoleSettings(dm.adoPeldany).save(values);
    close();
}
