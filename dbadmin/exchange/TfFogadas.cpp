/*
 * Builds a window of four pages, of which Init() shows one: the receiving of pay items by name in
 * mode F, the database backup in mode M. On the receiving page a file is first read into lines_,
 * then staged, shown in the grid, completed where a person is missing, and finally processed into
 * pay items. The grids mirror lists kept in the form, and handlers find a record by the grid's row
 * index, so list and grid have to be refilled together. The payroll period in year_ and month_
 * comes from the settings and has to be read before rows are asked for. Database work is left to
 * short-lived helper objects made for each call.
 */
#include "dbadmin/exchange/TfFogadas.h"

#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/status/StatusFigures.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "dbadmin/backup/BackupName.h"
#include "dbadmin/backup/DatabaseBackup.h"
#include "dbadmin/exchange/FieldMapScripts.h"
#include "dbadmin/exchange/ReceivedItemFile.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QFile>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The label is made without a parent; the layout it is added to gives it one, which then deletes
// it.
QLabel* namedLabel(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

// A width of 0 leaves the size to the layout; a positive one fixes it.
QLineEdit* namedEdit(const QString& name, int width = 0)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

// The same width limits the backup path's edit field and is passed on when the path is stored, so
// a path that fits the field also fits the column.
int pathWidth()
{
    return database::columnWidth(QStringLiteral("zrk_puy"), QStringLiteral("kod"));
}

// Plain digits without grouping, for the grid, the sum below it and the closing message: 12500
// appears as "12500".
QString forints(qint64 amount)
{
    return QString::number(amount);
}

const QStringList helpLines{QStringLiteral("A Kimentés menete:"),
                            QString(),
                            QStringLiteral("1. Adja meg a mentés helyét az alkönyvtárral együtt "),
                            QStringLiteral("    (pl.: d:\\Sql Backup\\cénévdátum.bak), ha mást  "),
                            QStringLiteral("     szeretne mint amit a program kínál."),
                            QStringLiteral("2. Rendben gomb."),
                            QString(),
                            QStringLiteral("Figyelmeztetés!  Szóköz nélkül írja a mentés helyét!")};

} // namespace

// All four pages are built whatever the mode will be, because Init() resets controls of the time
// page even when another page is shown. The constructor reads no settings and picks no page; that
// is left to Init().
TfFogadas::TfFogadas(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfFogadas"));
    setWindowTitle(FunctionTitle(72));
    // The hints name the title bar, the system menu and the close button, but no minimise or
    // maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(800, 600);
    auto* root = new QVBoxLayout(this);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The set-up picks the page; the user cannot change it.
    pages_->tabBar()->setEnabled(false);
    pageTime_ = buildTimePage();
    pageDeveloper_ = buildDeveloperPage();
    pageBackup_ = buildBackupPage();
    pageReceive_ = buildReceivePage();
    pages_->addTab(pageTime_, QStringLiteral("Korvando - időadat fogadása"));
    pages_->addTab(pageDeveloper_, QStringLiteral("Fejlesztői lap"));
    pages_->addTab(pageBackup_, QStringLiteral("Kimentés"));
    pages_->addTab(pageReceive_, QStringLiteral("Csoportos fogadás számfejtésbe"));
    root->addWidget(pages_);
}

