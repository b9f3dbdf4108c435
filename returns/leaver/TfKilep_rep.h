#pragma once

#include "core/ui/HandOffs.h"
#include "core/ui/WindowContext.h"

#include <QWidget>

// The printer window of the leaver documents. It writes the T1041 registration file for the leaver
// window and, through its hand-off, for the person record (returns::T1041File does the writing); the
// leaver documents' printouts join it with the leaver window.
class TfKilep_rep : public QWidget, public T1041Writer {
    Q_OBJECT
public:
    explicit TfKilep_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // The selection of the T1041 file, kept between calls.
    bool T1041GroupRun = false;
    QString T1041DateText;

    void setT1041Selection(bool groupRun, const QString& dateText) override;
    // Writes the file, saves it whole and names it in a message; a refusal or a failed save is told
    // instead and nothing is reported as written.
    void WriteT1041Xml(const QString& mode, const QString& personId) override;

private:
    WindowContext context_;
};
