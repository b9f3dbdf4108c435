#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The confirmation window: no caption text, a close box only, one centred line of text and the
// buttons "Igen" and "Nem". Fixed size, centred on the desktop. Created once and reused.
class TfrmDialogus : public QDialog {
    Q_OBJECT
public:
    static inline const QString initialText = QStringLiteral("Valóban töröljem ?");

    explicit TfrmDialogus(QWidget* parent = nullptr);

    // Shows the question modally and returns ConfirmAnswer: "IGEN" after "Igen", "NEM" otherwise.
    QString ask(const QString& question);

    QLabel* textLabel() const { return text_; }
    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }

private:
    QLabel* text_;
    QPushButton* yes_;
    QPushButton* no_;

    void answerYes();
    void answerNo();
    void fitAndCentre();
};
