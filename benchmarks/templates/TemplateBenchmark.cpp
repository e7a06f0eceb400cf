// SPDX-License-Identifier: Apache-2.0
// Saving and loading a template of 500 elements (the goal: under 50 ms
// each), with the database in a temporary folder on disk: every save is one
// synced transaction.
#include "label/model/LabelModel.h"
#include "records/ElementRecords.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 500 elements of every kind but pictures: 200 texts, 100 barcodes, 50 QR
// codes, 50 shapes, 50 icons and 50 tables.
void fillLabel(LabelModel &model)
{
    for (int i = 0; i < 200; ++i) {
        TextEntry text;
        text.textCode = QStringLiteral("Text element %1").arg(i);
        text.textCodeOffset = {double(i), double(i % 50)};
        model.text.append(text);
    }
    for (int i = 0; i < 100; ++i)
        model.barcode.append({});
    for (int i = 0; i < 50; ++i) {
        model.qrcode.append({});
        model.shape.append({});
        EmojiEntry icon;
        icon.selectedEmoji = QByteArray(2048, 'i');
        model.emoji.append(icon);
        model.table.append({});
    }
    for (ElementKind kind : kCombinedOrder)
        model.presentFlag(kind) = true;
}

void BM_Save500Elements(benchmark::State &state)
{
    QTemporaryDir dir;
    TemplateDatabaseHelper database(dir.filePath(QStringLiteral("MainContainerDB.db")));
    LocalDataBaseSave store(database);
    LabelModel model;
    fillLabel(model);
    const QByteArray thumbnail(20000, 'p');
    int n = 0;
    for (auto _ : state) {
        // What a save does: the records from the model, then one transaction.
        const QList<WidgetContainerModelClass> records = elementRecords(model, 0);
        store.saveTemplate(QStringLiteral("t%1").arg(n++), 40, 30, thumbnail, records);
    }
}
BENCHMARK(BM_Save500Elements)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load500Elements(benchmark::State &state)
{
    QTemporaryDir dir;
    TemplateDatabaseHelper database(dir.filePath(QStringLiteral("MainContainerDB.db")));
    LocalDataBaseSave store(database);
    LabelModel saved;
    fillLabel(saved);
    int id = 0;
    store.saveTemplate(QStringLiteral("t"), 40, 30, {}, elementRecords(saved, 0), &id);
    LabelModel loaded;
    for (auto _ : state) {
        loaded.clearElements();
        const TemplateLoad load = appendTemplateRows(loaded, store.retrieveAllWidgetContainers(id));
        if (load.appended != 500)
            state.SkipWithError("the template did not load whole");
    }
}
BENCHMARK(BM_Load500Elements)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
