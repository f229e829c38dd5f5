#include "src/foundation/ui/F2AlertView/F2AlertView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::AlertView;

class F2AlertViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{2'000'000});
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
        platform::ui::Window::resetForTesting();
        AlertView::resetForTesting();
    }
    void TearDown() override {
        AlertView::resetForTesting();
        platform::ui::Window::resetForTesting();
        platform::RunLoop::main().pump();
        platform::Clock::useReal();
    }

    // Taps the button of the alert on screen as a finger would, and lets the alert go away.
    static void tapButton(long index) {
        auto alerts = AlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty());
        auto button = alerts.back()->buttonView(index);
        ASSERT_TRUE(button);
        auto window = button->window();
        ASSERT_TRUE(window);
        auto touch = platform::ui::Touch::create(button->convertRect(button->bounds(), nullptr).center());
        window->sendEvent(platform::ui::Event::touches({touch}));
        touch->update(platform::ui::TouchPhase::Ended, touch->locationInWindow());
        window->sendEvent(platform::ui::Event::touches({touch}));
        platform::RunLoop::main().pump();
    }
};

TEST_F(F2AlertViewTest, EachButtonRunsItsOwnBlockOnceAfterTheAlertLeft) {
    std::vector<std::string> ran;
    auto alert = F2AlertView::create("Delete?", "It cannot be undone.");
    alert->addButtonWithTitle("Cancel", {});
    alert->addButtonWithTitle("Delete", [&] {
        ran.push_back(!alert->alert()->isVisible() && !alert->alert()->superview() ? "delete after leaving"
                                                                                  : "delete while shown");
    });
    alert->addButtonWithTitle("Archive", [&] { ran.push_back("archive"); });
    ASSERT_EQ(alert->blocks().size(), 3u) << "a nil block still takes its index";
    EXPECT_EQ(alert->alert()->numberOfButtons(), 3);
    alert->show();
    tapButton(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"delete after leaving"}));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());

    // A button without a block only dismisses.
    alert->show();
    tapButton(0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(F2AlertViewTest, AShownAlertKeepsItselfAliveUntilDismissed) {
    int runs = 0;
    std::weak_ptr<F2AlertView> weak;
    {
        auto alert = F2AlertView::showTitle("Connection lost", "OK", [&] { ++runs; });
        weak = alert;
        EXPECT_EQ(alert->title(), "Connection lost");
        EXPECT_EQ(alert->message(), "");
    }
    ASSERT_FALSE(weak.expired()) << "held from show until dismissal";
    tapButton(0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(weak.expired()) << "the hold is given up after the block";
}

TEST_F(F2AlertViewTest, DismissRunsNoBlockAndReleasesTheHold) {
    int runs = 0;
    std::weak_ptr<F2AlertView> weak;
    {
        auto alert = F2AlertView::showTitle("Title", "Message", "OK", [&] { ++runs; });
        weak = alert;
        EXPECT_EQ(alert->message(), "Message");
        alert->setTitle("Changed while shown");
        EXPECT_EQ(alert->alert()->title(), "Changed while shown");
        alert->dismiss();
    }
    platform::RunLoop::main().pump();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(weak.expired());

    // Dismiss before show takes no hold and gives up none.
    auto unshown = F2AlertView::alertViewWithTitle("t", "m");
    unshown->dismiss();
    unshown->show();
    unshown->show();  // a second show while shown takes no second hold
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    std::weak_ptr<F2AlertView> weakUnshown = unshown;
    unshown.reset();
    unshown = weakUnshown.lock();
    ASSERT_TRUE(unshown);
    unshown->alert()->dismissWithClickedButtonIndex(-1, false);
    unshown.reset();
    EXPECT_TRUE(weakUnshown.expired());
}

}  // namespace
