// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfImageViewSection.h"

#include "documents/DocumentErrorTexts.h"
#include "documents/ImagePreviewArea.h"
#include "documents/PdfProvider.h"
#include "documents/RotateImageBytes.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Shows the current page of a PDF with a crop button and page arrows. The arrows only ask the
// provider to move; its changed signal then runs refresh(), which picks a message, the loading
// picture, an early rendering or the encoded page. Encoded pages are decoded by showPage() on a
// worker thread and shown once back in the widget's thread. The shown page and its bytes are
// remembered, so a mere rotation needs no new decoding.
constexpr int kNavigatorWidth = 150;
const QSize kPreviewBox{800, 700};

QToolButton *arrow(QWidget *parent, const QString &name, bool forward)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    QIcon icon =
        Theme::tintedIcon(QStringLiteral(":/assets/icons/material/arrow_back.svg"), Theme::brand);
    // The next arrow is the back arrow mirrored left to right, taken at twice the displayed icon
    // size.
    if (forward)
        icon = QIcon(icon.pixmap(48, 48).transformed(QTransform().scale(-1, 1)));
    button->setIcon(icon);
    button->setIconSize({24, 24});
    button->setAutoRaise(true);
    return button;
}

} // namespace

PdfImageViewSection::PdfImageViewSection(PdfProvider &provider, QWidget *parent)
    : QWidget(parent), provider_(provider), view_(new ImagePreviewArea(this)),
      cropButton_(new QPushButton(this)), back_(arrow(this, QStringLiteral("previousPage"), false)),
      forward_(arrow(this, QStringLiteral("nextPage"), true)), pageBox_(new QLabel(this))
{
    view_->setObjectName(QStringLiteral("pdfPageView"));
    cropButton_->setObjectName(QStringLiteral("cropButton"));
    cropButton_->setMinimumSize(220, 44);
    // The click is passed on as a signal; the crop itself is left to whoever is connected.
    connect(cropButton_, &QPushButton::clicked, this, &PdfImageViewSection::cropRequested);
    connect(back_, &QToolButton::clicked, this, [this] { provider_.previousPage(); });
    connect(forward_, &QToolButton::clicked, this, [this] { provider_.nextPage(); });

    pageBox_->setObjectName(QStringLiteral("pageBox"));
    pageBox_->setAlignment(Qt::AlignCenter);
    pageBox_->setMinimumSize(48, 36);
    Theme::applyTextStyle(pageBox_, Theme::TextStyle::MediumBody);
    pageBox_->setStyleSheet(
        QStringLiteral("#pageBox { background: #E8ECEF; border-radius: 6px; }"));
    auto *navigator = new QWidget(this);
    navigator->setFixedWidth(kNavigatorWidth);
    auto *navigatorRow = new QHBoxLayout(navigator);
    navigatorRow->setContentsMargins(0, 0, 0, 0);
    navigatorRow->addWidget(back_);
    navigatorRow->addWidget(pageBox_, 1);
    navigatorRow->addWidget(forward_);

    auto *controls = new QHBoxLayout;
    controls->addWidget(cropButton_);
    controls->addStretch();
    controls->addWidget(navigator);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(view_);
    column->addLayout(controls);
    column->addStretch();

    connect(&provider_, &ObservableState::changed, this, &PdfImageViewSection::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &PdfImageViewSection::retranslate);
    retranslate();
}

// Refreshing as well renews a load failure message in the preview, which is also translated text.
void PdfImageViewSection::retranslate()
{
    cropButton_->setText(DTexts().cropPdf());
    refresh();
}

void PdfImageViewSection::refresh()
{
    const int page = provider_.currentPage();
    pageBox_->setText(QString::number(page));
    // Page numbers start at 1 but pageImage() counts from 0. On page 3 of 3, the image index is 2,
    // back is enabled and forward is not.
    back_->setEnabled(page > 1);
    forward_->setEnabled(page < provider_.pageCount());
    const bool usable = !provider_.isLoading() && !provider_.loadFailure();
    // Cropping waits for the encoded page; the early rendering of page 1 is not enough.
    cropButton_->setEnabled(usable && !provider_.pageImage(page - 1).isEmpty());
    if (provider_.loadFailure()) {
        view_->showMessage(DTexts().pdfCannotBeOpened() + QStringLiteral("\n") +
                           pdfLoadErrorText(*provider_.loadFailure()));
        // Page 0 matches no real page, so the next encoded page is decoded afresh instead of being
        // taken as already shown.
        shownPage_ = 0;
        shownBytes_.clear();
        return;
    }
    if (provider_.isLoading()) {
        view_->showLoading();
        shownPage_ = 0;
        shownBytes_.clear();
        return;
    }
    const QByteArray png = provider_.pageImage(page - 1);
    if (png.isEmpty()) {
        // Not encoded yet: the first page is shown from its rendering.
        if (page == 1 && !provider_.firstPagePreview().isNull()) {
            view_->showImage(provider_.firstPagePreview(), provider_.rotation());
            shownPage_ = 1;
        } else {
            view_->showLoading();
            shownPage_ = 0;
        }
        // With the bytes cleared, the comparison below fails once the encoded page arrives, and it
        // replaces the early rendering.
        shownBytes_.clear();
        return;
    }
    // This compares buffer addresses, not contents, which costs nothing for large pages. Copies of
    // a QByteArray share their buffer, and holding one in shownBytes_ keeps that address from
    // being reused. If only the rotation differs, the decoded picture is shown again at the new
    // angle.
    if (page == shownPage_ && png.constData() == shownBytes_.constData()) {
        if (view_->rotation() != provider_.rotation())
            view_->showImage(view_->image(), provider_.rotation());
        return;
    }
    showPage(page, png);
}

void PdfImageViewSection::showPage(int page, const QByteArray &png)
{
    // Records the latest request, so that a slower, older one can be recognised when it finishes.
    wantedPage_ = page;
    QPointer<PdfImageViewSection> self(this);
    QtConcurrent::run([png] {
        const QImage image = decodeUprightImage(png);
        // A page is shrunk but never enlarged here: 1600 × 700 is bounded to 800 × 700, which
        // differs, so it becomes 800 × 350, while 600 × 500 stays as it is.
        return image.size().boundedTo(kPreviewBox) == image.size()
                   ? image
                   : image.scaled(kPreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    })
        .then(this,
              [this, page, png](const QImage &image) {
                  // If page 3 is requested while page 2 is decoding, page 2 no longer matches and
                  // is dropped. The second test covers moves that refresh() handled without
                  // calling showPage(), which leave wantedPage_ unchanged.
                  if (page != wantedPage_ || page != provider_.currentPage())
                      return; // another page was chosen meanwhile
                  shownPage_ = page;
                  shownBytes_ = png;
                  // The rotation is read now, not when decoding began, so a turn made in between
                  // is respected.
                  view_->showImage(image, provider_.rotation());
              })
        .onFailed(this, [this, page](const std::exception &) {
            // A failure of a page that has since been replaced by another request must not cover
            // the newer one.
            if (page == wantedPage_)
                view_->showMessage(DTexts().pdfCannotBeOpened());
        });
}
