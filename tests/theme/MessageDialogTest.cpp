/*
 * Shows notice panels on a simulated screen and checks their timing, callback, size and the window
 * they land in. Fades run on the harness clock, so a test steps time with advance() and looks at
 * the host's subviews before and after a deadline. A panel sits in the host as a subview until its
 * time is up, and the callback is counted because it must run once, however the notice ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::View;

namespace {

// Animations take their full length in harness time here, so a test can stop in the middle of a
// fade or of the shown time.
testing_support::ScreenHarness::Options timed() {
    auto options = themeOptions(false);
    options.animationMode = platform::ui::Animation::Mode::Timed;
    return options;
}

}  // namespace

TEST(MessageDialogTest, ShowsForTheDurationKindThenFadesAndGoes) {
    struct Case {
        unsigned kind;
        double shown;  // seconds between fading in and starting to fade out
    };
    // Kinds 2 and 7 leave no time between the fades: such a notice lasts just the two fades.
    for (const Case& c : std::vector<Case>{{0, 2.0}, {1, 3.5}, {2, 0}, {7, 0}}) {
        ThemeScope scope(timed());
        auto host = View::create({0, 0, 320, 480});
        scope.harness().show(host);
        int completions = 0;
        bool inViewAtCompletion = false;
        F2MessageDialogView::displayMessage("Showing Cached Data", c.kind, host, [&] {
            ++completions;
            // The panel must still be in the host when the callback runs, so its removal has to
            // come after the call.
            inViewAtCompletion = host->subviews().size() == 1;
        });
        ASSERT_EQ(host->subviews().size(), 1u);
        auto panel = std::dynamic_pointer_cast<F2MessageDialogView>(host->subviews()[0]);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->message(), "Showing Cached Data");
        // The end is bracketed by 0.05 s each way: for kind 1 the panel is up at 3.45 s plus two
        // fades and gone at 3.55 s plus two fades.
        const double total = 2 * F2MessageDialogView::kFadeDuration + c.shown;
        scope.harness().advance(total - 0.05);
        EXPECT_EQ(host->subviews().size(), 1u) << c.kind;
        EXPECT_EQ(completions, 0) << c.kind;
        scope.harness().advance(0.1);
        EXPECT_TRUE(host->subviews().empty()) << c.kind;
        EXPECT_EQ(completions, 1) << c.kind;
        EXPECT_TRUE(inViewAtCompletion) << c.kind;
    }
}

// The view a notice is shown over goes while it waits, and the panel with it: the caller still
// hears, once, that the notice is over.
TEST(MessageDialogTest, ACompletionRunsWhenTheViewGoesBeforeTheFade) {
    ThemeScope scope(timed());
    auto root = View::create({0, 0, 320, 480});
    scope.harness().show(root);
    auto host = View::create({0, 0, 320, 480});
    root->addSubview(host);
    int completions = 0;
    F2MessageDialogView::displayMessage("Message has been moved to 'Clients'", 0, host, [&] { ++completions; });
    scope.harness().advance(F2MessageDialogView::kFadeDuration + 0.5);
    // The notice is half a second into its 2 s here. The 5 s that follow outlast the rest and the
    // fade, so a second call would be counted too.
    host->removeFromSuperview();
    host.reset();
    scope.harness().advance(5);
    EXPECT_EQ(completions, 1);
}

TEST(MessageDialogTest, PanelIsCentredAndSizedToItsText) {
    ThemeScope scope(timed());
    auto host = View::create({0, 0, 320, 480});
    host->setBackgroundColor(platform::ui::Color::white(0.1));
    scope.harness().show(host);
    auto empty = F2MessageDialogView::displayMessageForExplicitDuration("", 60, host);
    EXPECT_EQ(empty->frame().height(), 2 * F2MessageDialogView::kVerticalMargin);
    auto shortOne = F2MessageDialogView::displayMessageForExplicitDuration("Folder already exists", 60, host);
    EXPECT_EQ(shortOne->frame().x(), 52);
    EXPECT_EQ(shortOne->frame().width(), F2MessageDialogView::kWidth);
    // The y is rounded to half points: 420.5 points to spare halve to 210.25, which becomes 210.5.
    EXPECT_EQ(shortOne->frame().y(), std::round((host->bounds().height() - shortOne->frame().height()) / 2 * 2) / 2);
    EXPECT_GT(shortOne->frame().height(), 40);

    // Past six lines the text is cut: a longer text gives no taller panel.
    std::string words;
    for (int i = 0; i < 40; ++i) words += "message ";
    auto tall = F2MessageDialogView::displayMessageForExplicitDuration(words, 60, host);
    auto taller = F2MessageDialogView::displayMessageForExplicitDuration(words + words, 60, host);
    EXPECT_EQ(tall->frame().height(), taller->frame().height());
    // The 40 comes off each panel to leave its text: with a short panel 60 high the text is 20,
    // and the tall one must exceed 120.
    EXPECT_GT(tall->frame().height(), 4 * (shortOne->frame().height() - 40) + 40);
    // All four were given 60 s, so none has timed out; three go to leave the short one alone in
    // the picture.
    empty->removeFromSuperview();
    tall->removeFromSuperview();
    taller->removeFromSuperview();
    scope.harness().advance(1);
    EXPECT_EQ(shortOne->alpha(), F2MessageDialogView::kShownAlpha);
    scope.harness().savePng("message-dialog");
}

// A notice given with no view while an alert is up shows over the application's window, not the
// alert's: it stays for its time after the alert is answered.
TEST(MessageDialogTest, ANoticeWithoutAViewOutlivesAnAlertUpAtTheTime) {
    ThemeScope scope(timed());
    auto host = View::create({0, 0, 320, 480});
    auto window = scope.harness().show(host);
    auto alert = platform::ui::AlertView::create("Delete?", "", {}, "Cancel");
    alert->show();
    scope.harness().pump();
    // The alert must hold the key window at this point, or the notice could land in the right
    // window by default and the test would show nothing.
    ASSERT_NE(platform::ui::Window::keyWindow(), window);
    F2MessageDialogView::displayMessage("Showing Cached Data", F2MessageDialogView::F2MessageDialogDurationLong);
    scope.harness().tapAlertButton("Cancel");
    scope.harness().advance(1);
    const auto shown = scope.harness().find(testing_support::ViewQuery::text("Showing Cached Data"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->window(), window);
    EXPECT_FALSE(shown->window()->isHidden());
}
