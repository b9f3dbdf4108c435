/*
 * Unpacks a zip archive held in memory into a map from member name to content. readZip finds the
 * end record, follows it to the central directory and takes the sizes and offsets from there,
 * while u16 and u32 read the little-endian fields and inflateRaw expands the deflated members.
 */
#include "ZipReader.h"

#include <zlib.h>

namespace reporttest {

namespace {

// Joins the bytes one by one, lowest first, so neither host byte order nor alignment matters: 50
// 4B 05 06 reads as 0x06054b50. The caller keeps at + 4 within the array.
quint32 u32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 u16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

QByteArray inflateRaw(const QByteArray& data, qsizetype size)
{
    QByteArray out(size, '\0');
    z_stream stream{};
    // Negative window bits select a raw deflate stream, since zip members carry no zlib header or
    // checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // The whole output is offered at once, so a damaged stream or one longer than size does not
    // reach Z_STREAM_END and gives an empty array.
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QMap<QString, QByteArray> readZip(const QByteArray& archive)
{
    QMap<QString, QByteArray> members;
    // The end record takes at least 22 bytes and may be followed by a comment, hence the search
    // backwards. A shorter archive starts below zero and gives an empty map.
    qsizetype end = archive.size() - 22;
    while (end >= 0 && u32(archive, end) != 0x06054b50)
        --end;
    if (end < 0)
        return members;
    const int count = u16(archive, end + 10);
    qsizetype at = u32(archive, end + 16);
    for (int i = 0; i < count; ++i) {
        if (at + 46 > archive.size() || u32(archive, at) != 0x02014b50)
            break;
        const int method = u16(archive, at + 10);
        const qsizetype compressed = u32(archive, at + 20);
        const qsizetype size = u32(archive, at + 24);
        const int nameLength = u16(archive, at + 28);
        const int extraLength = u16(archive, at + 30);
        const int commentLength = u16(archive, at + 32);
        const qsizetype local = u32(archive, at + 42);
        const QString name = QString::fromUtf8(archive.mid(at + 46, nameLength));
        // The local header has its own name and extra lengths, which can differ from the central
        // ones. With local 0, a name of 5 and no extra field, the data starts at 35.
        const qsizetype dataAt = local + 30 + u16(archive, local + 26) + u16(archive, local + 28);
        const QByteArray data = archive.mid(dataAt, compressed);
        members.insert(name, method == 0 ? data : inflateRaw(data, size));
        at += 46 + nameLength + extraLength + commentLength;
    }
    return members;
}

} // namespace reporttest
