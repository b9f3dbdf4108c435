/*
 * Creates, changes or deletes one filter of a list, depending on the mode given to Init(). Init()
 * fills the field and operator boxes, loads the values and calls arrange(), which shows the
 * editors that suit the chosen field type and operator: text or date, with or without an upper
 * value. Changing the field or operator runs arrange() again. Accepting reads the values back by
 * looking at which editors are hidden, so arrange() also decides what gets stored. loading_ keeps
 * the change handlers quiet while Init() is at work.
 */
#include "queries/listgen/TfLista_gyerek_szur.h"

#include "core/text/DateRoutines.h"
#include "core/ui/FilterOperators.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/text/DateEntry.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListFilters.h"
#include "queries/listgen/TdataSzerk.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using listgen::ListFilters;
namespace ui = listgen::ui;

namespace {

// With this operator the lower value is a macro text and not a date, so even a date field uses the
// text editor.
const QString BetweenDates = QStringLiteral("between_d");

// The value of a date field as the filter stores it; false when its text is no date.
bool dateValue(const platform::DateField* field, QString& value)
{
    // Three outcomes: a date gives its text, an entry that is neither a date nor NotADate gives an
    // empty string and still counts as valid, and NotADate returns false with value left
    // untouched.
    const platform::DateEntry entry = field->entry();
    if (entry.state() == platform::DateEntry::State::NotADate)
        return false;
    value = entry.isDate() ? DateText(entry.date()) : QString();
    return true;
}

} // namespace

