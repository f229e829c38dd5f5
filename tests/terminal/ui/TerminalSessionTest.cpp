/*
 * Drives the terminal's session screen against a recording remote desktop host and compares what
 * the user sees with what the host received. Most tests sign in, start a session and wait until it
 * is connected; then they type, touch or rotate through harness_ and read the result from
 * host_->sessions(), while recorder_ collects the reason each session ended with. Host records are
 * awaited with waitFor, screen state with runUntil, and timers move when the harness clock is
 * advanced. A record must exist before r[0] is read, and process-wide settings such as the
 * animation mode have to be put back. Some tests use a bare screen or input view without a host to
 * check timers and geometry alone.
 */
#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ExternalScreen.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/remotedesktop/StoreManager.h"

#include <algorithm>

#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/ui/input/ViewQuery.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Finger.h"
#include "platform/ui/TextView.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "src/terminal/ui/Heartbeat/KXANetworkIndicator.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

using Records = std::vector<testgateway::RemoteDesktopHost::SessionRecord>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TerminalSessionTest : public TerminalFixture {};

TEST_F(TerminalSessionTest, TheDesktopShowsTypingAndClicksReachTheHostAndByeEndsIt) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    // sessions() is read into a local as a snapshot; later checks call it again to see newer
    // messages.
    const auto records = host_->sessions();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].user, kUser);
    EXPECT_EQ(records[0].clientName, "IPAD_DESK01");
    EXPECT_EQ(records[0].width, 768);
    // 1024 - 264 - 84 leaves 676, the portrait desktop height that the other tests in this suite
    // use as well.
    EXPECT_EQ(records[0].height, 1024 - 264 - 84) << "above the keyboard and the portrait key bar";
    EXPECT_TRUE(screen->hiddenInput()->isFirstResponder()) << "the keyboard comes up with the desktop";

    harness_->type("DES\n");
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && r[0].lines == std::vector<std::string>{"DES"}; }));
    // Typed without Return, so it stays on the host's unfinished line; the frame check further
    // down waits for exactly this text.
    harness_->type("a");
    harness_->tapAt(screen->desktopView(), {200, 300});
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && !r[0].mice.empty(); }));
    const auto click = host_->sessions()[0].mice.front();
    EXPECT_EQ(click.buttons, 1);
    EXPECT_NEAR(click.x, 200, 1);
    EXPECT_NEAR(click.y, 300, 1);
    // Two fingers: a right click where the first came down; a swipe goes over the channel.
    {
        const auto window = screen->view()->window();
        const auto at = screen->desktopView()->convertPoint({100, 100}, nullptr);
        // A Finger touches down when it is made and stays down until it is lifted. The second
        // comes 0.05 s later and is lifted first, so both are down together and the first one's
        // place is the one that counts.
        platform::ui::input::Finger first(window, at);
        harness_->advance(0.05);
        platform::ui::input::Finger second(window, {at.x + 200, at.y});
        harness_->advance(0.05);
        second.lift();
        first.lift();
    }
    harness_->pump();
    // Entries 0 and 1 are the press and release of the earlier tap, so entry 2 is the right
    // click's press.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].mice.size() >= 3 && r[0].mice[2].buttons == 2; }));
    EXPECT_NEAR(host_->sessions()[0].mice[2].x, 100, 1);
    // A horizontal swipe must be fast: 300 points in 0.12 s.
    harness_->drag(screen->desktopView()->convertPoint({200, 300}, nullptr), screen->desktopView()->convertPoint({500, 300}, nullptr), 6, 0.12);
    // The swipe is recognised by the type of its channel message, 9, and not by a mouse message.
    // At least one is asked for, so other messages on the channel do not matter.
    ASSERT_TRUE(host_->waitFor([](const Records& r) {
        return std::count(r[0].channelTypes.begin(), r[0].channelTypes.end(), 9) >= 1;
    }));
    harness_->tapAt(screen->desktopView(), {200, 300});
    // Typing went as one key item per character: "DES", Return as 13, then "a".
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].keyItems.size() >= 5; }));
    const auto typed = host_->sessions()[0].keyItems;
    // An exact count: a character sent twice, or a Return sent as two items, would fail here
    // before the items are compared one by one.
    ASSERT_EQ(typed.size(), 5u);
    const int typedCharacters[] = {'D', 'E', 'S', 13, 'a'};
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(typed[i].character, typedCharacters[i]) << i;
        EXPECT_EQ(typed[i].virtualKey, 0) << i;
        EXPECT_EQ(typed[i].modifiers, 0u) << i;
    }
    // The terminal's keys on the bar: terminal End is End with Shift held as a special key.
    harness_->tap("END");
    // Copy is reached through Edit, so the two taps must stay in this order.
    harness_->tap("Edit");
    harness_->tap("Copy");
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].keyItems.size() >= 7; }));
    const auto items = host_->sessions()[0].keyItems;
    // Items 0 to 4 are the typed characters, so 5 is END and 6 is Copy. END travels as a virtual
    // key with modifiers, while Copy travels as the character 99, the letter c, with only its
    // modifierChar set apart from plain typing.
    EXPECT_EQ(items[5].virtualKey, 119);
    EXPECT_EQ(items[5].modifiers, 0x200u);
    EXPECT_EQ(items[5].modifierChar, 5);
    EXPECT_EQ(items[6].character, 99);
    EXPECT_EQ(items[6].modifierChar, 4);
    // The frame with the click marker and the typed line.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].typing == "a"; }));
    // The predicate is never true, so this runs the loop for the whole 0.3 s. The same idiom is
    // used wherever there is no condition to wait for, either to let a frame settle or to give an
    // unwanted event time to show up.
    harness_->runUntil([] { return false; }, 0.3);
    picture("terminal-session-pad.png");

    // The private channel: the version reply, the keyboard reports and the host's requests.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].version.empty() && !r[0].keyboardReports.empty(); }));
    EXPECT_EQ(host_->sessions()[0].version.substr(0, 6), "1.0.1:");
    // One report saying the keyboard is up. The turn to landscape later adds the 0, so the whole
    // list then reads 1, 0.
    EXPECT_EQ(host_->sessions()[0].keyboardReports, std::vector<int>{1});
    // In portrait the keyboard stays up whatever the host asks.
    harness_->type("\b\bHIDE\n");
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].lines.size() == 2; }));
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(screen->hiddenInput()->isFirstResponder());
    harness_->type("WEB\nSEE\n");
    // The two requests are answered separately, so both results are awaited before either is read.
    ASSERT_TRUE(runUntil([&] { return !platform::Application::shared().openedUrls().empty() && screen->lastScrollRequest(); }));
    EXPECT_EQ(platform::Application::shared().openedUrls().back().string(), "https://www.example.com/kestrolan");
    EXPECT_EQ(screen->lastScrollRequest()->size.width, 300);
    // Heartbeats every two seconds of the clock; the host echoes them.
    harness_->advance(2.1);
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].echoes >= 1; }));
    // Leaves one character on the line again, which the backspace in front of BYE removes.
    harness_->type("a");

    // Turned to landscape, the keyboard goes and the desktop takes the screen above the
    // navigation bar.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].resizes.empty(); }));
    // Landscape gives 1024 across and 768 - 44 = 724 down. With the keyboard gone, only the 44
    // points of the navigation bar are taken off.
    EXPECT_EQ(host_->sessions()[0].resizes.back(), std::make_pair(1024, 768 - 44));
    ASSERT_TRUE(runUntil([&] { return screen->desktopSize().width == 1024; }));
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].keyboardReports == std::vector<int>{1, 0}; }));
    harness_->runUntil([] { return false; }, 0.3);
    picture("terminal-session-landscape-pad.png");

    // "BYE": the host shuts the session down over the channel.
    harness_->tap("Keyboard");
    ASSERT_TRUE(screen->hiddenInput()->isFirstResponder());
    harness_->type("\bBYE\n");
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    // The recorder writes (none) for a session that ended without a message, which is how these
    // tests tell a normal end from a failure.
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"(none)"});
    EXPECT_TRUE(host_->waitFor([](const Records& r) { return !r[0].open; }));
}

