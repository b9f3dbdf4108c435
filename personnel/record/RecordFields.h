#pragma once

#include <QHash>
#include <QString>

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The person record's controls that the page saves read and the hooks wire up, typed and found once
// when the window is built (a control missing then stops the build, so a renamed control cannot save
// blanks). The window fills the pages' value structs from them.
struct RecordFields {
    // "Munkajog"
    QComboBox* legalRelation = nullptr;
    QComboBox* staffCategory = nullptr;
    QLineEdit* entry = nullptr;
    QLineEdit* exit = nullptr;
    QLineEdit* dailyHours = nullptr;
    QLineEdit* shortDayHours = nullptr;
    QComboBox* schedule = nullptr;
    QLineEdit* birth = nullptr;
    QComboBox* sex = nullptr;
    QLineEdit* birthPostcode = nullptr;
    QLineEdit* birthPlace = nullptr;
    std::array<QLineEdit*, 4> motherName{}; // the name, the family name, the given names 1 and 2
    std::array<QLineEdit*, 4> birthName{};  // likewise
    QLineEdit* citizenship = nullptr;

    // "Cím adatok": the address lines by their column of `zrk_kszt` (acimi ... lcimu).
    QHash<QString, QLineEdit*> address;
    std::array<QPushButton*, 3> addressButtons{}; // "..." of the permanent, temporary, mailing address
    QLabel* headerName = nullptr;
    QLabel* headerNumber = nullptr;
    std::array<QLineEdit*, 4> name{}; // the name, the family name, the given names 1 and 2
    QLineEdit* phone = nullptr;
    QLineEdit* email = nullptr;
    // The hidden qualification slots: qualification, institution, document number, row id.
    struct Slot {
        QLineEdit* qualification = nullptr;
        QLineEdit* institution = nullptr;
        QLineEdit* document = nullptr;
        QLabel* id = nullptr;
    };
    std::array<Slot, 3> slots{};

    // "Járulékok": the rate fields by their column (ContributionSave::rateColumns).
    QHash<QString, QLineEdit*> rates;
    QLineEdit* taj = nullptr;
    QComboBox* wageUnit = nullptr;
    QLineEdit* wage = nullptr;
    QLineEdit* healthContribution = nullptr;
    QCheckBox* minimumWageBase = nullptr;
    QCheckBox* earlyRetirement = nullptr;
    QCheckBox* healthService = nullptr;
    QComboBox* allowanceType = nullptr;
    QLineEdit* allowanceFrom = nullptr;
    QLineEdit* allowanceCard = nullptr;
    QLineEdit* allowanceTo = nullptr;

    // "Adózás"
    QLineEdit* taxId = nullptr;
    QLineEdit* pensionNumber = nullptr;
    QLineEdit* producerNumber = nullptr;
    QLineEdit* lastRegularIncome = nullptr;
    QComboBox* taxAdvance = nullptr;
    QLineEdit* outsideIncome = nullptr;
    QLineEdit* outsideRate = nullptr;
    QComboBox* taxCredit = nullptr;
    QComboBox* taxCredit3 = nullptr;
    QLineEdit* creditLimit = nullptr;
    QLineEdit* familyAllowance = nullptr;
    QLineEdit* disabilityBase = nullptr;
    QLineEdit* disability = nullptr;
    QLineEdit* freshMarriageBase = nullptr;
    QLineEdit* freshMarriageYear = nullptr;
    QLineEdit* freshMarriageMonth = nullptr;
    QCheckBox* kata = nullptr;
    QCheckBox* fourChildren = nullptr;
    QCheckBox* noMinimumBase = nullptr;
    QCheckBox* under25 = nullptr;
    QCheckBox* mothersUnder30 = nullptr;
    // Foetuses, start year, month, day, end year, month, day.
    std::array<QLineEdit*, 7> pregnancy{};

    // "Egyéb "
    QComboBox* quality = nullptr;
    QLineEdit* quality1 = nullptr;
    QLineEdit* relationCode = nullptr;
    QLineEdit* feor = nullptr;
    QLineEdit* outsideId = nullptr;
    QLineEdit* earlyRetirementCode = nullptr;
    QLineEdit* severanceMonths = nullptr;
    QLineEdit* monthlyReturn = nullptr;
    QLineEdit* payrollKind = nullptr;
    QLineEdit* fatherNumber = nullptr;
    QComboBox* debt = nullptr;
    QLineEdit* sheet0809 = nullptr;
    QLineEdit* simplifiedKind = nullptr;
    QLineEdit* simplifiedColumnG = nullptr;
    QComboBox* guaranteedMinimum = nullptr;
    QLineEdit* assessmentChoice = nullptr;
    QCheckBox* noEmployerAssessment = nullptr;
    std::array<QAbstractButton*, 3> familyChoice{}; // "Nem", "Csak az adó esetén", "Igen"
    QLineEdit* rehab = nullptr;
    QPushButton* timeFrame = nullptr;
    QCheckBox* relationship = nullptr;
    QLineEdit* ekho = nullptr;

    // "Könyvelés"
    QLineEdit* costCentre = nullptr;
    QLineEdit* dimension3 = nullptr;
    QLineEdit* dimension4 = nullptr;
    QLineEdit* varial = nullptr;
    QLineEdit* costCentre2 = nullptr;
    QLineEdit* costCentre3 = nullptr;
    QLineEdit* postingTaxNumber = nullptr;
    QLineEdit* postingCompany = nullptr;

    // "Idősoros"
    QComboBox* seriesType = nullptr;
    QTableWidget* seriesGrid = nullptr;
    QLineEdit* seriesCode = nullptr;
    QPushButton* seriesPick = nullptr; // "..." of the code field
    QLineEdit* seriesFrom = nullptr;
    QLabel* seriesId = nullptr; // the id of the row shown in the fields

    // "Szakképzettség"
    QLineEdit* qualification = nullptr;
    QLineEdit* institution = nullptr;
    QLineEdit* document = nullptr;
    QLabel* qualificationId = nullptr;
};
