// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QString>

// The text of an input field, kept apart from the widget so that logic can
// read and write it without a window. A field bound to it
// (printer_bridge/TextFieldBinding.h) and the controller follow each other
// both ways.
class TextFieldController : public QObject {
    Q_OBJECT
  public:
    explicit TextFieldController(const QString &initialText = {}, QObject *parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString &text);

  signals:
    void textChanged(const QString &text);

  private:
    QString text_;
};
