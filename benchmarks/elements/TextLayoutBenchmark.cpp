// SPDX-License-Identifier: Apache-2.0
// Laying out a text element whose one word is 2,500 to 40,000 characters
// long, wrapped in a 200-unit box (about 17 characters a line). Linear
// breaking shows as a time per character that stays flat as the word grows;
// Qt's own breaking of such a word grows with its length. The box width
// moves by a millionth of a unit each iteration, so no laid-out text is
// taken from the cache.
#include "elements/text/TextWidgetClass.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void longWord(benchmark::State &state)
{
    TextLook look;
    look.text = QString(qsizetype(state.range(0)), QLatin1Char('w'));
    qint64 iteration = 0;
    for (auto _ : state) {
        look.width = 200.0 + double(++iteration) * 1e-6;
        TextWidgetClass view(look);
        benchmark::DoNotOptimize(view.boxSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(longWord)->RangeMultiplier(2)->Range(2500, 40000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
