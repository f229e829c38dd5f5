/*
 * Drives the standard controls with simulated touches and checks their values, their looks and how
 * many value changes they report. place() puts a control in the window and attaches the counter
 * that the tests compare, so a test can tell a change made by the user from one made by code,
 * which is not reported. Touch points are window coordinates worked out from the frame given to
 * place() and the size the control gives itself. The looks are checked by reading single pixels
 * from a snapshot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "testing/support/TestOutput.h"

using namespace platform::ui;
using screen_test::Finger;

namespace {

class ControlsTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
    }
    // Adds the control at `frame` and counts its value changes.
    void place(const std::shared_ptr<Control>& control, Rect frame) {
        // The frame is a request: Switch, for one, keeps its own size and takes just the origin
        // from it. That is why several tests pass a size of zero.
        control->setFrame(frame);
        window->addSubview(control);
        control->addAction(ControlEvents::ValueChanged, [this](Control&, const Event*) { ++changes; });
    }
    std::shared_ptr<Window> window;
    int changes = 0;
};

TEST_F(ControlsTest, SegmentedControlSelectsTheSegmentWhereTheFingerLifts) {
    auto segments = SegmentedControl::create({"Day", "Week", "Month"});
    place(segments, {10, 10, 300, 30});
    EXPECT_EQ(segments->debugText(), "Day|Week|Month");
    // The three segments are 100 points wide and start at x = 10, so 160 falls in the second, 50
    // in the first and 260 in the third.
    screen_test::tapAt(window, {160, 25});
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    screen_test::tapAt(window, {160, 25});  // already selected: no change
    EXPECT_EQ(changes, 1);
    Finger finger(window, {50, 25});
    finger.moveTo({260, 25});  // the highlight follows the finger; the release selects
    finger.lift();
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    EXPECT_EQ(changes, 2);
    segments->setSegmentEnabled(false, 0);
    // A tap on a disabled segment leaves both the selection and the change count as they were.
    screen_test::tapAt(window, {50, 25});
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    segments->setSegmentEnabled(true, 0);
    segments->setMomentary(true);
    // Starts at a value other than the expected 0, so the check fails if the action does not run.
    long seen = -2;
    segments->addAction(ControlEvents::ValueChanged, [&](Control& c, const Event*) {
        // A momentary control has its selection only while the action runs. It must be read in
        // here, as it is gone once the tap is over.
        seen = static_cast<SegmentedControl&>(c).selectedSegmentIndex();
    });
    screen_test::tapAt(window, {50, 25});
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(segments->selectedSegmentIndex(), SegmentedControl::kNoSegment);
    // The momentary tap is reported like an ordinary one, which makes the third change.
    EXPECT_EQ(changes, 3);
}

// A plain picture of one colour, 10 x 10 points.
std::shared_ptr<Image> swatch(Color colour) {
    auto context = GraphicsContext::createBitmap({10, 10});
    context->setFillColor(colour);
    context->fillRect({0, 0, 10, 10});
    return context->makeImage();
}

TEST_F(ControlsTest, SegmentedControlOffersEachSegmentToAccessibility) {
    auto segments = SegmentedControl::create({"Day"});
    segments->insertSegment(swatch(Color::black())->withAccessibilityLabel("Week"), 1);
    segments->insertSegment(swatch(Color::black()), 2);  // a picture nobody labelled
    place(segments, {10, 10, 300, 30});
    segments->setSelectedSegmentIndex(0);
    segments->setSegmentEnabled(false, 2);
    EXPECT_FALSE(segments->isAccessibilityElement()) << "the segments are the elements";
    const auto elements = segments->accessibilityElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].label, "Day");
    EXPECT_EQ(elements[1].label, "Week");
    EXPECT_EQ(elements[2].label, "");
    // The traits are bit flags joined with |, so an exact comparison also shows that no further
    // trait is set.
    EXPECT_EQ(elements[0].traits, accessibility_trait::kButton | accessibility_trait::kSelected);
    EXPECT_EQ(elements[1].traits, accessibility_trait::kButton);
    EXPECT_EQ(elements[2].traits, accessibility_trait::kButton | accessibility_trait::kNotEnabled);
    // The control starts at x = 10 and the first segment takes 100 points, which puts the second
    // at 110.
    EXPECT_EQ(elements[1].frame, Rect(110, 10, 100, 30)) << "on the screen";
    EXPECT_EQ(swatch(Color::black())->withAccessibilityLabel("Week")->stretchable({1, 1, 1, 1})->accessibilityLabel(), "Week")
        << "variants keep the label";

    // A tap at the middle of the reported frame must reach the same segment, so the frame and the
    // touch handling agree.
    const Point centre{elements[1].frame.midX(), elements[1].frame.midY()};
    screen_test::tapAt(window, centre);
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
}

TEST_F(ControlsTest, SegmentedControlShowsThePictureOfEachSegmentsState) {
    const Color red = Color::rgb(1, 0, 0), green = Color::rgb(0, 1, 0), grey = Color::white(0.5), blue = Color::rgb(0, 0, 1);
    auto segments = SegmentedControl::create({"", "", ""});
    segments->setBackgroundImage(swatch(red), ControlState::Normal);
    segments->setBackgroundImage(swatch(green), ControlState::Selected);
    // The two states are those of the segments to the left and to the right of the divider.
    segments->setDividerImage(swatch(blue), ControlState::Normal, ControlState::Normal);
    // Three segments share 90 points, 30 each, with boundaries at 30 and 60. The tests sample 15
    // and 45, the middles of the first two, and 85, which lies well away from the divider at 60.
    place(segments, {0, 0, 90, 30});
    segments->setSelectedSegmentIndex(1);
    segments->setSegmentEnabled(false, 2);
    // The colour at x (points) in the middle row, within a pixel's rounding.
    const auto shows = [&](double x, Color expected) {
        // A new snapshot is drawn for each question, so it shows the state at that moment. At
        // scale 1 a point is a pixel, and row 15 is the middle of the 30-point height.
        const Color c = ViewRenderer::snapshot(*segments, 1)->pixel(static_cast<int>(x), 15);
        return std::abs(c.red - expected.red) < 0.01 && std::abs(c.green - expected.green) < 0.01 &&
               std::abs(c.blue - expected.blue) < 0.01;
    };
    EXPECT_TRUE(shows(15, red)) << "a normal segment shows the normal picture";
    EXPECT_TRUE(shows(45, green)) << "the selected one the selected picture";
    EXPECT_TRUE(shows(85, red)) << "a disabled one without a picture of its own the normal one";
    EXPECT_TRUE(shows(30, blue)) << "a pair without a divider of its own takes the normal pair's";
    // This pair fits the boundary at 30, normal on the left and selected on the right. The one at
    // 60 is selected and disabled, so it keeps the fallback.
    segments->setDividerImage(swatch(grey), ControlState::Normal, ControlState::Selected);
    EXPECT_TRUE(shows(30, grey)) << "the pair's own divider";
    EXPECT_TRUE(shows(60, blue));
    segments->setBackgroundImage(swatch(grey), ControlState::Disabled);
    EXPECT_TRUE(shows(85, grey));

    // Under the finger a segment shows the highlighted picture, else the selected one.
    Finger finger(window, {15, 15});
    EXPECT_TRUE(shows(15, green));
    segments->setBackgroundImage(swatch(blue), ControlState::Highlighted);
    EXPECT_TRUE(shows(15, blue));
    finger.lift();
    EXPECT_TRUE(shows(15, green)) << "selected once lifted";
}

TEST_F(ControlsTest, SwitchFlipsOnATapOnlyAndKeepsItsSize) {
    auto toggle = Switch::create();
    place(toggle, {100, 100, 200, 200});
    // The requested 200 x 200 is ignored. The tap at (120, 110) falls inside the 51 x 31 that
    // remain.
    EXPECT_EQ(toggle->frame(), (Rect{100, 100, 51, 31}));
    screen_test::tapAt(window, {120, 110});
    EXPECT_TRUE(toggle->isOn());
    toggle->setOn(false);
    // The tap counted and setOn(false) did not: a change made by code is not reported.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggle->accessibilityValue(), "0");
}

// Off and on look apart: off, the knob at the left over the track's fill (a grey view put inside
// the switch, as the theme does, lies beneath track and knob); on, the on tint with the knob at
// the right.
TEST_F(ControlsTest, SwitchShowsOnAndOffByItsColourAndItsKnobsSide) {
    auto toggle = Switch::create();
    toggle->setOnTintColor(Color::hex(0x1E90FF));
    auto fill = View::create({1, 1, 49, 29});
    fill->setBackgroundColor(Color::hex(0xD8D8D8));
    // 14.5 is half the height of 29, which rounds the ends into half circles like the track's.
    fill->layer()->setCornerRadius(14.5);
    // Index 0 puts the fill behind the other subviews; on top it would hide the knob.
    toggle->insertSubview(fill, 0);
    place(toggle, {10, 10, 0, 0});
    const auto knobCentre = [](const Image& picture, bool right) {
        // The knob's centre lies half the height of 31 from either end, at 15.5 on the left and 51
        // - 15.5 = 35.5 on the right. Multiplying by the picture's scale turns points into pixels.
        const double x = right ? 51 - 15.5 : 15.5;
        return picture.pixel(static_cast<int>(x * picture.scale()), static_cast<int>(15.5 * picture.scale()));
    };
    const auto off = ViewRenderer::snapshot(*toggle);
    toggle->setOn(true);
    const auto on = ViewRenderer::snapshot(*toggle);
    ASSERT_TRUE(off && on);
    EXPECT_EQ(knobCentre(*off, false), Color::whiteColor()) << "off: the knob at the left";
    EXPECT_EQ(knobCentre(*off, true), Color::hex(0xD8D8D8)) << "off: the grey fill at the right";
    EXPECT_EQ(knobCentre(*on, true), Color::whiteColor()) << "on: the knob at the right";
    EXPECT_EQ(knobCentre(*on, false), Color::hex(0x1E90FF)) << "on: the on tint at the left";
    // Back to off, so the picture written below shows one switch in each state. The second one
    // stands at y = 60, clear of the first, which ends at 41.
    toggle->setOn(false);
    auto second = Switch::create();
    second->setOn(true);
    second->setOnTintColor(Color::hex(0x1E90FF));
    place(second, {10, 60, 0, 0});
    window->setBackgroundColor(Color::hex(0x222222));
    ASSERT_TRUE(ViewRenderer::renderToPng(*window, testing_support::testOutputFolder() / "platform-switch-off-and-on.png", 2));
}

TEST_F(ControlsTest, StepperStepsWithinItsRange) {
    auto stepper = Stepper::create();
    place(stepper, {10, 10, 0, 0});
    stepper->setMaximumValue(2);
    stepper->setValue(1);
    screen_test::tapAt(window, {10 + 80, 20});  // plus
    screen_test::tapAt(window, {10 + 80, 20});  // at the maximum: nothing
    EXPECT_EQ(stepper->value(), 2);
    EXPECT_EQ(changes, 1);
    stepper->setWraps(true);
    // From the maximum of 2 a wrapping step up lands on 0, the lower end of the range, and reports
    // that the value moved.
    EXPECT_TRUE(stepper->step(true));
    EXPECT_EQ(stepper->value(), 0);
    screen_test::tapAt(window, {10 + 10, 20});  // minus wraps to the maximum
    EXPECT_EQ(stepper->value(), 2);
}

TEST_F(ControlsTest, PageControlMovesOnePageTowardsTheTap) {
    auto pages = PageControl::create();
    place(pages, {0, 400, 320, 37});
    pages->setNumberOfPages(3);
    // The tap moves one page towards its side however far from the dots it lands: 300 is right of
    // the middle of the 320 points, 10 is left of it.
    screen_test::tapAt(window, {300, 410});
    EXPECT_EQ(pages->currentPage(), 1);
    screen_test::tapAt(window, {300, 410});
    screen_test::tapAt(window, {300, 410});  // no page beyond the last
    EXPECT_EQ(pages->currentPage(), 2);
    screen_test::tapAt(window, {10, 410});
    EXPECT_EQ(pages->currentPage(), 1);
    // Four taps but three changes, as the one on the last page had nowhere to go.
    EXPECT_EQ(changes, 3);
    pages->setDefersCurrentPageDisplay(true);
    // With the display deferred the tap moves the current page from 1 to 0, while the page shown
    // stays at 1 until it is told to catch up.
    screen_test::tapAt(window, {10, 410});
    EXPECT_EQ(pages->displayedPage(), 1);
    pages->updateCurrentPageDisplay();
    EXPECT_EQ(pages->displayedPage(), 0);
}

TEST_F(ControlsTest, SliderFollowsADragThatStartsOnTheThumb) {
    auto slider = Slider::create();
    place(slider, {0, 100, 228, 31});
    slider->setValue(0);
    // The thumb takes 28 of the 228 points, so its centre runs from 14 to 214. At value 0 the
    // finger lands right on it.
    Finger finger(window, {14, 115});
    finger.moveTo({114, 115});  // half the 200-point travel
    EXPECT_NEAR(slider->value(), 0.5, 1e-9);
    // Far beyond the end of the track, so the value stops at 1.
    finger.moveTo({400, 115});
    EXPECT_EQ(slider->value(), 1);
    finger.lift();
    // One change for each move; lifting the finger adds none.
    EXPECT_EQ(changes, 2);
    Finger elsewhere(window, {100, 115});  // the thumb is at the far end now; this misses it
    elsewhere.moveTo({50, 115});
    elsewhere.lift();
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(ControlsTest, DatePickerKeepsItsDateWithinTheLimits) {
    auto picker = DatePicker::create();
    place(picker, {0, 0, 0, 0});
    picker->setMinimumDate(platform::Date{1000});
    picker->setMaximumDate(platform::Date{2000});
    // Above the maximum, so the date becomes 2000. setDate() is a call from code and reports no
    // change.
    picker->setDate(platform::Date{5000});
    EXPECT_EQ(picker->date(), platform::Date{2000});
    EXPECT_EQ(changes, 0);
    picker->pickDate(platform::Date{10});
    EXPECT_EQ(picker->date(), platform::Date{1000});
    // 10 is raised to 1000 again, which is the date already set, so the second pick reports
    // nothing.
    picker->pickDate(platform::Date{10});
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, SearchBarReportsTypingSearchAndCancel) {
    struct Recorder : SearchBarDelegate {
        std::vector<std::string> calls;
        void textDidChange(SearchBar&, const std::string& text) override { calls.push_back("text " + text); }
        void searchButtonClicked(SearchBar&) override { calls.push_back("search"); }
        void cancelButtonClicked(SearchBar&) override { calls.push_back("cancel"); }
        void textDidEndEditing(SearchBar&) override { calls.push_back("end"); }
    };
    auto bar = SearchBar::create();
    auto recorder = std::make_shared<Recorder>();
    bar->setDelegate(recorder);
    bar->setShowsCancelButton(true);
    window->addSubview(bar);
    loop().pump();
    // The points are converted from the parts' own coordinates, so the test does not depend on
    // where the bar puts them. The loop has run once before they are asked for.
    screen_test::tapAt(window, bar->textField()->convertPoint({20, 14}, nullptr));
    ASSERT_TRUE(bar->isFirstResponder());
    bar->textField()->insertText("ABC");
    bar->textField()->pressReturn();
    screen_test::tapAt(window, bar->cancelButton()->convertPoint({5, 5}, nullptr));
    // The text arrives as one change, and the end of editing is reported before the cancel.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"text ABC", "search", "end", "cancel"}));
    // The keyboard's state is static and outlives the test. This fixture does not build on
    // ControllerTest, which would clear it.
    Keyboard::resetForTesting();
}

TEST_F(ControlsTest, IndicatorsRecordTheirState) {
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    // The spinner hides itself while it is stopped, so a new one starts out hidden.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    auto progress = ProgressView::create();
    progress->setProgress(1.7);
    // 1.7 is cut to the top of the range, and the spoken value follows the cut number.
    EXPECT_EQ(progress->progress(), 1);
    EXPECT_EQ(progress->accessibilityValue(), "100%");
}

}  // namespace
