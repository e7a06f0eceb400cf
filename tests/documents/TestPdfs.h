// SPDX-License-Identifier: Apache-2.0
#pragma once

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
