/*
 * Asks for three from-to ranges and hands the condition made of them to the record window as its
 * filter. Each showing starts with the bounds RangeFilter reads from the database; after that,
 * each edit looks up the name for the typed value and decides anew whether the accept panel may
 * show. The fields, their name labels and their valid marks share one index: range times two, plus
 * one for the upper end.
 */
#include "personnel/record/dialogs/TfSztszures.h"

#include "core/session/DataModule.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/tables/RangeFilter.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Takes the keys 0 to 9 (and the editing keys); any other character is swallowed with a beep.
class DigitsOnly : public QObject {
public:
    using QObject::QObject;

protected:
    // Arrow keys carry no text and Backspace carries a control character that is not printable, so
    // both pass. The comparison is with '0' to '9' and not isDigit, which would let digits of
    // other scripts through. Returning true keeps the key from the field.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0).isPrint() && !(text.at(0) >= u'0' && text.at(0) <= u'9')) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TfSztszures::TfSztszures(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfSztszures"));
    setWindowTitle(QStringLiteral("Szűrés megadása"));
    auto* g = new QGridLayout(this);
    const char* const captions[] = {"Személy  ", "Szervezeti egység :", "Kifizető hely :"};
    const char* const names[] = {"eszurtol", "eszurig", "eszervtol", "eszervig", "ekifhtol", "ekifhig"};
    auto* digits = new DigitsOnly(this);
    for (int r = 0; r < 3; ++r) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[r])), r * 2, 0);
        for (int k = 0; k < 2; ++k) {
            // For the second range's upper end, r = 1 and k = 1 give index 3, which is eszervig.
            // The handler captures i by value, so each field reports its own index.
            const int i = r * 2 + k;
            g->addWidget(new QLabel(k == 0 ? QStringLiteral("- tól") : QStringLiteral("- ig")), r * 2 + k, 1);
            fields_[i] = new QLineEdit;
            fields_[i]->setObjectName(QString::fromLatin1(names[i]));
            fields_[i]->setMaxLength(9);
            fields_[i]->installEventFilter(digits);
            names_[i] = new QLabel;
            names_[i]->setObjectName(QStringLiteral("l") + QString::fromLatin1(names[i]));
            names_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('n')) * 30);
            g->addWidget(fields_[i], r * 2 + k, 2);
            g->addWidget(names_[i], r * 2 + k, 3);
            connect(fields_[i], &QLineEdit::textChanged, this, [this, i] { fieldChanged(i); });
        }
    }
    panel_ = new platform::AcceptPanel(QStringLiteral("btnOk"), QStringLiteral("btnMegsem"));
    panel_->setObjectName(QStringLiteral("pRendben"));
    g->addWidget(panel_, 6, 0, 1, 4);
    connect(panel_, &platform::AcceptPanel::acceptClicked, this,
            [this] { platform::runGuarded([this] { accept(); }); });
    connect(panel_, &platform::AcceptPanel::cancelClicked, this, [this] { close(); });
    panel_->hide();
}

// Runs at each showing, so ranges typed earlier are replaced by the current bounds.
void TfSztszures::windowShown()
{
    fillBounds();
}

void TfSztszures::fillBounds()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A szűréshez nincs adatkapcsolat."));
    const RangeFilter::Bounds b = RangeFilter(dm.adoPeldany).bounds();
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 2; ++k) {
            const RangeFilter::End& end = k == 0 ? b.low[r] : b.high[r];
            // Without the blocker, each setText would call fieldChanged and look up a name that is
            // already at hand. The name and the valid mark are therefore set here directly, and
            // the panel is updated once after the loop.
            const QSignalBlocker block(fields_[r * 2 + k]);
            fields_[r * 2 + k]->setText(end.value);
            names_[r * 2 + k]->setText(end.name);
            valid_[r * 2 + k] = true;
        }
    }
    updatePanel();
}

// An empty field, a missing data module or a value without a name makes the end invalid. Halving
// the index gives the range: 4 and 5 both give 2. The order of the rows must therefore match
// RangeFilter's Range.
void TfSztszures::fieldChanged(int index)
{
    const QString text = fields_[index]->text().trimmed();
    std::optional<QString> name;
    if (!text.isEmpty() && context_.dataModule)
        name = RangeFilter(context_.dataModule->adoPeldany)
                   .nameOf(static_cast<RangeFilter::Range>(index / 2), text);
    valid_[index] = name.has_value();
    if (name)
        names_[index]->setText(*name);
    else if (text.isEmpty())
        names_[index]->clear();
    updatePanel();
}

// Works from valid_ as well as the texts, so it must run after the marks are set.
void TfSztszures::updatePanel()
{
    QString low[3], high[3];
    for (int r = 0; r < 3; ++r) {
        low[r] = fields_[r * 2]->text();
        high[r] = fields_[r * 2 + 1]->text();
    }
    panel_->setVisible(RangeFilter::acceptable(low, high, valid_));
}

bool TfSztszures::acceptShown() const
{
    // isVisibleTo asks whether the panel would show with the dialog, so the answer also holds
    // while the dialog itself is not on screen.
    return panel_->isVisibleTo(this);
}

void TfSztszures::accept()
{
    QString low[3], high[3];
    for (int r = 0; r < 3; ++r) {
        low[r] = fields_[r * 2]->text();
        high[r] = fields_[r * 2 + 1]->text();
    }
    // The same test that shows the panel, repeated so that a call from elsewhere cannot apply
    // ranges it would refuse; in that case the dialog stays open.
    if (!RangeFilter::acceptable(low, high, valid_))
        return;
    // If no record window is found, no filter is applied and the dialog just closes.
    if (auto* record = context_.find<TfSzt1>(QStringLiteral("TfSzt1")))
        record->applyFilterCondition(RangeFilter::condition(low, high));
    close();
}
