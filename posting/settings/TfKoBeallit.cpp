/*
 * Shows the posting settings for editing and hands them back to PostingSettings as one set of
 * values. The constructor builds the general fields, the dimension grid and the contribution rows;
 * Init() must follow to fill them from the data module's connection and to apply the read-only
 * state. The widgets themselves hold the edited state until the OK button collects them and saves.
 * Contribution widgets and values are matched by index, in the order of
 * posting::contributionRows().
 */
#include "posting/settings/TfKoBeallit.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "posting/settings/PostingSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A könyvelési beállításokhoz nincs adatkapcsolat.");

// The limit also cuts text set by the program, so a longer stored value is shown shortened. A
// maxLength of 0 or less keeps Qt's default limit.
QLineEdit* edit(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

} // namespace

// The four general edits are created in the initializer list because buildGeneral() places them in
// its grid and the event filters are installed on them.
TfKoBeallit::TfKoBeallit(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), eFgyujt_(edit(this, QStringLiteral("eFgyujt"), 1)),
      eFk6_(edit(this, QStringLiteral("eFk6"), 1)), eFkdir_(edit(this, QStringLiteral("eFkdir"), 255)),
      eFelodir_(edit(this, QStringLiteral("eFelodir"), 255)),
      btnOk_(new QPushButton(QStringLiteral("Rendben"), this)),
      btnNem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfKoBeallit"));
    setWindowTitle(QStringLiteral("Könyvelési beállítások"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnNem_->setObjectName(QStringLiteral("btnNem"));
    // The two one-letter fields send their key presses through eventFilter(), which applies the
    // letter rules while typing.
    eFgyujt_->installEventFilter(this);
    eFk6_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildGeneral());
    layout->addWidget(buildDimensions());
    layout->addWidget(buildContributions());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnNem_);
    layout->addLayout(buttons);

    connect(btnOk_, &QPushButton::clicked, this, platform::guarded([this] { btnOkClick(); }));
    connect(btnNem_, &QPushButton::clicked, this, &QWidget::close);
}

