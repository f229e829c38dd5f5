// Braced-command links in server text. The link parser's scan over a 1 MB message body is
// measured against a find-all of the same expression by the regular-expression engine on the same
// text (goal: at most 1.5 times its time), and an unclosed brace before 1 MB of blanks against
// the same text closed (goal: at most 2 times the well-formed time; a backtracking matcher is
// quadratic there).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/text/Regex.h"
#include "src/shell/Links/F2LinkParser.h"

namespace {

const std::size_t kShellLinksBenchSize = bench_support::scaled<std::size_t>(1 << 20, 1 << 14);

std::string shellLinksBenchBody() {
    static const std::string paragraph =
        "Shares of {IBM US Equity DES} rose 3% after the results; see {NSE} and { GP } for the chart, "
        "or {TOP<GO>} for more. Analysts {a<br/>b} expect {} growth.\n";
    std::string body;
    while (body.size() < kShellLinksBenchSize) body += paragraph;
    return body;
}

template <typename F>
double shellLinksBenchSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const platform::text::Regex& shellLinksBenchRegex() {
    static const auto regex = platform::text::Regex::create(
        R"(\{ *([\w][^\{\}]*) *\})", platform::text::Regex::Options::caseInsensitive | platform::text::Regex::Options::dotAll);
    return *regex;
}

void BM_LinksInMessageBody(benchmark::State& state) {
    const std::string body = shellLinksBenchBody();
    const auto parser = F2LinkParser::create(nullptr);
    double links = 0;
    double engine = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        links += shellLinksBenchSeconds([&] {
            auto result = parser->linksInString(body, false, true);
            found = result.size();
            benchmark::DoNotOptimize(result);
        });
        engine += shellLinksBenchSeconds([&] {
            auto result = shellLinksBenchRegex().allMatches(body);
            benchmark::DoNotOptimize(result);
        });
    }
    state.counters["links"] = static_cast<double>(found);
    state.counters["x_regex_find_all"] = engine > 0 ? links / engine : 0;  // goal <= 1.5
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_LinksInMessageBody)->Unit(benchmark::kMillisecond);

void BM_UnclosedBraceBeforeBlanks(benchmark::State& state) {
    const std::string blanks(kShellLinksBenchSize, ' ');
    const std::string unclosed = "{x" + blanks;
    const std::string closed = "{x" + blanks + "}";
    const auto parser = F2LinkParser::create(nullptr);
    double open = 0;
    double wellFormed = 0;
    for (auto _ : state) {
        open += shellLinksBenchSeconds([&] { benchmark::DoNotOptimize(parser->linksInString(unclosed, false, false)); });
        wellFormed += shellLinksBenchSeconds([&] { benchmark::DoNotOptimize(parser->linksInString(closed, false, false)); });
    }
    state.counters["x_well_formed"] = wellFormed > 0 ? open / wellFormed : 0;  // goal <= 2
}
BENCHMARK(BM_UnclosedBraceBeforeBlanks)->Unit(benchmark::kMillisecond);

}  // namespace
