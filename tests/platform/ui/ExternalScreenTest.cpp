/*
 * Plugs an external display in and out and checks its modes, its window and the notifications
 * posted. The connected display is state shared through static calls, so the fixture disconnects
 * after each test. Its observers record every notification together with the screen count at that
 * moment, which lets a test check order and timing in one comparison.
 */
#include "platform/ui/ExternalScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::ExternalScreen;
using platform::ui::ScreenMode;

class ExternalScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {ExternalScreen::kDidConnectNotification, ExternalScreen::kDidDisconnectNotification}) {
            // The count is read inside the callback, so "ScreenDidConnectNotification 2" shows
            // that the display was already counted when the notification went out.
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& n) { posted.push_back(n.name + " " + std::to_string(ExternalScreen::screenCount())); }));
        }
    }
    // Runs even when an ASSERT leaves a test early, so no display stays connected for the next
    // one.
    void TearDown() override { ExternalScreen::disconnect(); }

    std::vector<platform::ObserverToken> tokens;
    std::vector<std::string> posted;
};

TEST_F(ExternalScreenTest, PluggingInAndOutIsPostedAfterTheChange) {
    EXPECT_EQ(ExternalScreen::screenCount(), 1u);
    auto display = ExternalScreen::connect({{{1024, 768}}, {{1920, 1080}}});
    ASSERT_EQ(ExternalScreen::connected(), display);
    EXPECT_EQ(display->currentMode().size.width, 1024) << "the first mode is current";
    EXPECT_TRUE(display->setCurrentMode({{1920, 1080}}));
    // A refused mode must not disturb the current one: the bounds checked next are still 1920
    // wide.
    EXPECT_FALSE(display->setCurrentMode({{640, 480}})) << "a mode the display does not have";
    EXPECT_EQ(display->bounds().width(), 1920);
    display->setWindow(platform::ui::Window::create(display->bounds()));

    ExternalScreen::disconnect();
    EXPECT_EQ(ExternalScreen::connected(), nullptr);
    EXPECT_FALSE(display->isConnected());
    EXPECT_EQ(display->window(), nullptr) << "an unplugged display shows nothing";
    ExternalScreen::disconnect();  // nothing is connected: nothing posted
    EXPECT_EQ(posted, (std::vector<std::string>{"ScreenDidConnectNotification 2", "ScreenDidDisconnectNotification 1"}));
}

TEST_F(ExternalScreenTest, ADisplayWithoutUsableModesRunsAt1024By768) {
    // Neither mode has a positive width and height, so both are dropped and a single 1024 by 768
    // mode stands in for them.
    auto display = ExternalScreen::connect({{{0, 0}}, {{-5, 10}}});
    ASSERT_EQ(display->availableModes().size(), 1u);
    EXPECT_EQ(display->currentMode().size.width, 1024);
    EXPECT_EQ(display->currentMode().size.height, 768);
}

}  // namespace
