// What the session does with the devices around the tablet: a second device as its trackpad (a
// nearby peer session) and an external display mirroring the desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/AccessoryManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/PeerSession.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ExternalScreen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "src/terminal/Session/KXATrackpadPacket.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionKeyboardManager.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

using Records = std::vector<testgateway::RemoteDesktopHost::SessionRecord>;
namespace ui = platform::ui;

// The deltas travel in every packet, clicks included, and the receiver applies them before it acts
// on the message type. A test that wants a click without a move must therefore pass 0, 0.
platform::Data packet(float dx, float dy, std::int32_t type) {
    KXATrackpadPacket p;
    p.deltaX = dx;
    p.deltaY = dy;
    p.messageType = type;
    return p.encode();
}

class TerminalPeripheralsTest : public TerminalFixture {
protected:
    // The display and the stored setting are process-wide, so they are undone here even when an
    // ASSERT has left a test early. The peer goes first and the fixture's own teardown last; peer_
    // is null in tests that never made one.
    void TearDown() override {
        if (peer_) peer_->disappear();
        ui::ExternalScreen::disconnect();
        platform::UserDefaults::standard().remove(platform::remotedesktop::Settings::kExtDisplayKey);
        TerminalFixture::TearDown();
    }
    // An input view on its own, its mouse events written down as "operation button x,y".
    std::shared_ptr<ICASessionInputView> showInputView() {
        // The sink captures the fixture, so the view must not send mouse events after the fixture
        // has gone. Coordinates are cut to whole points, which lets the tests compare complete
        // strings.
        auto view = ICASessionInputView::create({0, 0, 768, 980});
        view->setMouseSink([this](int operation, int button, ui::Point at, int) {
            mice_.push_back(std::to_string(operation) + " " + std::to_string(button) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                            std::to_string(static_cast<int>(at.y)));
        });
        harness_->show(std::static_pointer_cast<ui::View>(view));
        return view;
    }
    std::shared_ptr<platform::NearbyPeer> peer_;
    std::vector<std::string> mice_;
};

// Relative moves change the cursor, and the click lies 7 points left of and above it. The cases
// share one view, so each starts where the last one stopped: 300 + 500 is held at 768 and clicks
// at 761, and the third starts from 7, so 7 + 100 clicks at 100. Reordering them changes the
// expected numbers.
TEST_F(TerminalPeripheralsTest, TheCursorStaysOnTheScreenAndClicksJustAboveItsTip) {
    auto view = showInputView();
    view->updateCursorWithPoint({300, 400}, {0, 0}, true);
    EXPECT_EQ(view->clickPosition().x, 300) << "a touch clicks where the finger is";
    struct Case {
        ui::Point delta;
        ui::Point click;
    } cases[] = {
        {{500, 0}, {761, 393}},      // past the right edge in portrait: the cursor stops at 768
        {{-2000, -2000}, {0, 0}},    // past the top left: the cursor stays at 7, 7
        {{100, 2000}, {100, 1023}},  // below the bottom: 1030
    };
    for (const auto& c : cases) {
        view->updateCursorWithPoint({0, 0}, c.delta, false);
        EXPECT_EQ(view->clickPosition().x, c.click.x) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(view->clickPosition().y, c.click.y) << c.delta.x << "," << c.delta.y;
    }
    view->primaryMouseClick();
    // The right click takes the point it is given, not the click position left by the cursor. In
    // the strings below operation 1 is the press and 2 the release, and button 0 is the primary
    // one and 1 the secondary.
    view->secondaryMouseClick(ui::Point{50, 60});
    view->secondaryMouseClick(std::nullopt);  // without the recogniser's finger: no right click
    EXPECT_EQ(mice_, (std::vector<std::string>{"1 0 100,1023", "2 0 100,1023", "1 1 50,60", "2 1 50,60"}));
}

