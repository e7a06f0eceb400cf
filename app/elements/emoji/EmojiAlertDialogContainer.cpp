// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/EmojiAlertDialogContainer.h"

#include "elements/emoji/CircularProgressIndicator.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/image/ElementPictureDecoding.h"
#include "server/AppException.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString categoryStyle(bool selected)
{
    return selected ? QStringLiteral("QPushButton { background: white; color: #1F1F1F;"
                                     " border: 1px solid #2196F3; border-radius: 8px;"
                                     " padding: 8px; text-align: left; }")
                    : QStringLiteral("QPushButton { background: white; color: #1F1F1F;"
                                     " border: none; padding: 9px; text-align: left; }"
                                     " QPushButton:disabled { color: #9E9E9E; }");
}

QScrollArea *scrollingColumn(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    content->setStyleSheet(QStringLiteral("background: white;"));
    return area;
}

// Takes every widget out of a layout; they go once the current event is
// handled (a tap inside one of them may be what rebuilt the view).
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

EmojiAlertDialogContainer::EmojiAlertDialogContainer(QWidget *context)
    : EmojiAlertDialogContainer(Providers::emojiProvider(), context)
{
}

EmojiAlertDialogContainer::EmojiAlertDialogContainer(EmojiProvider &provider, QWidget *context)
    : OverlayDialog(context), provider_(provider)
{
    setObjectName(QStringLiteral("emojiDialog"));
    content()->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    content()->setSpacing(kGap);

    auto *catalogue = new QWidget;
    catalogue->setFixedSize(kContentEdge, kContentEdge);
    pages_ = new QStackedLayout(catalogue);

    loadingPage_ = new QWidget;
    auto *loadingColumn = new QVBoxLayout(loadingPage_);
    auto *indicator = new CircularProgressIndicator;
    indicator->setObjectName(QStringLiteral("emojiLoading"));
    loadingColumn->addWidget(indicator, 0, Qt::AlignCenter);
    pages_->addWidget(loadingPage_);

    errorPage_ = new QWidget;
    auto *errorColumn = new QVBoxLayout(errorPage_);
    errorColumn->addStretch(1);
    errorLabel_ = new QLabel;
    errorLabel_->setObjectName(QStringLiteral("emojiError"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setWordWrap(true);
    errorColumn->addWidget(errorLabel_);
    errorColumn->addSpacing(kGap);
    retryButton_ = new QPushButton;
    retryButton_->setObjectName(QStringLiteral("emojiRetry"));
    retryButton_->setMinimumSize(111, 40);
    // A failed catalogue is asked for again only when the user says so.
    connect(retryButton_, &QPushButton::clicked, this, [this] {
        provider_.fetchEmojiCategoriesApi();
        follow();
    });
    errorColumn->addWidget(retryButton_, 0, Qt::AlignCenter);
    errorColumn->addStretch(1);
    pages_->addWidget(errorPage_);

    catalogueView_ = new QWidget;
    auto *row = new QHBoxLayout(catalogueView_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *categories = new QWidget;
    categoryColumn_ = new QVBoxLayout(categories);
    categoryColumn_->setContentsMargins(4, 4, 4, 4);
    categoryColumn_->setSpacing(4);
    auto *categoryArea = scrollingColumn(categories);
    categoryArea->setObjectName(QStringLiteral("emojiCategories"));
    categoryArea->setFixedWidth(kCategoryWidth);
    row->addWidget(categoryArea);
    auto *icons = new QWidget;
    auto *iconColumn = new QVBoxLayout(icons);
    iconColumn->setContentsMargins(kGap, kGap, kGap, kGap);
    iconGrid_ = new QGridLayout;
    iconGrid_->setSpacing(kGap);
    iconColumn->addLayout(iconGrid_);
    iconColumn->addStretch(1);
    auto *iconArea = scrollingColumn(icons);
    iconArea->setObjectName(QStringLiteral("emojiIcons"));
    row->addWidget(iconArea, 1);
    pages_->addWidget(catalogueView_);

    emptyPage_ = new QWidget;
    pages_->addWidget(emptyPage_);
    content()->addWidget(catalogue);

    cancelButton_ = new QPushButton(DTexts().cancel());
    cancelButton_->setObjectName(QStringLiteral("emojiCancel"));
    cancelButton_->setFixedSize(111, 40);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    content()->addWidget(cancelButton_, 0, Qt::AlignRight);

    connect(&provider_, &ObservableState::changed, this, &EmojiAlertDialogContainer::follow);
    follow();
}

QString EmojiAlertDialogContainer::catalogueErrorText(const QString &failure)
{
    const DTexts texts;
    if (failure == FetchDataException(QStringLiteral("No Internet Connection")).toString())
        return texts.noInternetConnection();
    return texts.iconCatalogueFailed() + QStringLiteral("\n(") + failure + QLatin1Char(')');
}

QPoint EmojiAlertDialogContainer::cardPosition(QSize cardSize) const
{
    return {std::min(kLeftInset, std::max(0, width() - cardSize.width())),
            std::max(0, height() - cardSize.height())};
}

void EmojiAlertDialogContainer::follow()
{
    const EmojiProvider::CategoryResponse &reply = provider_.emojiCategoryResponse();
    switch (reply.status) {
    case Status::LOADING:
        pages_->setCurrentWidget(loadingPage_);
        return;
    case Status::ERROR:
        errorLabel_->setText(catalogueErrorText(reply.message.value_or(QString())));
        retryButton_->setText(DTexts().retry());
        pages_->setCurrentWidget(errorPage_);
        setDefaultButton(retryButton_);
        return;
    case Status::COMPLETED:
        showCategories();
        showIcons();
        pages_->setCurrentWidget(catalogueView_);
        return;
    }
    pages_->setCurrentWidget(emptyPage_);
}

void EmojiAlertDialogContainer::showCategories()
{
    clearLayout(categoryColumn_);
    const bool chinese = DTexts().isChinese();
    const QList<EmojiModelClass> categories =
        provider_.emojiCategoryResponse().data.value_or(QList<EmojiModelClass>());
    for (const EmojiModelClass &category : categories) {
        auto *button = new QPushButton(category.displayName(chinese));
        button->setObjectName(QStringLiteral("emojiCategory"));
        button->setProperty("category", category.en.value_or(QString()));
        const bool selected = category.en && category.en == provider_.selectedCategory();
        button->setProperty("selected", selected);
        button->setStyleSheet(categoryStyle(selected));
        button->setEnabled(category.en.has_value());
        if (category.en) {
            const QString name = *category.en;
            connect(button, &QPushButton::clicked, this,
                    [this, name] { provider_.getEmojiImageList(name); });
        }
        categoryColumn_->addWidget(button);
    }
    categoryColumn_->addStretch(1);
}

void EmojiAlertDialogContainer::showIcons()
{
    const QList<EmojiModelClass> &icons = provider_.emojiImageList();
    if (icons == shownIcons_ && iconGrid_->count() == icons.size())
        return;
    shownIcons_ = icons;
    clearLayout(iconGrid_);
    for (qsizetype i = 0; i < icons.size(); ++i) {
        const QString url = icons[i].icon;
        auto *cell = new QToolButton;
        cell->setObjectName(QStringLiteral("emojiIconCell"));
        cell->setProperty("url", url);
        cell->setFixedHeight(kIconCellHeight);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cell->setIconSize(QSize(kIconCellHeight - 10, kIconCellHeight - 10));
        cell->setAutoRaise(true);
        cell->setToolTip(icons[i].displayName(DTexts().isChinese()));
        connect(cell, &QToolButton::clicked, this, [this, url] { chooseIcon(url); });
        iconGrid_->addWidget(cell, int(i / kIconsPerRow), int(i % kIconsPerRow));
        loadPicture(cell, url);
    }
    for (int column = 0; column < kIconsPerRow; ++column)
        iconGrid_->setColumnStretch(column, 1);
}

void EmojiAlertDialogContainer::loadPicture(QToolButton *cell, const QString &url)
{
    const auto show = [](QToolButton *target, const QImage &image) {
        if (!image.isNull())
            target->setIcon(QPixmap::fromImage(image));
    };
    if (pictures_.contains(url)) {
        show(cell, pictures_.value(url));
        return;
    }
    // The provider lives for the run: a reply may come after the dialog closed.
    const QPointer<QToolButton> target(cell);
    const QPointer<EmojiAlertDialogContainer> dialog(this);
    repository_.downloadImage(url)
        .then(QtFuture::Launch::Async,
              [](const QByteArray &bytes) { return decodeElementPicture(bytes).image; })
        .then(&provider_,
              [dialog, target, url, show](const QImage &image) {
                  if (dialog)
                      dialog->pictures_.insert(url, image);
                  if (target)
                      show(target, image);
              })
        .onFailed(&provider_, [url](const std::exception &failure) {
            qDebug().noquote() << QStringLiteral("Error loading icon picture ") + url +
                                      QStringLiteral(": ") + QString::fromUtf8(failure.what());
        });
}

void EmojiAlertDialogContainer::chooseIcon(const QString &url)
{
    const QPointer<QWidget> window(parentWidget());
    close();
    provider_.addIconFromCatalogue(url).then(&provider_, [window](bool added) {
        if (!added && window)
            DLoaders::showErrorToast(window, DTexts().iconDownloadFailed());
    });
}
