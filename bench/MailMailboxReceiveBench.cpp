// Receiving 3,000 inbox messages through the message store's mailbox (the store applies the
// server events, the mailbox reads every new header, posts its update and runs the limit check)
// against the bare queue store applying the same events with the same index definitions and no
// listener, in the same run; raw SQLite writing the same rows beside it, as the queue benchmark
// does. Counters: ratio (mailbox over bare store, wall clock; goal: at most 1.3), cpu_ratio (the
// same in processor time of the receiving thread), raw_ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteFactory.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"

namespace {

const int kInboxMessages = bench_support::scaled(3000, 200);
constexpr int kBatch = 500;

struct ReceiveBenchHome {
    std::filesystem::path path;
    ReceiveBenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mailbox-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        platform::DeviceHome::use(path);
    }
    ~ReceiveBenchHome() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::vector<Tarvo::Q::Store::Event> inboxEvents(int round) {
    static const char* const words[] = {"rates", "bond", "earnings", "merger", "yield", "desk", "equity", "swap"};
    std::vector<Tarvo::Q::Store::Event> events;
    for (int i = 0; i < kInboxMessages; ++i) {
        char id[24];
        std::snprintf(id, sizeof id, "%02d%010d", round % 100, i);
        Tarvo::Q::Store::Event e;
        e.id = id;
        e.enrichment = std::string(R"({"timestamp":)") + std::to_string(1552555800 + i) + R"(,"subject":")" +
                       words[i % 8] + " " + words[(i / 8) % 8] + " update " + std::to_string(i) +
                       R"(","recipientCount":1,"flags":[)" + (i % 3 ? R"("READ")" : "") + R"(],"tags":["00000001"],)" +
                       R"("personageUuid":)" + std::to_string(1001 + i % 12) +
                       R"(,"personageFirstName":"Anna","personageLastName":"Berg","personageFirmName":"Demo Capital",)" +
                       R"("personageEmail":"anna.berg@example.test"})";
        events.push_back(std::move(e));
    }
    return events;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void applyInBatches(const std::shared_ptr<Tarvo::Q::Store>& store, const std::vector<Tarvo::Q::Store::Event>& events) {
    for (std::size_t start = 0; start < events.size(); start += kBatch)
        store->applyServerEvents(std::vector<Tarvo::Q::Store::Event>(
            events.begin() + static_cast<std::ptrdiff_t>(start),
            events.begin() + static_cast<std::ptrdiff_t>(std::min(events.size(), start + kBatch))));
}

void BM_MailMailboxReceive(benchmark::State& state) {
    ReceiveBenchHome home;
    auto manager = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), std::string(32, '\x5a'));
    auto notifications = std::make_shared<F2MessageNotifications>();
    std::chrono::duration<double> mailboxTime{0}, bareTime{0}, rawTime{0};
    double mailboxCpu = 0, bareCpu = 0;
    int round = 0;
    for (auto _ : state) {
        const auto events = inboxEvents(round);
        // The mailbox on its own queue, and the bare store with the same index definitions and no
        // listener; which goes first alternates, so that neither always meets a warmer disk.
        auto core = manager->findOrCreate(1000 + round, "MSG_INBOX");
        auto mailbox = std::make_shared<F2MessageMailboxTarvoQ>(core, 1000 + round, "INBOX", 3000, nullptr);
        mailbox->connectWithNotifications(notifications, nullptr, 0);
        auto database = Tarvo::Sql::SqliteSeeFactory::create((home.path / ("bare" + std::to_string(round) + ".sqlite")).string(),
                                                              std::string(32, '\x5a'), true);
        auto bare = Tarvo::Q::Store::create(database, Tarvo::Q::MetaData::create(database));
        bare->addAutoIndex("subject:iu", "personageFirstName:u", "personageLastName:u", "personageFirmName:u",
                           "personageEmail:u", "personageEmailDisplayName:u", "flags:wu", "tags:wu");
        bare->addAutoIndexContent("content", "textPages:wiufc", "plainTextFromHtml:iufc");
        bare->synchronousIndexing(true);
        const auto timed = [&](const std::shared_ptr<Tarvo::Q::Store>& store, std::chrono::duration<double>& wall,
                               double& cpu) {
            const double c0 = threadCpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            applyInBatches(store, events);
            wall += std::chrono::steady_clock::now() - t0;
            cpu += threadCpuSeconds() - c0;
        };
        if (round % 2 == 0) {
            timed(core->store(), mailboxTime, mailboxCpu);
            timed(bare, bareTime, bareCpu);
        } else {
            timed(bare, bareTime, bareCpu);
            timed(core->store(), mailboxTime, mailboxCpu);
        }
        // Raw SQLite: the same rows through one prepared statement in one transaction.
        Tarvo::Sql::Sql raw(Tarvo::Sql::SqliteFactory::create((home.path / ("raw" + std::to_string(round) + ".sqlite")).string(), true));
        raw.execute("CREATE TABLE items (id TEXT PRIMARY KEY NOT NULL, enrichment TEXT NOT NULL)");
        const auto t4 = std::chrono::steady_clock::now();
        {
            auto insert = raw.prepare("INSERT INTO items (id, enrichment) VALUES (?, ?)");
            Tarvo::Sql::Transaction transaction(raw);
            for (const auto& e : events) {
                insert.bind(1, Tarvo::Sql::bind(e.id)).bind(2, Tarvo::Sql::bind(e.enrichment));
                insert.run();
                insert.reset();
            }
            transaction.commit();
        }
        const auto t5 = std::chrono::steady_clock::now();
        rawTime += t5 - t4;
        if (core->store()->count() != kInboxMessages || bare->count() != kInboxMessages) state.SkipWithError("missing");
        mailbox->disconnectNotifications();
        // The posted updates wait on the main queue: let them go between rounds.
        state.PauseTiming();
        platform::RunLoop::main().runUntil([] { return false; }, 0.01);
        state.ResumeTiming();
        ++round;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mailbox_ms"] = mailboxTime.count() * 1000 / n;
    state.counters["bare_ms"] = bareTime.count() * 1000 / n;
    state.counters["raw_ms"] = rawTime.count() * 1000 / n;
    state.counters["ratio"] = mailboxTime.count() / bareTime.count();
    // The whole receive runs on this thread; its processor time leaves out the disk's waits,
    // which dominate the wall clock on a shared machine.
    state.counters["cpu_ratio"] = mailboxCpu / bareCpu;
}
BENCHMARK(BM_MailMailboxReceive)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(10));

}  // namespace

