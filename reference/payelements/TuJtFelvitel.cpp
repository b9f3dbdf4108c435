/*
 * Creates, renames or deletes one pay element; the mode given to Init decides which fields are
 * open and what Rendben writes, so Init has to run before the dialog is shown. A change of the
 * code looks the element up and fills in the name, a change of either field re-checks Rendben, and
 * save writes through SessionPayElements. The signals also fire for texts set by the program, so
 * Init's own setText calls go through the same lookup as typing.
 */
#include "reference/payelements/TuJtFelvitel.h"

#include "core/session/DataModule.h"
#include "core/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/payelements/SessionPayElements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TuJtFelvitel::TuJtFelvitel(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), eJogcim_(new QLineEdit(this)), eNev_(new QLineEdit(this)),
      label2_(new QLabel(this)), bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TuJtFelvitel"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    eJogcim_->setObjectName(QStringLiteral("eJogcim"));
    eJogcim_->setMaxLength(4);
    eJogcim_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eJogcim_));
    eNev_->setObjectName(QStringLiteral("eNev"));
    eNev_->setMaxLength(30);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(QStringLiteral("color: red"));
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    // A button in a dialog is auto-default unless told otherwise and would take Enter while
    // focused; switched off, Enter stays with Mégsem even when Rendben has the focus.
    bRendben_->setAutoDefault(false);
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    bMegsem_->setDefault(true);

    auto* layout = new QGridLayout(this);
    auto* code = new QLabel(QStringLiteral("Jogcím :"), this);
    code->setBuddy(eJogcim_);
    layout->addWidget(code, 0, 0);
    layout->addWidget(eJogcim_, 0, 1);
    layout->addWidget(eNev_, 1, 0, 1, 2);
    layout->addWidget(label2_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(eJogcim_, &QLineEdit::textChanged, this, platform::guarded([this] { codeChanged(); }));
    connect(eNev_, &QLineEdit::textChanged, this, [this] { Validate(); });
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
    connect(bMegsem_, &QPushButton::clicked, this, &QDialog::reject);
}

void TuJtFelvitel::Init(QChar mode, const QString& code, int useCount)
{
    for (QWidget* w : {static_cast<QWidget*>(eJogcim_), static_cast<QWidget*>(eNev_),
                       static_cast<QWidget*>(bRendben_), static_cast<QWidget*>(bMegsem_)})
        w->setEnabled(true);
    // Clearing first makes the later setText a real change even when the same code comes twice in
    // a row, so textChanged fires and the name is read again.
    eJogcim_->clear();
    eNev_->clear();
    mode_ = mode;
    useCount_ = useCount;
    label2_->hide();
    if (mode == QLatin1Char('F')) {
        setWindowTitle(QStringLiteral("Új jogcím felvitele"));
        codeIsNew_ = false;
        eJogcim_->setFocus();
    } else if (mode == QLatin1Char('M')) {
        setWindowTitle(QStringLiteral("Jogcím nevének módosítása"));
        eJogcim_->setText(code);
        eJogcim_->setEnabled(false);
        // setText above ran codeChanged, which locks the name of an element it finds, so the name
        // has to be opened again here.
        eNev_->setEnabled(true);
        eNev_->setFocus();
    } else if (mode == QLatin1Char('T')) {
        setWindowTitle(QStringLiteral("Jogcím törlése"));
        eJogcim_->setText(code);
        eJogcim_->setEnabled(false);
        eNev_->setEnabled(false);
        // Clearing the fields may have run Validate under the previous mode and disabled the
        // button. In mode T Validate leaves Rendben alone, so what is set here stands: a use count
        // of 0 leaves it enabled, 3 disables it and shows the reason.
        bRendben_->setEnabled(true);
        if (useCount > 0) {
            bRendben_->setEnabled(false);
            label2_->setText(
                QStringLiteral("A jogcím nem törölhető, mert már %1 alkalommal számfejtésre került")
                    .arg(useCount));
            label2_->show();
        }
    }
    // Fields that were already empty emit no signal when cleared, so without this call Rendben
    // could keep the enabled state from the loop above unchecked.
    Validate();
}

void TuJtFelvitel::codeChanged()
{
    const QString code = eJogcim_->text().trimmed();
    if (code.isEmpty()) {
        eNev_->clear();
    } else if (context_.dataModule) {
        // Leading zeros don't count: 0012 looks up element 12, and save converts the code the same
        // way.
        const std::optional<PayElements::Element> element =
            SessionPayElements(*context_.dataModule).element(code.toInt());
        if (!element) {
            eNev_->clear();
            codeIsNew_ = true;
            eNev_->setEnabled(true);
        } else {
            eNev_->setText(element->name);
            codeIsNew_ = false;
            eNev_->setEnabled(false);
        }
    }
    // setText and clear above can trigger Validate while codeIsNew_ still holds the old answer;
    // this last call judges by the new one.
    Validate();
}

void TuJtFelvitel::Validate()
{
    if (mode_ == QLatin1Char('F'))
        bRendben_->setEnabled(PayElements::mayCreate(eJogcim_->text(), eNev_->text(), codeIsNew_));
    else if (mode_ == QLatin1Char('M'))
        bRendben_->setEnabled(PayElements::mayRename(eNev_->text()));
    else if (mode_ == QLatin1Char('T'))
        bMegsem_->setEnabled(true);
    bRendben_->setFocusPolicy(bRendben_->isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
}

void TuJtFelvitel::save()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A jogcímtörzshöz nincs adatkapcsolat."));
    PayElements elements = SessionPayElements(dm);
    const int code = eJogcim_->text().trimmed().toInt();
    if (mode_ == QLatin1Char('F')) {
        elements.create(code, eNev_->text(), dm.GetSettingInt(QStringLiteral("PWNAPEV")));
    } else if (mode_ == QLatin1Char('M')) {
        elements.rename(code, eNev_->text());
    } else if (mode_ == QLatin1Char('T')) {
        if (!elements.remove(code, useCount_))
            context_.dialogs().information(PayElements::usedMessage);
    }
    // An exception from the write leaves before this point, so the dialog isn't accepted and the
    // input is kept.
    accept();
}

void TuJtFelvitel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (master_)
        PlaceBeside(*this, *master_, QPoint(10, 50));
}
