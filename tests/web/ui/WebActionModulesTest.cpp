/*
 * Runs module calls on a live web root screen and checks both what the screen shows and the script
 * each call sends back. A call goes by module and action name to the screen's own web view, but
 * its answer goes to a second web view whose handler records scripts, so answers can be compared
 * as plain strings. Reading the answers also empties the recorder, so a comparison covers just the
 * time since the last reading. The whole suite runs once as phone and once as pad, whose toolbars
 * hold different numbers of items.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/WebView.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUActionsModule.h"
#include "src/web/ui/RuzU/RuzUMailModules.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/Web/F2WebRootViewController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using testing_support::ScreenHarness;
using Replies = std::vector<std::string>;

// Module calls on a web root screen of the demo package, their answers recorded from a page of
// their own.
class WebActionModulesTest : public ::testing::TestWithParam<platform::Device::Idiom> {
protected:
    // GetParam() can be read this early because GoogleTest sets the parameter before it builds the
    // fixture. The harness is the first member, so it exists before the views are made and
    // outlives them.
    WebActionModulesTest() : harness_(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone()) {
        // The reset is a call on the class, so its effect is not tied to one web view. It runs
        // before the screen is created and again at the end, so neither test of a pair inherits
        // the other's state.
        TarvoWebView::resetLoadQueueForTesting();
        page_->setPageHandler(handler_);
        screen_ = F2WebRootViewController::create(F2UserContext::create({}), "appt", std::string("index.html"), std::nullopt);
        harness_.show(ui::NavigationController::create(screen_));
        harness_.pump();
    }
    ~WebActionModulesTest() override {
        // The visible sheet is found through the class, not through this fixture. A sheet left
        // open by a failed assertion would otherwise still be there for the next test.
        if (const auto sheet = F2ActionSheet::visibleActionSheet()) sheet->dismissAnimated(false);
        TarvoWebView::resetLoadQueueForTesting();
    }
    bool pad() const { return GetParam() == platform::Device::Idiom::Pad; }
    std::string idiom() const { return pad() ? "pad" : "phone"; }
    // Looks in the screen's own web view, so the module found is one that acts on this screen. The
    // callers use the result unchecked: the name must be one the web view knows.
    std::shared_ptr<RuzUModule> module(const std::string& name) const { return screen_->tarvoWebView()->module(name); }
    // Stores the action before performing it and keeps it until the fixture goes, since an answer
    // may come long after the call, on a later tap or swipe. Tests with several open calls pass
    // their own ids to tell the answers apart. A failed ASSERT_TRUE leaves this helper only; the
    // test body runs on.
    void call(const std::string& module, const std::string& action, const std::string& arguments, const std::string& id = "cb") {
        calls_.push_back(RuzUAction::create(page_, id, platform::JsonSerialization::tryParse(arguments)));
        // "this->" is needed because the string parameter hides the method of the same name.
        ASSERT_TRUE(this->module(module)->perform(action, calls_.back()));
    }
    // Pumps first, so that answers still waiting in the run loop are included, and copies the
    // scripts before clearing the recorder. A second reading straight after the first is therefore
    // empty unless something new has answered.
    Replies replies() {
        harness_.pump();
        auto scripts = handler_->scripts();
        handler_->clear();
        return scripts;
    }
    // The toolbar's titles as laid out ("…" for the overflow button).
    std::vector<std::string> toolbar() const {
        std::vector<std::string> titles;
        for (const auto& item : screen_->stackItem()->toolbarItems()) {
            const auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView());
            // A view of another kind is listed as "?" instead of being skipped, so the size of the
            // result is still the number of places taken.
            titles.push_back(action ? action->title() : "?");
        }
        return titles;
    }
    // Reads the "text" argument of the items kept for the sheet, in their order, without opening
    // it. An item added without a text gives its type's name here too. The cast is unchecked and
    // relies on "actions" naming a RuzUActionsModule.
    std::vector<std::string> more() const {
        std::vector<std::string> texts;
        for (const auto& item : std::static_pointer_cast<RuzUActionsModule>(module("actions"))->moreItems())
            texts.push_back(item->argument("text").stringValue());
        return texts;
    }

    ScreenHarness harness_;
    std::shared_ptr<ui::WebView> page_ = ui::WebView::create();
    std::shared_ptr<ui::RecordingWebPageHandler> handler_ = ui::RecordingWebPageHandler::create();
    std::shared_ptr<F2WebRootViewController> screen_;
    std::vector<std::shared_ptr<RuzUAction>> calls_;
};

TEST_P(WebActionModulesTest, ItemsFillTheToolbarAndOverflowIntoTheSheet) {
    // Each item is its own call, so that an answer shows which item it is for.
    std::vector<std::string> ids;
    // The id takes the number of items added before it, so the first is "item0". That keeps ids in
    // step with the handles, which also start at 0.
    const auto add = [&](const std::string& arguments) {
        ids.push_back("item" + std::to_string(ids.size()));
        call("actions", "addActionItem", arguments, ids.back());
    };
    if (!pad()) {
        // The raw string stops after "Add " so that the number can be joined on: for i = 0 the
        // argument is {"actionType":0,"text":"Add 0"}.
        for (int i = 0; i < 4; ++i) add(R"({"actionType":0,"text":"Add )" + std::to_string(i) + "\"}");
        EXPECT_EQ(toolbar().size(), 4u) << "four fill the phone's toolbar";
        EXPECT_TRUE(more().empty());
        // The overflow button needs a place of its own, so the fifth item costs the bar one it
        // already had: "Add 3" moves into the sheet, ahead of "Export". An item with a text but no
        // type is accepted as well.
        add(R"({"text":"Export"})");
        EXPECT_EQ(more(), (std::vector<std::string>{"Add 3", "Export"}));
        EXPECT_EQ(toolbar().size(), 4u) << "three items and the overflow button";
    } else {
        // Landscape comes first because all twelve fit there. Turning to portrait with no further
        // call must lay the same items out again: items 0 to 5 stay, and 6 to 11 go to the sheet.
        harness_.rotate(platform::DeviceOrientation::LandscapeLeft);
        for (int i = 0; i < 12; ++i) add(R"({"actionType":1,"text":"Back )" + std::to_string(i) + "\"}");
        EXPECT_EQ(toolbar().size(), 12u);
        EXPECT_TRUE(more().empty());
        harness_.rotate(platform::DeviceOrientation::Portrait);
        EXPECT_EQ(toolbar().size(), 7u) << "six items and the overflow button";
        EXPECT_EQ(more(), (std::vector<std::string>{"Back 6", "Back 7", "Back 8", "Back 9", "Back 10", "Back 11"}));
    }
    // Handles count every item ever added, each answered to its own call.
    Replies created;
    // Nothing has been read since the first add, so the recorder holds every creation in order:
    // five answers on the phone, twelve on the pad.
    for (std::size_t handle = 0; handle < ids.size(); ++handle)
        created.push_back("RuzU.handleResponse('" + ids[handle] + "',true,{\"actionHandle\":" + std::to_string(handle) +
                          R"(,"cause":"actionCreated"});)");
    EXPECT_EQ(replies(), created);
    harness_.savePng("web-actions-toolbar-" + idiom());
    // Opens the sheet directly instead of tapping the overflow button.
    std::static_pointer_cast<RuzUActionsModule>(module("actions"))->onMore();
    harness_.pump();
    ASSERT_TRUE(F2ActionSheet::visibleActionSheet());
    harness_.savePng("web-actions-overflow-" + idiom());
    // The first of the overflow: "Add 3" on the phone, "Back 6" on the pad.
    harness_.tap(more().front());
    const std::string tapped = pad() ? "item6" : "item3";
    // The same call that was answered with "actionCreated" is answered again when its item is
    // tapped. An action must stay usable after its first answer.
    EXPECT_EQ(replies(), Replies{"RuzU.handleResponse('" + tapped + R"(',true,{"cause":"actionPerformed"});)"});
}

TEST_P(WebActionModulesTest, HandlesHideShowRemoveAndRefuseOutsideTheRange) {
    // The type decides where an item goes: 7 and 4 land in the navigation bar, 8 in the toolbar. A
    // call with neither type nor text is refused with a bare false and uses up no handle, which is
    // why the item added at the end of this test gets 3.
    call("actions", "addActionItem", R"({"actionType":7,"text":"Send"})", "send");
    call("actions", "addActionItem", R"({"actionType":4})", "up");
    call("actions", "addActionItem", R"({"actionType":8})", "search");
    call("actions", "addActionItem", R"({})", "bad");
    EXPECT_EQ(replies(), (Replies{R"(RuzU.handleResponse('send',true,{"actionHandle":0,"cause":"actionCreated"});)",
                                  R"(RuzU.handleResponse('up',true,{"actionHandle":1,"cause":"actionCreated"});)",
                                  R"(RuzU.handleResponse('search',true,{"actionHandle":2,"cause":"actionCreated"});)",
                                  "RuzU.handleResponse('bad',false);"}));
    // Asks for the buttons afresh at each use, since hiding, showing and removing change the list.
    const auto navigation = [&] { return screen_->navigationItem()->rightBarButtonItems(); };
    ASSERT_EQ(navigation().size(), 2u);
    EXPECT_EQ(navigation()[0]->title(), "Send");
    EXPECT_TRUE(navigation()[1]->image());
    EXPECT_EQ(toolbar(), std::vector<std::string>{"Search"});
    // Disabling, hiding, showing, removing and enabling send no answer, even with a bad handle.
    // These calls use the default id "cb", and the last comparison of the test finds no script for
    // it.
    call("actions", "disableActionItem", R"({"actionHandle":1})");
    EXPECT_FALSE(navigation()[1]->isEnabled());
    call("actions", "hideActionItem", R"({"actionHandle":0})");
    EXPECT_EQ(navigation().size(), 1u);
    call("actions", "showActionItem", R"({"actionHandle":0})");
    EXPECT_EQ(navigation()[0]->title(), "Send") << "back at its place";
    // Removal does not free the number: showing handle 0 afterwards brings nothing back, and the
    // next new item gets 3, not 0.
    call("actions", "removeActionItem", R"({"actionHandle":0})");
    call("actions", "showActionItem", R"({"actionHandle":0})");
    EXPECT_EQ(navigation().size(), 1u) << "removed for good";
    // Three items exist, so the valid handles are 0 to 2, and 3 is the first one past the end. The
    // remaining button is the one disabled above; that it is still disabled shows that none of
    // these calls fell through to it.
    for (const char* handle : {"-1", "3", "99"}) call("actions", "enableActionItem", std::string(R"({"actionHandle":)") + handle + "}");
    EXPECT_FALSE(navigation()[0]->isEnabled());
    call("actions", "addActionItem", R"({"actionType":0})", "next");
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('next',true,{"actionHandle":3,"cause":"actionCreated"});)"});
}

TEST_P(WebActionModulesTest, SwipesReachEveryListenerNewestFirst) {
    call("gestures", "registerOnSwipe", "{}", "a");
    call("gestures", "registerOnSwipe", "{}", "b");
    // One swipe is answered to both listeners before the next swipe's answers start. The direction
    // numbers are 3 for up and 2 for down, then 1 for left and 0 for right in the pad's part.
    harness_.swipe(screen_->view(), ScreenHarness::Direction::Up);
    harness_.swipe(screen_->view(), ScreenHarness::Direction::Down);
    EXPECT_EQ(replies(), (Replies{R"(RuzU.handleResponse('b',true,{"direction":3});)", R"(RuzU.handleResponse('a',true,{"direction":3});)",
                                  R"(RuzU.handleResponse('b',true,{"direction":2});)", R"(RuzU.handleResponse('a',true,{"direction":2});)"}));
    // Sideways swipes do not recognise together with the screen's other gestures (on the phone
    // one of those takes the stroke first); on the pad's page they reach the listeners.
    if (pad()) {
        harness_.swipe(screen_->view(), ScreenHarness::Direction::Left);
        harness_.swipe(screen_->view(), ScreenHarness::Direction::Right);
        EXPECT_EQ(replies(), (Replies{R"(RuzU.handleResponse('b',true,{"direction":1});)", R"(RuzU.handleResponse('a',true,{"direction":1});)",
                                      R"(RuzU.handleResponse('b',true,{"direction":0});)", R"(RuzU.handleResponse('a',true,{"direction":0});)"}));
    }
}

TEST_P(WebActionModulesTest, ThePhoneBookAnswersTheChoiceOrTheCancel) {
    call("native-screens", "phoneBook", "{}");
    harness_.pump();
    const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(screen_->presentedViewController());
    ASSERT_TRUE(navigation);
    // The selector is wrapped in a navigation controller of its own, so it is the first controller
    // inside the presented one.
    const auto selector = std::dynamic_pointer_cast<F2ContactSelectionViewController>(navigation->viewControllers().at(0));
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->title(), "Search");
    harness_.savePng("web-phone-book-" + idiom());
    Json::Value record;
    record["alias"] = "JDOE";
    record["email"] = "jane@example.com";
    // Hands a contact straight to the selector's callback, with no search or row tap. The record
    // holds just an alias and an email, and the alias fills both "name" and "spdlId" in the
    // answer.
    selector->contactSelectionCallback()(std::make_shared<MSG::cContact>("c1", record), 0);
    // Shown again once the selector has gone, the screen reports a pop without data: the same
    // call may hear once more, without a result.
    harness_.advance(1);
    const auto chosen = replies();
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen[0], R"(RuzU.handleResponse('cb',true,{"email":"jane@example.com","name":"JDOE","spdlId":"JDOE"});)");

    // The new id keeps this call's answers distinct from a late one of the first call. A given
    // title replaces the default "Search".
    call("native-screens", "phoneBook", R"({"title":"Colleagues","internalUsersOnly":true})", "again");
    harness_.pump();
    const auto titled = std::dynamic_pointer_cast<ui::NavigationController>(screen_->presentedViewController());
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->viewControllers().at(0)->title(), "Colleagues");
    harness_.tap("Cancel");
    // The selector needs time to leave; the check below that nothing is presented depends on it.
    harness_.advance(1);
    EXPECT_EQ(replies().at(0), R"(RuzU.handleResponse('again',false,{"cause":"user_cancel"});)");
    EXPECT_FALSE(screen_->presentedViewController());

    // Without an address book nobody has a user number.
    call("utils", "spdlToUuid", R"({"spdl":"JDOE"})", "u");
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('u',false,{"cause":"No UUID for this SPDL"});)"});
}

// Items without a text are titled with their type's name; five typed items overflow the phone's
// four places (three and the overflow button) but not the pad's, where an unknown type gets no
// button;
// the overflow sheet shows a disabled item as such and, on the phone, "Cancel" last.
TEST_P(WebActionModulesTest, TypeNamesTitleTheItemsAndTheSheetShowsDisabledOnes) {
    for (int type : {0, 1, 2, 3, 6}) call("actions", "addActionItem", R"({"actionType":)" + std::to_string(type) + "}", "t" + std::to_string(type));
    // Besides counting the five creations, this empties the recorder for the exact comparisons
    // that follow.
    EXPECT_EQ(replies().size(), 5u);
    const auto titles = toolbar();
    if (pad()) {
        call("actions", "addActionItem", R"({"actionType":99})", "unknown");
        // The unknown type is still accepted and takes handle 5, though the toolbar stays as it
        // was.
        EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('unknown',true,{"actionHandle":5,"cause":"actionCreated"});)"});
        EXPECT_EQ(titles, (std::vector<std::string>{"Add", "Refresh", "Setting", "Options", "Compose"}));
        EXPECT_EQ(toolbar(), titles) << "an unknown type gets no button";
        EXPECT_TRUE(more().empty());
        return;
    }
    ASSERT_EQ(titles.size(), 4u) << "three items and the overflow button";
    // The fourth title belongs to the overflow button and is left out of the comparison.
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3), (std::vector<std::string>{"Add", "Refresh", "Setting"}));
    EXPECT_EQ(more(), (std::vector<std::string>{"Options", "Compose"}));
    // Handle 4 is the fifth item, "Compose". It is disabled before the sheet opens, so the sheet
    // must take the state over when it builds its buttons.
    call("actions", "disableActionItem", R"({"actionHandle":4})");
    std::static_pointer_cast<RuzUActionsModule>(module("actions"))->onMore();
    harness_.pump();
    const auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    const auto buttons = sheet->buttons();
    // "Cancel" is not counted among these buttons, though it can be tapped below.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->button()->currentTitle(), "Options");
    EXPECT_TRUE(buttons[0]->button()->isEnabled());
    EXPECT_EQ(buttons[1]->button()->currentTitle(), "Compose");
    EXPECT_FALSE(buttons[1]->button()->isEnabled());
    harness_.savePng("web-actions-overflow-disabled-phone");
    harness_.tap("Compose");
    EXPECT_TRUE(replies().empty()) << "a disabled item does not answer";
    harness_.tap("Cancel");
    harness_.pump();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    EXPECT_TRUE(replies().empty());
}

// Gives each test a readable ending, "Phone" or "Pad", in place of an index. GoogleTest needs
// these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Idioms, WebActionModulesTest, ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? std::string("Pad") : std::string("Phone"); });

}  // namespace
