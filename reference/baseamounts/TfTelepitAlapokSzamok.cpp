/*
 * Builds one text field per base amount and carries the texts between the settings and the screen.
 * The constructor creates the fields from baseAmountFields() and files them in fields_ by key;
 * Init() fills them and save() collects them again. Init() has to run before the user edits, since
 * the constructor reads no settings.
 */
#include "reference/baseamounts/TfTelepitAlapokSzamok.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/baseamounts/BaseAmountSettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Needs no data connection: that is asked for in Init() and save(), so the window can be built
// without one.
TfTelepitAlapokSzamok::TfTelepitAlapokSzamok(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfTelepitAlapokSzamok"));
    setWindowTitle(QStringLiteral("Számfejtési alapadatok"));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const baseamounts::Field& f : baseamounts::baseAmountFields()) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("e") + f.key);
        // Equals the length 12 with which the guaranteed minimum is stored.
        field->setMaxLength(12);
        // Room for fourteen zeros plus 12 pixels: with a zero 7 pixels wide this gives 7 * 14 + 12
        // = 110.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14 + 12);
        auto* label = new QLabel(f.label, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (!f.note.isEmpty()) {
            auto* note = new QLabel(f.note, this);
            note->setObjectName(QStringLiteral("lNote") + f.key);
            grid->addWidget(note, row, 2);
        }
        fields_.insert(f.key, field);
        ++row;
    }
    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnNem1"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
}

void TfTelepitAlapokSzamok::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("Az alapadatokhoz nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(50));
    // keys() comes in no fixed order, which does no harm because the values are matched to their
    // fields by key.
    const QHash<QString, QString> values = baseamounts::load(dm.adoPeldany, fields_.keys());
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        it.value()->setText(values.value(it.key()));
    SafeFocus(fields_.value(baseamounts::baseAmountFields().first().key));
}

void TfTelepitAlapokSzamok::save()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("Az alapadatokhoz nincs adatkapcsolat."));
    QHash<QString, QString> values;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    // The lambda holds dm by reference, so it may be used only while this call runs.
    baseamounts::saveBaseAmounts(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, values);
    // Comes after the write, so an exception from saving skips it and the window stays open with
    // the typed texts.
    close();
}