// Lays out the receiving page from top to bottom in the order of the work: read, choose elements,
// stage, look through the grid, complete, process. The result panel and the completion panel start
// hidden and are opened by the handlers when their step comes.
QWidget* TfFogadas::buildReceivePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    auto* layout = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    auto* read = platform::NamedButton(QStringLiteral("Beolvasás"), QStringLiteral("btnBeolvasas_Kalk"));
    connect(read, &QPushButton::clicked, this, platform::guarded([this] { btnBeolvasas_KalkClick(); }));
    top->addWidget(read);
    lIdoszak_ = namedLabel(QStringLiteral("Időszak : "), QStringLiteral("lIdoszak_Kalk"));
    lTetelszam_ = namedLabel(QStringLiteral("Tételszám: 0"), QStringLiteral("lTetelszam_Kalk"));
    top->addWidget(lIdoszak_);
    top->addWidget(lTetelszam_);
    top->addStretch(1);
    auto* earlier =
        platform::NamedButton(QStringLiteral("Eddig beolvasott adatok "), QStringLiteral("Button3"));
    connect(earlier, &QPushButton::clicked, this, platform::guarded([this] { Button3Click(); }));
    bKalk1_torol_ = platform::NamedButton(QStringLiteral("törlése"), QStringLiteral("bKalk1_torol"));
    // Deleting takes two clicks: Button3Click() enables this button, and a finished deletion
    // disables it again.
    bKalk1_torol_->setEnabled(false);
    connect(bKalk1_torol_, &QPushButton::clicked, this, platform::guarded([this] { bKalk1_torolClick(); }));
    top->addWidget(earlier);
    top->addWidget(bKalk1_torol_);
    layout->addLayout(top);

    auto* elements = new QGridLayout;
    eJogcim_ = namedEdit(QStringLiteral("eJogcim"), 80);
    // Fifteen hyphens are also what elementName() gives for an empty field, so the label is right
    // before anything is typed.
    lJogcimNev_ = namedLabel(QStringLiteral("---------------"), QStringLiteral("lJogcimNev"));
    eJogcimUtalas_ = namedEdit(QStringLiteral("eJogcimUtalas"), 80);
    lJogcimUtalasNev_ = namedLabel(QStringLiteral("---------------"), QStringLiteral("lJogcimUtalasNev"));
    elements->addWidget(new QLabel(QStringLiteral("Jogcím : ")), 0, 0);
    elements->addWidget(eJogcim_, 0, 1);
    elements->addWidget(lJogcimNev_, 0, 2);
    elements->addWidget(new QLabel(QStringLiteral("Utalás jogcím : ")), 1, 0);
    elements->addWidget(eJogcimUtalas_, 1, 1);
    elements->addWidget(lJogcimUtalasNev_, 1, 2);
    elements->setColumnStretch(2, 1);
    // The name is looked up at every change of the text, so while 120 is being typed the label
    // shows the names of 1, 12 and 120 in turn.
    connect(eJogcim_, &QLineEdit::textChanged, this,
            platform::guarded([this] { lJogcimNev_->setText(items().elementName(eJogcim_->text())); }));
    connect(eJogcimUtalas_, &QLineEdit::textChanged, this, platform::guarded([this] {
                lJogcimUtalasNev_->setText(items().elementName(eJogcimUtalas_->text()));
            }));
    layout->addLayout(elements);

    pEredmeny_ = new QWidget;
    pEredmeny_->setObjectName(QStringLiteral("pEredmeny"));
    auto* results = new QHBoxLayout(pEredmeny_);
    results->setContentsMargins(0, 0, 0, 0);
    auto* stage = platform::NamedButton(QStringLiteral("Folytatás"), QStringLiteral("btnFolytatas_Kalk"));
    connect(stage, &QPushButton::clicked, this, platform::guarded([this] { btnFolytatas_KalkClick(); }));
    results->addWidget(stage);
    lBeolvasott_ = namedLabel(QStringLiteral("Beolvasott tételek száma : 0"), QStringLiteral("lBeolvasott"));
    lKiegeszitesre_ =
        namedLabel(QStringLiteral("Kiegészítésre váró tételek száma : 0"), QStringLiteral("lKiegeszitesre"));
    results->addWidget(lBeolvasott_);
    results->addWidget(lKiegeszitesre_);
    results->addStretch(1);
    // Opened by btnBeolvasas_KalkClick(), so staging is not offered before the reading button has
    // been used.
    pEredmeny_->hide();
    layout->addWidget(pEredmeny_);

    // The column order is relied on in two places of showRows(): the cell texts and the table of
    // sort orders. A column moved here has to be moved there too.
    DBGrid2_ = new QTableWidget(0, 4);
    DBGrid2_->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2_->setHorizontalHeaderLabels({QStringLiteral("Törzsszám"), QStringLiteral("Név"),
                                         QStringLiteral("Jogcím"), QStringLiteral("Összeg")});
    // Cells cannot be edited in place; a change of person goes through the completion panel and
    // complete().
    DBGrid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid2_->verticalHeader()->hide();
    // With this policy the grid's own actions form its context menu, so adding the action below is
    // enough to make it appear on a right click.
    DBGrid2_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* change = new QAction(QStringLiteral("Módosítás"), DBGrid2_);
    change->setObjectName(QStringLiteral("Mdosts1"));
    connect(change, &QAction::triggered, this, platform::guarded([this] { Mdosts1Click(); }));
    DBGrid2_->addAction(change);
    // Moving to another cell refills the completion panel from the row's record, by mouse and by
    // keyboard alike.
    connect(DBGrid2_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { currentRowChanged(); }));
    connect(DBGrid2_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            platform::guarded([this](int column) { DBGrid2TitleClick(column); }));
    layout->addWidget(DBGrid2_, 1);

    pKiegeszites_ = new QWidget;
    pKiegeszites_->setObjectName(QStringLiteral("pKiegeszites"));
    auto* completion = new QHBoxLayout(pKiegeszites_);
    completion->setContentsMargins(0, 0, 0, 0);
    eSzemely_ = namedEdit(QStringLiteral("eSzemely_Kalk"), 90);
    eNev_ = namedEdit(QStringLiteral("eNev_Kalk"));
    // The name is shown as it came in the file, to help in finding the person; only the personnel
    // number can be typed.
    eNev_->setReadOnly(true);
    auto* ok = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("b_kalk1_rendben"));
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { b_kalk1_rendbenClick(); }));
    auto* back = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("bKalk1_Megsem"));
    connect(back, &QPushButton::clicked, this, platform::guarded([this] { bKalk1_MegsemClick(); }));
    completion->addWidget(new QLabel(QStringLiteral("Törzsszám : ")));
    completion->addWidget(eSzemely_);
    completion->addWidget(eNev_, 1);
    completion->addWidget(ok);
    completion->addWidget(back);
    pKiegeszites_->hide();
    layout->addWidget(pKiegeszites_);

    auto* bottom = new QHBoxLayout;
    auto* process = platform::NamedButton(QStringLiteral("Feldolgozás"), QStringLiteral("bKalk1_feldolg"));
    connect(process, &QPushButton::clicked, this, platform::guarded([this] { bKalk1_feldolgClick(); }));
    bottom->addWidget(process);
    bottom->addStretch(1);
    lOsszesen_ = namedLabel(QStringLiteral("0 Ft összesen"), QStringLiteral("lOsszesen"));
    QFont bold = lOsszesen_->font();
    bold.setBold(true);
    lOsszesen_->setFont(bold);
    bottom->addWidget(lOsszesen_);
    auto* cancel = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnMegsem_Kalk"));
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    auto* leave = platform::NamedButton(QStringLiteral("&Vissza"), QStringLiteral("btnVissza"));
    connect(leave, &QPushButton::clicked, this, [this] { close(); });
    bottom->addWidget(cancel);
    bottom->addWidget(leave);
    layout->addLayout(bottom);
    return page;
}

