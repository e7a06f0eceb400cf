// SPDX-License-Identifier: Apache-2.0
#include "label/panels/PanelContentField.h"

#include "label/LabelShortcuts.h"
#include "label/panels/PanelWidgets.h"
#include "shell/Theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Edits an element's text in a plain-text box and keeps the box and the bound holder's text in
// step. bind() brings content in from outside; textChanged() takes what was typed, refuses it or
// filters it, stores it in the holder and emits edited(). Content set by the program goes through
// showContent(), which blocks the box's signals so that it does not come back as typing. Free text
// keeps every character, Lines drops control characters except the line feed, and SingleLine drops
// them all.
bool keeps(QChar c, PanelContentField::Content content)
{
    using Content = PanelContentField::Content;
    if (content == Content::FreeText || c.category() != QChar::Other_Control)
        return true;
    return content == Content::Lines && c == QLatin1Char('\n');
}

// Checks the platform's standard keys as well as the label's own, so neither set can act on the
// box.
bool isHistoryKey(const QKeyEvent &key)
{
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo))
        return true;
    const QKeySequence pressed(key.keyCombination());
    return label_keys::undo().contains(pressed) || label_keys::redo().contains(pressed);
}

} // namespace

PanelContentField::PanelContentField(Content content, int maxLength, QWidget *parent)
    : QWidget(parent), content_(content), maxLength_(maxLength),
      title_(new PanelSectionTitle(
          QStringLiteral(":/assets/icons/label_section/material/notes.svg"), this)),
      caption_(new PanelCaptionBox(this)), textBox_(new QTextEdit(this)), note_(new QLabel(this)),
      addField_(new QPushButton(this))
{
    textBox_->setAcceptRichText(false);
    textBox_->setTabChangesFocus(true);
    // The label's history is the one road back: a history of the box's own
    // would undo into states the label never had.
    textBox_->setUndoRedoEnabled(false);
    textBox_->setFixedHeight(100);
    textBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // The filter lets this widget see the box's key events before the box handles them.
    textBox_->installEventFilter(this);
    note_->setWordWrap(true);
    Theme::applyTextStyle(note_, Theme::TextStyle::LargeLabel, Theme::error);
    note_->hide();
    addField_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(title_);
    layout->addWidget(caption_);
    layout->addWidget(textBox_);
    layout->addWidget(note_);
    layout->addWidget(addField_);
    connect(textBox_, &QTextEdit::textChanged, this, &PanelContentField::textChanged);
}

// "A", tab, "B", line feed, "C" becomes "ABC" for SingleLine, keeps the line feed for Lines and
// stays whole for FreeText.
QString PanelContentField::keptContent(const QString &typed, Content content)
{
    QString kept;
    kept.reserve(typed.size());
    for (QChar c : typed) {
        if (keeps(c, content))
            kept.append(c);
    }
    return kept;
}

void PanelContentField::setTexts(const QString &title, const QString &caption,
                                 const QString &addField)
{
    title_->setText(title);
    caption_->setText(caption);
    addField_->setText(addField);
}

void PanelContentField::setNote(const QString &note)
{
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

void PanelContentField::bind(const ContentHolderRef &holder, const FocusHandleRef &focus,
                             const QString &content)
{
    // Without a holder the box is emptied, and textChanged() then ignores typing.
    const QString shown = holder ? content : QString();
    // When the box already shows this holder's content, nothing is set again, so the cursor stays
    // where the user left it.
    if (holder != boundHolder_ || shown != textBox_->toPlainText()) {
        boundHolder_ = holder;
        // textChanged() compares against this text, so it has to match what the box is about to
        // show.
        if (holder)
            holder->text = shown;
        showContent(shown);
    }
    // The box is the timer's context object, so the call is dropped if the box is deleted before
    // it runs.
    if (focus && focus->takeFocusRequest()) {
        // The panel may only just have been created; focus once it is shown.
        // All of the content is selected, so typing replaces it.
        QTimer::singleShot(0, textBox_, [box = textBox_] {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        });
    }
}

void PanelContentField::showContent(const QString &content, int cursorPosition)
{
    const QSignalBlocker blocker(textBox_);
    textBox_->setPlainText(content);
    textBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    QTextCursor cursor = textBox_->textCursor();
    // A position outside the content puts the cursor at the end.
    if (cursorPosition >= 0 && cursorPosition <= content.size())
        cursor.setPosition(cursorPosition);
    else
        cursor.movePosition(QTextCursor::End);
    textBox_->setTextCursor(cursor);
}

void PanelContentField::textChanged()
{
    if (!boundHolder_)
        return;
    const QString typed = textBox_->toPlainText();
    const QString kept = keptContent(typed, content_);
    const QString before = boundHolder_->text;
    // Only growth is refused, so a text already over the limit can still be shortened: with a
    // limit of 10 and 12 characters present, 11 are accepted and 13 refused. The filtered text is
    // measured, so dropped characters do not count. A limit of 0 or less means none.
    if (maxLength_ > 0 && kept.size() > maxLength_ && kept.size() > before.size()) {
        showContent(before);
        emit refusedAsTooLong();
        return;
    }
    if (kept != typed) {
        // What was left out before the cursor moves it back as far.
        const int cursor = textBox_->textCursor().position();
        // For "ab", tab, "cd" in a SingleLine box with the cursor at 4, the part before it keeps 3
        // characters, so the cursor lands at 3 in "abcd", still behind the "c".
        const int keptBeforeCursor = int(keptContent(typed.left(cursor), content_).size());
        showContent(kept, keptBeforeCursor);
    }
    // Reached, for example, when a pasted tab was the only change and has just been filtered out;
    // listeners hear nothing.
    if (kept == before)
        return;
    // Stored before the signal, so a listener that calls bind() with this content finds box and
    // holder in agreement.
    boundHolder_->text = kept;
    emit edited(kept);
}

bool PanelContentField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != textBox_)
        return QWidget::eventFilter(watched, event);
    // Qt sends this event before it looks up shortcuts. The box would accept it for its editing
    // keys, and an accepted key no longer triggers a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        // Left unaccepted, the key goes on to the label screen's shortcuts.
        if (isHistoryKey(*static_cast<QKeyEvent *>(event)))
            return true;
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A history key that no shortcut took arrives here as a press and stops before the box.
        if (isHistoryKey(*key))
            return true;
        // Plain Tab moves the focus, so Ctrl+Tab is the way to type a tab. The other content kinds
        // would filter it out again.
        if (content_ == Content::FreeText && key->key() == Qt::Key_Tab &&
            key->modifiers() == Qt::ControlModifier) {
            textBox_->insertPlainText(QStringLiteral("\t"));
            return true;
        }
        // Stops the line break before it enters the box; one that is pasted is removed in
        // textChanged().
        if (content_ == Content::SingleLine &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
