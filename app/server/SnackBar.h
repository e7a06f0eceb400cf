#pragma once

#include <QLabel>
#include <QTimer>

#include <chrono>
#include <deque>

// A one-line message across the bottom edge of a window, shown for a while.
// Messages given while one is shown wait their turn.
class SnackBar : public QLabel {
    Q_OBJECT
  public:
    explicit SnackBar(QWidget *window);

    void enqueue(const QString &text, std::chrono::milliseconds duration);
    // Messages waiting behind the one shown.
    qsizetype waiting() const { return qsizetype(m_waiting.size()); }

    // The window snack bars go to: the main window, else the active one, else
    // any visible top-level widget; none without a visible window.
    static QWidget *applicationWindow();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void showNext();
    void place();

    struct Message {
        QString text;
        std::chrono::milliseconds duration;
    };
    std::deque<Message> m_waiting;
    QTimer m_timer;
};

// Shows the text in the application window's snack bar for the duration.
// Without a visible window the text goes to the debug log instead.
void showSnackBar(const QString &text, std::chrono::milliseconds duration);
