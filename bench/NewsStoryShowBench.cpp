// Preparing and showing a 500 KB story against a bare libxml2 parse of the same bytes, in the same
// run. Each round prepares the story's HTML (the template steps of F2NewsStoryHtmlUpdaterComponent),
// runs the script test (F2NewsStoryParser, here on the calling thread), parses the page into the
// web view stand-in's document and lays out its first screen (320 × 568 points); then parses the
// prepared bytes with htmlReadMemory alone. Counters: "show_us", "parse_us" (per story) and
// "ratio" (show over parse; goal: at most 3); "prepare_us", "script_us" and "document_us" say
// where the time of "show_us" goes (the rest is the layout).
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/ui/story/Component/F2NewsStoryHtmlUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryParser.h"

namespace {

const int kStoryShowRounds = bench_support::scaled(20, 1);
const std::size_t kStoryShowBytes = bench_support::scaled<std::size_t>(500 * 1024, 20 * 1024);

std::shared_ptr<F2NewsStory> storyShowBenchStory() {
    std::string sections;
    int n = 0;
    while (sections.size() < kStoryShowBytes) {
        const std::string id = std::to_string(n++);
        sections += "<p class=\"storySectionContent\">Copper prices rose for a " + id +
                    "th session as <span id=\"l" + id + "\">the miners</span> cut output and traders weighed "
                    "supply against demand from <b>manufacturers</b> in the region, analysts said.</p>\n";
    }
    auto story = F2NewsStory::create();
    story->body = "<html><head><link rel=\"stylesheet\" href=\"kx_news_story.css\" type=\"text/css\"/>"
                  "<script type=\"text/javascript\" src=\"kx_news_story.js\"></script></head><body>"
                  "<div class=\"storyHeadline\">Copper Rallies</div><div class=\"storyMetaline\">By Ann Writer "
                  "<span id=\"kzeTag\" class=\"active\"></span></div><div class=\"storyTimestamp\" id=\"storyTimestampId\"></div>" +
                  sections + "</body></html>";
    auto metadata = F2NewsStoryMetadata::create();
    metadata->isKestrolanNewsExclusive = true;
    story->setMetadata(metadata);
    return story;
}

void BM_NewsStoryShowVsBareParse(benchmark::State& state) {
    bench_support::useBundle();
    const auto story = storyShowBenchStory();
    auto parser = F2NewsStoryParser::create();
    std::chrono::steady_clock::duration showTime{};
    std::chrono::steady_clock::duration parseTime{};
    std::chrono::steady_clock::duration prepareTime{};
    std::chrono::steady_clock::duration scriptTime{};
    std::chrono::steady_clock::duration documentTime{};
    int stories = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        for (int round = 0; round < kStoryShowRounds; ++round) {
            const auto t0 = std::chrono::steady_clock::now();
            std::string html;
            {
                html = *F2NewsStoryHtmlUpdaterComponent::updatedNewsStory(story.get(), false, 2.0);
                const auto a = std::chrono::steady_clock::now();
                parser->parseNow(platform::Data(html.begin(), html.end()));
                const auto b = std::chrono::steady_clock::now();
                auto document = platform::ui::WebPageDocument::parse(html);
                const auto c = std::chrono::steady_clock::now();
                platform::ui::WebPageLayout layout(*document, 320, 1.0, {});
                lines += layout.linesBetween(0, 568).size();
                prepareTime += a - t0;
                scriptTime += b - a;
                documentTime += c - b;
            }
            const auto t1 = std::chrono::steady_clock::now();
            {
                xmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), "", nullptr,
                                               HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
                benchmark::DoNotOptimize(doc);
                xmlFreeDoc(doc);
            }
            const auto t2 = std::chrono::steady_clock::now();
            showTime += t1 - t0;
            parseTime += t2 - t1;
            ++stories;
        }
    }
    if (!parser->hasKestrolanJavascript() || lines == 0) state.SkipWithError("the story page did not show");
    const double showMicros = std::chrono::duration<double, std::micro>(showTime).count() / static_cast<double>(stories);
    const double parseMicros = std::chrono::duration<double, std::micro>(parseTime).count() / static_cast<double>(stories);
    state.counters["show_us"] = showMicros;
    state.counters["parse_us"] = parseMicros;
    state.counters["ratio"] = showMicros / parseMicros;
    // Where the time goes: preparation, script test, document parse; the rest is the layout.
    auto perStory = [stories](std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(stories);
    };
    state.counters["prepare_us"] = perStory(prepareTime);
    state.counters["script_us"] = perStory(scriptTime);
    state.counters["document_us"] = perStory(documentTime);
}
BENCHMARK(BM_NewsStoryShowVsBareParse)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(1));

}  // namespace
