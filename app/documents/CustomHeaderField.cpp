// SPDX-License-Identifier: Apache-2.0
#include "documents/CustomHeaderField.h"

#include "shell/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

// Stacks the title over the child and makes this widget the child's parent, so the child is
// destroyed with it and must not be null. The label holds the title's only copy, which is why
// title() reads it back.
CustomHeaderField::CustomHeaderField(const QString &title, QWidget *child, QWidget *parent)
    : QWidget(parent), title_(new QLabel(title, this))
{
    QColor colour(0x00, 0x43, 0x68);
    colour.setAlphaF(0.9);
    Theme::applyTextStyle(title_, Theme::TextStyle::SmallHeading, colour);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(title_);
    child->setParent(this);
    column->addWidget(child);
}

void CustomHeaderField::setTitle(const QString &title)
{
    title_->setText(title);
}

QString CustomHeaderField::title() const
{
    return title_->text();
}
