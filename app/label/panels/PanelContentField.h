// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/InputHandles.h"

#include <QString>
#include <QWidget>

class PanelCaptionBox;
class PanelSectionTitle;
class QLabel;
class QPushButton;
class QTextEdit;

// The "Content" part of an element panel: a caption box above a multi-line
// data box with centred text, an optional note under it, and an "Add Field"
// button whose press does nothing. The box shows the bound element's content
// and reports every change with the whole content.
//
// Tab moves the focus out of the box. The box keeps no undo steps of its
// own: the undo and redo keys go on to the label screen, whose history puts
// the content back and the box shows it.
class PanelContentField : public QWidget {
    Q_OBJECT
  public:
    // What the box keeps of what is typed or pasted.
    enum class Content {
        FreeText,   // anything; Ctrl+Tab puts in a tab
        Lines,      // line breaks, no other control characters
        SingleLine, // no control characters at all; Enter does nothing
    };

    // maxLength 0: no limit. A change that would make the content longer
    // than the limit is undone (a longer content set from outside can still
    // be shortened).
    explicit PanelContentField(Content content, int maxLength = 0, QWidget *parent = nullptr);

    // `typed` without what a box of the given kind does not keep.
    static QString keptContent(const QString &typed, Content content);

    void setTexts(const QString &title, const QString &caption, const QString &addField);
    // Binds the box to an element: shows its content (unless the box shows
    // it already, so typing is not disturbed) and takes the element's
    // pending focus request. A null holder leaves the box unbound and empty.
    void bind(const ContentHolderRef &holder, const FocusHandleRef &focus,
              const QString &content = QString());
    // A line under the box (a reason the content is refused); empty hides it.
    void setNote(const QString &note);

    QTextEdit *textBox() const { return textBox_; }
    QLabel *note() const { return note_; }

  signals:
    void edited(const QString &content);
    // A change was undone because it made the content longer than the limit.
    void refusedAsTooLong();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void textChanged();
    void showContent(const QString &content, int cursorPosition = -1);

    Content content_;
    int maxLength_;
    PanelSectionTitle *title_;
    PanelCaptionBox *caption_;
    QTextEdit *textBox_;
    QLabel *note_;
    QPushButton *addField_;
    ContentHolderRef boundHolder_;
};
