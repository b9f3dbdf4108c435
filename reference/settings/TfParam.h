#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Paraméterek": the program parameters of the instance on eight top pages, some with tabs of their
// own. A key press in a field, or a change of a list, box or choice, marks the page changed and enables
// "Rendben", which stores the keys of the current top page; a changed page cannot be left for another
// top page until it is saved. The page "Fogadás" also starts the copy of the year's data into a test
// instance.
class TfParam : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString confirmCopy = QStringLiteral("Biztos benne?");
    static inline const QString copyDone = QStringLiteral("  KÉSZ! ");
    static inline const QString nothingCopied = QStringLiteral("Nem volt átmásolandó új adat.");

    explicit TfParam(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption, opens page 0 and loads every key.
    void Init();

    bool isChanged() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void windowShown() override;

private:
    WindowContext context_;
    QTabWidget* pages_;
    QHash<QString, QLineEdit*> edits_;  // by key
    QHash<QString, QCheckBox*> checks_; // by key
    QComboBox* cbFormatum_ = nullptr;
    QGroupBox* RadioGroup1_ = nullptr;
    QButtonGroup* codePages_ = nullptr;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;
    QPushButton* bMasolastIndit_ = nullptr;
    QLabel* lMasolas_ = nullptr;
    bool changed_ = false;
    int currentPage_ = 0;

    TDataModule1& dataModule() const;
    QWidget* makeFields(int page, const QString& tab);
    void setChanged(bool changed);
    void pageChanged(int index);
    void load();
    void save();
    QString valueOf(const QString& key) const;
    void copyToTestInstance();
    void focusFirstField();
};
