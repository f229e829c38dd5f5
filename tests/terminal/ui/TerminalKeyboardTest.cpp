// The session's keyboard, bars and keys against the demo host: where the bars lie with the
// keyboard up or away, in portrait and landscape, with and without a hardware keyboard; the
// keys the bars send; the zoom display; the seamless applications and their switcher.

#include <gtest/gtest.h>

#include <mutex>

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/remotedesktop/ICASessionMenuController.h"
#include "platform/remotedesktop/StoreManager.h"
#include "platform/remotedesktop/ui/SessionStateHUD.h"
#include "platform/remotedesktop/AppLauncher.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Layer.h"
#include "src/foundation/logging/KXConsole.h"
#include "platform/ui/TextView.h"
#include "platform/ui/input/Gestures.h"
#include "platform/ui/input/ViewQuery.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/ui/Session/EngineCallbacks.h"
#include "src/terminal/ui/Session/EngineSessionWindow.h"
#include "src/terminal/ui/Session/ICAEngineBridge.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionKeyboardManager.h"
#include "src/terminal/ui/Session/SessionMenuManager.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "src/terminal/ui/Toolbars/KXALandscapeNavbarViewController.h"
#include "src/terminal/ui/Toolbars/KXALandscapeToolbarViewController.h"
#include "src/terminal/ui/Toolbars/KXAPortraitToolbarViewController.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

namespace ui = platform::ui;
namespace rd = platform::remotedesktop;
using platform::ui::input::ViewQuery;
using Records = std::vector<testgateway::RemoteDesktopHost::SessionRecord>;
using Orientation = ui::InterfaceOrientation;

// Adds a connected session to the fixture. Tests of plain bookkeeping skip connectedSession and
// create a SessionViewController without a host, so session_ stays null in them.
class TerminalKeyboardTest : public TerminalFixture {
protected:
    // A session still running is left first, while the gateway and the host are up; the base class
    // stops them last. Some tests leave the session themselves, hence the check of hasEnded.
    void TearDown() override {
        if (session_ && !session_->hasEnded()) session_->viewController()->transitionBackToPreviousView();
        // The store manager is shared by the tests of the process, so a list set here would show
        // up in the next one.
        rd::StoreManager::sharedStoreManager().setRecentAppList({});
        TerminalFixture::TearDown();
    }
    // A session on the desktop once the keyboard test has concluded.
    std::shared_ptr<SessionViewController> connectedSession() {
        // Kept in the member before anything can fail, so that TearDown also leaves a session that
        // never connected.
        session_ = startSession();
        if (!session_) return nullptr;
        auto screen = session_->viewController();
        if (!runUntil([&] { return screen->isConnected(); })) return nullptr;
        // Being connected is not enough: whether a hardware keyboard is present is decided this
        // long afterwards, and the places of the bars depend on the answer.
        harness_->advance(SessionKeyboardManager::kBluetoothCheckDelay);
        harness_->pump();
        return screen;
    }
    // Both conditions count, because a hidden bar may still have the expected frame.
    static bool shows(const std::shared_ptr<KXAToolbarViewController>& bar, const ui::Rect& frame) {
        return !bar->view()->isHidden() && bar->view()->frame() == frame;
    }
    std::shared_ptr<KXACitrixSession> session_;
};

// Takes one session through portrait, landscape without and with the keyboard, and back to
// portrait twice. Each part starts from the state the one before it left, and the list of keyboard
// reports near the end counts on the exact sequence, so a step added or moved changes that list
// too.
TEST_F(TerminalKeyboardTest, TheBarsFollowTheKeyboardAndTheOrientation) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    auto keyboard = screen->keyboardManager();
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible(); }));
    EXPECT_FALSE(keyboard->bluetoothKeyboardPresent());
    // Portrait: the key bar right above the 264-point keyboard; the desktop above both.
    EXPECT_TRUE(shows(keyboard->portraitToolbar(), {0, 1024 - 264 - 84, 768, 84}));
    EXPECT_TRUE(keyboard->landscapeToolbar()->view()->isHidden());
    EXPECT_FALSE(keyboard->isNavbarVisible());
    EXPECT_EQ(keyboard->keyboardHeight(), 264);
    // The height left for the desktop is 1024 - 264 - 84 = 676 points, which is also where the key
    // bar begins.
    EXPECT_EQ(keyboard->longSide(Orientation::Portrait), 1024 - 264 - 84);
    EXPECT_EQ(keyboard->shortSide(Orientation::Portrait), 768);
    // The landscape sizes can be asked for while the device is still upright. They allow for the
    // slim bar of 44 points: 1024 by 724.
    EXPECT_EQ(keyboard->longSide(Orientation::LandscapeLeft), 1024);
    EXPECT_EQ(keyboard->shortSide(Orientation::LandscapeLeft), 768 - 44);
    // The inset of 348 points lets the desktop's lower edge be scrolled clear of the keyboard and
    // the key bar.
    EXPECT_EQ(screen->sessionScrollView()->contentInset().bottom, 264 + 84);

    // The keyboard stays in portrait: the input refuses to give it up, and the watchdog brings
    // back one the system took away.
    keyboard->hideKeyboard();
    EXPECT_TRUE(screen->hiddenInput()->isFirstResponder());
    // Hides the keyboard behind the manager's back, as the system would, since the manager's own
    // hideKeyboard has no effect in portrait.
    ui::Keyboard::hide();
    ASSERT_TRUE(runUntil([&] { return !keyboard->keyboardVisible(); }));
    // The system announces a keyboard that never comes: a second later the watchdog forces it up.
    const ui::Rect keyboardFrame{0, 1024 - 264, 768, 264};
    // Posting the notification by hand makes the manager believe in a keyboard that the platform
    // is not showing, which is the state the watchdog exists for.
    platform::NotificationCenter::defaultCenter().post(
        ui::Keyboard::kWillShowNotification, nullptr,
        platform::Value::dictionary({{ui::Keyboard::kFrameBeginUserInfoKey, ui::Keyboard::valueWithRect(keyboardFrame)},
                                     {ui::Keyboard::kFrameEndUserInfoKey, ui::Keyboard::valueWithRect(keyboardFrame)}}));
    harness_->pump();
    // Shows that the notification alone raised nothing, so the keyboard that appears after the
    // delay is the watchdog's work.
    EXPECT_FALSE(ui::Keyboard::isVisible());
    harness_->advance(SessionKeyboardManager::kKeyboardCheckDelay);
    // The manager's own flag could be true from the notification alone; the platform's flag shows
    // that the keyboard is really up.
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible() && ui::Keyboard::isVisible(); }));

    // Landscape: the keyboard goes and the slim bar lies at the bottom.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(runUntil([&] { return !keyboard->keyboardVisible(); }));
    EXPECT_TRUE(keyboard->isNavbarVisible());
    EXPECT_TRUE(shows(keyboard->landscapeNavbar(), {0, 768 - 44, 1024, 44}));
    EXPECT_TRUE(keyboard->portraitToolbar()->view()->isHidden());
    EXPECT_TRUE(keyboard->landscapeToolbar()->view()->isHidden());
    // The inset falls from 348 to 0: unlike the keyboard and the key bar, the slim bar adds
    // nothing to it.
    EXPECT_EQ(screen->sessionScrollView()->contentInset().bottom, 0);
    picture("terminal-navbar-landscape-pad.png");
    harness_->tap("More");
    picture("terminal-options-navbar-landscape-pad.png");
    // Closed by hand, so that the open popover is not in the way of the tap on the bar's next
    // button.
    keyboard->landscapeNavbar()->hideAllPopovers();

    // Its keyboard button: the keyboard comes up with the landscape key bar above it.
    harness_->tap("Keyboard");
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible(); }));
    EXPECT_FALSE(keyboard->isNavbarVisible());
    // The landscape keyboard is 352 points high, which puts the key bar at 768 - 352 - 84 = 332.
    EXPECT_TRUE(shows(keyboard->landscapeToolbar(), {0, 768 - 352 - 84, 1024, 84}));
    picture("terminal-landscape-toolbar-pad.png");
    harness_->tap("Edit");
    ASSERT_TRUE(keyboard->landscapeToolbar()->clipboardPopover()->isPopoverVisible());
    picture("terminal-cut-copy-landscape-pad.png");
    harness_->tap("Copy");
    // The host gets the key over the connection, so the test waits for it before it reads the
    // record.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].keyItems.empty(); }));
    // Copy travels as a key item with the character 99, the code of "c", and the modifier flag
    // 0x1000.
    EXPECT_EQ(host_->sessions()[0].keyItems.back().character, 99);
    EXPECT_EQ(host_->sessions()[0].keyItems.back().modifiers, 0x1000u);
    harness_->tap("More");
    picture("terminal-options-landscape-pad.png");
    // The keyboard going closes the bars' popovers (the popover covers the bar: its button is
    // pressed from behind).
    keyboard->landscapeToolbar()->keyboardPress();
    ASSERT_TRUE(runUntil([&] { return !keyboard->keyboardVisible(); }));
    // The options popover was open when the bar's keyboard button was pressed, so this finds it
    // closed by the keyboard's going and not by a tap.
    EXPECT_FALSE(keyboard->landscapeToolbar()->optionsPopover()->isPopoverVisible());
    EXPECT_TRUE(keyboard->isNavbarVisible());

    // Back to portrait: the keyboard and the portrait bar return.
    harness_->rotate(platform::DeviceOrientation::Portrait);
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible(); }));
    EXPECT_FALSE(keyboard->isNavbarVisible());
    EXPECT_TRUE(shows(keyboard->portraitToolbar(), {0, 1024 - 264 - 84, 768, 84}));
    // The host heard each change: up, the system's hide, forced up, landscape, the bar's keyboard
    // button, its Hide, portrait.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].keyboardReports == std::vector<int>{1, 0, 1, 0, 1, 0, 1}; }));

    // Turned back to portrait with the landscape keyboard up: the portrait bar takes the
    // landscape bar's place, above the portrait keyboard.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(runUntil([&] { return !keyboard->keyboardVisible(); }));
    harness_->tap("Keyboard");
    // Waits for the bar's frame as well as the keyboard, because the turn that follows must start
    // from the finished landscape layout.
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible() && shows(keyboard->landscapeToolbar(), {0, 768 - 352 - 84, 1024, 84}); }));
    harness_->rotate(platform::DeviceOrientation::Portrait);
    // The keyboard is up before the turn and after it, so its flag alone could hold at once. The
    // portrait bar's frame tells that the new layout is in place.
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible() && shows(keyboard->portraitToolbar(), {0, 1024 - 264 - 84, 768, 84}); }));
    EXPECT_TRUE(keyboard->landscapeToolbar()->view()->isHidden());
    EXPECT_FALSE(keyboard->isNavbarVisible());
    // The height must be the portrait keyboard's again; the landscape value of 352 would put the
    // bar and the inset 88 points off.
    EXPECT_EQ(keyboard->keyboardHeight(), 264);
    EXPECT_EQ(screen->sessionScrollView()->contentInset().bottom, 264 + 84);
    picture("terminal-portrait-after-landscape-keyboard-pad.png");
}

