#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"

namespace {

class PropertiesMirrorTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(container_->title(), "");
    contained_->stackItem()->setHidesToolbar(true);
    EXPECT_TRUE(container_->stackItem()->hidesToolbar());
    contained_->setTitle("Top stories");
    EXPECT_EQ(container_->title(), "");

    auto titles = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained_, container_);
    titles->mirrorTitle = true;
    titles->mirrorSettingsAppName = true;
    titles->start();
    EXPECT_EQ(container_->title(), "Top stories");
    EXPECT_EQ(container_->settingsAppName(), "News");
    contained_->setTitle("Markets");
    EXPECT_EQ(container_->title(), "Markets");

    titles.reset();  // dropping the mirror ends it
    contained_->setTitle("Later");
    EXPECT_EQ(container_->title(), "Markets");
}

TEST_F(PropertiesMirrorTest, ButtonsFollowButRemovingThemLeavesTheContainersOwn) {
    auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained_, container_);
    mirror->mirrorNavigationItems = true;
    mirror->start();
    auto share = platform::ui::BarButtonItem::create("Share");
    contained_->navigationItem()->setRightBarButtonItem(share);
    ASSERT_EQ(container_->navigationItem()->rightBarButtonItems().size(), 1u);
    EXPECT_EQ(container_->navigationItem()->rightBarButtonItems()[0], share);
    contained_->navigationItem()->setRightBarButtonItems({});
    EXPECT_EQ(container_->navigationItem()->rightBarButtonItems().size(), 1u);
}

TEST_F(PropertiesMirrorTest, AModalContainerKeepsItsMasterViewSetting) {
    auto presenter = platform::ui::ViewController::create();
    container_->stackItem()->setModalContainer(presenter, presenter);
    container_->stackItem()->setHidesMasterView(false);
    auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(contained_, container_);
    mirror->mirrorStackItem = true;
    mirror->start();
    contained_->stackItem()->setHidesMasterView(true);
    contained_->stackItem()->setHidesNavigationBar(true);
    EXPECT_FALSE(container_->stackItem()->hidesMasterView());
    EXPECT_TRUE(container_->stackItem()->hidesNavigationBar());
}

}  // namespace
