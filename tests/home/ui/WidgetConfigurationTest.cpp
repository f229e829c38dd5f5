// The live home configuration: list changes and their notifications, the history kept beside
// them, the banner and its switch, loading from stored data and saving.
#include <gtest/gtest.h>

#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

// Writes each step as text, naming widgets by their title.
struct StepRecorder : F2WidgetConfigurationObserver {
    // A null widget is written as "none". The banner can be cleared, so didChangeBanner is also
    // called with no widget, and calling title() on it would fail.
    static std::string name(const Widget& w) { return w ? w->title() : "none"; }
    void willAddWidget(F2WidgetConfiguration&, const Widget& w, int i) override { add("willAdd " + name(w) + " " + std::to_string(i)); }
    void didAddWidget(F2WidgetConfiguration&, const Widget& w, int i) override { add("didAdd " + name(w) + " " + std::to_string(i)); }
    void willRemoveWidget(F2WidgetConfiguration&, const Widget& w) override { add("willRemove " + name(w)); }
    void didRemoveWidget(F2WidgetConfiguration&, const Widget& w) override { add("didRemove " + name(w)); }
    void didMoveWidget(F2WidgetConfiguration&, const Widget& w, int from, int to) override {
        add("didMove " + name(w) + " " + std::to_string(from) + " " + std::to_string(to));
    }
    void didChangeBannerWidget(F2WidgetConfiguration&, const Widget& w) override { add("didChangeBanner " + name(w)); }
    void willChangeBannerEnabled(F2WidgetConfiguration&, bool on) override { add(std::string("willSwitch ") + (on ? "on" : "off")); }
    void didChangeBannerEnabled(F2WidgetConfiguration&, bool on) override { add(std::string("didSwitch ") + (on ? "on" : "off")); }
    // Each hook ends here, so steps holds all the calls in one order, whichever hook made them.
    // That lets a test compare a whole sequence, such as will before did, in one expectation.
    void add(std::string step) { steps.push_back(std::move(step)); }
    std::vector<std::string> steps;
};

// Starts each test from the list A, B, C with an empty step list. The base WidgetRig is built
// first, so recording() already has its user context when the constructor body runs.
struct ConfigurationRig : WidgetRig {
    ConfigurationRig() {
        configuration->addObserver(recorder);
        for (const char* title : {"A", "B", "C"}) {
            // The key follows the title (KeyA, KeyB, KeyC), which gives the three widgets
            // different data. With one shared key the history, which matches widgets by their
            // data, could not tell them apart.
            auto widget = recording(std::string("Key") + title);
            widget->setTitle(title);
            configuration->appendHomeWidget(widget);
        }
        // The recorder was attached before the three appends and has written their willAdd and
        // didAdd steps. Dropping them here leaves only what the test itself causes.
        recorder->steps.clear();
    }
    // Joins the titles in list order, so an order check is one string: after moving the last
    // widget to the front the result is "CAB". It relies on one-letter titles to stay readable.
    std::string titles() const {
        std::string out;
        for (const auto& widget : *configuration) out += widget->title();
        return out;
    }
    // Both members are set up before the constructor body uses them. The rig holds the recorder
    // itself, so it lives as long as the rig, whatever hold addObserver takes on it.
    std::shared_ptr<F2WidgetConfiguration> configuration = F2WidgetConfiguration::create();
    std::shared_ptr<StepRecorder> recorder = std::make_shared<StepRecorder>();
};