// A press held past 0.2 s drags only once it has moved more than 10 points; vertical swipes turn
// the wheel, which scrolls the desktop's list; a tap shows its feedback and the touch target goes
// 2 s after the last touch.
TEST_F(TerminalSessionTest, APressDragsPastTheThresholdAndVerticalSwipesTurnTheWheel) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && !screen->desktopView()->isHidden(); }));
    const auto input = screen->desktopView();
    const auto window = screen->view()->window();
    // Holds for 0.3 s, past the 0.2 s a press needs, then moves in four equal steps 0.05 s apart.
    // For 16 points the steps are 4, 8, 12 and 16, so the 10-point threshold is crossed at the
    // third.
    const auto press = [&](platform::ui::Point from, double moved) {
        platform::ui::input::Finger finger(window, input->convertPoint(from, nullptr));
        harness_->advance(0.3);
        for (int step = 1; step <= 4; ++step) {
            finger.moveTo(input->convertPoint({from.x + moved * step / 4, from.y}, nullptr));
            harness_->advance(0.05);
        }
        finger.lift();
        harness_->pump();
    };
    const auto mice = [&] { return host_->sessions()[0].mice; };

    press({200, 300}, 8);
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r[0].mice.empty(); }));
    harness_->runUntil([] { return false; }, 0.2);
    // A press that stays under the threshold still sends one message when the finger lifts: no
    // button held, at 200 + 8 = 208.
    ASSERT_EQ(mice().size(), 1u) << "under the threshold: no button down, no moves";
    EXPECT_EQ(mice()[0].buttons, 0);
    EXPECT_NEAR(mice()[0].x, 208, 1);
    EXPECT_FALSE(input->draggingActivated());

    press({200, 400}, 16);
    // The short press already left a message with no button held, so the count is tested too;
    // otherwise the wait would end on that old message.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return r[0].mice.size() >= 2 && r[0].mice.back().buttons == 0; }));
    auto dragged = mice();
    // Drops the message of the short press, so the first entry is the drag's own press. At least
    // three must remain: the press, one move and the release.
    dragged.erase(dragged.begin());
    ASSERT_GE(dragged.size(), 3u);
    EXPECT_EQ(dragged.front().buttons, 1) << "button 0 down where the press began";
    EXPECT_NEAR(dragged.front().x, 200, 1);
    EXPECT_NEAR(dragged.front().y, 400, 1);
    // The first entry is the press and the last the release, so both are left out. Writing i + 1 <
    // size keeps the unsigned arithmetic from wrapping on a short list.
    for (std::size_t i = 1; i + 1 < dragged.size(); ++i) {
        EXPECT_EQ(dragged[i].buttons, 1) << "moves with the button held";
        EXPECT_GT(dragged[i].x, 200);
    }
    EXPECT_EQ(dragged.back().buttons, 0);
    EXPECT_NEAR(dragged.back().x, 216, 1);
    EXPECT_NEAR(dragged.back().y, 400, 1);

    // The wheel: up turns it back, down forward, by the swipe's speed.
    struct WheelCase {
        bool up;
        double velocity;
        int wheel;
    } wheelCases[] = {{true, 2000, -12}, {false, 1000, 6}, {false, 150, 0}};
    // The wheel grows with the speed, 1000 giving 6 and 2000 giving 12; the direction gives the
    // sign. A swipe at 150 is too slow to turn it at all.
    for (const auto& c : wheelCases) EXPECT_EQ(ICASessionInputView::wheelForSwipe(c.up, c.velocity), c.wheel) << c.velocity;
    // The messages so far are counted, and every later check indexes from here: before and before
    // + 1 are the two swipes, before + 2 and before + 3 the tap.
    const auto before = mice().size();
    harness_->swipe(input, testing_support::ScreenHarness::Direction::Up, 150);
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].mice.size() > before; }));
    // A swipe up gives a negative wheel, so it is negated into the number of rows moved. The list
    // starts at row 0, which makes that number its new top row.
    const int scrolled = -mice()[before].wheel;
    ASSERT_GT(scrolled, 0);
    EXPECT_EQ(host_->sessions()[0].listTop, scrolled) << "a swipe up shows the list's later rows";
    // The host's frame of the scrolled list reaches the screen.
    testgateway::RemoteDesktopHost::SessionRecord atTheTop;
    // An untouched record with the session's own desktop size draws the list unscrolled. The size
    // has to match, or the rows would fall on different pixels and the comparison would succeed
    // without any scrolling.
    atTheTop.width = 768;
    atTheTop.height = 676;
    const auto unscrolled = platform::ui::Image::fromPng(testgateway::RemoteDesktopHost::renderDesktop(atTheTop, std::nullopt));
    // True as soon as one pixel in the rows' area differs from the unscrolled drawing. The
    // reference is read in points, while the shown image is read at its own scale: at scale 2,
    // point 30, 468 is pixel 60, 936. With no image yet it reports false and the wait goes on.
    const auto listChanged = [&] {
        const auto shown = input->image();
        if (!shown) return false;
        // The first rows' labels, well away from the click marker.
        for (int y = 468; y < 505; ++y)
            for (int x = 30; x < 130; ++x)
                if (unscrolled->pixel(x, y) != shown->pixel(static_cast<int>(x * shown->scale()), static_cast<int>(y * shown->scale()))) return true;
        return false;
    };
    ASSERT_TRUE(runUntil(listChanged));
    picture("terminal-wheel-list-pad.png");
    harness_->swipe(input, testing_support::ScreenHarness::Direction::Down, 150);
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].mice.size() > before + 1; }));
    // Gives a stray click time to arrive, since the exact count below would otherwise pass too
    // early.
    harness_->runUntil([] { return false; }, 0.2);
    const auto turns = mice();
    ASSERT_EQ(turns.size(), before + 2) << "a swipe is a wheel turn, not a click";
    EXPECT_LT(turns[before].wheel, 0);
    EXPECT_GT(turns[before + 1].wheel, 0);
    EXPECT_EQ(turns[before].buttons, 0);
    // The list cannot go above its first row: a wheel of 6 from row 4 ends at 0, not at -2.
    EXPECT_EQ(host_->sessions()[0].listTop, std::max(0, scrolled - turns[before + 1].wheel)) << "and down the earlier ones";

    // A tap: the feedback at the click, the touch target under the finger until 2 s after.
    harness_->tapAt(input, {300, 200});
    // Two wheel turns and then the tap's press and release make four messages after before.
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].mice.size() >= before + 4; }));
    EXPECT_EQ(mice()[before + 2].buttons, 1);
    EXPECT_NEAR(mice()[before + 2].x, 300, 1);
    EXPECT_EQ(input->crosshair()->center().x, 300);
    EXPECT_EQ(input->crosshair()->center().y, 200);
    EXPECT_EQ(input->touchTarget()->center().x, 300);
    EXPECT_NEAR(input->touchTarget()->alpha(), 0.95, 1e-9);
    EXPECT_TRUE(input->idleTimerRunning());
    // This 0.1 s and the 2.0 s below together pass the 2 s limit. The picture is taken in between,
    // while the feedback still shows.
    harness_->advance(0.1);
    picture("terminal-tap-feedback-pad.png");
    harness_->advance(2.0);
    harness_->pump();
    EXPECT_EQ(input->touchTarget()->alpha(), 0);
    EXPECT_FALSE(input->idleTimerRunning());

    // The magnifier: the picture at the cursor, round, just below and right of it; a drag does
    // nothing while it shows and a click goes to the magnified point.
    input->updateCursorWithPoint({300, 200}, {0, 0}, true);
    input->setMagnifyDrag(true);
    const auto lens = input->magnifyView();
    ASSERT_FALSE(lens->isHidden());
    EXPECT_EQ(lens->center().x, input->cursorView()->center().x + 12);
    EXPECT_EQ(lens->bounds().width(), 100);
    ASSERT_TRUE(lens->image());
    const auto desktop = input->image();
    // The picture starts 12 points left of and 8 above the cursor and is not enlarged. Point 5, 5
    // of the lens is therefore desktop point 300 - 12 + 5 = 293, 200 - 8 + 5 = 197. Each image is
    // read at its own scale.
    for (const auto& at : {platform::ui::Point{5, 5}, platform::ui::Point{40, 60}, platform::ui::Point{75, 20}}) {
        const auto a = lens->image()->pixel(static_cast<int>(at.x * lens->image()->scale()), static_cast<int>(at.y * lens->image()->scale()));
        const auto b = desktop->pixel(static_cast<int>((300 - 12 + at.x) * desktop->scale()), static_cast<int>((200 - 8 + at.y) * desktop->scale()));
        EXPECT_NEAR(a.red, b.red, 0.01) << at.x << "," << at.y;
        EXPECT_NEAR(a.green, b.green, 0.01) << at.x << "," << at.y;
    }
    picture("terminal-magnifier-pad.png");
    const auto beforeLens = mice().size();
    // 30 points is well past the drag threshold, so without the magnifier this press would send a
    // button down and moves.
    press({300, 200}, 30);
    input->primaryMouseClick();
    // Waits for the click's press and release, then leaves time for more, because a late drag
    // message is what the exact count has to catch.
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].mice.size() >= beforeLens + 2; }));
    harness_->runUntil([] { return false; }, 0.2);
    const auto lensClicks = mice();
    ASSERT_EQ(lensClicks.size(), beforeLens + 2) << "no drag under the magnifier";
    EXPECT_EQ(lensClicks[beforeLens].buttons, 1);
    // The click goes to the lens's middle, 50 points in from its left and top edges: 300 + 50 - 12
    // = 338 across and 200 + 50 - 8 = 242 down.
    EXPECT_NEAR(lensClicks[beforeLens].x, 300 + 100 / 2 - 12, 1) << "the point under the magnifier's cursor";
    EXPECT_NEAR(lensClicks[beforeLens].y, 200 + 100 / 2 - 8, 1);
}

