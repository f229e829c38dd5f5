/*
 * Puts a modal loading box over a small screen with one button and checks what the user and the
 * caller notice: touches, texts, fades and callbacks. Each test installs a theme, builds the
 * screen, then drives show, error and hide calls while stepping the harness clock. The button's
 * tap count tells whether the box still covers the screen, and the callbacks are recorded to check
 * that each show or hide reports back once. The later tests interrupt a running hide, by removing
 * views or by showing again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/ViewAnimation.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "tests/theme/ThemeFixture.h"

namespace {

// The button's action holds a plain pointer to this object, so it has to stay at one address and
// outlive any tap on the button.
struct Screen {
    std::shared_ptr<platform::ui::View> root;
    std::shared_ptr<platform::ui::Button> button;
    int taps = 0;
};

// The theme must be set before this is called, because the background colour is read from it
// straight away. The screen lives on the heap, so handing over the unique_ptr leaves its address,
// and the pointer in the button's action, unchanged.
std::unique_ptr<Screen> showScreen(ThemeScope& scope) {
    auto screen = std::make_unique<Screen>();
    screen->root = platform::ui::View::create({0, 0, 320, 480});
    screen->root->setBackgroundColor(KXTheme::theme()->generalBackgroundColor());
    screen->button = platform::ui::Button::create("Refresh");
    // The button's centre is at 20 + 50 = 70 and 40 + 22 = 62, the point the tests tap.
    screen->button->setFrame({20, 40, 100, 44});
    auto* counter = screen.get();
    screen->button->addAction(platform::ui::ControlEvents::TouchUpInside, [counter](platform::ui::Control&, const platform::ui::Event*) {
        ++counter->taps;
    });
    screen->root->addSubview(screen->button);
    scope.harness().show(screen->root);
    return screen;
}

}  // namespace

TEST(ModalLoadingViewTest, OverlaySwallowsTouchesAndEveryFinishRunsOnce) {
    auto options = themeOptions(false);
    options.screenSize = platform::ui::Size{320, 480};
    ThemeScope scope(options);
    KXTheme::setTheme(F2Theme::create());
    auto screen = showScreen(scope);
    auto loading = F2ModalLoadingView::modalLoadingViewFromNib();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->loadingLabel(), nullptr);
    EXPECT_EQ(loading->loadingLabel()->font().faceName, "AvenirLT-Heavy");

    std::vector<std::string> finished;
    loading->showLoadingInView(screen->root, "Logging out", F2ModalLoadingView::defaultOverlayAlpha(), true,
                               [&] { finished.push_back("first show"); });
    // The box is already up, so this call changes neither the text nor the dimming, as the checks
    // for "Logging out" and 0.65 show; only its callback is run.
    loading->showLoadingInView(screen->root, "Ignored", 0.5, true, [&] { finished.push_back("second show"); });
    EXPECT_EQ(finished, (std::vector<std::string>{"second show"}));  // already shown: told at once
    scope.harness().advance(0.5);
    EXPECT_EQ(finished, (std::vector<std::string>{"second show", "first show"}));
    EXPECT_EQ(loading->loadingLabel()->text(), "Logging out");
    ASSERT_NE(loading->backgroundOverlay(), nullptr);
    EXPECT_NEAR(loading->backgroundOverlay()->alpha(), 0.65, 1e-9);
    scope.harness().savePng("loading-overlay-phone");

    scope.harness().tapAt({70, 62});  // on the covered button
    EXPECT_EQ(screen->taps, 0);

    // Without animation the hide is complete on return: the box is inactive and the callback has
    // run, with no harness time in between.
    loading->hideLoadingAnimated(false, [&] { finished.push_back("hide"); }, 2);
    EXPECT_FALSE(loading->active());
    EXPECT_EQ(finished.back(), "hide");
    scope.harness().tapAt({70, 62});
    // The count moves only now, which shows that the earlier tap was held back by the overlay and
    // did not simply miss the button.
    EXPECT_EQ(screen->taps, 1);

    // Even without a dimming layer the box itself takes the touches, so the count stays at 1.
    loading->showLoadingInView(screen->root, "Sending", false);  // no dimming layer
    EXPECT_EQ(loading->backgroundOverlay(), nullptr);
    scope.harness().tapAt({70, 62});
    EXPECT_EQ(screen->taps, 1);
    loading->hideLoadingAnimated(true, [&] { finished.push_back("animated hide"); });
    // An animated hide leaves the box active until the fade is over; callers cannot take the
    // return of the call as its end.
    EXPECT_TRUE(loading->active());
    scope.harness().advance(0.5);
    EXPECT_FALSE(loading->active());
    EXPECT_EQ(finished.back(), "animated hide");
}

TEST(ModalLoadingViewTest, ErrorsStayUntilHiddenOrTappedAndLongTextGrowsUpward) {
    ThemeScope scope(themeOptions(false));
    KXTheme::setTheme(F2Theme::create());
    auto screen = showScreen(scope);
    auto loading = F2ModalLoadingView::modalLoadingViewFromNib();
    loading->showLoadingInView(screen->root, "Loading", false);
    // Frames are read below, so the layout has to be brought up to date first.
    loading->layoutIfNeeded();
    const auto label = loading->loadingLabel();
    const double lineHeight = label->font().lineHeight();
    // One line of text: the label fits it, whatever height the layout file gave it.
    EXPECT_LT(label->frame().height(), lineHeight * 1.5);
    const double bottom = label->frame().maxY();
    EXPECT_EQ(bottom, 67 + 50) << "the layout file's bottom edge";
    // Without the second argument the error cannot be tapped away: the tap below leaves the box
    // active. The spinner is hidden, as nothing is loading any more.
    loading->hideLoadingAndShowError("No connection");
    EXPECT_TRUE(loading->activityView()->isHidden());
    scope.harness().tapAt({160, 300});
    EXPECT_TRUE(loading->active());

    // With true as the second argument a tap dismisses the box. The call also replaces the error
    // already up.
    loading->hideLoadingAndShowError("The request could not be completed. Please try again later.", true);
    loading->layoutIfNeeded();
    // The bottom edge stays at 117 while the label gets taller, so the extra lines push the top
    // up: a label of 20 starts at 97, one of 40 at 77.
    EXPECT_EQ(label->frame().maxY(), bottom);
    EXPECT_GT(label->frame().height(), lineHeight * 1.5);
    // An error on display counts as shown, so a new show does not overwrite it.
    loading->showLoadingInView(screen->root, "Again", false);  // still shown: unchanged
    EXPECT_EQ(loading->loadingLabel()->text(), "The request could not be completed. Please try again later.");
    scope.harness().tapAt({160, 300});
    scope.harness().advance(0.5);
    EXPECT_FALSE(loading->active());
}

// The box of the layout file holds the spinner and the text; the fades of the overlay and of its
// dimming layer follow the curve asked for (linear unless changed).
TEST(ModalLoadingViewTest, TheBoxHoldsSpinnerAndTextAndTheFadesFollowTheirCurve) {
    using platform::ui::TimingFunction;
    // With no options the setter is never called, so the first case checks the curve the view
    // starts with.
    const struct {
        const char* what;
        bool pad;
        std::optional<platform::ui::ViewAnimationOptions> options;
        TimingFunction curve;
    } cases[] = {
        {"linear as made", false, std::nullopt, TimingFunction::linear()},
        {"eased in", true, platform::ui::ViewAnimationOptions::CurveEaseIn, TimingFunction::easeIn()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto options = themeOptions(c.pad);
        // The fades are read off the layers while they run, so they must take time and not finish
        // at once.
        options.animationMode = platform::ui::Animation::Mode::Timed;
        ThemeScope scope(options);
        KXTheme::setTheme(F2Theme::create());
        auto screen = showScreen(scope);
        auto loading = F2ModalLoadingView::modalLoadingViewFromNib();
        ASSERT_NE(loading, nullptr);
        const auto box = loading->loadingView();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->superview().get(), loading.get());
        EXPECT_EQ(loading->activityView()->superview(), box);
        EXPECT_EQ(loading->loadingLabel()->superview(), box);
        if (c.options) loading->setAnimationOptions(*c.options);

        // The fade running on a layer: 0.4 s on the expected curve.
        const auto expectFade = [&c](const platform::ui::Layer& layer, const char* what) {
            const auto fade = layer.animationForKey("opacity");
            ASSERT_NE(fade, nullptr) << what;
            EXPECT_DOUBLE_EQ(fade->duration(), 0.4) << what;
            // Timing curves agree at 0 and 1, so they are compared in between: at 0.5 linear gives
            // 0.5, while easing in is still below it.
            for (double t : {0.25, 0.5, 0.75})
                EXPECT_NEAR(fade->timingFunction().evaluate(t), c.curve.evaluate(t), 1e-9) << what << " at " << t;
        };
        // No time is advanced between this call and the checks, so both fades are caught right at
        // their start.
        loading->showLoadingWithDefaultOverlayInView(screen->root, "Loading", true);
        ASSERT_NE(loading->backgroundOverlay(), nullptr);
        expectFade(*loading->layer(), "showing");
        expectFade(*loading->backgroundOverlay()->layer(), "dimming");
        // Half a second outlasts the 0.4 s fade, so what is found on the layers after the hide
        // belongs to the hide.
        scope.harness().advance(0.5);
        if (c.pad) scope.harness().savePng("loading-overlay-pad");
        // Held in a local so that the layer can be examined after the hide, whatever the loading
        // view then does with its own reference.
        const auto dimming = loading->backgroundOverlay();
        loading->hideLoadingAnimated(true);
        expectFade(*loading->layer(), "hiding");
        expectFade(*dimming->layer(), "undimming");
        scope.harness().advance(0.5);
        EXPECT_FALSE(loading->active());
    }
}

// A hide cut short by the view's going (its screen with it, and then the run loop's timers; or
// the view alone, taken off by hand): the view goes at once, its dimming layer goes with the
// screen or leaves the host that stays, and the caller still hears back once.
TEST(ModalLoadingViewTest, AHideCutShortByTheViewGoingLetsItGo) {
    const struct {
        const char* what;
        bool screenGoes;
    } cases[] = {{"with its screen", true}, {"alone", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto options = themeOptions(false);
        options.animationMode = platform::ui::Animation::Mode::Timed;
        // The weak pointers and the counter are declared outside the block because they are read
        // after the scope is gone. The callback refers to the counter and may still run while the
        // scope is torn down.
        std::weak_ptr<F2ModalLoadingView> weakLoading;
        std::weak_ptr<platform::ui::View> weakDimming;
        int finished = 0;
        {
            ThemeScope scope(options);
            KXTheme::setTheme(F2Theme::create());
            auto screen = showScreen(scope);
            auto loading = F2ModalLoadingView::modalLoadingViewFromNib();
            ASSERT_NE(loading, nullptr);
            loading->showLoadingWithDefaultOverlayInView(screen->root, "Loading", true);
            scope.harness().advance(0.5);
            ASSERT_NE(loading->backgroundOverlay(), nullptr);
            loading->hideLoadingAnimated(true, [&] { ++finished; });
            // Only 0.1 s of the 0.4 s fade has passed, so the hide is caught in the middle.
            scope.harness().advance(0.1);
            ASSERT_TRUE(loading->active()) << "still fading";
            weakLoading = loading;
            weakDimming = loading->backgroundOverlay();
            // With the screen gone no more time is advanced: the hide cannot end by its timer, and
            // the checks after the block rest on the teardown alone.
            if (c.screenGoes) {
                screen.reset();
            } else {
                // The host's reference goes first and the test's own next; if the view still lives
                // after the pump, something in the pending hide is keeping it.
                loading->removeFromSuperview();
                loading.reset();
                scope.harness().pump();
                EXPECT_TRUE(weakLoading.expired());
                scope.harness().advance(0.5);
                EXPECT_EQ(finished, 1);
                EXPECT_TRUE(weakDimming.expired()) << "the dimming layer leaves the host";
                // The tap reaches the button again, so no invisible layer is left over the host.
                scope.harness().tapAt({70, 62});
                EXPECT_EQ(screen->taps, 1);
            }
            loading.reset();
        }
        EXPECT_TRUE(weakLoading.expired());
        EXPECT_TRUE(weakDimming.expired());
        EXPECT_EQ(finished, 1);
    }
}

// A show while an earlier hide is still fading keeps the box: the fade's end no longer takes it
// away, and the later hide still does.
TEST(ModalLoadingViewTest, AShowDuringAHidesFadeKeepsTheBox) {
    auto options = themeOptions(false);
    options.screenSize = platform::ui::Size{320, 480};
    options.animationMode = platform::ui::Animation::Mode::Timed;
    ThemeScope scope(options);
    KXTheme::setTheme(F2Theme::create());
    auto screen = showScreen(scope);
    auto loading = F2ModalLoadingView::modalLoadingViewFromNib();
    ASSERT_NE(loading, nullptr);
    loading->showLoadingWithDefaultOverlayInView(screen->root, "Loading", true);
    scope.harness().advance(0.5);
    int hidden = 0;
    loading->hideLoadingAnimated(true, [&] { ++hidden; });
    scope.harness().advance(0.1);
    ASSERT_TRUE(loading->active()) << "still fading";
    int shown = 0;
    // Unlike a show over a box that is simply up, one that overtakes a hide does take effect: the
    // text becomes "Again" and the box stays.
    loading->showLoadingWithDefaultOverlayInView(screen->root, "Again", true);
    // The show before this one has already claimed the box, so this call finds it shown and
    // answers at once.
    loading->showLoadingInView(screen->root, "Again", F2ModalLoadingView::defaultOverlayAlpha(), true, [&] { ++shown; });
    EXPECT_EQ(shown, 1);
    // Long enough for the end of the overtaken hide, due 0.3 s from here, and for the new fade-in
    // of 0.4 s.
    scope.harness().advance(0.5);
    EXPECT_EQ(hidden, 1) << "the overtaken hide still tells its caller";
    EXPECT_TRUE(loading->active());
    EXPECT_EQ(loading->superview(), screen->root);
    // The alpha must be back at its full shown value; the box must not be left partly faded by the
    // overtaken hide.
    EXPECT_DOUBLE_EQ(loading->alpha(), loading->loadingAlpha());
    EXPECT_EQ(loading->loadingLabel()->text(), "Again");
    loading->hideLoadingAnimated(true);
    scope.harness().advance(0.5);
    EXPECT_FALSE(loading->active());
}

