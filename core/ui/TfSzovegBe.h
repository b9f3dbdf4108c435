#pragma once

#include "platform/ui/TaskWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The one-line text input (the reason of a release or a deletion): a caption, a label, one field with
// a maximum length and the buttons "Rendben" and "Mégsem". Modal; cannot be resized.
class TfSzovegBe : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString resultAccepted = QStringLiteral("IGEN");
    static inline const QString resultCancelled = QStringLiteral("NEM");
    static inline const QString resultClosed = QStringLiteral("a");

    explicit TfSzovegBe(QWidget* parent = nullptr);

    // Without a length the field takes this many characters.
    static constexpr int defaultMaxLength = 80;

    // Raises the open-window counter and fills the window; the caller then shows it with showModal.
    // An empty caption is "Bekérés" with the session caption, an empty label "Szöveg : ", a maximum
    // length below 1 the default length.
    void Init(const QString& caption, const QString& label, const QString& initialText, int maxLength);

    // The field's text.
    QString GetText() const;
    // "IGEN" after "Rendben", "NEM" after "Mégsem", "a" when the window was closed any other way.
    QString GetResult() const { return result_; }

private:
    QLabel* label_;
    QLineEdit* text_;
    QPushButton* accept_;
    QPushButton* cancel_;
    QString result_ = resultClosed;

    void finish(const QString& result);
};
