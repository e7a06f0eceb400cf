// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

class QLabel;

// A toolbar entry: the icon (25) above its caption (13), a tooltip on hover,
// a pointing hand; a click runs onTap and emits tapped().
//
//   auto *save = new MenuItem(Theme::tintedIcon(":/assets/icons/material/save.svg", Theme::text),
//                             texts.save(), texts.save(), [this] { save(); }, toolbar);
class MenuItem : public QWidget {
    Q_OBJECT
  public:
    MenuItem(const QIcon &icon, const QString &label, const QString &tooltip,
             std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &label);
    QString tooltip() const { return toolTip(); }
    void setTooltip(const QString &tooltip) { setToolTip(tooltip); }

  signals:
    void tapped();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    std::function<void()> onTap_;
    QLabel *caption_;
    bool pressed_ = false;
};
