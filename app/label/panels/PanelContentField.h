// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/InputHandles.h"

#include <QString>
#include <QWidget>

class PanelCaptionBox;
class PanelSectionTitle;
class QPushButton;
class QTextEdit;

// The "Content" part of an element panel: a caption box above a multi-line
// data box with centred text, and an "Add Field" button whose press does
// nothing. The box shows what was typed into the bound element's box (a new
// element's box is empty) and reports every change with the whole content.
class PanelContentField : public QWidget {
    Q_OBJECT
  public:
    // maxLength 0: no limit. A change that would exceed it is undone.
    explicit PanelContentField(int maxLength = 0, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &caption, const QString &addField);
    // Binds the box to an element's content holder (refilling it when the
    // holder or its content changed) and takes the element's pending focus
    // request.
    void bind(const ContentHolderRef &holder, const FocusHandleRef &focus);

    QTextEdit *textBox() const { return textBox_; }

  signals:
    void edited(const QString &content);

  private:
    void textChanged();
    void showContent(const QString &content);

    int maxLength_;
    PanelSectionTitle *title_;
    PanelCaptionBox *caption_;
    QTextEdit *textBox_;
    QPushButton *addField_;
    ContentHolderRef boundHolder_;
};
