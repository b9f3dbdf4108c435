#pragma once

#include <QChar>
#include <QString>

namespace efiling {

// The target names and caption of the authority file writer for one set-up: built from the prefix
// settings PW08_XML_ELOTAG and PW12_XML_ELOTAG, the mode, the text and period the caller passes and
// the return kind that holds at the set-up.
struct WriterTargets {
    QString returnFile;             // the 08 return and every mode without a target of its own
    QString form1212File;           // the 1212 return
    QString hoursFile;              // the hours summary (mode 'o')
    QString rehabFile;              // the rehabilitation statistic (mode 'S')
    QString shownFile;              // the name the window shows after the set-up
    bool serviceMenuPrefix = false; // the prefix points at the service menu: nothing may be started

    static WriterTargets build(QChar mode, const QString& text, const QString& period, QChar returnKind,
                               const QString& prefix08, const QString& prefix12);
};

// The window caption of a mode; empty for a mode of no caption (the window keeps its caption).
QString WriterCaption(QChar mode);

} // namespace efiling
