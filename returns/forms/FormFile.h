#pragma once

#include <QString>
#include <QStringList>

namespace returns {

// An authority form file as a writer builds it: its lines, the file name it is saved under and what the
// clerk is told beside the name (values left out, a year without data).
struct FormFile {
    QStringList lines;
    QString fileName;
    QStringList notes;

    // Saves the lines whole as checked Windows-1250 XML (efiling::SaveCheckedXml); throws ReturnError.
    void save() const;
    // "Az állomány: " and the file name, then the notes, one a line.
    QString savedMessage() const;
};

} // namespace returns