// Builds the backup page with empty values; prepareBackup() fills in the path, the database name
// and the size once the mode is known.
QWidget* TfFogadas::buildBackupPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(QStringLiteral("Beállítások"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    eMentes_ = namedEdit(QStringLiteral("eMentes"));
    // As long as the setting's column takes: a full folder path with the proposed name is often longer
    // than 60 characters, and a cut name would save the backup under another name.
    eMentes_->setMaxLength(pathWidth());
    lDbNev_ = namedLabel(QString(), QStringLiteral("lDbNev"));
    lDbMeret_ = namedLabel(QString(), QStringLiteral("lDbMeret"));
    form->addRow(QStringLiteral("A feladási fájl helye:"), eMentes_);
    form->addRow(QStringLiteral("Adadtbázis neve : "), lDbNev_);
    form->addRow(QStringLiteral("Adadtbázis mérete : "), lDbMeret_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* ok = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("btnOk1"));
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { btnOk1Click(); }));
    auto* cancel = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnNem1"));
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    auto* help = platform::NamedButton(QStringLiteral("&Seítség"), QStringLiteral("BitBtn9"));
    connect(help, &QPushButton::clicked, this, platform::guarded([this] { BitBtn9Click(); }));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    Memo1_ = new QPlainTextEdit;
    Memo1_->setObjectName(QStringLiteral("Memo1"));
    Memo1_->setPlainText(helpLines.join(QLatin1Char('\n')));
    Memo1_->hide();
    // Connected after the text is set, so filling the memo does not trigger it. Later, any typing
    // into the help text closes it.
    connect(Memo1_, &QPlainTextEdit::textChanged, this, [this] { Memo1_->hide(); });
    layout->addWidget(Memo1_, 1);
    // While the help is hidden, this stretch takes up the free height and keeps the form at the
    // top.
    layout->addStretch(1);
    return page;
}

