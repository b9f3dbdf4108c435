/*
 * Prepares the settings that the form files are built from and reads files back as raw bytes, so
 * that a test can compare a written file with a golden one without any text conversion.
 */
#include "tests/returns/FormsFixture.h"

#include <QFile>

namespace testsupport {

void FormsFixture::setting(const QString& key, const QString& value)
{
    dm().StoreSetting(key, QStringLiteral("C"), value, 255);
}

QByteArray FormsFixture::fileBytes(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one look the same to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FormsFixture::SetUp()
{
    // The session comes first, because setting() stores through its data module.
    SessionFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    // A prefix and not a folder: file names continue directly after "adat".
    setting(QStringLiteral("PW08_XML_ELOTAG"), folder.filePath(QStringLiteral("adat")));
    setting(QStringLiteral("PW41_XML_ELOTAG"), folder.filePath(QStringLiteral("t41_")));
    setting(QStringLiteral("PWHN"), QStringLiteral("Próba & Társa Kft."));
    setting(QStringLiteral("PWADO"), QStringLiteral("12345678-2-42"));
    setting(QStringLiteral("PWCIMI"), QStringLiteral("1111"));
    setting(QStringLiteral("PWCIMV"), QStringLiteral("Budapest"));
    setting(QStringLiteral("PWCIMUTCA"), QStringLiteral("Fő"));
    setting(QStringLiteral("PWCIMKJ"), QStringLiteral("utca"));
    setting(QStringLiteral("PWCIMHSZ"), QStringLiteral("1."));
    setting(QStringLiteral("PWK_SZEM"), QStringLiteral("Kovács Éva"));
    setting(QStringLiteral("PWK_TEL"), QStringLiteral("06-1-234-5678"));
    setting(QStringLiteral("PWK_EMAIL"), QStringLiteral("ber@proba.hu"));
    setting(QStringLiteral("PWALTNY_XML_NS"), QStringLiteral("urn:teszt:alt"));
}

QByteArray GoldenBytes(const QString& name)
{
    QFile file(QStringLiteral(RETURNS_GOLDEN_DIR "/") + name);
    // Marks the test as failed but lets it go on, with empty bytes to compare.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing golden file " << name.toStdString();
    return file.readAll();
}

} // namespace testsupport
