#pragma once

#include "returns/leaver/IncomeCertificate.h"

#include <QList>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The page "Jövedelem igazolás" of the leaving-employee window (mode J): the income certificate's
// template fields and the month boxes of the year before and of the year ("0" on white: not chosen;
// the month's number on red: chosen). The boxes keep their marks while the window lives.
class IncomeCertificatePage : public QWidget {
    Q_OBJECT
public:
    IncomeCertificatePage();
    void showTemplate(const CertificateTemplate& t);
    CertificateTemplate typedTemplate() const;
    void setYear(int year);
    // Toggles a box: row 0 the year before, 1 the year.
    void ToggleMonth(int row, int month);
    void toggleLastThreeMonths(int currentMonth);
    QList<int> chosenMonths(int row) const;

    QPushButton* saveButton() const { return save_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* lastThreeButton() const { return lastThree_; }

private:
    QPlainTextEdit *opening_, *closing_;
    QLineEdit *signer_, *position_, *incomeElements_, *deductionElements_;
    QCheckBox* dated_;
    QLabel *previousYear_, *year_;
    std::array<std::array<QPushButton*, 12>, 2> boxes_{};
    QPushButton *lastThree_, *save_, *print_;
};

// The page "Munkábajárás" (mode M): the commuting statement's template fields.
class CommutingPage : public QWidget {
    Q_OBJECT
public:
    CommutingPage();
    void showTemplate(const CertificateTemplate& t);
    CertificateTemplate typedTemplate() const;
    QPushButton* saveButton() const { return save_; }
    QPushButton* printButton() const { return print_; }

private:
    QPlainTextEdit *statement_, *signature_;
    QCheckBox* dated_;
    QPushButton *save_, *print_;
};
