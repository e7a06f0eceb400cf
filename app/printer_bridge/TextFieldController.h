// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// The text of an input field, kept apart from the widget so that logic can
// read and write it without a window. A bound field and the controller
// follow each other both ways.
class TextFieldController : public QObject {
    Q_OBJECT
  public:
    explicit TextFieldController(const QString &initialText = {}, QObject *parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString &text);

    // Shows the controller's text in the field and writes the user's edits back.
    void bind(QLineEdit *field);

  signals:
    void textChanged(const QString &text);

  private:
    QString text_;
};
