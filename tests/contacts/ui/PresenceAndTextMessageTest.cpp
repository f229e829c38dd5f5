/*
 * Checks how a presence status number becomes a dot image and how a text message screen closes
 * itself. The image half walks a table of statuses and compares both the file name and the image
 * loaded from the theme bundle. The composer half presents a screen on a root controller in a
 * visible window, sends once and cancels once, and lets the main run loop carry out the dismissal.
 * The sent messages are then read back from a list reached through static calls.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/contacts/ui/F2SMSViewController.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

namespace {

TEST(PresenceAndTextMessageTest, PresenceImages) {
    // Numbers outside 0 to 5 fall back to gray: 6 and -1 both give the file that 0 gives.
    const struct {
        int status;
        const char* image;
    } cases[] = {
        {0, "presence_dot_gray.png"},  {1, "presence_dot_red.png"},    {2, "presence_dot_green.png"},
        {3, "presence_dot_amber.png"}, {4, "presence_dot_yellow.png"}, {5, "presence_mobile.png"},
        {6, "presence_dot_gray.png"},  {-1, "presence_dot_gray.png"},
    };
    const auto bundle = R2Ezo::bundle();
    for (const auto& c : cases) {
        EXPECT_EQ(F2UserPresenceImage::imageNameForPresenceStatus(c.status), c.image);
        // Every named image is in the bundle, and it is the one shown.
        const auto image = F2UserPresenceImage::imageForPresenceStatus(c.status);
        EXPECT_NE(image, nullptr) << c.image;
        EXPECT_EQ(image, bundle->imageNamed(c.image)) << c.image;
    }
    const auto black = bundle->imageNamed("presence_dot_black.png");
    ASSERT_NE(black, nullptr);
    for (const int status : {0, 1, 2, 5}) EXPECT_EQ(F2UserPresenceImage::highlightedImageForPresenceStatus(status), black) << status;
}

TEST(PresenceAndTextMessageTest, ComposerClosesItselfWhateverTheResult) {
    // The sent list is not tied to one test, so a message left by an earlier one would upset the
    // count of one below.
    platform::ui::MessageComposeViewController::clearSentMessages();
    auto root = platform::ui::ViewController::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    F2SMSViewControllerComposer composer;
    for (const bool send : {true, false}) {
        auto screen = std::dynamic_pointer_cast<F2SMSViewController>(composer.smsViewController({"+1 555 0100"}));
        ASSERT_NE(screen, nullptr);
        screen->setBody("On my way");
        root->presentViewController(screen, false);
        platform::RunLoop::main().pump();
        ASSERT_EQ(root->presentedViewController(), screen);
        if (send) screen->send();
        else screen->cancel();
        // The next round presents on the same root, so the dismissal has to be finished here, and
        // it needs the run loop turning.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return !root->presentedViewController(); }, 10)) << send;
    }
    const auto sent = platform::ui::MessageComposeViewController::sentMessages();
    ASSERT_EQ(sent.size(), 1u);  // the cancelled one records nothing
    EXPECT_EQ(sent[0].recipients, std::vector<std::string>{"+1 555 0100"});
    EXPECT_EQ(sent[0].body, "On my way");
}

}  // namespace
