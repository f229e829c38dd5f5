// Connecting a 10,000-entry address book: the mail engine's contact handler reading the
// "CONTACTS" queue's store, parsing every short record and building the entries, against the
// bare cost of the same work: `Store::list` of the same items plus one JsonCpp parse of each
// enrichment, in the same run. Counter: ratio (handler time over baseline; goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "platform/foundation/DeviceHome.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/mail/MSGManager/cContactHandler.h"

namespace {

// Must stay a multiple of 1000: the fill loop takes full slices of 1000 events without clamping
// the last one. 10,000 makes ten batches.
constexpr int kAddressBookEntries = 10'000;
constexpr std::int32_t kAddressBookOwner = 1000;

// A temporary directory made the device home for one run of the benchmark and deleted with this
// object. Declare it before whatever keeps files there: locals are destroyed in reverse order, so
// the directory then goes last.
struct AddressBookBenchHome {
    std::filesystem::path path;
    AddressBookBenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mail-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so `pattern` holds the real directory name only
        // after this call.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        platform::DeviceHome::use(path);
    }
    ~AddressBookBenchHome() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::vector<Tarvo::Q::Store::Event> addressBookEvents() {
    static const char* const first[] = {"Anna", "Ben", "Chloe", "David", "Elena", "Farid", "Grace", "Hugo"};
    static const char* const last[] = {"Berg", "Carter", "Dubois", "Evans", "Fischer", "Ghani", "Hall", "Ito"};
    std::vector<Tarvo::Q::Store::Event> events;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    for (int i = 0; i < kAddressBookEntries; ++i) {
        Json::Value record(Json::objectValue);
        // Every tenth record (0, 10, 20…) has no uuid, which leaves 9,000 with one. The groups, at
        // multiples of 50, all fall among those without.
        const bool person = i % 10 != 0;
        if (person) record["uuid"] = 100000 + i;
        // The running number keeps aliases distinct. Record 10 gets "KDubois10", while its
        // lastName below is "Carter", since that index moves only every eighth record.
        record["alias"] = std::string(1, static_cast<char>('A' + i % 26)) + last[i % 8] + std::to_string(i);
        record["firstName"] = first[i % 8];
        record["lastName"] = last[(i / 8) % 8];
        record["email"] = "person" + std::to_string(i) + "@example.test";
        record["isGroup"] = i % 50 == 0;
        Tarvo::Q::Store::Event event;
        event.id = "C" + std::to_string(i);
        event.enrichment = Json::writeString(writer, record);
        events.push_back(std::move(event));
    }
    return events;
}

// The library may call this function several times while it settles on an iteration count; each
// call builds its own home and store before the timed loop.
void BM_MailAddressBookConnect(benchmark::State& state) {
    AddressBookBenchHome home;
    auto manager = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), std::string(32, '\x5a'));
    const auto core = manager->findOrCreate(kAddressBookOwner, "CONTACTS");
    const auto events = addressBookEvents();
    for (std::size_t start = 0; start < events.size(); start += 1000)
        core->store()->applyServerEvents(std::vector<Tarvo::Q::Store::Event>(
            events.begin() + static_cast<std::ptrdiff_t>(start), events.begin() + static_cast<std::ptrdiff_t>(start + 1000)));
    // The first connection defines the address book's indexes; later ones find them there.
    MSG::cContactHandler::create(manager, MSG::UUID(kAddressBookOwner), nullptr, nullptr, nullptr);

    // The benchmark's own time covers both sides together, so the separate costs are summed here
    // and reported as counters.
    std::chrono::duration<double> handlerTime{0}, bareTime{0};
    Json::CharReaderBuilder builder;
    // Built once, so the bare side pays for parsing alone and not for making a reader.
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto handler = MSG::cContactHandler::create(manager, MSG::UUID(kAddressBookOwner), nullptr, nullptr, nullptr);
        std::vector<MSG::ContactID> ids;
        handler->GetContactIDs(ids);
        benchmark::DoNotOptimize(ids.size());
        const auto t1 = std::chrono::steady_clock::now();

        const auto items = core->store()->list().items();
        std::size_t parsed = 0;
        for (const auto& item : items) {
            Json::Value value;
            std::string errors;
            if (reader->parse(item.enrichment.data(), item.enrichment.data() + item.enrichment.size(), &value, &errors))
                ++parsed;
        }
        benchmark::DoNotOptimize(parsed);
        const auto t2 = std::chrono::steady_clock::now();
        handlerTime += t1 - t0;
        bareTime += t2 - t1;
        // Both sides must have seen every record, or the ratio would compare unequal work. The
        // check comes after t2, outside both sums.
        if (ids.size() != kAddressBookEntries || parsed != kAddressBookEntries) state.SkipWithError("entries missing");
        // Destroyed here, after t2, so the handler's teardown counts for neither side.
        handler.reset();
    }
    state.counters["handler_ms"] = handlerTime.count() * 1000 / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareTime.count() * 1000 / static_cast<double>(state.iterations());
    // A ratio of the summed times, so long iterations weigh more than in a mean of per-iteration
    // ratios.
    state.counters["ratio"] = handlerTime.count() / bareTime.count();
}
BENCHMARK(BM_MailAddressBookConnect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

