#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/ViewController.h"
#include "src/settings/ui/KXDeniedView/KXDeniedFunctionView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedFunctionViewDelegate.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedViewDelegate.h"
#include "src/settings/ui/KXDeniedView/KXNotifyAuth.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;
using testing_support::ViewQuery;
namespace ui = platform::ui;

namespace {

class TapCounter : public KXDeniedViewDelegate, public KXDeniedFunctionViewDelegate {
public:
    void userIsInteractingWithDeniedView(KXDeniedView&) override { ++marketDataTaps; }
    void userIsInteractingWithDeniedFunctionView(KXDeniedFunctionView&) override { ++functionTaps; }
    int marketDataTaps = 0;
    int functionTaps = 0;
};

// A screen with some content, as a market-data screen would have.
struct Screen {
    explicit Screen(ScreenHarness& harness) {
        root = ui::View::create({0, 0, 320, 568});
        root->setBackgroundColor(ui::Color::hex(0x2C2C2C));
        content = ui::Label::create(ui::Rect{20, 100, 280, 40});
        content->setText("Last 101.25");
        root->addSubview(content);
        harness.show(root);
    }
    std::shared_ptr<ui::View> root;
    std::shared_ptr<ui::Label> content;
};

bool sameColour(const ui::Color& a, const ui::Color& b) {
    const auto near = [](double x, double y) { return std::fabs(x - y) < 1e-6; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue) && near(a.alpha, b.alpha);
}

bool shown(const ui::View& overlay) {
    return overlay.superview() && overlay.alpha() == 1;
}

}  // namespace

TEST(DeniedOverlayTest, MarketDataOverlayFollowsTheLockStatus) {
    ScreenHarness harness;
    Screen screen(harness);
    auto overlay = KXDeniedView::create(std::string("Market Data Locked"), screen.root);
    auto taps = std::make_shared<TapCounter>();
    overlay->setDelegate(taps);

    overlay->updateWithStatus(2, true, false);  // acquired while hidden: nothing
    EXPECT_FALSE(overlay->superview());
    overlay->hideAnimated(true);  // hidden already: nothing
    EXPECT_FALSE(overlay->superview());

    overlay->updateWithStatus(1, true, true);
    harness.advance(KXDeniedView::kFadeDuration);
    EXPECT_TRUE(shown(*overlay));
    EXPECT_EQ(overlay->frame(), screen.root->bounds());
    harness.require(ViewQuery::text("MARKET DATA LOCKED"));
    harness.require(ViewQuery::text("(Tap to Unlock)"));
    EXPECT_FALSE(overlay->activityView()->isAnimating());
    harness.savePng("denied-market-data-overlay");

    overlay->updateWithStatus(3, true, true);
    EXPECT_TRUE(overlay->activityView()->isAnimating());
    EXPECT_TRUE(overlay->descriptionLabel()->isHidden());
    harness.tap(overlay);  // ignored while unlocking
    EXPECT_EQ(taps->marketDataTaps, 0);

    overlay->updateWithStatus(1, true, true);
    EXPECT_FALSE(overlay->activityView()->isAnimating());
    EXPECT_FALSE(overlay->descriptionLabel()->isHidden());
    harness.tap(overlay);
    EXPECT_EQ(taps->marketDataTaps, 1);

    overlay->updateWithStatus(2, true, false);
    EXPECT_FALSE(overlay->superview());
    EXPECT_EQ(harness.find(ViewQuery::text("MARKET DATA LOCKED")), nullptr);

    overlay->updateWithStatus(1, false, false);  // no prompt: a plain cover
    EXPECT_TRUE(shown(*overlay));
    EXPECT_TRUE(overlay->contentView()->isHidden());
    overlay->updateWithStatus(7, true, false);  // unknown status: only the prompt changes
    EXPECT_TRUE(shown(*overlay));
    EXPECT_FALSE(overlay->contentView()->isHidden());
}

TEST(DeniedOverlayTest, TerminalLockNotificationsDriveTheSpinner) {
    ScreenHarness harness;
    Screen screen(harness);
    auto overlay = KXDeniedView::create(std::string("Market Data Locked"), screen.root);
    overlay->updateWithStatus(1, true, false);
    auto& centre = platform::NotificationCenter::defaultCenter();

    for (const char* stop : {KXNotifyAuth_terminalLockHadErrors, KXNotifyAuth_denyRealTimeData}) {
        centre.post(KXNotifyAuth_terminalIsBeingLocked);
        EXPECT_TRUE(overlay->activityView()->isAnimating());
        EXPECT_TRUE(overlay->descriptionLabel()->isHidden());
        centre.post(stop);
        EXPECT_FALSE(overlay->activityView()->isAnimating()) << stop;
        EXPECT_FALSE(overlay->descriptionLabel()->isHidden()) << stop;
    }

    centre.post(KXNotifyAuth_terminalIsBeingLocked);
    overlay->hideAnimated(false);  // hiding stops the spinner
    EXPECT_FALSE(overlay->activityView()->isAnimating());

    // Once the overlay is gone the notifications reach nothing of it: the spinner it leaves
    // behind stays still.
    const auto spinner = overlay->activityView();
    std::weak_ptr<KXDeniedView> gone = overlay;
    overlay.reset();
    harness.pump();
    ASSERT_TRUE(gone.expired());
    centre.post(KXNotifyAuth_terminalIsBeingLocked);
    EXPECT_FALSE(spinner->isAnimating());
}

