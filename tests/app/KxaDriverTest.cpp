#include "app/driver/KxaDriver.h"

#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ApplicationDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/location/LocationManager.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TempDir.h"

namespace kxa_driver_test {

namespace ui = platform::ui;

// The second screen: a field to type in. "Find" gives the field the keyboard a moment later, as a
// search screen does once it has appeared; "Spin" starts a spinner and a time-out, neither part of
// the tap; "Busy" keeps the main thread busy with short delayed work for six seconds.
class SecondScreen : public ui::ViewController {
public:
    static constexpr double kRefocusDelay = 0.2;

    ~SecondScreen() override {
        for (const auto& timer : timers) timer->invalidate();
    }
    void viewDidLoad() override {
        field = ui::TextField::create(ui::Rect{20, 120, 280, 31});
        field->setAccessibilityIdentifier("field");
        view()->addSubview(field);
        std::weak_ptr<ui::TextField> weakField = field;
        addButton("Find", 320, [this, weakField] {
            platform::RunLoop::main().performAfter(kRefocusDelay, [weakField] {
                if (auto shown = weakField.lock()) shown->becomeFirstResponder();
            });
        });
        addButton("Spin", 370, [this] {
            timers.push_back(platform::RunLoop::main().scheduleTimer(0.1, true, [](platform::Timer&) {}));
            timers.push_back(platform::RunLoop::main().scheduleTimer(3, false, [](platform::Timer&) {}));
        });
        addButton("Busy", 420, [this] { busy(24); });
        // Named as the application names its screens, which the driver prefers to class names.
        auto named = ui::View::create(ui::Rect{0, 200, 320, 100});
        named->setAccessibilityIdentifier("kxat.screen.Second");
        view()->addSubview(named);
    }
    void addButton(const std::string& title, double y, std::function<void()> action) {
        auto button = ui::Button::create(title);
        button->setFrame({180, y, 120, 44});
        button->addAction(ui::ControlEvents::TouchUpInside, [action](ui::Control&, const ui::Event*) { action(); });
        view()->addSubview(button);
    }
    void busy(int rounds) {
        if (rounds == 0) return;
        std::weak_ptr<SecondScreen> weakSelf = sharedAs<SecondScreen>();
        timers.push_back(platform::RunLoop::main().scheduleTimer(0.25, false, [weakSelf, rounds](platform::Timer&) {
            if (auto self = weakSelf.lock()) self->busy(rounds - 1);
        }));
    }
    std::shared_ptr<ui::TextField> field;
    std::vector<std::shared_ptr<platform::Timer>> timers;
};

// The first screen: "Next" pushes the second one; a label says "Later" three seconds after it loads.
class FirstScreen : public ui::ViewController {
public:
    void viewDidLoad() override {
        auto next = ui::Button::create("Next");
        next->setFrame({20, 120, 120, 44});
        std::weak_ptr<ui::ViewController> weakSelf = sharedAs<ui::ViewController>();
        next->addAction(ui::ControlEvents::TouchUpInside, [this, weakSelf](ui::Control&, const ui::Event*) {
            if (!weakSelf.lock()) return;
            second = std::make_shared<SecondScreen>();
            navigationController()->pushViewController(second, false);
        });
        view()->addSubview(next);
        auto later = ui::Label::create(ui::Rect{20, 200, 200, 30});
        later->setText("Later");
        later->setHidden(true);
        view()->addSubview(later);
        platform::RunLoop::main().performAfter(3, [later] { later->setHidden(false); });
    }
    std::shared_ptr<SecondScreen> second;
};

class Recorder : public platform::ApplicationDelegate {
public:
    void willResignActive() override { events.push_back("resign"); }
    void didBecomeActive() override { events.push_back("active"); }
    void didEnterBackground() override { events.push_back("background@" + std::to_string(clockSeconds())); }
    void willEnterForeground() override { events.push_back("foreground@" + std::to_string(clockSeconds())); }
    void didReceiveMemoryWarning() override { events.push_back("memory"); }
    static long clockSeconds() { return static_cast<long>(platform::Clock::now().secondsSince1970 - 1552555800); }
    std::vector<std::string> events;
};

class KxaDriverTest : public ::testing::Test {
protected:
    KxaDriverTest() {
        harness.launch(recorder);
        first = std::make_shared<FirstScreen>();
        harness.show(ui::NavigationController::create(first));
    }

