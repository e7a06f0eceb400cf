// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ElidedLabel.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

// One saved template on the local templates screen: its thumbnail on a
// white area, "Name: …" in bold (a long name shortened at a word, whole in
// the tooltip), "Size: …mm*…mm", and a delete button. A tap
// outside the delete button opens the template.
class LocalTemplateCard : public QWidget {
    Q_OBJECT
  public:
    LocalTemplateCard(const std::optional<QByteArray> &thumbnail, const QString &name,
                      const QString &width, const QString &height, std::function<void()> onDelete,
                      QWidget *parent = nullptr);

    QLabel *nameLine() const { return name_; }
    QLabel *sizeLine() const { return size_; }
    QToolButton *deleteButton() const { return delete_; }
    bool hasThumbnail() const { return !thumbnail_.isNull(); }

  signals:
    void tapped();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void placeThumbnail();

    QImage thumbnail_;
    QLabel *picture_;
    ElidedLabel *name_;
    QLabel *size_;
    QToolButton *delete_;
};
