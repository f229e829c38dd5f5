/*
 * Observes properties of platform screen objects with F2KVObserver and checks when a change is
 * announced and with which values. One test watches a controller's title; the other reaches bar
 * buttons through the controller's navigation item by dotted paths. Setting the list of right
 * buttons can change both the plural and the singular property, and the tests separate the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

using platform::ui::BarButtonItem;
using platform::ui::ViewController;

namespace {

std::string screenSeen(const F2KVObserverEvent& e) {
    return (e.valueOld() ? e.valueOld()->description() : "nil") + ">" + e.valueNew().description();
}

}  // namespace

TEST(ScreenKeyValueObserving, ViewControllerAnnouncesItsTitle) {
    auto controller = ViewController::create();
    controller->setTitle("Mail");
    F2KVObserver observer;
    std::vector<std::string> log;
    observer.observeKeyPath("title", controller, [&](const F2KVObserverEvent& e) { log.push_back(screenSeen(e)); });
    controller->setTitle("Inbox");
    controller->setTitle("Inbox");  // unchanged: not announced
    // One initial delivery and one change; setting "Inbox" again adds nothing.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "nil>" + platform::Value("Mail").description());
    EXPECT_EQ(log[1], platform::Value("Mail").description() + ">" + platform::Value("Inbox").description());
    // The title set on the controller also reaches its navigation item.
    EXPECT_EQ(controller->navigationItem()->title(), "Inbox");
}

TEST(ScreenKeyValueObserving, NavigationItemAnnouncesItsBarButtonsThroughTheController) {
    auto controller = ViewController::create();
    auto done = BarButtonItem::create("Done");
    auto edit = BarButtonItem::create("Edit");
    F2KVObserver observer;
    observer.setSendsInitialValues(false);
    // Separate lists, because one setter call may be heard on one path and not on the other.
    std::vector<platform::Value> plural, singular;
    observer.observeKeyPath("navigationItem.rightBarButtonItems", controller,
                            [&](const F2KVObserverEvent& e) { plural.push_back(e.valueNew()); });
    observer.observeKeyPath("navigationItem.rightBarButtonItem", controller,
                            [&](const F2KVObserverEvent& e) { singular.push_back(e.valueNew()); });

    controller->navigationItem()->setRightBarButtonItems({done, edit});
    controller->navigationItem()->setRightBarButtonItems({done});  // the first item stays: one plural change only
    controller->navigationItem()->setLeftBarButtonItem(edit);       // the other side: not heard here
    // Clearing the single button empties the whole list: the plural path hears an empty array, the
    // singular one null. Done was the first item until then, so this is the second singular change
    // after the initial set.
    controller->navigationItem()->setRightBarButtonItem(nullptr);

    // The qualified call takes Object's own description even if the button class overrides it,
    // which is the form the announced values have.
    const platform::Value doneValue(done->Object::description());
    const platform::Value editValue(edit->Object::description());
    ASSERT_EQ(plural.size(), 3u);
    EXPECT_EQ(plural[0], platform::Value::array({doneValue, editValue}));
    EXPECT_EQ(plural[1], platform::Value::array({doneValue}));
    EXPECT_EQ(plural[2], platform::Value::array());
    ASSERT_EQ(singular.size(), 2u);
    EXPECT_EQ(singular[0], doneValue);
    EXPECT_TRUE(singular[1].isNull());
    EXPECT_EQ(controller->valueForKeyPath("navigationItem.leftBarButtonItem"), editValue);
}
