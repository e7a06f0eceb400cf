// SPDX-License-Identifier: Apache-2.0
#include "label/LabelDrawing.h"
#include "composition/ElementKindRegistration.h"
#include "label/CommonFunctionProvider.h"
#include "support/GuiApplication.h"
#include "support/LabelModelFixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Paints labels into an image and reads pixels back, so that stacking, turning, clipping and the
// selection layer are checked as they appear; where a click matters, elementAt is asked about the
// same places. A case fills the model, selects through the provider if it needs to, and then calls
// paintCanvas or placeElements. Shapes, icons and images get plain coloured views through
// BuilderOverride members, which makes the expected pixels predictable, while the other kinds keep
// the registered views. The overrides must therefore be set up after the real registration.
const QColor kLeftColour(Qt::red);
const QColor kRightColour(Qt::green);
// Qt::gray is (160, 160, 164): light enough for isDark to pass over and with a blue excess of only
// 4 for isBluish, so the surround adds nothing to the pixel counts.
const QColor kOutside(Qt::gray);

// A box filled in two colours, left half and right half, so that a turn can
// be told from the opposite one.
class TwoColourView : public ElementView {
  public:
    explicit TwoColourView(QSizeF size) : size_(size) {}
    QSizeF boxSize() const override { return size_; }
    void paint(QPainter &painter) const override
    {
        painter.fillRect(QRectF(0, 0, size_.width() / 2, size_.height()), kLeftColour);
        painter.fillRect(QRectF(size_.width() / 2, 0, size_.width() / 2, size_.height()),
                         kRightColour);
    }

  private:
    QSizeF size_;
};

class SolidView : public ElementView {
  public:
    SolidView(QSizeF size, QColor colour) : size_(size), colour_(colour) {}
    QSizeF boxSize() const override { return size_; }
    void paint(QPainter &painter) const override { painter.fillRect(QRectF({}, size_), colour_); }

  private:
    QSizeF size_;
    QColor colour_;
};

// Stand-ins for kinds whose views live elsewhere: shapes are two-coloured
// boxes of their free size, icons blue squares, images are drawn only once
// they have a picture.
std::unique_ptr<ElementView> shapeView(const LabelModel &model, int i)
{
    // The size is read when the view is built, so a case has to set width and height before it
    // paints.
    return std::make_unique<TwoColourView>(
        QSizeF(model.shape.updateShapeWidth[i], model.shape.updateShapeHeight[i]));
}

std::unique_ptr<ElementView> iconView(const LabelModel &model, int i)
{
    // The stored width serves as both edges, so icons are square.
    const double edge = model.emoji.updatedEmojiWidth[i];
    return std::make_unique<SolidView>(QSizeF(edge, edge), Qt::blue);
}

std::unique_ptr<ElementView> imageView(const LabelModel &model, int i)
{
    // A null view means that there is nothing to draw, and placeElements then leaves the element
    // out.
    if (model.image.imageCodes[i] == kImagePlaceholderPath)
        return nullptr;
    return std::make_unique<SolidView>(QSizeF(50, 50), Qt::yellow);
}

// Replaces the builder of one kind for as long as the object lives. The previous builder is read
// in the initialiser list, before the constructor's body registers the new one, and the destructor
// puts it back. Copies are forbidden because each would restore the builder once more. Two
// overrides of the same kind have to end in the reverse order of their creation.
class BuilderOverride {
  public:
    BuilderOverride(ElementKind kind, ElementViewBuilder builder)
        : kind_(kind), previous_(elementViewBuilder(kind))
    {
        registerElementViewBuilder(kind, builder);
    }
    ~BuilderOverride() { registerElementViewBuilder(kind_, previous_); }
    BuilderOverride(const BuilderOverride &) = delete;
    BuilderOverride &operator=(const BuilderOverride &) = delete;

  private:
    ElementKind kind_;
    ElementViewBuilder previous_;
};

bool isDark(QRgb pixel)
{
    // qGray weighs red, green and blue by 11, 16 and 5 parts in 32, so pure blue counts as dark:
    // 255 * 5 / 32 is 39. A search for text above an icon must therefore rule out blue separately.
    return qGray(pixel) < 128;
}

bool isBluish(QRgb pixel)
{
    // Compares two channels, since white is also full of blue: it gives a difference of 0, pure
    // blue one of 255.
    return qBlue(pixel) > qRed(pixel) + 60;
}

class LabelDrawing : public testing::Test {
  protected:
    LabelDrawing()
    {
        for (ElementKind kind : kCombinedOrder)
            model.presentFlag(kind) = true;
    }

