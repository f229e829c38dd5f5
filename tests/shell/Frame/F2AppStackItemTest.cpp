// Stack items tell their watchers of real changes only; the phone app stack presents the top
// screen's item and follows it; a picture of a phone app stack for a person to look at.

#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

// Counts notifications and never resets, so the tests compare the count before and after a change
// rather than its absolute value.
class CountingWatcher : public platform::Object, public F2AppStackItemDelegate {
public:
    void stackItemDidUpdate(F2AppStackItem&) override { ++updates; }
    int updates = 0;
};

// Keeps the master item of each presentation in call order, repeats included, so back() is the
// latest one and size() tells how often the stack reported. Menu requests and segues the stack
// cannot perform are dropped.
class Owner : public F2AppStackControllerDelegate {
public:
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>& master,
                                       const std::shared_ptr<F2AppStackItem>&, bool) override {
        presented.push_back(master);
    }
    void appStackShowMenu(F2AppStackController&, bool) override {}
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>&, bool) override {}
    std::vector<std::shared_ptr<F2AppStackItem>> presented;
};

// The steps share one item and run in table order, so each expected count depends on the state the
// earlier steps left. Moving or removing a step can change the counts of those after it.
TEST(F2AppStackItemTest, WatchersHearRealChangesOnly) {
    testing_support::ScreenHarness harness;
    auto screen = platform::ui::ViewController::create();
    auto item = F2ViewControllerAppStack::stackItem(screen);
    EXPECT_EQ(F2ViewControllerAppStack::stackItem(screen), item) << "one item per screen";
    EXPECT_TRUE(item->hidesActionBar());
    EXPECT_TRUE(item->hidesMasterViewWhenNotRoot());
    EXPECT_FALSE(item->hidesNavigationBar());

    auto watcher = std::make_shared<CountingWatcher>();
    item->addDelegate(watcher);
    // The same watcher is added twice on purpose. Each change below is expected to count 1, not 2,
    // so a second registration must have no effect.
    item->addDelegate(watcher);

    struct Step {
        // Shown through SCOPED_TRACE when a step fails.
        const char* label;
        std::function<void()> change;
        // Notifications expected from this step alone, not the running total.
        int updates;
    };
    // What counts as a change differs by property. Flags compare by value. Setting no title
    // notifies even when there was none, while an equal text does not. Toolbar items notify on the
    // first setting to none but not on the second. Over the twelve steps the watcher hears 7
    // updates.
    const Step steps[] = {
        {"flag to its value", [&] { item->setHidesToolbar(false); }, 0},
        {"flag changed", [&] { item->setHidesToolbar(true); }, 1},
        {"title from none to none", [&] { item->setTitle(std::nullopt); }, 1},
        {"title set", [&] { item->setTitle(std::string("Quotes")); }, 1},
        {"equal title", [&] { item->setTitle(std::string("Quotes")); }, 0},
        {"toolbar items none", [&] { item->setToolbarItems(std::nullopt); }, 1},
        {"toolbar items none again", [&] { item->setToolbarItems(std::nullopt); }, 0},
        {"timestamp", [&] { item->setTimestamp(platform::Date{100}); }, 1},
        // A date is told from the one stored by identity: the same time again is a new date.
        {"the same time again", [&] { item->setTimestamp(platform::Date{100}); }, 1},
        {"the very date stored", [&] { item->setTimestamp(item->timestampObject()); }, 0},
        {"no time over a time", [&] { item->setTimestamp(std::nullopt); }, 1},
        {"no time over none", [&] { item->setTimestamp(std::nullopt); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        const int before = watcher->updates;
        step.change();
        EXPECT_EQ(watcher->updates - before, step.updates);
    }
    // After the items were set to none, the getter still gives an empty list, so callers need no
    // separate check for none.
    EXPECT_TRUE(item->toolbarItems().empty());

    // create() makes a second item for the same screen instead of returning the one stackItem()
    // gave. The watcher is not attached to it, so the three setters below add nothing to the
    // count.
    auto other = F2AppStackItem::create(screen);
    other->setHidesStatusbar(true);
    other->setHidesNavigationBar(true);
    other->setTitle(std::string("Copied"));
    const int before = watcher->updates;
    // The title goes from Quotes to Copied and the navigation bar flag from false to true, so
    // several properties really change, yet the watcher may hear of them only once.
    item->duplicatePropertiesFromStackItem(*other);
    EXPECT_EQ(watcher->updates - before, 1) << "one notification after all the copies";
    EXPECT_EQ(item->title(), std::optional<std::string>("Copied"));
    EXPECT_TRUE(item->hidesNavigationBar());
}

// An item is modal while the modal container of its parent item shows its screen; a parent whose
// container has moved on to another screen (or has none) leaves it an ordinary item.
TEST(F2AppStackItemTest, AnItemIsModalWhileItsParentsContainerShowsItsScreen) {
    testing_support::ScreenHarness harness;
    auto covered = platform::ui::ViewController::create();
    auto first = platform::ui::ViewController::create();
    auto second = platform::ui::ViewController::create();
    const auto coveredItem = F2ViewControllerAppStack::stackItem(covered);
    const auto firstItem = F2ViewControllerAppStack::stackItem(first);
    const auto secondItem = F2ViewControllerAppStack::stackItem(second);
    EXPECT_FALSE(firstItem->isModal());

    // Takes the container and the screen it shows. The call on the covered item also makes that
    // item the parent of the shown screen's item.
    coveredItem->setModalContainer(platform::ui::ViewController::create(), first);
    EXPECT_EQ(firstItem->parentStackItem(), coveredItem);
    EXPECT_TRUE(firstItem->isModal());
    EXPECT_FALSE(coveredItem->isModal()) << "a modal screen over an item does not make it modal";

    // Nothing is called on firstItem here. Its answer turns to false because isModal() looks at
    // what the parent's container shows now, not at a flag stored when it was presented.
    coveredItem->setModalContainer(platform::ui::ViewController::create(), second);
    EXPECT_TRUE(secondItem->isModal());
    EXPECT_FALSE(firstItem->isModal()) << "replaced: its parent's container shows another screen";
    // Two nulls take the container away; the parent then shows no modal screen and secondItem
    // becomes an ordinary item again.
    coveredItem->setModalContainer(nullptr, nullptr);
    EXPECT_FALSE(secondItem->isModal());
}

TEST(F2AppStackItemTest, NavigationItemAdditionsInsertOnceAndAppendPastTheEnd) {
    testing_support::ScreenHarness harness;
    auto navigationItem = platform::ui::NavigationItem::create("Quotes");
    auto a = platform::ui::BarButtonItem::create("A");
    auto b = platform::ui::BarButtonItem::create("B");
    auto c = platform::ui::BarButtonItem::create("C");
    using namespace F2NavigationItemAdditions;
    f2AddRightBarButtonItem(*navigationItem, a);
    f2AddRightBarButtonItem(*navigationItem, b);
    // Without an index an item goes to the front: a gives {a}, then b gives {b, a}. Adding a again
    // finds it already there and neither repeats nor moves it.
    f2AddRightBarButtonItem(*navigationItem, a);
    EXPECT_EQ(navigationItem->rightBarButtonItems(), (platform::ui::NavigationItem::Items{b, a})) << "inserted first, once";
    f2AddLeftBarButtonItem(*navigationItem, a);
    // Index 9 is far past a list of one item, so c is appended and the result is {a, c}; an index
    // too large is not an error.
    f2AddLeftBarButtonItem(*navigationItem, c, 9);
    EXPECT_EQ(navigationItem->leftBarButtonItems(), (platform::ui::NavigationItem::Items{a, c}));
    f2RemoveRightBarButtonItem(*navigationItem, b);
    EXPECT_EQ(navigationItem->rightBarButtonItems(), (platform::ui::NavigationItem::Items{a}));
}

TEST(F2AppStackItemTest, PhoneStackPresentsAndFollowsTheTopScreensItem) {
    testing_support::ScreenHarness harness;
    shell_frame_test::setStoredUser(4242, 7);
    auto context = F2UserContext::create({});
    auto app = std::make_shared<shell_frame_test::TestApp>(context, "News");
    // The cast checks nothing at run time, so it holds only as long as the app makes the phone
    // form of the stack under this harness.
    auto stack = std::static_pointer_cast<F2AppStackControllerPhone>(app->appStack());
    auto owner = std::make_shared<Owner>();
    // The owner is set before the first screen, so the first presentation is recorded too.
    stack->setDelegate(owner);

    auto root = std::make_shared<F2ViewController>(context);
    root->setTitle("Top News");
    stack->setViewController(root, false);
    harness.show(stack);
    // Has to be an ASSERT: calling back() on an empty vector on the next line would be undefined
    // behaviour.
    ASSERT_FALSE(owner->presented.empty());
    EXPECT_EQ(owner->presented.back(), root->stackItem());
    EXPECT_EQ(stack->masterStackItem(), root->stackItem());
    EXPECT_EQ(stack->detailStackItem(), nullptr);

    // How many presentations it took to get here is not fixed by the test, so only the increase by
    // one is checked.
    const auto told = owner->presented.size();
    stack->presentMasterStackItem(root->stackItem(), false);
    EXPECT_EQ(owner->presented.size(), told + 1) << "presenting the same item tells the owner again";

    // Only the item is changed, with no call on the stack; the stack hears of it as a watcher of
    // its master item. The advance gives it time to apply the change.
    root->stackItem()->setHidesNavigationBar(true);
    harness.advance(1);
    EXPECT_TRUE(stack->navigationController()->isNavigationBarHidden()) << "the stack follows its master item";
    root->stackItem()->setHidesNavigationBar(false);
    harness.advance(1);

    // The context number makes no difference on the phone: each of the three gives the one screen
    // pushed so far.
    for (int context_ : {0, 1, 7}) EXPECT_EQ(stack->viewControllersForContext(context_).size(), 1u);
    EXPECT_EQ(stack->rootViewController(), root);

    auto story = std::make_shared<F2ViewController>(context);
    story->setTitle("Story");
    auto label = platform::ui::Label::create();
    label->setText("Markets rally as rates hold");
    label->setTextColor(platform::ui::Color::whiteColor());
    label->setFrame({16, 120, 288, 30});
    story->view()->addSubview(label);
    stack->pushViewController(story, true);
    harness.advance(1);
    EXPECT_EQ(owner->presented.back(), story->stackItem());
    harness.savePng("shell-phone-app-stack");

    auto sheet = std::make_shared<F2ViewController>(context);
    // This short call leaves nothing presented. The longer call below, with true and 1 added, does
    // present the sheet, inside a navigation controller of its own.
    stack->presentModalViewController(sheet, 0);
    EXPECT_EQ(stack->presentedViewController(), nullptr) << "the phone form has no sized modal screens";
    stack->presentModalViewController(sheet, 0, true, 1);
    harness.advance(1);
    auto wrapper = std::dynamic_pointer_cast<platform::ui::NavigationController>(stack->presentedViewController());
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->topViewController(), sheet);
    // The sheet is dismissed and given time to leave before the pop, so the pop works on the
    // stack's own screens and takes off the story, after which the root's item is presented again.
    stack->dismissModalViewController();
    harness.advance(1);
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    stack->popViewControllerAnimated(true);
    harness.advance(1);
    EXPECT_EQ(owner->presented.back(), root->stackItem());
}

}  // namespace
