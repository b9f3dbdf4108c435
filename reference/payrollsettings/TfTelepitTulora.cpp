/*
 * Edits two lists of allowance categories side by side, each row holding a percentage and a name
 * that are stored under separate settings keys. The constructor creates the rows and enters both
 * fields of each into one hash, and Init and save work through that hash alone without knowing the
 * layout. AllowanceCategories supplies the keys and does the reading and writing. Init has to run
 * before the window is used, because until then the fields are empty and a save would store them
 * that way.
 */
#include "reference/payrollsettings/TfTelepitTulora.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"
#include "reference/payrollsettings/AllowanceCategories.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions shared by both columns. Category n uses entry n - 1, so the list must keep at least
// nine entries for the loop in the constructor.
const QStringList romans{
    QStringLiteral("I.   kategória"), QStringLiteral("II.  kategória"),  QStringLiteral("III. kategória"),
    QStringLiteral("IV.  kategória"), QStringLiteral("V.   kategória"),  QStringLiteral("VI.  kategória"),
    QStringLiteral("VII. kategória"), QStringLiteral("VIII. kategória"), QStringLiteral("IX. kategória")};

} // namespace

TfTelepitTulora::TfTelepitTulora(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfTelepitTulora"));
    setWindowTitle(FunctionTitle(49));

    // Builds one column from pairs of caption and percentage key. The grid is returned without a
    // parent and gets its owner when addLayout takes it.
    const auto makeColumn = [this](const QString& title, const QList<std::pair<QString, QString>>& rows) {
        auto* grid = new QGridLayout;
        auto* heading = new QLabel(title, this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, 0, 0, 1, 3);
        // Row 0 belongs to the heading, which spans the label, percentage and name columns.
        int row = 1;
        for (const auto& [caption, key] : rows) {
            auto* percent = new QLineEdit(this);
            percent->setObjectName(QStringLiteral("e") + key);
            percent->setMaxLength(6);
            percent->setFixedWidth(60);
            // The filter admits digits and the decimal point, and six characters leave room for a
            // value such as 100.25.
            KeyFilter::install(percent, KeyFilter::digits + QLatin1Char('.'), true);
            auto* name = new QLineEdit(this);
            // The name key is the percentage key plus N, so PWTULO1 gives PWTULO1N. A key
            // beginning with PWTULO_IK gets the fixed name key PWTULO_IK_N instead. Either way the
            // name key ends in N, and the loop at the end of the constructor tells names from
            // percentages by that letter, so no percentage key may end in it.
            const QString nameKey = key.startsWith(QLatin1String("PWTULO_IK")) ? QStringLiteral("PWTULO_IK_N")
                                                                               : key + QLatin1Char('N');
            name->setObjectName(QStringLiteral("e") + nameKey);
            name->setMaxLength(30);
            name->setMinimumWidth(220);
            auto* label = new QLabel(caption, this);
            label->setBuddy(percent);
            grid->addWidget(label, row, 0);
            grid->addWidget(percent, row, 1);
            grid->addWidget(name, row, 2);
            // Both fields share one hash. Two columns of ten rows with two fields each give 40
            // entries, and two rows with the same key would overwrite each other here.
            fields_.insert(key, percent);
            fields_.insert(nameKey, name);
            ++row;
        }
        return grid;
    };
    QList<std::pair<QString, QString>> overtime;
    QList<std::pair<QString, QString>> shift;
    for (int n = 1; n <= 9; ++n) {
        overtime.append({romans.at(n - 1), AllowanceCategories::overtimeKey(n)});
        shift.append({romans.at(n - 1), AllowanceCategories::shiftKey(n)});
    }
    // The tenth row of each column lies outside the nine numbered categories and is reached with a
    // special argument: 0 for the overtime key, 10 for the shift key.
    overtime.append({QStringLiteral("Időkeretes kategória"), AllowanceCategories::overtimeKey(0)});
    shift.append({QStringLiteral("Távolléti díjhoz"), AllowanceCategories::shiftKey(10)});

    auto* columns = new QHBoxLayout;
    columns->addLayout(makeColumn(QStringLiteral("Túlóra pótlékok"), overtime));
    columns->addSpacing(20);
    columns->addLayout(makeColumn(QStringLiteral("Műszak pótlékok"), shift));

    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnNem1"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
    // Only the percentages take the focus colour.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        if (it.key().endsWith(QLatin1Char('N')))
            fieldColours().exclude(it.value());
}

void TfTelepitTulora::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A pótlékokhoz nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(49));
    // The id source is passed as a function that refers to dm. That is sound here because the
    // AllowanceCategories object lives only until the end of this statement.
    const QHash<QString, QString> values =
        AllowanceCategories(dm.adoPeldany, [&dm] { return dm.NextId(); }).load();
    // A key absent from the loaded values yields an empty string, so its field is cleared and
    // keeps no earlier text.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        it.value()->setText(values.value(it.key()));
    // Typing starts at the percentage of the first overtime category.
    SafeFocus(fields_.value(AllowanceCategories::overtimeKey(1)));
}

void TfTelepitTulora::save()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A pótlékokhoz nincs adatkapcsolat."));
    QHash<QString, QString> values;
    // Percentages and names go into the same map as plain text. No number is parsed here, so an
    // empty percentage is passed on as an empty string.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    // The window closes only after the save returns; if it throws, close is skipped and the
    // entries remain on screen.
    AllowanceCategories(dm.adoPeldany, [&dm] { return dm.NextId(); }).save(values);
    close();
}