// Goes from a keyboard attached before the start, through a turn and the dock accessory, to
// detaching and attaching it in landscape. The last two steps show that each check decides anew
// and keeps nothing from the one before.
TEST_F(TerminalKeyboardTest, AHardwareKeyboardPutsTheKeyBarAtTheBottomAndEachTestStartsAfresh) {
    // Attached before the session starts, because the check that connectedSession waits for has to
    // find it.
    ui::Keyboard::setHardwareKeyboardAttached(true);
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    auto keyboard = screen->keyboardManager();
    EXPECT_TRUE(keyboard->bluetoothKeyboardPresent());
    EXPECT_FALSE(ui::Keyboard::isVisible());
    EXPECT_TRUE(screen->hiddenInput()->isFirstResponder()) << "the hardware keyboard's strokes reach the input";
    // With no on-screen keyboard to sit on, the bar lies on the bottom edge, at 1024 - 84 = 940.
    EXPECT_TRUE(shows(keyboard->portraitToolbar(), {0, 1024 - 84, 768, 84}));
    // The full key bar of 84 points stays in landscape, so 684 points are left where the on-screen
    // case, with its slim bar, has 724.
    EXPECT_EQ(keyboard->shortSide(Orientation::LandscapeLeft), 768 - 84);
    picture("terminal-hardware-keyboard-pad.png");
    harness_->type("DES\n");
    // The newline ends the line at the host, which records "DES" without it.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && r[0].lines == std::vector<std::string>{"DES"}; }));

    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    EXPECT_TRUE(shows(keyboard->landscapeToolbar(), {0, 768 - 84, 1024, 84}));
    EXPECT_FALSE(keyboard->isNavbarVisible());
    EXPECT_TRUE(keyboard->portraitToolbar()->view()->isHidden());
    // The new size reaches the host some time after the turn, and back() on an empty list would be
    // undefined, so the wait comes first.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].resizes.empty(); }));
    // The host is asked for 1024 by 684, the area above the key bar and not the whole screen.
    EXPECT_EQ(host_->sessions()[0].resizes.back(), std::make_pair(1024, 768 - 84));
    picture("terminal-hardware-keyboard-landscape-pad.png");

    // The keyboard dock among the accessories toggles the keyboard; anything else does nothing.
    const bool focused = screen->hiddenInput()->isFirstResponder();
    keyboard->checkForPhysicalKeyboard({{"Travel Speaker", "Acme"}});
    EXPECT_EQ(screen->hiddenInput()->isFirstResponder(), focused);
    keyboard->gotKeyboard({SessionKeyboardManager::kKeyboardDockName, "Maker"});
    EXPECT_NE(screen->hiddenInput()->isFirstResponder(), focused);
    // A second report of the dock undoes the first. That also puts the focus back as it was for
    // the steps that follow.
    keyboard->gotKeyboard({SessionKeyboardManager::kKeyboardDockName, "Maker"});
    EXPECT_EQ(screen->hiddenInput()->isFirstResponder(), focused);

    // Taken away: the test runs again and finds the on-screen keyboard.
    ui::Keyboard::setHardwareKeyboardAttached(false);
    harness_->pump();
    harness_->advance(SessionKeyboardManager::kBluetoothCheckDelay);
    ASSERT_TRUE(runUntil([&] { return !keyboard->bluetoothKeyboardPresent(); }, 3));
    // The device is still in landscape, where a missing hardware keyboard means the slim bar and
    // no keyboard.
    EXPECT_TRUE(keyboard->isNavbarVisible());
    // Docked again: an earlier test's on-screen keyboard says nothing of this one.
    ui::Keyboard::setHardwareKeyboardAttached(true);
    harness_->pump();
    harness_->advance(SessionKeyboardManager::kBluetoothCheckDelay);
    // The answer must turn back to present, although the check before it had found an on-screen
    // keyboard.
    ASSERT_TRUE(runUntil([&] { return keyboard->bluetoothKeyboardPresent(); }, 3));
    EXPECT_TRUE(shows(keyboard->landscapeToolbar(), {0, 768 - 84, 1024, 84}));
    EXPECT_FALSE(keyboard->isNavbarVisible());
}

