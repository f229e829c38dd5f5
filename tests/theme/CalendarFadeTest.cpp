#include <gtest/gtest.h>

#include <memory>

#include "platform/text/Calendar.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transition.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Animation;
using platform::ui::Transition;

namespace {

std::shared_ptr<Transition> fadeOf(const F2CalendarView& calendar) {
    return std::dynamic_pointer_cast<Transition>(calendar.layer()->animationForKey("fade"));
}

}  // namespace

// Every month change fades the new page in over 0.2 s on the virtual clock, animated or not; the
// fade is gone once that time has passed.
TEST(CalendarFadeTest, MonthChangeFadesInOnTheClock) {
    auto options = themeOptions(false);
    options.animationMode = Animation::Mode::Timed;
    ThemeScope scope(options);
    auto& harness = scope.harness();
    const auto zone = *platform::text::TimeZone::named("America/New_York");
    auto calendar = F2CalendarView::create({0, 0, 320, 330}, zone);
    platform::text::DateComponents parts;
    parts.year = 2015, parts.month = 2, parts.day = 10;
    calendar->setSelectedDate(platform::text::Calendar::date(parts, zone));
    harness.show(calendar);
    harness.advance(1);  // the first page's fade is over
    ASSERT_EQ(fadeOf(*calendar), nullptr);

    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        calendar->nextMonthAnimated(animated);
        auto fade = fadeOf(*calendar);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->type(), Transition::kFade);
        EXPECT_DOUBLE_EQ(fade->duration(), 0.2);
        EXPECT_EQ(fade->timingFunction(), platform::ui::TimingFunction::easeInEaseOut());
        harness.advance(0.1);
        EXPECT_NE(fadeOf(*calendar), nullptr) << "still fading half-way";
        harness.advance(0.15);
        EXPECT_EQ(fadeOf(*calendar), nullptr);
    }
}
