#pragma once

#include <QObject>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;
class RecordTableData;
class TfSzt1;

// The eight table pages of the person record ("Nyomtatványok" / "Táblázatok"): absence fee,
// contributions, lost time, income certificate, non-regular income, SZOCHO, tax information and the
// month rates. Builds their controls, refreshes them when the window shows a person, runs their
// buttons and saves. The SQL is RecordTableData's.
class TablePages : public QObject {
    Q_OBJECT
public:
    // The year of the tax information sheet (its label reads the year before).
    static constexpr int taxInformationYear = 2017;

    explicit TablePages(TfSzt1& window);
    ~TablePages() override;

    QWidget* absenceFeePage();
    QWidget* contributionsPage();
    QWidget* lostTimePage();
    QWidget* incomePage();
    QWidget* nonRegularPage();
    QWidget* szochoPage();
    QWidget* taxInformationPage();
    QWidget* monthRatesPage();

    // The window showed a person (or none): every page reads it again.
    void personShown();

    // The saves behind the pages' "Rendben"; true when stored.
    bool saveAbsenceFee();
    bool saveItemPeriod();
    bool saveMonthRates();

    // The buttons.
    void showContributions();
    void showIncomeWithTotal();
    void printIncomeCertificate();
    void collectNonRegularIncome();
    void printSupplement();
    void showSzochoFromMonths();
    void computeTaxInformation();

private:
    TfSzt1& window_;
    bool filling_ = false;

    int person() const;
    bool hasPerson() const;
    void loadLostTime();
    void loadIncome();
    void loadNonRegular();
    void loadSzocho();
    RecordTableData data() const;
    void showAbsenceFeeRow();
    void showItem();
    void showMonthRow();
    void openIncome(bool withTotal);
    void openNonRegular();
    void openSzocho();
    void fillMonthRates();
    void printList(int listId, QChar layout);

    QTableWidget* feeGrid_ = nullptr;
    QLineEdit* feeFields_[4] = {};
    QLineEdit* multiplier_ = nullptr;
    QCheckBox* inAverage_ = nullptr;
    QLineEdit* perHour_ = nullptr;
    QTableWidget* contributions_ = nullptr;
    QTableWidget* lostTime_ = nullptr;
    QTableWidget* income_ = nullptr;
    QTableWidget* items_ = nullptr;
    QLineEdit* itemFields_[5] = {};
    QLabel* itemId_ = nullptr;
    QDateEdit* itemFrom_ = nullptr;
    QDateEdit* itemTo_ = nullptr;
    QTableWidget* szocho_ = nullptr;
    QWidget* taxPanel_ = nullptr;
    QLineEdit* taxFields_[9] = {};
    QTableWidget* monthRows_ = nullptr;
    QLabel* monthYear_ = nullptr;
    QLabel* monthMonth_ = nullptr;
    QLineEdit* rateFields_[7] = {};
    QComboBox* allowanceType_ = nullptr;
};