// The edits start as children of the window; adding them to the grid moves them under `box`, which
// does not affect the member pointers.
QWidget* TfKoBeallit::buildGeneral()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("A feladás :"), box), 0, 0);
    grid->addWidget(eFgyujt_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(O / J / T Összevont / Jogcímre összevont / Tételes )"), box),
                    0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Elsődleges 6-os :"), box), 1, 0);
    grid->addWidget(eFk6_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(I / N  Igen / Nem )"), box), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("A feladási fájl helye:"), box), 2, 0);
    grid->addWidget(eFkdir_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Bérfelosztási fájl helye:"), box), 3, 0);
    grid->addWidget(eFelodir_, 3, 1, 1, 2);
    // Room for two wide letters plus a margin, measured in the current font, although only one
    // letter fits in the field.
    const int letterWidth = eFgyujt_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12;
    eFgyujt_->setFixedWidth(letterWidth);
    eFk6_->setFixedWidth(letterWidth);
    eFkdir_->setMinimumWidth(eFkdir_->fontMetrics().horizontalAdvance(QString(50, QLatin1Char('n'))));
    return box;
}

// Lays out classes 0-9 across and dimensions 2-4 down. Column 0 holds the dimension names and row
// 0 the class numbers, hence the + 1 in both directions: dimension 2 with class 6 sits at row 1,
// column 7, as cbDim2_6.
QWidget* TfKoBeallit::buildDimensions()
{
    auto* group = new QGroupBox(QStringLiteral("mely számlaosztály mellett kötelező"), this);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    for (int k = 0; k < 10; ++k) {
        auto* heading = new QLabel(QString::number(k), group);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, k + 1);
    }
    const QStringList names{QStringLiteral("Második dimenzió"), QStringLiteral("Harmadik dimenzió"),
                            QStringLiteral("Negyedik dimenzió")};
    for (int d = 0; d < 3; ++d) {
        auto* used = new QCheckBox(names.at(d), group);
        used->setObjectName(QStringLiteral("cbDim%1").arg(d + 2));
        dimensions_[d] = used;
        grid->addWidget(used, d + 1, 0);
        for (int k = 0; k < 10; ++k) {
            auto* box = new QCheckBox(group);
            box->setObjectName(QStringLiteral("cbDim%1_%2").arg(d + 2).arg(k));
            classes_[d][k] = box;
            grid->addWidget(box, d + 1, k + 1, Qt::AlignCenter);
        }
        // Connected once the ten class boxes of this dimension exist, since enableClasses() goes
        // through all of them. The direct call sets the starting state, for which no toggle signal
        // comes.
        connect(used, &QCheckBox::toggled, this, [this, d] { enableClasses(d); });
        enableClasses(d);
    }
    return group;
}

// Creates one line of widgets per table row and appends it to rows_, so that rows_[i] belongs to
// contributionRows()[i]. Init() and btnOkClick() rely on this order.
QWidget* TfKoBeallit::buildContributions()
{
    auto* group = new QGroupBox(QStringLiteral("Munkáltató által fizetendő járulékok könyvelése"), this);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    const QList<posting::ContributionRow>& rows = posting::contributionRows();
    for (int i = 0; i < rows.size(); ++i) {
        // Object names count from 1 while indexes count from 0: the first row is lSor1, eT1, eK1,
        // the last lSor18, eT18, eK18.
        const int n = i + 1;
        Row row;
        row.caption = new QLabel(rows.at(i).caption, group);
        row.caption->setObjectName(QStringLiteral("lSor%1").arg(n));
        row.debit = edit(group, QStringLiteral("eT%1").arg(n), 9);
        row.credit = edit(group, QStringLiteral("eK%1").arg(n), 9);
        row.third = new QCheckBox(QStringLiteral("Harmadik dimenzió"), group);
        row.third->setObjectName(QStringLiteral("cb3_%1").arg(n));
        row.fourth = new QCheckBox(QStringLiteral("Negyedik dimenzió"), group);
        row.fourth->setObjectName(QStringLiteral("cb4_%1").arg(n));
        // This is the row whose caption turns to SZOCHO from 2012; the tooltips are set whatever
        // the year.
        if (i == 2) {
            row.caption->setToolTip(QStringLiteral("SZOCHO könyvelésie"));
            row.debit->setToolTip(QStringLiteral("SZOCHO könyvelése"));
            row.credit->setToolTip(QStringLiteral("SZOCHO könyvelése"));
        }
        // Eleven digits wide for at most nine characters, which leaves space for the frame.
        const int width = row.debit->fontMetrics().horizontalAdvance(QString(11, QLatin1Char('0')));
        row.debit->setFixedWidth(width);
        row.credit->setFixedWidth(width);
        grid->addWidget(row.caption, i, 0);
        grid->addWidget(new QLabel(QStringLiteral("T :"), group), i, 1);
        grid->addWidget(row.debit, i, 2);
        grid->addWidget(new QLabel(QStringLiteral("K :"), group), i, 3);
        grid->addWidget(row.credit, i, 4);
        grid->addWidget(row.third, i, 5);
        grid->addWidget(row.fourth, i, 6);
        rows_.append(row);
    }
    return group;
}

// Only the enabled state changes. Ticks under an unused dimension survive, are saved with the rest
// and are there again when the dimension is switched back on.
void TfKoBeallit::enableClasses(int dimension)
{
    for (QCheckBox* box : classes_[dimension])
        box->setEnabled(dimensions_[dimension]->isChecked());
}

// Turns a printable key in the two letter fields into an allowed letter that replaces the whole
// content. Typing 't' in the grouping field gives T; 'x' gives O and a beep.
bool TfKoBeallit::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == eFgyujt_ || watched == eFk6_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Deleting, cursor keys and control characters go on to normal handling, so a field can
        // still be emptied or left by keyboard.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || text.isEmpty() ||
            !text.at(0).isPrint())
            return TaskWindow::eventFilter(watched, event);
        bool rejected = false;
        const QChar letter = watched == eFgyujt_
                                 ? posting::PostingSettings::groupingLetter(text.at(0), &rejected)
                                 : posting::PostingSettings::primaryClass6Letter(text.at(0), &rejected);
        static_cast<QLineEdit*>(watched)->setText(QString(letter));
        if (rejected)
            QApplication::beep();
        // The key counts as handled; otherwise the edit would process the typed character as well.
        return true;
    }
    return TaskWindow::eventFilter(watched, event);
}

