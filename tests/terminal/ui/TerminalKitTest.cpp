// The remote-desktop kit's pieces the session screen works through: its application delegate,
// the keyboard and mouse queue to the engine, the input view's delegate and the session menu.

#include <gtest/gtest.h>

#include "platform/remotedesktop/EngineKbQueueItem.h"
#include "platform/remotedesktop/EngineKbmInterface.h"
#include "platform/remotedesktop/EngineMouseQueueItem.h"
#include "platform/remotedesktop/ICASessionMenuController.h"
#include "platform/text/Range.h"
#include "platform/ui/ExternalScreen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/EngineCallbacks.h"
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

TEST_F(TerminalKitTest, TheInputViewAsksItsDelegateForTheKeyboard) {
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
    EXPECT_FALSE(kit.sessionVisible()) << "shown a little after the engine showed the desktop";
    harness_->advance(SessionViewController::kShowSessionDelay);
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

TEST_F(TerminalKitTest, TheEnginesScreenCallbacksReachTheKitsSessionScreen) {
    // Before any session: the session window is shown once, at the engine's size, and only for
    // the application object.
    auto bare = SessionViewController::create(nullptr, false);
    auto other = SessionViewController::create(nullptr, false);
    Mac_SetApplicationObject(bare);
    CitrixGetApplicationDelegate().setSessionVisible(false);
    Mac_SetWindowVisible(other.get(), 640, 480);
    Mac_SetWindowVisible(bare.get(), 800, 600);
    Mac_SetWindowInvisible(bare.get());
    harness_->pump();
    EXPECT_EQ(bare->containerViewWidth(), 800);
    EXPECT_EQ(bare->containerViewHeight(), 600);
    EXPECT_EQ(other->containerViewWidth(), 0) << "another window object is not the session window";
    Mac_ClearApplicationObject(bare.get());

    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    EXPECT_TRUE(isDeviceiPad());
    EXPECT_EQ(GetKeyboardManager(), screen->keyboardManager());
    int width = 0;
    int height = 0;
    Mac_GetSessionSize(&width, &height);
    EXPECT_EQ(width, static_cast<int>(screen->desktopSize().width));
    EXPECT_EQ(height, static_cast<int>(screen->desktopSize().height));
    EXPECT_GT(width, 0);
    screen->setCurrentAppCanShareSession(true);
    EXPECT_TRUE(currentAppCanShareSession());
    screen->setCurrentAppCanShareSession(false);
    EXPECT_FALSE(currentAppCanShareSession());

    // The host's keyboard requests go to the keyboard manager on the main thread (in landscape,
    // where the keyboard may go).
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    const auto input = screen->hiddenInput();
    ASSERT_TRUE(input);
    ASSERT_TRUE(runUntil([&] { return !input->isFirstResponder(); }));
    ShowKeyboard();
    EXPECT_FALSE(input->isFirstResponder()) << "not at once";
    ASSERT_TRUE(runUntil([&] { return input->isFirstResponder(); }));
    HideKeyboard();
    ASSERT_TRUE(runUntil([&] { return !input->isFirstResponder(); }));
    harness_->rotate(platform::DeviceOrientation::Portrait);

    // The caret is followed only just after a key stroke; one that meets the kept caret (touching
    // edges too) widens it, one apart replaces it.
    adjustViewportForCaretLocation(10, 10, 5, 5);
    harness_->pump();
    EXPECT_FALSE(screen->caretRect()) << "no key stroke yet";
    screen->keyboardManager()->shouldChangeText(*input, platform::text::Range{2, 0}, "a");
    adjustViewportForCaretLocation(10, 10, 5, 5);
    harness_->pump();
    ASSERT_TRUE(screen->caretRect());
    EXPECT_EQ(*screen->caretRect(), platform::ui::Rect(10, 10, 5, 5));
    adjustViewportForCaretLocation(15, 10, 5, 5);
    harness_->pump();
    EXPECT_EQ(*screen->caretRect(), platform::ui::Rect(10, 10, 10, 5));
    adjustViewportForCaretLocation(100, 40, 5, 5);
    harness_->pump();
    EXPECT_EQ(*screen->caretRect(), platform::ui::Rect(100, 40, 5, 5));
    harness_->advance(1.5);
    adjustViewportForCaretLocation(10, 10, 5, 5);
    harness_->pump();
    EXPECT_EQ(*screen->caretRect(), platform::ui::Rect(100, 40, 5, 5)) << "over a second after the key stroke";
    screen->transitionBackToPreviousView();
}

TEST_F(TerminalKitTest, TheEngineGetsTheScreensShapeAndItsOneScreenAndAsksForDesktopSizes) {
    using platform::DeviceOrientation;
    platform::ui::Screen::main().setStatusBarHidden(false);
    struct Case {
        DeviceOrientation orientation;
        int width;
        int height;
    };
    // The pad's 768 x 1024 points; face up keeps the shape of the orientation before it.
    for (const Case& c : {Case{DeviceOrientation::Portrait, 768, 676}, Case{DeviceOrientation::LandscapeLeft, 1024, 724},
                          Case{DeviceOrientation::FaceUp, 1024, 724}, Case{DeviceOrientation::PortraitUpsideDown, 768, 676},
                          Case{DeviceOrientation::FaceDown, 768, 676}}) {
        harness_->rotate(c.orientation);
        EnginePoint shape;
        ASSERT_EQ(platformGetScreenShape(&shape), 1);
        EXPECT_EQ(shape.h, c.width) << static_cast<int>(c.orientation);
        EXPECT_EQ(shape.v, c.height) << static_cast<int>(c.orientation);
    }
    harness_->rotate(DeviceOrientation::LandscapeRight);
    int iterator = 7;
    ASSERT_EQ(ScreenIterator_Init(&iterator), 1);
    EXPECT_EQ(iterator, 0);
    PALRect bounds{1, 1, 1, 1};
    PALRect work{1, 1, 1, 1};
    EXPECT_EQ(ScreenIterator_GetNext(&iterator, &bounds, &work), &platform::ui::Screen::main());
    EXPECT_EQ((std::vector<int>{bounds.top, bounds.left, bounds.bottom, bounds.right}), (std::vector<int>{0, 0, 724, 1024}));
    EXPECT_EQ((std::vector<int>{work.top, work.left, work.bottom, work.right}), (std::vector<int>{20, 0, 724, 1024}));
    EXPECT_EQ(ScreenIterator_GetNext(&iterator, &bounds, &work), nullptr) << "one screen only";
    EXPECT_EQ(iterator, 2);
    harness_->rotate(DeviceOrientation::Portrait);

    // Without a running engine the capabilities cannot be read.
    EXPECT_EQ(KxaDisplayReconfigurationHandler(900, 700), -1);
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    EXPECT_EQ(KxaDisplayReconfigurationHandler(900, 700), 0);
    ASSERT_TRUE(host_->waitFor([](const std::vector<testgateway::RemoteDesktopHost::SessionRecord>& r) {
        return !r.empty() && !r[0].resizes.empty() && r[0].resizes.back() == std::pair<int, int>{900, 700};
    }));
    // While a display is mirrored the host is asked for its 1024 x 768.
    platform::ui::ExternalScreen::connect({{{1024, 768}}});
    ASSERT_TRUE(runUntil([&] { return screen->isVideoOutActive(); }));
    EXPECT_EQ(KxaDisplayReconfigurationHandler(900, 700), 0);
    ASSERT_TRUE(host_->waitFor([](const std::vector<testgateway::RemoteDesktopHost::SessionRecord>& r) {
        return !r.empty() && r[0].resizes.back() == std::pair<int, int>{1024, 768};
    }));
    platform::ui::ExternalScreen::disconnect();
    harness_->pump();
}


// Without the kit's queue the input view's keys go nowhere, even while the engine has its session
// window; given the queue again, the next key goes.
TEST_F(TerminalKitTest, TheInputViewDropsKeysWithoutTheKitsQueue) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && PALGetSessionHWnd() != nullptr; }));
    const auto input = screen->desktopView();
    const auto queue = input->kbmInterface();
    ASSERT_TRUE(queue);
    input->setKbmInterface(nullptr);
    input->sendKey('a', 0, 0, 0);
    input->setKbmInterface(queue);
    input->sendKey('b', 0, 0, 0);
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && !r[0].keyItems.empty(); }));
    harness_->runUntil([] { return false; }, 0.2);
    const auto items = host_->sessions()[0].keyItems;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].character, 'b');
    screen->transitionBackToPreviousView();
}

