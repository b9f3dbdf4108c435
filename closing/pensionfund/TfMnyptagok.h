#pragma once

#include "closing/pensionfund/MemberList.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Magánnyugdíj tagok": the members of private (mode 'M') or voluntary (mode 'O') pension funds in a
// payroll month, narrowed by ranges of personnel number, name, organisational unit and pay point; in
// mode 'M' "Lista indul" prints the list that the list procedure prepares. A thin shell over
// MemberList.
class TfMnyptagok : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfMnyptagok(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfMnyptagok() override;

    void Init(QChar mode);
    void RefreshList();
    // The filter of the fields; a blank field counts as its default.
    pensionfund::MemberFilter filter() const;
    int listedRows() const;

private:
    // The range fields' focus-out watchers; removed first on destruction, because closing the window
    // moves the focus out of a field once this window's own part is already gone.
    QList<QObject*> exitWatchers_;
    WindowContext context_;
    QChar mode_ = u'M';
    bool refresh_ = false;
    pensionfund::MemberFilterDefaults defaults_;
    int defaultYear_ = 0;
    int defaultMonth_ = 0;

    QLabel* lCim_;
    QLineEdit* cbSzemTol_;
    QLineEdit* cbSzemIg_;
    QLineEdit* cbNevTol_;
    QLineEdit* cbNevIg_;
    QLineEdit* cbSzervTol_;
    QLineEdit* cbSzervIg_;
    QLineEdit* cbKifhTol_;
    QLineEdit* cbKifhIg_;
    QLineEdit* cbEv_;
    QLineEdit* cbHonap_;
    QDateEdit* deKilepHatar_;
    QList<QLabel*> defaultLabels_;
    QButtonGroup* rgDolgozo_;
    QButtonGroup* rgPenztar_;
    QTableWidget* dbgKszt_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    QLineEdit* field(const QString& name, bool digits, int maxLength);
    QLabel* defaultLabel(const QString& name);
    QWidget* pickRow(QLineEdit* from, QLabel* fromDefault, const QString& kind, QLineEdit* to,
                     QLabel* toDefault);
    void pick(QLineEdit* edit, const QString& kind);
    void restoreDefault(QLineEdit* edit, const QString& value);
    QString defaultOf(const QLineEdit* edit) const;
    int numberOf(const QLineEdit* edit) const;
    void cutOffChanged();
    void printList();
};
