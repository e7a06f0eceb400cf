// SPDX-License-Identifier: Apache-2.0
// Pictures of the icon dialog (loading, failed, loaded with a category
// chosen) and of a label with icons and pictures: run under a display (for
// example xvfb-run) as
//   icon_screenshots <out-dir> <en|zh>
#include "composition/ElementActionsRegistration.h"
#include "elements/emoji/EmojiAlertDialogContainer.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/image/ImageTakeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/model/LabelModel.h"
#include "label/screen/LabelPrintScreen.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"
#include "support/LocalCatalogueService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

QByteArray sampleIcon(const char *name)
{
    QFile file(QStringLiteral(SAMPLE_CATALOGUE_DIR "/images/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A photograph-like picture: a gradient with a dark disc.
QString writePhoto(const QTemporaryDir &folder)
{
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 320);
    gradient.setColorAt(0, QColor(230, 230, 230));
    gradient.setColorAt(1, QColor(60, 60, 60));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(160, 160), 90, 90);
    painter.end();
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPEG");
    return path;
}

// Waits for a state to shoot; says so when it does not come.
template <typename Predicate> void awaitState(Predicate ready, const char *what)
{
    if (!QTest::qWaitFor(ready, 20000))
        qWarning("not reached within 20 s: %s", what);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        qCritical("usage: icon_screenshots <out-dir> <en|zh>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);
    AppStateRegistry registry;
    registerElementActions();
    Theme::install(application);
    Providers::languageProvider().changeLocale(language);

    QMainWindow window;
    ScaledUnits::instance().track(&window);
    auto *stack = new NavigationStack(new QWidget);
    window.setCentralWidget(stack);
    window.resize(1440, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto *screen = new LabelPrintScreen(100, 70);
    stack->push(screen);
    const auto shoot = [&](const char *name) {
        settle();
        window.grab().save(
            out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), language)));
    };

    // Loading: a service that takes the connection and never answers.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost);
    qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:" + QByteArray::number(silent.serverPort()));
    {
        EmojiProvider loading(labelModel());
        auto *dialog = new EmojiAlertDialogContainer(loading, screen);
        dialog->open();
        shoot("icons-dialog-loading");
        dialog->close();
    }

    // Failed: nothing listens.
    qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:9");
    {
        EmojiProvider failing(labelModel());
        auto *dialog = new EmojiAlertDialogContainer(failing, screen);
        dialog->open();
        awaitState([&failing] { return failing.emojiCategoryResponse().status != Status::LOADING; },
                   "the failed catalogue");
        shoot("icons-dialog-error");
        dialog->close();
    }

    // Loaded, with the second category chosen.
    const LocalCatalogueService service(QStringLiteral(SAMPLE_CATALOGUE_DIR));
    // The run's provider fetched the catalogue when the label screen opened,
    // before the service was there; this one fetches it now.
    EmojiProvider catalogue(labelModel());
    auto *dialog = new EmojiAlertDialogContainer(catalogue, screen);
    dialog->open();
    awaitState([&catalogue] { return !catalogue.emojiImageList().isEmpty(); }, "the catalogue");
    const QList<QPushButton *> categories =
        dialog->findChildren<QPushButton *>(QStringLiteral("emojiCategory"));
    if (categories.size() > 1)
        categories[1]->click();
    awaitState([&catalogue] { return catalogue.emojiImageList().size() == 6; }, "the icons");
    QTest::qWait(1500); // the cells' pictures
    shoot("icons-dialog-loaded");
    dialog->close();

    // A label with icons and pictures; one icon selected.
    catalogue.setEmojiWidget();
    const char *icons[] = {"cake.png", "local_shipping.png", "pets.png"};
    for (int i = 0; i < 3; ++i) {
        catalogue.generateEmojiItems(sampleIcon(icons[i]));
        labelModel().emoji.emojiCodeOffsets[i] = {20.0 + i * 90, 20};
        labelModel().emoji.updatedEmojiWidth[i] = 70.0 + i * 10;
    }
    QTemporaryDir folder;
    ImageTakeProvider::setImageChooser(
        [path = writePhoto(folder)](QWidget *, std::function<void(const ImageChoice &)> chosen) {
            chosen({{path}, std::nullopt});
        });
    QFuture<ImagePickOutcome> picked = Providers::imageTakeProvider().generateImageCode(screen);
    awaitState([&picked] { return picked.isFinished(); }, "the picture");
    labelModel().image.imageOffsets[0] = {350, 150};
    labelModel().image.updateImageSize[0] = 300;
    Providers::commonProvider().showBorderContainerFlag(ElementKind::Emoji, 1);
    shoot("icons-label");
    return 0;
}
