/*
 * Turns the server's JSON events into Store events, keeping their order, so that of two events for
 * one id the later is applied last. A bad entry is dropped alone and the rest still go through.
 */
#include "src/datacore/TarvoQ/ServerEvents.h"

#include <json/json.h>

#include <utility>

namespace Tarvo::Q {

std::vector<Store::Event> ServerEvents::fromJson(const Json::Value& events) {
    std::vector<Store::Event> result;
    if (!events.isArray()) return result;
    for (const auto& entry : events) {
        // The object check comes first because JsonCpp does not allow a lookup by name on other
        // types such as strings; a missing member reads as null and fails `isString`.
        if (!entry.isObject() || !entry["id"].isString() || !entry["op"].isString()) continue;
        Store::Event event;
        event.id = entry["id"].asString();
        if (event.id.empty()) continue;
        const std::string op = entry["op"].asString();
        if (op == "erase") {
            event.kind = Store::Event::Kind::Erase;
        } else if (op == "put") {
            event.kind = Store::Event::Kind::AddOrUpdate;
            event.enrichment = entry["enrichment"].isString() ? entry["enrichment"].asString() : std::string();
            const Json::Value& contents = entry["contents"];
            if (contents.isObject()) {
                for (const auto& key : contents.getMemberNames()) {
                    if (contents[key].isString()) event.contents.emplace_back(key, contents[key].asString());
                }
            }
        } else {
            continue;
        }
        result.push_back(std::move(event));
    }
    return result;
}

}  // namespace Tarvo::Q
