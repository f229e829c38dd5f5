/*
 * Drives the hint manager through contexts, actions, modes and sign-out, and checks which hint is
 * on screen and which ones wait. A pushed context queues the hints that match it, and the first
 * appears after a short delay, so the tests advance the harness clock before they look. A tap
 * closes the hint, which counts it and records the time of the close. In the expected values "-"
 * means no hint on screen, and the waiting keys are joined by commas.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverMode.h"
#include "src/home/hints/F2EducationPopoverQueue.h"
#include "tests/home/hints/HintsTestSupport.h"

namespace {

using platform::Value;

class EducationManagerTest : public hints_test::HintsTest {};

TEST_F(EducationManagerTest, CatalogueLoadsTheDevicesEntriesInShowOrder) {
    manager_->loadPopovers(std::filesystem::path(KXA_HINTS_FIXTURES) / "Catalogue.plist");
    std::vector<std::string> keys;
    for (const auto& popover : manager_->popovers()) keys.push_back(popover->key());
    // The device suffix stays part of the key; display counts are stored under it.
    EXPECT_EQ(keys, (std::vector<std::string>{"Early", "PadOnly.iPad", "Late"}));
    EXPECT_EQ(manager_->popovers().front()->displayText(), "First");

    // A missing catalogue is an empty one: nothing is ever queued.
    manager_->loadPopovers(std::filesystem::path(KXA_HINTS_FIXTURES) / "Missing.plist");
    EXPECT_TRUE(manager_->popovers().empty());
    push("A");
    // A full second is twice the time in which a matching hint shows in the other tests, so the
    // "-" is not just a matter of looking too early.
    harness_->advance(1);
    EXPECT_EQ(shown(), "-");
}

TEST_F(EducationManagerTest, ShippedCatalogueHasTheHomeHints) {
    manager_->loadPopovers();
    std::vector<std::string> queries;
    for (const auto& popover : manager_->popovers()) queries.push_back(popover->contextQuery());
    // Checks that these queries are present and leaves the rest of the catalogue free to grow.
    for (const auto* needed : {"*/Home/New", "*/Home/Existing", "*/WidgetList"}) {
        EXPECT_NE(std::find(queries.begin(), queries.end(), needed), queries.end()) << needed;
    }
}

TEST_F(EducationManagerTest, PushAndPopKeepTheStackAndReplaceTheQueue) {
    add("OnA", "*/A");
    add("OnB", "*/B");
    push("A");
    push("B");
    // Keeps the first B so that it can be told from the second, which has the same id.
    const auto lowerB = manager_->contextStack().back();
    push("B");
    EXPECT_EQ(contextStackPath(manager_->contextStack()), "/A/B/B");
    harness_->advance(0.5);
    EXPECT_EQ(shown(), "OnB");

    manager_->popContext("B");
    EXPECT_EQ(contextStackPath(manager_->contextStack()), "/A/B");
    EXPECT_EQ(manager_->contextStack().back(), lowerB) << "the upper B went";
    EXPECT_EQ(shown(), "OnB") << "the hint on screen still matches and stays";

    manager_->popContext("Nowhere");
    // An unknown id leaves the stack as it was and is reported in the log along with the current
    // path.
    EXPECT_NE(logText().find("Ignoring popContext: Nowhere, not found in stack /A/B"), std::string::npos);

    // A context change that matches nothing removes the hint on screen.
    push("C");
    EXPECT_EQ(shown(), "-");
    EXPECT_EQ(waiting(), "");
}