    // The canvas as the screen shows it, one pixel per canvas unit, on a
    // grey surround 100 units wide.
    QImage paintCanvas(LabelLayers layers = LabelLayer::Elements | LabelLayer::Selection) const
    {
        // The surround lies only to the right and below, so a canvas point and its pixel have the
        // same coordinates.
        QImage image(canvas.toSize() + QSize(100, 100), QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        image.fill(kOutside);
        QPainter painter(&image);
        drawLabel(painter, model, canvas, layers);
        return image;
    }

    QRect textBoxOnCanvas(int i) const
    {
        const std::vector<PlacedElement> placed = placeElements(model);
        for (const PlacedElement &element : placed) {
            // mapRect gives the upright rectangle around the box, and toAlignedRect rounds it
            // outwards, so ink on a partly covered edge pixel still counts as inside.
            if (element.element == ElementRef{ElementKind::Text, i})
                return element.boxToCanvas.mapRect(element.boxRect()).toAlignedRect();
        }
        return {};
    }

    // The real views first; the stand-ins below then take their kinds' place.
    bool registered_ = [] {
        // Members are initialised in the order of their declaration. If this one stood below the
        // overrides, the registration would replace their builders with the real ones.
        ensureGuiApplication();
        registerElementKinds();
        return true;
    }();
    BuilderOverride shapes{ElementKind::Shape, &shapeView};
    BuilderOverride icons{ElementKind::Emoji, &iconView};
    BuilderOverride images{ElementKind::Image, &imageView};
    // Declared before common, which is built on it.
    LabelModel model;
    CommonFunctionProvider common{model};
    QSizeF canvas{700, 700};
};

TEST_F(LabelDrawing, aTextIsDrawnInsideItsBoxAndNowhereElse)
{
    appendElements(model, {1});
    model.text.textCodes[0] = QStringLiteral("Input Text What You Want");
    const QImage image = paintCanvas(LabelLayer::Elements);
    const QRect box = textBoxOnCanvas(0);
    // A box lies 5 units inside its element on each side, so an element at (0, 5) has its box at
    // (5, 10).
    EXPECT_EQ(box.topLeft(), QPoint(5, 10));
    EXPECT_EQ(box.width(), 200);

    int darkInside = 0;
    int darkOutside = 0;
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (isDark(image.pixel(x, y)))
                ++(box.contains(x, y) ? darkInside : darkOutside);
        }
    }
    // Without this lower limit an empty picture would pass the check for stray ink.
    EXPECT_GT(darkInside, 100);
    EXPECT_EQ(darkOutside, 0);
}

TEST_F(LabelDrawing, highlightAndHandleAreOnlyInTheSelectionLayer)
{
    appendElements(model, {1, 0, 0, 0, 0, 1});
    common.showBorderContainerFlag(ElementKind::Text, 0);
    const auto countBluish = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += isBluish(image.pixel(x, y)) ? 1 : 0;
        }
        return count;
    };
    model.presentFlag(ElementKind::Emoji) = false; // no blue icon in the picture
    // The same label is drawn three ways: with the selection layer, without it, and through
    // renderLabel, which must leave the selection out although the text is still selected.
    EXPECT_GT(countBluish(paintCanvas()), 200);
    EXPECT_EQ(countBluish(paintCanvas(LabelLayer::Elements)), 0);
    EXPECT_EQ(countBluish(renderLabel(model, canvas, 400)), 0);
}

TEST_F(LabelDrawing, textsLieAboveIconsAboveShapesWhateverTheOrderOfAdding)
{
    // Added from the top kind to the bottom one, so drawing in the order of adding would leave the
    // shape above everything.
    appendElements(model, {1});
    // Block characters fill their cells, so the pixel row examined below crosses ink.
    model.text.textCodes[0] = QStringLiteral("██████");
    appendElements(model, {0, 0, 0, 0, 0, 1});
    appendElements(model, {0, 0, 0, 0, 1});
    model.emoji.updatedEmojiWidth[0] = 40;
    const QImage image = paintCanvas(LabelLayer::Elements);
    // Shape 60 × 60 and icon 40 × 40 at (5, 10), the text's box about 33 high.
    EXPECT_EQ(image.pixelColor(40, 47), QColor(Qt::blue)) << "icon above shape";
    // The icon ends at x = 45 and y = 50, while the shape reaches (65, 70) and its right half
    // starts at x = 35.
    EXPECT_EQ(image.pixelColor(55, 60), kRightColour) << "shape beside the icon";
    bool textOverIcon = false;
    // The row y = 20 runs through the text's box and the icon alike. Blue itself passes isDark, so
    // only dark pixels of another colour prove that text lies on top.
    for (int x = 6; x < 45; ++x)
        textOverIcon |= isDark(image.pixel(x, 20)) && image.pixelColor(x, 20) != QColor(Qt::blue);
    EXPECT_TRUE(textOverIcon);
}

