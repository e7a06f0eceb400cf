// SPDX-License-Identifier: Apache-2.0
// Undo and redo on a label of 200 elements of every kind (with a 1 MiB icon
// picture): the history alone, and with the repaint of the canvas that
// follows on screen at zoom 2.0. Beside them, what every notification of a
// drag costs the history (a snapshot and its comparison).
#include "composition/ElementKindRegistration.h"
#include "label/CanvasGeometry.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelDrawing.h"
#include "label/editing/LabelHistory.h"
#include "label/model/LabelModel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <type_traits>

namespace {

constexpr int kElements = 200;
constexpr double kZoom = 2.0;

// 200 elements, the kinds taking turns; every kind present.
void fillLabel(LabelModel &model)
{
    for (int i = 0; i < kElements; ++i) {
        const ElementKind kind =
            kCombinedOrder[static_cast<std::size_t>(i) % kCombinedOrder.size()];
        model.visitGroup(kind, [](auto &group) {
            group.append(typename std::remove_cvref_t<decltype(group)>::EntryType{});
        });
        model.offsets(kind)[model.count(kind) - 1] = {(i % 8) * 110.0, (i / 8) * 26.0};
        model.presentFlag(kind) = true;
    }
    for (QString &path : model.image.imageCodes)
        path = QStringLiteral("/missing/picture.png");
    for (QByteArray &picture : model.emoji.selectedEmojis)
        picture = QByteArray(1 << 20, 'p');
}

struct Fixture {
    Fixture()
    {
        fillLabel(model);
        history.reset();
        common.showBorderContainerFlag(ElementKind::Text, 3);
        // One step to take back and forth: a drag of the selected text.
        history.startNewStep();
        for (int i = 0; i < 10; ++i)
            common.movingWidget({3, 1});
    }

    void repaint()
    {
        QPainter painter(&surface);
        painter.scale(kZoom, kZoom);
        drawLabel(painter, model, canvas, LabelLayer::Elements | LabelLayer::Selection);
    }

    LabelModel model;
    CommonFunctionProvider common{model};
    LabelHistory history{model, {[] { return QSize(50, 50); }, [](QSize) {}, [] {}}};
    QSizeF canvas = canvasSizeFor(50, 50, 1.0);
    QImage surface{canvasSizeFor(50, 50, kZoom).toSize(), QImage::Format_ARGB32_Premultiplied};
};

void undoThenRedo(benchmark::State &state)
{
    Fixture f;
    QObject::connect(&f.common, &ObservableState::changed, &f.history, &LabelHistory::record);
    f.history.record();
    const bool repaint = state.range(0) != 0;
    for (auto _ : state) {
        f.history.undo();
        if (repaint)
            f.repaint();
        f.history.redo();
        if (repaint)
            f.repaint();
    }
    // Each iteration is one undo and one redo.
    state.counters["elements"] = kElements;
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(undoThenRedo)
    ->ArgName("repaint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Undo of a deletion: the kind's elements all get new interface state.
void undoThenRedoADeletion(benchmark::State &state)
{
    Fixture f;
    QObject::connect(&f.common, &ObservableState::changed, &f.history, &LabelHistory::record);
    f.history.startNewStep();
    f.model.text.removeAt(0);
    f.common.notifyListeners();
    for (auto _ : state) {
        f.history.undo();
        f.history.redo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(undoThenRedoADeletion)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// What one pan update of a drag costs the history: capture and compare.
void recordPanUpdate(benchmark::State &state)
{
    Fixture f;
    f.history.startNewStep();
    double direction = 1.0;
    for (auto _ : state) {
        f.common.movingWidget({direction, 0});
        f.history.record();
        direction = -direction;
    }
}
BENCHMARK(recordPanUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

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