TfLista_gyerek_szur::TfLista_gyerek_szur(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lLista_(ui::BoldLabel(QStringLiteral("lLista"), this)),
      cbMezo_(new QComboBox(this)), cbFelt_(new QComboBox(this)),
      eTol_(ui::TextField(QStringLiteral("eTol"), QStringLiteral("zrk_lista_szur"),
                          QStringLiteral("szur_tol"), this)),
      eIg_(ui::TextField(QStringLiteral("eIg"), QStringLiteral("zrk_lista_szur"), QStringLiteral("szur_ig"),
                         this)),
      dTol_(new platform::DateField(QStringLiteral("dTol"), QStringLiteral("tól"), this)),
      dIg_(new platform::DateField(QStringLiteral("dIg"), QStringLiteral("ig"), this)),
      cbFix_(new QCheckBox(QStringLiteral("Fix szűrés"), this)),
      cbKot_(new QCheckBox(QStringLiteral("Kötelező szűrni"), this)),
      Button3_(new QPushButton(QStringLiteral(">"), this)), macros_(new QMenu(this)),
      lTipus_(new QLabel(this))
{
    setObjectName(QStringLiteral("TfLista_gyerek_szur"));
    setWindowTitle(QStringLiteral("Új szűrés"));
    cbMezo_->setObjectName(QStringLiteral("cbMezo"));
    cbMezo_->setMinimumWidth(260);
    cbFelt_->setObjectName(QStringLiteral("cbFelt"));
    cbFix_->setObjectName(QStringLiteral("cbFix"));
    cbKot_->setObjectName(QStringLiteral("cbKot"));
    Button3_->setObjectName(QStringLiteral("Button3"));
    Button3_->setFixedWidth(28);
    lTipus_->setObjectName(QStringLiteral("lTipus"));
    for (QLineEdit* e : {eTol_, eIg_})
        e->setMinimumWidth(180);
    for (QLineEdit* e : {static_cast<QLineEdit*>(dTol_), static_cast<QLineEdit*>(dIg_)})
        e->setFixedWidth(110);
    // Digits only on INT fields: the filters are switched on and off with the field.
    digitsTol_ = KeyFilter::install(eTol_, KeyFilter::digits, true);
    digitsIg_ = KeyFilter::install(eIg_, KeyFilter::digits, true);
    // The filters are created once and taken off again at once; the kept pointers let arrange()
    // put them back when the field type calls for digits.
    eTol_->removeEventFilter(digitsTol_);
    eIg_->removeEventFilter(digitsIg_);

    int n = 0;
    for (const auto& [caption, macro] : listgen::PeriodMacros()) {
        auto* a = macros_->addAction(caption);
        a->setObjectName(QStringLiteral("aM%1").arg(++n));
        const QString m = macro;
        connect(a, &QAction::triggered, this, [this, m] { putMacro(m); });
    }
    // Opens the menu at the button's lower left corner. Its entries end in putMacro().
    connect(Button3_, &QPushButton::clicked, this,
            [this] { macros_->popup(Button3_->mapToGlobal(QPoint(0, Button3_->height()))); });
    connect(cbMezo_, &QComboBox::currentIndexChanged, this, platform::guarded([this] { cbMezoChange(); }));
    connect(cbFelt_, &QComboBox::currentIndexChanged, this, platform::guarded([this] { cbFeltChange(); }));

    auto* grid = new QGridLayout;
    grid->addWidget(lLista_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Mező"), this), 1, 0);
    grid->addWidget(cbMezo_, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Feltétel"), this), 2, 0);
    grid->addWidget(cbFelt_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Érték"), this), 3, 0);
    auto* values = new QHBoxLayout;
    // All value editors share one row, and hidden ones take no space in it, so the visible ones
    // close up.
    for (QWidget* w : std::initializer_list<QWidget*>{eTol_, dTol_, Button3_, eIg_, dIg_})
        values->addWidget(w);
    values->addStretch();
    grid->addLayout(values, 3, 1, 1, 3);
    grid->addWidget(cbFix_, 4, 1);
    grid->addWidget(cbKot_, 4, 2);
    grid->addWidget(lTipus_, 5, 0, 1, 2);
    auto* panel = new platform::AcceptPanel(QStringLiteral("bRendben"), QStringLiteral("bMegsem"), this);
    connect(panel, &platform::AcceptPanel::acceptClicked, this,
            platform::guarded([this] { aRendbenExecute(); }));
    connect(panel, &platform::AcceptPanel::cancelClicked, this, [this] {
        result_ = false;
        close();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(panel);
    resize(620, 240);
}

// Defined here because destroying fields_ needs the complete FilterField, which the header only
// forward-declares.
TfLista_gyerek_szur::~TfLista_gyerek_szur() = default;

void TfLista_gyerek_szur::Init(QChar mode, int listId, int filterId)
{
    TdataSzerk& engine = ui::Engine(context_);
    beginSetUp();
    result_ = false;
    loading_ = true;
    firstShow_ = true;
    mode_ = mode;
    listId_ = listId;
    filterId_ = filterId;
    // Switched on first because an earlier Init() for a deletion or a change may have left them
    // disabled.
    const QList<QWidget*> inputs{cbMezo_, cbFelt_, eTol_, eIg_, dTol_, dIg_, cbFix_, cbKot_};
    for (QWidget* w : inputs)
        w->setEnabled(true);
    setWindowTitle(mode == u'U'   ? QStringLiteral("Szűrés módosítása")
                   : mode == u'D' ? QStringLiteral("Szűrés törlése")
                                  : QStringLiteral("Új szűrés"));
    const ListFilters filters(engine.connection(), engine.idSource());
    // A new filter starts from an empty record without a read. The tests for filter.id != 0 below
    // tell a stored filter from such an empty one.
    const listgen::FilterRecord filter = mode == u'I' ? listgen::FilterRecord{} : filters.filter(filterId);
    lLista_->setText(filters.listName(listId));
    fields_ = filters.fields(listId);
    {
        // Clearing, filling and selecting would emit currentIndexChanged while the boxes are half
        // filled. The blockers end with this scope, so later changes by the user get through.
        const QSignalBlocker quietFields(cbMezo_);
        const QSignalBlocker quietOperators(cbFelt_);
        cbMezo_->clear();
        int field = 0;
        for (int i = 0; i < fields_.size(); ++i) {
            cbMezo_->addItem(fields_.at(i).name);
            if (fields_.at(i).name == filter.fieldName && filter.id != 0)
                field = i;
        }
        // A stored filter selects its field by name. A new one, or a name that is not found, falls
        // back to the first field, and an empty list selects nothing.
        cbMezo_->setCurrentIndex(fields_.isEmpty() ? -1 : field);
        cbFelt_->clear();
        int op = 0;
        // Operator table rows count from 1 and box entries from 0, so a match in row 4 selects
        // entry 3. Column 2 is the text shown, column 1 the code that is stored.
        for (int row = 1; row <= 10; ++row) {
            cbFelt_->addItem(OperatorCell(row, 2));
            if (filter.id != 0 && OperatorCell(row, 1).trimmed() == filter.op)
                op = row - 1;
        }
        cbFelt_->setCurrentIndex(op);
    }
    eTol_->clear();
    eIg_->clear();
    dTol_->clear();
    dIg_->clear();
    if (filter.id != 0) {
        // A date field normally loads into the date editors. With the macro operator the stored
        // text is no date, so it goes to the text editors, the same split that arrange() makes.
        if (listgen::IsFilterDateType(filter.fieldType) && filter.op != BetweenDates) {
            dTol_->setDate(platform::DateEntry::read(filter.from).date());
            dIg_->setDate(platform::DateEntry::read(filter.to).date());
        } else {
            eTol_->setText(filter.from);
            eIg_->setText(filter.to);
        }
    }
    cbFix_->setChecked(filter.fixed);
    cbKot_->setChecked(filter.mandatory);
    // Has to follow the selections, which it reads, and the values, because it empties the editors
    // that do not apply.
    arrange();
    loading_ = false;
    // Comes after arrange(), so that all inputs end up disabled for a deletion. Button3_ is not in
    // the list and needs its own line.
    if (mode == u'D') {
        for (QWidget* w : inputs)
            w->setEnabled(false);
        Button3_->setEnabled(false);
    } else if (mode == u'U') {
        // The field of an existing filter stays as it is; its operator and values can be changed.
        cbMezo_->setEnabled(false);
    }
}

void TfLista_gyerek_szur::windowShown()
{
    // Focus is placed once after each Init(), so showing the window again leaves the cursor alone.
    // For a deletion no focus is set.
    if (!firstShow_)
        return;
    firstShow_ = false;
    if (mode_ == u'I')
        SafeFocus(cbMezo_);
    else if (mode_ == u'U')
        SafeFocus(cbFelt_);
}

// Without a selected field the type is empty, and arrange() works with that empty type.
QString TfLista_gyerek_szur::fieldType() const
{
    const int i = cbMezo_->currentIndex();
    return i >= 0 && i < fields_.size() ? fields_.at(i).type : QString();
}

QString TfLista_gyerek_szur::operatorCode() const
{
    // Goes back from the displayed text in column 2 to the code in column 1, the reverse of how
    // Init() fills the box.
    return OperatorLookup(cbFelt_->currentText(), 2, 1).trimmed();
}

void TfLista_gyerek_szur::arrange()
{
    const QString type = fieldType();
    lTipus_->setText(type);
    lTipus_->setVisible(ui::IdebeShown(context_));
    const bool digits = listgen::IsFilterDigitsType(type);
    for (auto [edit, filter] : {std::pair{eTol_, digitsTol_}, std::pair{eIg_, digitsIg_}}) {
        // Qt ignores the removal of a filter that is not installed, so each editor ends up with
        // its filter exactly once or not at all, whatever it had before.
        edit->removeEventFilter(filter);
        if (digits)
            edit->installEventFilter(filter);
    }
    const QString op = operatorCode();
    // Compares the whole code in upper case, so "between" matches but "between_d" does not; that
    // one is the macro case.
    const bool between = op.toUpper() == QLatin1String("BETWEEN");
    const bool macro = op == BetweenDates;
    Button3_->setVisible(macro);
    Button3_->setEnabled(macro && mode_ != u'D');
    // A date field with "between" shows dTol_ and dIg_, and with "between_d" it shows eTol_ and
    // the macro button. A field of another type shows eTol_, plus eIg_ for "between".
    const bool dates = listgen::IsFilterDateType(type) && !macro;
    eTol_->setVisible(!dates);
    eTol_->setEnabled(!dates && mode_ != u'D');
    dTol_->setVisible(dates);
    dTol_->setEnabled(dates && mode_ != u'D');
    eIg_->setVisible(!dates && between);
    eIg_->setEnabled(!dates && between && mode_ != u'D');
    dIg_->setVisible(dates && between);
    dIg_->setEnabled(dates && between && mode_ != u'D');
    // Editors that do not apply are emptied as well as hidden, so old content does not reappear
    // when the user switches back.
    if (!between) {
        eIg_->clear();
        dIg_->clear();
    }
    if (dates) {
        eTol_->clear();
        eIg_->clear();
    } else {
        dTol_->clear();
        dIg_->clear();
    }
}

void TfLista_gyerek_szur::cbMezoChange()
{
    // Values belong to the type of the previous field, so all four editors are emptied before the
    // new arrangement.
    if (loading_ || mode_ != u'I')
        return;
    eTol_->clear();
    eIg_->clear();
    dTol_->clear();
    dIg_->clear();
    arrange();
}

void TfLista_gyerek_szur::cbFeltChange()
{
    // Unlike a change of field, a change of operator keeps the values whose editors stay in use.
    if (loading_ || mode_ == u'D')
        return;
    arrange();
}

void TfLista_gyerek_szur::putMacro(const QString& macro)
{
    // The macro stands alone as the lower value. Both boxes are ticked with it, though the user
    // can still untick them before accepting.
    eTol_->setText(macro);
    eIg_->clear();
    cbFix_->setChecked(true);
    cbKot_->setChecked(true);
}

void TfLista_gyerek_szur::aRendbenExecute()
{
    TdataSzerk& engine = ui::Engine(context_);
    ListFilters filters(engine.connection(), engine.idSource());
    listgen::FilterInput input;
    // isHidden() reports what arrange() set on the editor itself, whereas isVisible() would also
    // depend on the window being shown. A hidden eTol_ means the date editors are in use.
    if (!eTol_->isHidden()) {
        input.from = eTol_->text();
        input.to = eIg_->isHidden() ? QString() : eIg_->text();
    } else {
        // The pointers write straight into input. When dIg_ is hidden it is skipped and input.to
        // keeps its initial value.
        for (auto [field, value] : {std::pair{dTol_, &input.from}, std::pair{dIg_, &input.to}}) {
            if (field->isHidden())
                continue;
            // Text that is no date stops here: the message names the field and the editor's
            // caption, and nothing is written.
            if (!dateValue(field, *value)) {
                context_.dialogs().information(platform::DateField::notADateMessage(
                    QStringLiteral("%1 %2").arg(cbMezo_->currentText(), field->caption()), field->text()));
                SafeFocus(field);
                return;
            }
        }
    }
    input.op = operatorCode();
    input.fixed = cbFix_->isChecked();
    input.mandatory = cbKot_->isChecked();
    const int field = cbMezo_->currentIndex();
    input.fieldId = field >= 0 && field < fields_.size() ? fields_.at(field).id : 0;
    // Deleting uses filterId_ alone; the values collected above play no part in it.
    if (mode_ == u'D') {
        filters.remove(filterId_);
    } else if (mode_ == u'U') {
        filters.update(filterId_, input);
    } else {
        // Without fields in the list nothing is selected and the id is 0, so a new filter is
        // turned down before the insert.
        if (input.fieldId == 0) {
            context_.dialogs().information(ui::required);
            SafeFocus(cbMezo_);
            return;
        }
        filterId_ = filters.insert(listId_, input);
    }
    // Reached after the write has returned; if it throws, result_ stays false and the window stays
    // open.
    result_ = true;
    close();
}
