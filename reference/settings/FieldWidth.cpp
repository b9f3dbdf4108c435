#include "reference/settings/FieldWidth.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

void FitFieldToLength(QLineEdit* edit, int characters)
{
    // A mix of wide and narrow letters stands for a typical text; the frame and the margins come on top.
    const QString sample = QStringLiteral("Őáéíó űúMW 0123");
    const double perCharacter = edit->fontMetrics().horizontalAdvance(sample) / double(sample.size());
    const int text = static_cast<int>(perCharacter * characters + 0.5);
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                       QSize(text + 8, edit->sizeHint().height()), edit);
    edit->setMinimumWidth(size.width());
    // Short codes and flags keep their size instead of stretching across the window.
    if (characters <= 4)
        edit->setMaximumWidth(size.width());
}
