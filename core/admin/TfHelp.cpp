/*
 * Shows a help text for a window and field, either read-only at a fixed size or editable with a
 * border that can be dragged. Init stores the request and calls load, which looks the text up
 * through HelpTexts, notes which window and field it belongs to and sizes the window through
 * applySize. applyMode derives buttons, editor and size limits from the edit flag, and has to
 * follow any step that changes the size. accept writes back under the noted window and field, with
 * the size read from the two labels that resizeEvent keeps current.
 */
#include "core/admin/TfHelp.h"

#include "core/admin/HelpTexts.h"
#include "core/session/DataModule.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Used when no text is found or its stored size has no area.
const QSize emptySize(600, 380);

} // namespace

TfHelp::TfHelp(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lForm_(new QLabel(this)), lMezo_(new QLabel(this)),
      lSz_(new QLabel(this)), lM_(new QLabel(this)),
      cbForm_(new QCheckBox(QStringLiteral("Form szintű"), this)), mSzoveg_(new QPlainTextEdit(this)),
      aRendben_(new QPushButton(QStringLiteral("Kilép"), this)),
      aMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfHelp"));
    setWindowTitle(QStringLiteral("Help"));

    lForm_->setObjectName(QStringLiteral("lForm"));
    lMezo_->setObjectName(QStringLiteral("lMezo"));
    lSz_->setObjectName(QStringLiteral("lSz"));
    lM_->setObjectName(QStringLiteral("lM"));
    cbForm_->setObjectName(QStringLiteral("cbForm"));
    mSzoveg_->setObjectName(QStringLiteral("mSzoveg"));
    aRendben_->setObjectName(QStringLiteral("aRendben"));
    aMegsem_->setObjectName(QStringLiteral("aMegsem"));
    for (QLabel* name : {lForm_, lMezo_})
        name->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Form : "), this), 0, 0);
    top->addWidget(lForm_, 0, 1);
    top->addWidget(lSz_, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Mező :"), this), 1, 0);
    top->addWidget(lMezo_, 1, 1);
    top->addWidget(lM_, 1, 2);
    top->addWidget(cbForm_, 0, 3, 2, 1);
    top->setColumnStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(aRendben_);
    bottom->addWidget(aMegsem_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mSzoveg_, 1);
    layout->addLayout(bottom);

    connect(aRendben_, &QPushButton::clicked, this, platform::guarded([this] { accept(); }));
    connect(aMegsem_, &QPushButton::clicked, this, &TfHelp::close);
    // clicked fires for the user's click but not for setChecked, so the reset in Init does not
    // start a second load.
    connect(cbForm_, &QCheckBox::clicked, this, platform::guarded([this] { load(); }));

    resize(600, 386);
    // edit_ is still empty here, so the window begins in read mode, fixed at the size just set.
    applyMode();
}

void TfHelp::Init(const QString& editFlag, const QString& window, const QString& field)
{
    beginSetUp();
    edit_ = editFlag;
    window_ = window;
    field_ = field;
    lForm_->setText(window);
    lMezo_->setText(field);
    // load reads this box, so it is cleared first; a reused window then starts with the text of
    // the field, not the whole window.
    cbForm_->setChecked(false);
    load();
    applyMode();
}

void TfHelp::load()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A súgóhoz nincs adatkapcsolat."));
    // An empty field name stands for the text of the whole window.
    const QString field = cbForm_->isChecked() ? QString() : field_;
    const std::optional<HelpTexts::Text> text = HelpTexts(dm.adoKozos).find(window_, field);
    // The found text may carry another window or field than the one asked for, and accept must
    // store under that key. With nothing found, the requested key is kept, so a newly written text
    // goes there.
    shownWindow_ = text ? text->window : window_;
    shownField_ = text ? text->field : field;
    lForm_->setText(shownWindow_);
    lMezo_->setText(shownField_);
    mSzoveg_->setPlainText(text ? text->text : QString());
    // A QSize of 0 by 300 counts as valid but also as empty, so both tests are needed; it falls
    // back to 600 by 380.
    applySize(text && text->size.isValid() && !text->size.isEmpty() ? text->size : emptySize);
}

void TfHelp::applySize(const QSize& size)
{
    // Read mode leaves the window fixed. Without lifting those limits, a window fixed at 600 by
    // 380 would ignore a resize to 800 by 500.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
    // Set by hand because Qt sends no resize event for an unchanged size and delays it for a
    // hidden window.
    lSz_->setText(QString::number(width()));
    lM_->setText(QString::number(height()));
    applyMode();
}

void TfHelp::applyMode()
{
    const bool edit = isEditMode();
    for (QWidget* w :
         {static_cast<QWidget*>(cbForm_), static_cast<QWidget*>(lSz_), static_cast<QWidget*>(lM_)}) {
        w->setVisible(edit);
        w->setEnabled(edit);
    }
    aRendben_->setText(edit ? QStringLiteral("Mentés") : QStringLiteral("Kilép"));
    aMegsem_->setVisible(edit);
    mSzoveg_->setReadOnly(!edit);
    // Only the editor may drag the border; the stored size is shown in both modes.
    if (edit) {
        setMinimumSize(240, 160);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Freezes whatever size the window has now, so the wanted size must be set before this
        // runs.
        setFixedSize(size());
    }
}

void TfHelp::resizeEvent(QResizeEvent* event)
{
    TaskWindow::resizeEvent(event);
    lSz_->setText(QString::number(event->size().width()));
    lM_->setText(QString::number(event->size().height()));
}

void TfHelp::windowShown()
{
    // The task window fixes the size of its first show; the mode decides here.
    applyMode();
}

void TfHelp::accept()
{
    // In read mode the button only closes. In edit mode an exception from the store skips close,
    // and the window stays open with the edited text.
    if (isEditMode()) {
        TDataModule1& dm = context_.requireDataModule(QStringLiteral("A súgóhoz nincs adatkapcsolat."));
        HelpTexts(dm.adoKozos)
            .store({shownWindow_, shownField_, QSize(lSz_->text().toInt(), lM_->text().toInt()),
                    mSzoveg_->toPlainText()});
    }
    close();
}

void ShowHelpEx(TfHelp& help, const QString& editFlag, const QString& window, const QString& field)
{
    help.Init(editFlag, window, field);
    help.showModal();
}

QString TfHelp::editSetting() const
{
    return context_.requireDataModule(QStringLiteral("A súgóhoz nincs adatkapcsolat."))
        .GetSetting(QStringLiteral("PWHELP_IR"));
}

void ShowHelp(TfHelp& help, const QString& window, const QString& field)
{
    ShowHelpEx(help, help.editSetting(), window, field);
}
