/*
 * Runs the preset pay elements page: a grid of the person's rows, fields for the current one, and
 * twelve month fields and extra buttons that build adds to the window's own layout. The window's
 * personShown leads to load, which fills rows_ and the grid and calls showRow; save reads the
 * fields through entered and passes them to the store by the row mode. Grid rows and rows_ share
 * their index. Two buttons call stored procedures for the person: one hands the elements over and
 * shows a count, the other takes elements in and reloads.
 */
#include "personnel/presets/PresetPage.h"

#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "personnel/presets/ListPageRows.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace {

using namedfields::child;

// In calendar order: the index is the month minus one, as in months_ and PresetElement::months.
const char* const monthFieldNames[] = {"eJan", "eFeb", "eMar", "eApr", "eMaj", "eJun",
                                       "eJul", "eAug", "eSep", "eOkt", "eNov", "eDec"};

// The page's "Rendben" (the accept panel of the preset page).
QWidget* acceptButton(TfSzt1& window)
{
    // The accept button's name ends in the number of the SavePage value, so renumbering that enum
    // changes which widget is found.
    return child<QWidget>(window, QStringLiteral("btnOk") +
                                      QString::number(static_cast<int>(TfSzt1::SavePage::Preset)));
}

} // namespace

PresetPage::PresetPage(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    grid_ = child<QTableWidget>(window, QStringLiteral("dbgElokeszites"));
    code_ = child<QLineEdit>(window, QStringLiteral("eElJogcim"));
    percent_ = child<QLineEdit>(window, QStringLiteral("eElSzazalek"));
    amount_ = child<QLineEdit>(window, QStringLiteral("eElOsszeg"));
    limit_ = child<QLineEdit>(window, QStringLiteral("eElLimit"));
    arrears_ = child<QLineEdit>(window, QStringLiteral("eElHatralek"));
    // Needs grid_ and amount_ already looked up: the new widgets go into the layout around the
    // grid, and the amount field gets the event filter there.
    build();
    connect(&window, &TfSzt1::personShown, this, platform::guarded([this] { load(); }));
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    code_->setMaxLength(4);
    code_->setToolTip(QStringLiteral("A mezőre kattintva listából választhat"));
    code_->installEventFilter(this);
    // textChanged also reports codes set by the program, so a code picked from the list is looked
    // up just like a typed one.
    connect(code_, &QLineEdit::textChanged, this, platform::guarded([this] { codeChanged(); }));
    auto* label = child<QLabel>(window, QStringLiteral("lElJogcim"));
    label->setToolTip(QStringLiteral("Ide kattintva listából választhat"));
    // A QLabel has no clicked signal, so the click is caught in eventFilter.
    label->installEventFilter(this);
    connect(child<QPushButton>(window, QStringLiteral("bFelvitelelo")), &QPushButton::clicked, this,
            [this] { newRow(); });
    window.setPageSave(TfSzt1::SavePage::Preset, [this] { return save(); });
}

// Made for each use from the session's data module; nothing is cached between calls.
PresetElements PresetPage::presets()
{
    TDataModule1& dm = *context_.dataModule;
    return PresetElements(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

void PresetPage::build()
{
    // Without a grid layout nothing is added: months_ stays empty and name_, allMonths_ and
    // handOver_ stay null, which is why the other methods test them.
    auto* layout = qobject_cast<QGridLayout*>(grid_->parentWidget()->layout());
    if (!layout)
        return;
    // The month flags are twelve fields; the check box that stood for them goes.
    if (auto* box = child<QCheckBox>(window_, QStringLiteral("cbMindenHonap")))
        box->hide();
    // Created without a parent; adding it to the layout hands it to the grid's parent widget,
    // which then owns it.
    name_ = new QLabel;
    name_->setObjectName(QStringLiteral("lJogcimnevElokeszites"));
    layout->addWidget(name_, 5, 0, 1, 4);

    auto* monthsRow = new QWidget;
    monthsRow->setObjectName(QStringLiteral("pHonapok"));
    auto* row = new QHBoxLayout(monthsRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Hónapok :")));
    for (int m = 0; m < 12; ++m) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(monthFieldNames[m]));
        e->setToolTip(monthNames.at(m));
        e->setMaxLength(1);
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10);
        // textEdited reports only the user's typing, so the texts that showRow, newRow and
        // fillAllMonths set do not run the rule. The month index is captured by value, one per
        // field.
        connect(e, &QLineEdit::textEdited, this, [this, m] { monthEdited(m); });
        months_ << e;
        row->addWidget(e);
    }
    row->addStretch();
    layout->addWidget(monthsRow, 6, 0, 1, 4);

    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    allMonths_ = new QPushButton(QStringLiteral("Minden hónap"));
    allMonths_->setObjectName(QStringLiteral("bMindenHonap"));
    connect(allMonths_, &QPushButton::clicked, this, [this] { fillAllMonths(); });
    takeOver_ = new QPushButton(QStringLiteral("Előkészítésbe (3163)"));
    takeOver_->setObjectName(QStringLiteral("pElokeszitesbe"));
    takeOver_->setToolTip(QStringLiteral("A jogcímtörzsben meghatározott jogcímket lenyomáskor felveszi"));
    connect(takeOver_, &QPushButton::clicked, this, platform::guarded([this] { takeOverMarked(); }));
    buttonRow->addWidget(allMonths_);
    buttonRow->addWidget(takeOver_);
    buttonRow->addStretch();
    layout->addWidget(buttons, 7, 0, 1, 4);
    // Row 5 now holds the name label and must not grow; the empty row 8 below the buttons takes
    // the spare height.
    layout->setRowStretch(5, 0);
    layout->setRowStretch(8, 1);

    // "Számfejtésbe" hands over instead of telling that it is not available.
    handOver_ = child<QPushButton>(window_, QStringLiteral("bSzamfejtesbe"));
    if (handOver_) {
        // Drops all receivers of the click, so it has to stand before the connect below, or the
        // new connection would go as well.
        QObject::disconnect(handOver_, &QPushButton::clicked, nullptr, nullptr);
        connect(handOver_, &QPushButton::clicked, this, platform::guarded([this] { handOverToPayroll(); }));
    }
    // The month fields and "Minden hónap" are open exactly when the page's fields are.
    amount_->installEventFilter(this);
}

