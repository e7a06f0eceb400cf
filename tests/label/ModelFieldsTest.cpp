// SPDX-License-Identifier: Apache-2.0
// Every list of a group is declared once; its visitor reports each list with
// its name and whether it is stored with the label or interface state only.
#include "label/model/LabelModel.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

namespace {

// Walks the groups of a fresh LabelModel through visitGroup and visitFields and records every
// reported list as a Visited: its name, its storage flag and its address. The parameterized test
// looks up one hand-written FieldCase by name and compares flag and address with the member its
// accessor returns. The last test goes through the kinds of kCombinedOrder and checks the number
// of lists, their addresses and their flags. Addresses compare only within one model object, so
// each test visits and compares the same local model.
struct Visited {
    QString name;
    bool stored = false;
    const void *column = nullptr;
};

// Works by two nested generic lambdas: visitGroup picks the group for `kind`, then that group's
// type passes its lists to the inner one. The returned addresses point into `model` and must not
// be used after it is gone.
QList<Visited> visitedFields(LabelModel &model, ElementKind kind)
{
    QList<Visited> fields;
    model.visitGroup(kind, [&fields](auto &group) {
        // decltype(group) is a reference type, and a static member can't be named through it, so
        // the reference and const are stripped first.
        std::remove_cvref_t<decltype(group)>::visitFields(
            group, [&fields](const ModelField &field, auto &column, auto) {
                fields.append({QString::fromLatin1(field.name), field.isStored(), &column});
            });
    });
    return fields;
}

struct FieldCase {
    ElementKind kind;
    const char *name;
    bool stored;
    // Returns const void * so that lists of different element types fit one signature and can be
    // compared with Visited::column.
    std::function<const void *(const LabelModel &)> column;
};

// Each name also becomes the test's name suffix, so a new row needs a name that is unique in this
// table and made of letters, digits or underscores.
const FieldCase kFieldCases[] = {
    {ElementKind::Text, "textCodes", true, [](const LabelModel &m) { return &m.text.textCodes; }},
    {ElementKind::Text, "updateTextWidthSize", true,
     [](const LabelModel &m) { return &m.text.updateTextWidthSize; }},
    {ElementKind::Text, "textFocusNodes", false,
     [](const LabelModel &m) { return &m.text.textFocusNodes; }},
    {ElementKind::Text, "textControllers", false,
     [](const LabelModel &m) { return &m.text.textControllers; }},
    {ElementKind::Text, "alignCenter", false,
     [](const LabelModel &m) { return &m.text.alignCenter; }},
    {ElementKind::Barcode, "barCodeOffsets", true,
     [](const LabelModel &m) { return &m.barcode.barCodeOffsets; }},
    {ElementKind::Barcode, "barEncodingType", true,
     [](const LabelModel &m) { return &m.barcode.barEncodingType; }},
    {ElementKind::Barcode, "brFocusNodes", false,
     [](const LabelModel &m) { return &m.barcode.brFocusNodes; }},
    {ElementKind::Qrcode, "updateQrcodeSize", true,
     [](const LabelModel &m) { return &m.qrcode.updateQrcodeSize; }},
    {ElementKind::Qrcode, "qrcodeControllers", false,
     [](const LabelModel &m) { return &m.qrcode.qrcodeControllers; }},
    {ElementKind::Image, "imageCodes", true,
     [](const LabelModel &m) { return &m.image.imageCodes; }},
    {ElementKind::Shape, "trueShapeHeight", true,
     [](const LabelModel &m) { return &m.shape.trueShapeHeight; }},
    {ElementKind::Emoji, "selectedEmojis", true,
     [](const LabelModel &m) { return &m.emoji.selectedEmojis; }},
    {ElementKind::Table, "tablesCells", true,
     [](const LabelModel &m) { return &m.table.tablesCells; }},
    {ElementKind::Table, "tablesSelectedCells", false,
     [](const LabelModel &m) { return &m.table.tablesSelectedCells; }},
    {ElementKind::Table, "tableTextFocusNodes", false,
     [](const LabelModel &m) { return &m.table.tableTextFocusNodes; }},
    {ElementKind::Table, "textController", false,
     [](const LabelModel &m) { return &m.table.textController; }},
};

class DeclaredField : public testing::TestWithParam<FieldCase> {};

TEST_P(DeclaredField, isVisitedUnderItsNameWithItsStorage)
{
    const FieldCase &field = GetParam();
    LabelModel model;
    const QList<Visited> fields = visitedFields(model, field.kind);
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const Visited &visited) {
        return visited.name == QLatin1String(field.name);
    });
    // Must be an ASSERT: the lines below dereference `it`.
    ASSERT_NE(it, fields.end()) << field.name;
    EXPECT_EQ(it->stored, field.stored) << field.name;
    // Catches a list that is reported under another list's name, which the name and the flag alone
    // would not show.
    EXPECT_EQ(it->column, field.column(model)) << field.name;
}

INSTANTIATE_TEST_SUITE_P(LabelModel, DeclaredField, testing::ValuesIn(kFieldCases),
                         [](const auto &fieldInfo) { return std::string(fieldInfo.param.name); });

TEST(ModelFields, everyListIsVisitedOnceAndTheInterfaceStateIsLeftOutOfTheStoredFields)
{
    // The lists that hold state of the editing interface only.
    const QSet<QString> interfaceOnly = {
        "textFocusNodes", "textControllers",   "alignLeft",           "alignCenter",
        "alignRight",     "alignStraight",     "brFocusNodes",        "barcodeControllers",
        "qrFocusNodes",   "qrcodeControllers", "tableTextFocusNodes", "tablesSelectedCells",
        "textController"};
    LabelModel model;
    for (ElementKind kind : kCombinedOrder) {
        const QList<Visited> fields = visitedFields(model, kind);
        // The count comes from columnLengths(), so the visitor and that method have to agree on
        // how many lists the group has.
        const qsizetype lists =
            model.visitGroup(kind, [](const auto &group) { return group.columnLengths().size(); });
        EXPECT_EQ(fields.size(), lists);
        QSet<const void *> columns;
        for (const Visited &field : fields) {
            SCOPED_TRACE(field.name.toStdString());
            // The count alone would pass if one list were visited twice and another left out; a
            // repeated address exposes that.
            EXPECT_FALSE(columns.contains(field.column));
            columns.insert(field.column);
            // Works in both directions: a new interface list has to be added to the set above, and
            // a stored one must stay out of it.
            EXPECT_EQ(field.stored, !interfaceOnly.contains(field.name));
        }
    }
}

} // namespace
