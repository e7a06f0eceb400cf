// SPDX-License-Identifier: Apache-2.0
#include "label/screen/LabelEditingKeys.h"

#include "label/LabelShortcuts.h"
#include "label/panels/DataInputContainer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextEdit>
#include <QWidget>

// Turns keyboard input into calls of the given callbacks and holds no label state. Shortcuts cover
// the screen and its children, while an event filter handles the plain keys that count only when
// the canvas has the focus. The same filter, set on the whole application, watches mouse presses,
// and together with focus changes these decide where an undo step begins. The object belongs to
// the screen and goes with it.
LabelEditingKeys::LabelEditingKeys(QWidget *screen, QWidget *canvas, Actions actions)
    : QObject(screen), screen_(screen), canvas_(canvas), actions_(std::move(actions))
{
    const auto bind = [screen](const QList<QKeySequence> &keys, const std::function<void()> &run) {
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, screen);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, screen, run);
        }
    };
    bind(label_keys::undo(), actions_.undo);
    bind(label_keys::redo(), actions_.redo);
    bind(label_keys::save(), actions_.save);
    bind(label_keys::print(), actions_.print);
    bind(label_keys::copy(), actions_.copy);
    // The new step comes first, so undoing the cut does not also take back the edit before it.
    // Paste and duplicate below do the same.
    bind(label_keys::cut(), [this] {
        actions_.startNewStep();
        actions_.cut();
    });
    bind(label_keys::paste(), [this] {
        actions_.startNewStep();
        actions_.paste();
    });
    bind(label_keys::duplicate(), [this] {
        actions_.startNewStep();
        actions_.duplicate();
    });
    bind(label_keys::zoomIn(), actions_.zoomIn);
    bind(label_keys::zoomOut(), actions_.zoomOut);
    bind(label_keys::zoomReset(), actions_.zoomReset);

    canvas_->installEventFilter(this);
    // The application-wide filter sees presses on widgets other than the canvas too, such as the
    // panel's controls.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { actions_.startNewStep(); });
}

bool LabelEditingKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A press also arrives at the native window object, which is no widget and is left out. The
    // event itself is passed on.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        actions_.startNewStep();
    } else if (watched == canvas_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Commands are tried before typing; a key that neither takes goes on to the canvas.
        if (canvasKey(key->key(), key->modifiers()) || typeIntoPanel(*key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool LabelEditingKeys::canvasKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape) {
        actions_.clearSelection();
        return true;
    }
    // The keypad flag is dropped, so the Delete key on the number pad matches too.
    if (label_keys::deleteElement().contains(
            QKeySequence(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key))))) {
        actions_.startNewStep();
        actions_.deleteElement();
        return true;
    }
    const double step = (modifiers & Qt::ShiftModifier) ? kLargeNudgeMm : kNudgeMm;
    QPointF direction;
    switch (key) {
    case Qt::Key_Left:
        direction = {-1, 0};
        break;
    case Qt::Key_Right:
        direction = {1, 0};
        break;
    case Qt::Key_Up:
        direction = {0, -1};
        break;
    case Qt::Key_Down:
        direction = {0, 1};
        break;
    default:
        return false;
    }
    // Every nudge is a step of its own.
    actions_.startNewStep();
    // Left with Shift gives (-1, 0) times 5, a move of 5 mm to the left.
    actions_.nudge(direction * step);
    return true;
}

bool LabelEditingKeys::typeIntoPanel(const QKeyEvent &key)
{
    const QString text = key.text();
    // Keys such as Tab carry a control character as their text and fail the print test. Shift is
    // allowed, so capitals come through.
    const bool typing =
        !text.isEmpty() && text.front().isPrint() &&
        !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const auto *panels = typing ? screen_->findChild<DataInputContainer *>() : nullptr;
    QTextEdit *box = panels ? panels->typingTarget() : nullptr;
    if (!box)
        return false;
    // The focus moves before the character is sent. That focus change starts a new undo step, so
    // the typing does not join the previous edit.
    box->setFocus(Qt::OtherFocusReason);
    box->moveCursor(QTextCursor::End);
    // The box gets a copy of the event with the same text, so the first character is not lost. The
    // caller then swallows the original.
    QKeyEvent forwarded(key.type(), key.key(), key.modifiers(), text, key.isAutoRepeat(),
                        key.count());
    QCoreApplication::sendEvent(box, &forwarded);
    return true;
}
