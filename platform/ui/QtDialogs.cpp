/*
 * Shows each dialog modally and returns once it is closed. Message boxes go through two helpers,
 * one for plain notices and one for yes/no, while placed boxes, text input and file choices are
 * set up on their own. Boxes belong to the window active at the moment of the call, or to none.
 */
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

bool askYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    // The buttons are added with their own texts, so they are Hungarian even when no Qt
    // translation is loaded.
    QPushButton* yes = box.addButton(QStringLiteral("Igen"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nem"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Esc and the close button of the box then count as "Nem".
    box.setEscapeButton(no);
    box.exec();
    // The clicked button is compared because with added buttons the value returned by exec() does
    // not name a standard button.
    return box.clickedButton() == yes;
}

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

QWidget* QtDialogs::dialogParent()
{
    return QApplication::activeWindow();
}

QString QtDialogs::titleOrDefault(const QString& title)
{
    // The name is read at each call, so one set after start-up is still used.
    return title.isEmpty() ? applicationTitle() : title;
}

void QtDialogs::information(const QString& text, const QString& title)
{
    showBox(QMessageBox::Information, titleOrDefault(title), text);
}

void QtDialogs::informationAt(const QString& text, const QPoint& topLeft, const QString& title)
{
    QMessageBox box(QMessageBox::Information, titleOrDefault(title), text, QMessageBox::Ok, dialogParent());
    box.move(topLeft); // a moved box keeps its place when shown
    box.exec();
}

void QtDialogs::warning(const QString& text, const QString& title)
{
    showBox(QMessageBox::Warning, titleOrDefault(title), text);
}

void QtDialogs::error(const QString& text, const QString& title)
{
    showBox(QMessageBox::Critical, titleOrDefault(title), text);
}

bool QtDialogs::question(const QString& text, const QString& title)
{
    return askYesNo(titleOrDefault(title), text);
}

bool QtDialogs::confirm(const QString& question)
{
    // The empty title goes straight to the box; through titleOrDefault it would become the
    // application name.
    return askYesNo(QString(), question);
}

InputResult QtDialogs::input(const InputRequest& request)
{
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(request.caption);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.initialText);
    dialog.setOkButtonText(QStringLiteral("Rendben"));
    dialog.setCancelButtonText(QStringLiteral("Mégsem"));
    // Zero means no limit, so Qt's own maximum stays. The limit is set after the initial text, and
    // a longer initial text is cut to it: with maxLength 3, "abcde" becomes "abc".
    if (request.maxLength > 0) {
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setMaxLength(request.maxLength);
    }
    InputResult result;
    result.outcome =
        dialog.exec() == QDialog::Accepted ? InputResult::Outcome::Accepted : InputResult::Outcome::Cancelled;
    // The text is filled in after a cancel too, so callers must look at the outcome before using
    // it.
    result.text = dialog.textValue();
    return result;
}

QString QtDialogs::openFile(const FileRequest& request)
{
    // A cancelled choice gives a null QString, which isEmpty() reports as empty.
    return QFileDialog::getOpenFileName(dialogParent(), titleOrDefault(request.caption), request.defaultName,
                                        request.filter);
}

QString QtDialogs::saveFile(const FileRequest& request)
{
    // By default Qt asks before an existing file is chosen, so the returned path may name a file
    // that is to be overwritten.
    return QFileDialog::getSaveFileName(dialogParent(), titleOrDefault(request.caption), request.defaultName,
                                        request.filter);
}

} // namespace platform