TEST_F(TerminalPeripheralsTest, ANearbyPeerBecomesTheTrackpadUntilItGoes) {
    auto view = showInputView();
    view->showBluetooth();
    ASSERT_TRUE(view->trackPadSession());
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Wireless Trackpad / Waiting for a trackpad device nearby to connect..."});
    picture("terminal-trackpad-waiting-pad.png");

    peer_ = platform::NearbyPeer::create(ICASessionInputView::kTrackpadSessionID, "Phone");
    peer_->appear();
    // Both ends are waited for: the cursor shows on the tablet's side, and the peer must know it
    // is connected before it can send packets.
    ASSERT_TRUE(runUntil([&] { return view->cursorVisible() && peer_->isConnected(); }));
    EXPECT_TRUE(alertTexts().empty()) << "the waiting alert goes";
    EXPECT_FALSE(view->cursorView()->isHidden());
    const auto middle = ui::Point{view->bounds().width() / 2, view->bounds().height() / 2};
    EXPECT_EQ(view->cursorView()->center().x, middle.x) << "the cursor starts in the middle";
    EXPECT_EQ(view->cursorView()->center().y, middle.y);
    EXPECT_FALSE(view->trackPadSession()->isAvailable());

    // A move packet moves the cursor twice its move and the click once.
    peer_->send(packet(4, 0, KXATrackpadPacket::Move));
    // A move of 4 puts the cursor at the middle + 8, but the click at the middle + 4 - 7, because
    // this packet's click is reckoned from the single move. The next packet reckons it afresh from
    // the cursor.
    ASSERT_TRUE(runUntil([&] { return view->cursorView()->center().x == middle.x + 8; }));
    EXPECT_EQ(view->clickPosition().x, middle.x + 4 - 7);
    EXPECT_EQ(view->clickPosition().y, middle.y - 7);
    // Emptied so that the count of five below starts with the click packet.
    mice_.clear();
    peer_->send(packet(0, 0, KXATrackpadPacket::Click));
    peer_->send({1, 2, 3, 4, 5});  // short: dropped
    peer_->send(packet(0, 0, KXATrackpadPacket::RightClick));
    peer_->send(packet(0, 0, 7));  // an unknown kind: only the move
    peer_->send(packet(0, 0, KXATrackpadPacket::ButtonDown));
    // The click and the right click give a press and a release each, and the button down gives one
    // press: 2 + 2 + 1. The button down is sent last, so its event also shows that the short and
    // the unknown packet before it added nothing.
    ASSERT_TRUE(runUntil([&] { return mice_.size() == 5; }));
    // Each packet's move first: the cursor is 8 right of the middle now.
    const std::string at = std::to_string(static_cast<int>(middle.x + 8 - 7)) + "," + std::to_string(static_cast<int>(middle.y - 7));
    EXPECT_EQ(mice_, (std::vector<std::string>{"1 0 " + at, "2 0 " + at, "1 1 " + at, "2 1 " + at, "1 0 " + at}));

    // The on-screen trackpad is refused while the peer is it.
    view->showTrackpad();
    EXPECT_FALSE(view->menuTrackpadModeVisible());
    // The refusal shows one alert, which is dismissed before the peer goes away.
    ASSERT_EQ(alertTexts().size(), 1u);
    dismissAlert("Dismiss");

    // Losing the peer drops the session as well as the cursor, so a new wait has to be started
    // before another device can connect.
    peer_->disappear();
    ASSERT_TRUE(runUntil([&] { return !view->trackPadSession(); }));
    EXPECT_FALSE(view->cursorVisible());
    EXPECT_TRUE(view->cursorView()->isHidden());
}

TEST_F(TerminalPeripheralsTest, CancellingTheWaitLeavesNoPeerSession) {
    auto view = showInputView();
    view->showBluetooth();
    ASSERT_EQ(alertTexts().size(), 1u);
    dismissAlert("Cancel");
    EXPECT_FALSE(view->trackPadSession());
    peer_ = platform::NearbyPeer::create(ICASessionInputView::kTrackpadSessionID, "Phone");
    peer_->appear();
    // Nothing can be waited for when no connection is expected, so the loop is pumped once to give
    // the peer its chance before the checks.
    harness_->pump();
    EXPECT_FALSE(peer_->isConnected());
    EXPECT_FALSE(view->cursorVisible());
}