TEST_F(TerminalSessionTest, ASlowConnectionWarnsAndALostOneOffersToGoHome) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    // The heartbeat object is not there from the start, so its existence is awaited instead of
    // just the connection.
    ASSERT_TRUE(runUntil([&] { return screen->heartbeat() != nullptr; }));
    EXPECT_EQ(screen->heartbeat()->info().interval, 2000u);
    EXPECT_EQ(screen->heartbeat()->info().messageDownDelay, 5000u);

    // Quick echoes light the bar's indicator fully.
    harness_->advance(2.0);
    ASSERT_TRUE(runUntil([&] { return screen->networkIndicator()->barCount() == 4; }, 5));

    // Echoes 1.2 s late: once the five recent round trips are all slow, the watch shows the warning.
    harness_->type("SLOW\n");
    // Counts echoes that took a second or more. A missed beat is stored as a special round trip
    // value and is left out, so beats that got no echo do not count as slow.
    const auto slowEchoes = [&] {
        int slow = 0;
        for (const auto& point : screen->heartbeat()->dataManager()->heartbeatData()) slow += point.roundtrip >= 1000 && point.roundtrip != KXAHeartbeatInfo::kMissedBeat;
        return slow;
    };
    // Each turn makes one beat due and then waits up to 3 s for its late echo. Twelve turns is a
    // bound, not an expectation: the wait's result is ignored, and the ASSERT after the loop
    // decides.
    for (int beat = 0; beat < 12 && slowEchoes() < 5; ++beat) {
        harness_->advance(2.0);
        runUntil([&] { return slowEchoes() > beat; }, 3);
    }
    ASSERT_GE(slowEchoes(), 5);
    // Slow echoes alone are not enough for the warning; time has to pass before the watch looks at
    // them and shows it.
    harness_->advance(5.0);
    ASSERT_TRUE(screen->heartbeat()->connectionWarning());
    EXPECT_LE(screen->networkIndicator()->barCount(), 2);
    picture("terminal-connection-warning-pad.png");
    // Kept in a local of its own, so the warning can still be examined after the heartbeat has let
    // go of it.
    const auto warning = screen->heartbeat()->connectionWarning();
    const auto sessionSize = screen->view()->frame().size;
    const double keyboard = screen->currentKeyboardHeight();
    ASSERT_GT(keyboard, 0) << "in portrait the keyboard stays up";
    // The warning sits at the right edge, 315 wide and 150 high, directly above the 84 points of
    // the key bar, which itself stands on the keyboard.
    EXPECT_EQ(warning->frame(), (platform::ui::Rect{sessionSize.width - 315, sessionSize.height - keyboard - 84 - 150, 315, 150}));
    EXPECT_EQ(warning->alpha(), 1);
    // The keyboard coming up hides it while it moves, then it stands above the keyboard; gone, at the bottom again.
    screen->heartbeat()->keyboardWillChange();
    EXPECT_EQ(warning->alpha(), 0);
    // For a view 1024 high and a keyboard of 300 the top lands at 1024 - 300 - 84 - 150 = 490.
    screen->heartbeat()->keyboardDidChange(300);
    EXPECT_EQ(warning->frame(), (platform::ui::Rect{sessionSize.width - 315, sessionSize.height - 300 - 150 - 84, 315, 150}));
    EXPECT_EQ(warning->alpha(), 1);
    // A height of 0 means no keyboard. The warning then keeps 40 points from the bottom and not
    // the key bar's 84: in a view 1024 high its top is at 834.
    screen->heartbeat()->keyboardDidChange(0);
    EXPECT_EQ(warning->frame().origin.y, sessionSize.height - 40 - 150);
    // "Do Not Show Again": the warning fades out for 0.2 s (timed here, as on a device) and only
    // then goes.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    harness_->tapAt(std::static_pointer_cast<platform::ui::View>(warning), {100, 110});
    EXPECT_EQ(screen->heartbeat()->connectionWarning(), warning) << "still fading out";
    EXPECT_TRUE(warning->superview());
    harness_->advance(0.25);
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
    EXPECT_FALSE(screen->heartbeat()->connectionWarning());
    EXPECT_FALSE(warning->superview());

    // No echoes: after the timeout the alert; its first button leaves the session.
    harness_->type("LOST\n");
    // Advances at most 8 times 2.5 s, 20 s in all, and stops at the alert. Smaller steps than one
    // long jump let the beats between them run and be missed.
    for (int step = 0; step < 8 && !screen->heartbeat()->timeoutAlert(); ++step) harness_->advance(2.5);
    ASSERT_TRUE(screen->heartbeat()->timeoutAlert());
    // The alert has no title, so its text begins with the separator.
    EXPECT_EQ(alertTexts().back(), " / Your connection has been lost");
    picture("terminal-connection-lost-pad.png");
    harness_->tap("Go to App Home");
    // The session is left a moment after the button, not during the tap.
    harness_->advance(0.3);
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"(none)"});
}

