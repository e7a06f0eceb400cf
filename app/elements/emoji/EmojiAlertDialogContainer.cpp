// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/EmojiAlertDialogContainer.h"

#include "elements/emoji/CircularProgressIndicator.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/emoji/IconGridModel.h"
#include "elements/emoji/IconPictureLoader.h"
#include "server/AppException.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows the icon catalogue as a stack of pages and keeps it in step with the provider. Each change
// the provider announces runs follow(), which picks the page for the reply's status and, for a
// completed reply, rebuilds the category buttons and hands the icon list to the grid's model.
// Scrolling, resizing and new icons all end in askForShownPictures(), which tells the model the
// range of cells whose pictures are wanted. Taps go the other way: a category asks the provider
// for its icons, while an icon closes the dialog and leaves the download to the provider.
QString categoryStyle(bool selected)
{
    // The selected style's 1px border and 8px padding add up to the plain style's 9px padding, so
    // the text does not shift when the selection changes.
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
    // The area takes ownership of the content; with the resizable flag below, the content follows
    // the area's width, so no horizontal bar is needed.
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
    // takeAt() hands over the item, and deleting an item does not delete its widget, so the two
    // are disposed of separately. A stretch has no widget, just the item.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// One cell of the icon grid: its picture centred, a light background under
// the pointer.
class IconCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int gap = EmojiAlertDialogContainer::kGap;
        // Half of the gap comes off each edge: with a gap of 10 that is 5 a side, leaving 10
        // between the backgrounds of adjoining cells.
        const QRect cell = option.rect.adjusted(gap / 2, gap / 2, -gap / 2, -gap / 2);
        if (option.state & QStyle::State_MouseOver) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xEE, 0xEE, 0xEE));
            painter->drawRoundedRect(cell, 4, 4);
        }
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        // A cell whose picture is not there yet, or could not be had, keeps just its hover
        // background.
        if (picture.isNull())
            return;
        // Size in layout units, not pixels: a picture 160 pixels wide with a device pixel ratio of
        // 2 takes up 80 here. Centring by raw pixels would put it off the middle on high-density
        // screens.
        const QSize shown = picture.deviceIndependentSize().toSize();
        painter->drawPixmap(
            QRect(QPoint(), shown).translated(cell.center() - QRect(QPoint(), shown).center()),
            picture);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {EmojiAlertDialogContainer::kIconCellHeight,
                EmojiAlertDialogContainer::kIconCellHeight};
    }
};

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
    // One page shows at a time; follow() at the end of the constructor makes the first choice,
    // once all the pages exist.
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
        // The provider switches its reply to loading without notifying, so the dialog has to
        // refresh itself here; otherwise the error page would stay up until the new reply came.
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
    // The model belongs to the dialog, but it fetches through the provider's loader, which is not
    // tied to one opening of the dialog.
    iconModel_ = new IconGridModel(provider_.pictureLoader(), this);
    iconView_ = new QListView;
    iconView_->setObjectName(QStringLiteral("emojiIcons"));
    iconView_->setModel(iconModel_);
    iconView_->setItemDelegate(new IconCellDelegate(iconView_));
    iconView_->setViewMode(QListView::IconMode);
    iconView_->setMovement(QListView::Static);
    iconView_->setResizeMode(QListView::Adjust);
    // Lets the view take one cell's size as valid for all, instead of asking the delegate about
    // each icon.
    iconView_->setUniformItemSizes(true);
    iconView_->setSpacing(0);
    // A tap acts at once through clicked(), which is emitted without a selection too.
    iconView_->setSelectionMode(QAbstractItemView::NoSelection);
    iconView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    iconView_->verticalScrollBar()->setSingleStep(kIconCellHeight / 4);
    iconView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    iconView_->setFrameShape(QFrame::NoFrame);
    iconView_->setMouseTracking(true);
    iconView_->setStyleSheet(QStringLiteral("QListView { background: white; }"));
    // The room for the grid is the viewport's, which also changes when the scroll bar comes or
    // goes, so the filter watches the viewport and not the dialog.
    iconView_->viewport()->installEventFilter(this);
    connect(iconView_, &QListView::clicked, this, [this](const QModelIndex &index) {
        chooseIcon(index.data(IconGridModel::UrlRole).toString());
    });
    // Both signals are needed: the value changes on scrolling, while the range can change with a
    // new layout although the position stays put.
    connect(iconView_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &EmojiAlertDialogContainer::askForShownPictures);
    connect(iconView_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &EmojiAlertDialogContainer::askForShownPictures);
    row->addWidget(iconView_, 1);
    pages_->addWidget(catalogueView_);

    // Shown by follow() when the reply has none of the three handled statuses.
    emptyPage_ = new QWidget;
    pages_->addWidget(emptyPage_);
    content()->addWidget(catalogue);

    cancelButton_ = new QPushButton(DTexts().cancel());
    cancelButton_->setObjectName(QStringLiteral("emojiCancel"));
    cancelButton_->setFixedSize(111, 40);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    content()->addWidget(cancelButton_, 0, Qt::AlignRight);

    // The provider may have finished its request long before this dialog opened, and then no
    // signal would come; the direct call shows the state already reached. It must stay last,
    // because it uses the pages, labels and model created above.
    connect(&provider_, &ObservableState::changed, this, &EmojiAlertDialogContainer::follow);
    follow();
}

