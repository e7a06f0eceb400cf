// SPDX-License-Identifier: Apache-2.0
// The image element: the choice of its picture, the placeholder, the
// resize clamp, and how its picture file is drawn.
#include "composition/ElementActionsRegistration.h"
#include "composition/ElementKindRegistration.h"
#include "elements/image/ElementPictureDecoding.h"
#include "elements/image/ImageTakeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelDrawing.h"
#include "label/model/LabelModel.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"
#include "support/EncodedPicture.h"
#include "support/ExifOrientation.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A square PNG file, black in the middle half, white around it.
QString writePicture(const QTemporaryDir &folder, const QString &name, int edge)
{
    // Integer division sets the black square: with edge 40 it covers pixels 10 to 29, so it is 20
    // wide.
    QImage image(edge, edge, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting has finished before
    // the image is saved.
    QPainter(&image).fillRect(edge / 4, edge / 4, edge / 2, edge / 2, Qt::black);
    const QString path = folder.filePath(name);
    // A failed save gives an empty path instead of the name of a file that does not exist.
    return image.save(path, "PNG") ? path : QString();
}

// Counts the dark pixels of a canvas picture inside an area.
int darkIn(const QImage &canvas, const QRect &area)
{
    // The area must lie inside the canvas. QRect's bottom() and right() are the last row and
    // column within it, hence the <= in both loops.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(canvas.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// A chooser that answers with what the test says, at once or later.
struct ChooserStub {
    // Default-constructed, it carries neither paths nor an error, which the provider reports as
    // Cancelled.
    ImageChoice answer;
    bool deferred = false;
    int asked = 0;
    // Filled only when deferred is set; the test then calls it itself to choose the moment of the
    // answer. Another request overwrites it.
    std::function<void(const ImageChoice &)> pending;

    void install()
    {
        // The installed function keeps a pointer to this stub, so the stub must stay at its
        // address for as long as the chooser is installed.
        ImageTakeProvider::setImageChooser(
            [this](QWidget *, std::function<void(const ImageChoice &)> chosen) {
                ++asked;
                if (deferred)
                    pending = std::move(chosen);
                else
                    chosen(answer);
            });
    }
};

// Runs the event loop while waiting, so work that finishes through queued events can complete.
// After 20 seconds it returns a default T, because result() on an unfinished future would block
// the test for good.
template <typename T> T settledResult(QFuture<T> future)
{
    if (!QTest::qWaitFor([&future] { return future.isFinished(); }, 20000))
        return T{};
    return future.result();
}

} // namespace

// Each test builds its own provider over the shared model_, lets the stub answer the picture
// request, then checks both the outcome and the model's lists and flags.
class ImageElementTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before all tests; the registrations are not repeated by init().
    void initTestCase()
    {
        registerElementKinds();
        registerElementPictureDecoding();
        QVERIFY(folder_.isValid());
    }

    // Qt Test calls this before every test function and every data row, so no elements, answers or
    // request counts carry over. Both members are assigned in place, which keeps the address
    // captured by the chooser valid.
    void init()
    {
        model_ = LabelModel{};
        chooser_ = ChooserStub{};
        chooser_.install();
    }

    // Takes the stub's function out while the stub still exists, so no chooser is left pointing
    // into a destroyed test object.
    void cleanupTestCase() { ImageTakeProvider::setImageChooser({}); }

    // The element comes with its picture: a cancelled choice adds nothing
    // and leaves the selection as it was.
    void aCancelledChoiceChangesNothing()
    {
        ImageTakeProvider images(model_);
        CommonFunctionProvider selection(model_);
        model_.shape.append({});
        model_.shape.showFigureWidget = true;
        selection.showBorderContainerFlag(ElementKind::Shape, 0);
        QSignalSpy notified(&images, &ObservableState::changed);

        const ImagePickOutcome outcome = settledResult(images.generateImageCode());
        QCOMPARE(outcome.kind, ImagePickOutcome::Kind::Cancelled);
        // Listeners are notified once even though nothing was chosen.
        QCOMPARE(notified.size(), 1);
        QCOMPARE(model_.image.size(), 0);
        QCOMPARE(model_.image.selectedImageCodeIndex, -1);
        QVERIFY(model_.shape.shapeBorderFlag);
        QVERIFY(!model_.image.imageBorderFlag);
    }

    // A placeholder that came with a label (never drawn, never found under
    // the pointer) stays one until a picture is chosen for it.
    void aPlaceholderIsNeitherDrawnNorFound()
    {
        model_.image.append({});
        model_.image.showImageWidget = true;
        for (const PlacedElement &placed : placeElements(model_))
            QVERIFY(placed.element.kind != ElementKind::Image);
        // Finding nothing and finding an element of another kind both pass; only an image hit
        // fails.
        const auto hit = elementAt(model_, {700, 700}, {50, 50});
        QVERIFY(!hit || hit->element.kind != ElementKind::Image);

        chooser_.answer.paths = {writePicture(folder_, "for-placeholder.png", 40)};
        ImageTakeProvider images(model_);
        // selectImage counts from one: 1 fills the entry at index 0. The list still holds a single
        // path afterwards, so the placeholder is filled and no second element is added.
        QCOMPARE(settledResult(images.selectImage(1)).kind, ImagePickOutcome::Kind::Placed);
        QCOMPARE(model_.image.imageCodes.toList(), QList<QString>{chooser_.answer.paths.first()});
        QCOMPARE(model_.image.selectedImageCodeIndex, 0);
        QVERIFY(model_.image.imageBorderFlag);
    }

    void ofThreeChosenPicturesTheFirstIsTaken()
    {
        chooser_.answer.paths = {writePicture(folder_, "first.png", 40),
                                 writePicture(folder_, "second.png", 40),
                                 writePicture(folder_, "third.png", 40)};
        ImageTakeProvider images(model_);
        // Set beforehand so that the last check proves that placing a picture takes the border off
        // another kind of element.
        model_.emoji.emojiBorderFlag = true;
        const ImagePickOutcome outcome = settledResult(images.generateImageCode());
        QCOMPARE(outcome.kind, ImagePickOutcome::Kind::Placed);
        QCOMPARE(chooser_.asked, 1);
        QCOMPARE(model_.image.imageCodes.toList(), QList<QString>{chooser_.answer.paths.first()});
        QVERIFY(model_.image.showImageWidget);
        QVERIFY(model_.image.imageBorderFlag);
        QVERIFY(!model_.emoji.emojiBorderFlag);
    }

    void theHandleResizesTheSelectedImageToNoLessThanFifty()
    {
        chooser_.answer.paths = {writePicture(folder_, "resized.png", 40)};
        ImageTakeProvider images(model_);
        // The same file is chosen twice and gives two separate elements; the second, at index 1,
        // ends up selected.
        settledResult(images.generateImageCode());
        settledResult(images.generateImageCode());
        QCOMPARE(model_.image.imageOffsets[1], QPointF(0, 10));
        QSignalSpy notified(&images, &ObservableState::changed);
        images.handleResizeGesture({-70, 40}, 0); // not the selected one
        QCOMPARE(model_.image.updateImageSize[0], 100.0);
        // Only the horizontal movement counts: 100 - 70 = 30, which is raised to 50. The next
        // gesture starts from that clamped size, so 50 + 30 = 80.
        images.handleResizeGesture({-70, 40}, 1);
        QCOMPARE(model_.image.updateImageSize[1], 50.0);
        images.handleResizeGesture({30, 0}, 1);
        QCOMPARE(model_.image.updateImageSize[1], 80.0);
        // The gesture on the unselected image changed no size but still notified, so all three
        // calls count.
        QCOMPARE(notified.size(), 3);

        model_.image.imageBorderFlag = true;
        // An index past the end removes nothing, yet the border is still cleared.
        images.deleteImageCode(5);
        QCOMPARE(model_.image.size(), 2);
        QVERIFY(!model_.image.imageBorderFlag);
        images.deleteImageCode(0);
        QCOMPARE(model_.image.updateImageSize.toList(), QList<double>{80.0});
        QCOMPARE(model_.image.selectedImageCodeIndex, 1);
    }

    void thePictureIsDrawnInItsBoxAndAFileGoneLeavesItEmpty()
    {
        // This test deletes its picture, so it keeps it in a folder of its own, apart from the
        // shared one.
        QTemporaryDir own;
        chooser_.answer.paths = {writePicture(own, "picture.png", 40)};
        ImageTakeProvider images(model_);
        QCOMPARE(settledResult(images.generateImageCode()).kind, ImagePickOutcome::Kind::Placed);
        // A 40-pixel picture in a 100-unit box is not enlarged: centred at
        // (5 + 50, 5 + 5 + 50), its black middle is 20 units wide.
        const QImage drawn = renderLabel(model_, {300, 300}, 300);
        // The canvas has one pixel per unit, so the black middle spans 45 to 65 across and 50 to
        // 70 down. The checked area lies one pixel inside that, which leaves blended edge pixels
        // out of the count.
        QCOMPARE(darkIn(drawn, {46, 51, 18, 18}), 18 * 18);
        QCOMPARE(darkIn(drawn, {0, 0, 300, 48}), 0);
        QCOMPARE(darkIn(drawn, {0, 72, 300, 228}), 0);

        // The file was already drawn once, so this also shows that the earlier picture is not
        // drawn again after its file has gone.
        QVERIFY(QFile::remove(chooser_.answer.paths.first()));
        const QImage empty = renderLabel(model_, {300, 300}, 300);
        QCOMPARE(darkIn(empty, {0, 0, 300, 300}), 0);
        // Still an element: it can be tapped, selected and deleted.
        const auto hit = elementAt(model_, {300, 300}, {55, 60});
        QVERIFY(hit && hit->element.kind == ElementKind::Image);
    }

    void filesThatAreNoPictureAreRefusedAndAddNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("problem"); // -1: the file itself is refused

        // The name ends in .png but the content is text, so the refusal has to come from the
        // content.
        QFile text(folder_.filePath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some words");
        // Closing flushes the text to disk before the provider reads the file.
        text.close();
        QTest::newRow("text") << text.fileName() << int(PictureProblem::NotAPicture);
        QTest::newRow("decompression bomb")
            << QStringLiteral(BOMB_PICTURE) << int(PictureProblem::TooLarge);
        QTest::newRow("missing") << folder_.filePath("nowhere.png") << -1;
        QTest::newRow("folder") << folder_.path() << -1;
    }

    void filesThatAreNoPictureAreRefusedAndAddNothing()
    {
        QFETCH(QString, path);
        QFETCH(int, problem);
        chooser_.answer.paths = {path};
        ImageTakeProvider images(model_);
        const ImagePickOutcome outcome = settledResult(images.generateImageCode());
        QCOMPARE(outcome.kind, ImagePickOutcome::Kind::Refused);
        // A path that cannot be read fails in content, before there are bytes to judge as a
        // picture.
        if (problem < 0)
            QVERIFY(!outcome.picture.content.ok());
        else
            QCOMPARE(int(outcome.picture.problem.value_or(PictureProblem::Damaged)), problem);
        QCOMPARE(model_.image.size(), 0);
        QVERIFY(!model_.image.showImageWidget);
    }

    void theLabelScreenSaysWhyAChosenFileIsRefused_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringLiteral("This picture cannot be opened")
                            << QStringLiteral("This is not a PNG or JPEG picture");
        QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("无法打开此图片")
                            << QStringLiteral("这不是PNG或JPEG图片");
    }

    void theLabelScreenSaysWhyAChosenFileIsRefused()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFile text(folder_.filePath("words.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
        text.close();
        chooser_.answer.paths = {text.fileName()};
        // Declared before the window, so it is destroyed after the window and its toasts.
        AppStateRegistry registry;
        registerElementActions();
        Providers::languageProvider().changeLocale(language);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        elementKindActions(ElementKind::Image).add(&window);
        // The refusal arrives after add() has returned, so the toast is polled for.
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChildren<ToastEntry *>().isEmpty(), 20000);
        const ToastEntry *toast = window.findChildren<ToastEntry *>().first();
        QCOMPARE(toast->title(), title);
        QCOMPARE(toast->message(), message);
        // This route works on the shared labelModel(), not on the model_ that the other tests use.
        QCOMPARE(labelModel().image.size(), 0);
    }

    void taggedPicturesAreTurnedUprightOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 40 × 20, the left half black; orientation 6 turns it a quarter
        // clockwise, so upright it is 20 × 40 with the top half black.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).fillRect(0, 0, 20, 20, Qt::black);
        // The tag is written into the encoded bytes while the pixels stay 40 × 20, so only a
        // decoder that reads the tag gives the upright size.
        QTest::newRow("jpeg") << withExifOrientation(encodedPicture(image, "jpeg", 95), 6);
        QTest::newRow("png") << withPngExifOrientation(encodedPicture(image, "png"), 6);
    }

    void taggedPicturesAreTurnedUprightOnce()
    {
        QFETCH(QByteArray, bytes);
        const ElementPicture picture = decodeElementPicture(bytes);
        // A second quarter turn would bring the size back to 40 × 20, so this check also catches
        // turning twice.
        QCOMPARE(picture.naturalSize, QSize(20, 40));
        QCOMPARE(picture.image.size(), QSize(20, 40));
        // Row 5 lies in the black top half and row 34 in the white bottom half; a turn the other
        // way would swap them. The limits are loose because JPEG does not keep exact grey values.
        QVERIFY(qGray(picture.image.pixel(10, 5)) < 64);
        QVERIFY(qGray(picture.image.pixel(10, 34)) > 192);
    }

    void aChoiceForAnElementThatWentIsDropped()
    {
        // The answer is held back so that the element can be deleted between the request and the
        // choice.
        chooser_.deferred = true;
        ImageTakeProvider images(model_);
        model_.image.append({});
        QFuture<ImagePickOutcome> outcome = images.selectImage(1);
        images.deleteImageCode(0);
        // Must come before the call that logs the warning; the test also fails if the expected
        // message never appears.
        QTest::ignoreMessage(QtWarningMsg, "Error: Index out of range");
        chooser_.pending({{writePicture(folder_, "late.png", 40)}, std::nullopt});
        QCOMPARE(settledResult(outcome).kind, ImagePickOutcome::Kind::OutOfRange);
        QCOMPARE(model_.image.size(), 0);

        QFuture<ImagePickOutcome> failed = images.generateImageCode();
        QTest::ignoreMessage(QtWarningMsg, "Error selecting image: no portal");
        // No paths but an error text: the text is what separates ChooserFailed from a plain
        // cancel.
        chooser_.pending({{}, QStringLiteral("no portal")});
        QCOMPARE(settledResult(failed).kind, ImagePickOutcome::Kind::ChooserFailed);
        QCOMPARE(model_.image.size(), 0);
    }

  private:
    // Shared by the tests of one run and removed with the test object, so files written here need
    // distinct names unless overwriting is harmless.
    QTemporaryDir folder_;
    LabelModel model_;
    ChooserStub chooser_;
};

QTEST_MAIN(ImageElementTest)
#include "ImageElementTest.moc"
