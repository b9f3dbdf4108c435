/*
 * Asks for a from-to range of pay-element codes and hands the two numbers to the stored callback
 * when the user accepts. Each showing loads the limits of the code range into the fields, and
 * every text change looks the code up, shows its name beside the field and records whether it was
 * found. The accept panel appears only while both codes are known and in order, so the accept
 * handler reads the fields without checking them again.
 */
#include "reference/payelements/TfJtSzures.h"

#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/payelements/SessionPayElements.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit* codeField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(4);
    // The pattern also matches empty text, so a field can be cleared while typing. With the
    // four-character limit, typed input stays within 0 to 9999 and toInt cannot overflow.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setFixedWidth(60);
    return field;
}

} // namespace

TfJtSzures::TfJtSzures(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), ejogcimtol_(codeField(QStringLiteral("ejogcimtol"), this)),
      ejogcimig_(codeField(QStringLiteral("ejogcimig"), this)), lJogcimtol_(new QLabel(this)),
      lJogcimig_(new QLabel(this)),
      panel_(new platform::AcceptPanel(QStringLiteral("bRendben"), QStringLiteral("bMegsem"), this))
{
    setObjectName(QStringLiteral("TfJtSzures"));
    setWindowTitle(QStringLiteral("Szűrés megadása"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lJogcimtol_->setObjectName(QStringLiteral("lJogcimtol"));
    lJogcimig_->setObjectName(QStringLiteral("lJogcimig"));
    for (QLabel* label : {lJogcimtol_, lJogcimig_})
        label->setMinimumWidth(220);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Jogcím :"), this), 0, 0);
    grid->addWidget(ejogcimtol_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("- tól"), this), 0, 2);
    grid->addWidget(lJogcimtol_, 0, 3);
    grid->addWidget(ejogcimig_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("- ig"), this), 1, 2);
    grid->addWidget(lJogcimig_, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(panel_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QSizePolicy keep = panel_->sizePolicy();
    // The layout fixes the dialog to its size hint, so without the retained space the window would
    // change height whenever the panel is hidden or shown.
    keep.setRetainSizeWhenHidden(true);
    panel_->setSizePolicy(keep);
    panel_->hide();

    connect(ejogcimtol_, &QLineEdit::textChanged, this,
            platform::guarded([this] { fieldChanged(ejogcimtol_, lJogcimtol_, fromValid_); }));
    connect(ejogcimig_, &QLineEdit::textChanged, this,
            platform::guarded([this] { fieldChanged(ejogcimig_, lJogcimig_, toValid_); }));
    connect(panel_, &platform::AcceptPanel::acceptClicked, this, [this] {
        if (apply_)
            platform::runGuarded([this] {
                apply_(ejogcimtol_->text().trimmed().toInt(), ejogcimig_->text().trimmed().toInt());
            });
        accept();
    });
    connect(panel_, &platform::AcceptPanel::cancelClicked, this, &QDialog::reject);
}

void TfJtSzures::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::runGuarded([this] {
        if (!context_.dataModule)
            return;
        const auto [lowest, highest] = SessionPayElements(*context_.dataModule).codeRange();
        // Setting the text fires textChanged when it differs from the current text, and that runs
        // the name lookup. A range typed at an earlier showing is overwritten here.
        ejogcimtol_->setText(QString::number(lowest));
        ejogcimig_->setText(QString::number(highest));
    });
}

void TfJtSzures::fieldChanged(QLineEdit* field, QLabel* label, bool& valid)
{
    const QString text = field->text().trimmed();
    std::optional<QString> name;
    if (!text.isEmpty() && context_.dataModule)
        name = SessionPayElements(*context_.dataModule).uniqueName(text.toInt());
    // The reference is the caller's fromValid_ or toValid_, and it must be updated before UpdateOk
    // reads both. Empty text leaves the name unset, so it counts as invalid and clears the label.
    valid = name.has_value();
    label->setText(name.value_or(QString()));
    UpdateOk();
}

void TfJtSzures::UpdateOk()
{
    // Compares as numbers, since as text "90" would sort after "100". Equal codes pass, giving a
    // range of one code; 200 to 100 keeps the panel hidden.
    panel_->setVisible(fromValid_ && toValid_ &&
                       ejogcimig_->text().trimmed().toInt() >= ejogcimtol_->text().trimmed().toInt());
}
