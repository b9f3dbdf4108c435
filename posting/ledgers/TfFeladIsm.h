#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "posting/ledgers/LedgerFiles.h"

#include <QList>
#include <QPointer>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace platform {
class DateField;
class ReportPreview;
} // namespace platform

// "Főkönyvi feladás Kontir2000-nek" ('K') and "Főkönyvi feladás a Varial programnak" ('V'): writes the
// posting items of one period as the import file of the outside ledger, itemised, merged by accounts
// or by pay element and accounts. "Lista indul" prints the rows through the work list, "File írás"
// writes the chosen target file.
class TfFeladIsm : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfFeladIsm(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, keeps the mode letter, opens the periods and presets "Összevont".
    void Init(QChar mode);

    QChar mode() const { return mode_; }
    platform::ReportPreview* lastPreview() const;

private:
    struct Period {
        QDate date;
        QString created;
        int count = 0;
    };

    WindowContext context_;
    QTableWidget* gBal_;
    QLabel* Label2_;
    QPushButton* Button1_;
    QTabWidget* PageControl1_;
    QButtonGroup* RadioGroup2_;
    QTableWidget* gJobb_;
    QPushButton* BitBtn1_;
    QPushButton* BitBtn3_;
    QPushButton* BitBtn2_;
    platform::DateField* DateEdit1_;
    QChar mode_ = QLatin1Char('K');
    QList<Period> periods_;
    QPointer<platform::ReportPreview> preview_;

    posting::LedgerRows ledgerRows() const;
    QDate period() const;
    posting::Grouping grouping() const;
    void dsBalDataChange();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn3Click();
};
