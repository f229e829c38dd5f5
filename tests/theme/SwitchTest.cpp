/*
 * Checks both controls that F2Switch::f2Switch() hands out: the platform's switch on 12.0 and an
 * F2Switch on 6.1. The choice follows the system version, so the ThemeScope has to exist before
 * the call. The tests on the older switch get it from showOlderSwitch, already on screen and with
 * its ValueChanged events counted. They drag, tap or set it, and advance the clock after a gesture
 * before reading where the sliding part rests.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/F2Switch/F2Switch.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

namespace {

struct Shown {
    std::shared_ptr<F2Switch> control;
    int changes = 0;
};

// The control stays null when the factory returns another type, so callers assert it before use.
std::unique_ptr<Shown> showOlderSwitch(ThemeScope& scope) {
    auto shown = std::make_unique<Shown>();
    shown->control = std::dynamic_pointer_cast<F2Switch>(F2Switch::f2Switch());
    if (!shown->control) return shown;
    // The action keeps a bare pointer to the counter. Shown lives on the heap so that its address
    // survives the return, and it must outlive the events.
    auto* counter = shown.get();
    shown->control->addAction(platform::ui::ControlEvents::ValueChanged, [counter](platform::ui::Control&, const platform::ui::Event*) {
        ++counter->changes;
    });
    auto root = platform::ui::View::create({0, 0, 320, 568});
    shown->control->setFrame({100, 100, 300, 300});
    root->addSubview(shown->control);
    scope.harness().show(root);
    return shown;
}

}  // namespace

TEST(SwitchTest, NewerSystemsGetThePlatformSwitchInThemeColours) {
    ThemeScope scope(themeOptions(false, "12.0"));
    auto control = F2Switch::f2Switch();
    EXPECT_EQ(std::dynamic_pointer_cast<F2Switch>(control), nullptr);
    EXPECT_EQ(control->onTintColor(), UIColorF2Theme::F2blue4());
    ASSERT_FALSE(control->subviews().empty());
    EXPECT_EQ(control->subviews().front()->backgroundColor(), UIColorF2Theme::colorWithHex(0xD8D8D8));
}

TEST(SwitchTest, OlderSwitchDragThresholds) {
    // Each case starts switched on, with the part at 0 and the off end at -40. Half way, -20,
    // already counts as off, while -19 goes back. A drag of -90 is held at -40 and one of 30 at 0.
    struct Case {
        double dragBy;
        bool on;
        double restingX;
        double xWhileDragged;  // where the sliding part is at the drag's last move: kept within [-40, 0]
    } cases[] = {{-19, true, 0, -19}, {-20, false, -40, -20}, {-21, false, -40, -21}, {-90, false, -40, -40}, {30, true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragBy);
        ThemeScope scope(themeOptions(false, "6.1"));
        auto shown = showOlderSwitch(scope);
        ASSERT_NE(shown->control, nullptr);
        EXPECT_EQ(shown->control->frame().size, (platform::ui::Size{79, 27}));  // the layout's size
        EXPECT_EQ(shown->control->xOff(), -40);
        ASSERT_FALSE(shown->control->buttonTouchAreaView()->gestureRecognizers().empty());
        std::optional<double> lastDraggedX;
        // A shared pointer in the target would make the view, its recogniser and the target keep
        // each other alive.
        std::weak_ptr<platform::ui::View> button = shown->control->buttonView();  // the recogniser lives in it
        shown->control->buttonTouchAreaView()->gestureRecognizers().front()->addTarget(
            [&lastDraggedX, button](platform::ui::GestureRecognizer& pan) {
                auto part = button.lock();
                if (part && pan.state() == platform::ui::GestureState::Changed) lastDraggedX = part->frame().x();
            });
        scope.harness().drag(shown->control->buttonTouchAreaView(), {c.dragBy, 0});
        // A drag that never reported a Changed state stops here, before the empty optional is
        // read.
        ASSERT_TRUE(lastDraggedX.has_value());
        EXPECT_EQ(*lastDraggedX, c.xWhileDragged);
        scope.harness().advance(0.2);
        EXPECT_EQ(shown->control->isOn(), c.on);
        EXPECT_EQ(shown->changes, c.on ? 0 : 1);  // ending where it was sends nothing
        EXPECT_EQ(shown->control->buttonView()->frame().x(), c.restingX);
    }
}

TEST(SwitchTest, OlderSwitchTapsSilentSettersAndDimming) {
    ThemeScope scope(themeOptions(false, "6.1"));
    auto shown = showOlderSwitch(scope);
    ASSERT_NE(shown->control, nullptr);
    scope.harness().savePng("switch-older-on");
    scope.harness().tap(shown->control);
    scope.harness().advance(0.2);
    EXPECT_FALSE(shown->control->isOn());
    EXPECT_EQ(shown->changes, 1);
    EXPECT_EQ(shown->control->buttonView()->frame().x(), -40);
    // Setting the state from code moves the part without advancing the clock and sends no
    // ValueChanged, so the count stays at the tap's 1.
    shown->control->setOn(true);
    EXPECT_EQ(shown->changes, 1);
    EXPECT_EQ(shown->control->buttonView()->frame().x(), 0);
    // Asking for the state it already has moves nothing, not even a part left between the ends.
    auto between = shown->control->buttonView()->frame();
    // At -10 the part is at neither end, so a setter that placed it again would show up as 0.
    between.origin.x = -10;
    shown->control->buttonView()->setFrame(between);
    shown->control->setOn(true);
    EXPECT_EQ(shown->changes, 1);
    EXPECT_EQ(shown->control->buttonView()->frame().x(), -10);
    shown->control->setEnabled(false);
    EXPECT_EQ(shown->control->alpha(), 0.5);
    shown->control->setEnabled(true);
    EXPECT_EQ(shown->control->alpha(), 1.0);
}