    KxaDriver makeDriver(bool pngEachScreen = false) {
        return KxaDriver({.pace = platform::ui::input::Gestures::Pace::Virtual,
                          .screensFolder = pictures.path() / "screens",
                          .pngEachScreen = pngEachScreen,
                          .say = [this](const std::string& line) { said.push_back(line); },
                          .echo = {},
                          .interrupted = {}});
    }
    bool saidLine(const std::string& line) const { return std::find(said.begin(), said.end(), line) != said.end(); }
    bool saidStarting(const std::string& start) const {
        return std::any_of(said.begin(), said.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }

    testing_support::ScreenHarness harness;
    testing_support::TempDir pictures;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<FirstScreen> first;
    std::vector<std::string> said;
};

TEST_F(KxaDriverTest, GesturesMoveThroughScreensAndEachChangeIsSaidOnce) {
    auto driver = makeDriver();
    EXPECT_TRUE(driver.noticeScreenChange());
    EXPECT_FALSE(driver.noticeScreenChange());
    EXPECT_EQ(said, std::vector<std::string>{"screen: FirstScreen"});

    EXPECT_EQ(driver.runLine("tap Next"), KxaDriver::Outcome::Continue);
    EXPECT_TRUE(saidLine("screen: kxat.screen.Second"));
    driver.runLine("tap #field");
    driver.runLine("type abcd");
    driver.runLine("delete 2");
    ASSERT_TRUE(first->second);
    EXPECT_EQ(first->second->field->text(), "ab");

    said.clear();
    driver.runLine("back");
    EXPECT_EQ(said, std::vector<std::string>{"screen: FirstScreen"});
    // "Next" by its place on the screen.
    auto next = harness.require(testing_support::ViewQuery::text("Next"));
    auto centre = next->convertPoint(next->bounds().center(), nullptr);
    driver.runLine("tap " + std::to_string(centre.x) + "," + std::to_string(centre.y));
    EXPECT_EQ(said.back(), "screen: kxat.screen.Second");

    // What cannot be done is said (a message of several lines, such as the tree of what shows,
    // line by line, each made safe), and the driver goes on.
    said.clear();
    driver.runLine("tap Nowhere");
    driver.runLine("dance");
    driver.runLine("type x\x1b[2J");
    std::vector<std::string> errors;
    for (const auto& line : said) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    }
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[0].rfind("error: nothing showing \"Nowhere\"", 0) == 0) << errors[0];
    EXPECT_EQ(errors[1], "error: unknown command \"dance\" (try help)");
    EXPECT_TRUE(errors[2].rfind("error: nothing takes typing", 0) == 0) << errors[2];
    EXPECT_EQ(driver.runLine("quit"), KxaDriver::Outcome::Quit);
}

// A gesture returns once what it set going has settled, so the next line never has to guess how
// long that takes: the field that takes the keyboard a moment after the tap takes the typing of
// the very next line. A spinner or a later time-out does not hold the gesture; work that does not
// settle is cut off after five seconds of platform time with an error line, and the driver goes on.
TEST_F(KxaDriverTest, GesturesReturnOnceWhatTheyStartedHasSettled) {
    auto driver = makeDriver();
    driver.runLine("tap Next");
    ASSERT_TRUE(first->second);
    const auto& field = first->second->field;

    double start = harness.elapsed();
    driver.runLine("tap Find");
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_GE(harness.elapsed() - start, SecondScreen::kRefocusDelay);
    driver.runLine("type OFF");
    EXPECT_EQ(field->text(), "OFF");

    start = harness.elapsed();
    driver.runLine("tap Spin");
    EXPECT_LT(harness.elapsed() - start, 0.5);

    start = harness.elapsed();
    driver.runLine("tap Busy");
    EXPECT_NEAR(harness.elapsed() - start, 5.0, 0.3);
    const auto errors = std::count_if(said.begin(), said.end(), [](const std::string& line) { return line.rfind("error: ", 0) == 0; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(saidStarting("error: still running after 5 s: 1 timer it set going")) << ::testing::PrintToString(said);
    // The busy work ends a second later; the next gesture settles with it.
    driver.runLine("delete 3");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [](const std::string& line) { return line.rfind("error: ", 0) == 0; }), 1);
}

