#pragma once

#include <QString>
#include <QStringList>

namespace efiling {

// The parts of the authority's form files that every form writer shares beside the prologue and the
// root (FileText.h) and the field lines (ReturnXml.h). Each writer gives its own blanks.

// The taxpayer of a form block (`adozo`): an employer, named with its tax number (`adoszam`), or a
// private person, named with the tax identification number (`adoazonosito`).
struct FormTaxpayer {
    QString name;
    QString number;
    bool privatePerson = false;

    static FormTaxpayer employer(const QString& name, const QString& taxNumber)
    {
        return {name, taxNumber, false};
    }
    static FormTaxpayer person(const QString& name, const QString& taxId) { return {name, taxId, true}; }
};

// `<adozo>`, the name, the number and `</adozo>`: the two tags after `outer` blanks, the two values after
// `inner` blanks.
void AppendTaxpayer(QStringList& lines, int outer, int inner, const FormTaxpayer& taxpayer);

// The `abev` block of the leaving employee's data sheet: `<abev>`, the error count 0, the form hash (the
// setting dataSheetHashKey, written as stored), the form program's version and `</abev>`.
void AppendAbev(QStringList& lines, int blanks, const QString& hash);
inline constexpr const char* dataSheetHashKey = "PWKI_XML_HASH";
inline constexpr const char* dataSheetProgramVersion = "v.2.39.0";

// The name of a form file: the prefix setting's value (folder and file-name prefix, trimmed), the
// writer's fixed head, the part made from data (a person's name, dates) cleaned so that it cannot leave
// the folder, and the writer's fixed tail. An empty prefix leaves the file in the working folder.
QString FormFileName(const QString& prefix, const QString& head, const QString& dataPart,
                     const QString& tail);

} // namespace efiling
