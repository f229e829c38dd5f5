#include "src/foundation/ui/kxlib/F2UtilsView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/foundation/ui/kxlib/BlocksAdditionAnimation.h"
#include "src/foundation/ui/kxlib/F2DebugView.h"
#include "src/foundation/kxlib/F2UtilsArray.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using platform::ui::ViewController;

class F2UtilsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{3'000'000});
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
        platform::ui::Window::resetForTesting();
    }
    void TearDown() override {
        platform::ui::Window::resetForTesting();
        platform::RunLoop::main().pump();
        platform::Clock::useReal();
    }
};

TEST_F(F2UtilsViewTest, EdgeSettersKeepTheRestOfTheFrame) {
    auto view = View::create(Rect(10, 20, 30, 40));
    struct Case {
        const char* name;
        void (*set)(View*, double);
        double value;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"left", F2Utils::setLeft, 5, Rect(5, 20, 30, 40)},
        {"top", F2Utils::setTop, 6, Rect(10, 6, 30, 40)},
        {"right 100 on a view 30 wide", F2Utils::setRight, 100, Rect(70, 20, 30, 40)},
        {"bottom", F2Utils::setBottom, 100, Rect(10, 60, 30, 40)},
        {"center x", F2Utils::setCenterX, 50, Rect(35, 20, 30, 40)},
        {"center y", F2Utils::setCenterY, 50, Rect(10, 30, 30, 40)},
        {"width", F2Utils::setWidth, 12, Rect(10, 20, 12, 40)},
        {"height", F2Utils::setHeight, 13, Rect(10, 20, 30, 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->setFrame(Rect(10, 20, 30, 40));
        c.set(view.get(), c.value);
        EXPECT_EQ(view->frame(), c.expected);
    }
    view->setFrame(Rect(10, 20, 30, 40));
    EXPECT_EQ(F2Utils::right(view.get()), 40);
    EXPECT_EQ(F2Utils::bottom(view.get()), 60);
    EXPECT_EQ(F2Utils::centerX(view.get()), 25);
    F2Utils::setOrigin(view.get(), {1, 2});
    F2Utils::setSize(view.get(), {3, 4});
    EXPECT_EQ(view->frame(), Rect(1, 2, 3, 4));
    EXPECT_EQ(F2Utils::left(nullptr), 0);
    EXPECT_EQ(F2Utils::size(nullptr), Size{});
    F2Utils::setRight(nullptr, 5);  // nothing

    F2Utils::setPixelFrame(view.get(), Rect(10.7, -2.5, 20.9, 5.99));
    EXPECT_EQ(view->frame(), Rect(10, -2, 20, 5));
    EXPECT_EQ(CGRectCentredInRect(Rect(0, 0, 10, 20), Rect(100, 100, 50, 50)), Rect(120, 115, 10, 20));
}

TEST_F(F2UtilsViewTest, ControllersOfViewsAndHiddenAncestors) {
    auto controller = ViewController::create();
    auto sub = View::create(Rect(0, 0, 10, 10));
    controller->view()->addSubview(sub);
    EXPECT_EQ(F2Utils::viewController(controller->view().get()), controller);
    EXPECT_EQ(F2Utils::viewController(sub.get()), nullptr);
    EXPECT_EQ(F2Utils::parentViewController(sub.get()), controller);
    auto window = platform::ui::Window::create();
    window->addSubview(controller->view());
    EXPECT_EQ(F2Utils::superviewOfClass(sub.get(), "Window"), window);
    EXPECT_EQ(F2Utils::superviewOfClass(sub.get(), "NavigationBar"), nullptr);

    EXPECT_TRUE(F2Utils::isViewOrParentHidden(sub.get())) << "a window not shown is hidden";
    window->makeKeyAndVisible();
    EXPECT_FALSE(F2Utils::isViewOrParentHidden(sub.get()));
    controller->view()->setAlpha(0);
    EXPECT_TRUE(F2Utils::isViewOrParentHidden(sub.get()));
    controller->view()->setAlpha(0.01);
    EXPECT_FALSE(F2Utils::isViewOrParentHidden(sub.get())) << "only an alpha of exactly 0 counts";
}

TEST_F(F2UtilsViewTest, OnScreenMeansInsideTheTopPresentedControllersView) {
    auto root = ViewController::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto inside = View::create(Rect(10, 10, 10, 10));
    auto outside = View::create(Rect(1000, 10, 10, 10));
    root->view()->addSubview(inside);
    root->view()->addSubview(outside);
    EXPECT_TRUE(F2Utils::isViewOnScreenAndNotHidden(inside.get()));
    EXPECT_FALSE(F2Utils::isViewOnScreenAndNotHidden(outside.get()));
    inside->setHidden(true);
    EXPECT_FALSE(F2Utils::isViewOnScreenAndNotHidden(inside.get()));
    inside->setHidden(false);

    // A presented screen covers the root: its views are the ones on screen now.
    auto presented = ViewController::create();
    root->presentViewController(presented, false);
    EXPECT_EQ(F2Utils::topPresentedViewController(root), presented);
    auto onModal = View::create(Rect(10, 10, 10, 10));
    presented->view()->addSubview(onModal);
    EXPECT_TRUE(F2Utils::isViewOnScreenAndNotHidden(onModal.get()));
    EXPECT_FALSE(F2Utils::isViewOnScreenAndNotHidden(inside.get())) << "its controller's view left the window";
}

TEST_F(F2UtilsViewTest, RoundedCornersMaskOnlyBelowNine) {
    auto view = View::create(Rect(0, 0, 40, 20));
    F2Utils::setRoundedCorners(view.get(), F2Utils::kRoundedCornerTopLeft | F2Utils::kRoundedCornerTopRight);
    auto mask = view->layer()->mask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->frame(), Rect(0, 0, 40, 20));
    auto context = platform::ui::GraphicsContext::createBitmap({40, 20}, 1);
    mask->drawInContext(*context);
    auto image = context->makeImage();
    EXPECT_LT(image->pixel(0, 0).alpha, 0.5) << "top-left corner cut";
    EXPECT_LT(image->pixel(39, 0).alpha, 0.5) << "top-right corner cut";
    EXPECT_GT(image->pixel(0, 19).alpha, 0.5) << "bottom-left corner square";
    EXPECT_GT(image->pixel(20, 10).alpha, 0.5);

    F2Utils::setRoundedCorners(view.get(), F2Utils::kRoundedCornerBottomLeft | F2Utils::kRoundedCornerBottomRight);
    EXPECT_EQ(view->layer()->mask(), nullptr) << "12 is 9 or more: the mask goes";

    auto path = F2Utils::roundedCornersPath(Rect(0, 0, 40, 20), F2Utils::kRoundedCornerBottomRight, {2, 2});
    EXPECT_FALSE(path.contains({39.9, 19.9}));
    EXPECT_TRUE(path.contains({0.1, 19.9}));

    F2Utils::f2UpdateShadowPathToCurrentBounds(view.get());
    EXPECT_EQ(view->layer()->shadowPath(), Rect(0, 0, 40, 20));
    F2Debug::setBorderColor(view.get(), platform::ui::Color::hex(0xFF0000));
    EXPECT_EQ(view->layer()->borderWidth(), 1);
    EXPECT_EQ(view->layer()->borderColor(), platform::ui::Color::hex(0xFF0000));
}

