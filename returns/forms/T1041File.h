#pragma once

#include "returns/forms/FormFile.h"

#include <QString>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// The employee registration form "24T1041": the employer's page A and one page B per reported person
// (in mode "B" also page C), numbered 0001 on. Modes: "K" a leaver (or, with groupRun, everyone who left
// on dateText), "B" an entrant without pay items and "S" one with pay items (the person, or with
// person id 0 everyone who entered on dateText). Persons by name. Saved as the prefix PW41_XML_ELOTAG +
// the name part (the first person's exit date in mode "K", entry date in "B" and "S", then the
// persons' family names) + ".xml".
//
// groupRun and dateText are the selection the callers set before a call; they keep their values
// between calls. More than 9999 persons do not fit the page numbers and are refused before anything
// is written (efiling::ReturnError).
class T1041File {
public:
    static inline const QString formId = QStringLiteral("24T1041");
    static constexpr int maxPersons = 9999;

    // TDataModule1::PersonNamePart: a part ('V', 'K1', 'K2') of the person's own ('N'), birth ('L') or
    // mother's ('A') name.
    using NamePartSource = std::function<QString(int personId, const QString& which, const QString& part)>;

    T1041File(platform::Connection& instance, NamePartSource namePart)
        : instance_(instance), namePart_(std::move(namePart))
    {
    }

    bool groupRun = false; // mode "K": everyone who left on dateText
    QString dateText;      // yyyy.mm.dd: the exit date in mode "K" (always read there: it is field
                           // 0A0001E048A), the entry date of a group in "B" and "S"

    // The file of the mode for the person id ("0": the group of modes "B" and "S").
    FormFile build(const QString& mode, const QString& personId);
    // The clerk's message after the save.
    static QString savedMessage(const FormFile& file, const QString& namePart);
    // The name part of the last build.
    const QString& namePart() const { return lastNamePart_; }

private:
    platform::Connection& instance_;
    NamePartSource namePart_;
    QString lastNamePart_;
};

} // namespace returns
