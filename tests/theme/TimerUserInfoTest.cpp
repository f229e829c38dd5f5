#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/theme/core/Utility/F2WeakTimerTarget.h"

namespace {

class Reader {
public:
    void fired(platform::Timer& timer) {
        if (const auto* text = std::any_cast<std::string>(&timer.userInfo())) seen = *text;
        ++firings;
    }
    std::string seen;
    int firings = 0;
};

class TimerUserInfoTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(platform::Date{1400000000.0}); }
    void TearDown() override {
        platform::RunLoop::main().pump();
        platform::Clock::useReal();
    }
    platform::RunLoop& loop() { return platform::RunLoop::main(); }
};

}  // namespace

// The target reads the user info through the timer it is handed, scheduled or added later.
TEST_F(TimerUserInfoTest, TargetReadsTheUserInfoThroughTheTimer) {
    auto reader = std::make_shared<Reader>();
    auto scheduled = F2WeakTimerTarget::scheduledTimerWithTimeInterval(1.0, reader, &Reader::fired, std::string("quotes"), false);
    loop().advance(1);
    EXPECT_EQ(reader->seen, "quotes");

    auto later = F2WeakTimerTarget::timerWithTimeInterval(0.5, reader, &Reader::fired, std::string("news"), true);
    loop().advance(1);
    EXPECT_EQ(reader->seen, "quotes");  // not scheduled yet
    loop().add(later);
    loop().advance(0.5);
    EXPECT_EQ(reader->seen, "news");
    later->invalidate();
}

// The timer, not the target, keeps the user info: it lives as long as the timer, also after the
// weak target is gone, and a timer made without one has none.
TEST_F(TimerUserInfoTest, TimerHoldsItsUserInfoForItsLifetime) {
    auto payload = std::make_shared<int>(7);
    std::weak_ptr<int> watch = payload;
    auto reader = std::make_shared<Reader>();
    auto timer = F2WeakTimerTarget::timerWithTimeInterval(1.0, reader, &Reader::fired, payload, true);
    payload.reset();
    reader.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(timer->userInfo()), 7);
    timer.reset();
    EXPECT_TRUE(watch.expired());

    // The helpers' forms without user info give the timer none.
    auto other = std::make_shared<Reader>();
    auto made = F2WeakTimerTarget::timerWithTimeInterval(1.0, other, &Reader::fired, false);
    auto scheduled = F2WeakTimerTarget::scheduledTimerWithTimeInterval(1.0, other, &Reader::fired, true);
    EXPECT_FALSE(made->userInfo().has_value());
    EXPECT_FALSE(scheduled->userInfo().has_value());
    scheduled->invalidate();
}