// The engine's redraw reaches the session window's screen only: the input view shows its picture
// again (the magnifier takes it up) and, while a display is mirrored, so does the mirror.
TEST_F(TerminalKitTest, TheEnginesRedrawShowsThePictureAgainOnTheSessionScreenAndItsMirror) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && screen->desktopView()->image(); }));
    platform::ui::ExternalScreen::connect({{{1024, 768}}});
    ASSERT_TRUE(runUntil([&] { return screen->isVideoOutActive() && screen->mirrorView()->image(); }));
    harness_->runUntil([] { return false; }, 0.3);
    const auto input = screen->desktopView();
    input->setMagnifyDrag(true);
    const auto other = SessionViewController::create(nullptr, false);
    const auto cleared = [&] {
        input->magnifyView()->setImage(nullptr);
        screen->mirrorView()->setImage(nullptr);
    };
    cleared();
    Mac_ForceWindowContentsRedraw(other.get());
    harness_->pump();
    EXPECT_FALSE(input->magnifyView()->image()) << "another window object is not redrawn";
    EXPECT_FALSE(screen->mirrorView()->image());
    Mac_ForceWindowContentsRedraw(screen.get());
    EXPECT_FALSE(input->magnifyView()->image()) << "on the main thread's next turn";
    harness_->pump();
    EXPECT_TRUE(input->magnifyView()->image());
    ASSERT_TRUE(screen->mirrorView()->image());
    EXPECT_EQ(screen->mirrorView()->image(), input->image());
    input->setMagnifyDrag(false);
    platform::ui::ExternalScreen::disconnect();
    harness_->pump();
    screen->transitionBackToPreviousView();
}

}  // namespace
}  // namespace terminal_test
