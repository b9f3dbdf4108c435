#pragma once

#include "core/ui/WindowContext.h"
#include "dbadmin/exchange/ReceivedItems.h"
#include "platform/ui/TaskWindow.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// "Feladás fogadása": the data exchange window. Mode 'F' receives a file of amounts by person name on
// the page "Csoportos fogadás számfejtésbe" and turns its lines into ad-hoc pay items of the payroll
// period; mode 'M' backs the instance database up on the page "Kimentés". The set-up shows the page of
// the mode; the user cannot change pages.
class TfFogadas : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfFogadas(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(QChar mode);
    QChar mode() const { return mode_; }

    // Page "Csoportos fogadás számfejtésbe".
    void btnBeolvasas_KalkClick(); // choose and read a file
    void btnFolytatas_KalkClick(); // stage the lines
    void Button3Click();           // arms "törlése"
    void bKalk1_torolClick();      // deletes the staged rows of the period
    void b_kalk1_rendbenClick();   // identifies the current row's person
    void bKalk1_MegsemClick();
    void Mdosts1Click(); // shows the completion panel for any row
    void bKalk1_feldolgClick();
    void DBGrid2TitleClick(int column);
    // Page "Kimentés".
    void btnOk1Click();
    void BitBtn9Click();

private:
    WindowContext context_;
    QChar mode_ = u'F';
    int year_ = 0;
    int month_ = 0;
    QStringList lines_;
    int sortColumn_ = 0;
    bool sortDescending_ = false;
    QList<exchange::StagedRow> shownRows_;

    QTabWidget* pages_;
    QWidget* pageBackup_;
    QWidget* pageReceive_;
    // Receiving.
    QLabel* lIdoszak_;
    QLabel* lTetelszam_;
    QWidget* pEredmeny_;
    QLabel* lBeolvasott_;
    QLabel* lKiegeszitesre_;
    QLabel* lOsszesen_;
    QLineEdit* eJogcim_;
    QLabel* lJogcimNev_;
    QLineEdit* eJogcimUtalas_;
    QLabel* lJogcimUtalasNev_;
    QPushButton* bKalk1_torol_;
    QTableWidget* DBGrid2_;
    QWidget* pKiegeszites_;
    QLineEdit* eSzemely_;
    QLineEdit* eNev_;
    // Backup.
    QLineEdit* eMentes_;
    QLabel* lDbNev_;
    QLabel* lDbMeret_;
    QPlainTextEdit* Memo1_;

    QWidget* buildReceivePage();
    QWidget* buildBackupPage();
    void showPage(QWidget* page);
    exchange::ReceivedItems items();
    void readPeriod();
    void showPeriod();
    void showRows(int keepRow = -1);
    void currentRowChanged();
    int elementOf(const QLineEdit* edit) const;
    void prepareBackup();
};
