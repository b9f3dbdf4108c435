/*
 * Maintains the chart of accounts in a grid with two entry fields, and extends it in bulk from a
 * text file. mode_ steers the window: enterMode() leaves browsing, locks the grid and opens the
 * fields that the chosen action needs, accept() writes through chart(), and leaveMode() brings
 * browsing back. reload() reads the accounts into accounts_ and the grid, where each row carries
 * its index into that list, so that current() still finds the account after sorting. Extending has
 * its own panel and does not touch mode_.
 */
#include "posting/accounts/TfSzlatuk.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/data/DbError.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/GridTitles.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A számlarendhez nincs adatkapcsolat.");
const QString extendCaption = QStringLiteral("Számlarend bővítése");

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QLabel* label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TfSzlatuk::TfSzlatuk(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      gSzlatuk_(platform::MakeListTable(QStringLiteral("gSzlatuk"),
                                        {QStringLiteral("Számlaszám"), QStringLiteral("Megnevezés")}, this)),
      eSzlaszam_(new QLineEdit(this)), eMegnevezes_(new QLineEdit(this)),
      lLetezo_(label(QStringLiteral("lLetezo"), this)), lTorles_(label(QStringLiteral("lTorles"), this)),
      btnFelvitel_(button(QStringLiteral("btnFelvitel"), QStringLiteral("Felvitel"), this)),
      btnModositas_(button(QStringLiteral("btnModositas"), QStringLiteral("Módosítás"), this)),
      btnTorles_(button(QStringLiteral("btnTorles"), QStringLiteral("Törlés"), this)),
      pRendben_(new QFrame(this)),
      btnRendben_(button(QStringLiteral("btnRendben"), QStringLiteral("Rendben"), this)),
      btnMegsem_(button(QStringLiteral("btnMegsem"), QStringLiteral("Mégsem"), this)),
      btnBovites_(button(QStringLiteral("btnBovites"), extendCaption, this)), pBovites_(new QFrame(this)),
      eKezdoDatum_(new platform::DateField(QStringLiteral("eKezdoDatum"),
                                           QStringLiteral("Főkönyvi időszak kezdő dátuma"), this)),
      lBovSzam_(label(QStringLiteral("lBovSzam"), this)), lBovNev_(label(QStringLiteral("lBovNev"), this)),
      btnBovit_(button(QStringLiteral("btnBovit"), QStringLiteral("Bővítés"), this)),
      btnBovMegsem_(button(QStringLiteral("btnBovMegsem"), QStringLiteral("Mégsem"), this)),
      btnVissza_(button(QStringLiteral("btnVissza"), QStringLiteral("&Vissza"), this))
{
    setObjectName(QStringLiteral("TfSzlatuk"));
    setWindowTitle(QStringLiteral("Számlaszámok karbantartása"));
    eSzlaszam_->setObjectName(QStringLiteral("eSzlaszam"));
    eMegnevezes_->setObjectName(QStringLiteral("eMegnevezes"));
    eSzlaszam_->setMaxLength(
        database::columnWidth(QStringLiteral("zrk_pszlatuk"), QStringLiteral("szlaszam")));
    eMegnevezes_->setMaxLength(
        database::columnWidth(QStringLiteral("zrk_pszlatuk"), QStringLiteral("szoveg")));
    eMegnevezes_->setMinimumWidth(420);
    pRendben_->setObjectName(QStringLiteral("pRendben"));
    pBovites_->setObjectName(QStringLiteral("pBovites"));
    lTorles_->setText(QStringLiteral("T Ö R L É S"));
    lTorles_->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 16pt;"));
    gSzlatuk_->setMinimumSize(560, 320);
    platform::SortByTitleClicks(gSzlatuk_);

    // Adding a button to a panel's layout makes the panel its parent, so pRendben_ and pBovites_
    // each show and hide with their buttons.
    auto* acceptRow = new QHBoxLayout(pRendben_);
    acceptRow->addWidget(btnRendben_);
    acceptRow->addWidget(btnMegsem_);
    auto* extension = new QFormLayout(pBovites_);
    extension->addRow(new QLabel(QStringLiteral("Számlarend csoportos bővítése"), pBovites_));
    extension->addRow(QStringLiteral("Főkönyvi időszak kezdő dátuma :"), eKezdoDatum_);
    extension->addRow(lBovSzam_, lBovNev_);
    auto* extensionButtons = new QHBoxLayout;
    extensionButtons->addWidget(btnBovit_);
    extensionButtons->addWidget(btnBovMegsem_);
    extension->addRow(extensionButtons);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Számlaszám :"), eSzlaszam_);
    fields->addRow(QString(), lLetezo_);
    fields->addRow(QStringLiteral("Megnevezés :"), eMegnevezes_);
    auto* actions = new QHBoxLayout;
    actions->addWidget(btnFelvitel_);
    actions->addWidget(btnModositas_);
    actions->addWidget(btnTorles_);
    actions->addWidget(pRendben_);
    actions->addWidget(lTorles_);
    actions->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnBovites_);
    bottom->addStretch();
    bottom->addWidget(btnVissza_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Számlarend karbantartás"), this));
    layout->addWidget(gSzlatuk_);
    layout->addLayout(fields);
    layout->addLayout(actions);
    layout->addWidget(pBovites_);
    layout->addLayout(bottom);

    // Outside browsing the fields hold what the user is entering, so a moving current row must not
    // overwrite them.
    connect(gSzlatuk_, &QTableWidget::currentCellChanged, this, [this] {
        if (mode_ == Mode::Browsing)
            fillFields();
    });
    connect(eSzlaszam_, &QLineEdit::textChanged, this, [this] {
        numberChanged();
        fieldsChanged();
    });
    connect(eMegnevezes_, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
    connect(btnFelvitel_, &QPushButton::clicked, this, [this] { enterMode(Mode::Insert); });
    connect(btnModositas_, &QPushButton::clicked, this, [this] { enterMode(Mode::Rename); });
    connect(btnTorles_, &QPushButton::clicked, this, [this] { enterMode(Mode::Delete); });
    connect(btnRendben_, &QPushButton::clicked, this, platform::guarded([this] { accept(); }));
    connect(btnMegsem_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(btnBovites_, &QPushButton::clicked, this, [this] { openExtension(); });
    connect(btnBovit_, &QPushButton::clicked, this, platform::guarded([this] { extend(); }));
    connect(btnBovMegsem_, &QPushButton::clicked, this, [this] { closeExtension(); });
    connect(btnVissza_, &QPushButton::clicked, this, [this] {
        lTorles_->hide();
        close();
    });
}

posting::ChartOfAccounts TfSzlatuk::chart() const
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return posting::ChartOfAccounts(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

void TfSzlatuk::Init()
{
    context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(23));
    lTorles_->hide();
    pBovites_->hide();
    btnRendben_->setEnabled(true);
    btnBovites_->setText(extendCaption);
    mode_ = Mode::Browsing;
    leaveMode();
    platform::MarkSortedTitle(gSzlatuk_, -1, false);
    reload();
}

// Rereads the chart and keeps the cursor on the same row position, which need not be the same
// account when rows were added or removed.
void TfSzlatuk::reload()
{
    const int row = gSzlatuk_->currentRow();
    accounts_ = chart().accounts();
    const QSignalBlocker block(gSzlatuk_);
    // With sorting on, writing a cell of the sort column could move its row at once, and later
    // texts would land in other rows.
    gSzlatuk_->setSortingEnabled(false);
    gSzlatuk_->setRowCount(static_cast<int>(accounts_.size()));
    for (int i = 0; i < accounts_.size(); ++i) {
        platform::SetRowTexts(gSzlatuk_, i, {accounts_.at(i).number, accounts_.at(i).name});
        // The index into accounts_ travels with the cell when the rows are sorted; current() reads
        // it back from column 0.
        gSzlatuk_->item(i, 0)->setData(Qt::UserRole, i);
    }
    // A negative column leaves the order in which accounts() delivered the rows, by number.
    // Without the property toInt() gives 0, which sorts by the number column as well.
    const int column = gSzlatuk_->property("sortColumn").toInt();
    if (column >= 0)
        gSzlatuk_->sortItems(column, gSzlatuk_->property("sortDescending").toBool() ? Qt::DescendingOrder
                                                                                    : Qt::AscendingOrder);
    // qBound keeps the row inside the new list: after deleting row 9, the last of ten accounts, 9
    // is cut to 8, and -1 (no row before) becomes 0. An empty list gets no current cell.
    gSzlatuk_->setCurrentCell(
        accounts_.isEmpty() ? -1 : qBound(0, row, static_cast<int>(accounts_.size()) - 1), 0);
    // Signals are blocked here, so the fields are filled by hand, but not over an entry in
    // progress.
    if (mode_ == Mode::Browsing)
        fillFields();
}

// Goes through the stored index, since the row number need not match accounts_ once the grid is
// sorted. The pointer refers into accounts_ and is good only until the next reload().
const posting::ChartOfAccounts::Account* TfSzlatuk::current() const
{
    const int row = gSzlatuk_->currentRow();
    if (row < 0 || !gSzlatuk_->item(row, 0))
        return nullptr;
    const int index = gSzlatuk_->item(row, 0)->data(Qt::UserRole).toInt();
    return index >= 0 && index < accounts_.size() ? &accounts_.at(index) : nullptr;
}

void TfSzlatuk::fillFields()
{
    const posting::ChartOfAccounts::Account* account = current();
    eSzlaszam_->setText(account ? account->number : QString());
    eMegnevezes_->setText(account ? account->name : QString());
}

void TfSzlatuk::enterMode(Mode mode)
{
    if (isReadOnly() || (mode != Mode::Insert && !current()))
        return;
    mode_ = mode;
    pRendben_->show();
    btnFelvitel_->hide();
    btnModositas_->hide();
    btnTorles_->hide();
    btnBovites_->setEnabled(false);
    // The locked grid keeps the user from moving the current row, which accept() reads again to
    // learn which account to rename or delete.
    gSzlatuk_->setEnabled(false);
    switch (mode) {
    case Mode::Insert:
        eSzlaszam_->setEnabled(true);
        eMegnevezes_->setEnabled(true);
        eSzlaszam_->clear();
        eMegnevezes_->clear();
        lLetezo_->show();
        eSzlaszam_->setFocus();
        break;
    case Mode::Rename:
        eSzlaszam_->setEnabled(false);
        eMegnevezes_->setEnabled(true);
        eMegnevezes_->setFocus();
        break;
    case Mode::Delete:
        eSzlaszam_->setEnabled(false);
        eMegnevezes_->setEnabled(false);
        lTorles_->show();
        // An earlier fieldsChanged() may have hidden the button over a name of four characters or
        // fewer, which does not matter for a delete.
        btnRendben_->show();
        btnRendben_->setFocus();
        break;
    case Mode::Browsing:
        break;
    }
    // Called directly because entering Rename changes no text and so sends no signal; an account
    // whose stored name has four characters starts with the button hidden.
    fieldsChanged();
}

void TfSzlatuk::leaveMode()
{
    // Set first, so that the setText() calls in fillFields() do not make numberChanged() search
    // the chart. fillFields() also throws away what was typed and not saved.
    mode_ = Mode::Browsing;
    pRendben_->hide();
    lLetezo_->hide();
    lTorles_->hide();
    eSzlaszam_->setEnabled(false);
    eMegnevezes_->setEnabled(false);
    gSzlatuk_->setEnabled(true);
    fillFields();
    btnFelvitel_->show();
    btnModositas_->show();
    btnTorles_->show();
    btnBovites_->setEnabled(true);
}

void TfSzlatuk::numberChanged()
{
    lLetezo_->clear();
    if (mode_ != Mode::Insert || !context_.dataModule)
        return;
    // Shows the name of the account that already has the number. This is a hint while typing; it
    // does not hide the button, and insert() itself refuses a taken number.
    if (const std::optional<posting::ChartOfAccounts::Account> existing = chart().find(eSzlaszam_->text()))
        lLetezo_->setText(existing->name);
}

void TfSzlatuk::fieldsChanged()
{
    if (mode_ == Mode::Delete) {
        btnRendben_->show();
        return;
    }
    // The number must not be empty and the name needs at least five characters, blanks counted:
    // with number 381, "Bank" hides the button and "Kassa" shows it.
    btnRendben_->setVisible(!eSzlaszam_->text().isEmpty() && eMegnevezes_->text().size() > 4);
}

void TfSzlatuk::accept()
{
    lTorles_->hide();
    // Taken before the write and used before reload() replaces accounts_, into which it points.
    // Insert mode does not use it.
    const posting::ChartOfAccounts::Account* account = current();
    // Only database errors are answered here, with their message; other exceptions pass on to
    // platform::guarded, which wraps the click handler.
    try {
        switch (mode_) {
        case Mode::Insert:
            if (eSzlaszam_->text().isEmpty()) {
                lLetezo_->hide();
                return;
            }
            chart().insert(eSzlaszam_->text(), eMegnevezes_->text());
            lLetezo_->hide();
            break;
        case Mode::Rename:
            if (account)
                chart().rename(account->id, eMegnevezes_->text());
            break;
        case Mode::Delete:
            if (account)
                chart().remove(account->id);
            break;
        case Mode::Browsing:
            QApplication::beep();
            return;
        }
    } catch (const platform::DbError& error) {
        // The mode stays, with what was typed.
        context_.dialogs().error(error.message());
        return;
    }
    // Browsing has to be back before reload(), which fills the fields only in that mode.
    leaveMode();
    reload();
}

void TfSzlatuk::cancel()
{
    lTorles_->hide();
    leaveMode();
    gSzlatuk_->setFocus();
}

void TfSzlatuk::openExtension()
{
    if (isReadOnly())
        return;
    pBovites_->show();
    lBovSzam_->clear();
    lBovNev_->clear();
    pRendben_->hide();
    btnBovites_->hide();
    eKezdoDatum_->setFocus();
}

void TfSzlatuk::closeExtension()
{
    pBovites_->hide();
    btnBovites_->show();
    gSzlatuk_->setFocus();
}

// An invalid date or an unreadable file ends with a message and leaves the panel open for another
// try; an empty file name from the dialog changes nothing in the chart and closes the panel.
void TfSzlatuk::extend()
{
    const QDate start = eKezdoDatum_->date();
    if (!start.isValid()) {
        context_.dialogs().warning(
            platform::DateField::notADateMessage(eKezdoDatum_->caption(), eKezdoDatum_->text()));
        return;
    }
    platform::FileRequest request;
    request.filter = QStringLiteral("Szövegfájl (*.txt);;Minden fájl (*.*)");
    const QString name = context_.dialogs().openFile(request);
    if (!name.isEmpty()) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            context_.dialogs().error(
                QStringLiteral("A(z) %1 fájl nem olvasható (%2).").arg(name, file.errorString()));
            return;
        }
        const posting::ChartOfAccounts::Extension result = chart().extend(file.readAll(), start);
        reload();
        // The button is hidden until closeExtension() below shows it with this text, which stays
        // until Init() sets extendCaption again. With 7 new numbers and 3 already held, the button
        // says 7 and the message 3.
        btnBovites_->setText(QStringLiteral("A felvett számlák száma : %1.").arg(result.added));
        if (result.doubled > 0)
            context_.dialogs().information(
                QStringLiteral("A számlarendben már meglévő számlaszám miatt kihagyott sorok száma : %1.")
                    .arg(result.doubled));
    }
    closeExtension();
}
