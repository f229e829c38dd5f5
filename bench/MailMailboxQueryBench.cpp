// The mailbox's queries over 3,000 inbox messages, each against a bare baseline in the same run:
// 1. the newest 300 unread messages and the unread counts by tag, against reading the same pages
//    of the store (`Store::list`) with one bare JsonCpp parse of each item (goal: at most 2x);
// 2. a keyword search, against the store's `indexMatch` for the same words plus fetching the
//    matched items (goal: at most 1.5x).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchSupport.h"
#include "platform/foundation/DeviceHome.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Index/MatchSet.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageQuery.h"

namespace {

// Times two mailbox queries on a temporary store filled with made-up messages. Each benchmark
// builds its own filled mailbox before the loop, so set-up stays out of the timings. In each
// iteration it runs the mailbox query first and the bare equivalent straight after, adding the two
// spans to separate totals. It then checks the size of the mailbox's result and reports the totals
// as means and a ratio. The message count must leave at least 300 unread: two in three are unread,
// so 600 messages give 400, and fewer than 449 would be too few.
const int kMessages = bench_support::scaled(3000, 600);

// Owns a unique directory for one benchmark run and makes it the device home; the directory is
// deleted with the object.
struct QueryBenchHome {
    std::filesystem::path path;
    QueryBenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mailbox-query-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's writable
        // buffer, and the path is taken only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        platform::DeviceHome::use(path);
    }
    ~QueryBenchHome() {
        // The error_code overload reports a failed removal without throwing, which matters inside
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct QueryBenchMailbox {
    // Must stay the first member: it is built before the manager, so the device home is already
    // set, and destroyed last, after the mailbox and manager are released.
    QueryBenchHome home;
    std::shared_ptr<Tarvo::Q::Manager> manager = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), std::string(32, '\x5a'));
    std::shared_ptr<F2MessageMailboxTarvoQ> mailbox;
    QueryBenchMailbox() {
        mailbox = std::make_shared<F2MessageMailboxTarvoQ>(manager->findOrCreate(1000, "MSG_INBOX"), 1000, "INBOX", 3000,
                                                           nullptr);
        // Comes before the events are applied, so that the index definitions are in place when the
        // items arrive.
        mailbox->setupIndexing();
        static const char* const words[] = {"rates", "bond", "earnings", "merger", "yield", "desk", "equity", "swap"};
        std::vector<Tarvo::Q::Store::Event> events;
        for (int i = 0; i < kMessages; ++i) {
            char id[16];
            // Zero padding makes text order equal number order, and since timestamps rise with i
            // too, the highest id is the newest message.
            std::snprintf(id, sizeof id, "%010d", i);
            Tarvo::Q::Store::Event e;
            e.id = id;
            // For i = 15 the subject is "swap bond note 15", the message is read (15 divides by 3)
            // and it carries the tag T1 (15 divides by 5).
            e.enrichment = std::string(R"({"timestamp":)") + std::to_string(1552555800 + i) + R"(,"subject":")" +
                           words[i % 8] + " " + words[(i / 8) % 8] + " note " + std::to_string(i) +
                           R"(","recipientCount":1,"flags":[)" + (i % 3 == 0 ? R"("READ")" : "") +
                           R"(],"tags":["00000001")" + (i % 5 == 0 ? R"(,"T1")" : "") +
                           R"(],"personageUuid":1001,"personageFirstName":"Anna","personageLastName":"Berg"})";
            events.push_back(std::move(e));
        }
        mailbox->tarvoQ()->store()->applyServerEvents(events);
    }
};

