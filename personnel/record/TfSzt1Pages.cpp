// The layout of the person record: header, list and the ten pages with their fields and panels.
#include "personnel/record/TfSzt1.h"

#include "core/persons/TitleStyleModel.h"
#include "personnel/record/pages/PageParts.h"
#include "platform/ui/Dialogs.h"

#include "database/SchemaModel.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/DateField.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds the widgets of the person record: the header, the list with its commands and menu, and
// the tabbed pages. Small factory methods make one captioned field each, name it, place it in a
// grid layout and hand it to trackChanges. The object names given here are what the loading code
// uses to find the fields, so a changed name has to change in both places. withPanel puts a hidden
// accept panel under a page and registers it in panels_. buildPages puts the pages together and
// connects the tab changes last.
QString labelName(const QString& fieldName)
{
    // Prefixes of two letters are dropped whole and others lose one letter: cbNeme gives lNeme and
    // eTajsz gives lTajsz. An eX and a cbX on the same form would therefore get the same label
    // name.
    if (fieldName.startsWith(QStringLiteral("cb")) || fieldName.startsWith(QStringLiteral("dt")))
        return QStringLiteral("l") + fieldName.mid(2);
    return QStringLiteral("l") + fieldName.mid(1);
}

} // namespace

// Takes two cells of the layout, the caption in the given column and the field in the next. The
// label is kept in lastLabel_ for the caller until the next edit or dateEdit replaces it.
QLineEdit* TfSzt1::edit(QGridLayout* layout, int row, int column, const QString& caption, const QString& name,
                        const QString& table, const QString& field, int width)
{
    auto* label = new QLabel(caption);
    label->setObjectName(labelName(name));
    lastLabel_ = label;
    auto* e = new QLineEdit;
    e->setObjectName(name);
    // Without a table there is no column to ask. Without a field name the column is derived from
    // the widget name, so eTajsz looks up tajsz.
    const int columnWidth =
        table.isEmpty() ? 0 : database::columnWidth(table, field.isEmpty() ? name.mid(1).toLower() : field);
    // A given width comes first, then the column's width, then 12 characters. It affects only the
    // size on screen; the length limit below comes from the column alone, so width 10 on a column
    // of 40 shows about 10 characters and accepts 40.
    const int chars = width > 0 ? width : columnWidth > 0 ? columnWidth : 12;
    if (columnWidth > 0)
        e->setMaxLength(columnWidth);
    // Wide enough for accented capitals and the field's frame.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('n')) * std::min(chars, 34) * 6 / 5 +
                       14);
    layout->addWidget(label, row, column);
    layout->addWidget(e, row, column + 1);
    trackChanges(e);
    return e;
}

// Like edit, but with a DateField, which is given the name and a short form of the caption. The
// width is fixed by the length of a written date, so no table is needed.
QLineEdit* TfSzt1::dateEdit(QGridLayout* layout, int row, int column, const QString& caption,
                            const QString& name)
{
    auto* label = new QLabel(caption);
    label->setObjectName(labelName(name));
    lastLabel_ = label;
    // Trimming comes first so that a colon followed by a blank is still found at the end. The
    // second trim below removes a blank that stood before the colon.
    QString shortCaption = caption.trimmed();
    if (shortCaption.endsWith(QLatin1Char(':')))
        shortCaption.chop(1);
    auto* e = new platform::DateField(name, shortCaption.trimmed());
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) * 6 / 5 + 14);
    layout->addWidget(label, row, column);
    layout->addWidget(e, row, column + 1);
    trackChanges(e);
    return e;
}

// Placed like edit, with the caption beside the field, but lastLabel_ is not changed: after a
// combo it still points to the label of an earlier field.
QComboBox* TfSzt1::combo(QGridLayout* layout, int row, int column, const QString& caption,
                         const QString& name)
{
    auto* label = new QLabel(caption);
    label->setObjectName(labelName(name));
    auto* c = new QComboBox;
    c->setObjectName(name);
    // The combo's preferred width follows its entries, so it may be filled after it is created.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(label, row, column);
    layout->addWidget(c, row, column + 1);
    trackChanges(c);
    return c;
}

