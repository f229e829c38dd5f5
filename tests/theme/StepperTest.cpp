/*
 * Checks the stepper's geometry, its page slides and the taps it passes to a delegate. Both tests
 * open a ThemeScope first, which starts them without a current theme. The first lays out one
 * stepper made in code and one made from a parsed layout, reading frames after layoutIfNeeded. The
 * second shows a stepper in the harness, then moves the harness clock past each slide before it
 * reads where the pages ended.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/F2Stepper/F2Stepper.h"
#include "src/theme/F2Stepper/F2StepperDelegate.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

namespace {
// Overrides the right tap alone, so left and centre taps end in whatever F2StepperDelegate does by
// itself and leave the count at 0.
class RightOnly : public F2StepperDelegate {
public:
    void didTapRight(F2Stepper&) override { ++rights; }
    int rights = 0;
};
}  // namespace

TEST(StepperTest, LayoutSeparatorsAndEnabledFlags) {
    ThemeScope scope(themeOptions(false));
    auto stepper = F2Stepper::create({0, 0, 300, 44});
    stepper->layoutIfNeeded();
    EXPECT_EQ(stepper->buttonWidth(), 44);
    // The centre view gets what the two buttons leave: it starts at 44 and is 300 - 2 * 44 = 212
    // wide.
    EXPECT_EQ(stepper->view()->frame(), (platform::ui::Rect{44, 0, 212, 44}));
    EXPECT_NE(stepper->leftButton()->image(platform::ui::ControlState::Normal), nullptr);

    auto separator = platform::ui::View::create({0, 0, 2, 20});
    stepper->setLeftSeparatorView(separator);
    // With 50 point buttons the right one starts at 300 - 50 = 250 and the centre button spans 300
    // - 2 * 50 = 200.
    stepper->setButtonWidth(50);
    stepper->setCenterButtonEnabled(false);
    stepper->layoutIfNeeded();
    EXPECT_EQ(stepper->rightButton()->frame(), (platform::ui::Rect{250, 0, 50, 44}));
    EXPECT_EQ(stepper->centerButton()->frame(), (platform::ui::Rect{50, 0, 200, 44}));
    // The separator keeps its own size and is centred on the edge between left button and centre:
    // 50 - 2 / 2 = 49 across, (44 - 20) / 2 = 12 down.
    EXPECT_EQ(separator->frame(), (platform::ui::Rect{49, 12, 2, 20}));
    // It straddles two neighbours, so it has to be the last subview to be drawn over both.
    EXPECT_EQ(stepper->subviews().back(), separator);
    EXPECT_FALSE(stepper->centerButton()->isEnabled());
    EXPECT_TRUE(stepper->rightButton()->isEnabled());

    // A stepper named in a layout file is built the same way.
    F2ThemeLayoutClasses::registerAll();
    // The layout names the class by a string, so the registration has to come before the parse.
    // The outlet name is the key that fetches the view back.
    auto layout = platform::ui::LayoutFile::parse(
        R"({"view": {"class": "F2Stepper", "frame": [0, 0, 300, 44], "outlet": "stepper"}})");
    auto fromLayout = std::dynamic_pointer_cast<F2Stepper>(layout.outlet("stepper"));
    ASSERT_NE(fromLayout, nullptr);
    fromLayout->layoutIfNeeded();
    EXPECT_EQ(fromLayout->buttonWidth(), 44);
    EXPECT_EQ(fromLayout->view()->frame(), (platform::ui::Rect{44, 0, 212, 44}));
    EXPECT_EQ(fromLayout->centerButton()->superview(), fromLayout);
}

TEST(StepperTest, ContentSlidesAndOnlyImplementedTapsArrive) {
    ThemeScope scope(themeOptions(false));
    // ThemeScope leaves no current theme, so one is set before KXTheme::theme() is dereferenced
    // for the background colour.
    KXTheme::setTheme(F2Theme::create());
    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->setBackgroundColor(KXTheme::theme()->generalBackgroundColor());
    auto stepper = F2Stepper::create({10, 100, 200, 50});  // centre area 100 wide
    stepper->setBackgroundColor(UIColorF2Theme::F2gray4());
    stepper->setBackgroundImage(platform::ui::Image::named("table_header_flat.png"));
    root->addSubview(stepper);
    scope.harness().show(root);
    stepper->layoutIfNeeded();
    // The colour goes to the arrows (the centre tiles its image); the stepper itself stays unpainted.
    EXPECT_FALSE(stepper->backgroundColor().has_value());
    EXPECT_EQ(stepper->leftButton()->backgroundColor(), UIColorF2Theme::F2gray4());
    EXPECT_EQ(stepper->rightButton()->backgroundColor(), UIColorF2Theme::F2gray4());
    EXPECT_TRUE(stepper->view()->backgroundColor()->isPattern());
    auto delegate = std::make_shared<RightOnly>();
    stepper->setDelegate(delegate);

    auto week = platform::ui::Label::create("Week 21");
    week->setTextColor(UIColorF2Theme::F2amber());
    week->setTextAlignment(platform::ui::TextAlignment::Center);
    stepper->setCurrentView(week);
    EXPECT_EQ(week->frame(), (platform::ui::Rect{0, 0, 100, 50}));
    scope.harness().savePng("stepper-phone");

    auto next = platform::ui::Label::create("Week 22");
    next->setFrame({0, 0, 100, 50});
    // Both points lie one page width from the resting centre of 50: 50 + 100 = 150 and 50 - 100 =
    // -50. So leftCenter is the larger x.
    EXPECT_EQ(stepper->leftCenter().x, 150);
    EXPECT_EQ(stepper->rightCenter().x, -50);
    stepper->animateCurrentViewFromLeft(next);
    // The slide has to be over before the checks, because the old page is expected to have left
    // its superview by then.
    scope.harness().advance(0.4);
    EXPECT_EQ(stepper->currentDisplayedView(), next);
    EXPECT_EQ(next->center().x, 50);
    EXPECT_EQ(week->center().x, stepper->rightCenter().x) << "the old page leaves by the other side";
    EXPECT_EQ(week->superview(), nullptr);

    // The other way round: the old page leaves towards leftCenter.
    auto after = platform::ui::Label::create("Week 23");
    after->setFrame({0, 0, 100, 50});
    stepper->animateCurrentViewFromRight(after);
    scope.harness().advance(0.4);
    EXPECT_EQ(stepper->currentDisplayedView(), after);
    EXPECT_EQ(after->center().x, 50);
    EXPECT_EQ(next->center().x, stepper->leftCenter().x);
    EXPECT_EQ(next->superview(), nullptr);

    scope.harness().tap(stepper->leftButton());
    scope.harness().tap(stepper->centerButton());
    // Two taps have gone by without a count, which shows that the missing overrides are harmless
    // and that neither button reports as the right one.
    EXPECT_EQ(delegate->rights, 0);
    scope.harness().tap(stepper->rightButton());
    EXPECT_EQ(delegate->rights, 1);
}
