#pragma once

#include <QString>

#include <initializer_list>

class QPushButton;
class QWidget;

namespace platform {

// A push button with its caption and object name (the name tests and hand-offs reach it by).
QPushButton* NamedButton(const QString& caption, const QString& name);

// The buttons side by side from the left, without margins, the rest of the row left empty.
QWidget* ButtonRow(std::initializer_list<QPushButton*> buttons);

} // namespace platform