TEST_F(TerminalSessionTest, AUsedTicketIsRefusedAndTheSessionEndsWithTheHostsReason) {
    std::vector<std::string> failures;
    auto failed = platform::NotificationCenter::defaultCenter().addObserver(
        SessionViewController::kSessionFailedToConnectNotification, [&failures](const platform::Notification& n) {
            // The notification's object is the error text and may be null, so it is tested before
            // it is read.
            const auto text = std::static_pointer_cast<const std::string>(n.object);
            failures.push_back(text ? *text : "(none)");
        });
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    ASSERT_TRUE(runUntil([&] { return session->viewController()->isConnected(); }));
    // Leaving by hand uses up the ticket with a session that ended well, which makes the next
    // attempt the refused one.
    session->viewController()->transitionBackToPreviousView();
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"(none)"});

    // The same session file again: its ticket was used.
    auto again = KXACitrixSession::create(session->icaFile(), false);
    again->setDelegate(recorder_);
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(again->viewController()));
    // The engine starts only after this delay, so showing the screen by itself would not reach the
    // host.
    harness_->advance(SessionViewController::kStartDelay);
    ASSERT_TRUE(runUntil([&] { return recorder_->ends.size() == 2; }));
    EXPECT_EQ(recorder_->ends[1], "The logon ticket is not valid.");
    EXPECT_EQ(host_->refusedTickets(), 1);

    // A session file without its client section never reaches the host.
    auto expired = KXACitrixSession::create("[Other]\r\nAddress=localhost:1\r\n", false);
    expired->setDelegate(recorder_);
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(expired->viewController()));
    harness_->advance(SessionViewController::kStartDelay);
    ASSERT_EQ(recorder_->ends.size(), 3u);
    EXPECT_EQ(recorder_->ends[2], "Your terminal session has expired. Please log in again.");
    // Three sessions ended but only two notifications were posted, in the order of the failed
    // launches.
    EXPECT_EQ(failures, (std::vector<std::string>{"The logon ticket is not valid.", "Your terminal session has expired. Please log in again."}))
        << "the session that ended normally did not fail to connect";
}

// What the launch status display and the kit see of the launch: the texts posted and each time
// the session is posted to be shown.
struct LaunchWatch {
    // Both observers capture this, so the object must stay where it is while its tokens are held;
    // copying or moving it would leave them writing to the old one.
    LaunchWatch() {
        auto& center = platform::NotificationCenter::defaultCenter();
        statusToken = center.addObserver(SessionViewController::kUpdateLaunchStatusNotification, [this](const platform::Notification& n) {
            const auto text = std::static_pointer_cast<const std::string>(n.object);
            // A null object is written differently from an empty text, since an empty text has a
            // meaning of its own: it shows the session at once.
            texts.push_back(text ? *text : "(null)");
        });
        showToken = center.addObserver(SessionViewController::kShowSessionViewNotification, [this](const platform::Notification&) { ++shows; });
    }
    std::vector<std::string> texts;
    int shows = 0;
    platform::ObserverToken statusToken;
    platform::ObserverToken showToken;
};

TEST_F(TerminalSessionTest, TheLaunchStatusShowsUntilTheSessionIsShownThreeSecondsAfterTheDesktop) {
    using platform::ui::input::ViewQuery;
    // Set before the session starts, because the host sends the status during the launch.
    host_->setLaunchStatus({"Starting the desktop..."});
    LaunchWatch watch;
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    // Connected does not yet mean visible: the desktop has arrived, but the status text covers it
    // until the timer runs out.
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && !watch.texts.empty(); }));
    auto& kit = CitrixGetApplicationDelegate();
    EXPECT_EQ(watch.texts, std::vector<std::string>{"Starting the desktop..."});
    EXPECT_TRUE(screen->tuiTimerSetup());
    EXPECT_TRUE(kit.engineLoaded());
    EXPECT_FALSE(kit.sessionVisible());
    EXPECT_TRUE(harness_->find(ViewQuery::text("Starting the desktop..."))) << "the status text is shown while launching";
    // 2.8 s is just short of the limit and the next 0.4 s passes it at 3.2 s, which pins the delay
    // from both sides.
    harness_->advance(2.8);
    EXPECT_EQ(watch.shows, 0);
    harness_->advance(0.4);
    EXPECT_EQ(watch.shows, 1) << "3 s after the engine showed the desktop";
    EXPECT_TRUE(kit.sessionVisible());
    EXPECT_FALSE(harness_->find(ViewQuery::text("Starting the desktop...")));
    // Long enough for the 7 s limit that follows a status text to run out, had it been left
    // running.
    harness_->advance(8);
    EXPECT_EQ(watch.shows, 1) << "the hide timer went with the showing";
}

