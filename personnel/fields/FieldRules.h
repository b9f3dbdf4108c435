#pragma once

#include "core/ui/WindowContext.h"

#include <QHash>
#include <QObject>

class QLabel;
class QLineEdit;
class TfSzt1;

// The person record's field rules: the contribution rates checked against their value sets when a
// field is left, the choices written to the person row at once (fixed-term contract, family allowance
// in the ad hoc payroll), the labels that follow a field (citizenship, EKHO), the one-letter fields of
// the other-data page, the time-frame button, and that page's save.
class FieldRules : public QObject {
    Q_OBJECT
public:
    FieldRules(TfSzt1& window, const WindowContext& context);

    // The value-set key of each rate field, by the field's name.
    static const QHash<QString, QString>& valueSetKeys();
    // The label beside the EKHO field for its text; empty: the label stays as it is.
    static QString ekhoText(const QString& value);
    static inline const QString unknownCitizenship = QStringLiteral("Ismeretlen");
    static inline const QString notForMenMessage = QStringLiteral("Férfi esetében ne jelölje be!");
    // Positions of the staff-category combo that open the 08-09 sheet and the simplified-employment fields.
    static constexpr int firstStaffCategory = 0;
    static constexpr int simplifiedStaffCategory = 11;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfSzt1& window_;
    WindowContext context_;
    // A field checked against a value set when it is left: the set's key and the field whose value is
    // tested (its own, or for EKHO and the month rates that of the employee's TB contribution).
    struct ValueSetCheck {
        QString key;
        QLineEdit* tested = nullptr;
    };
    QHash<QObject*, ValueSetCheck> rateFields_;
    QHash<QObject*, QString> letterFields_; // field -> the letters it takes ("IN" or "367")
    QLabel* citizenship_ = nullptr;
    QLabel* ekho_ = nullptr;
    QLabel* together_ = nullptr; // the person to file together with, beside its number field

    void checkValueSet(const QLineEdit* left, const ValueSetCheck& check);
    void showCitizenship();
    void showEkho();
    void staffCategoryChanged(int index);
    void returnInclusionChanged();
    void showTogetherPerson();
    void joinNameParts(const QString& full, const QStringList& parts);
    bool filterLetter(QLineEdit* field, const QString& letters, class QKeyEvent* key);
    void toggleTimeFrame();
    void markChanged();
    bool saveOtherData();
    QLabel* besideField(const QString& fieldName, const QString& labelName);
};

// Connects the field rules to the window (they live as its child).
void ConnectFieldRules(TfSzt1& window, const WindowContext& context);