// Presses the bar's keys first and compares the host's complete list afterwards, so a key that
// sends too much fails as surely as one that sends nothing. The later parts add to the same list
// and find their own items by position: 7 from the bar, then 2 returns, then 8 caret moves.
TEST_F(TerminalKeyboardTest, TheBarsKeysReachTheHostWithTheirModifiers) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    auto keyboard = screen->keyboardManager();
    harness_->tap(ViewQuery::id("terminal.fkey.5"));
    // Shift stays engaged over the next two taps: F5 and F12 both arrive with the flag 0x200, and
    // the key "Go" after them without it.
    ui::Keyboard::setShiftEngaged(true);
    harness_->tap(ViewQuery::id("terminal.fkey.5"));
    harness_->tap(ViewQuery::id("terminal.fkey.12"));
    ui::Keyboard::setShiftEngaged(false);
    harness_->tap("Go");
    harness_->tap("Esc");
    harness_->tap("123");
    harness_->tap(ViewQuery::id("terminal.digit.7"));
    // Called directly instead of through a button. It gives the last wanted entry, which has no
    // character and no virtual key, only the modifier characters 8 and 5.
    keyboard->keyboardIMEAction();
    EXPECT_FALSE(keyboard->performKeyAction("kxaKeyboardShiftF13Action")) << "the shifted keys end at F12";
    // A name that merely begins like a known action is refused too. That neither refused call sent
    // anything follows from the exact count below.
    EXPECT_FALSE(keyboard->performKeyAction("keyboardF5Actionx"));
    struct Want {
        int character, virtualKey;
        std::uint32_t modifiers;
        int modifierChar, modifierChar2;
    };
    // One entry for each press, in the order pressed. F5 is character 15 with virtual key 96, and
    // Shift changes nothing but its flag; Esc is 27, and the digit 7 arrives as 55, its character
    // code.
    const std::vector<Want> wanted = {{15, 96, 0, 0, 0},  {15, 96, 0x200, 0, 0}, {36, 111, 0x200, 0, 0}, {3, 76, 0, 0, 0},
                                      {27, 0, 0, 0, 0},   {55, 0, 0, 0, 0},      {0, 0, 0, 8, 5}};
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].keyItems.size() >= wanted.size(); }));
    const auto items = host_->sessions()[0].keyItems;
    // The wait accepts more items than wanted; this exact count then catches a surplus one. It is
    // an ASSERT because the loop indexes items by wanted's size.
    ASSERT_EQ(items.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].character, wanted[i].character);
        EXPECT_EQ(items[i].virtualKey, wanted[i].virtualKey);
        EXPECT_EQ(items[i].modifiers, wanted[i].modifiers);
        EXPECT_EQ(items[i].modifierChar, wanted[i].modifierChar);
        EXPECT_EQ(items[i].modifierChar2, wanted[i].modifierChar2);
    }
    // The panel key is a swipe to the left on the channel, no key.
    harness_->tap("Keys");
    harness_->tap("Panel");
    // Counts the messages of type 9 and wants exactly one, so a swipe sent twice fails as well.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return std::count(r[0].channelTypes.begin(), r[0].channelTypes.end(), 9) == 1; }));
    // Return is the character 13, with the Shift flag while the on-screen Shift is engaged.
    ui::Keyboard::setShiftEngaged(true);
    harness_->type("\n");
    ui::Keyboard::setShiftEngaged(false);
    harness_->type("\n");
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].keyItems.size() >= wanted.size() + 2; }));
    const auto returns = host_->sessions()[0].keyItems;
    ASSERT_EQ(returns.size(), wanted.size() + 2);
    // The bar's 7 items lie in front, so the shifted return is at index 7 and the plain one at
    // index 8.
    EXPECT_EQ(returns[wanted.size()].character, 13);
    EXPECT_EQ(returns[wanted.size()].modifiers, 0x200u);
    EXPECT_EQ(returns[wanted.size() + 1].character, 13);
    EXPECT_EQ(returns[wanted.size() + 1].modifiers, 0u);
    EXPECT_TRUE(host_->sessions()[0].keys.empty()) << "typing goes as key items, not as key strokes";

    // The caret keys move the host's caret: the arrows, the line's start as up and its end as
    // down, Shift as the special key 5 with its flag.
    struct Arrow {
        ui::CaretMove move;
        bool shift;
        int virtualKey;
    } arrows[] = {{ui::CaretMove::Left, false, 123},     {ui::CaretMove::Right, false, 124}, {ui::CaretMove::Down, false, 125},
                  {ui::CaretMove::Up, false, 126},       {ui::CaretMove::Left, true, 123},   {ui::CaretMove::Right, true, 124},
                  {ui::CaretMove::LineStart, false, 126}, {ui::CaretMove::LineEnd, true, 125}};
    // The table's order is the order of sending, and the checks below pair the two lists by index.
    for (const auto& arrow : arrows) harness_->pressArrow(arrow.move, arrow.shift);
    // 7 bar keys, 2 returns and 8 moves make 17 items; the panel's swipe is not among them.
    const auto total = wanted.size() + 2 + std::size(arrows);
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].keyItems.size() >= total; }));
    const auto moved = host_->sessions()[0].keyItems;
    ASSERT_EQ(moved.size(), total);
    for (std::size_t i = 0; i < std::size(arrows); ++i) {
        SCOPED_TRACE(i);
        // Skips the 9 earlier items: the first arrow is at index 9.
        const auto& item = moved[wanted.size() + 2 + i];
        EXPECT_EQ(item.character, 0);
        EXPECT_EQ(item.virtualKey, arrows[i].virtualKey);
        EXPECT_EQ(item.modifiers, arrows[i].shift ? 0x200u : 0u);
        // Shift shows twice in an item, as the flag 0x200 in modifiers and as the special key 5. A
        // move without Shift has neither.
        EXPECT_EQ(item.modifierChar, arrows[i].shift ? 5 : 0);
    }
    EXPECT_EQ(screen->hiddenInput()->text(), SessionKeyboardManager::kGuardText) << "each move starts the input afresh";
    // The caret rests after the first two of the four guard spaces, so there is room on both sides
    // for the next move to be noticed.
    EXPECT_EQ(screen->hiddenInput()->selectedRange(), (platform::text::Range{2, 0}));
}

