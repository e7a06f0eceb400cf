// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <chrono>

class QLabel;

// One toast: a rounded box near the bottom of a window with an icon, a bold
// title and an optional second line. Screens do not build these directly:
// DLoaders (shell/DLoaders.h) is the one place that makes toasts.
struct ToastOverlay {
    QString title;
    QString message; // not shown when empty
    QColor backgroundColor;
    QColor textColor = Qt::white;
    QString icon; // asset path of the icon glyph, painted in textColor
    std::chrono::milliseconds duration = std::chrono::seconds(3);

    // Floats the toast over the main window of context (for a widget inside
    // a dialog, the window the dialog belongs to), above every screen and
    // dialog, and returns at once; the toast removes itself when its duration
    // is over, whatever happens to context and its dialog meanwhile.
    void show(QWidget *context) const;

    // The window whose overlay takes the toasts raised from context.
    static QWidget *windowFor(QWidget *context);
};

// The floating entry of one toast. A window of its own that belongs to the
// main window (so it stays above the main window's dialogs), follows that
// window's place and size and lets the mouse through to what lies below.
class ToastEntry : public QWidget {
    Q_OBJECT
  public:
    ToastEntry(const ToastOverlay &toast, QWidget *window);

    QString title() const;
    QString message() const;
    bool showsMessage() const;
    QColor backgroundColor() const { return background_; }
    // Where the toast lies in the window it floats over.
    QRect geometryInWindow() const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void place();

    QColor background_;
    QLabel *title_;
    QLabel *message_;
};
