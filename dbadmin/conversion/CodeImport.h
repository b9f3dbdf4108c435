#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

#include <QList>

namespace conversion {

// A code type of the catalogue that a converted instance must hold.
struct SeedType {
    QString type;
    QString name;
    int id = 0;
    QString shown; // 'I' shown in code-table maintenance, 'N' not
};

// A fixed code of a type: time codes carry their code as id, the other types 0.
struct SeedCode {
    QString type;
    int code = 0;
    QString name;
    int id = 0;
};

// The catalogue's 21 types and their 139 fixed codes, in the order of insertion.
const QList<SeedType>& seedTypes();
const QList<SeedCode>& seedCodes();

// The code tables of a converted instance: begin adds the catalogue types and fixed codes that the
// instance lacks (a type by `tipus`, a code by `tipus` and `kod`), keeping the instance's own rows and
// counting the ones it left; each line of "ypkod.txt" then becomes one `zrk_kod` row.
class CodeImport : public LineImport {
public:
    explicit CodeImport(ConversionContext& context);
    void begin() override;
    void importLine(const QString& line) override;
    QStringList notes() const override;

    // Catalogue types and codes that the instance already held and begin did not add again.
    int skipped() const { return skipped_; }

private:
    ConversionContext& context_;
    FieldTable fields_;
    database::RowWriter types_;
    database::RowWriter codes_;
    int skipped_ = 0;
};

} // namespace conversion