// Each case names one change, the resulting order and the exact steps expected. An empty step list
// means that observers must hear nothing, not merely that the order stayed the same.
TEST(WidgetConfigurationTest, ListChangesAndTheirSteps) {
    struct Case {
        const char* what;
        std::function<void(ConfigurationRig&)> change;
        const char* titles;
        std::vector<std::string> steps;
    };
    // Makes a widget that is in no list yet, keyed the same way as those of the rig. The cases
    // that need it capture this lambda by reference, so it has to be declared before them and
    // outlive them.
    const auto widget = [](ConfigurationRig& rig, const char* title) {
        auto w = rig.recording(std::string("Key") + title);
        w->setTitle(title);
        return w;
    };
    // A move's target index is the place in the finished list. Moving 0 to 2 takes A out, leaving
    // B and C, and puts it at 2, giving BCA. An insertion reports the index where the new widget
    // ends up: after index 0 is 1, after the last one is 3.
    const Case cases[] = {
        {"move 2 to 0", [](auto& rig) { rig.configuration->moveWidgetFromIndex(2, 0); }, "CAB", {"didMove C 2 0"}},
        {"move 0 to 2", [](auto& rig) { rig.configuration->moveWidgetFromIndex(0, 2); }, "BCA", {"didMove A 0 2"}},
        {"after the last appends",
         [&](auto& rig) { rig.configuration->insertWidgetAfterWidget(widget(rig, "D"), rig.configuration->widgetAtIndex(2)); },
         "ABCD", {"willAdd D 3", "didAdd D 3"}},
        {"after a middle one inserts",
         [&](auto& rig) { rig.configuration->insertWidgetAfterWidget(widget(rig, "D"), rig.configuration->widgetAtIndex(0)); },
         "ADBC", {"willAdd D 1", "didAdd D 1"}},
        {"before one inserts",
         [&](auto& rig) { rig.configuration->insertWidgetBeforeWidget(widget(rig, "D"), rig.configuration->widgetAtIndex(0)); },
         "DABC", {"willAdd D 0", "didAdd D 0"}},
        {"after a stranger does nothing",
         [&](auto& rig) { rig.configuration->insertWidgetAfterWidget(widget(rig, "D"), widget(rig, "E")); }, "ABC", {}},
        {"remove the middle one",
         [](auto& rig) { rig.configuration->removeHomeWidget(rig.configuration->widgetAtIndex(1)); }, "AC",
         {"willRemove B", "didRemove B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig for each case, since a change left over from the case before would shift the
        // indexes of the next.
        ConfigurationRig rig;
        c.change(rig);
        EXPECT_EQ(rig.titles(), c.titles);
        EXPECT_EQ(rig.recorder->steps, c.steps);
    }
    ConfigurationRig rig;
    // With three widgets the last valid move target is 2, so 3 is already outside. An insertion
    // may go up to 3, which appends, so 4 is the first index that is refused.
    rig.configuration->moveWidgetFromIndex(0, 3);  // indexes outside the list change nothing
    rig.configuration->insertWidget(rig.recording(), 4);
    EXPECT_EQ(rig.titles(), "ABC");
    EXPECT_TRUE(rig.recorder->steps.empty());
}

// Follows one history through removals, a repeated removal and an addition. The order of the steps
// matters, since each expectation builds on the entries left by the ones before.
TEST(WidgetConfigurationTest, TheHistoryFollowsRemovalsAndAdditions) {
    ConfigurationRig rig;
    // Bound once, so all later expectations read the history that the configuration keeps
    // changing, not a snapshot.
    const auto& history = *rig.configuration->widgetsHistory();
    auto stranger = rig.recording("KeyZ");
    stranger->setTitle("zeta widget");
    rig.configuration->removeHomeWidget(stranger);  // not in the list: still steps and history
    EXPECT_EQ(rig.recorder->steps, (std::vector<std::string>{"willRemove zeta widget", "didRemove zeta widget"}));
    ASSERT_EQ(history.widgetsCount(), 1u);
    // The steps carry the title as it was set, "zeta widget", while the history entry has each
    // word capitalised, as the prototype of a widget does.
    EXPECT_EQ(history.previousWidgets()[0]->title(), "Zeta Widget");

    // The latest removal goes to the front: A takes index 0, ahead of the widget removed before
    // it.
    rig.configuration->removeHomeWidget(rig.configuration->widgetAtIndex(0));
    EXPECT_EQ(history.previousWidgets()[0]->title(), "A");
    // A second removal of the same widget neither adds a double nor brings its entry back to the
    // front, so A keeps index 0.
    rig.configuration->removeHomeWidget(stranger);  // already in the history: unchanged
    EXPECT_EQ(history.widgetsCount(), 2u);
    EXPECT_EQ(history.previousWidgets()[0]->title(), "A");

    // This is a new object with the same data, and no title is set on it here. The entry still
    // goes, so the match rests on the widget data and not on the object or its title.
    rig.configuration->appendHomeWidget(rig.recording("KeyZ"));  // added back: out of the history
    ASSERT_EQ(history.widgetsCount(), 1u);
    EXPECT_EQ(history.previousWidgets()[0]->title(), "A");
}

// Setting a banner has only a did step, while the switch has a will and a did. Both reach the
// observer; the banner is also announced to those who watch its key.
TEST(WidgetConfigurationTest, BannerAndSwitch) {
    ConfigurationRig rig;
    auto banner = rig.recording("Banner");
    banner->setTitle("Banner");
    int announced = 0;
    auto observation = rig.configuration->keyValueObservable().observe("bannerWidget", [&](const auto&) { ++announced; });
    rig.configuration->setBannerWidget(banner);
    // Setting the banner that is already there must be silent: the count stays at 1 and the
    // recorder gets a single didChangeBanner.
    rig.configuration->setBannerWidget(banner);
    EXPECT_EQ(rig.configuration->bannerWidget(), banner);
    EXPECT_EQ(announced, 1);
    rig.configuration->setBannerEnabled(false);
    EXPECT_EQ(rig.recorder->steps,
              (std::vector<std::string>{"didChangeBanner Banner", "willSwitch off", "didSwitch off"}));
    // Null is a valid value that clears the banner, and it is announced like any other change.
    rig.configuration->setBannerWidget(nullptr);
    EXPECT_EQ(rig.recorder->steps.back(), "didChangeBanner none");
    EXPECT_EQ(rig.configuration->widgetsHistory()->widgetsCount(), 0u) << "the old banner enters no history";
}

TEST(WidgetConfigurationTest, AnotherBannerWithEqualDataIsAnnouncedAndItsTitleFollowed) {
    ConfigurationRig rig;
    auto first = rig.recording("Banner");
    auto second = rig.recording("Banner");
    // Makes sure the two banners differ only as objects. If the setter compared their data, the
    // second one would pass for the first and the count below would stop at 1.
    ASSERT_TRUE(first->widgetData()->asDictionary() == second->widgetData()->asDictionary());
    int banners = 0;
    int switches = 0;
    auto bannerObservation = rig.configuration->keyValueObservable().observe("bannerWidget", [&](const auto&) { ++banners; });
    auto switchObservation = rig.configuration->keyValueObservable().observe("bannerEnabled", [&](const auto&) { ++switches; });
    F2KVObserver titles;
    // Turned off before the path is registered, so that the count holds changes only and not a
    // first call with the current value.
    titles.setSendsInitialValues(false);
    int titleChanges = 0;
    // The path runs through the banner to its title, so the watcher has to let go of the old
    // banner and take up the new one whenever bannerWidget changes.
    titles.observeKeyPath("bannerWidget.title", rig.configuration, [&](const F2KVObserverEvent&) { ++titleChanges; });

    rig.configuration->setBannerWidget(first);
    rig.configuration->setBannerWidget(second);
    EXPECT_EQ(banners, 2);
    // Changing the banner can itself count as a change of the path's value. The count so far is
    // taken as the base, and only the two title changes that follow are judged.
    const int before = titleChanges;
    second->setTitle("Loaded");
    EXPECT_EQ(titleChanges, before + 1) << "the watcher moved to the new banner";
    first->setTitle("Gone");
    EXPECT_EQ(titleChanges, before + 1) << "and left the old one";

    // The switch is announced on every set, as its setter does.
    rig.configuration->setBannerEnabled(false);
    // The value is false already and is still announced, unlike a banner set twice, so two sets
    // give two announcements.
    rig.configuration->setBannerEnabled(false);
    EXPECT_EQ(switches, 2);
}

TEST(WidgetConfigurationTest, LoadingKeepsTheStoredOrderAndDropsUnknownWidgets) {
    WidgetRig rig;
    auto data = F2WidgetConfigurationData::create();
    // The middle entry names an app that is not in the registry, so no widget can be made for it.
    // The other two close up: Recording at 0 and Table at 1.
    data->setWidgetsData(std::vector{widgetData("Recording"), widgetData("Recording", "NoSuchApp"), widgetData("Table")});
    data->setBannerWidget(widgetData("Market"));
    data->setBannerEnabled(true);
    // This entry has the same data as the first stored widget. Appending such a widget takes the
    // entry out of the history, so the count of 1 below shows that loading does not go through
    // that effect.
    data->widgetsHistory()->addPreviousWidgetData(widgetData("Recording"), "Old", std::nullopt);

    auto configuration = F2WidgetConfiguration::initWithWidgetConfigurationData(data, rig.context);
    ASSERT_EQ(configuration->count(), 2);
    EXPECT_EQ(*configuration->widgetAtIndex(0)->widgetData()->key(), "Recording");
    EXPECT_EQ(*configuration->widgetAtIndex(1)->widgetData()->key(), "Table");
    ASSERT_NE(configuration->bannerWidget(), nullptr);
    EXPECT_TRUE(configuration->bannerEnabled());
    // Compares pointers: the configuration goes on using the very history object of the stored
    // data, not a copy of it.
    EXPECT_EQ(configuration->widgetsHistory(), data->widgetsHistory());
    EXPECT_EQ(configuration->widgetsHistory()->widgetsCount(), 1u) << "loading leaves the history as stored";

    const auto saved = configuration->configurationData();
    // Saving writes the widgets that were made, so the entry for the unknown app is gone from the
    // new data: two entries, not three.
    EXPECT_EQ(saved->widgetsData()->size(), 2u);
    EXPECT_EQ(saved->widgetsHistory(), data->widgetsHistory());
    // A round trip: the configuration built from the saved data has to equal the one that saved
    // it.
    EXPECT_TRUE(configuration->isEqual(F2WidgetConfiguration::initWithWidgetConfigurationData(saved, rig.context).get()));
    EXPECT_TRUE(F2WidgetConfiguration::create()->isEqual(F2WidgetConfiguration::create().get()))
        << "banners absent on both sides count as equal";
}

}  // namespace
}  // namespace widgets_test