TEST_F(TerminalSessionTest, LaunchStatusTextsShowTheSessionSevenSecondsAfterTheLastFortyAfterTheFirstOrAtOnceWhenEmpty) {
    LaunchWatch watch;
    auto& kit = CitrixGetApplicationDelegate();
    // Makes a fresh launch with a bare screen and no session file, so nothing but the status texts
    // can show it. The count is set to 0 after the screen has been shown, so each block below
    // starts from nothing.
    const auto launching = [&] {
        kit.setSessionVisible(false);
        auto screen = SessionViewController::create(nullptr, false);
        harness_->show(screen);
        watch.shows = 0;
        return screen;
    };
    {  // One text, then silence: 7 s later.
        auto screen = launching();
        screen->updateLaunchStatus("Connecting to the host");
        harness_->pump();
        EXPECT_EQ(watch.texts.back(), "Connecting to the host");
        // 6.8 s is under the limit and 7.2 s over it.
        harness_->advance(6.8);
        EXPECT_EQ(watch.shows, 0);
        harness_->advance(0.4);
        EXPECT_EQ(watch.shows, 1);
        EXPECT_TRUE(kit.sessionVisible());
    }
    {  // A text every 5 s keeps the status up until 40 s after the first.
        auto screen = launching();
        // Each text restarts the 7 s limit before it can run out, since they come 5 s apart. The
        // limit from the first text is not restarted, and 8 times 5 s reaches its 40 s.
        for (int i = 0; i < 8; ++i) {
            screen->updateLaunchStatus("Step " + std::to_string(i));
            harness_->advance(5);
        }
        EXPECT_EQ(watch.shows, 1) << "40 s after the first text";
        EXPECT_EQ(watch.texts.back(), "Step 7");
    }
    {  // An empty text shows the session at once.
        auto screen = launching();
        screen->updateLaunchStatus("Almost there");
        screen->updateLaunchStatus("");
        harness_->pump();
        EXPECT_EQ(watch.shows, 1);
        EXPECT_EQ(watch.texts.back(), "");
        // Past both the 7 s and the 40 s limit, so a timer left running would have shown the
        // session a second time.
        harness_->advance(41);
        EXPECT_EQ(watch.shows, 1) << "both timers went";
    }
}

TEST_F(TerminalSessionTest, AHostErrorLeavesTheSessionWithItsText) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    ASSERT_TRUE(runUntil([&] { return session->viewController()->isConnected(); }));
    // The host's text travels to the screen as its error message and on to the delegate, so the
    // same words are expected in both places.
    host_->endSessions("The host is restarting.");
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"The host is restarting."});
    EXPECT_EQ(session->viewController()->errorMessage(), "The host is restarting.");
}

TEST_F(TerminalSessionTest, AHostErrorWithoutTextLeavesTheSessionWithConnectionError) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    ASSERT_TRUE(runUntil([&] { return session->viewController()->isConnected(); }));
    // Posted without an object, which stands for a host error that carries no text.
    platform::NotificationCenter::defaultCenter().post(SessionViewController::kHostErrorNotification);
    EXPECT_TRUE(recorder_->ends.empty()) << "left on the main thread, not at once";
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"Connection Error"});
}

TEST_F(TerminalSessionTest, ALaunchThatFailsWithoutASessionObjectShowsUnableToLaunchAndItsDetails) {
    using platform::ui::input::ViewQuery;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<std::string> posted;
    // The tokens are kept for the whole test, since the list of posted names is checked after each
    // of the three alerts.
    std::vector<platform::ObserverToken> tokens;
    for (const char* name : {SessionViewController::kDidFailToLaunchNotification, SessionViewController::kSessionExpiredNotification,
                             SessionViewController::kUpdateCurrentStoreNotification})
        tokens.push_back(center.addObserver(name, [&posted](const platform::Notification& n) { posted.push_back(n.name); }));

    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    ASSERT_TRUE(runUntil([&] { return session->viewController()->isConnected(); }));
    // The first session is used and left normally so that its ticket is spent; the refusal below
    // depends on that.
    session->viewController()->transitionBackToPreviousView();
    ASSERT_EQ(recorder_->ends.size(), 1u);
    // The used ticket again, launched by the kit without a session object of ours.
    auto again = KXACitrixSession::create(session->icaFile(), false);
    again->setDelegate(recorder_);
    // With no session object registered there is nobody to hand the error to, so the screen
    // reports it itself in an alert. It must be cleared before the start delay passes.
    CitrixGetApplicationDelegate().setKxaSession(nullptr);
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(again->viewController()));
    harness_->advance(SessionViewController::kStartDelay);
    ASSERT_TRUE(runUntil([&] { return !alertTexts().empty(); }));
    EXPECT_EQ(alertTexts().back(), "Unable to Launch / The logon ticket is not valid.");
    EXPECT_EQ(recorder_->ends.size(), 1u) << "no session object was told";
    dismissAlert("More Info");
    // The failure is posted as soon as the button is pressed, while the details come after a
    // delay. The order of these checks keeps the two apart.
    EXPECT_EQ(posted, std::vector<std::string>{SessionViewController::kDidFailToLaunchNotification});
    harness_->advance(SessionViewController::kAlertActionDelay);
    EXPECT_EQ(alertTexts().back(), "Details / The logon ticket is not valid.");
    dismissAlert("OK");

    // Without an error: the general text; the close button only reports the failure.
    posted.clear();
    // A screen without a session file or an error message, so the alert has to fall back on its
    // general text.
    auto bare = SessionViewController::create(nullptr, false);
    bare->tearDownSessionThatCouldNotLaunch(false);
    harness_->pump();
    EXPECT_EQ(alertTexts().back(), "Unable to Launch / The application could not be launched.");
    dismissAlert("OK");
    harness_->advance(1);
    EXPECT_EQ(posted, std::vector<std::string>{SessionViewController::kDidFailToLaunchNotification});
    EXPECT_TRUE(alertTexts().empty()) << "no details without More Info";

    // An expired session: its message and the close button only, which leaves for the stores.
    posted.clear();
    bare->setErrorMessage("Your terminal session has expired. Please log in again.");
    // True marks the session as expired, which removes More Info and changes what the button
    // posts: the expiry and then the change of store, both without a delay.
    bare->tearDownSessionThatCouldNotLaunch(true);
    harness_->pump();
    EXPECT_EQ(alertTexts().back(), "Unable to Launch / Your terminal session has expired. Please log in again.");
    EXPECT_FALSE(harness_->find(ViewQuery::text("More Info")));
    dismissAlert("OK");
    EXPECT_EQ(posted, (std::vector<std::string>{SessionViewController::kSessionExpiredNotification,
                                                SessionViewController::kUpdateCurrentStoreNotification}));
}

TEST_F(TerminalSessionTest, LoggingOffEndsTheSessionAtTheHost) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    // Logging off is a request to the host, unlike leaving the screen. The host counts it and ends
    // the session, and only then is the delegate told.
    screen->logoutSession();
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && r[0].logouts == 1; }));
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"(none)"}) << "the host ended it normally";

}

