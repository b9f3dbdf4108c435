#pragma once

#include "core/ui/WindowContext.h"
#include "dbadmin/exchange/ReceivedItems.h"
#include "dbadmin/exchange/TimeReceiving.h"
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
    // Page "Korvando - időadat fogadása" (shown by no mode).
    void btnBeolvasasClick();
    void btnFolytatasClick();
    void btnFeldlgClick();
    void lFigyelemClick(); // deletes the period's received items
    void bUjra1Click();    // arms "törlése"
    void bUjra2Click();
    // Page "Fejlesztői lap" (shown by no mode).
    void BitBtn1Click(); // reads a field-map file
    void BitBtn5Click(); // "Bérbe": saves the "do xmlfel" lines
    void BitBtn7Click(); // saves the field map's statements
    void Button1Click();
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
    QWidget* pageTime_;
    QWidget* pageDeveloper_;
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
    // Time data.
    exchange::TimeFileHeader timeHeader_;
    QList<exchange::ReceivedTimeRow> timeRows_;
    QLabel* lIdoszak_Ido_;
    QLabel* lTetelszam_Ido_;
    QWidget* pEredmeny_Ido_;
    QPushButton* btnBeolvasas_;
    QPushButton* btnMegsem_Ido_;
    QPushButton* btnFolytatas_;
    QLabel* lErvenyes_;
    QLabel* lHibas_;
    QLabel* lFigyelem_;
    QPushButton* bUjra2_;
    QTableWidget* DBGrid1_;
    // Backup.
    QLineEdit* eMentes_;
    QLabel* lDbNev_;
    QLabel* lDbMeret_;
    QPlainTextEdit* Memo1_;

    QWidget* buildReceivePage();
    QWidget* buildBackupPage();
    QWidget* buildTimePage();
    QWidget* buildDeveloperPage();
    exchange::TimeReceiving timeReceiving();
    void showTimeRows(int year, int month);
    void resetTimePage();
    void saveScript(const QString& caption, const QString& name, const QStringList& lines);
    void showPage(QWidget* page);
    exchange::ReceivedItems items();
    void readPeriod();
    void showPeriod();
    void showRows(int keepRow = -1);
    void currentRowChanged();
    int elementOf(const QLineEdit* edit) const;
    void prepareBackup();
};