void BM_MailMailboxNewestUnreadAndCounts(benchmark::State& state) {
    QueryBenchMailbox bench;
    const auto& store = bench.mailbox->tarvoQ()->store();
    F2MessageQuery query;
    query.filter = std::make_shared<F2MessageFolderQueryFilter>(bench.mailbox->folder(), true);
    query.older = true;
    query.limit = 300;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::chrono::duration<double> mailboxTime{0}, bareTime{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto unread = bench.mailbox->getMessagesUsingListWithQuery(query, "bench");
        const auto counts = bench.mailbox->countUnreadMessagesByTag();
        benchmark::DoNotOptimize(counts.unreadCounts.size());
        const auto t1 = std::chrono::steady_clock::now();
        // Bare: the same pages read and parsed, newest first until 300 unread, then the whole store.
        std::size_t found = 0, all = 0;
        // With untilEnough it stops at the 300th unread item; with every third message read, 3,000
        // messages reach that at the 449th item, in the fifth page. Without it, the walk covers
        // the whole store, as counting by tag needs every item.
        const auto walk = [&](bool untilEnough) {
            std::string cursor;
            for (;;) {
                const auto page = store->list(cursor, true, 100);
                for (const auto& item : page.items()) {
                    // The last id seen is where the next page continues.
                    cursor = item.id;
                    Json::Value value;
                    std::string errors;
                    reader->parse(item.enrichment.data(), item.enrichment.data() + item.enrichment.size(), &value, &errors);
                    const Json::Value& flags = value["flags"];
                    // An empty or absent flags list counts as unread.
                    if (flags.empty()) ++found;
                    ++all;
                    if (untilEnough && found >= 300) return;
                }
                // A short page ends the walk. With 3,000 items the thirtieth page is still full,
                // so one more, empty page is read.
                if (page.items().size() < 100) return;
            }
        };
        walk(true);
        walk(false);
        benchmark::DoNotOptimize(all);
        const auto t2 = std::chrono::steady_clock::now();
        // Checked after the last clock reading, so it costs neither side time.
        if (unread.size() != 300) state.SkipWithError("unread missing");
        mailboxTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mailbox_ms"] = mailboxTime.count() * 1000 / n;
    state.counters["bare_ms"] = bareTime.count() * 1000 / n;
    // A ratio of the summed times, so long iterations weigh more than in a mean of ratios.
    state.counters["ratio"] = mailboxTime.count() / bareTime.count();
}
BENCHMARK(BM_MailMailboxNewestUnreadAndCounts)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(40));

void BM_MailMailboxKeywordSearch(benchmark::State& state) {
    QueryBenchMailbox bench;
    const auto& store = bench.mailbox->tarvoQ()->store();
    F2MessageQuery query;
    query.filter = std::make_shared<F2MessageFolderQueryFilter>(bench.mailbox->folder(), false, "merger");
    query.older = true;
    // No cut-off, because the result is compared with the full number of index matches.
    query.limit = INT_MAX;
    Tarvo::Q::Store::SearchPathList paths(3);
    // These paths must find the same items as the mailbox's own search, or the size check below
    // fails. The test messages fill only the subject and the first and last names.
    paths.add(Tarvo::Q::Store::SearchPath("textPages:wiufc", "content"))
        .add(Tarvo::Q::Store::SearchPath("plainTextFromHtml:iufc", "content"))
        .add(Tarvo::Q::Store::SearchPath("subject:iu"))
        .add(Tarvo::Q::Store::SearchPath("personageFirstName:u"))
        .add(Tarvo::Q::Store::SearchPath("personageLastName:u"))
        .add(Tarvo::Q::Store::SearchPath("personageFirmName:u"))
        .add(Tarvo::Q::Store::SearchPath("personageEmail:u"))
        .add(Tarvo::Q::Store::SearchPath("personageEmailDisplayName:u"));
    std::chrono::duration<double> mailboxTime{0}, bareTime{0};
    std::size_t expected = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto found = bench.mailbox->getMessagesUsingSearchWithQuery(query);
        const auto t1 = std::chrono::steady_clock::now();
        const auto matches = store->indexMatch(paths, "merger");
        const auto items = store->list(matches->ids(), true);
        benchmark::DoNotOptimize(items.items().size());
        const auto t2 = std::chrono::steady_clock::now();
        expected = matches->size();
        // The zero test stops two empty results from passing as equal. With 3,000 messages, 704
        // subjects contain "merger".
        if (found.size() != expected || expected == 0) state.SkipWithError("matches differ");
        mailboxTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["matches"] = static_cast<double>(expected);
    state.counters["mailbox_ms"] = mailboxTime.count() * 1000 / n;
    state.counters["bare_ms"] = bareTime.count() * 1000 / n;
    state.counters["ratio"] = mailboxTime.count() / bareTime.count();
}
BENCHMARK(BM_MailMailboxKeywordSearch)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(40));

}  // namespace

