// SPDX-License-Identifier: Apache-2.0
#include "label/screen/DashboardOption.h"

#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/model/LabelModel.h"
#include "label/panels/DataInputContainer.h"
#include "label/screen/ClickableButtonContainer.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QWheelEvent>

namespace {

// Space around the canvas.
constexpr int kCanvasMargin = 8;

// The grey ground the canvas lies on; a tap on it, outside the canvas,
// clears every highlight.
class CanvasGround : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // Accepting the press makes this widget the mouse grabber, so the release comes here.
    // QWidget's own handler would ignore the press and pass it to the parent.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Providers::commonProvider().clearAllBorder();
    }
};

} // namespace

// The canvas pointer starts as null because the canvas needs its ground as parent, and the ground
// is made in the body. Both scroll areas take ownership of the widgets set on them.
DashboardOption::DashboardOption(QWidget *screen, QWidget *parent)
    : QWidget(parent), addColumn_(new ClickableButtonContainer(screen, this)),
      canvasArea_(new QScrollArea(this)), canvas_(nullptr), panelArea_(new QScrollArea(this)),
      panel_(new DataInputContainer)
{
    auto *ground = new CanvasGround;
    ground->setObjectName(QStringLiteral("canvasGround"));
    ground->setAttribute(Qt::WA_StyledBackground);
    ground->setStyleSheet(QStringLiteral("#canvasGround { background: #EEF0F2; }"));
    canvas_ = new TeamPlateContainer(ground);
    auto *centring = new QGridLayout(ground);
    centring->setContentsMargins(kCanvasMargin, kCanvasMargin, kCanvasMargin, kCanvasMargin);
    centring->addWidget(canvas_, 0, 0, Qt::AlignCenter);
    canvasArea_->setWidget(ground);
    // The ground grows to fill the viewport, so the layout can centre a small canvas. A canvas
    // larger than the viewport makes the ground larger too, and the area scrolls.
    canvasArea_->setWidgetResizable(true);
    canvasArea_->setFrameShape(QFrame::NoFrame);
    canvasArea_->setAlignment(Qt::AlignCenter);

    panel_->setObjectName(QStringLiteral("editingPanel"));
    panel_->setAttribute(Qt::WA_StyledBackground);
    panel_->setStyleSheet(QStringLiteral("#editingPanel { background: white; }"));
    panelArea_->setWidget(panel_);
    panelArea_->setWidgetResizable(true);
    panelArea_->setFrameShape(QFrame::NoFrame);
    panelArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(addColumn_);
    row->addWidget(canvasArea_, 1);
    row->addWidget(panelArea_);

    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this, &DashboardOption::rescale);
    rescale();
    // The filter sits on the viewport because that is where the scroll area gets its resize and
    // wheel events. Installed last, it sees them before the area does.
    canvasArea_->viewport()->installEventFilter(this);
    // The model keeps this callback and may call it after the widget is gone. The guarded pointer
    // then yields an empty rectangle instead of a dangling access.
    labelModel().newElementArea = [self = QPointer<DashboardOption>(this)] {
        return self ? self->visibleCanvas() : QRectF();
    };
}

QRectF DashboardOption::visibleCanvas() const
{
    const QWidget *viewport = canvasArea_->viewport();
    // Moves the viewport into canvas coordinates and cuts it to the canvas. With a 400 by 300
    // viewport over an 800 by 600 canvas scrolled 100 to the right, this is (100, 0) with size 400
    // by 300. At zoom 2 the result below is (50, 0) with size 200 by 150.
    const QRectF seen = QRectF(canvas_->mapFrom(viewport, QPoint(0, 0)), QSizeF(viewport->size())) &
                        QRectF(canvas_->rect());
    const double zoom = Providers::labelPrinterProvider().canvasScale();
    // Also keeps the divisions below from a zero zoom.
    if (seen.isEmpty() || zoom <= 0.0)
        return {};
    return {seen.topLeft() / zoom, seen.size() / zoom};
}

bool DashboardOption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == canvasArea_->viewport()) {
        if (event->type() == QEvent::Resize) {
            // The margins on both sides are taken off first: an 816 by 616 viewport leaves 800 by
            // 600 for the canvas.
            const QSize room =
                canvasArea_->viewport()->size() - QSize(2 * kCanvasMargin, 2 * kCanvasMargin);
            Providers::labelPrinterProvider().setCanvasArea(QSizeF(room));
        } else if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                zoomByWheel(wheel->angleDelta().y());
                wheel->accept();
                // Stops the event here, so the area does not scroll while it zooms. A wheel turn
                // without Ctrl falls through and scrolls as usual.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DashboardOption::zoomByWheel(int angle)
{
    // A notch is 120; finer wheels add up to one.
    constexpr int kNotch = 120;
    // The remainder is kept between events. Three turns of 50 add up to 150, which makes one step
    // and leaves 30; turning back first uses up that 30.
    wheelAngle_ += angle;
    LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    while (wheelAngle_ >= kNotch) {
        wheelAngle_ -= kNotch;
        printer.increment(printer.labelWidth, printer.labelHeight);
    }
    while (wheelAngle_ <= -kNotch) {
        wheelAngle_ += kNotch;
        printer.decrement(printer.labelWidth, printer.labelHeight);
    }
}

void DashboardOption::rescale()
{
    // The panel keeps at least 300 pixels at small scales.
    panelArea_->setFixedWidth(qMax(300, qRound(scaledWidth(400))));
}

void DashboardOption::rebuild()
{
    canvas_->rebuild();
    panel_->rebuild();
}

void DashboardOption::retranslate()
{
    addColumn_->retranslate();
}