TEST(DeniedOverlayTest, OverlayWithoutDescriptionShowsOnlyTheSpinnerAndStillTakesTaps) {
    ScreenHarness harness;
    Screen screen(harness);
    auto overlay = KXDeniedView::create(std::nullopt, screen.root);
    auto taps = std::make_shared<TapCounter>();
    overlay->setDelegate(taps);
    EXPECT_FALSE(overlay->contentView());
    EXPECT_FALSE(overlay->descriptionLabel());
    EXPECT_FALSE(overlay->iconView());
    EXPECT_FALSE(overlay->backgroundColor());

    overlay->updateWithStatus(3, true, false);
    EXPECT_TRUE(shown(*overlay));
    EXPECT_TRUE(overlay->activityView()->isAnimating());
    overlay->updateWithStatus(1, true, false);
    harness.tap(overlay);
    EXPECT_EQ(taps->marketDataTaps, 1);
}

TEST(DeniedOverlayTest, ShowingAgainKeepsTheOverlayOnTop) {
    auto options = ScreenHarness::Options::phone();
    options.animationMode = ui::Animation::Mode::Timed;
    ScreenHarness harness(options);
    Screen screen(harness);
    auto overlay = KXDeniedView::create(std::string("Market Data Locked"), screen.root);
    overlay->showAnimated(false);
    auto later = ui::View::create({0, 0, 10, 10});
    screen.root->addSubview(later);
    overlay->showAnimated(true);
    EXPECT_EQ(screen.root->subviews().back(), overlay);
    harness.advance(KXDeniedView::kFadeDuration);
    EXPECT_TRUE(shown(*overlay));

    // Shown again while fading out: the end of the fade does not take it away.
    overlay->hideAnimated(true);
    harness.advance(KXDeniedView::kFadeDuration / 2);
    overlay->showAnimated(true);
    harness.advance(KXDeniedView::kFadeDuration * 2);
    EXPECT_TRUE(shown(*overlay));

    overlay->hideAnimated(true);
    EXPECT_TRUE(overlay->superview());  // until the fade ends
    harness.advance(KXDeniedView::kFadeDuration + 0.05);
    EXPECT_FALSE(overlay->superview());
}

TEST(DeniedOverlayTest, FunctionOverlayCoversItsChildAndCentresOnDevicePixels) {
    ScreenHarness harness;
    Screen screen(harness);
    auto taps = std::make_shared<TapCounter>();
    auto function = KXDeniedFunctionView::create(std::string("Function Locked"), screen.root, screen.content);
    function->setDelegate(taps);
    function->display(true, false);
    harness.pump();
    EXPECT_EQ(function->frame(), screen.content->frame());
    harness.require(ViewQuery::text("FUNCTION LOCKED"));
    harness.tap(function);
    EXPECT_EQ(taps->functionTaps, 1);

    function->display(false, false);
    EXPECT_TRUE(function->contentView()->isHidden());
    EXPECT_TRUE(shown(*function));

    // The market-data overlay centres on whole points, the function overlay on device pixels.
    auto tile = ui::View::create({0, 200, 301, 301});
    screen.root->addSubview(tile);
    auto market = KXDeniedView::create(std::string("Market Data Locked"), tile);
    auto pixel = KXDeniedFunctionView::create(std::string("Market Data Locked"), tile);
    market->showAnimated(false);
    pixel->showAnimated(false);
    harness.pump();
    double width = market->contentView()->frame().width();
    EXPECT_EQ(market->contentView()->frame().x(), std::floor((301 - width) / 2));
    EXPECT_EQ(pixel->contentView()->frame().x(), std::round((301 - width) / 2 * 2) / 2);
    EXPECT_NE(pixel->contentView()->frame().x(), market->contentView()->frame().x()) << width;
}

