// SPDX-License-Identifier: Apache-2.0
// Every entry of the kind table has registered what the label designer asks
// of a kind: its view, its actions, its template rows (written and read
// back) and the state object the label screen follows. A kind added to the
// table without one of them fails here.
#include "LabelModelFixtures.h"
#include "composition/ElementActionsRegistration.h"
#include "label/ElementKindActions.h"
#include "label/ElementView.h"
#include "records/ElementRecordRules.h"
#include "records/ElementRecords.h"
#include "shell/AppStateRegistry.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/ObservableState.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <type_traits>

// Failures name the kind.
void PrintTo(const ElementKindInfo &info, std::ostream *out)
{
    *out << info.key;
}

namespace {

// The state objects live in a registry of the run's kind, under an
// application. The icon kind's state object asks the catalogue for its
// categories when it is made: nothing listens on the loopback's discard port.
void ensureApplication()
{
    if (QApplication::instance())
        return;
    qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:9");
    static int argc = 1;
    static char name[] = "label_kind_registration_tests";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// A label holding one new element of the kind, its text lists given values
// of their own (so an image has a picture path and counts as chosen) and
// an offset away from the origin, all of which its template row must keep.
LabelModel labelWithOneElement(ElementKind kind)
{
    LabelModel model;
    appendElement(model, kind);
    model.presentFlag(kind) = true;
    model.offsets(kind)[0] = QPointF(12.5, 34.0);
    model.visitGroup(kind, [](auto &group) {
        using Group = std::remove_cvref_t<decltype(group)>;
        Group::visitFields(group, [](const ModelField &field, auto &column, auto) {
            using Value = std::remove_cvref_t<decltype(column[0])>;
            if constexpr (std::is_same_v<Value, QString>) {
                if (field.isStored())
                    column[0] = QStringLiteral("kept %1").arg(QLatin1String(field.name));
            }
        });
    });
    return model;
}

QList<RecordMap::Entry> mapOf(const WidgetContainerModelClass &record)
{
    return record.toMap().entries();
}

class KindRegistration : public testing::TestWithParam<ElementKindInfo> {
  protected:
    static void SetUpTestSuite()
    {
        ensureApplication();
        registerElementActions();
    }

    ElementKind kind() const { return GetParam().kind; }
    const ElementKindActions &actions() const { return elementKindActions(kind()); }

    AppStateRegistry registry_;
};

TEST_P(KindRegistration, hasAViewForTheLabelDrawing)
{
    const ElementViewBuilder build = elementViewBuilder(kind());
    ASSERT_NE(build, nullptr);
    LabelModel model;
    appendElement(model, kind());
    if (const std::unique_ptr<ElementView> view = build(model, 0)) {
        EXPECT_FALSE(view->boxSize().isEmpty());
    }
}

TEST_P(KindRegistration, hasTheActionsOfTheScreenAndTheCanvas)
{
    EXPECT_TRUE(actions().add);
    EXPECT_TRUE(actions().remove);
    EXPECT_TRUE(actions().resize);
    EXPECT_EQ(static_cast<bool>(actions().createPanel), GetParam().hasPanel);
}

TEST_P(KindRegistration, writesItsElementsToTemplateRowsAndReadsThemBack)
{
    ASSERT_NE(elementRecordRules(kind()), nullptr);
    EXPECT_TRUE(unboundStoredLists(kind()).isEmpty())
        << unboundStoredLists(kind()).join(QStringLiteral(", ")).toStdString();

    const LabelModel saved = labelWithOneElement(kind());
    const QList<WidgetContainerModelClass> rows = elementRecords(saved, 3);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].type, databaseType(kind()));
    EXPECT_EQ(rows[0].mainContainerId, 3);

    LabelModel loaded;
    RecordError error;
    ASSERT_EQ(appendElementRecord(loaded, rows[0], error), AppendOutcome::Appended)
        << error.message.toStdString();
    EXPECT_EQ(loaded.count(kind()), 1);
    EXPECT_TRUE(loaded.presentFlag(kind()));
    EXPECT_EQ(loaded.offsets(kind())[0], QPointF(12.5, 34.0));
    const QList<WidgetContainerModelClass> again = elementRecords(loaded, 3);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(mapOf(again[0]), mapOf(rows[0]));
}

TEST_P(KindRegistration, givesTheStateObjectThatTheLabelScreenFollows)
{
    ASSERT_TRUE(actions().state);
    ObservableState &state = actions().state();
    EXPECT_EQ(&actions().state(), &state);
}

TEST_P(KindRegistration, letsANewElementPrint)
{
    // A print check is the kind's own choice; where there is one, a new
    // element passes it.
    if (!actions().printRefusal)
        return;
    LabelModel fresh;
    appendElement(fresh, kind());
    fresh.presentFlag(kind()) = true;
    const std::optional<QString> refused =
        actions().printRefusal(fresh, DTexts(LanguageProvider::english));
    EXPECT_FALSE(refused) << refused->toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindRegistration, testing::ValuesIn(kElementKinds),
                         [](const auto &kindInfo) { return std::string(kindInfo.param.key); });

TEST(KindRegistrationStates, everyKindHasAStateObjectOfItsOwn)
{
    ensureApplication();
    registerElementActions();
    const AppStateRegistry registry;
    std::set<const ObservableState *> states;
    for (const ElementKindInfo &info : kElementKinds) {
        const auto &state = elementKindActions(info.kind).state;
        if (state)
            states.insert(&state());
    }
    EXPECT_EQ(states.size(), kElementKindCount);
}

} // namespace
