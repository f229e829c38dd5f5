/*
 * Drives the privacy notice from a typed command and from its launch segue, on a simulated screen.
 * The parser test turns strings into commands and expects canParseCommand and segueForCommand to
 * agree on each. The presentation test performs a launch segue with no app stack, with the
 * delegate's current stack and with a different one, then looks at what the host presents. Its
 * steps share one root screen, so their order matters: what one step leaves presented is either
 * dismissed or used by the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TextView.h"
#include "src/info/ui/F2PrivacyNoticeApp.h"
#include "src/info/ui/F2PrivacyNoticeViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

// A delegate that names one stack as the current one and ignores the other callbacks. Both stacks
// in the presentation test share it, so only the one stored in its field counts as current.
class Owner : public F2AppStackControllerDelegate {
public:
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>&, const std::shared_ptr<F2AppStackItem>&,
                                       bool) override {}
    void appStackShowMenu(F2AppStackController&, bool) override {}
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>&, bool) override {}
    std::shared_ptr<F2AppStackController> currentAppStack() const override { return current.lock(); }
    // Held weakly, so the delegate never keeps a stack alive. currentAppStack() gives null until
    // this is set and again once the stack is gone.
    std::weak_ptr<F2AppStackController> current;
};

// The notice shown by a controller: its navigation's root, or none.
std::shared_ptr<F2PrivacyNoticeViewController> noticeOver(const std::shared_ptr<platform::ui::ViewController>& host) {
    // A null host, a host that presents nothing and a host that presents something other than a
    // navigation controller all end as null here, because a dynamic cast of null is null. Callers
    // can therefore test the result alone.
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(host ? host->presentedViewController() : nullptr);
    return navigation ? std::dynamic_pointer_cast<F2PrivacyNoticeViewController>(navigation->topViewController()) : nullptr;
}

void perform(const std::shared_ptr<F2Segue>& segue, const std::shared_ptr<F2UserContext>& context,
             const std::shared_ptr<F2AppStackController>& stack = nullptr) {
    segue->setUserContext(context);
    segue->setAppStack(stack);
    segue->setAnimated(false);
    // perform() returns a callable, which is then run with the segue itself. The context, the
    // stack and the animation flag are set before that, so they are in place when it runs.
    segue->perform()(*segue);
}

}  // namespace

// "PCPN" in any letter case is this parser's; nothing else is.
TEST(PrivacyNoticeTest, ParserTakesPCPNInAnyCase) {
    ScreenHarness harness;
    auto context = F2UserContext::create({});
    F2PrivacyNoticeParser parser(context);
    // "Pcpn <GO>" shows that a trailing key does not spoil the match, and "PCPNX" that a longer
    // word with the right beginning is refused.
    for (const auto& [text, taken] : std::initializer_list<std::pair<const char*, bool>>{{"PCPN", true}, {"pcpn", true}, {"Pcpn <GO>", true},
                                                                                           {"PCPNX", false}, {"TV", false}}) {
        auto command = F2Command::commandWithString(text);
        // Asserted rather than expected, since the next line dereferences the command.
        ASSERT_TRUE(command) << text;
        EXPECT_EQ(parser.canParseCommand(*command), taken) << text;
        EXPECT_EQ(parser.segueForCommand(command) != nullptr, taken) << text;
    }
}

// Without an app stack the notice comes over the root screen, closing what that presents first;
// over the current app stack at once; over another app stack 0.3 seconds later.
TEST(PrivacyNoticeTest, ThreePresentationPaths) {
    ScreenHarness harness;
    auto context = F2UserContext::create({});
    auto root = platform::ui::ViewController::create();
    harness.show(root);

    perform(F2PrivacyNoticeSegue::launch(), context);
    harness.pump();
    auto notice = noticeOver(root);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title(), "Privacy Notice");
    EXPECT_EQ(root->presentedViewController()->modalPresentationStyle(), platform::ui::ModalPresentationStyle::PageSheet);
    // A starts-with test: searching backwards from position 0 can match only at 0, and a text that
    // begins otherwise gives npos.
    EXPECT_EQ(notice->textView()->text().rfind("Privacy Notice\n", 0), 0u);
    EXPECT_EQ(notice->textView()->dataDetectorTypes(), platform::ui::DataDetectorTypes::All);
    harness.savePng("privacy-notice-phone");

    // Another screen presented over the root goes first.
    root->dismissViewController(false);
    harness.pump();
    auto other = platform::ui::ViewController::create();
    root->presentViewController(other, false);
    harness.pump();
    perform(F2PrivacyNoticeSegue::launch(), context);
    harness.pump();
    // The other screen has to be closed before the notice can come up, so the clock is moved on
    // before looking.
    harness.advance(1);
    EXPECT_TRUE(noticeOver(root));

    // "Done" closes it.
    harness.tap("Done");
    harness.advance(1);
    EXPECT_FALSE(root->presentedViewController());

    auto app = std::make_shared<F2PrivacyNoticeApp>(context);
    auto owner = std::make_shared<Owner>();
    auto current = std::make_shared<F2AppStackController>(app, context);
    current->setHasInitialized(true);
    current->setDelegate(owner);
    owner->current = current;
    auto elsewhere = std::make_shared<F2AppStackController>(app, context);
    elsewhere->setHasInitialized(true);
    elsewhere->setDelegate(owner);
    root->presentViewController(current, false);
    harness.pump();
    // The stack must be on screen and active before the segue runs, or this step would not
    // exercise the immediate path.
    ASSERT_EQ(current->state(), F2AppStackStateActive);
    perform(F2PrivacyNoticeSegue::launch(), context, current);
    harness.pump();
    EXPECT_TRUE(noticeOver(current));

    ASSERT_EQ(elsewhere->state(), F2AppStackStateInactive);
    // The notice is taken off the first stack, then that stack off the root, so that the root is
    // free to present the second one.
    current->dismissViewController(false);
    root->dismissViewController(false);
    harness.pump();
    root->presentViewController(elsewhere, false);
    harness.pump();
    perform(F2PrivacyNoticeSegue::launch(), context, elsewhere);
    harness.pump();
    // Checked on both sides of the delay: pumping alone must not bring the notice, advancing by
    // 0.3 must.
    EXPECT_FALSE(noticeOver(elsewhere));
    harness.advance(0.3);
    EXPECT_TRUE(noticeOver(elsewhere));
}
