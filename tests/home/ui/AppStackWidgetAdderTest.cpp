// The app stacks' standard add-to-home popover: which path the add-widget action takes, the add
// screen's title and buttons for what the home screen shows already and the banner switch, and
// the taps that add the shown screen's widget or make it the banner.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/home/ui/Appender/F2AppStackWidgetAdder.h"
#include "src/home/ui/Appender/F2WidgetAddViewController.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/KXAHomeScreensModule.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/popover/F2PopoverController.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

using Screen = std::shared_ptr<F2WidgetAddViewController>;

// Lists the keys in the configuration's own order, with "?" for a widget whose data has no key, so
// that such a widget still shows up in a comparison.
std::vector<std::string> keysOf(const F2WidgetConfiguration& configuration) {
    std::vector<std::string> out;
    for (const auto& widget : configuration) out.push_back(widget->widgetData()->key().value_or("?"));
    return out;
}

struct AdderRig : WidgetRig {
    // By now the member initialisers have run in the order of declaration, configuration before
    // appender, because the appender is made from the configuration. Both are put into the context
    // before the stack is created from it.
    AdderRig() {
        context->setWidgetConfiguration(configuration);
        context->setWidgetAppender(appender);
        stack = F2AppStackControllerPhone::create(app, context);
        harness.show(stack);
        // Where the toolbar's add-to-home item would be.
        sender = platform::ui::View::create({660, 970, 44, 44});
        stack->view()->addSubview(sender);
    }
    // A screen whose item carries the data, presented in the master (or the detail) place.
    std::shared_ptr<F2AppStackItem> shown(const std::shared_ptr<F2WidgetData>& widget, const std::shared_ptr<F2WidgetData>& banner,
                                          bool detail = false) {
        auto screen = std::make_shared<F2ViewController>(context);
        // The caller receives only the item, so the rig holds on to the screen that belongs to it.
        screens.push_back(screen);
        auto item = screen->stackItem();
        item->setWidgetData(widget);
        item->setBannerWidgetData(banner);
        // Presenting a master item afterwards leaves an earlier detail item usable, which is how a
        // test gives the two places different data.
        if (detail) stack->presentDetailStackItem(item, false);
        else stack->presentMasterStackItem(item, false);
        return item;
    }
    // The add screen the popover shows, if any.
    static Screen popoverScreen() {
        // Gives null when no popover is visible, when its content is not a navigation controller,
        // or when another screen is on top. The tests read null as "nothing is offered".
        const auto popover = F2PopoverController::visiblePopover();
        const auto navigation =
            popover ? std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController()) : nullptr;
        return navigation ? std::dynamic_pointer_cast<F2WidgetAddViewController>(navigation->topViewController()) : nullptr;
    }

    std::shared_ptr<F2WidgetConfiguration> configuration = F2WidgetConfiguration::create();
    std::shared_ptr<F2WidgetAppender> appender = F2WidgetAppender::create(context, configuration);
    std::shared_ptr<F2AppStackControllerPhone> stack;
    std::shared_ptr<platform::ui::View> sender;
    std::vector<std::shared_ptr<F2ViewController>> screens;
};

// Makes the add-to-home popover available to the stacks by registering the home screens module.
// The registry is local to SetUp(), so what the tests rely on is the presenter that
// F2AppStackController reports through its static query.
struct InstalledPresenter : testing::Test {
    void SetUp() override {
        KXAModuleRegistry modules;
        registerHomeScreensModule(modules);
        ASSERT_TRUE(F2AppStackController::hasAddWidgetPresenter());
    }
    void TearDown() override {
        // The visible popover is found through a static call, so one left open by a test that
        // stopped early would be taken by the next test for its own.
        if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
    }
};

using AddToHomeTest = InstalledPresenter;

