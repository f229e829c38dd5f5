// The remote-desktop kit's pieces the session screen works through: its application delegate,
// the keyboard and mouse queue to the engine, the input view's delegate and the session menu.

#include <gtest/gtest.h>

#include "platform/remotedesktop/EngineKbQueueItem.h"
#include "platform/remotedesktop/EngineKbmInterface.h"
#include "platform/remotedesktop/EngineMouseQueueItem.h"
#include "platform/remotedesktop/ICASessionMenuController.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/ICASessionInputViewDelegate.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionKeyboardManager.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

namespace rd = platform::remotedesktop;
using Records = std::vector<testgateway::RemoteDesktopHost::SessionRecord>;

class TerminalKitTest : public TerminalFixture {};

// Only the required operation: the optional ones must be harmless as they come.
struct KeyboardOnlyDelegate : ICASessionInputViewDelegate {
    void showKeyboardForICASessionInputView(ICASessionInputView& view) override { asked.push_back(&view); }
    std::vector<ICASessionInputView*> asked;
};

TEST_F(TerminalKitTest, TheInputViewAsksItsDelegateForTheKeyboardAndDropsKeysWithoutAQueue) {
    auto view = ICASessionInputView::create({0, 0, 768, 980});
    view->toggleKeyboard();  // no delegate: nothing happens
    auto delegate = std::make_shared<KeyboardOnlyDelegate>();
    view->setDelegate(delegate);
    view->toggleKeyboard();
    ASSERT_EQ(delegate->asked.size(), 1u);
    EXPECT_EQ(delegate->asked[0], view.get());
    ICASessionInputViewDelegate& base = *delegate;
    base.updateVideoOut();
    base.fadeInButtonsForICASessionInputView(*view);
    base.hideMenuForTouchInICASessionInputView(*view);
    // Not kept: a delegate that goes is not asked.
    delegate.reset();
    view->toggleKeyboard();
    // Without the kit's queue a key goes nowhere (and nothing breaks).
    view->sendKey('a', 0, 0, 0);
}

TEST_F(TerminalKitTest, TheSessionRunsThroughTheKitsDelegateQueueAndMenu) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto& kit = CitrixGetApplicationDelegate();
    EXPECT_TRUE(kit.isDeviceiPad());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    // The kit made the session's screen and holds both for the engine's callbacks.
    EXPECT_EQ(kit.kxaSession(), session);
    EXPECT_EQ(kit.sessionViewController(), screen);
    EXPECT_EQ(&CitrixApplicationDelegate::sharedInstance(), &kit);
    EXPECT_TRUE(kit.isLaunchInProgress());
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    EXPECT_TRUE(kit.engineLoaded());
    EXPECT_TRUE(kit.sessionVisible());

    // The screen is the input view's delegate: toggling the keyboard goes to the keyboard manager.
    const auto input = screen->desktopView();
    EXPECT_EQ(input->delegate().get(), static_cast<ICASessionInputViewDelegate*>(screen.get()));
    const bool shown = screen->keyboardManager()->keyboardVisible();
    input->toggleKeyboard();
    EXPECT_NE(screen->keyboardManager()->keyboardVisible(), shown);
    input->toggleKeyboard();
    EXPECT_EQ(screen->keyboardManager()->keyboardVisible(), shown);

    // One queue for the screen and its input view; keys and mice reach the host through it.
    const auto queue = screen->kbmInterface();
    ASSERT_TRUE(queue);
    EXPECT_EQ(input->kbmInterface(), queue);
    EXPECT_TRUE(queue->isStarted());
    ASSERT_TRUE(runUntil([] { return PALGetSessionHWnd() != nullptr; }));
    rd::EngineKbQueueItem windowless;
    windowless.myChar = 'x';
    queue->issueRequestToPal(windowless);  // no session window: dropped
    input->sendKey('q', 12, 0x200, 5);
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && !r[0].keyItems.empty(); }));
    {
        const auto items = host_->sessions()[0].keyItems;
        ASSERT_EQ(items.size(), 1u) << "the item without a window never went";
        EXPECT_EQ(items[0].character, 'q');
        EXPECT_EQ(items[0].virtualKey, 12);
        EXPECT_EQ(items[0].modifiers, 0x200u);
        EXPECT_EQ(items[0].modifierChar, 5);
    }
    // A press, a move and the release: the move carries the button held.
    rd::EngineMouseQueueItem mouse;
    mouse.myWnd = PALGetSessionHWnd();
    mouse.myCursorPosition = {.v = 40, .h = 30};
    const auto mice = [&] { return host_->sessions()[0].mice.size(); };
    const auto before = mice();
    for (const int operation : {rd::EngineMouseQueueItem::ButtonDown, rd::EngineMouseQueueItem::MouseMove, rd::EngineMouseQueueItem::ButtonUp}) {
        mouse.myOperation = operation;
        queue->issueRequestToPal(mouse);
        mouse.myCursorPosition.h = static_cast<std::int16_t>(mouse.myCursorPosition.h + 10);
    }
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].mice.size() >= before + 3; }));
    {
        const auto got = host_->sessions()[0].mice;
        EXPECT_EQ(got[before].buttons, 1);
        EXPECT_EQ(got[before + 1].buttons, 1) << "the move drags";
        EXPECT_EQ(got[before + 1].x, 40);
        EXPECT_EQ(got[before + 1].y, 40);
        EXPECT_EQ(got[before + 2].buttons, 0);
    }
    // Stopped, the queue drops what comes; started again, it carries on.
    queue->stopInterface();
    input->sendKey('s', 0, 0, 0);
    queue->startInterface();
    input->sendKey('t', 0, 0, 0);
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].keyItems.size() >= 2; }));
    harness_->runUntil([] { return false; }, 0.2);
    {
        const auto items = host_->sessions()[0].keyItems;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1].character, 't');
    }

    // The session menu's touch pad view, toggled by the screen.
    EXPECT_FALSE(screen->sessionMenu()->isTouchViewVisible());
    screen->toggleTrackpadView();
    EXPECT_TRUE(screen->sessionMenu()->isTouchViewVisible());
    screen->toggleTrackpadView();
    EXPECT_FALSE(screen->sessionMenu()->isTouchViewVisible());
    picture("terminal-kit-session-pad.png");

    // Leaving: the queue stops and goes from both; the kit's desktop is no longer shown.
    screen->transitionBackToPreviousView();
    EXPECT_FALSE(queue->isStarted());
    EXPECT_FALSE(screen->kbmInterface());
    EXPECT_FALSE(input->kbmInterface());
    EXPECT_FALSE(kit.sessionVisible());
    EXPECT_FALSE(kit.engineLoaded());
    // The session gone, the kit holds neither it nor its screen.
    screen.reset();
    recorder_->sessions.clear();
    session.reset();
    EXPECT_FALSE(kit.kxaSession());
    EXPECT_FALSE(kit.sessionViewController());
}

}  // namespace
}  // namespace terminal_test
