/*
 * Turns the table from programparameters::parameters() into an edit window: the constructor makes
 * one control per entry, and load() and valueOf() translate between stored text and control in
 * opposite directions. Text fields and check boxes are found again by key in edits_ and checks_,
 * while the format list, the code page choice and the copy button have members of their own. User
 * input sets changed_, which both enables the save button and holds the user on the current top
 * page. Init() has to run before the window is used, because the controls have no stored values
 * until load() fills them.
 */
#include "reference/settings/TfParam.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/settings/FieldWidth.h"
#include "reference/settings/ProgramParameters.h"
#include "reference/settings/TestInstanceCopy.h"
#include "reference/settings/UpperCaseInput.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using programparameters::Input;
using programparameters::Parameter;

namespace {

const QString yesNoKeys = QStringLiteral("IN");
const QString timeDataCaption = QStringLiteral(
    "Az alábbi időadatok akkor is szerepeljenek a kifizetési jegyzéken, ha nincsenek lezárva :");

// A long caption breaks at the blank nearest its middle that stands outside brackets ("[ 1 ]"), so that
// its label keeps an honest height.
QString twoLines(const QString& caption)
{
    // Captions of up to 70 characters stay on one line.
    if (caption.size() <= 70)
        return caption;
    // The bounds are tested first, so reading the neighbours at - 1 and at + 1 stays inside the
    // text. A blank just after "[" or just before "]" is refused, which keeps "[ 1 ]" in one
    // piece.
    const auto fits = [&caption](qsizetype at) {
        return at > 0 && at + 1 < caption.size() && caption.at(at) == QLatin1Char(' ') &&
               caption.at(at - 1) != QLatin1Char('[') && caption.at(at + 1) != QLatin1Char(']');
    };
    const qsizetype middle = caption.size() / 2;
    // The search moves outwards from the middle, left before right. With 80 characters it tries
    // 40, then 39 and 41, then 38 and 42, so the two lines come out as even as the words allow.
    for (qsizetype step = 0; step < middle; ++step) {
        for (const qsizetype at : {middle - step, middle + step}) {
            if (fits(at)) {
                QString broken = caption;
                // The line break replaces the blank, so the length stays the same and no line
                // starts with a space.
                broken[at] = QLatin1Char('\n');
                return broken;
            }
        }
    }
    // Without a usable blank the caption stays on one line, however long it is.
    return caption;
}

// These keys get treatment beyond what the table describes, in makeFields(), load(), save() or the
// copy. Each must also be an entry of the table: a key missing from edits_ or checks_ yields a
// null pointer, which the callers use directly.
const QString autoKey = QStringLiteral("PWAUTOT");
const QString autoFromKey = QStringLiteral("PWAUTOTTOL");
const QString firmAutoKey = QStringLiteral("PWCEGAUTOT");
const QString firmAutoFromKey = QStringLiteral("PWCEGAUTOTTOL");
const QString codePageKey = QStringLiteral("PWLI_BANK_KODLAP");
const QString conversionKey = QStringLiteral("PWLI_BANK_KODKONVERZ");
const QString sourceKey = QStringLiteral("PWTESZTBEMASOL_MIBOL");
const QString targetKey = QStringLiteral("PWTESZTBEMASOL_MIBE");

// An empty result means that no key filter is installed, so the inputs that fall to the default
// accept whatever the field itself accepts.
QString allowedCharacters(Input input)
{
    switch (input) {
    case Input::YesNo:
        return yesNoKeys;
    case Input::Digits:
        return KeyFilter::digits;
    case Input::OS:
        return QStringLiteral("OS");
    case Input::MP:
        return QStringLiteral("MP");
    case Input::OneToThree:
        return QStringLiteral("123");
    default:
        return {};
    }
}

} // namespace

TfParam::TfParam(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), pages_(new QTabWidget(this)),
      bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfParam"));
    setWindowTitle(QStringLiteral("Paraméterek"));
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Every tab title stays in sight: the window is as wide as its tabs.
    pages_->setUsesScrollButtons(false);
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));

    const QStringList pageNames = programparameters::pageNames();
    for (int page = 0; page < pageNames.size(); ++page) {
        const QStringList tabs = programparameters::tabNames(page);
        // A page without tabs of its own holds its fields directly. The empty tab name passed on
        // selects the table entries whose tab is empty too.
        if (tabs.isEmpty()) {
            pages_->addTab(makeFields(page, QString()), pageNames.at(page));
            continue;
        }
        auto* inner = new QTabWidget(pages_);
        // The outer widget is PageControl1, so the inner ones count on from 2: page 5 gets
        // PageControl7.
        inner->setObjectName(QStringLiteral("PageControl") + QString::number(page + 2));
        inner->setUsesScrollButtons(false);
        for (const QString& tab : tabs)
            inner->addTab(makeFields(page, tab), tab);
        pages_->addTab(inner, pageNames.at(page));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    // Connected after the pages are in place: adding the first tab to a QTabWidget already emits
    // currentChanged, which would run pageChanged() during construction.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
    connect(bMegsem_, &QPushButton::clicked, this, &QWidget::close);
}