// Fills the window built by the constructor. The data module is required first, so without it
// nothing in the window is changed.
void TfKoBeallit::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(22));
    const posting::PostingSettingsValues v =
        posting::PostingSettings(dm.adoPeldany, [&dm] { return dm.NextId(); }).load();
    eFgyujt_->setText(v.grouping);
    eFk6_->setText(v.primaryClass6);
    eFkdir_->setText(v.fileLocation);
    eFelodir_->setText(v.allocationLocation);
    for (int d = 0; d < 3; ++d) {
        for (int k = 0; k < 10; ++k)
            classes_[d][k]->setChecked(v.requiredClasses[d][k]);
        dimensions_[d]->setChecked(v.dimensionUsed[d]);
        // setChecked() signals only a real change, so the class boxes are brought into line
        // explicitly for a flag that stayed the same.
        enableClasses(d);
    }
    for (int i = 0; i < rows_.size() && i < v.rows.size(); ++i) {
        Row& row = rows_[i];
        row.debit->setText(v.rows.at(i).debit);
        row.credit->setText(v.rows.at(i).credit);
        row.third->setChecked(v.rows.at(i).third);
        row.fourth->setChecked(v.rows.at(i).fourth);
        // The captions from the table are replaced by those valid for the payroll year, which is
        // known only after loading. Disabling touches the label alone; the accounts of that row
        // stay editable.
        row.caption->setText(posting::PostingSettings::caption(i, v.year));
        row.caption->setEnabled(posting::PostingSettings::captionEnabled(i, v.year));
    }
    // The search is recursive, so it also reaches the account fields inside the group boxes.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(isReadOnly());
    }
    btnOk_->setEnabled(!isReadOnly());
}

// Collects every widget into a fresh set of values, saves it and closes. If the save throws,
// close() is not reached and the entries stay on screen.
void TfKoBeallit::btnOkClick()
{
    if (isReadOnly())
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The year stays empty here, as save() does not use it.
    posting::PostingSettingsValues v;
    v.grouping = eFgyujt_->text();
    v.primaryClass6 = eFk6_->text();
    v.fileLocation = eFkdir_->text();
    v.allocationLocation = eFelodir_->text();
    for (int d = 0; d < 3; ++d) {
        v.dimensionUsed[d] = dimensions_[d]->isChecked();
        for (int k = 0; k < 10; ++k)
            v.requiredClasses[d][k] = classes_[d][k]->isChecked();
    }
    for (const Row& row : rows_)
        v.rows.append(
            {row.debit->text(), row.credit->text(), row.third->isChecked(), row.fourth->isChecked()});
    const QStringList missing =
        posting::PostingSettings(dm.adoPeldany, [&dm] { return dm.NextId(); }).save(v);
    // Missing keys do not undo the save: the remaining settings are already committed, so the
    // clerk is told which keys were left out and the window still closes.
    if (!missing.isEmpty())
        context_.dialogs().warning(
            QStringLiteral("A következő beállítások nem menthetők, mert az adatbázisban nincs soruk: %1. "
                           "A többi beállítás mentve; kérje az adatbázis frissítését.")
                .arg(missing.join(QStringLiteral(", "))));
    close();
}