// The hidden input keeps the word being typed between two guard spaces on each side: its
// characters go at once, a replacement of the word goes as backspaces and the new characters, and
// a separator, a long replacement or a caret move start it afresh.
TEST_F(TerminalKeyboardTest, TheHiddenInputSendsEachChangeOfTheWordBeingTyped) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    const auto input = screen->hiddenInput();
    auto keyboard = screen->keyboardManager();
    ASSERT_TRUE(input->isFirstResponder());
    EXPECT_EQ(input->text(), SessionKeyboardManager::kGuardText);
    // The number of key items already looked at. The host's list grows through the whole test, and
    // this marks where the next look begins.
    std::size_t seen = 0;
    // The characters of the key items sent since the last look.
    const auto sentSince = [&](std::size_t count) {
        // The count is the least to wait for, not a limit: everything that arrived from seen
        // onwards is returned, so an unwanted extra character makes the comparison fail.
        EXPECT_TRUE(host_->waitFor([&](const Records& r) { return r[0].keyItems.size() >= seen + count; }));
        harness_->pump();
        const auto items = host_->sessions()[0].keyItems;
        std::u16string characters;
        for (std::size_t i = seen; i < items.size(); ++i) characters.push_back(static_cast<char16_t>(items[i].character));
        seen = items.size();
        return characters;
    };
    // Puts the input's text and the number of confirmed characters into one string. The number
    // includes the two leading guard spaces, so 2 stands for no confirmed character of a word.
    const auto state = [&] { return input->text() + "|" + std::to_string(keyboard->confirmedChars()); };

    harness_->type("ab ");
    EXPECT_EQ(sentSince(3), u"ab ");
    EXPECT_EQ(state(), "    |2") << "a space ends the word";
    harness_->deleteBackward();
    // The backspace still goes to the host, which has a space there to delete, although the input
    // itself holds nothing but its guard.
    EXPECT_EQ(sentSince(1), u"\b");
    EXPECT_EQ(state(), "    |2") << "a backspace at the guard changes nothing here";

    harness_->type("teh");
    EXPECT_EQ(sentSince(3), u"teh");
    EXPECT_EQ(state(), "  teh  |2");
    // The system keyboard's suggestion replaces the word.
    ASSERT_TRUE(input->replace({2, 3}, "the"));
    // "teh" and "the" share their first letter, so two backspaces take away "eh" and then "he" is
    // sent: four items instead of six.
    EXPECT_EQ(sentSince(4), u"\b\bhe");
    EXPECT_EQ(state(), "    |2") << "a replacement of several characters is confirmed";

    harness_->type("xy");
    harness_->deleteBackward();
    // Three items were sent, x, y and the backspace. The remaining "x" can still be replaced as
    // part of the word.
    EXPECT_EQ(sentSince(3), u"xy\b");
    EXPECT_EQ(state(), "  x  |2") << "a backspace inside the word keeps the rest unconfirmed";
    // A one-character replacement is confirmed and kept.
    ASSERT_TRUE(input->replace({2, 1}, "z"));
    // Nothing is shared between "x" and "z", so one backspace and one character go out. The
    // confirmed number becomes 3, the guard's two and the "z".
    EXPECT_EQ(sentSince(2), u"\bz");
    EXPECT_EQ(state(), "  z  |3");

    // Several characters at the end (a paste) are sent, confirmed and kept.
    harness_->type("w");
    EXPECT_EQ(sentSince(1), u"w");
    // Inserted in one piece, as a paste would be, instead of key by key as type() does.
    ASSERT_TRUE(input->insertText("pq"));
    EXPECT_EQ(sentSince(2), u"pq");
    // The two guard spaces and "zwpq" make 6; the "w" typed before the paste is confirmed along
    // with it.
    EXPECT_EQ(state(), "  zwpq  |6");

    // A text that lost its guard is read as nothing and starts afresh.
    input->setText("ab");
    // Position 2 is the end of "ab", so the text becomes "abc" without any guard space. The input
    // goes back to four spaces, and the "c" is not sent.
    ASSERT_TRUE(input->replace({2, 0}, "c"));
    harness_->pump();
    EXPECT_EQ(state(), "    |2");
    // The next keys, sent after it, show by their arrival that nothing went before them.
    harness_->type("m ");
    EXPECT_EQ(sentSince(2), u"m ");
    EXPECT_EQ(state(), "    |2");

    // Caret moves from the guard's middle: each sends one arrow and starts afresh.
    struct Move {
        platform::text::Range selection;
        int virtualKey;
        bool shift;
    } moves[] = {{{0, 0}, 126, false}, {{4, 0}, 125, false}, {{1, 0}, 123, false}, {{3, 0}, 124, false},
                 {{0, 2}, 126, true},  {{2, 2}, 125, true},  {{2, 1}, 124, true},  {{1, 1}, 123, true}};
    for (const auto& move : moves) {
        // Labels a failure with the location and length as two digits: {4, 0} shows as 40 and {1,
        // 1} as 11.
        SCOPED_TRACE(move.selection.location * 10 + move.selection.length);
        input->setSelectedRange(move.selection);
        // Waits for one more item than seen, as back() would otherwise still be the previous
        // move's arrow.
        ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].keyItems.size() >= seen + 1; }));
        const auto item = host_->sessions()[0].keyItems.back();
        seen = host_->sessions()[0].keyItems.size();
        EXPECT_EQ(item.virtualKey, move.virtualKey);
        EXPECT_EQ(item.modifiers, move.shift ? 0x200u : 0u);
        EXPECT_EQ(item.modifierChar, move.shift ? 5 : 0);
        // The caret must be back at 2 before the next round, since each entry of the table is a
        // move from there.
        EXPECT_EQ(input->selectedRange(), (platform::text::Range{2, 0}));
        EXPECT_EQ(input->text(), SessionKeyboardManager::kGuardText);
    }
    EXPECT_EQ(keyboard->copyTextFromVirtualTextView(), SessionKeyboardManager::kGuardText);
}

// Three cases on one zoomed desktop: portrait, where the request is ignored, then landscape with
// the keyboard up and with it away. The rectangle is in the coordinates of the zoomed content, so
// the expected offsets are not multiplied by the zoom.
TEST_F(TerminalKeyboardTest, TheHostsRectangleIsScrolledToInLandscapeOnlyTallerWithTheKeyboardUp) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    auto keyboard = screen->keyboardManager();
    auto scroll = screen->sessionScrollView();
    // Zoomed in, the desktop could scroll down to the rectangle; in portrait it does not.
    scroll->setZoomScale(2);
    // The offset is compared with itself and not with zero, because zooming in may already have
    // moved it.
    const auto before = scroll->contentOffset();
    keyboard->scrollToVisible({10, 1200, 300, 40});
    EXPECT_EQ(scroll->contentOffset(), before) << "portrait scrolls nowhere";
    scroll->setZoomScale(1);

    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->tap("Keyboard");
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible(); }));
    // Zoomed again after the turn, because turning the device sets the zoom back to 1.
    scroll->setZoomScale(2);
    keyboard->scrollToVisible({10, 900, 300, 40});
    // The rectangle ends at 940. With 84 points for the key bar that is 1024, and taking off the
    // view's height of 768 leaves an offset of 256.
    EXPECT_EQ(scroll->contentOffset().y, 900 + 40 + 84 - 768) << "84 points more, for the key bar";
    keyboard->hideKeyboard();
    ASSERT_TRUE(runUntil([&] { return !keyboard->keyboardVisible(); }));
    // This rectangle lies lower than the first one: the offset of 256 shows the content down to
    // 1024, so it has to scroll to be seen. It ends at 1140, and with no key bar the offset is
    // 1140 - 768 = 372.
    keyboard->scrollToVisible({10, 1100, 300, 40});
    EXPECT_EQ(scroll->contentOffset().y, 1100 + 40 - 768);
}