// The first button of a sheet other than the switcher leaves the session, a moment later.
TEST_F(TerminalSessionTest, ASheetsFirstButtonLeavesTheSession) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && screen->menuManager(); }));
    // The screen itself is the sheet's delegate, so the button presses reach the same code as its
    // own sheets do.
    auto sheet = platform::ui::ActionSheet::create("Leave", std::static_pointer_cast<platform::ui::ActionSheetDelegate>(screen), {}, {},
                                                   {"Leave", "Stay"});
    // The tag sets this sheet apart from the session switcher, whose buttons mean something else.
    sheet->setTag(7);
    sheet->showInView(screen->view());
    harness_->pump();
    // The second button is tried first because it changes nothing, so the same sheet can be shown
    // again for the first one.
    harness_->tap(std::static_pointer_cast<platform::ui::View>(sheet->buttonView(1)));
    harness_->advance(0.4);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(recorder_->ends.empty()) << "only the first button leaves";
    sheet->showInView(screen->view());
    harness_->pump();
    harness_->tap(std::static_pointer_cast<platform::ui::View>(sheet->buttonView(0)));
    EXPECT_TRUE(recorder_->ends.empty()) << "after the delay, not at once";
    harness_->advance(0.4);
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"(none)"});
}


// The click feedback grows from a quarter to twice its size while it fades; it marks the click
// position, or the cursor while the cursor shows (trackpad mode, where the click lies 7 points up
// and left of it). The zoom's rectangle for a scale is the scroll view's size at that scale around
// the centre.
TEST_F(TerminalSessionTest, TheTapFeedbackGrowsAtTheClickOrAtTheShownCursor) {
    // Timed mode keeps the animations on the layer, where their values can be read; it is set back
    // once the feedback has been checked.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    auto view = ICASessionInputView::create({0, 0, 768, 676});
    std::vector<platform::ui::Point> clicks;
    view->setMouseSink([&](int operation, int, platform::ui::Point at, int) {
        if (operation == ICASessionInputView::ButtonDown) clicks.push_back(at);
    });
    // A transform animation may hold a 2D or a 3D value, and in both the first element is the
    // horizontal scale. Other kinds give -1, which matches none of the expected scales.
    const auto scaleOf = [](const platform::ui::AnimationValue& value) {
        if (const auto* affine = std::get_if<platform::ui::AffineTransform>(&value)) return affine->a;
        if (const auto* layer = std::get_if<platform::ui::Transform3D>(&value)) return layer->m[0][0];
        return -1.0;
    };
    view->updateCursorWithPoint({300, 200}, {0, 0}, true);
    view->primaryMouseClick();
    const auto feedback = view->crosshair();
    EXPECT_EQ(feedback->center(), (platform::ui::Point{300, 200}));
    const auto grow = std::dynamic_pointer_cast<platform::ui::BasicAnimation>(feedback->layer()->animationForKey("transform"));
    ASSERT_TRUE(grow);
    EXPECT_DOUBLE_EQ(scaleOf(grow->fromValue()), 0.25);
    EXPECT_DOUBLE_EQ(scaleOf(grow->toValue()), 2);
    EXPECT_DOUBLE_EQ(grow->duration(), ICASessionInputView::kTapFeedbackGrowDuration);
    // The view's own transform is already the final one while the animation still plays, so the
    // feedback does not jump back in size when it finishes.
    EXPECT_DOUBLE_EQ(feedback->transform().a, 2) << "the size it ends at";
    const auto fade = std::dynamic_pointer_cast<platform::ui::BasicAnimation>(feedback->layer()->animationForKey("opacity"));
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->duration(), ICASessionInputView::kTapImageFadeDuration);

    view->showTrackpad();
    // A relative move from the touched point: 300 + 40 and 200 + 30 put the cursor at 340, 230,
    // and the click 7 less on each axis at 333, 223.
    view->updateCursorWithPoint({0, 0}, {40, 30}, false);
    ASSERT_EQ(view->cursorView()->center(), (platform::ui::Point{340, 230}));
    view->primaryMouseClick();
    EXPECT_EQ(feedback->center(), (platform::ui::Point{340, 230})) << "at the cursor";
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], (platform::ui::Point{333, 223})) << "the click goes up and left of it";
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);

    auto scroll = platform::ui::ScrollView::create({0, 0, 768, 1024});
    view->setScrollView(scroll);
    // At scale 2 the 768 x 1024 scroll view covers 384 x 512, so the corner is 400 - 192 = 208 and
    // 300 - 256 = 44. At 0.5 it covers 1536 x 2048 and the corner becomes negative; it is not held
    // inside the content.
    EXPECT_EQ(view->zoomRectForScale(2, {400, 300}), (platform::ui::Rect{208, 44, 384, 512}));
    EXPECT_EQ(view->zoomRectForScale(0.5, {400, 300}), (platform::ui::Rect{-368, -724, 1536, 2048}));
}

// While a display is mirrored the host's desktop is 1024 x 768 whatever the screen's shape: in
// portrait the zoom goes down until all of it shows (a fitting resolution setting also centres it
// and puts a shadow round it); once the display has gone the next turn brings the screen's shape
// back at zoom 1.
class MirroredDesktopTest : public TerminalFixture {
protected:
    void TearDown() override {
        // Writes an empty value over the stored resolution, so the choice made by fitsWith does
        // not reach other tests.
        platform::UserDefaults::standard().set(platform::remotedesktop::Settings::kResolutionKey, platform::Value());
        TerminalFixture::TearDown();
    }
    // `top`: the desktop's top in its area (768 x 676 above the bars) at the fitted zoom;
    // `shadow`: the scroll view's.
    void fitsWith(int resolution, double top, double shadow) {
        using platform::DeviceOrientation;
        // Stored before sign-in, so the session already has it when it lays out its scroll view.
        // The shadow is checked before a display is connected, which shows that it depends on this
        // setting and not on the mirror.
        platform::UserDefaults::standard().set(platform::remotedesktop::Settings::kResolutionKey, platform::Value(static_cast<std::int64_t>(resolution)));
        ASSERT_NO_FATAL_FAILURE(signIn());
        auto session = startSession();
        ASSERT_TRUE(session);
        auto screen = session->viewController();
        ASSERT_TRUE(runUntil([&] { return screen->isConnected() && screen->menuManager(); }));
        const auto scroll = screen->sessionScrollView();
        EXPECT_DOUBLE_EQ(scroll->layer()->shadowOpacity(), shadow);
        EXPECT_DOUBLE_EQ(scroll->minimumZoomScale(), 1);

        platform::ui::ExternalScreen::connect({{{1024, 768}}});
        ASSERT_TRUE(runUntil([&] { return screen->isVideoOutActive(); }));
        // Connecting the display does not resize the desktop by itself; a turn that changes the
        // shape does. Turning away and back asks for the new size and still ends in portrait.
        harness_->rotate(DeviceOrientation::LandscapeLeft);
        harness_->rotate(DeviceOrientation::Portrait);
        ASSERT_TRUE(runUntil([&] { return screen->desktopSize().width == 1024 && screen->desktopSize().height == 768; }));
        // The desktop is 1024 wide and the screen 768, so 768 / 1024 = 0.75 is the zoom at which
        // its full width fits.
        EXPECT_DOUBLE_EQ(scroll->minimumZoomScale(), 0.75);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), 0.75);
        const auto shown = screen->desktopView()->frame();
        EXPECT_DOUBLE_EQ(shown.width(), 768) << "all of the desktop's width shows";
        EXPECT_DOUBLE_EQ(shown.minX(), 0);
        EXPECT_DOUBLE_EQ(shown.minY(), top);
        picture(resolution == platform::remotedesktop::Settings::kDeviceResolution ? "terminal-mirrored-desktop-fitted-pad.png"
                                                                                   : "terminal-mirrored-desktop-centred-pad.png");

        // The display's going leaves the 1024 x 768 desktop in place as well, so the same two
        // turns are needed to get back to 768 across and zoom 1.
        platform::ui::ExternalScreen::disconnect();
        harness_->pump();
        harness_->rotate(DeviceOrientation::LandscapeLeft);
        harness_->rotate(DeviceOrientation::Portrait);
        ASSERT_TRUE(runUntil([&] { return screen->desktopSize().width == 768; }));
        EXPECT_DOUBLE_EQ(scroll->minimumZoomScale(), 1);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
        screen->transitionBackToPreviousView();
    }
};

