#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "posting/allocation/WageAllocation.h"

#include <QList>
#include <QPointer>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace platform {
class ReportPreview;
} // namespace platform

class TfKonyvfelad1;

// "Bérfelosztás": a person's allocation templates of a month and the ties of the person's allocatable
// posting items to a template code; the allocated items are listed ("Lista") or handed to the posting
// run ("Feladás", "Összevont lista"). Where received time records exist and no template yet, the
// templates are taken over from them ("Átvétel"). Deleting every template of the period needs the year
// label, the month label and the period button in this order, and a confirmation.
class TfBerfelo : public platform::TaskWindow {
    Q_OBJECT
public:
    enum class Side { Templates, Items };
    enum class EditMode { Browsing, New, Change, Delete };
    enum class Restart { Normal, Armed, Confirmed };

    explicit TfBerfelo(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfBerfelo() override;

    // Counts the window as open, sets the period to the month before the payroll month and opens the
    // lists.
    void Init();

    posting::WageAllocation::Period period() const { return period_; }
    Side side() const { return side_; }
    EditMode editMode() const { return editMode_; }
    Restart restart() const { return restart_; }
    platform::ReportPreview* lastPreview() const;

protected:
    void windowShown() override;

private:
    WindowContext context_;
    QTableWidget* gSzemely_;
    QLabel* lSzemely_;
    QLabel* lRendezes_;
    QLabel* lSablonok_;
    QLabel* lTetelek_;
    QTableWidget* gSablon_;
    QTableWidget* gTetel_;
    QPushButton* btn1_;
    QPushButton* btn2_;
    QPushButton* btn3_;
    QPushButton* btnNulla_;
    QPushButton* btnDatum_;
    QLabel* lEv_;
    QLabel* lHo_;
    QPushButton* btnAtvetel_;
    QPushButton* btnFeladas_;
    QPushButton* btnOsszevont_;
    QWidget* pInput_;
    QLineEdit* eKod_;
    QButtonGroup* tipus_;
    QLabel* lIdo_;
    QLabel* lOsztido_;
    QLineEdit* eIdo_;
    QLineEdit* eOsztido_;
    QLineEdit* eSzla_;
    QLineEdit* eDim2_;
    QLineEdit* eDim3_;
    QLineEdit* eDim4_;
    posting::WageAllocation::Period period_;
    Side side_ = Side::Templates;
    EditMode editMode_ = EditMode::Browsing;
    Restart restart_ = Restart::Normal;
    bool inherit_ = false;
    QList<posting::WageAllocation::Person> persons_;
    QList<posting::WageAllocation::Template> templates_;
    QList<posting::WageAllocation::Item> items_;
    QPointer<platform::ReportPreview> preview_;
    std::unique_ptr<TfKonyvfelad1> postingRun_;

    posting::WageAllocation allocation() const;
    int person() const;
    const posting::WageAllocation::Template* currentTemplate() const;
    const posting::WageAllocation::Item* currentItem() const;
    int currentCode() const;
    void openPersons();
    void reload();
    void refresh();
    void showTemplate(const posting::WageAllocation::Template* shown);
    void typeChanged();
    posting::WageAllocation::Input input() const;
    void firstButton();
    void secondButton();
    void thirdButton();
    void zeroButton();
    void itemDoubleClicked();
    void periodButton();
    void yearLabelClicked();
    void monthLabelClicked();
    void takeOverOrList();
    void post(QChar letter);
};
