// Screens live on the main thread: a debug build fails loudly when one is touched from another.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "ScreenTestSupport.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

using namespace platform::ui;

class ThreadAffinityDeathTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "the checks are compiled into debug builds only";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ScreenTest::SetUp();
    }

    template <class Work>
    static void onAnotherThread(Work work) {
        std::thread other(work);
        other.join();
    }
};

TEST_F(ThreadAffinityDeathTest, TouchingAViewOffTheMainThreadAborts) {
    auto view = View::create({0, 0, 100, 100});
    EXPECT_DEATH(onAnotherThread([view] { view->setFrame({0, 0, 50, 50}); }),
                 "Thread affinity violated: View::setFrame called on thread [0-9]+ .* instead of the main thread");
    EXPECT_DEATH(onAnotherThread([view] { view->addSubview(View::create({})); }), "View::create called on thread");
    EXPECT_DEATH(onAnotherThread([] { ViewController::create()->view(); }), "called on thread .* instead of the main thread");
    // The same work on the main thread is fine.
    view->setFrame({0, 0, 50, 50});
    view->addSubview(View::create({}));
}

}  // namespace
