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
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "endstream",
    };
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