bool PresetPage::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks count only on the code field and its label; the amount field is watched for its
    // enabled state alone. Returning false lets the widget handle the release itself.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched->objectName() == QLatin1String("eElJogcim") ||
         watched->objectName() == QLatin1String("lElJogcim"))) {
        platform::runGuarded([this] { pickElement(); });
        return false;
    }
    // The filter sits on the code field, its label and the amount field, so a change on any of
    // them is passed on to the month fields.
    if (event->type() == QEvent::EnabledChange) {
        const bool on = static_cast<QWidget*>(watched)->isEnabled();
        for (QLineEdit* e : std::as_const(months_))
            e->setEnabled(on);
        if (allMonths_)
            allMonths_->setEnabled(on);
        // "Számfejtésbe" only while the page is not editing.
        if (handOver_)
            handOver_->setEnabled(!window_.editState().isEditing());
    }
    return QObject::eventFilter(watched, event);
}

void PresetPage::load()
{
    // Before the rows are fetched and shown: another person starts at the first row, the same
    // person returns to the kept one.
    kept_.personShown(window_.personId());
    const int person = window_.personId();
    rows_ = person > 0 ? presets().list(person) : QList<PresetElement>();
    // takeOverMarked reloads too, so a count left by a hand-over is cleared then as well.
    if (handOver_) {
        // The hand-over's count stays until the next person.
        handOver_->setText(handOverCaption);
        handOver_->setStyleSheet(QString());
    }
    QList<QStringList> cells;
    for (const PresetElement& e : std::as_const(rows_)) {
        // The flags become one cell of twelve characters: January and March give "X_X_________".
        QString flags;
        for (const QString& m : e.months)
            flags += m == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral("_");
        cells << QStringList{QString::number(e.code), e.name, e.percent, e.amount, flags, e.limit, e.arrears};
    }
    window_.loadQuietly([&] { showListRows(grid_, cells, kept_); });
    // The grid was filled with its signals blocked, so the fields are brought into line here; -1
    // from an empty grid clears them.
    showRow(grid_->currentRow());
}

void PresetPage::showRow(int row)
{
    kept_.shown(row);
    window_.loadQuietly([&] {
        // A row outside the list shows a default element, whose texts are all empty; the code is
        // tested separately because it would otherwise read "0".
        const bool has = row >= 0 && row < rows_.size();
        const PresetElement e = has ? rows_.at(row) : PresetElement{};
        code_->setText(has ? QString::number(e.code) : QString());
        if (name_)
            name_->setText(e.name);
        percent_->setText(e.percent);
        amount_->setText(e.amount);
        limit_->setText(e.limit);
        arrears_->setText(e.arrears);
        // The stored flags load as they are; the typing rule does not run on them.
        for (int m = 0; m < 12 && m < months_.size(); ++m)
            months_.at(m)->setText(has ? e.months[m] : QString());
    });
}

void PresetPage::codeChanged()
{
    const QString code = code_->text().trimmed();
    // An emptied code leaves the name and the accept button as they are, so the caption for a new
    // element is not wiped when newRow clears the field.
    if (code.isEmpty())
        return;
    bool ok = false;
    const int number = code.toInt(&ok);
    // Runs on each change: typing 1234 looks up 1, 12, 123 and 1234. A text that is no whole
    // number skips the query and counts as unknown.
    const QString name = ok ? presets().elementName(number) : QString();
    if (name_)
        name_->setText(name);
    // "Rendben" is open only while the code belongs to an element with a name, which keeps unknown
    // codes from being saved.
    acceptButton(window_)->setEnabled(!name.isEmpty());
}