// Lays out the time data page. Reading and continuing are separate buttons, and
// btnBeolvasasClick() and btnFolytatasClick() enable them in turn, so a file that was read is
// either continued or left by closing the window.
QWidget* TfFogadas::buildTimePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    btnBeolvasas_ = platform::NamedButton(QStringLiteral("Beolvasás"), QStringLiteral("btnBeolvasas"));
    connect(btnBeolvasas_, &QPushButton::clicked, this, platform::guarded([this] { btnBeolvasasClick(); }));
    btnMegsem_Ido_ = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnMegsem_Ido"));
    connect(btnMegsem_Ido_, &QPushButton::clicked, this, [this] { close(); });
    lIdoszak_Ido_ = namedLabel(QStringLiteral("Időszak : "), QStringLiteral("lIdoszak"));
    lTetelszam_Ido_ = namedLabel(QStringLiteral("Tételszám: "), QStringLiteral("lTetelszam"));
    top->addWidget(btnBeolvasas_);
    top->addWidget(btnMegsem_Ido_);
    top->addWidget(lIdoszak_Ido_);
    top->addWidget(lTetelszam_Ido_);
    top->addStretch(1);
    auto* earlier =
        platform::NamedButton(QStringLiteral("Eddig beolvasott adatok "), QStringLiteral("bUjra1"));
    connect(earlier, &QPushButton::clicked, this, platform::guarded([this] { bUjra1Click(); }));
    bUjra2_ = platform::NamedButton(QStringLiteral("törlése"), QStringLiteral("bUjra2"));
    connect(bUjra2_, &QPushButton::clicked, this, platform::guarded([this] { bUjra2Click(); }));
    top->addWidget(earlier);
    top->addWidget(bUjra2_);
    layout->addLayout(top);
    // The warning works as a button too: a click on it leads to the deletion of the period's time
    // data, after a question. resetTimePage() hides it, and btnBeolvasasClick() shows it when the
    // period may not be received.
    auto* warning = new platform::ClickLabel(QStringLiteral("lFigyelem"), [this] { lFigyelemClick(); });
    warning->setText(QStringLiteral("Az időszak beolvasása már megtörtént !"));
    warning->setToolTip(QStringLiteral("Ha a szövegre kattint a beolvasott adatok törlődnek!"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lFigyelem_ = warning;
    layout->addWidget(lFigyelem_);

    pEredmeny_Ido_ = new QWidget;
    pEredmeny_Ido_->setObjectName(QStringLiteral("pEredmeny_Ido"));
    auto* results = new QHBoxLayout(pEredmeny_Ido_);
    results->setContentsMargins(0, 0, 0, 0);
    btnFolytatas_ = platform::NamedButton(QStringLiteral("Folytatás"), QStringLiteral("btnFolytatas"));
    connect(btnFolytatas_, &QPushButton::clicked, this, platform::guarded([this] { btnFolytatasClick(); }));
    lErvenyes_ = namedLabel(QStringLiteral("Érvényes tételek száma : 0"), QStringLiteral("lErvenyes"));
    lHibas_ = namedLabel(QStringLiteral("Hibás tételek : 0"), QStringLiteral("lHibas"));
    results->addWidget(btnFolytatas_);
    results->addWidget(lErvenyes_);
    results->addWidget(lHibas_);
    results->addStretch(1);
    pEredmeny_Ido_->hide();
    layout->addWidget(pEredmeny_Ido_);

    // Eight columns, in the order in which showTimeRows() lists its cell texts.
    DBGrid1_ = new QTableWidget(0, 8);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setHorizontalHeaderLabels(
        {QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("szemely"), QStringLiteral("sorszam"),
         QStringLiteral("ora"), QStringLiteral("datum"), QStringLiteral("uzem"), QStringLiteral("utk")});
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->verticalHeader()->hide();
    layout->addWidget(DBGrid1_, 1);

    auto* bottom = new QHBoxLayout;
    auto* process = platform::NamedButton(QStringLiteral("Feldolgozás"), QStringLiteral("btnFeldlg"));
    connect(process, &QPushButton::clicked, this, platform::guarded([this] { btnFeldlgClick(); }));
    auto* leave = platform::NamedButton(QStringLiteral("&Vissza"), QStringLiteral("btnVissza_Ido"));
    connect(leave, &QPushButton::clicked, this, [this] { close(); });
    bottom->addWidget(process);
    bottom->addStretch(1);
    bottom->addWidget(leave);
    layout->addLayout(bottom);
    return page;
}

// Puts a row of buttons on the page. The first one loads lines_, from which the second and the
// third write their files.
QWidget* TfFogadas::buildDeveloperPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QHBoxLayout(page);
    // Makes a button and ties it to a member function. The inner lambda copies the member pointer,
    // since the connection lives on after this builder has returned; the layout is needed only
    // during the build.
    const auto add = [this, layout](const QString& caption, const QString& name,
                                    void (TfFogadas::*handler)()) {
        auto* button = platform::NamedButton(caption, name);
        connect(button, &QPushButton::clicked, this,
                platform::guarded([this, handler] { (this->*handler)(); }));
        layout->addWidget(button, 0, Qt::AlignTop);
    };
    add(QStringLiteral("Beolvasás"), QStringLiteral("BitBtn1"), &TfFogadas::BitBtn1Click);
    add(QStringLiteral("Bérbe"), QStringLiteral("BitBtn5"), &TfFogadas::BitBtn5Click);
    add(QStringLiteral("Mezőtérkép"), QStringLiteral("BitBtn7"), &TfFogadas::BitBtn7Click);
    add(QStringLiteral("Button1"), QStringLiteral("Button1"), &TfFogadas::Button1Click);
    auto* cancel = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("BitBtn6"));
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    layout->addWidget(cancel, 0, Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

// A new object is made for each call from the data module of that moment. The id source refers to
// the module, so the object should be used at once and not kept.
exchange::TimeReceiving TfFogadas::timeReceiving()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A fogadás adatbázis nélkül nem indítható."));
    return exchange::TimeReceiving(dm.adoPeldany, UserIdText(), [&dm] { return dm.NextId(); });
}

void TfFogadas::resetTimePage()
{
    lFigyelem_->hide();
    bUjra2_->setEnabled(false);
}