// The box carries its own caption, so there is no separate label, and it spans the two columns
// that a caption and a field would take.
QCheckBox* TfSzt1::check(QGridLayout* layout, int row, int column, const QString& caption,
                         const QString& name)
{
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    layout->addWidget(c, row, column, 1, 2);
    trackChanges(c);
    return c;
}

// Sizing here fits the columns to their titles, as the grid has only just been created; later
// fills and tab changes size them to the data.
QTableWidget* TfSzt1::listGrid(const QString& name, const QStringList& titles)
{
    QTableWidget* g = recordpage::listGrid(name, titles);
    g->resizeColumnsToContents();
    return g;
}

// The suffix completes four names. With "sor" the modify button becomes bModositsor, the name
// showRecordSeries uses to show or hide it.
QWidget* TfSzt1::rowButtons(const QString& suffix, std::function<void(EditState::RowMode)> start)
{
    return recordpage::rowActions(QStringLiteral("pGombok") + suffix,
                                  {QStringLiteral("bFelvitel") + suffix, QStringLiteral("bModosit") + suffix,
                                   QStringLiteral("bTorles") + suffix},
                                  this, start);
}

// Stacks the content, the optional row buttons and the accept panel, and lets the content take the
// spare height. The buttons may be null and are stored in panels_ that way.
QWidget* TfSzt1::withPanel(QWidget* content, SavePage save, int pageIndex, int subPage, int tablePage,
                           QWidget* buttons)
{
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(content, 1);
    if (buttons)
        column->addWidget(buttons);
    // The number of the SavePage value goes into the widget names and is the key in panels_: value
    // 0 gives btnOk0, btnMegsem0 and pRendben0. Reordering the enumeration would change these
    // names.
    const QString key = QString::number(static_cast<int>(save));
    auto* panel = new platform::AcceptPanel(QStringLiteral("btnOk") + key, QStringLiteral("btnMegsem") + key);
    panel->setObjectName(QStringLiteral("pRendben") + key);
    panel->hide();
    column->addWidget(panel);
    // save is captured by value because the connection outlives this call. Accepting needs to know
    // which page to save; cancelling passes nothing.
    connect(panel, &platform::AcceptPanel::acceptClicked, this, [this, save] { acceptPage(save); });
    connect(panel, &platform::AcceptPanel::cancelClicked, this, [this] { cancelPage(); });
    // Inserting again under the same key would replace the earlier entry, so each SavePage value
    // should get just one panel.
    panels_.insert(static_cast<int>(save), PagePanel{panel, pageIndex, subPage, tablePage, buttons});
    return w;
}

// Creates the header labels that clearRecord and showRecord write to, so it has to run before
// either of them.
void TfSzt1::buildHeader(QGridLayout* layout)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(2, 2, 2, 2);
    const auto label = [&row](const QString& name, int minChars) {
        auto* l = new QLabel;
        l->setObjectName(name);
        // Without this a label does not paint its Window colour, and the colour for active persons
        // set in showRecord would not be seen.
        l->setAutoFillBackground(true);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // Measured after the bold font is set, because bold letters may be wider.
        l->setMinimumWidth(l->fontMetrics().averageCharWidth() * minChars);
        row->addWidget(l);
        return l;
    };
    lKod_ = label(QStringLiteral("lKod"), 8);
    lEnev_ = label(QStringLiteral("lEnev"), 5);
    lNev_ = label(QStringLiteral("lNev"), 40);
    lId_ = label(QStringLiteral("lId"), 6);
    lFoglalt_ = label(QStringLiteral("lFoglalt"), 6);
    lId_->setText(QStringLiteral("0"));
    lFoglalt_->setText(QStringLiteral("0"));
    row->addWidget(pendingMark());
    lAtlepo_ = new QLabel(QStringLiteral("*"));
    lAtlepo_->setObjectName(QStringLiteral("lAtlepo"));
    lAtlepo_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Hidden until a person flagged as a transferee is shown.
    lAtlepo_->hide();
    row->addWidget(lAtlepo_);
    row->addStretch();
    // Spans both columns of the layout: the list below it is in column 0.
    layout->addWidget(header, 0, 0, 1, 2);
}