TEST_F(TerminalKeyboardTest, APinchShowsTheZoomInTheMiddleUntilASecondAfterItEnds) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    const auto hud = screen->menuManager()->stateHUD();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isHidden()) << "nothing shows before the first pinch";
    // A box of 60 by 30 in the middle of 768 by 1024, so its corner is at 354, 497. The frame is
    // already right while the box is hidden.
    EXPECT_EQ(hud->frame(), ui::Rect(384 - 30, 512 - 15, 60, 30));
    ui::input::Gestures gestures;
    gestures.pinch(screen->sessionScrollView(), 2.0);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_EQ(hud->textLabel()->text(), "200%");
    EXPECT_DOUBLE_EQ(screen->sessionScrollView()->zoomScale(), 2.0);
    picture("terminal-zoom-pad.png");
    // Moves the harness's clock instead of waiting, so the box's delay costs the test no real
    // time.
    harness_->advance(SessionViewController::kRemoveStateHUDDelay);
    EXPECT_TRUE(hud->isHidden());
    // Asks for more than the limit; the text must give the zoom that was reached and not the one
    // the fingers asked for.
    gestures.pinch(screen->sessionScrollView(), 4.0);
    EXPECT_EQ(hud->textLabel()->text(), "300%") << "the zoom stops at three times";

    // Turned, it is centred in the landscape view.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    // The middle of 1024 by 768 puts the corner at 482, 369.
    EXPECT_EQ(hud->frame(), ui::Rect(512 - 30, 384 - 15, 60, 30));
    // The turn has dropped the zoom of 3 that the last pinch left.
    EXPECT_DOUBLE_EQ(screen->sessionScrollView()->zoomScale(), 1.0);
}

// Follows the host's processes from the report to the switcher, the focus commands and the marks
// in the recent list. Two processes, 101 and 102, share the name Excel, and Mail is in the recent
// list without running, so both special cases can be seen in the same session.
TEST_F(TerminalKeyboardTest, TheSwitcherOffersTheHostsApplicationsAndBringsOneToTheFront) {
    // Set before the session starts, so that the host's report finds entries to mark. The marks go
    // by the part after the colon: a process named "Excel" marks "Store:Excel".
    rd::StoreManager::sharedStoreManager().setRecentAppList({{"Store:Excel"}, {"Store:Word"}, {"Store:Mail"}});
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->sessionMenu()->displayNumber(), 0);
    // The demo host answers this typed line by reporting its applications.
    harness_->type("APPS\n");
    // The names and the menu's number are both waited for, because the number can follow the names
    // a little later.
    ASSERT_TRUE(runUntil([&] { return screen->switcherNames().size() == 2 && screen->sessionMenu()->displayNumber() == 2; }));
    EXPECT_EQ(screen->switcherNames(), (std::vector<std::string>{"Excel", "Word"})) << "two processes of one name count once";
    EXPECT_TRUE(screen->sessionMenu()->isAppSwitcherEnabled());
    EXPECT_TRUE(screen->serverSupportsNewTWICommands());
    EXPECT_EQ(screen->hostCodePage(), 1252);
    // Gives just the marks, in the list's own order: Excel, Word, Mail.
    const auto running = [] {
        std::vector<bool> marks;
        for (const auto& app : rd::StoreManager::sharedStoreManager().recentAppList()) marks.push_back(app.running);
        return marks;
    };
    EXPECT_EQ(running(), (std::vector<bool>{true, true, false}));
    // Windows now go by processes: a window name is not recorded.
    screen->addApplicationWindowName("Notes", 900);
    EXPECT_EQ(screen->switcherNames().size(), 2u);

    // Opened here so that the check after the choice can tell that choosing an application closes
    // the menu.
    screen->sessionMenu()->toggleMenu(true);
    screen->showAppSwitcherActionSheet(screen->view());
    auto sheet = screen->appSwitcherSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->numberOfButtons(), 2);
    EXPECT_EQ(sheet->title(), "Switch to Application");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "Word");
    picture("terminal-app-switcher-pad.png");
    // Index 1 is "Word", whose window 502 the host must then be asked to focus.
    sheet->dismissWithClickedButtonIndex(1, false);
    harness_->pump();
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].focusedWindows.empty(); }));
    EXPECT_EQ(host_->sessions()[0].focusedWindows, std::vector<std::uint32_t>{502});
    EXPECT_FALSE(screen->sessionMenu()->isOpen());
    screen->bringToFrontApplictionWithName("Excel");
    screen->bringToFrontApplictionWithName("Mail");  // no window: nothing
    // A last focus, sent after Mail's, shows by its arrival that Mail sent nothing before it.
    screen->bringToFrontApplictionWithName("Word");
    // The three expected commands are Word 502 from the sheet, Excel 501 and Word 502 again. One
    // for Mail would lie before the last and break the comparison.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].focusedWindows.size() >= 3; }));
    EXPECT_EQ(host_->sessions()[0].focusedWindows, (std::vector<std::uint32_t>{502, 501, 502}));

    // One Excel ends: it still runs; the other ends: it does not.
    screen->removeSharedApplication(101);
    EXPECT_EQ(running(), (std::vector<bool>{true, true, false}));
    screen->removeSharedApplication(102);
    EXPECT_EQ(running(), (std::vector<bool>{false, true, false}));
    // The marks change at once, but the menu's number is read after a turn of the loop.
    harness_->pump();
    EXPECT_EQ(screen->sessionMenu()->displayNumber(), 1);
    // Leaving empties the tables and clears every mark.
    screen->transitionBackToPreviousView();
    EXPECT_TRUE(screen->switcherNames().empty());
    EXPECT_EQ(running(), (std::vector<bool>{false, false, false}));
}

// Works without a host: the names, the two schemes and the running state are bookkeeping of the
// controller, so the test calls the controller's methods directly.
TEST_F(TerminalKeyboardTest, ApplicationNamesNeedTwoCharactersAfterTheirMark) {
    const std::pair<const char*, std::optional<std::string>> shortNames[] = {
        {"Store:Excel", "Excel"}, {"Store:Ex", "Ex"}, {"Store:E", std::nullopt}, {"Excel", std::nullopt}, {"a:b:cd", "b:cd"}};
    // The mark is the first colon, so "a:b:cd" keeps its second one and gives "b:cd". "Store:E"
    // leaves a single character and "Excel" has no mark, and neither gives a name.
    for (const auto& [name, wanted] : shortNames) EXPECT_EQ(SessionViewController::shortAppName(name), wanted) << name;

    auto screen = SessionViewController::create(nullptr, false);
    int rdp = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(SessionViewController::kRDPLaunchedNotification,
                                                                           [&](const platform::Notification&) { ++rdp; });
    screen->addApplicationWindowName("Calculator", 7);
    harness_->pump();
    EXPECT_EQ(screen->switcherNames(), std::vector<std::string>{"Calculator"}) << "the older scheme goes by window names";
    EXPECT_EQ(screen->sessionMenu()->displayNumber(), 1);
    // For a process the mark is "#". "Office#E" has one character after it and "Excel" has no
    // mark, so both are left out; "Remote#Desktop" gives "Desktop".
    screen->addSharedApplication(1, "Office#E", "C:\\x.exe", 0);
    screen->addSharedApplication(2, "Excel", "C:\\x.exe", 0);
    // Only this path ends in MSTSC.EXE, and it alone posts the notification, so the count of 1
    // also shows that the other two did not.
    screen->addSharedApplication(3, "Remote#Desktop", "C:\\Windows\\MSTSC.EXE", 437);
    harness_->pump();
    EXPECT_EQ(rdp, 1);
    // "Calculator" was recorded as a window's name and drops out once a process has been added.
    EXPECT_EQ(screen->switcherNames(), std::vector<std::string>{"Desktop"});
    EXPECT_EQ(screen->hostCodePage(), 437);
    // With nothing running the switcher says so.
    auto idle = SessionViewController::create(nullptr, false);
    idle->showAppSwitcherActionSheet(nullptr);
    EXPECT_EQ(idle->appSwitcherSheet()->title(), "No Applications Running");
    EXPECT_EQ(idle->appSwitcherSheet()->numberOfButtons(), 0);
    // Being the application the session was launched for is not enough here, since a process has
    // already moved the controller to the newer scheme.
    screen->setAppName("Store:Calculator");
    EXPECT_FALSE(screen->runningStateForApplicationWithName("Calculator")) << "the newer scheme knows only its processes";
    EXPECT_FALSE(screen->runningStateForApplicationWithName(std::nullopt));
    screen->setCurrentAppCanShareSession(true);
    // With sharing allowed, the answer still comes from the processes: "Desktop" has one and
    // "Calculator" has none.
    EXPECT_TRUE(screen->runningStateForApplicationWithName("Desktop"));
    EXPECT_FALSE(screen->runningStateForApplicationWithName("Calculator"));
}

