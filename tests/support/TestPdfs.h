// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <zlib.h>

// Writes a PDF with one page per size (in points); each page holds a black
// bar whose place depends on the page number and the number in large type,
// so pages differ and print black on white (the number only in a graphical
// application).
inline bool writeTestPdf(const QString &path, const QList<QSizeF> &pageSizes)
{
    if (pageSizes.isEmpty())
        return false;
    QPdfWriter writer(path);
    writer.setResolution(72); // one unit is one point
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [](const QSizeF &points) {
        return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
    };
    writer.setPageSize(pageSize(pageSizes.first()));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pageSizes.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(pageSizes[i]));
            writer.newPage();
        }
        const QSizeF size = pageSizes[i];
        const double bar = size.height() / 8;
        painter.fillRect(QRectF(0, bar * (i % 7), size.width() * 0.6, bar), Qt::black);
        // Type needs a graphical application's font database.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            continue;
        QFont font = painter.font();
        font.setPixelSize(int(std::max(4.0, size.height() / 4)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QString::number(i + 1));
    }
    return painter.end();
}

// A4 portrait in points.
inline const QSizeF kA4Points{595, 842};

// Writes a PDF of the given objects (numbered from 1, the first the
// catalogue) with a correct cross-reference table.
inline bool writePdfObjects(const QString &path, const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

// A stream object of `content`, with extra dictionary entries.
inline QByteArray pdfStream(const QByteArray &content, const QByteArray &entries = {})
{
    return "<< /Length " + QByteArray::number(content.size()) + " " + entries + " >>\nstream\n" +
           content + "\nendstream";
}

// A PDF of three label-sized pages whose third page is missing from the
// file although the page tree counts it: it cannot be rendered. The others
// hold a black bar.
inline bool writePdfWithABrokenPage(const QString &path)
{
    const QByteArray content = "0 0 0 rg 10 10 60 40 re f\n";
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Count 3 /Kids [3 0 R 5 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 142 85] /Contents 6 0 R >>",
        "null",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 142 85] /Contents 6 0 R >>",
        pdfStream(content),
    };
    return writePdfObjects(path, objects);
}

// Small PDFs that take a renderer all its memory or all its time.
enum class HostilePdf {
    PageTreeLoop,    // the page tree lists itself among its kids
    FannedOutForm,   // 30 forms, each drawing the next four times
    InflatingStream, // contents that inflate to 64 MiB of graphics-state saves
};

// `unit` repeated to 64 MiB, zlib-compressed slice by slice (never whole in
// memory).
inline QByteArray deflatedRun(const QByteArray &unit)
{
    constexpr qint64 size = qint64(64) << 20;
    QByteArray input = unit.repeated((1 << 20) / unit.size());
    QByteArray output;
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
        return {};
    QByteArray slice(1 << 16, Qt::Uninitialized);
    for (qint64 left = size; left >= 0; left -= input.size()) {
        const bool last = left <= input.size();
        stream.next_in = reinterpret_cast<Bytef *>(input.data());
        stream.avail_in = uInt(last ? left : input.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(slice.data());
            stream.avail_out = uInt(slice.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            output.append(slice.constData(), slice.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
        if (last)
            break;
    }
    deflateEnd(&stream);
    return output;
}

inline bool writeHostilePdf(const QString &path, HostilePdf kind)
{
    const QByteArray catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    const QByteArray pages = "<< /Type /Pages /Count 1 /Kids [3 0 R] >>";
    const auto page = [](const QByteArray &resources) -> QByteArray {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
               "/Resources << " +
               resources + " >> >>";
    };
    // A form whose resource /F is object `drawn`.
    const auto form = [](int drawn, const QByteArray &draws) {
        return pdfStream(draws, "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources "
                                "<< /XObject << /F " +
                                    QByteArray::number(drawn) + " 0 R >> >>");
    };
    switch (kind) {
    case HostilePdf::PageTreeLoop:
        return writePdfObjects(path,
                               {catalog, "<< /Type /Pages /Count 2 /Kids [2 0 R 3 0 R] >>",
                                "<< /Type /Pages /Parent 2 0 R /Count 2 /Kids [3 0 R 2 0 R] >>"});
    case HostilePdf::FannedOutForm: {
        QList<QByteArray> objects{catalog, pages, page("/XObject << /F 5 0 R >>"),
                                  pdfStream("/F Do")};
        constexpr int kForms = 30;
        for (int level = 0; level < kForms; ++level) {
            const int next = 6 + level;
            objects.append(level == kForms - 1 ? form(next - 1, "0 0 0 rg 1 1 100 100 re f")
                                               : form(next, "/F Do /F Do /F Do /F Do"));
        }
        return writePdfObjects(path, objects);
    }
    case HostilePdf::InflatingStream:
        return writePdfObjects(path, {catalog, pages, page(QByteArray()),
                                      pdfStream(deflatedRun("q "), "/Filter /FlateDecode")});
    }
    return false;
}
