#pragma once

#include "core/query/Select.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "returns/certificate/AnnualCertificate.h"

#include <QList>
#include <QSet>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

class TfKifzar_tarolt2;

// "M30-as nyomtatvány": the annual income-tax certificate of one year. Left: the persons of the year;
// page "Adatok": the collection and the printing through the annual-tax runner, the 2053 file of the
// selected person and the date-line setting; page "M30": the selected person's certificate lines, the
// edit of one line, the re-collection of the person and the brought-over mark. The window's actions:
// the take-over of the master data into the declaration rows, the M29 file, the T29 and M29 printing.
// Typing into the line's edits enters the edit state: the lists are locked and "Rendben"/"Mégsem" show.
class TfAdo_tetel : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString takeOverQuestion = QStringLiteral("Törzs adatok átvétele  ?");

    explicit TfAdo_tetel(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfAdo_tetel() override;

    void Init(const QString& yearText);

    int year() const { return year_; }
    bool isEditing() const { return editing_; }
    int currentPersonId() const;
    const query::Select& listSelect() const { return list_; }
    // The runner's selection by the left "Tételek" group, in the list's current order.
    query::Select runnerSelection() const;
    query::Select markedSelection() const;
    const QList<returns::CertificateLine>& shownLines() const { return lines_; }

    // The window's actions (no control of the layout triggers them).
    void takeOverMasterData();
    void writeM29File();
    void printT29();
    void printM29();

protected:
    bool canClose() override;

private:
    WindowContext context_;
    int year_ = 0;
    QString yearText_;
    query::Select list_;
    bool editing_ = false;
    bool loading_ = false;
    QList<returns::CertificateLine> lines_;
    QSet<int> marked_; // the persons marked for the declaration file, drawn in red
    std::unique_ptr<TfKifzar_tarolt2> ownRunner_;

    platform::DataGrid* persons_ = nullptr;
    platform::QueryModel* personModel_ = nullptr;
    QLabel* personId_ = nullptr;
    QRadioButton* scopeActive_ = nullptr;
    QRadioButton* scopeAll_ = nullptr;
    QRadioButton* everyone_ = nullptr;
    QRadioButton* atYearEnd_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QPushButton* collect_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* declaration_ = nullptr;
    QPushButton* groupCalc_ = nullptr;
    QPushButton* quickList_ = nullptr;
    QPushButton* file2053_ = nullptr;
    QPushButton* filter_ = nullptr;
    QGroupBox* dateLine_ = nullptr;
    QRadioButton* dateYes_ = nullptr;
    QRadioButton* dateNo_ = nullptr;
    QLabel* wait_ = nullptr;
    QLabel* count_ = nullptr;
    QCheckBox* filledOnly_ = nullptr;
    QCheckBox* broughtOver_ = nullptr;
    QTableWidget* lineGrid_ = nullptr;
    QLabel* lineText_ = nullptr;
    QLabel* lineLabel_ = nullptr;
    QLineEdit* months_ = nullptr;
    QLineEdit* values_[4] = {};
    QPushButton* accept_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* printLines_ = nullptr;
    QPushButton* recollect_ = nullptr;
    QPushButton* back_ = nullptr;

    returns::AnnualCertificate certificate() const;
    TfKifzar_tarolt2& runner();
    void buildLayout();
    void openPersons();
    void personChanged();
    void loadLines();
    void showLine();
    void setEditing(bool editing);
    void applyState();
    void saveLine();
    void cancelLine();
    void runJob(const QString& letter, const query::Select& selection, const QString& third,
                int selectedYear);
    void recollect();
    void write2053();
    void storeDateLine();
    void countMarked();
    void showQueryText(bool lines);
};