// Goes through the whole table and keeps the entries of this page and tab, so the order of the
// table is the order on screen. row is always the next free grid row.
QWidget* TfParam::makeFields(int page, const QString& tab)
{
    auto* widget = new QWidget(this);
    auto* grid = new QGridLayout(widget);
    int row = 0;
    // The group is made when the first time-data box turns up, so tabs without such boxes show no
    // empty frame.
    QGroupBox* timeGroup = nullptr;
    QGridLayout* timeGrid = nullptr;
    int timeBoxes = 0;
    for (const Parameter& p : programparameters::parameters()) {
        if (p.page != page || p.tab != tab)
            continue;
        // Cases that end in continue have placed their control completely. The other inputs leave
        // the switch and become a text field below.
        switch (p.input) {
        case Input::Check: {
            auto* box = new QCheckBox(p.caption, widget);
            box->setObjectName(p.key == conversionKey ? QStringLiteral("cbKodkonverzio")
                                                      : QStringLiteral("cb") + p.key);
            // clicked comes from the user and not from setChecked(), so load() can tick boxes
            // without marking the page changed. RadioGroup1_ is read at the moment of the click,
            // so the group may be created after this box.
            connect(box, &QCheckBox::clicked, this, [this, box, key = p.key] {
                if (key == conversionKey)
                    RadioGroup1_->setVisible(box->isChecked());
                setChanged(true);
            });
            checks_.insert(p.key, box);
            if (p.key.startsWith(QStringLiteral("PWLI_IDO_"))) {
                // The time-data boxes stand together, three to a row, under the group's caption.
                if (!timeGroup) {
                    timeGroup = new QGroupBox(timeDataCaption, widget);
                    timeGroup->setObjectName(QStringLiteral("gbIdoadatok"));
                    timeGrid = new QGridLayout(timeGroup);
                    grid->addWidget(timeGroup, row++, 0, 1, 3);
                }
                box->setParent(timeGroup);
                // The running count gives the cell: the fifth box has timeBoxes 4 and lands in row
                // 1, column 1.
                timeGrid->addWidget(box, timeBoxes / 3, timeBoxes % 3);
                ++timeBoxes;
                continue;
            }
            grid->addWidget(box, row++, 0, 1, 3);
            continue;
        }
        case Input::Format:
            cbFormatum_ = new QComboBox(widget);
            cbFormatum_->setObjectName(QStringLiteral("cbFormatum"));
            cbFormatum_->addItems(programparameters::formatNames());
            // activated reports a choice by the user only; setCurrentIndex() in load() does not
            // raise it.
            connect(cbFormatum_, &QComboBox::activated, this, [this] { setChanged(true); });
            grid->addWidget(new QLabel(p.caption, widget), row, 0);
            grid->addWidget(cbFormatum_, row++, 1);
            continue;
        case Input::CodePage: {
            RadioGroup1_ = new QGroupBox(p.caption, widget);
            RadioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
            codePages_ = new QButtonGroup(RadioGroup1_);
            auto* first =
                new QRadioButton(QStringLiteral("1250-es kódlapra (852-es kódlapról) "), RadioGroup1_);
            first->setObjectName(QStringLiteral("rb1250"));
            auto* second =
                new QRadioButton(QStringLiteral("852-es kódlapra  (1250-es kódlapról)"), RadioGroup1_);
            second->setObjectName(QStringLiteral("rb852"));
            // The ids carry the meaning: load() and valueOf() take 1 as 852 and 0 as 1250, so they
            // must change together.
            codePages_->addButton(first, 0);
            codePages_->addButton(second, 1);
            auto* radios = new QVBoxLayout(RadioGroup1_);
            radios->addWidget(first);
            radios->addWidget(second);
            connect(codePages_, &QButtonGroup::idClicked, this, [this] { setChanged(true); });
            grid->addWidget(RadioGroup1_, row++, 0, 1, 2);
            continue;
        }
        default:
            break;
        }
        auto* edit = new QLineEdit(widget);
        edit->setObjectName(QStringLiteral("e") + p.key);
        if (p.maxLength > 0)
            edit->setMaxLength(p.maxLength);
        if (!p.hint.isEmpty())
            edit->setToolTip(p.hint);
        // The capitals first: the key filter, installed after it, judges the key as typed.
        if (p.upper)
            UpperCaseInput::install(edit);
        const QString allowed = allowedCharacters(p.input);
        if (!allowed.isEmpty())
            KeyFilter::install(edit, allowed, false);
        if (p.input == Input::ReadOnly)
            edit->setEnabled(false);
        // Installed last, so it sees every key first, refused ones included.
        edit->installEventFilter(this);
        edits_.insert(p.key, edit);
        // Fields without a limit get room for a folder path.
        const bool narrow = p.maxLength > 0 && p.maxLength <= 8;
        // The width follows the length up to 60: a limit of 8 gives 8, a limit of 100 gives 60,
        // and no limit gives 40.
        FitFieldToLength(edit, p.maxLength > 0 ? qMin(p.maxLength, 60) : 40);
        // row has already moved past the previous control, hence row - 1. As the first entry of a
        // tab there is no such control, and the field takes a row of its own with an empty label.
        if (p.caption.isEmpty() && row > 0) {
            // The text that belongs to the switch before it stands beside the switch.
            grid->addWidget(edit, row - 1, 2);
            continue;
        }
        auto* label = new QLabel(twoLines(p.caption), widget);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, narrow ? 1 : 2, narrow ? Qt::AlignLeft : Qt::Alignment());
        ++row;
    }
    // The fourth tab of page 5 carries the copy controls. load() uses both without a null check,
    // so this tab has to be built before Init() runs.
    if (page == 5 && tab == programparameters::tabNames(5).value(3)) {
        bMasolastIndit_ = new QPushButton(QStringLiteral("Másolás indítása"), widget);
        bMasolastIndit_->setObjectName(QStringLiteral("bMasolastIndit"));
        lMasolas_ = new QLabel(widget);
        lMasolas_->setObjectName(QStringLiteral("lMasolas"));
        connect(bMasolastIndit_, &QPushButton::clicked, this,
                platform::guarded([this] { copyToTestInstance(); }));
        grid->addWidget(bMasolastIndit_, row, 0, Qt::AlignLeft);
        grid->addWidget(lMasolas_, row++, 1, 1, 2);
    }
    // The third column and the row after the last control take up the spare room, which keeps the
    // fields together at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    return widget;
}

