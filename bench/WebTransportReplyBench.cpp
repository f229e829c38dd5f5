// A page's transport reply delivered to the page against a bare baseline, in the same run.
//
// BM_WebTransportReply: a 1 MB JSON reply handed to a page as the web view hands it (the guarded
// "TarvoTransport._internal.respond(<id>,<JSON string literal>)" statement written), read back by
// the package player and shown as the text of the page element that waits for it ("ours_ms"),
// against a bare JSON escape of the same bytes and a JSON parse of the escaped literal
// ("bare_ms"). Goal: "ratio" at most 3.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <string>

#include <json/json.h>

#include "bench/BenchSupport.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/web/TarvoWeb/TarvoWebScriptText.h"
#include "src/web/ui/TarvoWeb/TarvoPackagePageHandler.h"

namespace {

using WebBenchClock = std::chrono::steady_clock;

const std::size_t kReplyBytes = bench_support::scaled<std::size_t>(1024 * 1024, 16 * 1024);

double webBenchMillis(WebBenchClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A reply of about `bytes` bytes: an array of quote records with quotes and escapes in them.
std::string webBenchReply(std::size_t bytes) {
    std::string reply = "{\"quotes\":[";
    for (int i = 0; reply.size() < bytes; ++i) {
        if (i) reply += ',';
        reply += "{\"ticker\":\"T" + std::to_string(i) + " US\",\"name\":\"Demo \\\"Holdings\\\" " + std::to_string(i) +
                 "\",\"last\":" + std::to_string(100 + i % 50) + ".25,\"note\":\"line one\\nline two\"}";
    }
    return reply + "]}";
}

// The page's navigations go nowhere: the bench plays the bridge's answer itself.
class WebBenchFilter : public platform::ui::WebViewDelegate {
public:
    bool shouldStartLoad(platform::ui::WebView&, const platform::Url& url, platform::ui::WebViewNavigationType) override {
        return url.scheme() == "about";
    }
};

// Memory freed by one reply stays with the process, as it does in a long-running program. Without
// this, glibc's dynamic thresholds decided, from where the last long-lived block of the heap happened
// to lie, whether each reply's megabyte blocks came back to the kernel and were faulted in again: one
// process paid 686 first-touch page faults a reply on our side and 309 on the bare side in its first
// repetition, none in the next ones, and moved its ratio by a fifth with them.
void webBenchKeepFreedMemory() {
    ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

// One reply delivered to the page (ours), then the bare escape and parse of the same bytes (bare).
struct WebBenchReplyTimes {
    WebBenchClock::duration ours{};
    WebBenchClock::duration bare{};
};

void BM_WebTransportReply(benchmark::State& state) {
    bench_support::useBundle();
    webBenchKeepFreedMemory();
    const std::string reply = webBenchReply(kReplyBytes);
    auto filter = std::make_shared<WebBenchFilter>();
    auto view = platform::ui::WebView::create({0, 0, 320, 480});
    auto player = TarvoPackagePageHandler::create();
    view->setPageHandler(player);
    view->setDelegate(filter);
    view->loadHTMLString("<html><body><a id=\"ask\" href=\"#ask\" data-tarvo=\"transport/request\" data-param=\"{}\" "
                         "data-result=\"out\">Ask</a><p id=\"out\"></p><div id=\"tarvo-events\"></div></body></html>",
                         std::nullopt);
    platform::RunLoop::main().runUntil([&] { return !view->isLoading(); }, 5);
    std::int64_t id = 0;
    std::size_t shown = 0;
    const auto replyOnce = [&] {
        WebBenchReplyTimes times;
        player->tapElement(*view, "ask");  // the page queues its request: its id waits for the reply
        auto start = WebBenchClock::now();
        const std::string statement = "try { TarvoTransport._internal.respond(" + std::to_string(id++) + "," +
                                      TarvoWebScriptText::jsonStringLiteral(reply) +
                                      "); } catch (e) { TarvoLog.trace(\"TarvoTransport._internal.respond:Uncaught Exception:\" + e.toString()); }";
        view->stringByEvaluatingJavaScript(statement);
        shown = view->document().text("out").value_or("").size();
        times.ours = WebBenchClock::now() - start;

        start = WebBenchClock::now();
        const std::string literal = TarvoWebScriptText::jsonStringLiteral(reply);
        Json::Value parsed;
        Json::CharReaderBuilder builder;
        builder["strictRoot"] = false;
        std::string errors;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(literal.data(), literal.data() + literal.size(), &parsed, &errors);
        benchmark::DoNotOptimize(parsed);
        times.bare = WebBenchClock::now() - start;
        return times;
    };
    // A first reply untimed: it grows the heap to the size a reply needs (first-touch faults of the
    // process, not of a reply) and reads the page's script for the first time.
    replyOnce();
    WebBenchClock::duration ours{}, bare{};
    for (auto _ : state) {
        const WebBenchReplyTimes times = replyOnce();
        ours += times.ours;
        bare += times.bare;
    }
    if (shown < reply.size()) state.SkipWithError("the reply did not reach the page whole");
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = webBenchMillis(ours) / n;
    state.counters["bare_ms"] = webBenchMillis(bare) / n;
    state.counters["ratio"] = webBenchMillis(ours) / webBenchMillis(bare);
}
BENCHMARK(BM_WebTransportReply)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(10));

}  // namespace
