// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/SvgReferences.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace {

bool isGzip(const QByteArray &bytes)
{
    // The size test keeps empty and one-byte input from being indexed. The casts matter where char
    // is signed: there 0x8b would be negative and never compare equal.
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

std::optional<QByteArray> gunzip(const QByteArray &bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[64 * 1024];
    int code = Z_OK;
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        // Checked after each chunk, so the output passes the limit by at most 64 KiB before the
        // loop stops, however much a small file would expand to. The error code also replaces a
        // stream end reached in that same chunk.
        if (out.size() > kMaxInflatedSvgBytes)
            code = Z_MEM_ERROR;
        else if (code == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    // Only a stream read to its end counts; a truncated file stops with another code and gives
    // nothing.
    if (code != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// name leaves out the prefix, so href and xlink:href are both tested. "#shape" and
// "data:image/png;..." stay, while "logo.png" is dropped.
bool leavesTheDocument(const QXmlStreamAttribute &attribute)
{
    if (attribute.name() != QLatin1String("href"))
        return false;
    const QStringView value = attribute.value().trimmed();
    return !value.startsWith(u'#') &&
           !value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

} // namespace

// The comparison is exact, so the format has to come in lower case.
bool isSvgFormat(const QByteArray &format)
{
    return format == "svg" || format == "svgz";
}

std::optional<QByteArray> svgWithoutExternalReferences(const QByteArray &svg)
{
    const std::optional<QByteArray> text = isGzip(svg) ? gunzip(svg) : std::optional(svg);
    if (!text)
        return std::nullopt;
    // Copies the document token by token, leaving out what must not be carried over.
    QXmlStreamReader reader(*text);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations())
                writer.writeNamespace(declaration.namespaceUri().toString(),
                                      declaration.prefix().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                if (!leavesTheDocument(attribute))
                    writer.writeAttribute(attribute);
            break;
        }
        // A document type may declare entities naming files, and a style
        // sheet instruction names one: neither is needed to draw.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
        // Marks a parse error, which also ends the loop; the check after it then discards the
        // output.
        case QXmlStreamReader::Invalid:
            break;
        default:
            writer.writeCurrentToken(reader);
        }
    }
    // Malformed, cut-off or empty input gives nothing rather than the part copied so far.
    if (reader.hasError())
        return std::nullopt;
    return out;
}
