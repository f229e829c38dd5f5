// One keystroke of the address-book search over 5,000 entries: the contacts' filter and order
// (F2SPDLSearch over an F2SortedContactList: block filter, composite comparator, bounded merge
// sort) against a plain loop doing the same upper-case prefix tests on the same five fields and a
// std::sort of the matches by the same order, in the same run. Goal: at most 1.5 times the loop.
// BM_ContactsKeystrokePaired times both in every iteration, which goes first alternating (the
// goal's figure: counters "ours_us", "bare_us" and "ratio"), so that a busy moment of the machine
// falls on both sides of a ratio; the two benchmarks before it time each side alone, seconds apart.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/PairedTimes.h"
#include "src/contacts/F2SPDLSearch.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/mail/MSGManager/cContact.h"

namespace {

constexpr int kEntries = 5'000;
const char* const kText = "br";

std::vector<std::shared_ptr<const MSG::cContact>> makeEntries() {
    const bool smoke = std::getenv("KXA_BENCH_SMOKE") != nullptr;
    const int count = smoke ? 200 : kEntries;
    const char* const firsts[] = {"Anna", "Ben", "Bruno", "Chloe", "David", "Brenda", "Elena", "Farid"};
    const char* const lasts[] = {"Berg", "Brown", "Carter", "Dubois", "Evans", "Bright", "Fischer", "Ghani"};
    std::vector<std::shared_ptr<const MSG::cContact>> entries;
    for (int i = 0; i < count; ++i) {
        Json::Value record;
        const std::string first = firsts[i % 8], last = lasts[(i / 8) % 8];
        record["alias"] = first.substr(0, 1) + last + std::to_string(i);
        record["firstName"] = first;
        record["lastName"] = last;
        record["email"] = first + "." + last + std::to_string(i) + "@example.test";
        record["uuid"] = 10'000 + i;
        entries.push_back(std::make_shared<MSG::cContact>("C" + std::to_string(i), record));
    }
    return entries;
}

const std::vector<std::shared_ptr<const MSG::cContact>>& entries() {
    static const auto all = makeEntries();
    return all;
}

std::string upperOf(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The bare side of one keystroke: the prefix tests and the sort of the matches.
void plainLoopSearch(const std::vector<std::shared_ptr<const MSG::cContact>>& all, const std::string& upper) {
    std::vector<std::shared_ptr<const MSG::cContact>> found;
    for (const auto& c : all) {
        for (const std::string& field : {c->getAlias(), c->getFirstName(), c->getLastName(), c->getFullName(), c->getEmail()}) {
            if (field.size() >= upper.size() && upperOf(field.substr(0, upper.size())) == upper) {
                found.push_back(c);
                break;
            }
        }
    }
    std::sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        const std::string x = a->getAlias(), y = b->getAlias();
        const bool ex = upperOf(x) == upper, ey = upperOf(y) == upper;
        if (ex != ey) return ex;
        return x < y;
    });
    benchmark::DoNotOptimize(found);
}

void BM_ContactsKeystroke(benchmark::State& state) {
    const auto list = F2SortedContactList::create(entries(), true);
    for (auto _ : state) {
        auto found = F2SPDLSearch::search(*list, kText);
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(F2SPDLSearch::search(*list, kText)->count());
}

void BM_PlainLoopBaseline(benchmark::State& state) {
    const auto& all = entries();
    const std::string upper = upperOf(kText);
    for (auto _ : state) plainLoopSearch(all, upper);
}

// Both sides in every iteration, which goes first alternating; each iteration's time is their sum.
void BM_ContactsKeystrokePaired(benchmark::State& state) {
    const auto list = F2SortedContactList::create(entries(), true);
    const auto& all = entries();
    const std::string upper = upperOf(kText);
    bench_support::PairedTimes times("ours_us", "bare_us", "ratio", bench_support::PairedTimes::Unit::microseconds);
    const auto ours = [&] {
        // The result is let go inside the timed part, as the keystroke benchmark does.
        auto found = F2SPDLSearch::search(*list, kText);
        benchmark::DoNotOptimize(found);
    };
    const auto bare = [&] { plainLoopSearch(all, upper); };
    for (auto _ : state) times.time(state, ours, bare);
    times.report(state);
}

BENCHMARK(BM_ContactsKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactsKeystrokePaired)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