// Refills timeRows_ and the grid together. btnFeldlgClick() passes timeRows_ on, so what is shown
// is also what gets processed.
void TfFogadas::showTimeRows(int year, int month)
{
    timeRows_ = timeReceiving().rows(year, month);
    // Setting the count first drops rows left over from a longer list; cells that remain are
    // replaced below, and the grid deletes the old items.
    DBGrid1_->setRowCount(static_cast<int>(timeRows_.size()));
    for (int r = 0; r < timeRows_.size(); ++r) {
        const exchange::ReceivedTimeRow& row = timeRows_.at(r);
        const QStringList cells{QString::number(row.year),
                                QString::number(row.month),
                                QString::number(row.personNumber),
                                QString::number(row.serial),
                                QString::number(row.hours),
                                row.date.toString(QStringLiteral("yyyy.MM.dd")),
                                row.plant,
                                row.vehicle};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1_->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

// Reads the file and shows its header, but stores nothing yet. Whether it may be received is
// decided from the header together with the payroll period held by the form.
void TfFogadas::btnBeolvasasClick()
{
    const QString path =
        context_.dialogs().openFile({QStringLiteral("Az időadatok fájlja"),
                                     QStringLiteral("Szöveg (*.txt);;Minden fájl (*)"), QString()});
    // An empty path means that the dialog was cancelled; the earlier lines and labels stay.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context_.dialogs().error(QStringLiteral("A fájl nem olvasható: %1").arg(path));
        return;
    }
    lines_ = exchange::receivedFileLines(file.readAll());
    timeHeader_ = exchange::TimeFileHeader::of(lines_);
    lIdoszak_Ido_->setText(
        QStringLiteral("Időszak : %1 %2").arg(timeHeader_.yearText, timeHeader_.monthText));
    lTetelszam_Ido_->setText(QStringLiteral("Tételszám: %1").arg(timeHeader_.itemCount));
    if (timeReceiving().mayReceive(timeHeader_, year_, month_)) {
        pEredmeny_Ido_->show();
        // From here the only way on is Folytatás: reading another file and Mégsem are locked until
        // btnFolytatasClick() frees them.
        btnFolytatas_->setEnabled(true);
        btnBeolvasas_->setEnabled(false);
        btnMegsem_Ido_->setEnabled(false);
        btnFolytatas_->setFocus();
    } else {
        lFigyelem_->show();
    }
}

// Receives the lines read before, using the header taken from them. A refusal is shown as a
// message and the handler goes on, so the buttons are freed and the grid is refreshed in that case
// too.
void TfFogadas::btnFolytatasClick()
{
    try {
        const exchange::TimeReceivingResult result = timeReceiving().receive(lines_, timeHeader_);
        lErvenyes_->setText(QStringLiteral("Érvényes tételek száma : %1").arg(result.valid));
        lHibas_->setText(QStringLiteral("Hibás tételek : %1").arg(result.faulty));
    } catch (const exchange::ExchangeError& e) {
        context_.dialogs().error(e.message());
    }
    btnBeolvasas_->setEnabled(true);
    btnMegsem_Ido_->setEnabled(true);
    // The grid follows the period written in the file's header, not the form's year_ and month_.
    showTimeRows(timeHeader_.year(), timeHeader_.month());
    // The same lines cannot be received a second time without reading a file again.
    btnFolytatas_->setEnabled(false);
}

// Works from the rows last loaded into the grid, not from a new query.
void TfFogadas::btnFeldlgClick()
{
    timeReceiving().process(timeRows_);
    context_.dialogs().information(QStringLiteral("A fogadás véget ért"));
}

// Deletes the payroll period's time data after a question, then hides the warning and refills the
// grid from the table. A refusal leaves everything as it was, the warning included.
void TfFogadas::lFigyelemClick()
{
    if (!context_.dialogs().confirm(
            QStringLiteral("Törli a %1. %2. időszak beolvasott időadatait ?").arg(year_).arg(month_)))
        return;
    timeReceiving().removePeriod(year_, month_);
    lFigyelem_->hide();
    showTimeRows(year_, month_);
}

void TfFogadas::bUjra1Click()
{
    bUjra2_->setEnabled(true);
}

// The second step of the deletion that bUjra1Click() unlocks. The button is disabled again
// afterwards, so another deletion needs both clicks; answering no leaves it enabled.
void TfFogadas::bUjra2Click()
{
    if (!context_.dialogs().confirm(
            QStringLiteral("Törli a %1. %2. időszak beolvasott időadatait ?").arg(year_).arg(month_)))
        return;
    timeReceiving().removePeriod(year_, month_);
    bUjra2_->setEnabled(false);
    showTimeRows(year_, month_);
}

// Only fills lines_, the same list the other pages read their files into; BitBtn5Click() and
// BitBtn7Click() turn it into files.
void TfFogadas::BitBtn1Click()
{
    const QString path = context_.dialogs().openFile(
        {QStringLiteral("A mezőtérkép fájlja"),
         QStringLiteral("Vesszővel tagolt (*.csv *.txt);;Minden fájl (*)"), QString()});
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context_.dialogs().error(QStringLiteral("A fájl nem olvasható: %1").arg(path));
        return;
    }
    lines_ = exchange::receivedFileLines(file.readAll());
}

