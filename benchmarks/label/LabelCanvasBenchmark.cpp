// SPDX-License-Identifier: Apache-2.0
// One pan update on a busy label: the drag moves the selected text and the
// canvas repaints (elements and selection layer) at zoom 2.0.
#include "composition/ElementKindRegistration.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CanvasGeometry.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelDrawing.h"
#include "label/model/LabelModel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTexts = 200;

void fillLabel(LabelModel &model)
{
    TextEditingProvider texts(model);
    texts.setShowTextEditingWidget();
    for (int i = 0; i < kTexts; ++i) {
        texts.generateTextCode(QStringLiteral("en"));
        model.text.textCodeOffsets[i] = {(i % 6) * 220.0, (i / 6) * 40.0};
        model.text.updateTextBold[i] = i % 3 == 0;
        model.text.updateTextItalic[i] = i % 4 == 0;
        model.text.updateTextUnderline[i] = i % 5 == 0;
        model.text.updateTextAlignment[i] = static_cast<TextAlignment>(i % 4);
    }
}

void panUpdate(benchmark::State &state)
{
    LabelModel model;
    fillLabel(model);
    CommonFunctionProvider common(model);
    common.showBorderContainerFlag(ElementKind::Text, kTexts / 2);

    // As the canvas paints at zoom 2.0: the label in canvas units, scaled by
    // the zoom onto a surface of the canvas's size on screen.
    constexpr double kZoom = 2.0;
    const QSizeF canvas = canvasSizeFor(50, 50, 1.0);
    QImage surface(canvasSizeFor(50, 50, kZoom).toSize(), QImage::Format_ARGB32_Premultiplied);
    double direction = 1.0;
    for (auto _ : state) {
        common.movingWidget({direction, 0.5 * direction});
        direction = -direction;
        QPainter painter(&surface);
        painter.scale(kZoom, kZoom);
        drawLabel(painter, model, canvas, LabelLayer::Elements | LabelLayer::Selection);
    }
    state.counters["elements"] = kTexts;
}
BENCHMARK(panUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The part of a repaint that builds the element views (text layouts).
void layoutOnly(benchmark::State &state)
{
    LabelModel model;
    fillLabel(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(placeElements(model));
}
BENCHMARK(layoutOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    registerElementKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
