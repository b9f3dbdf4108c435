/*
 * Shows default contribution values as a table, with a column for each kind of employee and, as a
 * rule, a row for each suffix from contributiondefaults::suffixes(). Kind and suffix together give
 * the setting key, and fields_ maps that key to its line edit. The constructor builds both pages,
 * Init() then reads every key from allKeys() into its field, and save() writes them all back and
 * closes the window. Both loops use the field they look up directly, so makePage() must have
 * created one for each of those keys.
 */
#include "reference/settings/TfTelepitJarSzaz.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/settings/CompanySettings.h"
#include "reference/settings/ContributionDefaults.h"
#include "reference/settings/FieldWidth.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using contributiondefaults::Input;

namespace {

const QString yesNoKeys = QStringLiteral("IN");

// Changes a copy of the label's own font, so size and family stay as they are and only the weight
// differs.
QLabel* groupTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TfTelepitJarSzaz::TfTelepitJarSzaz(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), pages_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TfTelepitJarSzaz"));
    setWindowTitle(QStringLiteral("Belépő dolgozó lehetséges járulék értékei"));
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The two lists run in parallel: the header at position n belongs to the kind at position n.
    // The second page has one kind and an empty header, which lets the same code build both.
    pages_->addTab(makePage({1, 2, 3, 4}, {QStringLiteral("Nem nyugdíjas\nNem pénztár tag"),
                                           QStringLiteral("Nem nyugdíjas\nPénztár tag"),
                                           QStringLiteral("Nyugdíjas\nNem pénztár tag"),
                                           QStringLiteral("Nyugdíjas\nPénztár tag")}),
                   QStringLiteral("Állományon belüli"));
    pages_->addTab(makePage({5}, {QString()}), QStringLiteral("Állományon kívüli"));

    auto* heading = new QLabel(QStringLiteral("Járulék értékek új dolgozó felvitelekor"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    heading->setFont(big);
    auto* panel = new platform::AcceptPanel(QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(pages_);
    layout->addWidget(panel, 0, Qt::AlignRight);
    connect(panel, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(panel, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
}

// Column 0 holds the captions and column c + 1 the fields of kinds.at(c). row is the next free
// grid row.
QWidget* TfTelepitJarSzaz::makePage(const QList<int>& kinds, const QStringList& headers)
{
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (int c = 0; c < headers.size(); ++c) {
        auto* header = new QLabel(headers.at(c), page);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, row, c + 1);
    }
    ++row;
    QString group;
    for (const contributiondefaults::Suffix& s : contributiondefaults::suffixes()) {
        // Entries that are not rates form the tax credit group, whatever their employer flag says;
        // rates are divided by that flag.
        const QString thisGroup = s.input != Input::Rate ? QStringLiteral("Adójóváírás")
                                  : s.employer ? QStringLiteral(" Foglalkoztató járulék kötelezettségei ")
                                               : QStringLiteral(" Biztosított járulék kötelezettségei ");
        // A title appears whenever the group differs from that of the entry before. Entries of one
        // group therefore have to stand together in suffixes(), or their title would be repeated.
        if (thisGroup != group) {
            grid->addWidget(groupTitle(thisGroup, page), row++, 0, 1, static_cast<int>(kinds.size()) + 1);
            group = thisGroup;
        }
        // This suffix gets neither a caption nor a row; its field joins the one of ALKMIN.
        const bool second = s.suffix == QStringLiteral("ALKMIN2");
        // The supplementary tax credit has a field on the page of kind 5 only.
        const bool supplementary = s.suffix == QStringLiteral("KADOJO");
        if (!second) {
            auto* caption = new QLabel(s.caption, page);
            grid->addWidget(caption, row, 0);
            // The four-kind page still creates the caption and its fields and hides them
            // explicitly, so they stay hidden when the page is shown.
            if (supplementary && kinds.size() > 1)
                caption->hide();
        }
        for (int c = 0; c < kinds.size(); ++c) {
            const QString key = contributiondefaults::key(kinds.at(c), s.suffix);
            auto* field = new QLineEdit(page);
            field->setObjectName(contributiondefaults::fieldName(kinds.at(c), s.suffix));
            switch (s.input) {
            case Input::Rate:
                field->setMaxLength(10);
                FitFieldToLength(field, 10);
                KeyFilter::install(field, contributiondefaults::rateCharacters, false);
                break;
            case Input::YesNo:
                field->setMaxLength(1);
                FitFieldToLength(field, 1);
                KeyFilter::install(field, yesNoKeys, false);
                break;
            case Input::Free:
                field->setMaxLength(10);
                FitFieldToLength(field, 10);
                field->setToolTip(second ? QStringLiteral("Biztosítási jogviszony kód")
                                         : QStringLiteral("Alkalmazás minősége kód"));
                break;
            }
            // ALKMIN must come directly before ALKMIN2 in suffixes(): its field is looked up here
            // and used at once, and the pair goes to row - 1, the row that ALKMIN has just
            // finished.
            if (second) {
                // Beside the first code field of its column.
                auto* pair = new QWidget(page);
                auto* pairLayout = new QHBoxLayout(pair);
                pairLayout->setContentsMargins(0, 0, 0, 0);
                QLineEdit* first =
                    fields_.value(contributiondefaults::key(kinds.at(c), QStringLiteral("ALKMIN")));
                // The first field leaves the grid before it moves into the pair, so the cell is
                // free for the pair widget.
                grid->removeWidget(first);
                first->setParent(pair);
                field->setParent(pair);
                pairLayout->addWidget(first);
                pairLayout->addWidget(field);
                grid->addWidget(pair, row - 1, c + 1);
            } else {
                grid->addWidget(field, row, c + 1);
            }
            if (supplementary && kinds.size() > 1)
                field->hide();
            // Hidden fields are registered too, so Init() and save() carry their stored values
            // through unchanged.
            fields_.insert(key, field);
        }
        if (!second)
            ++row;
    }
    // The empty row after the last one takes the spare height and keeps the table at the top.
    grid->setRowStretch(row, 1);
    return page;
}

void TfTelepitJarSzaz::Init()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A járulék értékekhez nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(52));
    // Stays alive until the end of Init(), so it covers the filling of the fields and the page
    // switch as well.
    const Loading loading(*this);
    for (const QString& key : contributiondefaults::allKeys())
        fields_.value(key)->setText(companysettings::ReadSetting(dm.adoPeldany, key));
    pages_->setCurrentIndex(0);
}

// Writes all keys of both pages, changed or not, visible or hidden. The values go out as typed;
// beyond the limits set on the fields there is no check here.
void TfTelepitJarSzaz::save()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A járulék értékekhez nincs adatkapcsolat."));
    for (const QString& key : contributiondefaults::allKeys())
        companysettings::WriteSetting(dm.adoPeldany, fields_.value(key)->text(), key);
    // Comes after the last write, so an exception on the way leaves the window open with its
    // entries.
    close();
}