TEST(DeniedOverlayTest, FunctionOverlayOverAWholeScreen) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto controller = ui::ViewController::create();
    harness.show(controller);
    auto overlay = KXDeniedFunctionView::create(std::string("Function Locked"), controller->view());
    overlay->display(true, true);
    harness.advance(KXDeniedFunctionView::kFadeDuration);
    EXPECT_EQ(overlay->frame(), controller->view()->bounds());
    auto content = overlay->contentView()->frame();
    EXPECT_NEAR(content.x() + content.width() / 2, overlay->bounds().width() / 2, 0.5);
    EXPECT_NEAR(content.y() + content.height() / 2, overlay->bounds().height() / 2, 0.5);
    harness.savePng("denied-function-overlay-pad");
}

// Both overlays look alike: the dark cover, the padlock over the name over the hint, stacked and
// centred both ways, the name and hint in light grey, and a large white spinner where the name is.
// They fade in on an ease-in curve and out on an ease-out one, over 0.4 s.
TEST(DeniedOverlayTest, BothOverlaysLookAlikeAndFadeOnTheirCurves) {
    auto options = ScreenHarness::Options::phone();
    options.animationMode = ui::Animation::Mode::Timed;
    ScreenHarness harness(options);
    Screen screen(harness);
    const std::shared_ptr<KXDeniedOverlay> overlays[] = {KXDeniedView::create(std::string("Market Data Locked"), screen.root),
                                                         KXDeniedFunctionView::create(std::string("Function Locked"), screen.root)};
    const auto bundle = R2Ezo::bundle();
    ASSERT_TRUE(bundle);
    const auto grey = ui::Color::hex(0xD8D8D8);
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay->descriptionLabel()->text());
        overlay->showAnimated(true);
        const auto fadeIn = overlay->layer()->animationForKey("opacity");
        ASSERT_TRUE(fadeIn);
        EXPECT_DOUBLE_EQ(fadeIn->duration(), 0.4);
        EXPECT_EQ(fadeIn->timingFunction(), ui::TimingFunction::easeIn());
        harness.advance(KXDeniedOverlay::kFadeDuration);
        harness.pump();

        EXPECT_EQ(overlay->backgroundColor(), std::optional<ui::Color>(ui::Color::rgb(0.09, 0.09, 0.09, 0.9)));
        EXPECT_EQ(overlay->autoresizingMask(), ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        for (const auto& label : {overlay->descriptionLabel(), overlay->unlockLabel()}) {
            EXPECT_TRUE(sameColour(label->textColor(), grey)) << label->text();
            EXPECT_EQ(label->backgroundColor(), std::optional<ui::Color>(ui::Color::clear()));
            EXPECT_EQ(label->numberOfLines(), 1);
            EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
        }
        EXPECT_EQ(std::optional<ui::Font>(overlay->descriptionLabel()->font()), UIFontF2Theme::F2avenirBlack(15));
        EXPECT_EQ(std::optional<ui::Font>(overlay->unlockLabel()->font()), UIFontF2Theme::F2avenirHeavy(15));
        EXPECT_EQ(overlay->iconView()->image(), bundle->imageNamed("market_data_unlock.png"));
        EXPECT_EQ(overlay->activityView()->style(), ui::ActivityIndicatorViewStyle::WhiteLarge);

        const ui::Rect icon = overlay->iconView()->frame();
        const ui::Rect name = overlay->descriptionLabel()->frame();
        const ui::Rect hint = overlay->unlockLabel()->frame();
        const ui::Rect content = overlay->contentView()->frame();
        EXPECT_EQ(icon.y(), 0);
        EXPECT_EQ(name.y(), icon.y() + icon.height());
        EXPECT_EQ(hint.y(), name.y() + name.height());
        EXPECT_EQ(content.height(), hint.y() + hint.height());
        EXPECT_EQ(content.width(), std::max({icon.width(), name.width(), hint.width()}));
        // Centred to within the rounding of its offset (whole points or device pixels).
        for (const auto& part : {icon, name, hint}) EXPECT_NEAR(part.x() + part.width() / 2, content.width() / 2, 1);
        EXPECT_NEAR(content.x() + content.width() / 2, screen.root->bounds().width() / 2, 1);
        EXPECT_NEAR(content.y() + content.height() / 2, screen.root->bounds().height() / 2, 1);
        EXPECT_EQ(overlay->activityView()->center(), (ui::Point{content.x() + name.x() + name.width() / 2,
                                                               content.y() + name.y() + name.height() / 2}));

        overlay->hideAnimated(true);
        const auto fadeOut = overlay->layer()->animationForKey("opacity");
        ASSERT_TRUE(fadeOut);
        EXPECT_DOUBLE_EQ(fadeOut->duration(), 0.4);
        EXPECT_EQ(fadeOut->timingFunction(), ui::TimingFunction::easeOut());
        harness.advance(KXDeniedOverlay::kFadeDuration + 0.05);
        EXPECT_FALSE(overlay->superview());
    }
}