// Builds the left side: the person list, its sort label, the command buttons, the search row and
// the context menu. The buttons and the menu share the same actions, so a command is defined once.
void TfSzt1::buildList(QGridLayout* layout)
{
    auto* side = new QWidget;
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new platform::QueryModel(this);
    model_->setColumns({{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                        {QStringLiteral("nev"), QStringLiteral("Név")},
                        {QStringLiteral("szuldat"), QStringLiteral("Szül.dat.")}});
    // Rows whose nofeor value is 1 get a light red; the empty QVariant means no colour of their
    // own.
    model_->setRowColour([this](int row) -> QVariant {
        return model_->value(row, QStringLiteral("nofeor")).toInt() == 1 ? QVariant(QColor(255, 196, 196))
                                                                         : QVariant();
    });
    titles_ = new TitleStyleModel(this);
    // The view shows the data through titles_, which sits on top of model_; the row colour above
    // reads model_ directly.
    titles_->setSourceModel(model_);
    grid_->setModel(titles_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Widths can be set only now, because the columns exist once the view has its model.
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 190);
    grid_->setMinimumWidth(300);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { runAction([this, section] { sortByTitle(section); }); });
    // Must come after setModel, which gives the view a new selection model; an earlier connection
    // would stay with the old one.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfSzt1::onRowChanged);
    sideColumn->addWidget(grid_, 1);
    lRendezes_ = new QLabel(PersonList::personnelNumberLabel);
    lRendezes_->setObjectName(QStringLiteral("lRendezes"));
    sideColumn->addWidget(lRendezes_);

    // Makes a named action whose work goes through runAction. run is copied into the connection,
    // so the callers' lambdas may be temporaries.
    const auto act = [this](const QString& caption, const QString& name, std::function<void()> run) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, run] { runAction(run); });
        return a;
    };
    // While an edit is open, the command does nothing and the window stays.
    auto* aVege = act(QStringLiteral("Vissza"), QStringLiteral("aVege"), [this] {
        if (!edit_.isEditing())
            close();
    });
    // The entry function is optional; until one is set, the user gets a message instead.
    auto* aFelvitel = act(QStringLiteral("Felvitel"), QStringLiteral("aFelvitel"), [this] {
        if (newPersonEntry_)
            newPersonEntry_();
        else
            context_.dialogs().information(actionNotAvailableMessage);
    });
    auto* aSzures = act(QStringLiteral("Szűrés"), QStringLiteral("aSzures"), [this] { filter(); });
    auto* aTorles = act(QStringLiteral("Törlés"), QStringLiteral("aTorles"), [this] { showPage(0); });
    auto* aNevModositas = act(QStringLiteral("Névmódosítás"), QStringLiteral("aNevModositas"), [this] {
        if (nameChange_)
            nameChange_();
        else
            context_.dialogs().information(actionNotAvailableMessage);
    });
    actions_ = {aVege, aFelvitel, aSzures, aTorles};

    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // The same four actions in the same order as in actions_, so actionButtons_ and actions_ match
    // by index.
    const std::pair<QAction*, const char*> commands[] = {
        {aVege, "btnVissza"}, {aFelvitel, "btnFelvitel"}, {aSzures, "btnSzures"}, {aTorles, "btnTorles"}};
    for (const auto& [action, name] : commands) {
        auto* b = recordpage::namedButton(action->text(), QString::fromLatin1(name));
        // The button triggers the action, so a click takes the same path through runAction as the
        // menu entry.
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        row->addWidget(b);
        actionButtons_ << b;
    }
    sideColumn->addWidget(buttons);

    auto* searchRow = new QWidget;
    auto* s = new QHBoxLayout(searchRow);
    s->setContentsMargins(0, 0, 0, 0);
    // Not handed to trackChanges, so searching does not count as a change to the person.
    eKeres_ = new QLineEdit;
    eKeres_->setObjectName(QStringLiteral("eKeres"));
    eKeres_->setToolTip(searchHint);
    bKeres_ = recordpage::namedButton(QStringLiteral("Keres"), QStringLiteral("bKeres"));
    connect(bKeres_, &QPushButton::clicked, this, [this] { runAction([this] { search(); }); });
    pAktiv_ = recordpage::namedButton(QString(), QStringLiteral("pAktiv"));
    pAktiv_->setToolTip(activeHint);
    pAktiv_->setFixedSize(22, 22);
    pAktiv_->setStyleSheet(QStringLiteral("background-color: #00c000; border: 1px solid #006000;"));
    connect(pAktiv_, &QPushButton::clicked, this, [this] { runAction([this] { activeOnly(); }); });
    s->addWidget(eKeres_, 1);
    s->addWidget(bKeres_);
    s->addWidget(pAktiv_);
    sideColumn->addWidget(searchRow);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmGrid"));
    popup_->addAction(aFelvitel);
    popup_->addAction(aNevModositas);
    popup_->addAction(aTorles);
    popup_->addAction(aSzures);
    QMenu* order = popup_->addMenu(QStringLiteral("Rendezés"));
    // Object name, caption and sort expression. An expression may name several columns separated
    // by a comma: "acimv,acimu" is the entry for town and then street.
    const std::tuple<const char*, const char*, const char*> sorts[] = {
        {"arDolgoz", "Dolgozó", "szemely"},
        {"arNev", "Név", "nev"},
        {"arBelepes", "Belépés", "belep"},
        {"arKilepes", "Kilépés", "kilep"},
        {"arIranyitoszam", "Irányítószám", "acimi"},
        {"arVaros", "Város", "acimv"},
        {"arUtca", "Utca", "acimu"},
        {"arVarosUtca", "Város, utca", "acimv,acimu"},
        {"arSzulHely", "Születési hely", "szulh"},
        {"arSzulDat", "Születési idő", "szuldat"}};
    for (const auto& [name, caption, expression] : sorts) {
        // The captions hold accented letters and are read as UTF-8; the names and expressions are
        // plain ASCII.
        const QString label = QString::fromUtf8(caption);
        const QString expr = QString::fromLatin1(expression);
        order->addAction(act(label, QString::fromLatin1(name), [this, expr, label] { sortBy(expr, label); }));
    }
    popup_->addAction(act(QStringLiteral("QueryT"), QStringLiteral("aQueryT"), [] {}));
    popup_->addAction(
        act(QStringLiteral("Frissítés"), QStringLiteral("aFrissites"), [this] { refreshList(); }));
    popup_->addAction(
        act(QStringLiteral("Átlépő ki/be"), QStringLiteral("aAtlepo"), [this] { toggleTransferFlag(); }));
    popup_->addAction(aVege);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal is sent only under the CustomContextMenu policy set above. For a scrolling view
    // the position is relative to the viewport, hence the mapping from there.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
    layout->addWidget(side, 1, 0);
}