TEST_F(LabelDrawing, elementsTurnClockwiseByMinusTheStoredAngle)
{
    appendElements(model, {0, 0, 0, 0, 1});
    model.shape.updateShapeWidth[0] = 100;
    model.shape.updateShapeHeight[0] = 20;
    model.shape.shapeOffsets[0] = {100, 100};
    model.shape.shapeCodesContainerRotations[0] = -std::numbers::pi / 2;
    // Element 110 × 30 with its centre at (155, 115); turned a quarter turn
    // clockwise its left half lies above the centre.
    const QImage image = paintCanvas(LabelLayer::Elements);
    // After the turn the 100 × 20 box covers x from 145 to 165 and y from 65 to 165, with red
    // above y = 115 and green below. A turn the other way would swap the two colours.
    EXPECT_EQ(image.pixelColor(155, 80), kLeftColour);
    EXPECT_EQ(image.pixelColor(155, 150), kRightColour);
    // This point lay inside the box before the turn, which reached from x = 105 to 205.
    EXPECT_EQ(image.pixelColor(200, 115), QColor(Qt::white));

    const auto hit = elementAt(model, canvas, {155, 150});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->element, (ElementRef{ElementKind::Shape, 0}));
    // The hit test has to follow the turn as well, or the old outline would still react.
    EXPECT_FALSE(elementAt(model, canvas, {200, 115}));
}

TEST_F(LabelDrawing, elementsAreCutOffAtTheCanvasEdge)
{
    appendElements(model, {0, 0, 0, 0, 1});
    model.shape.shapeOffsets[0] = {660, 100}; // right half from x = 695 to 725
    const QImage image = paintCanvas(LabelLayer::Elements);
    // The canvas ends at x = 700, so 697 still shows the shape and 710 shows the surround.
    EXPECT_EQ(image.pixelColor(697, 120), kRightColour);
    EXPECT_EQ(image.pixelColor(710, 120), kOutside);
    // Only the picture is cut; the stored offset is not pulled back.
    EXPECT_EQ(model.shape.shapeOffsets[0], QPointF(660, 100));
    EXPECT_FALSE(elementAt(model, canvas, {710, 120}));
}

TEST_F(LabelDrawing, kindsNotPresentAndImagesWithoutPictureAreNotDrawn)
{
    appendElements(model, {0, 0, 0, 1, 1});
    model.presentFlag(ElementKind::Shape) = false;
    // Both elements are left out, each for its own reason: the shape's kind is not present, and
    // the new image still has the placeholder path, for which imageView returns null.
    const std::vector<PlacedElement> none = placeElements(model);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(elementAt(model, canvas, {20, 20}));

    // The file need not exist, since imageView only compares the path.
    model.image.imageCodes[0] = QStringLiteral("/tmp/picture.png");
    const std::vector<PlacedElement> placed = placeElements(model);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].element, (ElementRef{ElementKind::Image, 0}));
}

TEST_F(LabelDrawing, theSelectedElementsHandleLiesAboveEveryElement)
{
    appendElements(model, {0, 0, 0, 0, 1, 1}); // shape 60 × 60 at (0, 5), icon 50 × 50 at (0, 5)
    common.showBorderContainerFlag(ElementKind::Shape, 0);
    // The shape's handle: 20 × 20 at the bottom-right corner of its 70 × 70 element.
    const auto onHandle = elementAt(model, canvas, {55, 60});
    ASSERT_TRUE(onHandle);
    EXPECT_EQ(onHandle->element, (ElementRef{ElementKind::Shape, 0}));
    EXPECT_TRUE(onHandle->onResizeHandle);

    // Both elements cover this point and no handle does, so the upper one is hit although the
    // other is selected.
    const auto onIcon = elementAt(model, canvas, {20, 20});
    ASSERT_TRUE(onIcon);
    EXPECT_EQ(onIcon->element, (ElementRef{ElementKind::Emoji, 0}));
    EXPECT_FALSE(onIcon->onResizeHandle);

    common.lockWidget(true);
    const auto locked = elementAt(model, canvas, {55, 60});
    ASSERT_TRUE(locked);
    // The lock takes away the handle, not the element beneath the pointer.
    EXPECT_FALSE(locked->onResizeHandle);
}

} // namespace
