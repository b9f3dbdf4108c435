#pragma once

#include <QString>

#include <memory>

class QSplashScreen;

// The splash window shown for the length of the start-up: borderless, 600 x 483, centred, a picture
// and one caption line below it. Widgets belong to the GUI thread, so the splash is painted there:
// the start-up calls pump() between the steps and between the windows it creates, which repaints
// the splash and handles the pending events; no other thread touches a window.
class StartupSplash {
public:
    StartupSplash();
    ~StartupSplash();
    StartupSplash(const StartupSplash&) = delete;
    StartupSplash& operator=(const StartupSplash&) = delete;

    // Repaints the splash (with a new caption line when one is given) and handles pending events.
    void pump(const QString& line = {});
    // Closes the splash; further calls do nothing.
    void close();
    bool isShown() const;

private:
    std::unique_ptr<QSplashScreen> splash_;
};
