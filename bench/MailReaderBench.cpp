// The message reader's bodies against bare baselines, in the same run.
//
// BM_MailReaderPlainBody: a 200 KB plain body styled and marked as the plain-text body view does
// it for its full text (web links and postal addresses by the detector, e-mail addresses, braced
// commands checked by the command system) and laid out at the label's width ("ours_ms"), against
// one bare text layout of the same text in the same font at the same width ("bare_ms"). Goal:
// "ratio" at most 2.
// BM_MailReaderBase64Run: the same road for a 200 KB Base64 run, one word without a break
// ("base64_ms"), against prose of the same size ("prose_ms"). Goal: "ratio" at most 1.2.
// BM_MailReaderRichHtml: a 1 MB HTML mail opened in the rich reader to its first drawn screen
// (the page loaded, the message set through the page bridge, the page laid out and the reader's
// 320 × 568 points drawn, "open_ms"), against libxml2 parsing the same bytes ("parse_ms"). Goal:
// "ratio" at most 3.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebView.h"
#include "src/mail/ui/reader/F2MessageDisplayView.h"
#include "src/mail/ui/reader/F2MessageDisplayWebViewV2.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"
#include "src/mail/ui/reader/F2MessageWebViewAdapter.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using ReaderBenchClock = std::chrono::steady_clock;

const std::size_t kPlainBytes = bench_support::scaled<std::size_t>(200 * 1024, 8 * 1024);
const std::size_t kHtmlBytes = bench_support::scaled<std::size_t>(1024 * 1024, 32 * 1024);

double millis(ReaderBenchClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes the commands that name a security: "{ABC US Equity <GO>}".
class ReaderBenchParser : public F2CommandParser {
public:
    ReaderBenchParser() : F2CommandParser({}, {"GO"}) {}
    bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic(supportedMnemonics()); }
};

// A research note of `bytes` bytes: paragraphs of prose with a web address, a mail address, a
// braced security command and a telephone number every few lines.
std::string readerBenchProse(std::size_t bytes) {
    static const char* const lines[] = {
        "Rates held steady overnight while the currency drifted lower against the basket.\n",
        "The full note is at https://research.example.com/notes/rates-2026 with the revised targets.\n",
        "We expect volatility to stay muted until the policy statement on Thursday, see {ABC US Equity <GO>}.\n",
        "Questions on positioning to ann.writer@research.example.com or call +1 212 555 0147.\n",
        "Copper rose for a third session as miners cut output and traders weighed supply.\n\n",
    };
    std::string body;
    for (std::size_t n = 0; body.size() < bytes; ++n) body += lines[n % 5];
    body.resize(bytes);
    return body;
}

// One Base64 run of `bytes` characters: an attachment pasted into the text.
std::string readerBenchBase64(std::size_t bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string run(bytes, 'A');
    std::uint32_t x = 2463534242u;
    for (auto& c : run) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = alphabet[x % 64];
    }
    return run;
}

struct ReaderBenchPlainView {
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2MessageDisplayView> view;
    ReaderBenchPlainView() {
        bench_support::useBundle();
        context = F2UserContext::create({});
        context->commandSystem()->registerParser(std::make_shared<ReaderBenchParser>());
        view = F2MessageDisplayView::initWithFrame({0, 0, 320, 568}, context);
        view->setBodySize(13);
        view->setStyle(0);
    }
    // The full body's road: styled and marked, then laid out for the body label.
    std::shared_ptr<F2AttributedLabelContext> layOut(const std::string& text) const {
        auto attributed = view->attributedStringFromText(text, false);
        const auto& label = view->bodyLabel();
        return F2AttributedLabelContext::create(std::move(attributed), label->bounds().size.width, label, font(),
                                                UIColorF2Theme::F2amber());
    }
    platform::ui::Font font() const {
        return UIFontF2Theme::F2kestrolanUnicodeI(view->bodySize()).value_or(platform::ui::Font::italicSystemFont(view->bodySize()));
    }
};

void BM_MailReaderPlainBody(benchmark::State& state) {
    ReaderBenchPlainView plain;
    const std::string body = readerBenchProse(kPlainBytes);
    const double width = plain.view->bodyLabel()->bounds().size.width;
    ReaderBenchClock::duration ours{0}, bare{0};
    std::size_t links = 0;
    for (auto _ : state) {
        const auto t0 = ReaderBenchClock::now();
        auto context = plain.layOut(body);
        benchmark::DoNotOptimize(context->frames().data());
        const auto t1 = ReaderBenchClock::now();
        platform::ui::TextLayout layout(body);
        layout.setFont(plain.font());
        layout.setMaxWidth(width);
        auto lines = layout.lines();
        benchmark::DoNotOptimize(lines.data());
        const auto t2 = ReaderBenchClock::now();
        ours += t1 - t0;
        bare += t2 - t1;
        links = 0;
        for (const auto& run : context->attributedString().runs) links += run.attributes.link.empty() ? 0 : 1;
    }
    if (links == 0) state.SkipWithError("the body has no links");
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = millis(ours) / n;
    state.counters["bare_ms"] = millis(bare) / n;
    state.counters["ratio"] = millis(ours) / millis(bare);
    state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_MailReaderPlainBody)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

