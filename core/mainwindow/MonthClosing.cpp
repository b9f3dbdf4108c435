#include "core/mainwindow/MonthClosing.h"

#include "core/menu/MenuTargets.h"
#include "core/session/DataModule.h"

std::optional<int> MonthClosing::run()
{
    const QString closingWindow = QStringLiteral("TfHozar");
    if (c_.count(QStringLiteral("HONAPZARAS")) > 0) {
        c_.openModal(closingWindow, mainmenu::SetUpCall{mainmenu::ArgKind::Text, QStringLiteral("N")});
        return std::nullopt;
    }
    if (!c_.openModal(closingWindow, mainmenu::SetUpCall{mainmenu::ArgKind::Text, QStringLiteral("F")}))
        return std::nullopt;
    if (c_.dm.MonthCloseAlarmCount() <= 0)
        return std::nullopt;
    // The closing may have moved the current period on: the list id is made after it.
    return -(c_.count(QStringLiteral("PWNAPEV")) * 100 + c_.count(QStringLiteral("PWNAPHO")));
}