TEST_F(KxaDriverTest, SystemEventsReachTheApplicationAndSleepMovesTheClock) {
    auto driver = makeDriver();
    recorder->events.clear();
    driver.runLine("sleep 10801");
    driver.runLine("memory-warning");
    driver.runLine("background");
    driver.runLine("foreground");
    const long at = Recorder::clockSeconds();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"resign", "background@" + std::to_string(at - 10801),
                                                          "foreground@" + std::to_string(at), "active", "memory",
                                                          "resign", "background@" + std::to_string(at),
                                                          "foreground@" + std::to_string(at), "active"}));
    driver.runLine("wait 2");
    EXPECT_EQ(Recorder::clockSeconds(), at + 2);
}

// What the device's location services tell one manager.
struct PositionListener : platform::location::LocationManagerDelegate {
    std::vector<std::string> heard;
    void didUpdateToLocation(platform::location::LocationManager&, const platform::location::Location& at,
                             const std::optional<platform::location::Location>&) override {
        heard.push_back(std::to_string(at.latitude).substr(0, 7) + "," + std::to_string(at.longitude).substr(0, 8) +
                        (platform::Date::now().timeIntervalSince(at.timestamp) < 1 ? " fresh" : " old"));
    }
    void didFailWithError(platform::location::LocationManager&, const platform::Error& error) override {
        heard.push_back(error.domain + " " + std::to_string(error.code));
    }
};

TEST_F(KxaDriverTest, LocationMovesTheDeviceForListenersNowAndLaterAndDeniedRefusesThem) {
    using platform::location::LocationDevice;
    LocationDevice::shared().resetForTesting();
    auto driver = makeDriver();
    auto listening = std::make_shared<PositionListener>();
    auto manager = platform::location::LocationManager::create();
    manager->setDelegate(listening);
    manager->startUpdatingLocation();

    driver.runLine("location 40.7580,-73.9855");
    EXPECT_EQ(listening->heard, (std::vector<std::string>{"40.7580,-73.9855 fresh"}));
    // A lookup that starts an hour later hears where the device is, as of then.
    driver.runLine("sleep 3600");
    auto later = std::make_shared<PositionListener>();
    auto laterManager = platform::location::LocationManager::create();
    laterManager->setDelegate(later);
    laterManager->startUpdatingLocation();
    platform::RunLoop::main().pump();
    EXPECT_EQ(later->heard, (std::vector<std::string>{"40.7580,-73.9855 fresh"}));

    driver.runLine("location denied");
    EXPECT_EQ(LocationDevice::shared().authorizationStatus(), platform::location::AuthorizationStatus::denied);
    const std::string denied = std::string(platform::location::kErrorDomain) + " 1";
    EXPECT_EQ(listening->heard.back(), denied);
    laterManager->stopUpdatingLocation();
    laterManager->startUpdatingLocation();
    platform::RunLoop::main().pump();
    EXPECT_EQ(later->heard.back(), denied) << "a lookup started while refused fails at once";

    // A position again: the user allowed location use once more.
    driver.runLine("location 51.5074,-0.1278");
    EXPECT_EQ(listening->heard.back(), "51.5074,-0.12780 fresh");
    EXPECT_TRUE(saidLine("location set"));
    EXPECT_TRUE(saidLine("location denied"));
    manager->stopUpdatingLocation();
    laterManager->stopUpdatingLocation();
    LocationDevice::shared().resetForTesting();
}

