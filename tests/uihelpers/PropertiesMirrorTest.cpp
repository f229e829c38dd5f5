/*
 * Checks an object that copies chosen properties from a contained screen to the container around
 * it. The flags on the mirror pick the properties, start() brings the container's title, app name
 * and buttons into line, and later changes on the contained screen are passed on until the mirror
 * is stopped or released. Values flow one way, so the container may set its own in between. The
 * tests read the result from the container, and in one case count the observers left on the
 * contained screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"

namespace {

class PropertiesMirrorTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the context has to stay above the two
    // screens that take it.
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    std::shared_ptr<F2ViewController> contained_ = std::make_shared<F2ViewController>(context_);
    std::shared_ptr<F2ViewController> container_ = std::make_shared<F2ViewController>(context_);
};

TEST_F(PropertiesMirrorTest, OnlyTheChosenPropertiesFollow) {
    contained_->setTitle("Headlines");
    contained_->setSettingsAppName("News");
    auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained_, container_);
    mirror->mirrorStackItem = true;
    mirror->start();
    // The contained title was set before the start, but its flag is off, so the container's title
    // stays empty.
    EXPECT_EQ(container_->title(), "");
    contained_->stackItem()->setHidesToolbar(true);
    EXPECT_TRUE(container_->stackItem()->hidesToolbar());
    contained_->setTitle("Top stories");
    EXPECT_EQ(container_->title(), "");

    // A second mirror joins the same pair while the first is still running. It picks other flags,
    // and each mirror passes on only what its own flags name.
    auto titles = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained_, container_);
    titles->mirrorTitle = true;
    titles->mirrorSettingsAppName = true;
    titles->start();
    // Starting copies what is already there: this title was set before the second mirror existed.
    EXPECT_EQ(container_->title(), "Top stories");
    EXPECT_EQ(container_->settingsAppName(), "News");
    contained_->setTitle("Markets");
    EXPECT_EQ(container_->title(), "Markets");
    contained_->setSettingsAppName("Market News");  // a change of its own, nothing else changes
    EXPECT_EQ(container_->settingsAppName(), "Market News");

}

// Stopping a mirror, or dropping it as its owners do, ends every observation it made.
TEST_F(PropertiesMirrorTest, StoppingOrDroppingTheMirrorEndsIt) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "stopped");
        // Each pass needs fresh screens, so that observers and values from the pass before cannot
        // affect the counts below.
        auto contained = std::make_shared<F2ViewController>(context_);
        auto container = std::make_shared<F2ViewController>(context_);
        contained->setTitle("Markets");
        auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained, container);
        // All four flags are on, so that every kind of observation has to be ended, not just one.
        mirror->mirrorTitle = mirror->mirrorSettingsAppName = mirror->mirrorStackItem = mirror->mirrorNavigationItems = true;
        mirror->start();
        // The count of one shows that the mirror did register, which gives the zero after the end
        // its meaning.
        EXPECT_EQ(contained->stackItem()->delegateCount(), 1u);
        // This is the test's only reference to the mirror, so the pass relies on its destruction
        // to end the observations without a call to stop().
        if (drop) mirror.reset();
        else mirror->stop();

        contained->setTitle("Later");
        contained->setSettingsAppName("Later");
        contained->stackItem()->setHidesToolbar(true);
        contained->navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::create("Share"));
        // The title copied at the start stays. Ending a mirror freezes the container as it is and
        // does not bring back the earlier empty title.
        EXPECT_EQ(container->title(), "Markets");
        EXPECT_EQ(container->settingsAppName(), "");
        EXPECT_FALSE(container->stackItem()->hidesToolbar());
        EXPECT_TRUE(container->navigationItem()->rightBarButtonItems().empty());
        EXPECT_EQ(contained->stackItem()->delegateCount(), 0u);
        EXPECT_EQ(contained->keyValueObservable().observerCount("title"), 0u);
    }
}

TEST_F(PropertiesMirrorTest, ButtonsFollowButRemovingThemLeavesTheContainersOwn) {
    // At the start the container shows the contained screen's buttons, none included.
    container_->navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::create("Edit"));
    container_->navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::create("Back"));
    auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained_, container_);
    mirror->mirrorNavigationItems = true;
    mirror->start();
    // The contained screen has no buttons yet, so the start clears both "Edit" and "Back".
    EXPECT_TRUE(container_->navigationItem()->rightBarButtonItems().empty());
    EXPECT_TRUE(container_->navigationItem()->leftBarButtonItems().empty());
    auto share = platform::ui::BarButtonItem::create("Share");
    contained_->navigationItem()->setRightBarButtonItem(share);
    ASSERT_EQ(container_->navigationItem()->rightBarButtonItems().size(), 1u);
    EXPECT_EQ(container_->navigationItem()->rightBarButtonItems()[0], share);
    contained_->navigationItem()->setRightBarButtonItems({});
    // Emptying the side after the start is not passed on, unlike the empty side at the start. The
    // container still shows "Share", so its count stays 1.
    EXPECT_EQ(container_->navigationItem()->rightBarButtonItems().size(), 1u);

    // The container's own buttons, set later, stay through a change of anything else; the left
    // side follows as the right does.
    mirror->mirrorTitle = true;
    contained_->navigationItem()->setRightBarButtonItem(share);
    auto edit = platform::ui::BarButtonItem::create("Edit");
    container_->navigationItem()->setRightBarButtonItems({edit});
    // The title flag was turned on after start(), and this change still has to arrive. It must not
    // push "Share" over the container's own "Edit" on the way.
    contained_->setTitle("Top stories");
    EXPECT_EQ(container_->title(), "Top stories");
    EXPECT_EQ(container_->navigationItem()->rightBarButtonItems(), (platform::ui::NavigationItem::Items{edit}));
    auto back = platform::ui::BarButtonItem::create("Sections");
    contained_->navigationItem()->setLeftBarButtonItem(back);
    EXPECT_EQ(container_->navigationItem()->leftBarButtonItems(), (platform::ui::NavigationItem::Items{back}));
    // The two sides are passed on separately: the new left button leaves "Edit" on the right,
    // although the contained screen has "Share" there.
    EXPECT_EQ(container_->navigationItem()->rightBarButtonItems(), (platform::ui::NavigationItem::Items{edit}));
}

// The container screen keeps its own master rule exactly while it is shown modally (the stack set
// it from the screen below); with a modal screen over it, it follows the screen it mirrors.
TEST_F(PropertiesMirrorTest, AModallyShownContainerKeepsItsMasterViewSetting) {
    for (const bool containerIsModal : {true, false}) {
        SCOPED_TRACE(containerIsModal ? "shown modally" : "a modal screen over it");
        auto contained = std::make_shared<F2ViewController>(context_);
        auto container = std::make_shared<F2ViewController>(context_);
        auto other = platform::ui::ViewController::create();
        if (containerIsModal) {
            // The second argument is the screen shown modally. Here that is the container, so its
            // isModal() turns true; in the other branch it is the other screen, and the
            // container's stays false.
            F2ViewControllerAppStack::stackItem(other)->setModalContainer(platform::ui::ViewController::create(), container);
        } else {
            container->stackItem()->setModalContainer(platform::ui::ViewController::create(), other);
        }
        ASSERT_EQ(container->stackItem()->isModal(), containerIsModal);
        // The container starts from the opposite of the value set on the contained screen below,
        // so a kept setting and a followed one can be told apart.
        container->stackItem()->setHidesMasterView(false);
        auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained, container);
        mirror->mirrorStackItem = true;
        mirror->start();
        contained->stackItem()->setHidesMasterView(true);
        contained->stackItem()->setHidesNavigationBar(true);
        // The contained screen says true in both passes. A modal container keeps its false, the
        // other one takes the true.
        EXPECT_EQ(container->stackItem()->hidesMasterView(), !containerIsModal);
        // The navigation bar setting follows in both passes, which shows that the modal case holds
        // back the master view setting and not the whole stack item.
        EXPECT_TRUE(container->stackItem()->hidesNavigationBar());
    }
}

}  // namespace