// Writes the given lines to a file the user picks. The first check looks at the loaded source in
// lines_, not at the parameter, so without a loaded file the method returns before any dialog
// opens.
void TfFogadas::saveScript(const QString& caption, const QString& name, const QStringList& lines)
{
    if (lines_.isEmpty())
        return;
    const QString path = context_.dialogs().saveFile({caption, QStringLiteral("Szöveg (*.txt)"), name});
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an existing file of that name intact. The conditions run from left to right: nothing
    // is written unless the open succeeded, and nothing is committed unless the write did.
    if (!file.open(QIODevice::WriteOnly) || file.write(exchange::FieldMapScripts::fileBytes(lines)) < 0 ||
        !file.commit()) {
        context_.dialogs().error(QStringLiteral("A fájl nem írható: %1").arg(path));
        return;
    }
    context_.dialogs().information(QStringLiteral("A fájl elkészült: %1").arg(path));
}

void TfFogadas::BitBtn5Click()
{
    saveScript(QStringLiteral("A Bérbe sorok fájlja"), QStringLiteral("berbe.txt"),
               exchange::FieldMapScripts::berbeLines(lines_));
}

void TfFogadas::BitBtn7Click()
{
    saveScript(QStringLiteral("A mezőtérkép utasításainak fájlja"), QStringLiteral("mezoterkep.sql"),
               exchange::FieldMapScripts::fieldMapStatements(lines_));
}

void TfFogadas::Button1Click()
{
    context_.dialogs().information(QStringLiteral("TT"));
}

// Like timeReceiving(), gives a fresh object for each use. Nothing is lost between calls, since
// the staged rows are in the database.
exchange::ReceivedItems TfFogadas::items()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A fogadás adatbázis nélkül nem indítható."));
    return exchange::ReceivedItems(dm.adoPeldany, UserIdText(), [&dm] { return dm.NextId(); });
}

// Hides and disables every page but the given one. The current page is set last, because hiding
// the current tab makes the tab widget move to another one by itself.
void TfFogadas::showPage(QWidget* page)
{
    for (int i = 0; i < pages_->count(); ++i) {
        const bool shown = pages_->widget(i) == page;
        pages_->setTabVisible(i, shown);
        pages_->widget(i)->setEnabled(shown);
    }
    pages_->setCurrentWidget(page);
}

// Prepares the window for one task. Any mode other than M counts as F, so the rest of the form has
// just two cases to deal with. The period is read before the branch, because showPeriod() and
// showRows() use it.
void TfFogadas::Init(QChar mode)
{
    beginSetUp();
    mode_ = mode == u'M' ? u'M' : u'F';
    setWindowTitle(FunctionCaption(mode_ == u'M' ? 97 : 72));
    // Placed 3 pixels right of and below the parent's corner; without a parent the position is
    // left alone.
    if (QWidget* main = parentWidget())
        move(main->geometry().topLeft() + QPoint(3, 3));
    resetTimePage();
    readPeriod();
    if (mode_ == u'F') {
        showTimeRows(0, 0);
        showPage(pageReceive_);
        lOsszesen_->setText(QStringLiteral("0 Ft összesen"));
        lBeolvasott_->setText(QStringLiteral("Beolvasott tételek száma : 0"));
        lKiegeszitesre_->setText(QStringLiteral("Kiegészítésre váró tételek száma : 0"));
        lTetelszam_->setText(QStringLiteral("Tételszám: 0"));
        showPeriod();
        showRows();
    } else {
        showPage(pageBackup_);
        prepareBackup();
    }
}

// Takes the payroll period from the settings into year_ and month_, which the queries, deletions
// and questions of both receiving pages use.
void TfFogadas::readPeriod()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A fogadás adatbázis nélkül nem indítható."));
    year_ = dm.GetSettingInt(QStringLiteral("PWNAPEV"));
    month_ = dm.GetSettingInt(QStringLiteral("PWNAPHO"));
}

void TfFogadas::showPeriod()
{
    lIdoszak_->setText(QStringLiteral("Időszak : %1 %2").arg(year_).arg(month_));
}

// Empty or non-numeric text gives 0, which process() takes as no element: " 12 " gives 12, "12a"
// gives 0.
int TfFogadas::elementOf(const QLineEdit* edit) const
{
    bool ok = false;
    const int element = edit->text().trimmed().toInt(&ok);
    return ok ? element : 0;
}

// Brings the file into memory only; the staging table is first changed by
// btnFolytatas_KalkClick().
void TfFogadas::btnBeolvasas_KalkClick()
{
    const QString path =
        context_.dialogs().openFile({QStringLiteral("A fogadandó fájl"),
                                     QStringLiteral("Szöveg (*.txt *.csv);;Minden fájl (*)"), QString()});
    if (!path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            context_.dialogs().error(QStringLiteral("A fájl nem olvasható: %1").arg(path));
            return;
        }
        lines_ = exchange::receivedFileLines(file.readAll());
        // The period is read again with each file, so a payroll month changed while the window was
        // open takes effect before staging.
        readPeriod();
        showPeriod();
        lTetelszam_->setText(QStringLiteral("Tételszám: %1").arg(lines_.size()));
    }
    pEredmeny_->show();
}

