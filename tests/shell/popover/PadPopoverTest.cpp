#include <gtest/gtest.h>

#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/View.h"
#include "src/shell/popover/F2PopoverActionSheetPresenter.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "tests/shell/popover/PopoverFixture.h"

TEST(F2PopoverControllerPad, ReplacingAPopoverTellsTheOldDelegateNothing) {
    PopoverScope scope(true);
    auto source = scope.source({300, 300, 100, 40});
    auto a = F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    auto delegateA = std::make_shared<CountingPopoverDelegate>();
    a->setDelegate(delegateA);
    scope.harness->pump();
    ASSERT_NE(a->padPopover(), nullptr);
    EXPECT_TRUE(a->padPopover()->isPopoverVisible());
    EXPECT_EQ(a->phonePopover(), nullptr);

    auto b = F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    scope.harness->pump();
    EXPECT_EQ(F2PopoverController::visiblePopover(), b);
    EXPECT_FALSE(a->padPopover()->isPopoverVisible());
    EXPECT_EQ(delegateA->dismissals, 0);

    // A tap outside by the person is told.
    auto delegateB = std::make_shared<CountingPopoverDelegate>();
    b->setDelegate(delegateB);
    b->padPopover()->tapOutside();
    scope.harness->pump();
    EXPECT_EQ(delegateB->dismissals, 1);
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr);
}

TEST(F2PopoverControllerPad, ComesBackAfterARotationAtTheSourcesNewPlace) {
    PopoverScope scope(true);
    auto source = scope.source({300, 300, 100, 40});
    auto popover = F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    auto delegate = std::make_shared<CountingPopoverDelegate>();
    popover->setDelegate(delegate);
    scope.harness->pump();
    const auto before = popover->padPopover();

    scope.harness->rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(popover->padPopover(), nullptr) << "taken down for the rotation";
    scope.harness->advance(1);
    EXPECT_EQ(F2PopoverController::visiblePopover(), popover);
    ASSERT_NE(popover->padPopover(), nullptr);
    EXPECT_NE(popover->padPopover(), before) << "shown anew";
    EXPECT_TRUE(popover->padPopover()->isPopoverVisible());
    EXPECT_FALSE(before->isPopoverVisible());
    EXPECT_EQ(delegate->dismissals, 0) << "a rotation is not a closing";
}

TEST(F2PopoverActionSheetPresenter, SheetsShowInTheShellsPopoverAndHearOnlyThePersonsClosing) {
    PopoverScope scope(true);
    auto presenter = std::make_shared<F2PopoverActionSheetPresenter>();
    auto source = scope.source({300, 300, 100, 40});
    int closedByUser = 0;
    auto sheet = presenter->present(PopoverScope::content(200, 100), {{}, source, nullptr}, 15, false, [&] { ++closedByUser; });
    scope.harness->pump();
    ASSERT_TRUE(sheet->isPopoverVisible());
    auto popover = F2PopoverController::visiblePopover();
    ASSERT_NE(popover, nullptr);
    popover->padPopover()->tapOutside();
    scope.harness->pump();
    EXPECT_EQ(closedByUser, 1);
    EXPECT_FALSE(sheet->isPopoverVisible());

    auto second = presenter->present(PopoverScope::content(200, 100), {{}, source, nullptr}, 15, false, [&] { ++closedByUser; });
    scope.harness->pump();
    second->dismiss(false);
    scope.harness->pump();
    EXPECT_EQ(closedByUser, 1) << "a sheet's own dismissal is not the person's";
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr);
}
