/*
 * Lays out the contribution value sets in two group boxes and carries their texts between the
 * settings and the fields. Both groups file their fields in the same fields_ hash, so loading and
 * saving need not know which box a field sits in. Init() goes by valueSetOrder(), which ties the
 * displayed groups to the stored keys. The constructor reads no settings, so Init() must run
 * before the user edits.
 */
#include "reference/baseamounts/TfTelepitSzazalekok.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/baseamounts/BaseAmountSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfTelepitSzazalekok::TfTelepitSzazalekok(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfTelepitSzazalekok"));
    setWindowTitle(QStringLiteral("Járulék százalékok lehetséges értékei"));
    auto* layout = new QVBoxLayout(this);
    // Builds one titled box from a field list. The boxes appear in the order of the calls below,
    // because each call appends to the same layout.
    const auto group = [this, layout](const QString& title, const QList<baseamounts::Field>& list) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const baseamounts::Field& f : list) {
            auto* field = new QLineEdit(box);
            field->setObjectName(QStringLiteral("e") + f.key);
            field->setPlaceholderText(QStringLiteral("Lehetséges értékek"));
            // Wide enough for about eight entries of the form "0,00;"; as a minimum it still lets
            // the field grow with the window.
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0,00;")) * 8 + 12);
            KeyFilter::install(field, baseamounts::valueSetCharacters, false);
            auto* label = new QLabel(f.label, box);
            label->setBuddy(field);
            // The note is shown as a tooltip on both label and field, so it takes no column in the
            // grid.
            if (!f.note.isEmpty()) {
                label->setToolTip(f.note);
                field->setToolTip(f.note);
            }
            grid->addWidget(label, row, 0);
            grid->addWidget(field, row, 1);
            fields_.insert(f.key, field);
            ++row;
        }
        layout->addWidget(box);
    };
    group(QStringLiteral(" Biztosított járulék kötelezettségei "), baseamounts::employeeValueSets());
    group(QStringLiteral(" Foglalkoztató járulék kötelezettségei "), baseamounts::employerValueSets());
    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnNem1"), this);
    layout->addWidget(buttons);
    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
}

void TfTelepitSzazalekok::Init()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A járulék százalékokhoz nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(51));
    const QHash<QString, QString> values = baseamounts::load(dm.adoPeldany, baseamounts::valueSetOrder());
    for (const QString& key : baseamounts::valueSetOrder()) {
        // value() gives a null pointer for a key that has no field, and such a key is skipped
        // here.
        if (QLineEdit* field = fields_.value(key))
            field->setText(values.value(key));
    }
    SafeFocus(fields_.value(baseamounts::valueSetOrder().first()));
}

void TfTelepitSzazalekok::save()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A járulék százalékokhoz nincs adatkapcsolat."));
    QHash<QString, QString> values;
    // Collects the texts in no particular order; saveValueSets() sets the order of writing. A key
    // listed there without a field here would be written as an empty string.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    baseamounts::saveValueSets(dm.adoPeldany, values);
    // Reached only when the write has not thrown, so a failed save keeps the window and its texts.
    close();
}