// Stages the lines in memory under the period and the element typed at this moment. The element is
// stored with each row, so a later change of the field does not alter rows already staged.
void TfFogadas::btnFolytatas_KalkClick()
{
    if (!MayChangeData()) {
        context_.dialogs().information(QStringLiteral("A lekérdező felhasználó nem fogadhat adatokat."));
        return;
    }
    exchange::ReceivedItems received = items();
    // Rows of every period are counted, because staging empties the whole table and not just the
    // current period.
    const int open = received.unprocessedCount();
    if (open > 0 && !context_.dialogs().confirm(
                        QStringLiteral("Az előző fogadás %1 tétele még nincs feldolgozva. Az új fájl "
                                       "beolvasása törli őket. Folytatja ?")
                            .arg(open)))
        return;
    try {
        const exchange::StagingResult staged = received.stage(lines_, year_, month_, elementOf(eJogcim_));
        lBeolvasott_->setText(QStringLiteral("Beolvasott tételek száma : %1").arg(staged.staged));
        lKiegeszitesre_->setText(QStringLiteral("Kiegészítésre váró tételek száma : %1").arg(staged.waiting));
    } catch (const exchange::ExchangeError& e) {
        context_.dialogs().error(e.message());
        // After a refusal the table is unchanged, so the grid and the counters are left as they
        // are.
        return;
    }
    showRows();
}

// Reads the period's rows again and rebuilds the grid, the sum and the completion panel from them.
// Handlers that change staged rows end with this call, so the form does not have to patch single
// cells.
void TfFogadas::showRows(int keepRow)
{
    // Indexed by grid column, so the entries have to stay in the order of the headers.
    static const exchange::StagedOrder orders[] = {
        exchange::StagedOrder::PersonNumber, exchange::StagedOrder::Name, exchange::StagedOrder::Element,
        exchange::StagedOrder::Amount};
    exchange::ReceivedItems received = items();
    shownRows_ = received.rows(year_, month_, orders[sortColumn_], sortDescending_);
    {
        // Resizing the grid and choosing a cell would each emit currentCellChanged and run
        // currentRowChanged() in the middle of the refill. The signals are held back in this
        // block, and the method is called once at the end.
        const QSignalBlocker quiet(DBGrid2_);
        DBGrid2_->setRowCount(static_cast<int>(shownRows_.size()));
        for (int r = 0; r < shownRows_.size(); ++r) {
            const exchange::StagedRow& row = shownRows_.at(r);
            const QStringList cells{QString::number(row.personNumber), row.name, QString::number(row.element),
                                    forints(row.amount)};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells.at(c));
                // Numbers are aligned to the right; column 1, the name, keeps the default.
                if (c != 1)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid2_->setItem(r, c, item);
            }
        }
        // An empty grid is left out, since the upper bound would be -1, below the lower bound,
        // which std::clamp does not allow. With 3 rows, a keepRow of 3 selects row 2, and -1
        // selects row 0.
        if (!shownRows_.isEmpty())
            DBGrid2_->setCurrentCell(std::clamp(keepRow, 0, static_cast<int>(shownRows_.size()) - 1), 0);
    }
    // The sum covers the whole staging table, so it can exceed the rows shown when other periods
    // are staged too.
    lOsszesen_->setText(QStringLiteral("%1 Ft összesen").arg(forints(received.total())));
    currentRowChanged();
}

// Brings the completion panel in line with the current row. The grid's row number is used as index
// into shownRows_, which holds only while both come from the same refill; the range check covers
// an empty grid and no selection.
void TfFogadas::currentRowChanged()
{
    const int r = DBGrid2_->currentRow();
    if (r < 0 || r >= shownRows_.size()) {
        eSzemely_->clear();
        eNev_->clear();
        pKiegeszites_->hide();
        return;
    }
    const exchange::StagedRow& row = shownRows_.at(r);
    eSzemely_->setText(QString::number(row.personNumber));
    eNev_->setText(row.name);
    // The panel opens by itself for a row without a personnel number and closes on moving to one
    // that has it, also when Mdosts1Click() had opened it.
    pKiegeszites_->setVisible(row.personNumber <= 0);
}

// Opens the panel for a row that already has a person, so a wrong match by name can be replaced;
// complete() leaves processed rows alone.
void TfFogadas::Mdosts1Click()
{
    if (DBGrid2_->currentRow() >= 0)
        pKiegeszites_->show();
}

// Gives the typed personnel number to the current row. When the text is not a number, or no person
// has it, nothing is stored and the refill puts the old number back into the field.
void TfFogadas::b_kalk1_rendbenClick()
{
    const int r = DBGrid2_->currentRow();
    if (r < 0 || r >= shownRows_.size())
        return;
    bool ok = false;
    const int number = eSzemely_->text().trimmed().toInt(&ok);
    if (ok)
        items().complete(shownRows_.at(r).id, number);
    // The position is kept, not the record. Sorted by ascending number, rows 0, 0, 15 with the
    // first completed as 20 become 0, 15, 20, and row 0 is then the next one waiting.
    showRows(r);
}

