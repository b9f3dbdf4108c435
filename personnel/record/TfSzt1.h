#pragma once

#include "core/persons/PersonList.h"
#include "core/ui/WindowContext.h"
#include "personnel/record/EditState.h"
#include "personnel/record/PersonRepository.h"
#include "personnel/record/PersonSearch.h"
#include "personnel/record/RecordFields.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QGridLayout;
class QAction;
class QCheckBox;

namespace platform {
class AcceptPanel;
class QueryModel;
} // namespace platform

class TitleStyleModel;
class LeavePage;
struct AddressPage;
struct ContributionPage;
struct EmploymentInput;
struct OtherData;
struct Qualification;
struct SeriesEntry;
struct TaxPage;
namespace pagevalues {
struct MonthFlagInput;
}
class TablePages;
class FormPages;

// "Személytörzs karbantartás": the person record. On the left the person list (grid `DBGrid1`) with
// its actions, quick search and active-only panel; on the right ten pages of the current person. The
// window is a shell: PersonList keeps the list's ordering and filter, PersonSearch the quick search,
// PersonRepository reads the person and EditState says what the controls show.
//
// The saves of the pages are hooks (setPageSave): a page's "Rendben" calls its hook and, when the
// hook saved, ends the edit and reloads the person; a page without a hook tells the user that its
// save is not available yet and stays in the edit. "Felvitel" (new person) and "Névmódosítás" are
// hooks too.
class TfSzt1 : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString notAvailableMessage =
        QStringLiteral("Ennek a lapnak a mentése még nem érhető el ebben a programváltozatban.");
    static inline const QString actionNotAvailableMessage =
        QStringLiteral("Ez a művelet még nem érhető el ebben a programváltozatban.");
    static inline const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");
    static inline const QString searchHint = QStringLiteral("<Törzsszám>; <Név>; <Adóazonosító>; <TAJ>");
    static inline const QString activeHint = QStringLiteral(
        "Csak az aktív dolgozók maradnak a listában (a rendszerdátum első napja után kilépettek, és aki még "
        "nem lép ki)");

    // The pages whose accept panel has a save hook, by the panel's key.
    enum class SavePage {
        Employment,
        Address,
        Contribution,
        Tax,
        Membership,
        Preset,
        Transfer,
        Leave,
        EntrySheet,
        Other,
        CourtOrder,
        Posting,
        AbsenceFee,
        IrregularIncome,
        BenefitPeriods,
        Series,
        Qualifications,
        Notes,
        MonthRates
    };
    using PageSave = std::function<bool()>;

    explicit TfSzt1(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfSzt1() override;

    // The set-up before each showing; false when a code type is missing (the window then closed
    // after its message and is not shown).
    bool Init();
    // Shows the list's current person in the header and loads it into the pages.
    void ShowCurrentPerson();
    // Reopens the list, returns to the same row number and loads the person (after a save).
    void ReloadPerson();
    // Applies the edit state to the controls.
    void ApplyEditState();

    void setPageSave(SavePage page, PageSave save) { saves_.insert(static_cast<int>(page), std::move(save)); }
    PageSave pageSave(SavePage page) const { return saves_.value(static_cast<int>(page)); }
    void setNewPersonEntry(std::function<void()> entry) { newPersonEntry_ = std::move(entry); }
    void setNameChange(std::function<void()> change) { nameChange_ = std::move(change); }

    const WindowContext& context() const { return context_; }
    // For the pages built in files of their own: a field whose change starts the edit, and a list
    // page's row operation.
    void trackPageField(QWidget* field) { trackChanges(field); }
    void startPageRow(EditState::RowMode mode)
    {
        edit_.startRow(mode);
        markChanged();
        ApplyEditState();
    }

    int year() const { return year_; }
    int month() const { return month_; }
    // `azonosito` of the work schedule at a position of the work-schedule combo (0 when none).
    int scheduleIdAt(int position) const { return scheduleIds_.value(position, 0); }
    // The person whose pages are shown and saved (`szem_id`): the loaded person's, 0 without one and while
    // a new person is entered, the created person's once its creation drew it.
    int personId() const { return record_.personId; }
    // The id drawn for the person being entered (0 otherwise): its address rows are written under it.
    int reservedPersonId() const { return reservedId_; }
    // The new person's entry: the pages stand for nobody yet, the reserved id is kept.
    void startNewPersonIds(int reserved);
    // The created (or, after a failed creation, no) person whose id the page saves take.
    void setCreatedPersonId(int personId);
    const PersonRecord& currentRecord() const { return record_; }

    // The pages' values as their saves take them, read from the pages' controls.
    EmploymentInput employmentValues() const;
    AddressPage addressValues() const;
    ContributionPage contributionValues() const;
    TaxPage taxValues() const;
    OtherData otherDataValues() const;
    SeriesEntry seriesValues() const;
    // The qualification page's entry ("Szakképzettség"), with the id of the row it shows.
    Qualification qualificationValues() const;
    // The flags of the month row that the contribution and taxation pages both rebuild.
    pagevalues::MonthFlagInput monthFlagValues() const;
    // The controls behind the values, for the hooks that wire buttons and lookups and set the focus.
    const RecordFields& fields() const { return fields_; }
    // A connection string as the personnel-number label's click shows it: without its password part.
    static QString connectionShown(const QString& connectionString);
    // Refuses a save because of one field: the message, then the field's page, its focus and its mark.
    void refuseField(QWidget* field, const QString& message);
    EditState& editState() { return edit_; }
    const PersonList& personList() const { return list_; }
    int listRowCount() const;
    int currentListRow() const;
    void selectListRow(int row);
    int titleFontStyle(int column) const; // 0 normal, 1 bold, 2 bold italic
    bool isSearchBoxActive() const { return searchActive_; }
    QuickSearchBox::Kind searchKind() const { return searchBox_.kind(); }
    // How many persons' loads ran (each a full read of the pages' tables).
    int loadCount() const { return loads_; }

    // The actions of the list, as the controls run them.
    void sortByTitle(int column);
    void sortBy(const QString& expression, const QString& label);
    void filter();
    void applyFilterCondition(const query::Condition& condition);
    void search();
    // The search of the box with a given text and kind (what the box's keys would have chosen).
    void searchFor(const QString& text, QuickSearchBox::Kind kind);
    void activeOnly();
    void refreshList();
    void toggleTransferFlag();

    // A window whose last set-up stopped (a missing code type) does not show.
    void setVisible(bool visible) override;

    // Runs a fill of page controls that is no user edit: no change tracking, no pending mark.
    void loadQuietly(const std::function<void()>& fill)
    {
        Loading loading(*this);
        EditState::Pause pause(edit_);
        fill();
    }

Q_SIGNALS:
    // The list's current person was loaded into the pages (or the pages were cleared).
    void personShown();

protected:
    bool canClose() override;
    void windowShown() override;
    void windowClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PagePanel {
        platform::AcceptPanel* panel = nullptr;
        int page = -1;
        int subPage = -1;           // within "Nyomtatványok"
        int tablePage = -1;         // within "Táblázatok"
        QWidget* buttons = nullptr; // the list page's "Felvitel" / "Módosítás" / "Törlés"
    };

    WindowContext context_;
    std::unique_ptr<PersonRepository> repository_;
    std::unique_ptr<PersonSearch> searcher_;
    PersonList list_;
    EditState edit_;
    QuickSearchBox searchBox_;
    PersonRecord record_;
    int reservedId_ = 0;
    RecordFields fields_;
    QHash<int, PageSave> saves_;
    QList<std::pair<QLineEdit*, QString>> numberFields_;
    std::function<void()> newPersonEntry_;
    std::function<void()> nameChange_;
    TablePages* tablePages_ = nullptr;
    FormPages* formPages_ = nullptr;

    int year_ = 0;
    int month_ = 0;
    bool kiva_ = false;
    bool idebe_ = false;
    bool firstActivation_ = false;
    bool setUpStopped_ = false;
    bool listLoaded_ = false;
    bool searchActive_ = false;
    bool bankChangeable_ = false;
    int loads_ = 0;
    QList<int> scheduleIds_;

    // Header and list.
    QWidget* mainPanel_ = nullptr;
    QLabel* lKod_ = nullptr;
    QLabel* lEnev_ = nullptr;
    QLabel* lNev_ = nullptr;
    QLabel* lId_ = nullptr;
    QLabel* lFoglalt_ = nullptr;
    QLabel* lAtlepo_ = nullptr;
    QLabel* lRendezes_ = nullptr;
    QTableView* grid_ = nullptr;
    platform::QueryModel* model_ = nullptr;
    TitleStyleModel* titles_ = nullptr;
    QLineEdit* eKeres_ = nullptr;
    QPushButton* bKeres_ = nullptr;
    QPushButton* pAktiv_ = nullptr;
    QList<QWidget*> actionButtons_;
    QList<QAction*> actions_;
    QMenu* popup_ = nullptr;

    // Pages.
    QTabWidget* pages_ = nullptr;
    QTabWidget* forms_ = nullptr;
    QTabWidget* tables_ = nullptr;
    LeavePage* leavePage_ = nullptr;
    QList<QWidget*> pageWidgets_;
    QList<QString> pageTitles_;
    QHash<int, PagePanel> panels_;
    QList<QTableWidget*> listGrids_;
    QList<QWidget*> listPageFields_;
    QLabel* lastLabel_ = nullptr;      // the caption of the field made last
    QHash<QString, QWidget*> widgets_; // the named controls, found once
    bool fillingPages_ = false;        // the pages are being filled from a loaded person

    template <class W> W* widget(const QString& name) const { return qobject_cast<W*>(widgets_.value(name)); }
    // The named control of the type; a name that is not there throws (a fault of the window's build).
    template <class W> W* control(const QString& name) const
    {
        W* w = widget<W>(name);
        if (!w)
            missingControl(name);
        return w;
    }
    [[noreturn]] static void missingControl(const QString& name);
    void bindFields();

    // Set-up.
    bool fillCodeList(const QString& name, const QString& type);
    void fillCombos();
    void applyYearRules();

    // Layout (TfSzt1Pages.cpp).
    void buildHeader(QGridLayout* layout);
    void buildList(QGridLayout* layout);
    void buildPages();
    QWidget* employmentPage();
    QWidget* addressPage();
    QWidget* contributionPage();
    QWidget* taxPage();
    QWidget* membershipPage();
    QWidget* presetPage();
    // A list page (fund memberships, preset elements) with its list across the top; the caller adds the
    // fields below it and finishes the page with listPagePanel: row actions named by suffix, accept panel.
    QWidget* listPage(QGridLayout*& layout, const QString& gridName, const QStringList& titles);
    QWidget* listPagePanel(QWidget* content, QGridLayout* layout, SavePage save, int page,
                           const QString& suffix);
    QWidget* transferPage();
    QWidget* formsPage();
    QWidget* seriesPage();
    QWidget* labourPage();
    QWidget* tablesPage();
    QWidget* withPanel(QWidget* content, SavePage save, int page, int subPage = -1, int tablePage = -1,
                       QWidget* buttons = nullptr);
    QLineEdit* edit(QGridLayout* layout, int row, int column, const QString& caption, const QString& name,
                    const QString& table = {}, const QString& field = {}, int width = 0);
    // A date field (platform::DateField) named in messages by its caption.
    QLineEdit* dateEdit(QGridLayout* layout, int row, int column, const QString& caption,
                        const QString& name);
    QComboBox* combo(QGridLayout* layout, int row, int column, const QString& caption, const QString& name);
    QCheckBox* check(QGridLayout* layout, int row, int column, const QString& caption, const QString& name);
    QTableWidget* listGrid(const QString& name, const QStringList& titles);
    QWidget* rowButtons(const QString& suffix, std::function<void(EditState::RowMode)> start);

    // Loading (TfSzt1Load.cpp).
    void showRecord();
    void clearRecord();
    void setText(const QString& name, const QString& text);
    void setIndex(const QString& name, int index);
    void setChecked(const QString& name, bool checked);
    void fillGrid(const QString& name, const QList<QStringList>& rows);
    void updateAllowanceLabels();
    void showRecordSeries();
    // The record's rows of the series that the type combo chooses, in the grid's order.
    QList<SeriesRow> shownSeries() const;
    // Shows a row of the series grid in the id label and the code and start fields (none: id "0").
    void showSeriesRow(int row);
    void setFeorName(const QString& name);

    // Edit flow.
    void onTrackedChange(bool pending);
    void acceptPage(SavePage page);
    // The typed dates and numbers read as what they must be, and the entry date is given where the
    // save writes it; else the first wrong field is refused and nothing is saved.
    bool typedValuesAccepted(SavePage page);
    // Runs a page's save; a page that writes the person row first claims the row's save number.
    bool savePersonPage(SavePage page, const PageSave& save);
    // Number fields: a validator that takes digits, blanks, a sign and a decimal point or comma, and
    // the caption that names the field in the refusal.
    void numberField(QLineEdit* field, const QString& caption);
    void cancelPage();
    void startListRow(int page, EditState::RowMode mode);
    void endEdit();
    void showPage(int page, int subPage = -1);

    // List.
    void reloadList(int keepRow);
    void onRowChanged();
    void resetTitleStyles();
    void runAction(const std::function<void()>& action);
};