TEST_F(AddToHomeTest, TheAddScreenFollowsTheHomeScreenAndTheBannerSwitch) {
    struct Case {
        const char* name;
        const char* widget;  // the master item's widget data key, or none
        const char* banner;  // its banner widget data key, or none
        bool bannerOn;
        bool alreadyOnHome;
        bool alreadyBanner;
        const char* title;  // none: nothing is shown
        std::uint32_t widgets, bannerButton;
    };
    // In the expected button states, 2 means that the entry can be added, 1 that the home screen
    // has it already, and 0 that there is no data for the button or the banner is off. In the
    // "banner on" row the title comes from the widget "Contacts", although the banner is
    // "Recording"; the banner's data gives the title only when there is no widget data.
    const Case cases[] = {
        {"widget data only", "Contacts", nullptr, false, false, false, "Add Contacts to Home", 2, 0},
        {"without a subtitle", "Recording", nullptr, false, false, false, "Add to Home", 2, 0},
        {"already on home", "Contacts", nullptr, false, true, false, "Add Contacts to Home", 1, 0},
        {"banner off hides the banner button", "Contacts", "Contacts", false, false, false, "Add Contacts to Home", 2, 0},
        {"banner on", "Contacts", "Recording", true, false, false, "Add Contacts to Home", 2, 2},
        {"banner on, already the banner", "Contacts", "Recording", true, false, true, "Add Contacts to Home", 2, 1},
        {"banner only titles from the banner", nullptr, "Contacts", true, false, false, "Add Contacts to Home", 0, 2},
        {"no widget the app makes", "NoSuchKey", nullptr, true, false, false, nullptr, 0, 0},
        {"no data", nullptr, nullptr, true, false, false, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case gives it an empty configuration, so what one case puts on the
        // home screen is not there for the next.
        AdderRig rig;
        rig.configuration->setBannerEnabled(c.bannerOn);
        // The starting state is made through the same appender that the context carries, before
        // the add screen is opened, because the button states are expected to reflect it.
        if (c.alreadyOnHome) {
            ASSERT_TRUE(rig.appender->appendWidgetControllerForData(widgetData(c.widget)));
        }
        if (c.alreadyBanner) {
            ASSERT_TRUE(rig.appender->setBannerWidgetControllerForData(widgetData(c.banner)));
        }
        rig.shown(c.widget ? widgetData(c.widget) : nullptr, c.banner ? widgetData(c.banner) : nullptr);
        rig.stack->addWidget(rig.sender);
        rig.harness.pump();
        const auto screen = AdderRig::popoverScreen();
        if (!c.title) {
            EXPECT_EQ(screen, nullptr);
            // No popover was opened for this case, so there is none to dismiss.
            continue;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(screen->addToWidgetsButtonState(), c.widgets);
        EXPECT_EQ(screen->addToBannerButtonState(), c.bannerButton);
        // Without this, a later case that expects nothing would still find this case's popover.
        F2PopoverController::visiblePopover()->dismissPopoverAnimated(false);
    }
}

TEST_F(AddToHomeTest, TheDetailBlockRunsOnlyWithWidgetDataAndTheDetailDataComesFirst) {
    AdderRig rig;
    int blockCalls = 0;
    // A block without data anywhere: the standard path runs and shows nothing.
    auto detail = rig.shown(nullptr, nullptr, true);
    detail->setAddWidgetBlock([&](const std::shared_ptr<platform::Object>&) { ++blockCalls; });
    rig.stack->addWidget(rig.sender);
    // The block is set but neither item has data, so it must not run.
    EXPECT_EQ(blockCalls, 0);
    EXPECT_EQ(AdderRig::popoverScreen(), nullptr);

    // Data on the master item is enough for the detail's block.
    rig.shown(widgetData("Recording"), nullptr);
    rig.stack->addWidget(rig.sender);
    // The block replaces the standard path altogether: it is called once and no popover opens.
    EXPECT_EQ(blockCalls, 1);
    EXPECT_EQ(AdderRig::popoverScreen(), nullptr);

    // Without the block the detail's data wins over the master's; a tap adds it once.
    detail->setAddWidgetBlock({});
    // The master item still carries "Recording", whose title would be the plain "Add to Home", so
    // the title below tells whose data was used.
    detail->setWidgetData(widgetData("Contacts"));
    rig.stack->addWidget(rig.sender);
    rig.harness.pump();
    const auto screen = AdderRig::popoverScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "Add Contacts to Home");
    ASSERT_NE(screen->widgetsButton(), nullptr);
    rig.harness.savePng("add_to_home_popover_pad");
    rig.harness.tap(screen->widgetsButton());
    EXPECT_EQ(keysOf(*rig.configuration), std::vector<std::string>{"Contacts"});
    // A second popover for the same screen offers the widget as done.
    F2PopoverController::visiblePopover()->dismissPopoverAnimated(false);
    rig.stack->addWidget(rig.sender);
    ASSERT_NE(AdderRig::popoverScreen(), nullptr);
    // The tap above put "Contacts" into the configuration, and the newly opened screen finds it
    // there.
    EXPECT_EQ(AdderRig::popoverScreen()->addToWidgetsButtonState(), F2WidgetAddViewController::kButtonDone);
}

TEST_F(AddToHomeTest, TheBannerTapSetsTheBannerTheShownScreenCarries) {
    AdderRig rig;
    rig.configuration->setBannerEnabled(true);
    // Widget and banner have different keys, so the key found in the configuration shows which of
    // the two the tap used.
    rig.shown(widgetData("Recording"), widgetData("Market"));
    rig.stack->addWidget(rig.sender);
    rig.harness.pump();
    const auto screen = AdderRig::popoverScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->bannerButton(), nullptr);
    rig.harness.tap(screen->bannerButton());
    ASSERT_NE(rig.configuration->bannerWidget(), nullptr);
    EXPECT_EQ(*rig.configuration->bannerWidget()->widgetData()->key(), "Market");
    // The banner is kept apart from the list of widgets, so setting it leaves the count at zero.
    EXPECT_EQ(rig.configuration->count(), 0);
}

TEST(AddToHomeWithoutHomeTest, TheStandardPathShowsNothingWithoutAnAppender) {
    // The plain rig is used because AdderRig would put an appender into the context.
    WidgetRig rig;
    auto stack = F2AppStackControllerPhone::create(rig.app, rig.context);
    auto screen = std::make_shared<F2ViewController>(rig.context);
    // The item has data that other tests can add, so the null result below comes from the absent
    // appender and not from absent data.
    screen->stackItem()->setWidgetData(widgetData("Recording"));
    stack->presentMasterStackItem(screen->stackItem(), false);
    // Asks the adder directly instead of going through addWidget(), so the result does not depend
    // on a presenter being installed, which this test does not arrange.
    EXPECT_EQ(F2AppStackWidgetAdder::addViewControllerForStack(*stack), nullptr);
}

}  // namespace
}  // namespace widgets_test
