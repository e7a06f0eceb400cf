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

    // Floats the toast over the window that holds context, above every screen
    // of that window, and returns at once; the toast removes itself when its
    // duration is over, whatever happens to context meanwhile.
    void show(QWidget *context) const;
};

// The floating entry of one toast. Lives as a child of the window, follows
// the window's size and lets the mouse through to what lies below.
class ToastEntry : public QWidget {
    Q_OBJECT
public:
    ToastEntry(const ToastOverlay &toast, QWidget *window);

    QString title() const;
    QString message() const;
    bool showsMessage() const;
    QColor backgroundColor() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QColor m_background;
    QLabel *m_title;
    QLabel *m_message;
};