void BM_MailReaderBase64Run(benchmark::State& state) {
    ReaderBenchPlainView plain;
    const std::string prose = readerBenchProse(kPlainBytes);
    const std::string base64 = readerBenchBase64(kPlainBytes);
    ReaderBenchClock::duration proseTime{0}, base64Time{0};
    for (auto _ : state) {
        const auto t0 = ReaderBenchClock::now();
        auto a = plain.layOut(base64);
        benchmark::DoNotOptimize(a->frames().data());
        const auto t1 = ReaderBenchClock::now();
        auto b = plain.layOut(prose);
        benchmark::DoNotOptimize(b->frames().data());
        const auto t2 = ReaderBenchClock::now();
        base64Time += t1 - t0;
        proseTime += t2 - t1;
        if (a->size().height <= 0) state.SkipWithError("the run was not laid out");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["base64_ms"] = millis(base64Time) / n;
    state.counters["prose_ms"] = millis(proseTime) / n;
    state.counters["ratio"] = millis(base64Time) / millis(proseTime);
}
BENCHMARK(BM_MailReaderBase64Run)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

// A newsletter of `bytes` bytes: styled paragraphs with links, a table of figures, pictures
// (not shown until the user asks) and the sender's own style sheet, as mail programs write them.
std::string readerBenchHtml(std::size_t bytes) {
    std::string html = "<html><head><style>p{margin:0} .note{color:#888}</style></head><body>"
                       "<div><img src=\"cid:logo1\" alt=\"Logo\"><img src=\"https://pictures.example.com/banner.png\"></div>";
    for (int n = 0; html.size() < bytes; ++n) {
        const std::string id = std::to_string(n);
        html += "<p class=\"note\">Copper prices rose for a " + id + "th session as <b>miners</b> cut output and <i>traders</i> weighed "
                "supply against demand, <a href=\"https://research.example.com/notes/" + id + "\">the desk's note</a> says; "
                "<span style=\"color:red\">call</span> +1 212 555 0147 or write to <a href=\"mailto:desk@example.com\">the desk</a>.</p>\n";
        if (n % 20 == 19) {
            html += "<table><tr><th>Tenor</th><th>Bid</th><th>Ask</th></tr>";
            for (int r = 0; r < 4; ++r) html += "<tr><td>" + std::to_string(2 * (r + 1)) + "Y</td><td>4.1" + id + "</td><td>4.2" + id + "</td></tr>";
            html += "</table>\n";
        }
    }
    return html + "</body></html>";
}

void pumpUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 100000 && !done(); ++round) {
        if (platform::RunLoop::main().pump() == 0) platform::RunLoop::main().runUntil(done, 0.01);
    }
}

void BM_MailReaderRichHtml(benchmark::State& state) {
    bench_support::useBundle();
    auto context = F2UserContext::create({});
    const auto html = std::make_shared<const std::string>(readerBenchHtml(kHtmlBytes));
    auto screen = platform::ui::GraphicsContext::createBitmap({320, 568}, 2);
    ReaderBenchClock::duration openTime{0}, parseTime{0};
    std::size_t lines = 0;
    for (auto _ : state) {
        std::shared_ptr<F2MessageDisplayWebViewV2> view;
        const auto t0 = ReaderBenchClock::now();
        {
            view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 568}, context, {});
            view->setBodyHtml(html, true, false, false, {});
            const auto& web = view->webView();
            pumpUntil([&] {
                return view->webViewAdapter()->webPageState() == F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet &&
                       !web->isLoading() && !view->pageHandler()->bodyHtml().empty();
            });
            view->layoutIfNeeded();
            platform::ui::ViewRenderer::render(*view, *screen);
            lines = web->visibleLines().size();
        }
        const auto t1 = ReaderBenchClock::now();
        view.reset();  // closing the reader is not part of opening it
        const auto t1b = ReaderBenchClock::now();
        htmlDocPtr doc = htmlReadMemory(html->data(), static_cast<int>(html->size()), "", nullptr,
                                        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
        const auto t2 = ReaderBenchClock::now();
        openTime += t1 - t0;
        parseTime += t2 - t1b;
    }
    if (lines == 0) state.SkipWithError("the message did not show");
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = millis(openTime) / n;
    state.counters["parse_ms"] = millis(parseTime) / n;
    state.counters["ratio"] = millis(openTime) / millis(parseTime);
}
BENCHMARK(BM_MailReaderRichHtml)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

}  // namespace