TEST_F(EducationManagerTest, ActionsPutTheirHintFirstAndCancelOnlyTheirOwn) {
    add("Context1", "*/A", Value::dictionary({{"showOrder", 1}}));
    add("Context2", "*/A", Value::dictionary({{"showOrder", 2}}));
    // This hint matches the context too, but having an action it waits for its trigger: after the
    // push just Context2 is in the queue.
    add("Loaded", "*/A", Value::dictionary({{"action", "loadComplete"}, {"maxDisplayCount", -1}}));
    push("A");
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "Context1");
    EXPECT_EQ(waiting(), "Context2");

    manager_->triggerAction("loadComplete");
    // The triggered hint goes ahead of the waiting ones but does not replace the hint on screen.
    EXPECT_EQ(waiting(), "Loaded,Context2");
    manager_->triggerAction("unknown");
    EXPECT_EQ(waiting(), "Loaded,Context2");

    tapPopover();
    EXPECT_EQ(shown(), "Loaded");
    manager_->triggerAction("loadComplete");
    EXPECT_EQ(waiting(), "Context2") << "the hint on screen is not queued again";

    // The hint on screen came from another action, so this cancels nothing.
    manager_->cancelAction("msgEdited");
    EXPECT_EQ(shown(), "Loaded");
    manager_->cancelAction("loadComplete");
    EXPECT_EQ(shown(), "-");
    harness_->advance(0.5);
    // Context1 is not offered again: its default maximum of 1 was reached by the tap, which leaves
    // Context2.
    EXPECT_EQ(shown(), "Context2") << "the context hints are evaluated afresh";
}

TEST_F(EducationManagerTest, ModeCarriesTheCloseAllButtonAfterAnHourWithoutAClose) {
    EXPECT_TRUE(manager_->safeMode()->canDismissAll()) << "no close recorded";
    manager_->popoverFullyPresented();
    harness_->advance(60);
    EXPECT_FALSE(manager_->safeMode()->canDismissAll());
    // 60 and 3541 seconds make 3601, just past the hour of 3600.
    harness_->advance(3541);
    EXPECT_TRUE(manager_->safeMode()->canDismissAll());

    auto explicitMode = F2EducationPopoverMode::create(false);
    // A mode set by hand is returned as it is until resetMode, after which the answer again
    // follows from the last close.
    manager_->setMode(explicitMode);
    EXPECT_EQ(manager_->safeMode(), explicitMode);
    manager_->resetMode();
    EXPECT_TRUE(manager_->safeMode()->canDismissAll());
}

TEST_F(EducationManagerTest, LastCloseTimeOutlivesTheManagerUntilSignOut) {
    auto hint = add("OnA", "*/A", Value::dictionary({{"maxDisplayCount", 5}}));
    push("A");
    harness_->advance(0.5);
    tapPopover();
    ASSERT_EQ(hint->displayCount(), 1);
    const auto closedAt = manager_->lastPopoverFullyPresentedTime();
    ASSERT_TRUE(closedAt.has_value());

    // A new manager knows the time because it is kept in the user defaults and not just in the
    // first manager.
    auto second = F2EducationPopoverManager::create(root_);
    EXPECT_EQ(second->lastPopoverFullyPresentedTime(), closedAt);
    second.reset();

    // Shown again (counted once of five) when the context comes back; the sign-out removes it.
    manager_->popContext("A");
    push("A");
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "OnA");
    manager_->resetDueToUserSignOut();
    EXPECT_TRUE(manager_->contextStack().empty());
    EXPECT_EQ(shown(), "-");
    EXPECT_EQ(waiting(), "");
    EXPECT_FALSE(manager_->lastPopoverFullyPresentedTime().has_value());
    // The stored time goes as well, or the next manager would read it back.
    EXPECT_TRUE(platform::UserDefaults::standard()
                    .object(F2EducationPopoverManager::kLastPresentedTimeKey)
                    .isNull());
    // The count is still 1 because removal by sign-out is not a close.
    EXPECT_EQ(hint->displayCount(), 1) << "counts are the user's and stay";
    EXPECT_TRUE(manager_->arePopoversEnabled());
    manager_->disablePopovers();
    manager_->resetDueToUserSignOut();
    EXPECT_FALSE(manager_->arePopoversEnabled()) << "the switch is the user's and stays";
}

}  // namespace