TEST_F(MirroredDesktopTest, AtTheDevicesResolutionItIsZoomedOutToFit) { fitsWith(platform::remotedesktop::Settings::kDeviceResolution, 0, 0); }

// At zoom 0.75 the desktop is 768 * 0.75 = 576 high in an area of 676, which leaves (676 - 576) /
// 2 = 50 points above it.
TEST_F(MirroredDesktopTest, AtAFittingResolutionItIsAlsoCentredWithAShadow) { fitsWith(2, (676 - 576) / 2.0, 1); }

// Two fingers, one lifted: the right click moves the cursor, the click position and the touch
// target to where the first finger came down. Two taps reach the host as one double click: two
// presses at the same place, no more.
TEST_F(TerminalSessionTest, ARightClickMovesTheClickToTheFirstFingerAndTwoTapsDoubleClick) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    // The desktop view must have been unhidden too, so that the fingers land on it.
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && !screen->desktopView()->isHidden(); }));
    const auto input = screen->desktopView();
    const auto window = screen->view()->window();
    {
        // Both fingers are down before either is lifted, and they are 200 points apart, so using
        // the second one's place would fail the checks clearly.
        platform::ui::input::Finger first(window, input->convertPoint({100, 120}, nullptr));
        harness_->advance(0.05);
        platform::ui::input::Finger second(window, input->convertPoint({300, 120}, nullptr));
        harness_->advance(0.05);
        second.lift();
        first.lift();
    }
    harness_->pump();
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && r[0].mice.size() >= 2; }));
    EXPECT_EQ(host_->sessions()[0].mice[0].buttons, 2) << "the secondary button";
    EXPECT_NEAR(host_->sessions()[0].mice[0].x, 100, 1);
    EXPECT_EQ(input->clickPosition(), (platform::ui::Point{100, 120}));
    EXPECT_EQ(input->touchTarget()->center(), (platform::ui::Point{100, 120})) << "not where the second finger came down";
    EXPECT_EQ(input->cursorView()->center(), (platform::ui::Point{100, 120}));

    // The right click's messages are counted out, so the loop below sees only what the two taps
    // sent.
    const auto before = host_->sessions()[0].mice.size();
    for (int tap = 0; tap < 2; ++tap) {
        platform::ui::input::Finger finger(window, input->convertPoint({250, 260}, nullptr));
        harness_->advance(0.05);
        finger.lift();
        // The short gap keeps the second tap close enough to the first to make a double click.
        harness_->advance(0.1);
    }
    // Gives any recogniser still waiting for another tap time to decide, before the messages are
    // counted.
    harness_->advance(0.5);
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].mice.size() >= before + 4; }));
    // Four messages are the least expected; the extra time lets a surplus third press arrive,
    // which the count of downs would then show.
    harness_->runUntil([] { return false; }, 0.3);
    const auto mice = host_->sessions()[0].mice;
    std::size_t downs = 0;
    for (std::size_t i = before; i < mice.size(); ++i) {
        EXPECT_NEAR(mice[i].x, 250, 1);
        if (mice[i].buttons == 1) ++downs;
    }
    EXPECT_EQ(downs, 2u) << "one double click: two presses, not three";
    screen->transitionBackToPreviousView();
}


// The kit makes the screen with its application id; a launch given up before the engine's start
// starts none; a screen without a session object to tell goes the way it came when it is left.
TEST_F(TerminalSessionTest, AGivenUpLaunchStartsNoEngineAndAScreenWithoutASessionObjectIsDismissedWhenLeft) {
    const std::string icaFile = "[WFClient]\nVersion=2\n[ApplicationServers]\nDesktop=\n[Desktop]\nAddress=127.0.0.1:1\n";
    auto& kit = CitrixGetApplicationDelegate();
    // The two rounds differ only in whether the launch is still in progress when the start delay
    // runs out, so that flag alone decides whether the engine starts.
    for (const bool inProgress : {false, true}) {
        SCOPED_TRACE(inProgress);
        auto session = KXACitrixSession::create(icaFile, false);
        auto screen = session->viewController();
        EXPECT_EQ(screen->appUUID(), CitrixApplicationDelegate::kAppID);
        // Set after the session is created and before the delay passes, since that is when it has
        // to hold its value.
        kit.setLaunchInProgress(inProgress);
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(screen));
        harness_->advance(SessionViewController::kStartDelay);
        EXPECT_EQ(screen->isEngineRunning(), inProgress);
        // Ends the round's session before the next one begins; it is also called where no engine
        // was started.
        screen->disconnectSession(std::nullopt);
    }

    auto root = platform::ui::ViewController::create();
    harness_->show(root);
    auto bare = SessionViewController::create(nullptr, false);
    // The rest of the test depends on this: with a session object registered, leaving would tell
    // that object instead of dismissing the screen.
    ASSERT_FALSE(kit.kxaSession());
    root->presentViewController(bare, false);
    harness_->pump();
    ASSERT_EQ(root->presentedViewController(), bare);
    EXPECT_TRUE(bare->canBecomeFirstResponder());
    bare->transitionBackToPreviousView();
    // The dismissal follows a moment after leaving, so the clock is moved on before the check.
    harness_->advance(0.5);
    EXPECT_FALSE(root->presentedViewController());
}

