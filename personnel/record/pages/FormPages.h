#pragma once

#include "personnel/record/EditState.h"

#include <QObject>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QWidget;
class RecordEntries;
class TfSzt1;
namespace recordpage {
class ReadWhenShown;
}

// The person record's posting page save, the notes and warnings, the documents and authority
// hand-offs and the benefit periods: their controls, refresh when the window shows a person, buttons
// and saves. The SQL is RecordEntries' and RecordDocuments'.
class FormPages : public QObject {
    Q_OBJECT
public:
    static inline const QString errorMessage =
        QStringLiteral("Hiba lépett fel!  A hiba kódja: %1. Kérem, hogy a következő üzenetet továbbítsa a "
                       "fejlesztőnek!");

    explicit FormPages(TfSzt1& window);
    ~FormPages() override;

    QWidget* notesPage();
    QWidget* benefitsPage();
    // The buttons of the "ÁNYK feladás " page (under its date field) and of the tax page.
    QWidget* filingButtons();
    QWidget* taxButtons();

    // The tax-number field of the posting page: a click re-reads the stored company row unless the
    // user is typing into the page.
    void watchTaxNumber(QLineEdit* taxNumber, QLineEdit* companyName);

    // The notes and the benefit periods are read when their pages are shown.
    void personShown();

    // "Felvitel", "Módosítás", "Törlés" of the notes: false when nothing is to do (no current note).
    bool startNote(EditState::RowMode mode);

    bool savePosting();
    bool saveNote();
    bool saveBenefits();

    // The hand-offs.
    void blankT1041();
    void declarations();
    void certificateHandOff(QChar mode);
    void groupT1041();
    void monthlyReturnRequest();

private:
    TfSzt1& window_;
    QTableWidget* notes_ = nullptr;
    QDateEdit* noteDate_ = nullptr;
    QPlainTextEdit* noteText_ = nullptr;
    QCheckBox* noteActive_ = nullptr;
    QLineEdit* benefitEdits_[3][6] = {};
    QLineEdit* taxNumber_ = nullptr;
    QLineEdit* companyName_ = nullptr;
    recordpage::ReadWhenShown* noteReads_ = nullptr;
    recordpage::ReadWhenShown* benefitReads_ = nullptr;

    int person() const;
    RecordEntries entries() const;
    void showNote();
    void readNotes();
    void readBenefitPeriods();
    QString filingDate() const;
};
