// SPDX-License-Identifier: Apache-2.0
#include "templates/SaveInputDialog.h"

#include "shell/AppStateRegistry.h"
#include "shell/DTexts.h"
#include "templates/SaveFunctionProvider.h"
#include "templates/TemplateToasts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace {

// Shows an overlay in which the label is named and stored as a template, leaving the storing to
// the shared SaveFunctionProvider. Each edit of the name goes straight into the provider's
// enteredName, which fills the box of the next dialog. Update and Save Local both close the
// dialog, start the provider's operation and pass its future to toastThenRefresh, which reports
// the outcome and reloads the template list.
SaveFunctionProvider &provider()
{
    return AppStateRegistry::current().get<SaveFunctionProvider>();
}

// A centred name box that keeps its hint while it has the focus and is
// empty (Qt leaves the hint out of a centred box with the focus).
class NameBox : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        // Without the focus Qt paints the hint itself, so painting it here as well would put it
        // down twice.
        if (!text().isEmpty() || !hasFocus() || placeholderText().isEmpty())
            return;
        QStyleOptionFrame option;
        initStyleOption(&option);
        // The hint is centred in the contents rectangle less the text margins.
        const QRect area = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
        QPainter painter(this);
        painter.setPen(palette().placeholderText().color());
        painter.drawText(area, Qt::AlignCenter,
                         fontMetrics().elidedText(placeholderText(), Qt::ElideRight, area.width()));
    }
};

// The toast goes to the window, which outlives the screen and the dialog.
void toastThenRefresh(QWidget *context, QFuture<TemplateOutcome> future,
                      TemplateOperation operation)
{
    // The pointer turns null if the window is destroyed while the worker is busy; the toast is
    // then left out, but the list is still reloaded.
    QPointer<QWidget> window = context->window();
    // With the provider as context the continuation runs in the provider's thread rather than on
    // the worker, so it may touch widgets.
    future.then(&provider(), [window, operation](const TemplateOutcome &outcome) {
        if (window)
            showTemplateToast(window, operation, outcome);
        // An empty name left the database as it was; other failures still reload the list.
        if (outcome.status != TemplateOutcome::Status::EmptyName)
            provider().loadData();
    });
}

} // namespace

SaveInputDialog::SaveInputDialog(QWidget *screen, const QImage &picture, int widthMm, int heightMm,
                                 int templateId, const QString &templateSource)
    : OverlayDialog(screen), picture_(picture), widthMm_(widthMm), heightMm_(heightMm),
      templateId_(templateId)
{
    const DTexts texts;
    name_ = new NameBox(card());
    name_->setObjectName(QStringLiteral("templateNameBox"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setPlaceholderText(texts.enterTheModelName());
    name_->setFrame(false);
    name_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: #F5F5F5; }"));
    name_->setMinimumWidth(320);
    // The name Save Local would use stands in the box, ready to be typed over.
    name_->setText(provider().enteredName.value_or(QString()));
    name_->selectAll();
    // Connected after the box is filled, so restoring the name does not write it back. Clearing
    // the box stores an empty string, not a missing value.
    connect(name_, &QLineEdit::textChanged, this,
            [](const QString &text) { provider().enteredName = text; });

    // The comparison is exact: for any source but "Local" the left button only closes the dialog,
    // and templateId_ goes unused.
    const bool fromTemplate = templateSource == QLatin1String("Local");
    left_ = new QPushButton(fromTemplate ? texts.update() : texts.cancel(), card());
    left_->setProperty("variant", "outlined");
    saveLocal_ = new QPushButton(texts.saveLocal(), card());
    if (fromTemplate)
        connect(left_, &QPushButton::clicked, this, &SaveInputDialog::update);
    else
        connect(left_, &QPushButton::clicked, this, &QWidget::close);
    connect(saveLocal_, &QPushButton::clicked, this, &SaveInputDialog::saveLocal);
    setDefaultButton(saveLocal_);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left_, 1);
    row->addWidget(saveLocal_, 1);
    content()->addWidget(name_);
    content()->addSpacing(8);
    content()->addLayout(row);
    setFocusProxy(name_);
}

void SaveInputDialog::update()
{
    QWidget *context = parentWidget();
    close();
    toastThenRefresh(context, provider().localUpdateContainerData(templateId_, picture_),
                     TemplateOperation::Update);
}

void SaveInputDialog::saveLocal()
{
    QWidget *context = parentWidget();
    close();
    // A name made only of blanks becomes empty here and is turned down by the provider.
    const QString name = name_->text().trimmed();
    toastThenRefresh(context,
                     provider().localSaveContainerData(picture_, widthMm_, heightMm_, name),
                     TemplateOperation::Save);
}

void saveInputDialog(QWidget *screen, const QImage &picture, int widthMm, int heightMm,
                     int templateId, const QString &templateSource)
{
    (new SaveInputDialog(screen, picture, widthMm, heightMm, templateId, templateSource))->open();
}