TDataModule1& TfParam::dataModule() const
{
    return context_.requireDataModule(QStringLiteral("A paraméterekhez nincs adatkapcsolat."));
}

void TfParam::Init()
{
    // The result is not needed here. Asking first means that a failure in this call leaves the
    // window untouched.
    dataModule();
    beginSetUp();
    setWindowTitle(FunctionCaption(56));
    {
        // With signals on, a changed_ left over from earlier use would make pageChanged() switch
        // straight back to the old page. As the signal is blocked, currentPage_ is set by hand
        // below.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(0);
    }
    currentPage_ = 0;
    load();
}

// Marks the page at the key press, before the field handles it, so keys that alter no text, such
// as the arrows, count as well. The event is passed on, not consumed. setText() sends no key
// press, so load() does not come through here.
bool TfParam::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched))
        setChanged(true);
    return TaskWindow::eventFilter(watched, event);
}

void TfParam::windowShown()
{
    focusFirstField();
}

// Pages 0 and 1 have a fixed starting field; on the other pages the focus stays where Qt puts it.
void TfParam::focusFirstField()
{
    if (pages_->currentIndex() == 0)
        edits_.value(autoKey)->setFocus();
    else if (pages_->currentIndex() == 1)
        edits_.value(QStringLiteral("PWLI_IDOSZAZ"))->setFocus();
}

// The flag and the button change together here, so "Rendben" is enabled exactly while there is
// something to save.
void TfParam::setChanged(bool changed)
{
    changed_ = changed;
    bRendben_->setEnabled(changed);
}

void TfParam::pageChanged(int index)
{
    // The signal arrives after the tab has switched, so refusing means going back: with
    // currentPage_ 2 and a click on 4, page 2 is set again. Without the blocker that step would
    // call this method once more and move the focus. Tabs inside a page are not connected and
    // switch freely.
    if (changed_ && index != currentPage_) {
        // A changed page is saved or dropped before another top page opens.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(currentPage_);
        return;
    }
    currentPage_ = index;
    focusFirstField();
}