void PresetPage::pickElement()
{
    // The label stands for its field: while the field is closed, neither opens the list.
    if (!code_->isEnabled() || code_->isReadOnly())
        return;
    // A different code sets off codeChanged, which fills in the name; the same code again changes
    // nothing, as the line edit then sends no textChanged.
    code_->setText(TfAltszur::Pick(context_, QStringLiteral("JOGCIM"), code_->text()));
}

void PresetPage::monthEdited(int month)
{
    QLineEdit* field = months_.at(month);
    // Setting the text does not send textEdited, so the rule does not call itself.
    field->setText(PresetElements::typedFlag(field->text()));
    if (window_.editState().fieldChanged())
        window_.ApplyEditState();
    // The cursor moves on so that the year can be typed in one go; from December it stays where it
    // is.
    if (month + 1 < months_.size())
        months_.at(month + 1)->setFocus();
}

void PresetPage::fillAllMonths()
{
    // Fills the fields only; the flags reach the table when the row is saved.
    window_.loadQuietly([&] {
        for (QLineEdit* e : std::as_const(months_))
            e->setText(QStringLiteral("X"));
    });
    limit_->setFocus();
}

void PresetPage::newRow()
{
    // The edit state must already be in new-row mode when this slot runs, so the switch to that
    // mode has to happen earlier in the same click.
    if (window_.editState().rowMode() != EditState::RowMode::NewRow)
        return;
    window_.loadQuietly([&] {
        code_->setText(QString());
        if (name_)
            name_->setText(QStringLiteral("Új jogcím"));
        // Zeros and single blanks are the stored forms of "no value" and "month not marked", so a
        // row saved untouched holds plain defaults.
        for (QLineEdit* field : {percent_, amount_, limit_, arrears_})
            field->setText(QStringLiteral("0"));
        for (QLineEdit* e : std::as_const(months_))
            e->setText(QStringLiteral(" "));
    });
}

// A code that is no number becomes 0. The name and handling order stay at their defaults, since
// the store writes neither of them.
PresetElement PresetPage::entered() const
{
    PresetElement e;
    e.code = code_->text().trimmed().toInt();
    e.percent = percent_->text();
    e.amount = amount_->text();
    e.limit = limit_->text();
    e.arrears = arrears_->text();
    for (int m = 0; m < 12 && m < months_.size(); ++m)
        e.months[m] = months_.at(m)->text() == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral(" ");
    return e;
}

bool PresetPage::save()
{
    const int person = window_.personId();
    const int row = grid_->currentRow();
    PresetElement e = entered();
    // The id comes from the selected grid row; 0 means none, and modify and delete then do
    // nothing. In new-row mode it is ignored, because add draws a fresh id.
    e.id = row >= 0 && row < rows_.size() ? rows_.at(row).id : 0;

    PresetElements store = presets();
    switch (window_.editState().rowMode()) {
    case EditState::RowMode::NewRow:
        store.add(person, e);
        break;
    case EditState::RowMode::ModifyRow:
        if (e.id != 0) {
            store.modify(e);
            // Makes the next load of this person come back to the row just modified.
            kept_.shown(row);
        }
        break;
    case EditState::RowMode::DeleteRow:
        if (e.id != 0)
            store.remove(e.id);
        break;
    default:
        QApplication::beep();
        break;
    }
    return true;
}

void PresetPage::handOverToPayroll()
{
    const int person = window_.personId();
    PresetElements store = presets();
    // Looks at the stored rows, not at the fields: a person without any preset element is not
    // handed over, and the caption stays as it was.
    if (person <= 0 || !store.hasAny(person))
        return;
    platform::StoredProc call(context_.dataModule->adoPeldany, QStringLiteral("ZRK_szamfejtesbefelvesz"));
    call.declareParameters();
    call.param(QStringLiteral("@xbszem_id")).setValue(person);
    call.param(QStringLiteral("@xbev")).setValue(window_.year());
    call.param(QStringLiteral("@xbho")).setValue(window_.month());
    call.execProc();
    if (handOver_) {
        // The count is read from the flags in zrk_kjt after the call and is not a result of the
        // procedure: three elements marked for the window's month give "3 jogcím".
        handOver_->setText(PresetElements::handOverCaption(store.countFlagged(person, window_.month())));
        handOver_->setStyleSheet(QStringLiteral("color: red;"));
    }
}

void PresetPage::takeOverMarked()
{
    const int person = window_.personId();
    // Without a person there is nothing to take elements in for, and the procedure is not called.
    if (person <= 0)
        return;
    platform::StoredProc call(context_.dataModule->adoPeldany, QStringLiteral("ZRK_szt_elokeszitesbe"));
    call.declareParameters();
    call.param(QStringLiteral("@szem_id")).setValue(person);
    call.execProc();
    // The procedure works in the database, so rows_ and the grid have to be read again; the person
    // is the same, so the kept row is selected again.
    load();
}