// Takes back only what was typed, by restoring the number from the record; the panel stays open.
void TfFogadas::bKalk1_MegsemClick()
{
    const int r = DBGrid2_->currentRow();
    if (r >= 0 && r < shownRows_.size())
        eSzemely_->setText(QString::number(shownRows_.at(r).personNumber));
}

void TfFogadas::Button3Click()
{
    bKalk1_torol_->setEnabled(true);
}

// Deletes the period's staged rows after a question and locks the button again, so the next
// deletion has to start with Button3Click(). Answering no keeps it enabled.
void TfFogadas::bKalk1_torolClick()
{
    if (!context_.dialogs().confirm(
            QStringLiteral("Törli a %1. %2. időszak beolvasott tételeit ?").arg(year_).arg(month_)))
        return;
    items().removePeriod(year_, month_);
    bKalk1_torol_->setEnabled(false);
    showRows();
}

// Sorts by the clicked column through a new query, not inside the grid, so shownRows_ and the grid
// keep the same order. A click does nothing while no row is current or the current one has no
// personnel number.
void TfFogadas::DBGrid2TitleClick(int column)
{
    const int r = DBGrid2_->currentRow();
    if (r < 0 || r >= shownRows_.size() || shownRows_.at(r).personNumber == 0)
        return;
    // Has to come before sortColumn_ is overwritten, as it compares with the old column. Repeated
    // clicks on the amount give ascending, descending, ascending; another column starts ascending.
    sortDescending_ = sortColumn_ == column && !sortDescending_;
    sortColumn_ = std::clamp(column, 0, 3);
    showRows();
}

// Runs the processing with the two elements typed in the fields. A refusal, for a row still
// waiting or a person not found, is shown with its own text, and the grid is read again in either
// case.
void TfFogadas::bKalk1_feldolgClick()
{
    platform::Dialogs& dialogs = context_.dialogs();
    if (!MayChangeData()) {
        dialogs.information(QStringLiteral("A lekérdező felhasználó nem fogadhat adatokat."));
        return;
    }
    const int main = elementOf(eJogcim_);
    try {
        const exchange::ProcessingResult done =
            items().process(year_, month_, main, elementOf(eJogcimUtalas_));
        // The sum is that of the main element alone; with no usable main element it is 0, even if
        // transfer items were made.
        dialogs.information(QStringLiteral("A fogadás véget ért. %1 jogcímen össesen : %2Ft. ")
                                .arg(main)
                                .arg(forints(done.total)));
    } catch (const exchange::ExchangeError& e) {
        dialogs.error(e.message());
    }
    // The current row is taken before the refill starts, so the selection stays at the same
    // position.
    showRows(DBGrid2_->currentRow());
}

// Fills the backup page from the settings. Year and month are taken as trimmed text, since they go
// into the proposed file name as name parts; the user can overwrite the result before starting.
void TfFogadas::prepareBackup()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A mentés adatbázis nélkül nem indítható."));
    backup::BackupNameParts parts;
    parts.lastBackup = dm.GetSetting(QStringLiteral("PWMENTES"));
    parts.companyName = dm.GetSetting(QStringLiteral("PWHN"));
    parts.today = platform::Clock::today();
    parts.year = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed();
    parts.month = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed();
    parts.databaseVersion = dm.DatabaseVersion();
    eMentes_->setText(backup::proposedBackupPath(parts));
    lDbNev_->setText(InstanceName());
    lDbMeret_->setText(InstanceDatabaseSizeText(dm.adoPeldany));
}

// Saves the database to the path as it stands in the field, so a changed proposal is followed
// exactly.
void TfFogadas::btnOk1Click()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A mentés adatbázis nélkül nem indítható."));
    const QString path = eMentes_->text();
    // The path is stored before the backup runs, so it is remembered for the next proposal even
    // when the backup fails. A read-only session skips the storing but can still make a backup.
    if (!IsReadOnlySession())
        dm.StoreSetting(QStringLiteral("PWMENTES"), QStringLiteral("C"), path, pathWidth());
    try {
        backup::DatabaseBackup(dm.GetSetting(QStringLiteral("PWPG_BIN")).trimmed())
            .backup(dm.adoPeldany, path);
    } catch (const backup::BackupError& e) {
        // Two messages follow each other: first the fixed error code, then the reason given by the
        // backup. Other kinds of exception are not caught here and go on to the guard around the
        // button's handler.
        context_.dialogs().error(QStringLiteral("Hiba lépett fel!  A hiba kódja: FFO1."));
        context_.dialogs().error(e.message());
        return;
    }
    context_.dialogs().information(QStringLiteral("A kimentés rendben megtörtént."));
}

// Shows or hides the help text in turn. isHidden() looks at the memo's own state, not at whether
// its parents are visible.
void TfFogadas::BitBtn9Click()
{
    Memo1_->setVisible(Memo1_->isHidden());
}