QString EmojiAlertDialogContainer::catalogueErrorText(const QString &failure)
{
    const DTexts texts;
    // A lost connection is recognised by comparing texts, so the message here must match the one
    // the failed request carries. Any other failure is shown in parentheses under the general
    // text.
    if (failure == FetchDataException(QStringLiteral("No Internet Connection")).toString())
        return texts.noInternetConnection();
    return texts.iconCatalogueFailed() + QStringLiteral("\n(") + failure + QLatin1Char(')');
}

QPoint EmojiAlertDialogContainer::cardPosition(QSize cardSize) const
{
    // The left inset gives way when the window is narrow: a card 640 wide in a window of 700
    // starts at 60, in one of 1000 at 130. A card larger than the window starts at 0, so its top
    // left corner stays visible.
    return {std::min(kLeftInset, std::max(0, width() - cardSize.width())),
            std::max(0, height() - cardSize.height())};
}

void EmojiAlertDialogContainer::follow()
{
    const EmojiProvider::CategoryResponse &reply = provider_.emojiCategoryResponse();
    // Each case returns, so the line after the switch is reached just for a status not listed.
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
        // The buttons are rebuilt on every notification, since the provider's signal does not say
        // what changed; the selected category, the names and the icons are all read afresh.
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
    // A copy, so the loop does not depend on the provider's list; a reply without data gives no
    // buttons.
    const QList<EmojiModelClass> categories =
        provider_.emojiCategoryResponse().data.value_or(QList<EmojiModelClass>());
    for (const EmojiModelClass &category : categories) {
        auto *button = new QPushButton(category.displayName(chinese));
        button->setObjectName(QStringLiteral("emojiCategory"));
        button->setProperty("category", category.en.value_or(QString()));
        // The first test keeps a category without an English name from counting as selected when
        // nothing is selected.
        const bool selected = category.en && category.en == provider_.selectedCategory();
        button->setProperty("selected", selected);
        button->setStyleSheet(categoryStyle(selected));
        // The English name is the key for fetching the icons, so a category without one is listed
        // but cannot be tapped.
        button->setEnabled(category.en.has_value());
        if (category.en) {
            // The handler needs its own copy of the name: the list that category refers to is gone
            // when this method returns.
            const QString name = *category.en;
            connect(button, &QPushButton::clicked, this,
                    [this, name] { provider_.getEmojiImageList(name); });
        }
        categoryColumn_->addWidget(button);
    }
    // Keeps the buttons at the top of the column. clearLayout() removes the stretch as well, so it
    // is added again on each rebuild.
    categoryColumn_->addStretch(1);
}

void EmojiAlertDialogContainer::showIcons()
{
    iconModel_->setIcons(provider_.emojiImageList());
    // A new list of the same length may leave the scroll bar's value and range as they were, so
    // its signals cannot be relied on to ask for the new pictures.
    askForShownPictures();
}

bool EmojiAlertDialogContainer::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it goes on to the base class, so the view still lays itself out
    // for the new size.
    if (watched == iconView_->viewport() && event->type() == QEvent::Resize)
        fitGrid();
    return OverlayDialog::eventFilter(watched, event);
}

void EmojiAlertDialogContainer::fitGrid()
{
    // The view wraps a row as if a hidden scroll bar were there, and a row
    // exactly as wide as the room wraps its last cell.
    int room = iconView_->viewport()->width() - 1;
    // A visible bar has already been taken out of the viewport's width; a hidden one has not, so
    // its width comes off here.
    if (!iconView_->verticalScrollBar()->isVisible())
        room -= iconView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                iconView_->verticalScrollBar());
    // With a hidden bar 14 wide and a viewport of 450, the room is 435 and a cell 108 wide, so
    // four cells take 432 and fit. The lower bound of 1 covers a viewport too narrow for any cell,
    // where the division gives zero or less.
    iconView_->setGridSize(QSize(std::max(1, room / kIconsPerRow), kIconCellHeight + kGap));
    askForShownPictures();
}

// The rows in view and the row below, from the scroll position: the cells are
// a fixed grid, so nothing needs laying out to know which they are.
void EmojiAlertDialogContainer::askForShownPictures()
{
    const int rowHeight = kIconCellHeight + kGap;
    const int top = iconView_->verticalScrollBar()->value();
    const int firstRow = top / rowHeight;
    const int lastRow = (top + iconView_->viewport()->height()) / rowHeight + 1;
    // Rows become cell numbers, both ends included. Scrolled to 250 with a viewport 600 high and
    // rows of 110, the first row is 2 and the last 7 + 1 = 8, so cells 8 to 35 are asked for. The
    // end may lie beyond the last icon.
    iconModel_->setShownRows(firstRow * kIconsPerRow, (lastRow + 1) * kIconsPerRow - 1);
}

void EmojiAlertDialogContainer::chooseIcon(const QString &url)
{
    // The download can outlast both the dialog and its parent. The parent is therefore held by a
    // guarded pointer, which turns null if it is destroyed, and the continuation runs in the
    // provider's context instead of the dialog's.
    const QPointer<QWidget> window(parentWidget());
    close();
    provider_.addIconFromCatalogue(url).then(&provider_, [window](bool added) {
        if (!added && window)
            DLoaders::showErrorToast(window, DTexts().iconDownloadFailed());
    });
}