TEST_F(KxaDriverTest, AnotherApplicationsCopyPutsTheFileOnTheGeneralPasteboardByItsType) {
    auto driver = makeDriver();
    platform::ui::Pasteboard::resetForTesting();
    const auto png = pictures.path() / "Chart.PNG";
    const auto text = pictures.path() / "note.txt";
    std::ofstream(png, std::ios::binary) << "\x89PNG bytes";
    std::ofstream(text, std::ios::binary) << "a note";
    driver.runLine("pasteboard " + png.string());
    EXPECT_TRUE(saidLine("pasteboard holds Chart.PNG")) << ::testing::PrintToString(said);
    const auto board = platform::ui::Pasteboard::general();
    ASSERT_EQ(board->numberOfItems(), 1u);
    EXPECT_EQ(board->dataForPasteboardType("public.png"), (platform::Data{0x89, 'P', 'N', 'G', ' ', 'b', 'y', 't', 'e', 's'}));
    driver.runLine("pasteboard " + text.string());
    EXPECT_EQ(board->string(), "a note");
    EXPECT_TRUE(board->dataForPasteboardType("public.plain-text"));
    said.clear();
    driver.runLine("pasteboard " + (pictures.path() / "missing.pdf").string());
    driver.runLine("pasteboard " + pictures.path().string());
    EXPECT_EQ(said, (std::vector<std::string>{"error: no such file", "error: no such file"}));
    EXPECT_EQ(board->string(), "a note") << "a failed copy leaves the pasteboard as it was";
    platform::ui::Pasteboard::resetForTesting();
}

// Work that reached the main thread before a tap (a reply that rebuilds a row) is done before the
// finger lands, as on a device: the finger lands on the rebuilt row, and the row it replaced never
// hears a touch. Without that the touch starts on the old row, the rebuild takes it away under the
// finger, and the tap is lost.
TEST_F(KxaDriverTest, ATapLandsOnWhatShowsOnceWorkThatArrivedBeforeItIsDone) {
    auto driver = makeDriver();
    int oldTaps = 0;
    int newTaps = 0;
    const auto row = [](int& taps) {
        auto button = ui::Button::create("Open");
        button->setFrame({20, 300, 200, 44});
        button->addAction(ui::ControlEvents::TouchUpInside, [&taps](ui::Control&, const ui::Event*) { ++taps; });
        return button;
    };
    auto shown = row(oldTaps);
    first->view()->addSubview(shown);
    harness.pump();
    std::weak_ptr<ui::View> weakScreen = first->view();
    platform::RunLoop::main().perform([&, weakScreen] {
        shown->removeFromSuperview();
        if (auto screen = weakScreen.lock()) screen->addSubview(row(newTaps));
    });
    driver.runLine("tap Open");
    EXPECT_FALSE(saidStarting("error:")) << ::testing::PrintToString(said);
    EXPECT_EQ(oldTaps, 0);
    EXPECT_EQ(newTaps, 1);
}

TEST_F(KxaDriverTest, WaitForEndsWhenTheTextShowsOrReportsTheTimeOut) {
    auto driver = makeDriver();
    const double start = harness.elapsed();
    driver.runLine("wait-for Later 5");
    EXPECT_FALSE(saidStarting("error:"));
    EXPECT_NEAR(harness.elapsed() - start, 3.0, 0.2);

    driver.runLine("tap Next");
    driver.runLine("wait-for #kxat.screen.Second 1");
    EXPECT_FALSE(saidStarting("error:"));
    driver.runLine("wait-for Never 1");
    EXPECT_TRUE(saidLine("error: \"Never\" did not show within the time"));
    EXPECT_NEAR(harness.elapsed() - start, 4.0, 0.2);
}

TEST_F(KxaDriverTest, PicturesGoToTheScreensFolderByScreenOrWhereAsked) {
    auto driver = makeDriver(true);
    driver.noticeScreenChange();
    driver.runLine("tap Next");
    driver.runLine("png " + (pictures.path() / "mine.png").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures.path() / "screens" / "001-FirstScreen.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures.path() / "screens" / "002-kxat.screen.Second.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures.path() / "mine.png"));
    EXPECT_TRUE(saidLine("png: " + (pictures.path() / "mine.png").string()));
}

}  // namespace kxa_driver_test