// The launched application's recent entry is marked running once the desktop shows.
TEST_F(TerminalSessionTest, TheLaunchedApplicationIsMarkedRunningWhenTheDesktopShows) {
    // Two entries, so the result shows that the right one is marked and the other left alone.
    platform::remotedesktop::StoreManager::sharedStoreManager().setRecentAppList({{"Store:Mail"}, {"Store:Terminal"}});
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    // The name must be set before the desktop shows, because that is when the entry is looked up.
    // This check makes sure the connection has not already come up.
    ASSERT_FALSE(screen->isConnected());
    screen->setAppName("Store:Terminal");
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    std::vector<bool> running;
    for (const auto& app : platform::remotedesktop::StoreManager::sharedStoreManager().recentAppList()) running.push_back(app.running);
    EXPECT_EQ(running, (std::vector<bool>{false, true}));
    screen->transitionBackToPreviousView();
}


// A session screen that goes away without being left disconnects its session: the host's session
// ends and the session object is told; one that a screen of its own covers goes on.
TEST_F(TerminalSessionTest, ASessionScreenThatGoesAwayDisconnectsButOneCoveredGoesOn) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    auto cover = platform::ui::ViewController::create();
    // Full screen takes the session's view off the screen beneath the cover, so the test meets a
    // real disappearance and not just a partial overlap.
    cover->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FullScreen);
    screen->presentViewController(cover, false);
    harness_->pump();
    EXPECT_TRUE(screen->isEngineRunning()) << "covered, not gone";
    cover->dismissViewController(false);
    harness_->pump();
    EXPECT_TRUE(recorder_->ends.empty());

    // Replacing the window's root removes the session screen without any call to leave it. The
    // disconnect therefore has to come from the screen's own disappearance.
    screen->view()->window()->setRootViewController(platform::ui::ViewController::create());
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    EXPECT_FALSE(screen->isEngineRunning());
    EXPECT_FALSE(CitrixGetApplicationDelegate().engineLoaded());
    EXPECT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && !r[0].open; }));
}


// The host's heartbeat settings reach the heartbeat field by field: interval, time-out, warning
// limit, then its fifth value as the error limit, the fourth as the latency message's delay, the
// sixth as the count of time-outs and the seventh as the down message's delay.
TEST_F(TerminalSessionTest, TheHostsHeartbeatSettingsReachTheHeartbeatFieldByField) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    // The settings come from the host, so the heartbeat exists only some time after the session
    // has started.
    ASSERT_TRUE(runUntil([&] { return screen->heartbeat() != nullptr; }));
    // The demo host sends 2000, 10000, 500, 3000, 1000, 3, 5000.
    const auto info = screen->heartbeat()->info();
    // The fields are listed by meaning and not in the order sent: the error limit 1000 is the
    // fifth value and the latency delay 3000 the fourth. Reading the values straight through would
    // swap these two.
    EXPECT_EQ((std::vector<std::uint32_t>{info.interval, info.timeout, info.latencyWarningLimit, info.latencyErrorLimit, info.messageLatencyDelay,
                                          info.timeoutCount, info.messageDownDelay}),
              (std::vector<std::uint32_t>{2000, 10000, 500, 1000, 3000, 3, 5000}));
    screen->transitionBackToPreviousView();
}


// In landscape the cursor stays within 1030 across and 768 down (portrait's limits are the
// peripherals test's); the touch target goes 2 s after the last touch, not sooner.
TEST_F(TerminalSessionTest, TheLandscapeCursorStaysOnTheScreenAndTheTouchTargetGoesTwoSecondsAfterTheLastTouch) {
    using platform::DeviceOrientation;
    // This view is not shown for the first part; the limits follow the device's orientation, which
    // the loop sets before each move.
    auto view = ICASessionInputView::create({0, 0, 1024, 768});
    struct Case {
        DeviceOrientation orientation;
        platform::ui::Point moveBy;
        platform::ui::Point cursor;
    } cases[] = {{DeviceOrientation::LandscapeLeft, {2000, 2000}, {1030, 768}}, {DeviceOrientation::LandscapeRight, {-1040, -100}, {7, 668}}};
    // The second case starts where the first was stopped: 1030 - 1040 is -10 and is held at 7,
    // while 768 - 100 = 668 is within the limits. The clicks are then 0, 661.
    for (const auto& c : cases) {
        harness_->rotate(c.orientation);
        view->updateCursorWithPoint({0, 0}, c.moveBy, false);
        EXPECT_EQ(view->cursorView()->center(), c.cursor) << static_cast<int>(c.orientation) << " " << c.moveBy.x;
        EXPECT_EQ(view->clickPosition(), (platform::ui::Point{c.cursor.x - 7, c.cursor.y - 7}));
    }
    // Turned back before the view is shown, so that the touch part and later tests start in
    // portrait.
    harness_->rotate(DeviceOrientation::Portrait);

    harness_->show(view);
    harness_->tapAt(view, {100, 100});
    EXPECT_NEAR(view->touchTarget()->alpha(), 0.95, 1e-9);
    // 0.1 s before the interval ends the timer must still run, and 0.2 s later it must have fired,
    // so a delay that is too short fails as well as one that is too long.
    harness_->advance(ICASessionInputView::kIdleInterval - 0.1);
    EXPECT_TRUE(view->idleTimerRunning());
    EXPECT_NEAR(view->touchTarget()->alpha(), 0.95, 1e-9) << "not yet";
    harness_->advance(0.2);
    EXPECT_FALSE(view->idleTimerRunning());
    EXPECT_EQ(view->touchTarget()->alpha(), 0);
}

// Turning between the two landscapes asks the host for no new desktop; landscape to portrait does.
TEST_F(TerminalSessionTest, OnlyATurnThatChangesTheShapeAsksTheHostForANewDesktop) {
    using platform::DeviceOrientation;
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && screen->menuManager(); }));
    const auto resizes = [&] { return host_->sessions()[0].resizes; };
    // The count is taken relative to what is already there, so resizes from the start of the
    // session do not matter.
    const auto before = resizes().size();
    harness_->rotate(DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].resizes.size() == before + 1; }));
    EXPECT_EQ(resizes().back(), (std::pair<int, int>{1024, 724}));
    ASSERT_TRUE(runUntil([&] { return screen->desktopSize().width == 1024; }));
    harness_->rotate(DeviceOrientation::LandscapeRight);
    // A resize that should not come cannot be waited for, so 0.3 s are given to it before the
    // count is compared.
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_EQ(resizes().size(), before + 1) << "the same shape";
    harness_->rotate(DeviceOrientation::Portrait);
    ASSERT_TRUE(host_->waitFor([&](const Records& r) { return r[0].resizes.size() == before + 2; }));
    // The portrait size is the one the session started with: 1024 less the keyboard's 264 and the
    // key bar's 84.
    EXPECT_EQ(resizes().back(), (std::pair<int, int>{768, 676}));
    screen->transitionBackToPreviousView();
}

}  // namespace
}  // namespace terminal_test
