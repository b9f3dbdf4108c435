/*
 * Hands the collected lines to the checked XML writer and words the message that names the file.
 */
#include "returns/forms/FormFile.h"

#include "efiling/returns/ReturnFile.h"

namespace returns {

void FormFile::save() const
{
    efiling::SaveCheckedXml(fileName, lines);
}

QString FormFile::savedMessage() const
{
    QStringList text{QStringLiteral("Az állomány: ") + fileName};
    text << notes;
    return text.join(QLatin1Char('\n'));
}

} // namespace returns