// Checks the way of a frame from the engine to the screen, and then that ending the session clears
// what the engine's global functions answer. Those functions take no session, so a value left
// behind would be read as the next session's.
TEST_F(TerminalKeyboardTest, TheDesktopsFramesGoThroughTheEnginesSessionWindow) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    const auto window = screen->engineWindow();
    ASSERT_TRUE(window);
    // A flushed frame and an image in the view are waited for separately, as the view can get its
    // image after the count has gone up.
    ASSERT_TRUE(runUntil([&] { return window->flushedFrames() > 0 && screen->desktopView()->image() != nullptr; }));
    // The engine's platform layer knows the window while the desktop shows (read here while the
    // engine waits for the host; the record is the engine thread's).
    int width = 0, height = 0;
    // The height comes back as the return value, and both sizes are written through the pointers.
    EXPECT_EQ(PAL_GetConnectionWidthAndHeight(&width, &height), static_cast<int>(screen->desktopSize().height));
    EXPECT_EQ(width, static_cast<int>(screen->desktopSize().width));
    EXPECT_EQ(PAL_GetConnectionDepth(), 32);
    EXPECT_EQ(PAL_GetSSLEncryptionStrength(), 128);
    // A burst of keys: each echo is a frame; the last one always reaches the screen.
    const int before = window->receivedFrames();
    harness_->type("abc");
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].typing == "abc"; }));
    // Three keys bring at least three frames more. The test also waits until no frame is held
    // back, since the last one may be kept for a moment before it is shown.
    ASSERT_TRUE(runUntil([&] { return window->receivedFrames() >= before + 3 && !window->hasHeldFrame(); }));
    harness_->pump();
    // Frames that follow closely may be put together, so fewer can be flushed than were received,
    // but not more.
    EXPECT_LE(window->flushedFrames(), window->receivedFrames());
    picture("terminal-engine-window-pad.png");
    EXPECT_EQ(ICAEngineBridge::getSessionBitmap(), screen->desktopView()->image());
    EXPECT_EQ(ICAEngineBridge::global_error_string(), "");
    ASSERT_TRUE(GetConnectionFileContents()) << "the session file's lines stay while the session runs";
    EXPECT_STREQ(GetConnectionFileContents()[0], "[WFClient]");
    // Leaves the session within the test, to see the bitmap, the file's lines and the window's
    // record gone; TearDown then finds it ended and does not leave it again.
    screen->transitionBackToPreviousView();
    EXPECT_FALSE(ICAEngineBridge::getSessionBitmap());
    EXPECT_FALSE(GetConnectionFileContents());
    EXPECT_FALSE(PALGetSessionHWnd()) << "the session's end destroys the record";
    EXPECT_EQ(PAL_GetConnectionDepth(), 0);
}

// Calls the engine's callbacks directly, without a host. The first half stays in the scheme of
// window names; the first process command then changes what the same calls do with a window.
TEST_F(TerminalKeyboardTest, TheEnginesWindowCallbacksKeepNamesUntilTheFirstProcessCommand) {
    auto screen = SessionViewController::create(nullptr, false);
    EXPECT_FALSE(windowAlreadyExists(7)) << "no application object: nothing is known";
    // No application object is set yet. The same call is made again once there is one, and that is
    // the one whose name is found in the switcher.
    twiCreatePlatformWindow(7, 0, "Calculator", 1252);
    Mac_SetApplicationObject(screen);
    EXPECT_EQ(Mac_GetSessionWindowObject(), screen);
    twiCreatePlatformWindow(7, 0, "Calculator", 1252);
    // The empty and the missing name come with another code page, 1250, so that the 1252 checked
    // below shows they were passed over entirely.
    twiCreatePlatformWindow(8, 0, "", 1250);
    twiCreatePlatformWindow(9, 0, nullptr, 1250);
    EXPECT_EQ(screen->switcherNames(), std::vector<std::string>{"Calculator"}) << "a nameless window is not recorded";
    EXPECT_EQ(screen->hostCodePage(), 1252) << "nor does it set the host code page";
    EXPECT_TRUE(windowAlreadyExists(7));
    EXPECT_FALSE(windowAlreadyExists(8));
    // The empty name carries 1250 as well, and the proper renaming after it is what brings that
    // page in.
    twiChangeWindowName(7, "", 1250);
    EXPECT_EQ(screen->windowName(7), "Calculator") << "an empty new name changes nothing";
    twiChangeWindowName(7, "Calculator - Scientific", 1250);
    EXPECT_EQ(screen->windowName(7), "Calculator - Scientific");
    EXPECT_EQ(screen->hostCodePage(), 1250);
    twiDeletePlatformWindow(7);
    EXPECT_FALSE(windowAlreadyExists(7));
    // Put back so that window 7 has a name when the process command arrives; the checks after it
    // show that the name is kept but no longer used.
    twiCreatePlatformWindow(7, 0, "Calculator", 1252);

    // A process command switches to processes for good, whatever its name.
    twiCreateProcess(40, 0, "C:\\tools\\x.exe", "Tools", 437);
    EXPECT_TRUE(screen->serverSupportsNewTWICommands());
    EXPECT_TRUE(screen->switcherNames().empty()) << "no name after a mark: no application";
    EXPECT_FALSE(windowAlreadyExists(7)) << "every window is unknown by name now";
    // From now on a window is recorded with its process, 40, and its name is ignored.
    twiCreatePlatformWindow(12, 40, "Ignored", 1250);
    EXPECT_EQ(screen->windowProcessId(12), 40ul);
    EXPECT_FALSE(screen->windowName(12));
    twiChangeWindowName(7, "Renamed", 1250);
    EXPECT_EQ(screen->windowName(7), "Calculator") << "renaming is for the older scheme only";
    twiDeletePlatformWindow(12);
    EXPECT_FALSE(screen->windowProcessId(12));
    // The path may be null: the name "Office#Word" is enough to list "Word".
    twiCreateProcess(41, 0, nullptr, "Office#Word", 1252);
    EXPECT_EQ(screen->switcherNames(), std::vector<std::string>{"Word"});
    twiDeleteProcess(41);
    EXPECT_TRUE(screen->switcherNames().empty());
    // The application object is a global record and would otherwise outlast this test.
    Mac_ClearApplicationObject(screen.get());
    EXPECT_FALSE(Mac_GetSessionWindowObject());
}

