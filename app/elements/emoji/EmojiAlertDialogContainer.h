// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/OverlayDialog.h"

#include <QString>

class EmojiProvider;
class IconGridModel;
class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// The icon dialog: the catalogue (loading, its error text with Retry, or the
// categories beside the icons of the selected one) above a Cancel button.
// Tapping a category shows its icons; tapping an icon closes the dialog and
// adds an icon element with its picture (a failed download is told in a
// toast). It follows EmojiProvider and sits at the bottom left of the window.
// The grid is a list view over IconGridModel: only the pictures of the rows in
// view and the row below are fetched (through the provider's picture loader).
class EmojiAlertDialogContainer : public OverlayDialog {
    Q_OBJECT
  public:
    static constexpr int kContentEdge = 600;
    static constexpr int kPadding = 20;
    static constexpr int kLeftInset = 130;
    static constexpr int kCategoryWidth = 150;
    static constexpr int kIconsPerRow = 4;
    static constexpr int kIconCellHeight = 100;
    static constexpr int kGap = 10;

    explicit EmojiAlertDialogContainer(QWidget *context);
    EmojiAlertDialogContainer(EmojiProvider &provider, QWidget *context);

    // The text shown for a failed category request, in the current language.
    static QString catalogueErrorText(const QString &failure);

  protected:
    QPoint cardPosition(QSize cardSize) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void follow();
    void showCategories();
    void showIcons();
    void fitGrid();
    void askForShownPictures();
    void chooseIcon(const QString &url);

    EmojiProvider &provider_;
    QStackedLayout *pages_;
    QWidget *loadingPage_;
    QWidget *errorPage_;
    QLabel *errorLabel_;
    QPushButton *retryButton_;
    QWidget *catalogueView_;
    QWidget *emptyPage_;
    QVBoxLayout *categoryColumn_;
    QListView *iconView_;
    IconGridModel *iconModel_;
    QPushButton *cancelButton_;
};
