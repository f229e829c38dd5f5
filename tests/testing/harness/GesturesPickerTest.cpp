#include <gtest/gtest.h>

#include "platform/text/Calendar.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Gestures.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using platform::text::Calendar;
using platform::ui::input::Gestures;

// The device's drag (a stroke released while moving, as `kxa drag` sends it) and tap reach a
// date picker's wheels: a person can change a date.
TEST(GesturesPickerTest, TheDevicesDragAndTapTurnADatePicker) {
    testing_support::ScreenHarness harness;
    auto root = ui::View::create();
    auto picker = ui::DatePicker::create({0, 100, 320, 216});
    const auto zone = *platform::text::TimeZone::named("America/New_York");
    picker->setTimeZone("America/New_York");
    picker->setLocale("en_US");
    picker->setDatePickerMode(ui::DatePickerMode::Date);
    picker->setDate(Calendar::date({2023, 1, 31, 10, 0}, zone));
    int changes = 0;
    picker->addAction(ui::ControlEvents::ValueChanged, [&changes](ui::Control&, const ui::Event*) { ++changes; });
    root->addSubview(picker);
    const auto window = harness.show(root);

    Gestures gestures;
    const ui::Point band = picker->convertPoint({80, 108}, nullptr);
    gestures.fling(window, band, {band.x, band.y - 2 * ui::PickerWheel::kRowHeight}, 10, 0.5);  // month wheel up two
    const ui::Point year = picker->convertPoint({262, 108 + ui::PickerWheel::kRowHeight}, nullptr);
    gestures.tapAt(window, year);  // the year below the band
    EXPECT_EQ(Calendar::components(picker->date(), zone), Calendar::components(Calendar::date({2024, 3, 31, 10, 0}, zone), zone));
    EXPECT_EQ(changes, 2);
}

}  // namespace
