#pragma once

#include <vector>

#include "src/datacore/TarvoQ/Store.h"

namespace Json {
class Value;
}

namespace Tarvo::Q {

// Reads the server's events out of a queue reply ("events": [{"op": "put"|"erase", "id",
// "enrichment", "contents"}], docs/tarvoq.md). The reply comes from outside: entries that are not
// objects, have no string "op" or a non-empty string "id", or name another operation are skipped;
// a put's enrichment that is not a string counts as empty, and content entries that are not
// strings are left out. Anything but an array gives no events. Never throws.
class ServerEvents {
public:
    ServerEvents() = delete;
    static std::vector<Store::Event> fromJson(const Json::Value& events);
};

}  // namespace Tarvo::Q