// Fills the controls of all pages at once, not just the visible one. Text goes into the field
// unchanged unless a case below converts it.
void TfParam::load()
{
    TDataModule1& dm = dataModule();
    for (const Parameter& p : programparameters::parameters()) {
        const QString value = dm.GetSetting(p.key);
        switch (p.input) {
        case Input::Check:
            // Just the exact value "I" ticks the box; "N", an empty value or other text leaves it
            // clear.
            checks_.value(p.key)->setChecked(value == QStringLiteral("I"));
            break;
        case Input::Format:
            cbFormatum_->setCurrentIndex(programparameters::formatIndex(value));
            break;
        case Input::CodePage:
            // Whatever codePage() does not report as 852 selects the first button, so one of the
            // two is chosen after loading.
            codePages_->button(programparameters::codePage(value) == QStringLiteral("852") ? 1 : 0)
                ->setChecked(true);
            break;
        case Input::Auto:
            edits_.value(p.key)->setText(programparameters::autoNumberingShown(value));
            break;
        default:
            edits_.value(p.key)->setText(value);
            break;
        }
    }
    // setChecked() above did not run the click handler, so the visibility of the code page choice
    // is brought into line here.
    RadioGroup1_->setVisible(checks_.value(conversionKey)->isChecked());
    setChanged(false);
    // The copy needs both stored names; names typed later count from the next set-up.
    bMasolastIndit_->setEnabled(dm.GetSetting(targetKey).size() >= 3 && dm.GetSetting(sourceKey).size() >= 3);
    // Removes the progress or completion text of an earlier copy.
    lMasolas_->clear();
}

// The reverse of load() for one key. It reads the control and not the stored value, so it also
// works for controls on tabs that are not in front.
QString TfParam::valueOf(const QString& key) const
{
    switch (programparameters::parameter(key).input) {
    case Input::Check:
        return checks_.value(key)->isChecked() ? QStringLiteral("I") : QStringLiteral("N");
    case Input::Format:
        // The format is stored as its position in the list, so the order of formatNames() is part
        // of the stored data.
        return QString::number(cbFormatum_->currentIndex());
    case Input::CodePage:
        return codePages_->checkedId() == 1 ? QStringLiteral("852") : QStringLiteral("1250");
    default:
        return edits_.value(key)->text();
    }
}

// Stores the keys of the current top page. That is enough, because pageChanged() does not let a
// changed page go.
void TfParam::save()
{
    TDataModule1& dm = dataModule();
    const int page = pages_->currentIndex();
    const QStringList keys = programparameters::savedKeys(page);
    // Pages 0 and 6 each store an on/off switch with a start number; the pointers below pick the
    // pair, and the steps are the same for both.
    if (page == 0 || page == 6) {
        // Automatic numbering starts from 1 unless a start is given; the start is stored only with it on.
        const QString& on = page == 0 ? autoKey : firmAutoKey;
        const QString& from = page == 0 ? autoFromKey : firmAutoFromKey;
        const bool automatic = edits_.value(on)->text() == QStringLiteral("I");
        // The default is written into the field as well, so the user sees the "1" that is stored.
        if (automatic && edits_.value(from)->text().trimmed().isEmpty())
            edits_.value(from)->setText(QStringLiteral("1"));
        dm.StoreSetting(on, QStringLiteral("C"), edits_.value(on)->text(), 1);
        // With the numbering off, a start stored earlier is left as it is.
        if (automatic)
            dm.StoreSetting(from, QStringLiteral("N"), edits_.value(from)->text(), 6);
    } else {
        for (const QString& key : keys) {
            const Parameter& p = programparameters::parameter(key);
            dm.StoreSetting(key, p.type, valueOf(key), p.length);
        }
    }
    // Reached when the stores have returned. If one throws, the page stays marked as changed and
    // can be saved again.
    setChanged(false);
}

void TfParam::copyToTestInstance()
{
    if (!context_.dialogs().confirm(confirmCopy))
        return;
    TDataModule1& dm = dataModule();
    // Text that is not a number gives the year 0.
    const int year = dm.GetSetting(QStringLiteral("PWNAPEV")).toInt();
    const TestInstanceCopy copy(dm.adoKozos,
                                [](const QString& database) { return DatabaseConnectionString(database); });
    // A refusal by the copy becomes a warning here; other exceptions leave the method and reach
    // the guarded click handler.
    try {
        const TestInstanceCopy::Result result = copy.run(
            edits_.value(sourceKey)->text(), edits_.value(targetKey)->text(), year, [this](int step) {
                lMasolas_->setText(QStringLiteral("  %1/%2 ").arg(step).arg(TestInstanceCopy::stepCount));
                // run() occupies the event loop, so the label is painted at once; an ordinary
                // update would wait until the copy is over.
                lMasolas_->repaint();
            });
        // A copy without new rows also counts as finished: the label shows completion first, then
        // the message explains that there was nothing to copy.
        lMasolas_->setText(copyDone);
        if (result.newRows() == 0)
            context_.dialogs().information(nothingCopied);
    } catch (const TestInstanceCopy::Refused& refused) {
        context_.dialogs().warning(refused.message());
    }
}
