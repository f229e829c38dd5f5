// Fuzz target for the events of a synced queue's fetch reply: the input is the reply body as JSON
// text ({"queueId", "seq", "events": [...]}; a bare array is taken as the events). The events are
// read by ServerEvents and applied to a real queue store (indexed headers and contents) in a
// scratch file, emptied before every input. Afterwards the store must agree with a plain model of
// the events (last event per id wins; a put keeps contents it does not name, an empty text
// deletes one) and a search over the input's first bytes must finish.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/ServerEvents.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"

namespace {

using Tarvo::Q::Store;

struct QueueFuzzItem {
    std::string enrichment;
    std::map<std::string, std::string> contents;
};

std::shared_ptr<Store> queueFuzzStore() {
    static std::shared_ptr<Store> store = [] {
        char folder[] = "/tmp/kxa-fuzz-queue-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        const std::string path = (std::filesystem::path(folder) / "queue.sqlite").string();
        static auto database = Tarvo::Sql::SqliteSeeFactory::create(path, "fuzz-queue-key", false);
        auto created = Store::create(database, Tarvo::Q::MetaData::create(database));
        created->synchronousIndexing(true);
        created->addAutoIndex("subject:iu", "from.name:iu");
        created->addAutoIndexContent("body", ":iu");
        return created;
    }();
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json::Value> reply = platform::JsonSerialization::tryParseJsonCpp(text);
    if (!reply) return 0;
    const Json::Value& list = reply->isObject() ? (*reply)["events"] : *reply;
    const std::vector<Store::Event> events = Tarvo::Q::ServerEvents::fromJson(list);

    std::map<std::string, std::optional<QueueFuzzItem>> model;
    for (const auto& event : events) {
        if (event.id.empty()) std::abort();
        auto& slot = model[event.id];
        if (event.kind == Store::Event::Kind::Erase) {
            slot.reset();
            continue;
        }
        if (!slot) slot.emplace();
        slot->enrichment = event.enrichment;
        for (const auto& [key, value] : event.contents) {
            if (key.empty()) continue;
            if (value.empty()) {
                slot->contents.erase(key);
            } else {
                slot->contents[key] = value;
            }
        }
    }

    auto store = queueFuzzStore();
    store->reset();
    store->applyServerEvents(events);
    std::int64_t live = 0;
    for (const auto& [id, item] : model) {
        std::string enrichment;
        if (store->fetchEnrichment(id, enrichment) != item.has_value()) std::abort();
        if (!item) continue;
        ++live;
        if (enrichment != item->enrichment) std::abort();
        for (const auto& [key, value] : item->contents) {
            std::string stored;
            if (!store->fetchContent(id, key, stored) || stored != value) std::abort();
        }
    }
    if (store->count() != live) std::abort();

    Store::SearchPathList paths(1);
    paths.add(Store::SearchPath("subject:iu")).add(Store::SearchPath(":iu", "body"));
    (void)store->indexSearch(paths, std::string(text.substr(0, 64)));
    return 0;
}
