#pragma once

#include "core/ui/WindowContext.h"
#include "dbadmin/version/InstanceList.h"
#include "dbadmin/version/VersionRun.h"
#include "platform/ui/TaskWindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Új database": the names of a new company and its database.
class TfrmDBBe : public QDialog {
    Q_OBJECT
public:
    // exists: whether the server has a database of the name.
    explicit TfrmDBBe(std::function<bool(const QString&)> exists, QWidget* parent = nullptr);

    QString company() const;
    QString databaseName() const;

private:
    void updateButton();

    std::function<bool(const QString&)> exists_;
    QLineEdit* eCegnev_;
    QLineEdit* eDatabase_;
    QPushButton* bRendben_;
};

// "ZRK Verzió 2.1": the company instances of the common database with their installed version, period
// and persons; runs the program's own version file on the marked instances one after the other, and
// creates and registers new company databases. Its actions run for an administrator only.
class TfrmFo : public platform::TaskWindow, private dbadmin::VersionRunDisplay {
    Q_OBJECT
public:
    static constexpr int kRows = 150;
    static inline const QString mark = QStringLiteral("Vált");

    explicit TfrmFo(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Connects to the common database of the login and fills the grid.
    void LoadInstances();

    // "Vált": the marked instances, or the current one when none is marked, after the question.
    void runVersion();
    void markAll();
    void unmarkAll();
    void toggleMark(int row);
    // "Új cég" with the dialog's names.
    void createCompany(const QString& company, const QString& database);

    const QList<dbadmin::InstanceLine>& instances() const { return lines_; }

private:
    void showVersion(const QString& version) override;
    void showStep(const QString& step) override;
    void showObject(const QString& object) override;
    void showProgress(int position, int maximum) override;

    bool allowed();
    void fillGrid();
    void enableControls(bool enabled);
    void askNewCompany();
    bool rowIsMarked(int row) const;

    WindowContext context_;
    QList<dbadmin::InstanceLine> lines_;
    QTableWidget* dGrid_;
    QPushButton* bValt_;
    QPushButton* bKilep_;
    QPushButton* bUjCeg_;
    QMenu* popup_;
    QLabel* lVersion_;
    QLabel* lStep_;
    QLabel* lObject_;
    QProgressBar* progress_;
};
