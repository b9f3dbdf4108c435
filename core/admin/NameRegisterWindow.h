#pragma once

#include "core/admin/AdminRegisters.h"
#include "core/admin/RegisterWindow.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;

// The register window over a name register (rights or groups): the fields `eNev` ("Név", 50 characters)
// and the memo `eLeiras` ("Leírás", 200 characters).
class NameRegisterWindow : public RegisterWindow {
    Q_OBJECT
protected:
    NameRegisterWindow(const WindowContext& context, NameRegister::Kind kind, const QString& className,
                       const QString& caption, QWidget* parent);
    ~NameRegisterWindow() override;

    void loadRows() override;
    void showRow(int row) override;
    void emptyFields() override;
    bool save(std::optional<int> id) override;

private:
    NameRegister::Kind kind_;
    std::unique_ptr<NameRegister> register_;
    QList<NameRegister::Row> rows_;
    QLineEdit* eNev_;
    QPlainTextEdit* eLeiras_;

    NameRegister& data();
};

// "Elemi jog karbatartás": the rights register.
class TfEjog : public NameRegisterWindow {
    Q_OBJECT
public:
    explicit TfEjog(const WindowContext& context = {}, QWidget* parent = nullptr);
};

// "Csoport karbantartás": the groups register.
class TfCsoport : public NameRegisterWindow {
    Q_OBJECT
public:
    explicit TfCsoport(const WindowContext& context = {}, QWidget* parent = nullptr);
};
