#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "reference/codes/CodeTables.h"

#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

// "Kódállományok": the code-maintenance window. On the left the list of code types under the selected
// type's name; on the right one of three pages (numeric codes, pension funds, character codes), each a
// read-only grid over the record being edited, a command row "Felvitel" / "Módosítás" / "Törlés" and the
// accept panel "Rendben" / "Mégsem" that replaces it while an edit is open. Double-clicking the heading
// lists the hidden types too.
class Tfkodok : public platform::TaskWindow {
    Q_OBJECT
public:
    enum class Mode { None, Add, Modify, Delete };
    enum PageIndex { NumericPage = 0, FundPage = 1, CharacterPage = 2 };

    explicit Tfkodok(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~Tfkodok() override;

    // Counts the window as open, sets the caption and lists the types and codes; the caller then shows
    // the window.
    void Init();

    QString currentType() const;
    int currentPage() const;
    Mode mode(int page) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void windowClosed() override;

private:
    struct Page;

    WindowContext context_;
    std::unique_ptr<CodeTables> tables_;
    bool allTypes_ = false;
    QList<CodeTables::CodeType> types_;

    QLabel* lTipus_;
    QTableWidget* dbgTipus_;
    QStackedWidget* pcKodok_;
    QLabel* lHarmadik_;
    QLineEdit* eHarmadik_;
    QLabel* lTorles_;
    QList<Page*> pages_;

    Page* makePage(int index, const QString& suffix, const QList<std::pair<QString, QLineEdit*>>& fields,
                   const QStringList& titles);
    void listTypes();
    void typeChanged();
    void reloadPage(int page);
    void fillFields(int page);
    void startEdit(int page, Mode mode);
    void endEdit(int page);
    void codeEdited(int page);
    void nameEdited(int page);
    void accept(int page);
    void acceptNumeric();
    void acceptFund();
    void acceptCharacter();
    bool anyEditOpen() const;
    QString selectedCode(int page) const;
};
