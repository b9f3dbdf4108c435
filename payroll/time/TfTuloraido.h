#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Túlóra, műszakpótlék időadata": the small modal dialog through which every hour or day quantity of
// the workbench is entered. Modes "I", "U", "E", "C" take one number; the "Egyéb" modes "Z", "V", "M"
// and "Y" take a time code with days and hours and write the row themselves. Cannot be resized.
class TfTuloraido : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTuloraido(const WindowContext& context = {}, QWidget* parent = nullptr);

    // `text` is the category caption in the number modes and the person's id in the "Egyéb" modes;
    // `closing`, `payment` and `month` are the released package's (mode "Y").
    void Init(QChar mode, const QString& captionText, int closing, int payment, int month, bool withAbort,
              double initialValue, const QString& text);

    double Value() const { return value_; }
    bool Cancelled() const { return cancelled_; }
    bool Aborted() const { return aborted_; }
    // The row the "Egyéb" modes wrote or edit (none before).
    std::optional<int> RowId() const { return rowId_; }

private:
    WindowContext context_;
    QChar mode_;
    double value_ = 0;
    bool cancelled_ = true;
    bool aborted_ = false;
    int year_ = 0;
    int month_ = 0;
    int callerMonth_ = 0;
    int payment_ = 0;
    int closing_ = 0;
    int personId_ = 0;
    std::optional<int> rowId_;

    QLabel* Label2_;
    QLabel* Label3_;
    QLineEdit* eTulora_;
    QComboBox* cbJc_;
    QLabel* Label1_;
    QLabel* Label4_;
    QLabel* Label5_;
    QLineEdit* eNap1_;
    QLineEdit* eNap2_;
    QLineEdit* eOra_;
    QPushButton* bOk_;
    QPushButton* bNem_;
    QPushButton* bMegszakit_;

    void bOkClick();
    void bNemClick();
    void bMegszakitClick();
    bool otherMode() const;
};

// A number typed with a decimal comma or point; 0 when it is no number.
double parseQuantity(const QString& text);