// A controller class to look for by name.
class AccountController : public ViewController {};

TEST_F(F2UtilsViewTest, ControllerAncestorsAndTheRotationDecider) {
    auto account = std::make_shared<AccountController>();
    auto middle = ViewController::create();
    auto leaf = ViewController::create();
    account->addChildViewController(middle);
    middle->addChildViewController(leaf);
    EXPECT_EQ(F2Utils::parentViewControllerOfClass(leaf, "AccountController"), account);
    EXPECT_EQ(F2Utils::parentViewControllerOfClass(account, "AccountController"), nullptr) << "ancestors only";
    EXPECT_EQ(F2Utils::topParentViewControllerNotNil(leaf), middle);
    EXPECT_EQ(F2Utils::topParentViewControllerNotNil(account), account);
    EXPECT_EQ(F2Utils::topParentViewController(leaf), account);
    EXPECT_EQ(F2Utils::topParentViewController(middle), account);
    EXPECT_EQ(F2Utils::topParentViewController(account), nullptr);

    auto top = ViewController::create();
    auto navigation = platform::ui::NavigationController::create(top);
    auto root = ViewController::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    EXPECT_EQ(F2Utils::viewControllerForRotationDelegation(root), root);
    root->presentViewController(navigation, false);
    EXPECT_EQ(F2Utils::viewControllerForRotationDelegation(root), top);
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    root->dismissViewController(true);
    EXPECT_EQ(F2Utils::topPresentedViewController(root), root) << "a controller being dismissed is not followed";
    platform::RunLoop::main().advance(1);
}

// Two kinds of element, one of which answers the message.
class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refresh(bool animated, const std::string& reason) = 0;
};
class Item {
public:
    virtual ~Item() = default;
};
class RefreshingItem : public Item, public Refreshable {
public:
    std::vector<std::string> calls;
    void refresh(bool animated, const std::string& reason) override {
        calls.push_back(reason + (animated ? " animated" : ""));
    }
};

TEST_F(F2UtilsViewTest, MessagesGoOnlyToElementsThatAnswerThem) {
    auto first = std::make_shared<RefreshingItem>();
    auto plain = std::make_shared<Item>();
    auto second = std::make_shared<RefreshingItem>();
    std::vector<std::shared_ptr<Item>> items{first, plain, nullptr, second};
    F2Utils::performSelectorOnObjects<Refreshable>(items, &Refreshable::refresh, true, std::string("tick"));
    EXPECT_EQ(first->calls, (std::vector<std::string>{"tick animated"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"tick animated"}));
}

TEST_F(F2UtilsViewTest, AnimationBlocksShareOneDelegate) {
    auto animation = platform::ui::BasicAnimation::create("opacity");
    std::vector<std::string> log;
    EXPECT_EQ(BlocksAddition::blockDelegate(*animation), nullptr);
    EXPECT_FALSE(BlocksAddition::start(*animation));
    BlocksAddition::setCompletion(*animation, [&](bool finished) { log.push_back(finished ? "done" : "stopped"); });
    auto delegate = BlocksAddition::blockDelegate(*animation);
    ASSERT_TRUE(delegate);
    BlocksAddition::setStart(*animation, [&] { log.push_back("start"); });
    EXPECT_EQ(BlocksAddition::blockDelegate(*animation), delegate) << "completion then start: one delegate holds both";
    EXPECT_TRUE(BlocksAddition::start(*animation));
    EXPECT_TRUE(BlocksAddition::completion(*animation));

    auto layer = platform::ui::Layer::create();
    layer->addAnimation(animation, "fade");
    platform::RunLoop::main().pump();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));

    // A delegate of another class is replaced.
    class OtherDelegate : public platform::ui::AnimationDelegate {};
    auto other = platform::ui::BasicAnimation::create("opacity");
    other->setDelegate(std::make_shared<OtherDelegate>());
    BlocksAddition::setStart(*other, [] {});
    EXPECT_TRUE(BlocksAddition::blockDelegate(*other));
}

}  // namespace
