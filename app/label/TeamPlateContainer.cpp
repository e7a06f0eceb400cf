// SPDX-License-Identifier: Apache-2.0
#include "label/TeamPlateContainer.h"

#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// Paints the label model on a fixed-size widget and turns mouse input into selecting, moving,
// resizing, tapping and long-pressing. A press looks up what lies under the pointer and stores it
// with the kind of gesture; the moves, the release and the long-press timer then act on that
// stored pair. Mouse positions arrive in screen pixels and are divided by the scale before they
// are used with the model. Painting reads the current size and zoom but does not resize the
// widget, so rebuild() has to follow a change of either.
constexpr int kLongPressMilliseconds = 500;
// Screen pixels the pointer moves before a press becomes a pan.
constexpr double kPanStartDistance = 2.0;

} // namespace

TeamPlateContainer::TeamPlateContainer(QWidget *parent)
    : QWidget(parent), longPressTimer_(new QTimer(this))
{
    longPressTimer_->setObjectName(QStringLiteral("longPressTimer"));
    // One timeout for each start, so holding the button longer does not repeat the action.
    longPressTimer_->setSingleShot(true);
    longPressTimer_->setInterval(kLongPressMilliseconds);
    connect(longPressTimer_, &QTimer::timeout, this, &TeamPlateContainer::longPressed);
    setFocusPolicy(Qt::ClickFocus);
    rebuild();
}

void TeamPlateContainer::rebuild()
{
    LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    // Comes before canvasWidth and canvasHeight are read below, so that the widget is sized from
    // the recalculated dimensions.
    printer.calculateLabelDimensions(printer.labelWidth, printer.labelHeight);
    // Whole pixels that hold the canvas, ignoring the rounding noise of the
    // zoom steps (990.0000000000001 is 990).
    const auto pixels = [](double length) { return static_cast<int>(std::ceil(length - 1e-6)); };
    // Rounded up so that a part of a pixel at the edge still fits: 990.4 gives 991.
    const QSize size(pixels(printer.canvasWidth), pixels(printer.canvasHeight));
    if (size != this->size())
        setFixedSize(size);
    // Needed also when the size is unchanged, since the content of the label may have changed.
    update();
}

QSize TeamPlateContainer::sizeHint() const
{
    const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    return QSizeF(printer.canvasWidth, printer.canvasHeight).toSize();
}

QSizeF TeamPlateContainer::canvasSize() const
{
    return Providers::labelPrinterProvider().canvasUnitSize();
}

double TeamPlateContainer::scale() const
{
    return Providers::labelPrinterProvider().canvasScale();
}

QPointF TeamPlateContainer::toCanvas(QPointF screenPoint) const
{
    // At scale 2 the screen point (60, 40) is the canvas point (30, 20).
    return screenPoint / scale();
}

void TeamPlateContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The model is not drawn while loading, and mousePressEvent() starts no gesture then.
    if (Providers::labelPrinterProvider().isLoading) {
        paintLoading(painter);
        return;
    }
    // From here on the painter takes canvas units, so drawLabel() needs no knowledge of the zoom.
    painter.scale(scale(), scale());
    const double dots = Providers::labelPrinterProvider().printDotsPerUnit();
    drawLabel(painter, labelModel(), canvasSize(), LabelLayer::Elements | LabelLayer::Selection,
              dots > 0 ? std::optional<double>(dots) : std::nullopt);
}

