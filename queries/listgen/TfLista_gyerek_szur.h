#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class KeyFilter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace platform {
class DateField;
}

namespace listgen {
struct FilterField;
}

// A filter of a list: new ('I', "Új szűrés"), changed ('U', "Szűrés módosítása", its field fixed) or
// deleted ('D', "Szűrés törlése", everything read-only). Date fields take dates or, with
// "between din", a period macro of the ">" menu.
class TfLista_gyerek_szur : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_gyerek_szur(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_gyerek_szur() override;

    void Init(QChar mode, int listId, int filterId);
    // True after "Rendben".
    bool result() const { return result_; }

protected:
    void windowShown() override;

private:
    WindowContext context_;
    QChar mode_ = u'I';
    int listId_ = 0;
    int filterId_ = 0;
    bool result_ = false;
    bool loading_ = false;
    bool firstShow_ = false;
    QList<listgen::FilterField> fields_;
    QLabel* lLista_;
    QComboBox* cbMezo_;
    QComboBox* cbFelt_;
    QLineEdit* eTol_;
    QLineEdit* eIg_;
    platform::DateField* dTol_;
    platform::DateField* dIg_;
    QCheckBox* cbFix_;
    QCheckBox* cbKot_;
    QPushButton* Button3_;
    QMenu* macros_;
    QLabel* lTipus_;
    KeyFilter* digitsTol_;
    KeyFilter* digitsIg_;

    QString fieldType() const;
    QString operatorCode() const;
    void arrange();
    void cbMezoChange();
    void cbFeltChange();
    void putMacro(const QString& macro);
    void aRendbenExecute();
};