// The object name of each tab is not used for order; position is what counts, since the tabs,
// pageWidgets_ and pageTitles_ are filled in one loop and share their indexes.
void TfSzt1::buildPages()
{
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The first four pages have an accept panel, and the number passed to withPanel must equal the
    // page's position in this list. Putting a page before them means renumbering. The entries of a
    // braced list are evaluated in order, so the pages are also built in this order.
    const std::pair<QWidget*, const char*> list[] = {
        {withPanel(employmentPage(), SavePage::Employment, 0), "Munkajog"},
        {withPanel(addressPage(), SavePage::Address, 1), "Cím adatok"},
        {withPanel(contributionPage(), SavePage::Contribution, 2), "Járulékok"},
        {withPanel(taxPage(), SavePage::Tax, 3), "Adózás"},
        {membershipPage(), "Tagság"},
        {presetPage(), "Előkészítés"},
        {transferPage(), "Utalás"},
        {formsPage(), "Nyomtatványok"},
        {seriesPage(), "Idősoros"},
        {labourPage(), "Munkaügy"}};
    for (const auto& [widget, title] : list) {
        pages_->addTab(widget, QString::fromUtf8(title));
        pageWidgets_ << widget;
        pageTitles_ << QString::fromUtf8(title);
    }
    // A page's grids fit their columns when the page comes into view (not at every load).
    const auto shown = [this](QTabWidget* tabs) {
        // Applies the edit state again at each tab change, then sizes the grids of the new page,
        // including those on nested tabs.
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] {
            ApplyEditState();
            if (QWidget* current = tabs->currentWidget()) {
                for (QTableWidget* grid : current->findChildren<QTableWidget*>())
                    grid->resizeColumnsToContents();
            }
        });
    };
    // Connected after the tabs are added, because adding the first tab already changes the current
    // index and would run the handler on unfinished pages.
    shown(pages_);
    // forms_ and tables_ are nested tab widgets with the same needs, and both must exist by this
    // point.
    shown(forms_);
    shown(tables_);
}