TEST_F(TerminalPeripheralsTest, AnExternalDisplayMirrorsTheDesktopAndTheTrackpadClicksOnIt) {
    // Plugged in before the session: mirrored once the desktop shows, in the widest mode.
    ui::ExternalScreen::connect({{{1024, 768}}, {{1920, 1080}}, {{1280, 720}}});
    // A fatal failure inside a helper returns from the helper alone; the wrapper stops the test
    // too, instead of letting it go on without a sign-in.
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && screen->isVideoOutActive(); }));
    const auto display = ui::ExternalScreen::connected();
    EXPECT_EQ(display->currentMode().size.width, 1920);
    ASSERT_TRUE(display->window());
    // The mirror shows the same image the desktop view holds, which is why the later checks can
    // compare the two images directly.
    EXPECT_EQ(screen->mirrorView()->image(), screen->desktopView()->image());
    harness_->savePng("terminal-external-display-1920-pad", *display->window());

    // The mirror follows the desktop.
    const auto before = screen->desktopView()->image();
    harness_->type("MIRROR\n");
    // The predicate can run before the host has recorded a session, so emptiness is tested before
    // r[0] is read.
    ASSERT_TRUE(host_->waitFor([](const Records& r) { return !r.empty() && !r[0].lines.empty(); }));
    // Both conditions are needed: the old frame already satisfies the second one, so without the
    // first the wait would end before the desktop had been redrawn.
    ASSERT_TRUE(runUntil([&] { return screen->desktopView()->image() != before && screen->mirrorView()->image() == screen->desktopView()->image(); }));

    ui::ExternalScreen::disconnect();
    EXPECT_FALSE(screen->isVideoOutActive());
    EXPECT_FALSE(screen->mirrorView());
    // This display stays connected to the end of the test, so the last check shows the mirror
    // being taken down by the session and not by unplugging.
    ui::ExternalScreen::connect({{{1024, 768}}});
    EXPECT_TRUE(screen->isVideoOutActive()) << "plugged in again while the session runs";

    // A phone as the trackpad clicks the desktop.
    screen->desktopView()->showBluetooth();
    peer_ = platform::NearbyPeer::create(ICASessionInputView::kTrackpadSessionID, "Phone");
    peer_->appear();
    ASSERT_TRUE(runUntil([&] { return screen->desktopView()->cursorVisible(); }));
    peer_->send(packet(0, 0, KXATrackpadPacket::Click));
    // The peer's packets come on the main queue.
    ASSERT_TRUE(runUntil([&] {
        const auto r = host_->sessions();
        // Waiting for a message with no button held means the release has arrived, so the first
        // message can be read as the press.
        return !r[0].mice.empty() && r[0].mice.back().buttons == 0;
    })) << host_->sessions()[0].mice.size() << " mouse messages";
    const auto down = host_->sessions()[0].mice.front();
    const auto click = screen->desktopView()->clickPosition();
    EXPECT_EQ(click.x, screen->desktopView()->bounds().width() / 2 - 7) << "just above the cursor's tip, in the middle";
    EXPECT_EQ(down.buttons, 1);
    EXPECT_NEAR(down.x, click.x, 1);
    EXPECT_NEAR(down.y, click.y, 1);
    picture("terminal-trackpad-cursor-pad.png");
    screen->transitionBackToPreviousView();
    EXPECT_FALSE(screen->isVideoOutActive()) << "the session's end takes the mirror down";
}

TEST_F(TerminalPeripheralsTest, MirroringCanBeSwitchedOffInTheKitsSettings) {
    EXPECT_TRUE(platform::remotedesktop::Settings().extDisplay()) << "on unless stored off";
    // Stored before the session starts; TearDown removes the key again so that later tests see the
    // default.
    platform::UserDefaults::standard().set(platform::remotedesktop::Settings::kExtDisplayKey, platform::Value(false));
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    ASSERT_TRUE(runUntil([&] { return screen->isConnected(); }));
    ui::ExternalScreen::connect({{{1024, 768}}});
    // The display is connected while the session runs, the case in which it would otherwise be
    // mirrored at once. One pump lets any such reaction happen before its absence is checked.
    harness_->pump();
    EXPECT_FALSE(screen->isVideoOutActive());
    EXPECT_FALSE(ui::ExternalScreen::connected()->window());
}

TEST_F(TerminalPeripheralsTest, AKeyboardDockThatConnectsTogglesTheKeyboard) {
    auto& accessories = platform::AccessoryManager::shared();
    // The accessory manager is shared by the whole process, so it is emptied before the test and
    // again at its end.
    accessories.resetForTesting();
    accessories.connect({0, "Card Reader", "Reader Maker", "R1", "1"});  // connected before: not a dock
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    auto screen = session->viewController();
    // The keyboard comes up by itself with the desktop. Waiting for the first responder keeps that
    // change from being mistaken for the dock's toggle.
    ASSERT_TRUE(runUntil([&] { return screen->isConnected() && screen->hiddenInput()->isFirstResponder(); }));
    EXPECT_TRUE(accessories.isRegisteredForLocalNotifications()) << "the session watches the accessories";
    const auto& keyboard = screen->keyboardManager();
    // The state is remembered instead of assumed, since the dock toggles the keyboard and does not
    // set it to a fixed state.
    const bool visible = keyboard->keyboardVisible();
    harness_->pump();
    EXPECT_EQ(keyboard->keyboardVisible(), visible) << "the card reader is no dock";
    accessories.connect({0, SessionKeyboardManager::kKeyboardDockName, "Dock Maker", "D1", "2"});
    ASSERT_TRUE(runUntil([&] { return keyboard->keyboardVisible() != visible; })) << "the dock toggles the keyboard";
    screen->transitionBackToPreviousView();
    // The session and its screen are released and the loop pumped before the accessories are
    // reset, so the reset comes after the test has let go of what was watching them.
    session.reset();
    screen.reset();
    harness_->pump();
    accessories.resetForTesting();
}

}  // namespace
}  // namespace terminal_test