void TeamPlateContainer::paintLoading(QPainter &painter) const
{
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Theme::brand, 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF ring(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
    // QPainter counts angles in sixteenths of a degree, and a negative span runs clockwise: the
    // arc starts at 12 o'clock, covers 270 degrees and leaves the upper left quarter open.
    painter.drawArc(ring, 90 * 16, -270 * 16);
}

void TeamPlateContainer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || Providers::labelPrinterProvider().isLoading)
        return;
    // The two start equal but serve different ends: pressPosition_ stays put to measure the pan
    // threshold, lastPosition_ follows the pointer to give each move its delta.
    pressPosition_ = lastPosition_ = event->position();
    panning_ = false;
    // Looked up once per press. The drag stays with this element even when the pointer leaves it,
    // and hit_ holds a value whenever the gesture is Element or Resize.
    hit_ = elementAt(labelModel(), canvasSize(), toCanvas(event->position()));
    if (!hit_) {
        gesture_ = Gesture::Background;
        return;
    }
    // Tested before the element itself: a press on the handle runs no touch-down action and starts
    // no long-press timer.
    if (hit_->onResizeHandle) {
        gesture_ = Gesture::Resize;
        return;
    }
    gesture_ = Gesture::Element;
    const ElementKindActions &actions = elementKindActions(hit_->element.kind);
    // A kind with its own touch-down action gets the point within its box and replaces the plain
    // highlighting below.
    if (actions.touchDown)
        actions.touchDown(hit_->element.index, hit_->boxPoint);
    else
        Providers::commonProvider().showBorderContainerFlag(hit_->element.kind,
                                                            hit_->element.index);
    if (actions.longPress)
        longPressTimer_->start();
    // The keyboard goes to the canvas (arrows, Delete, undo), also when the
    // selection asked the panel's text box for the focus: that request is
    // carried out after this event, so the canvas takes the focus after it.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(Qt::MouseFocusReason); }, Qt::QueuedConnection);
}

void TeamPlateContainer::mouseMoveEvent(QMouseEvent *event)
{
    // A long press that has run sets the gesture to None, so later moves of the same press end
    // here.
    if (gesture_ == Gesture::None || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF position = event->position();
    if (!panning_) {
        // lastPosition_ is left alone here. Pressed at x = 100, a move to 101 is ignored and a
        // move to 103 then gives a delta of 3 pixels, or 1.5 canvas units at scale 2.
        if (QLineF(pressPosition_, position).length() < kPanStartDistance)
            return;
        // The first update carries the whole distance from the press.
        panning_ = true;
        // A press that has become a pan can no longer become a long press.
        longPressTimer_->stop();
    }
    const QPointF delta = toCanvas(position) - toCanvas(lastPosition_);
    lastPosition_ = position;
    if (gesture_ == Gesture::Element) {
        Providers::commonProvider().movingWidget(delta);
    } else if (gesture_ == Gesture::Resize) {
        // The handle turns with its element: the drag counts along the
        // element's own axes.
        const QTransform toBox = hit_->boxToCanvas.inverted();
        // Subtracting the mapped origin removes the shift of the transform, which must not count
        // in a distance. For a box turned by 90 degrees, a canvas drag of (0, 5) becomes (5, 0)
        // along the box.
        const QPointF boxDelta = toBox.map(delta) - toBox.map(QPointF());
        if (const auto &resize = elementKindActions(hit_->element.kind).resize)
            resize(hit_->element.index, boxDelta);
    }
}

void TeamPlateContainer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    longPressTimer_->stop();
    // Reset before the pan check, so that the gesture is over on every path below. A handle
    // released without a pan does nothing more.
    const Gesture gesture = std::exchange(gesture_, Gesture::None);
    if (panning_)
        return;
    if (gesture == Gesture::Background) {
        Providers::commonProvider().clearAllBorder();
    } else if (gesture == Gesture::Element) {
        if (const auto &tap = elementKindActions(hit_->element.kind).tap)
            tap(hit_->element.index, hit_->boxPoint);
    }
}

void TeamPlateContainer::longPressed()
{
    if (gesture_ != Gesture::Element || panning_)
        return;
    const auto &longPress = elementKindActions(hit_->element.kind).longPress;
    if (!longPress)
        return;
    longPress(hit_->element.index, hit_->boxPoint);
    // The long press has taken the gesture: no pan and no tap follow.
    gesture_ = Gesture::None;
}
