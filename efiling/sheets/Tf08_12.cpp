/*
 * Shows the twelve column values of one return row for correction and writes them back through
 * SheetEditorData. Init must come first: it builds the row key, loads the catalogue line and the
 * stored values under it, and fills the boxes. The confirm handler saves under that same key, so
 * the row cannot change between loading and saving. The confirmed flag carries the outcome to the
 * caller after the window has closed.
 */
#include "efiling/sheets/Tf08_12.h"

#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "efiling/returns/ReturnError.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A 08-as sor értékeinek szerkesztéséhez nincs adatkapcsolat.");

// Inverse of MonthName by trying the months in turn; the match is exact, and a name that fits none
// gives 0.
int monthOfName(const QString& name)
{
    for (int m = 1; m <= 12; ++m)
        if (MonthName(m) == name)
            return m;
    return 0;
}

} // namespace

Tf08_12::Tf08_12(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lSor_(new QLabel(this))
{
    setObjectName(QStringLiteral("Tf08_12"));
    setWindowTitle(QStringLiteral("08 sor oszlopai"));
    lSor_->setObjectName(QStringLiteral("lSor"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 12; ++i) {
        const QString letter = efiling::SheetEditorData::columnLetter(i + 1);
        auto* caption = new QLabel(letter + QStringLiteral(" oszlop"), this);
        caption->setObjectName(QStringLiteral("lOszlop%1").arg(letter));
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(QStringLiteral("e%1").arg(letter));
        edits_[i]->setMinimumWidth(160);
        types_[i] = new QLabel(this);
        types_[i]->setObjectName(QStringLiteral("lTipus%1").arg(letter));
        // Two blocks of six rows, three grid columns per entry: index 7 lands in row 1 with its
        // caption in column 3, its box in 4 and its type in 5.
        const int row = i % 6;
        const int column = (i / 6) * 3;
        grid->addWidget(caption, row, column);
        grid->addWidget(edits_[i], row, column + 1);
        grid->addWidget(types_[i], row, column + 2);
    }
    auto* ok = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("bRendben"));
    auto* cancel = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lSor_);
    layout->addLayout(grid);
    layout->addWidget(platform::ButtonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { bRendbenClick(); }));
    connect(cancel, &QPushButton::clicked, this, platform::guarded([this] { bMegsemClick(); }));
}

void Tf08_12::Init(const QString& yearText, const QString& monthName, int personId, int sheet, int row)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    confirmed_ = false;
    // Year text that is not a number becomes 0 here, without a message.
    key_ = {personId, yearText.trimmed().toInt(), monthOfName(monthName), row, sheet};
    lSor_->setText(QStringList{yearText, monthName, QString::number(personId), QString::number(sheet),
                               QString::number(row)}
                       .join(QStringLiteral(", ")));
    efiling::SheetEditorData sheetData(dm.adoPeldany);
    const efiling::CatalogueRow line = sheetData.line(key_.year, row);
    const efiling::SheetValues values = sheetData.rowValues(key_);
    for (int i = 0; i < 12; ++i) {
        // A null value shows as an empty box.
        edits_[i]->setText(values[i].isValid() ? values[i].toString() : QString());
        types_[i]->setText(line.types[i]);
        bool numeric = false;
        const int width = line.maxLengths[i].toInt(&numeric);
        // A catalogue length of "8" limits the box to 8 characters; text that is no positive
        // number gives 32767, the default of QLineEdit.
        edits_[i]->setMaxLength(numeric && width > 0 ? width : 32767);
    }
}

void Tf08_12::bRendbenClick()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    QList<std::pair<int, QString>> columns;
    // All twelve boxes go to the save, changed or not, under column numbers 1 to 12.
    for (int i = 0; i < 12; ++i)
        columns.append({i + 1, edits_[i]->text()});
    try {
        efiling::SheetEditorData(dm.adoPeldany).save(key_, columns);
    } catch (const efiling::ReturnError& e) {
        context_.dialogs().error(e.message());
        // A refused save leaves the window open with the typed values, and confirmed_ stays false.
        return;
    }
    confirmed_ = true;
    close();
}

void Tf08_12::bMegsemClick()
{
    confirmed_ = false;
    close();
}
