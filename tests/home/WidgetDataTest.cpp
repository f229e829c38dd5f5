// Widget data, prototypes and app widget lists: the dictionary and archived forms, equality, and
// the lists' sections and observers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"

namespace {

using platform::Value;

// Each call builds a fresh object, so a test comparing two monitors proves equality by fields and
// not by shared pointer. The version is the only part a caller can vary.
std::shared_ptr<F2WidgetData> monitor(int version = 1) {
    return F2WidgetData::dataWithApp("Monitors", "Grid", version, Value::dictionary({{"view", "EQ"}}));
}

// Reads each dictionary into a widget, writes it back and compares the whole result, so an extra
// key fails the test as surely as a lost one.
TEST(WidgetDataTest, DictionaryFormReadsEntriesAndWritesVersionAlways) {
    struct Case {
        const char* what;
        Value dictionary;
        Value written;
    };
    // Reading never fails here: an entry that is missing or has the wrong type simply becomes
    // absent. On writing, absent entries are left out, except the version, which appears as 0. So
    // a numeric F2AppName and an array Key vanish while a valid Version 2 beside them survives.
    const Case cases[] = {
        {"complete", Value::dictionary({{"F2AppName", "News"}, {"Key", "Top"}, {"Version", 3},
                                        {"Properties", Value::dictionary({{"q", "oil"}})}}),
         Value::dictionary({{"F2AppName", "News"}, {"Key", "Top"}, {"Version", 3},
                            {"Properties", Value::dictionary({{"q", "oil"}})}})},
        {"no version reads 0", Value::dictionary({{"F2AppName", "News"}}),
         Value::dictionary({{"F2AppName", "News"}, {"Version", 0}})},
        {"empty", Value::dictionary(), Value::dictionary({{"Version", 0}})},
        {"not a dictionary", Value("text"), Value::dictionary({{"Version", 0}})},
        {"entries of the wrong type are absent",
         Value::dictionary({{"F2AppName", 7}, {"Key", Value::array()}, {"Properties", "p"}, {"Version", 2}}),
         Value::dictionary({{"Version", 2}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = F2WidgetData::initWithDictionary(c.dictionary);
        // Input that is not a dictionary must still give an object. The assertion stops the test
        // here because the next lines dereference it.
        ASSERT_TRUE(data);
        EXPECT_EQ(data->asDictionary(), c.written);
        // The archived form carries the same fields.
        EXPECT_TRUE(F2WidgetData::initWithCoder(data->encodeWithCoder())->isEqual(data));
    }
}

// Changes one field at a time against the same base widget, so a comparison that skipped a field
// would fail in exactly one case.
TEST(WidgetDataTest, EqualityComparesEveryFieldAndAbsentMatchesAbsent) {
    // Has no app, key or properties. It covers two absent values counting as equal, both against a
    // second such object and against itself.
    const auto bare = F2WidgetData::dataWithApp(std::nullopt, std::nullopt, 0, std::nullopt);
    struct Case {
        const char* what;
        std::shared_ptr<F2WidgetData> a, b;
        bool equal;
    };
    // An empty properties dictionary and absent properties are separate cases: each differs from a
    // filled one.
    const Case cases[] = {
        {"same fields", monitor(), monitor(), true},
        {"versions 1 and 2", monitor(1), monitor(2), false},
        {"other key", monitor(), F2WidgetData::dataWithApp("Monitors", "List", 1, Value::dictionary({{"view", "EQ"}})),
         false},
        {"other properties", monitor(), F2WidgetData::dataWithApp("Monitors", "Grid", 1, Value::dictionary()), false},
        {"properties on one side only", monitor(), F2WidgetData::dataWithApp("Monitors", "Grid", 1, std::nullopt), false},
        {"no app, key or properties on either side", bare,
         F2WidgetData::dataWithApp(std::nullopt, std::nullopt, 0, std::nullopt), true},
        {"itself without properties", bare, bare, true},
        {"none", monitor(), nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a->isEqual(c.b), c.equal);
        // Equality must hold both ways round. The null case has no object to call on, so only the
        // first direction is tested there.
        if (c.b) {
            EXPECT_EQ(c.b->isEqual(c.a), c.equal);
        }
    }
}

// Equality looks at the widget data alone; title and subtitle are display text and may differ
// between equal prototypes.
TEST(WidgetDataTest, PrototypesCompareByWidgetDataAndReadMissingDataAsEmpty) {
    const auto a = F2WidgetPrototype::prototypeWithData(monitor(), "Equities", "Grid");
    const auto b = F2WidgetPrototype::prototypeWithData(monitor(), "Other title", std::nullopt);
    EXPECT_TRUE(a->isEqual(b));
    EXPECT_FALSE(a->isEqual(F2WidgetPrototype::prototypeWithData(monitor(2))));

    const Value dictionary = a->asDictionary();
    EXPECT_EQ(dictionary, Value::dictionary({{"widgetData", monitor()->asDictionary()},
                                             {"title", "Equities"},
                                             {"subtitle", "Grid"}}));
    // Since equality ignores the titles, it would still hold if reading lost them. That is why the
    // title and the archived subtitle are checked on their own.
    const auto read = F2WidgetPrototype::initWithDictionary(dictionary);
    EXPECT_TRUE(read->isEqual(a));
    EXPECT_EQ(read->title(), "Equities");
    EXPECT_EQ(F2WidgetPrototype::initWithCoder(a->encodeWithCoder())->subtitle(), "Grid");

    // Without a widgetData entry the prototype still carries a data object, one that writes only
    // version 0, so callers need no null check on it. A missing subtitle stays absent and does not
    // become an empty string.
    const auto empty = F2WidgetPrototype::initWithDictionary(Value::dictionary({{"title", "T"}}));
    ASSERT_TRUE(empty->data());
    EXPECT_EQ(empty->data()->asDictionary(), Value::dictionary({{"Version", 0}}));
    EXPECT_FALSE(empty->subtitle());
}

// Counts the notifications and keeps the list that sent the last one. It holds the list strongly
// while the list holds it weakly, so the two form no ownership cycle.
class CountingEar : public F2AppWidgetsDelegate {
public:
    void didUpdateWidgets(const std::shared_ptr<F2AppWidgets>& widgets) override {
        ++calls;
        last = widgets;
    }
    int calls = 0;
    std::shared_ptr<F2AppWidgets> last;
};

// Follows one list through its life: sections added, read by index, observers told, everything
// removed.
TEST(WidgetDataTest, AppWidgetListsKeepSectionsInOrderAndTellLiveObserversOnce) {
    auto list = F2AppWidgets::create();
    list->setName("Owner");
    list->addWidgetPrototypes({F2WidgetPrototype::prototypeWithData(monitor())}, "Monitors");
    // The same name again opens a second section and is not merged into the first, and an empty
    // section is kept. Index 1 therefore has a name but no widgets.
    list->addWidgetPrototypes({}, "Monitors");
    ASSERT_EQ(list->sectionCount(), 2u);
    EXPECT_EQ(list->nameForSection(1), "Monitors");
    EXPECT_EQ(list->widgetCountForSection(0), 1u);
    EXPECT_TRUE(list->widgetForSection(0, 0)->data()->isEqual(monitor()));
    // Both kinds of bad index throw: section 1 exists but has no widget 0, and section 2 does not
    // exist at all.
    EXPECT_THROW(list->widgetForSection(1, 0), std::out_of_range);
    EXPECT_THROW(list->nameForSection(2), std::out_of_range);

    auto kept = std::make_shared<CountingEar>();
    auto removed = std::make_shared<CountingEar>();
    auto released = std::make_shared<CountingEar>();
    // Added twice on purpose: the single update below must still reach this observer once.
    list->addObserver(kept);
    list->addObserver(kept);
    list->addObserver(removed);
    list->addObserver(released);
    list->removeObserver(removed);
    // Taken before the reset so that the test can see whether the list alone keeps the observer
    // alive.
    std::weak_ptr<CountingEar> releasedEar = released;
    released.reset();
    EXPECT_TRUE(releasedEar.expired()) << "the list holds its observers weakly";
    // At this point the list has met a duplicate, a removed and an expired observer; one update
    // must pass over the last two without trouble.
    list->didUpdateWidgets();
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(kept->last, list);
    EXPECT_EQ(removed->calls, 0);

    // Clearing drops the sections but keeps the name, and it sends no notification: the observer's
    // count stays at 1 until didUpdateWidgets is called.
    list->removeAll();
    EXPECT_EQ(list->sectionCount(), 0u);
    EXPECT_EQ(list->name(), "Owner");
    EXPECT_EQ(kept->calls, 1);
}

}  // namespace
