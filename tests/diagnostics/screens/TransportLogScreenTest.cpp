#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/diagnostics/screens/F2DiagnosticsCenterViewController.h"
#include "src/diagnostics/screens/F2InfoTransportLogViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportLog.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::IndexPath;

namespace {

// The diagnostics centre of a user whose transport keeps its log, shown in a navigation stack.
struct LogFixture {
    explicit LogFixture(testing_support::ScreenHarness::Options options = testing_support::ScreenHarness::Options::phone())
        : harness(options) {
        transport = TarvoTransport::create(nullptr, false);
        provider = std::make_shared<DiagnosticsProvider>(DiagnosticsProvider::DeviceStrings{"1.2", "KXA iPhone", "Model X", "OS 12"});
        context = F2UserContext::create({.diagnosticsManager = F2DiagnosticsManager::createWithProvider(provider), .transport = transport});
        centre = F2DiagnosticsCenterViewController::initWithUserContext(context);
        navigation = platform::ui::NavigationController::create(centre);
        harness.show(navigation);
    }
    ~LogFixture() { transport->stop(); }

    // Opens "Real Time Log" as a person would: the transport section's first row.
    std::shared_ptr<F2InfoTransportLogViewController> openLiveLog() {
        centre->tableView()->tapRow(IndexPath{4, 0});
        harness.pump();
        return std::dynamic_pointer_cast<F2InfoTransportLogViewController>(navigation->topViewController());
    }
    // The entries shown, top first.
    static std::vector<std::string> shown(const F2InfoTransportLogViewController& screen) {
        std::vector<std::string> out;
        const std::string& text = screen.textView()->text();
        for (std::size_t at = 0; at < text.size();) {
            const auto end = text.find("\n\n", at);
            out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) break;
            at = end + 2;
        }
        return out;
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<TarvoTransport> transport;
    std::shared_ptr<DiagnosticsProvider> provider;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2DiagnosticsCenterViewController> centre;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The centre's "Real Time Log" pushes the live log; an empty log shows an empty text, and lines
// written afterwards appear newest first, one blank line apart, with their time stamps.
TEST(TransportLogScreenTest, OpensFromTheCentreAndFollowsTheLogNewestFirst) {
    LogFixture f;
    auto screen = f.openLiveLog();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Real Time Transport Log");
    EXPECT_EQ(screen->textView()->text(), "");
    EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());  // "Done" is the pad's
    // White text on black over the whole screen, for reading, not editing.
    const auto& text = screen->textView();
    EXPECT_EQ(text->frame(), screen->view()->bounds());
    EXPECT_EQ(text->backgroundColor(), platform::ui::Color::black());
    EXPECT_EQ(text->textColor(), platform::ui::Color::whiteColor());
    EXPECT_FALSE(text->isEditable());
    EXPECT_EQ(text->indicatorStyle(), platform::ui::ScrollViewIndicatorStyle::White);

    f.transport->log()->message("connecting to gateway");
    f.transport->log()->message("connected");
    f.harness.pump();
    const auto entries = LogFixture::shown(*screen);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(endsWith(entries[0], " connected")) << entries[0];
    EXPECT_TRUE(endsWith(entries[1], " connecting to gateway")) << entries[1];
    // "yyyy/MM/dd HH:mm:ss.SSS" then the text.
    EXPECT_EQ(entries[0].size(), std::string("2019/03/14 09:30:00.000 connected").size());
    EXPECT_EQ(entries[0][4], '/');
    f.harness.savePng("transport-log-phone");
}

// A full log of 512 lines drops its oldest for each new one: still 512 entries, the newest on top.
TEST(TransportLogScreenTest, FullLogKeepsTheNewest512) {
    LogFixture f;
    for (std::size_t i = 0; i < TarvoTransportLog::kEventsMax; ++i) f.transport->log()->message("line " + std::to_string(i));
    auto screen = f.openLiveLog();
    ASSERT_TRUE(screen);
    EXPECT_EQ(LogFixture::shown(*screen).size(), 512u);
    f.transport->log()->message("line 512");
    f.harness.pump();
    const auto entries = LogFixture::shown(*screen);
    ASSERT_EQ(entries.size(), 512u);
    EXPECT_TRUE(endsWith(entries.front(), " line 512"));
    EXPECT_TRUE(endsWith(entries.back(), " line 1"));
}

// A burst logged on a background thread rebuilds nothing there; the main thread then rebuilds
// once per line, and the last rebuild shows them all.
TEST(TransportLogScreenTest, BackgroundBurstRebuildsOnTheMainThreadOncePerLine) {
    LogFixture f;
    auto screen = f.openLiveLog();
    ASSERT_TRUE(screen);
    const std::size_t before = screen->reloadCount();
    constexpr int kBurst = 40;
    std::thread writer([log = f.transport->log()] {
        for (int i = 0; i < kBurst; ++i) log->message("burst " + std::to_string(i));
    });
    writer.join();
    EXPECT_EQ(screen->reloadCount(), before);
    f.harness.pump();
    EXPECT_EQ(screen->reloadCount(), before + kBurst);
    const auto entries = LogFixture::shown(*screen);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kBurst));
    EXPECT_TRUE(endsWith(entries.front(), " burst 39"));
}

// The log screen follows the log for as long as it lives, on display or not; once it has gone
// the log lets it go (it holds it weakly) and goes on without it.
TEST(TransportLogScreenTest, ObservingEndsWithTheScreenNotWithTheDisplay) {
    LogFixture f;
    std::weak_ptr<F2InfoTransportLogViewController> weak;
    {
        auto screen = f.openLiveLog();
        ASSERT_TRUE(screen);
        weak = screen;
        f.navigation->pushViewController(platform::ui::ViewController::create(), false);
        f.harness.pump();
        ASSERT_NE(f.navigation->topViewController(), screen);
        f.transport->log()->message("while covered");
        f.harness.pump();
        const auto entries = LogFixture::shown(*screen);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(endsWith(entries[0], " while covered"));
        f.navigation->popToRootViewController(false);
        f.harness.pump();
    }
    EXPECT_TRUE(weak.expired()) << "the log does not keep the screen";
    // Under the sanitizers a call into the screen that has gone would fail here.
    f.transport->log()->message("after the screen");
    f.harness.pump();
    ASSERT_FALSE(f.transport->log()->events().empty());
    EXPECT_TRUE(endsWith(f.transport->log()->events().back(), " after the screen"));
}

// On the pad Info is a sheet: the log screen's "Done" closes it.
TEST(TransportLogScreenTest, PadDoneClosesTheSheet) {
    LogFixture f(testing_support::ScreenHarness::Options::pad());
    const auto root = platform::ui::ViewController::create();
    f.harness.show(root);
    f.navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    root->presentViewController(f.navigation, false);
    f.harness.pump();
    auto screen = f.openLiveLog();
    ASSERT_TRUE(screen);
    auto done = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), "Done");
    f.transport->log()->message("pad line");
    f.harness.pump();
    f.harness.savePng("transport-log-pad");
    f.harness.tap("Done");
    f.harness.advance(1);
    EXPECT_FALSE(root->presentedViewController());
}