// Checks the values for unset, set and negative settings in turn. The defaults are shared, so the
// keys are emptied at the start, for a known state, and at the end, for the tests that follow.
TEST_F(TerminalKeyboardTest, TheEnginesProfileCallbacksReadTheKitsSettings) {
    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : {rd::Settings::kClientDriveKey, rd::Settings::kUnicodeKeyboardKey, rd::Settings::kResolutionHorizontalKey,
                            rd::Settings::kResolutionVerticalKey})
        defaults.set(key, platform::Value());
    EXPECT_EQ(ProfileGetAudioStreamEnabled(), 1);
    EXPECT_EQ(ProfileGetCDMEnabled(), 0);
    EXPECT_FALSE(useUnicodeKB());
    EnginePoint point;
    // Both halves are -1 when nothing is set, and so is the packed number they form.
    EXPECT_EQ(ProfileGetResolution(&point), -1) << "unset: the session file's size (v and h -1)";
    EXPECT_EQ(point.h, -1);
    defaults.set(rd::Settings::kClientDriveKey, platform::Value(true));
    defaults.set(rd::Settings::kUnicodeKeyboardKey, platform::Value(true));
    defaults.set(rd::Settings::kResolutionHorizontalKey, platform::Value(1024));
    defaults.set(rd::Settings::kResolutionVerticalKey, platform::Value(768));
    EXPECT_EQ(ProfileGetCDMEnabled(), 1);
    EXPECT_TRUE(useUnicodeKB());
    // The height is in the upper 16 bits and the width in the lower: 768 * 65536 + 1024 =
    // 50332672.
    EXPECT_EQ(ProfileGetResolution(&point), (768 << 16) | 1024);
    EXPECT_EQ(point.v, 768);
    EXPECT_EQ(point.h, 1024);
    // A negative width is a choice of its own and reaches the point unchanged, not replaced by the
    // -1 for unset.
    defaults.set(rd::Settings::kResolutionHorizontalKey, platform::Value(-2));
    ProfileGetResolution(&point);
    EXPECT_EQ(point.h, -2) << "the screen's shape";
    for (const char* key : {rd::Settings::kClientDriveKey, rd::Settings::kUnicodeKeyboardKey, rd::Settings::kResolutionHorizontalKey,
                            rd::Settings::kResolutionVerticalKey})
        defaults.set(key, platform::Value());
}

// The counterpart, against a real host, of the test with processes: here the host names its
// windows and starts no process, so the switcher stays with window names to the end.
TEST_F(TerminalKeyboardTest, TheHostsNamedWindowsAndARenamingReachTheSwitcher) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    harness_->type("WINDOWS\n");
    // Waits for the new name and not just for the window, since the renaming comes after the
    // window itself.
    ASSERT_TRUE(runUntil([&] { return screen->windowName(602) == std::optional<std::string>("Notes - Notepad"); }));
    harness_->pump();
    EXPECT_EQ(screen->switcherNames(), (std::vector<std::string>{"Calculator", "Notes - Notepad"})) << "the nameless window is not taken";
    EXPECT_FALSE(screen->serverSupportsNewTWICommands());
    EXPECT_EQ(screen->hostCodePage(), 1250) << "the renaming's code page";
    EXPECT_EQ(screen->sessionMenu()->displayNumber(), 2);
    screen->sessionMenu()->toggleMenu(true);
    screen->showAppSwitcherActionSheet(screen->view());
    auto sheet = screen->appSwitcherSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->numberOfButtons(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "Notes - Notepad");
    picture("terminal-renamed-window-pad.png");
    // Index 1 is the renamed window, and the host must be asked for its number, 602: the new name
    // still leads to the same window.
    sheet->dismissWithClickedButtonIndex(1, false);
    harness_->pump();
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].focusedWindows.empty(); }));
    EXPECT_EQ(host_->sessions()[0].focusedWindows, std::vector<std::uint32_t>{602});
    screen->transitionBackToPreviousView();
    EXPECT_FALSE(Mac_GetSessionWindowObject()) << "a session that ended is no longer the engine's object";
}

TEST_F(TerminalKeyboardTest, TheSwitcherButtonAppearsWithTheHostsApplicationsAndATapOpensTheSwitcher) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    // The button may not exist before there is something to switch to, so a missing one counts as
    // not shown.
    const auto shown = [&] { return screen->appSwitcherButton() && !screen->appSwitcherButton()->isHidden(); };
    EXPECT_FALSE(shown()) << "nothing to switch to yet";
    harness_->type("APPS\n");
    ASSERT_TRUE(runUntil([&] { return shown() && screen->sessionMenu()->displayNumber() == 2; }));
    EXPECT_EQ(screen->appSwitcherButton()->accessibilityIdentifier(), SessionViewController::kAppSwitcherButtonId);
    // The title is the number of applications, the same as the menu's, so two Excel processes add
    // one to it.
    EXPECT_EQ(screen->appSwitcherButton()->currentTitle(), "2");
    // Taps the button's own view, because its title "2" could also be found elsewhere on the
    // screen.
    harness_->tap(std::static_pointer_cast<ui::View>(screen->appSwitcherButton()));
    auto sheet = screen->appSwitcherSheet();
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_EQ(sheet->numberOfButtons(), 2);
    picture("terminal-app-switcher-button-pad.png");
    // Goes through the sheet's button on the screen, where the other switcher tests dismiss the
    // sheet by index; the host must see the same focus on window 502.
    harness_->tap("Word");
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].focusedWindows.empty(); }));
    EXPECT_EQ(host_->sessions()[0].focusedWindows, std::vector<std::uint32_t>{502});
}

// Two steps: launching files fills the recent list, then sessions made from such files look up
// their application. The second step depends on the first, as the Excel file is launched last and
// its session alone gets a name.
TEST_F(TerminalKeyboardTest, TheLaunchedApplicationIsRecentAndMarkedRunningWhenTheHostStartsIt) {
    rd::StoreManager::sharedStoreManager().setRecentAppList({});
    std::vector<std::string> launched;
    // The first hook just notes the file, so launching here starts no session.
    rd::AppLauncher::shared().setHooks({[&](const std::string& file, bool) { launched.push_back(file); }, [] { return false; }, {}, {}});
    // The application is named by the initial program with its "#" removed. The two files spell
    // that key in different cases and have it in different sections, and both must be understood.
    const std::string excel = "[WFClient]\r\nClientName=A\r\n[Excel]\r\ninitialprogram=#Excel\r\n";
    const std::string word = "[WFClient]\r\nInitialProgram=#Word\r\n";
    ASSERT_TRUE(rd::AppLauncher::shared().launchICASession(excel, true, "KXA"));
    ASSERT_TRUE(rd::AppLauncher::shared().launchICASession(word, true, "VOZ3"));
    ASSERT_TRUE(rd::AppLauncher::shared().launchICASession(excel, true, "KXA"));
    // The hook refers to the local list launched, so it is taken out before that list can go out
    // of scope.
    rd::AppLauncher::shared().setHooks({});
    EXPECT_EQ(launched.size(), 3u);
    std::vector<std::string> names;
    for (const auto& app : rd::StoreManager::sharedStoreManager().recentAppList()) names.push_back(app.uniqueAppName);
    // Three launches leave two entries: the second launch of Excel moves its entry to the front,
    // ahead of Word. The prefix comes from the launch call's last argument.
    EXPECT_EQ(names, (std::vector<std::string>{"KXA:Excel", "VOZ3:Word"})) << "the last launched first, once";

    // The session made from the launched file knows its application; one from another file does not.
    auto other = CitrixApplicationDelegate::sharedInstance().createSessionWithICAFile(word, CitrixApplicationDelegate::kAppID);
    EXPECT_EQ(other->appName(), "");
    auto screen = CitrixApplicationDelegate::sharedInstance().createSessionWithICAFile(excel, CitrixApplicationDelegate::kAppID);
    EXPECT_EQ(screen->appName(), "KXA:Excel");
    EXPECT_TRUE(screen->runningStateForApplicationWithName("Excel")) << "the older scheme, an application that cannot share";
    // "Office#Excel" gives "Excel", which matches "KXA:Excel" by the part after the colon, and
    // that entry is marked as running.
    screen->addSharedApplication(7, "Office#Excel", "C:\\excel.exe", 1252);
    harness_->pump();
    const auto front = rd::StoreManager::sharedStoreManager().recentAppList().front();
    EXPECT_EQ(front.uniqueAppName, "KXA:Excel");
    EXPECT_TRUE(front.running);
}

