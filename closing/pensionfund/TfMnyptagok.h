#pragma once

#include "closing/pensionfund/MemberList.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class CodeRangeRow;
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
    WindowContext context_;
    QChar mode_ = u'M';
    bool refresh_ = false;
    pensionfund::MemberFilterDefaults defaults_;
    int defaultYear_ = 0;
    int defaultMonth_ = 0;

    QLabel* lCim_;
    // The ranges: personnel number, name, organisational unit, paying place.
    CodeRangeRow* persons_;
    CodeRangeRow* names_;
    CodeRangeRow* units_;
    CodeRangeRow* places_;
    QLineEdit* cbEv_;
    QLineEdit* cbHonap_;
    QDateEdit* deKilepHatar_;
    QButtonGroup* rgDolgozo_;
    QButtonGroup* rgPenztar_;
    QTableWidget* dbgKszt_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    QLineEdit* field(const QString& name, bool digits, int maxLength);
    void pick(QLineEdit* edit, const QString& kind);
    QString defaultOf(const QLineEdit* edit) const;
    int numberOf(const QLineEdit* edit) const;
    void cutOffChanged();
    void printList();
};
