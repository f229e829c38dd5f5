#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/bars/F2BarButtonItemBack.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"
#include "src/shell/bars/F2SegmentedNavigator.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

struct BarScope {
    explicit BarScope(const char* version = "12.0") {
        auto options = testing_support::ScreenHarness::Options::phone();
        options.systemVersion = version;
        harness = std::make_unique<testing_support::ScreenHarness>(options);
        F2DeviceSystemVersionResetForTesting();
        KXTheme::setTheme(F2Theme::create());
    }
    ~BarScope() {
        KXTheme::setTheme(nullptr);
        harness.reset();
        F2DeviceSystemVersionResetForTesting();
    }
    std::unique_ptr<testing_support::ScreenHarness> harness;
};

class RecordingNavigatorDelegate : public F2SegmentedNavigatorDelegate {
public:
    void navigatorDidPressUp(F2SegmentedNavigator* navigator) override { presses.push_back({"up", navigator}); }
    void navigatorDidPressDown(F2SegmentedNavigator* navigator) override { presses.push_back({"down", navigator}); }
    std::vector<std::pair<std::string, F2SegmentedNavigator*>> presses;
};

}  // namespace

TEST(F2BarButtonItem, BlockItemsRunTheirBlockWithTheItem) {
    BarScope scope;
    int runs = 0;
    platform::ui::BarButtonItem* sender = nullptr;
    auto item = F2BarButtonItem::blueButtonWithTitleBlock("Done", [&](platform::ui::BarButtonItem& from) {
        ++runs;
        sender = &from;
    });
    item->performAction();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sender, item.get());
    EXPECT_EQ(item->titleTextAttributes(platform::ui::ControlState::Normal)->color, UIColorF2Theme::F2blue4());

    auto plain = F2BarButtonItem::buttonWithTitle("Cancel", {});
    plain->performAction();  // no block: nothing happens
    EXPECT_EQ(plain->style(), platform::ui::BarButtonItemStyle::Bordered);
}

TEST(F2BarButtonItem, TheOlderBlueButtonIsDrawnFromImages) {
    BarScope scope("6.1");
    auto item = F2BarButtonItem::blueButtonWithTitle("Done", {});
    EXPECT_NE(item->backgroundImage(platform::ui::ControlState::Normal), nullptr);
    EXPECT_NE(item->backgroundImage(platform::ui::ControlState::Disabled), nullptr);
    EXPECT_FALSE(item->titleTextAttributes(platform::ui::ControlState::Normal).has_value());
}

TEST(F2BarButtonItemNavigator, TheButtonFormReportsPressesWithoutAnArgument) {
    BarScope scope;
    auto delegate = std::make_shared<RecordingNavigatorDelegate>();
    auto item = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(F2BarButtonItemNavigator::navigatorItemWithDelegate(delegate));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->customView()->frame().size, platform::ui::Size(90, 44));
    scope.harness->show(item->customView());
    scope.harness->tap(item->upButton());
    item->setDownEnabled(false);
    scope.harness->tap(item->downButton());
    ASSERT_EQ(delegate->presses.size(), 1u) << "a disabled button sends nothing";
    EXPECT_EQ(delegate->presses[0].first, "up");
    EXPECT_EQ(delegate->presses[0].second, nullptr);
    EXPECT_EQ(item->upButton()->accessibilityLabel(), "Previous");
}

TEST(F2BarButtonItemNavigator, TheSegmentedFormPassesItselfAndGreysDisabledArrows) {
    BarScope scope("6.1");
    auto delegate = std::make_shared<RecordingNavigatorDelegate>();
    auto item = F2BarButtonItemNavigator::navigatorItemWithDelegate(delegate);
    auto control = item->navigatorControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->frame().size, platform::ui::Size(72, 30));
    EXPECT_EQ(control->accessibilityLabelForImage(control->imageForSegment(0).get()), "Previous");

    control->setSelectedSegmentIndex(1);
    control->upDownChanged();
    ASSERT_EQ(delegate->presses.size(), 1u);
    EXPECT_EQ(delegate->presses[0].first, "down");
    EXPECT_EQ(delegate->presses[0].second, control.get());

    const auto enabledImage = control->imageForSegment(0);
    item->setUpEnabled(false);
    EXPECT_FALSE(control->isSegmentEnabled(0));
    EXPECT_NE(control->imageForSegment(0), enabledImage);
}

TEST(F2BarButtonItemBack, OlderButtonsFitTheirTitleNewerOnesKeepTheirSize) {
    {
        BarScope scope("6.1");
        int presses = 0;
        auto item = F2BarButtonItemBack::backItemWithTitle("Markets", [&](platform::ui::BarButtonItem&) { ++presses; });
        const auto frame = item->button()->frame();
        EXPECT_EQ(frame.height(), 32);
        EXPECT_EQ(frame.width(), item->button()->sizeThatFits({320, 44}).width + 21);
        item->setTitle("A much longer title");
        EXPECT_GT(item->button()->frame().width(), frame.width());
        item->didPressButton();
        EXPECT_EQ(presses, 1);
    }
    {
        BarScope scope;
        auto item = F2BarButtonItemBack::backItemWithTitle(std::nullopt, {});
        EXPECT_EQ(item->title(), "");
        const auto frame = item->button()->frame();
        item->setTitle("Markets");
        EXPECT_EQ(item->title(), "Markets");
        EXPECT_EQ(item->button()->frame(), frame);
    }
}