// Puts the end of an unknown process between two windows. If that alone changed the scheme,
// "Notepad" would not be recorded and "Calculator" would disappear from the switcher.
TEST_F(TerminalKeyboardTest, AnEndedProcessLeavesAHostOfWindowNamesInItsScheme) {
    auto screen = SessionViewController::create(nullptr, false);
    screen->addApplicationWindowName("Calculator", 7);
    screen->removeSharedApplication(42);  // a process the host never reported
    screen->addApplicationWindowName("Notepad", 8);
    harness_->pump();
    EXPECT_FALSE(screen->serverSupportsNewTWICommands()) << "only a started process moves the session to processes";
    EXPECT_EQ(screen->switcherNames(), (std::vector<std::string>{"Calculator", "Notepad"}));
    EXPECT_EQ(screen->sessionMenu()->displayNumber(), 2);
}

// Compares the bar that holds the hidden input with the view's current width, once in portrait and
// once after a turn, so a width kept from before the turn would show.
TEST_F(TerminalKeyboardTest, TheHiddenInputsBarIs42HighAndTheInputTakesItsWidthLessTheLocalisedMargin) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    EXPECT_EQ(SessionKeyboardManager::textViewMargin(), 20.0) << "read from the strings table";
    const auto bar = screen->keyboardManager()->imeToolbar();
    const auto input = screen->hiddenInput();
    const double width = screen->view()->bounds().width();
    // The keyboard is up in portrait: the bar sits on the key bar above it.
    EXPECT_EQ(bar->frame().size, (ui::Size{width, 42}));
    // The margin of 20 is split between the two sides: in a width of 768 the input starts at 10
    // and is 748 wide. Its 23 points are centred in the bar's 42, at 9.5.
    EXPECT_EQ(input->frame(), (ui::Rect{10, (42 - 23) / 2.0, width - 20, 23}));
    EXPECT_EQ(input->layer()->cornerRadius(), 4);
    EXPECT_TRUE(input->layer()->masksToBounds());
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    EXPECT_EQ(bar->frame(), (ui::Rect{0, screen->view()->bounds().height() - 42, screen->view()->bounds().width(), 42}))
        << "put away at the bottom with the keyboard";
    // The input follows the turn: 1024 - 20 = 1004.
    EXPECT_EQ(input->frame().size.width, screen->view()->bounds().width() - 20);
}

// The two views differ in height by one point, 24 against 23, and lie on either side of the limit.
TEST_F(TerminalKeyboardTest, ATouchTurnsScrollingOnOnlyForATextViewTallerThanOneLine) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    auto tall = ui::TextView::create({100, 100, 200, 24});
    auto line = ui::TextView::create({100, 200, 200, 23});
    for (const auto& view : {tall, line}) {
        // Scrolling is switched off first, so finding it on afterwards can only come from the
        // touch. Editing is off so that a tap does not take the keyboard's focus from the
        // session's input.
        view->setScrollEnabled(false);
        view->setEditable(false);
        screen->view()->addSubview(view);
    }
    harness_->tap(std::static_pointer_cast<ui::View>(tall));
    harness_->tap(std::static_pointer_cast<ui::View>(line));
    EXPECT_TRUE(tall->isScrollEnabled());
    EXPECT_FALSE(line->isScrollEnabled());
}

// Listens to the log while four keys are tapped and compares the traces in order. The log's
// configuration and its tap are global, so both are put back before any check can end the test.
TEST_F(TerminalKeyboardTest, EachKeysTraceNamesItsAction) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    // The traces are written at the debug level, so the category is opened that far for the
    // standard output and kept out of the log file.
    kxConsole_overrideConfig(platform::Value::dictionary({{"CITRIX", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}, {"logfileLevel", "NONE"}})}}));
    // The list and its mutex are shared with the tap by value, so they stay alive as long as the
    // tap does, even if a line is logged while it is being replaced. The mutex is there because
    // lines may come from another thread.
    auto lines = std::make_shared<std::vector<std::string>>();
    auto linesMutex = std::make_shared<std::mutex>();
    kxConsole_installTap([lines, linesMutex](LogLevelType, const std::string& text) {
        // Other lines of the log pass by unrecorded, which lets the count below be exact.
        if (text.find(" Sending ") == std::string::npos) return;
        std::lock_guard lock(*linesMutex);
        lines->push_back(text);
    });
    harness_->tap("Tab");
    harness_->tap(ViewQuery::id("terminal.fkey.5"));
    ui::Keyboard::setShiftEngaged(true);
    harness_->tap(ViewQuery::id("terminal.fkey.5"));
    ui::Keyboard::setShiftEngaged(false);
    harness_->tap("Msg");
    const std::vector<std::string> wanted = {"keyboardTabAction Sending Tab.", "keyboardF5Action Sending F5.",
                                             "kxaKeyboardShiftF5Action Sending Shift F5.", "kxaKeyboardMessageAction Sending Message."};
    const auto seen = [&] {
        std::lock_guard lock(*linesMutex);
        return lines->size();
    };
    // The result is kept and checked after the clean-up: an ASSERT here would return at once and
    // leave the tap and the debug level in place.
    const bool all = runUntil([&] { return seen() >= wanted.size(); });
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    ASSERT_TRUE(all);
    ASSERT_EQ(lines->size(), wanted.size());
    // Looks for the wanted text within the line, as the log puts its own prefix before it.
    for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NE((*lines)[i].find(wanted[i]), std::string::npos) << (*lines)[i];
}

// The manager has seen no keyboard notification here, so 264 is its starting value: 1024 - 264 -
// 84 = 676, the same as with the portrait keyboard up. In landscape the long side is the width,
// which a keyboard does not reduce.
TEST_F(TerminalKeyboardTest, BeforeAnyKeyboardThePortraitDesktopLeavesRoomForA264PointKeyboard) {
    auto keyboard = SessionKeyboardManager::create(SessionViewController::create(nullptr, false));
    EXPECT_EQ(keyboard->longSide(Orientation::Portrait), 1024 - 264 - 84);
    EXPECT_EQ(keyboard->longSide(Orientation::LandscapeLeft), 1024);
}

}  // namespace
}  // namespace terminal_test
