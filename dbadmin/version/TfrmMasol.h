#pragma once

#include "core/ui/WindowContext.h"
#include "dbadmin/version/CopySelection.h"
#include "platform/data/Connection.h"
#include "platform/ui/TaskWindow.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

// A database of the copy tool: the name shown, the database, and a login of its own (none: the
// session's login).
struct CopyDatabase {
    QString display;
    QString database;
    QString login;
    QString password;
    QString connectionString() const;
};

// "Példány": the database of one side of the copy.
class TfrmSor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSor(const CopyDatabase& values, QWidget* parent = nullptr);
    CopyDatabase values() const;

private:
    void updateButtons();
    void test();

    QLineEdit* eNev_;
    QLineEdit* eFile_;
    QLineEdit* eUser_;
    QLineEdit* ePassword_;
    QPushButton* bRendben_;
    QPushButton* bTeszt_;
};

// "ZRK_Másol": copies chosen tables of one database into another under affixed names (page
// "Database"), or writes one script file per table into a folder (page "Txt"), each table with its
// row filter. Its actions run for an administrator only.
class TfrmMasol : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfrmMasol(const WindowContext& context = {}, QWidget* parent = nullptr);

    void openSource(const CopyDatabase& source);
    void openTarget(const CopyDatabase& target);
    // The pop-up's filter entry: the table's row filter through the dialog.
    void editFilter(const QString& table);
    // "Másol" on the active page.
    void copy();

    dbadmin::CopySelection& selection() { return selection_; }
    void refreshGrid();

private:
    bool allowed();
    void chooseSource();
    void chooseTarget();
    QString currentTable() const;
    void refreshTargetList();

    WindowContext context_;
    dbadmin::CopySelection selection_;
    CopyDatabase sourceValues_;
    CopyDatabase targetValues_;
    std::unique_ptr<platform::Connection> source_;
    std::unique_ptr<platform::Connection> target_;

    QLabel* lHonnan_;
    QLineEdit* eSzures_;
    QTableWidget* gHonnan_;
    QTabWidget* pages_;
    QLineEdit* eFolder_;
    QListWidget* lFiles_;
    QLineEdit* eTxtAffix_;
    QCheckBox* cbTxtBefore_;
    QCheckBox* cbCreate_;
    QCheckBox* cbDelete_;
    QLabel* lHova_;
    QLineEdit* eDbAffix_;
    QCheckBox* cbDbBefore_;
    QListWidget* lCel_;
};
