// The live home configuration: list changes by index (indexes outside the list change nothing),
// observers that answer some steps, and equality.
#include <gtest/gtest.h>

#include "tests/home/ui/HomeFixture.h"

namespace {

using home_test::keys;
using Strings = std::vector<std::string>;

// Each row runs against a fresh list A, B, C and checks both the resulting order and the
// notifications. A target index counts positions in the finished list: moving A from 0 to 2 gives
// B, C, A. An insertion may name the count itself, 3, which appends, but 4 and -1 are refused.
TEST(ConfigurationListTest, MovesAndInsertsByIndexIgnoringIndexesOutsideTheList) {
    struct Case {
        const char* what;
        std::function<void(F2WidgetConfiguration&, home_test::WidgetWorld&)> change;
        Strings after;
        // The observer's whole log in order: the "will" event comes before its matching event, and
        // an empty list means a refused change is not announced at all.
        Strings events;
    };
    // The two "stranger" rows pass a separately made widget with the key A as the anchor. Nothing
    // is inserted although the list has an A of its own, so the anchor is matched as an object and
    // not by its key.
    const Case cases[] = {
        {"move last to first", [](auto& c, auto&) { c.moveWidgetFromIndex(2, 0); }, {"C", "A", "B"},
         {"will move C 2 0", "move C 2 0"}},
        {"move first to last", [](auto& c, auto&) { c.moveWidgetFromIndex(0, 2); }, {"B", "C", "A"},
         {"will move A 0 2", "move A 0 2"}},
        {"move from past the end", [](auto& c, auto&) { c.moveWidgetFromIndex(3, 0); }, {"A", "B", "C"}, {}},
        {"move to past the end", [](auto& c, auto&) { c.moveWidgetFromIndex(0, 3); }, {"A", "B", "C"}, {}},
        {"move from a negative index", [](auto& c, auto&) { c.moveWidgetFromIndex(-1, 0); }, {"A", "B", "C"}, {}},
        {"insert at the count", [](auto& c, auto& w) { c.insertWidget(w.widget("D"), 3); }, {"A", "B", "C", "D"},
         {"will add D 3", "add D 3"}},
        {"insert past the count", [](auto& c, auto& w) { c.insertWidget(w.widget("D"), 4); }, {"A", "B", "C"}, {}},
        {"insert at a negative index", [](auto& c, auto& w) { c.insertWidget(w.widget("D"), -1); }, {"A", "B", "C"}, {}},
        {"insert after the last appends", [](auto& c, auto& w) { c.insertWidgetAfterWidget(w.widget("D"), c.widgetAtIndex(2)); },
         {"A", "B", "C", "D"}, {"will add D 3", "add D 3"}},
        {"insert after a middle one", [](auto& c, auto& w) { c.insertWidgetAfterWidget(w.widget("D"), c.widgetAtIndex(0)); },
         {"A", "D", "B", "C"}, {"will add D 1", "add D 1"}},
        {"insert before the first", [](auto& c, auto& w) { c.insertWidgetBeforeWidget(w.widget("D"), c.widgetAtIndex(0)); },
         {"D", "A", "B", "C"}, {"will add D 0", "add D 0"}},
        {"insert after a stranger", [](auto& c, auto& w) { c.insertWidgetAfterWidget(w.widget("D"), w.widget("A")); },
         {"A", "B", "C"}, {}},
        {"insert before a stranger", [](auto& c, auto& w) { c.insertWidgetBeforeWidget(w.widget("D"), w.widget("A")); },
         {"A", "B", "C"}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // World and list are rebuilt for each row because the log accumulates; only the events of
        // the one change under test may be in it.
        home_test::WidgetWorld world;
        auto configuration = world.configuration({"A", "B", "C"});
        test.change(*configuration, world);
        EXPECT_EQ(keys(*configuration), test.after);
        EXPECT_EQ(world.observer->events, test.events);
    }
}

TEST(ConfigurationListTest, ObserversAnsweringSomeMethodsGetOnlyThoseAndDeadOnesAreSkipped) {
    // Overrides a single callback and inherits the rest, so the base class must keep default
    // bodies for the others or this type could not be instantiated.
    struct OnlyAdds : F2WidgetConfigurationObserver {
        void didAddWidget(F2WidgetConfiguration&, const Widget&, int index) override { indexes.push_back(index); }
        std::vector<int> indexes;
    };
    home_test::WidgetWorld world;
    auto configuration = world.configuration({});
    auto adds = std::make_shared<OnlyAdds>();
    configuration->addObserver(adds);
    // The second registration is deliberate: the indexes below are 0, 1 and not 0, 0, 1, 1, so a
    // duplicate does not double the calls, and one removal ends them.
    configuration->addObserver(adds);
    {
        // The block holds the test's only reference to this observer, so its registration outlives
        // it when the later changes are announced.
        auto gone = std::make_shared<home_test::RecordingObserver>();
        configuration->addObserver(gone);
    }
    configuration->appendHomeWidget(world.widget("A"));
    configuration->moveWidgetFromIndex(0, 0);
    configuration->appendHomeWidget(world.widget("B"));
    EXPECT_EQ(adds->indexes, (std::vector<int>{0, 1}));
    configuration->removeObserver(adds.get());
    configuration->appendHomeWidget(world.widget("C"));
    EXPECT_EQ(adds->indexes.size(), 2u);
}

TEST(ConfigurationListTest, EqualityCountsAbsentBannersAsEqualAndIgnoresTheSwitch) {
    home_test::WidgetWorld world;
    auto one = world.configuration({"A", "B"});
    auto two = world.configuration({"A", "B"});
    EXPECT_TRUE(one->isEqual(one.get()));
    EXPECT_TRUE(one->isEqual(two.get()));
    // Neither list has a banner widget here, so switching the banner on in one of them must not
    // make them differ.
    two->setBannerEnabled(true);
    EXPECT_TRUE(one->isEqual(two.get()));
    two->setBannerWidget(world.widget("MSG"));
    EXPECT_FALSE(one->isEqual(two.get()));
    one->setBannerWidget(world.widget("MSG"));
    EXPECT_TRUE(one->isEqual(two.get()));
    // The same two widgets in another order, B, A against A, B, are enough to make the lists
    // unequal.
    two->moveWidgetFromIndex(0, 1);
    EXPECT_FALSE(one->isEqual(two.get()));
    EXPECT_FALSE(one->isEqual(nullptr));
}

}  // namespace
