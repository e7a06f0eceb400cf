// SPDX-License-Identifier: Apache-2.0
#include "documents/CustomInputField.h"

#include "printer_bridge/TextFieldBinding.h"
#include "printer_bridge/TextFieldController.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {
constexpr int kLabelWidth = 110;
constexpr int kFieldHeight = 40;
} // namespace

// textField and the line edit are tied by bindTextField, while onChanged hears only what the user
// types: textEdited, unlike textChanged, stays quiet when code sets the text.
CustomInputField::CustomInputField(const QString &label, TextFieldController &textField,
                                   std::function<void(qint64)> onChanged, QWidget *parent)
    : QWidget(parent), label_(new QLabel(this)), field_(new QLineEdit(this))
{
    Theme::applyTextStyle(label_, Theme::TextStyle::MediumBody);
    label_->setFixedWidth(kLabelWidth);
    setLabel(label);
    field_->setFixedHeight(kFieldHeight);
    field_->setMaxLength(6);
    // A hint for on-screen keyboards only. It filters nothing, so wholeNumber() still has to cope
    // with letters.
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    bindTextField(textField, field_);
    connect(
        field_, &QLineEdit::textEdited, this,
        [onChanged = std::move(onChanged)](const QString &text) { onChanged(wholeNumber(text)); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_);
    row->addWidget(field_, 1);
}

void CustomInputField::setLabel(const QString &label)
{
    label_->setText(label + QLatin1Char(':'));
}

qint64 CustomInputField::wholeNumber(const QString &text)
{
    // At most 15 digits, so toLongLong() cannot overflow. "-12" gives -12; "1e3" and a lone "+"
    // give 0.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    return integer.match(text).hasMatch() ? text.toLongLong() : 0;
}
