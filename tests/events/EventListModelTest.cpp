// The list models: year sections over runs, undated events, the flat widget section, and the
// rows around today.

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/text/TimeZone.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListFlatModel.h"
#include "src/events/Model/F2EVTSEventListModelDateSorted.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

namespace {

using platform::text::TimeZone;

class EventListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeZone::setLocal(TimeZone::utc());
        platform::Clock::useVirtual(NSDateKXAdditions::dateWithKXDate(20140615).addingTimeInterval(12 * 3600.0));
    }
    void TearDown() override {
        TimeZone::setLocal(std::nullopt);
        platform::Clock::useReal();
    }
    // Events named by id, each on a day (yyyymmdd, 0 for none) at 10:00.
    static std::shared_ptr<F2EVTSEventList> list(std::vector<std::pair<const char*, int>> events) {
        std::vector<std::shared_ptr<const F2EVTSEvent>> out;
        for (const auto& [id, day] : events) {
            auto e = std::make_shared<F2EVTSEvent>();
            e->eventId = id;
            if (day) e->dateTime = NSDateKXAdditions::dateWithKXDate(day).addingTimeInterval(10 * 3600.0);
            out.push_back(e);
        }
        return F2EVTSEventList::create(std::move(out));
    }
    static std::string sections(const F2EVTSEventListModelBase& model) {
        std::string s;
        for (int i = 0; i < model.numberOfSections(); ++i) {
            s += model.sectionAtIndex(i)->title() + ":";
            for (const auto& e : model.sectionAtIndex(i)->events()) s += *e->eventId;
            s += " ";
        }
        return s;
    }
};

TEST_F(EventListModelTest, YearSectionsFollowRuns) {
    struct Case {
        std::vector<std::pair<const char*, int>> events;
        const char* sections;
    };
    const Case cases[] = {
        {{{"a", 20141201}, {"b", 20140101}, {"c", 20131201}, {"d", 20130101}, {"e", 20120601}}, "2014:ab 2013:cd 2012:e "},
        {{{"a", 20130101}, {"b", 20140101}, {"c", 20130601}}, "2013:a 2014:b 2013:c "},
        // Undated events join the section before them, or lead the first; alone they get one untitled section.
        {{{"u", 0}, {"a", 20140101}, {"v", 0}, {"b", 20130101}}, "2014:uav 2013:b "},
        {{{"u", 0}, {"v", 0}}, ":uv "},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const auto l = list(c.events);
        const auto model = F2EVTSEventListModelDateSorted::initWithEventList(l);
        EXPECT_EQ(sections(*model), c.sections);
        int rows = 0;
        for (int s = 0; s < model->numberOfSections(); ++s) rows += model->numberOfRowsInSection(s);
        EXPECT_EQ(rows, model->numberOfEvents()) << c.sections;

        const auto flat = F2EVTSEventListFlatModel::initWithEventList(l);
        EXPECT_EQ(flat->numberOfSections(), 1);
        EXPECT_EQ(flat->numberOfRowsInSection(0), static_cast<int>(c.events.size()));
        EXPECT_FALSE(flat->relevantEventToScrollTo());
    }
    EXPECT_EQ(F2EVTSEventListFlatModel::initWithEventList(nullptr)->numberOfSections(), 1);
    EXPECT_EQ(F2EVTSEventListFlatModel::initWithEventList(nullptr)->numberOfEvents(), 0);
}

TEST_F(EventListModelTest, RowsAroundToday) {
    struct Case {
        std::vector<std::pair<const char*, int>> events;  // newest first
        F2EVTSIndexPath closest, after;
        const char* first;  // firstEventForDate(now), none when null
    };
    const Case cases[] = {
        {{{"next", 20140616}, {"today", 20140615}, {"past", 20140614}}, {1, 0}, {0, 0}, "today"},
        // Only coming events: none is on or before today, so both paths fall back to the first row.
        {{{"f2", 20150101}, {"f1", 20140701}}, {0, 0}, {0, 0}, nullptr},
        // The closest opens the second section: the first after today ends the first.
        {{{"n2", 20150301}, {"n1", 20150101}, {"p", 20140101}}, {0, 1}, {1, 0}, "p"},
        {{{"p1", 20140601}, {"p2", 20140501}}, {0, 0}, {0, 0}, "p1"},
    };
    for (const auto& c : cases) {
        const auto model = F2EVTSEventListModelDateSorted::initWithEventList(list(c.events));
        const auto first = model->firstEventForDate(platform::Date::now());
        EXPECT_EQ(first ? first->eventId.value_or("?") : "none", c.first ? c.first : "none") << *c.events[0].first;
        EXPECT_EQ(model->indexPathForEventClosestToToday(), c.closest) << *c.events[0].first;
        EXPECT_EQ(model->indexPathForFirstEventAfterToday(), c.after) << *c.events[0].first;
        EXPECT_EQ(model->relevantEventToScrollTo(), c.after);
    }
    const auto model = F2EVTSEventListModelDateSorted::initWithEventList(list({{"x", 20150101}, {"y", 20140101}, {"x", 20130101}}));
    auto probe = std::make_shared<F2EVTSEvent>();
    probe->eventId = "x";
    EXPECT_EQ(model->indexPathForEvent(probe), (F2EVTSIndexPath{0, 0}));
    probe->eventId = "y";
    EXPECT_EQ(model->indexPathForEvent(probe), (F2EVTSIndexPath{0, 1}));
    probe->eventId = "none";
    EXPECT_EQ(model->indexPathForEvent(probe), (F2EVTSIndexPath{0, 0}));
    EXPECT_EQ(model->indexPathForEvent(nullptr), (F2EVTSIndexPath{0, 0}));
    EXPECT_EQ(model->decrementIndexPath({0, 0}), (F2EVTSIndexPath{0, 0}));
    EXPECT_EQ(model->decrementIndexPath({0, 2}), (F2EVTSIndexPath{0, 1}));
    // From the first row of a section to the last row of the one before, which holds two.
    const auto twoInFirst = F2EVTSEventListModelDateSorted::initWithEventList(list({{"a", 20150301}, {"b", 20150101}, {"c", 20140101}}));
    EXPECT_EQ(twoInFirst->decrementIndexPath({0, 1}), (F2EVTSIndexPath{1, 0}));
    EXPECT_EQ(model->firstEventForDate(NSDateKXAdditions::dateWithKXDate(20140101))->eventId, "y");
}

}  // namespace
