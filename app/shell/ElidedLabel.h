// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLabel>
#include <QString>

class QFontMetrics;

// `text` as it fits into `width` pixels: whole when it fits, else cut after
// the last word that still fits, followed by "…"; a first word too long on
// its own (or text without blanks, as Chinese) is cut within it.
QString elideAtWord(const QString &text, const QFontMetrics &metrics, int width);

// A one-line label whose middle part (a name) is shortened at a word to the
// width the label gets, the parts before and after it always shown whole.
// While shortened, the full text is the label's tooltip.
//
//   auto *line = new ElidedLabel(this);
//   line->setParts(texts.name() + ": ", templateName);
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setParts(const QString &before, const QString &elidable, const QString &after = {});
    QString fullText() const { return before_ + elidable_ + after_; }
    bool isElided() const { return elided_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void elide();

    QString before_;
    QString elidable_;
    QString after_;
    bool elided_ = false;
};
