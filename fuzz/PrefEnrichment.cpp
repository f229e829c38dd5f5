// Fuzz target for the preference items of the user's preference queue: the input is an item's
// enrichment text, read as the device "DEVICE-A" sees it. An item that gives a preference must
// give the same preference again from the item this device would write for it, both as a JSON
// tree and through its text.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/TarvoPref/TarvoPrefEnrichment.h"

namespace {

using TarvoPref::TarvoPrefEnrichment;
using TarvoPref::TarvoPrefPreference;

constexpr const char* kPrefFuzzDevice = "DEVICE-A";

bool prefFuzzSame(const TarvoPrefPreference& a, const TarvoPrefPreference& b) {
    return a.prefKey().name == b.prefKey().name && a.prefKey().deviceSpecific == b.prefKey().deviceSpecific &&
           a.prefValue() == b.prefValue() && a.ID() == b.ID() && a.updatedBy() == b.updatedBy() &&
           a.version() == b.version() &&
           (a.updated().secondsSince1970 == b.updated().secondsSince1970 ||
            (a.updated().secondsSince1970 != a.updated().secondsSince1970 &&
             b.updated().secondsSince1970 != b.updated().secondsSince1970));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json::Value item;
    if (!TarvoPrefEnrichment::parse(text, item)) return 0;
    if (!item.isObject()) std::abort();
    const auto preference = TarvoPrefEnrichment::preference(item, "s:item", kPrefFuzzDevice);
    if (!preference) return 0;
    if (preference->prefKey().deviceSpecific && item["device"].asString() != kPrefFuzzDevice) std::abort();

    const Json::Value written = TarvoPrefEnrichment::enrichment(*preference, kPrefFuzzDevice);
    const auto again = TarvoPrefEnrichment::preference(written, "s:item", kPrefFuzzDevice);
    if (!again || !prefFuzzSame(*preference, *again)) std::abort();

    Json::Value reread;
    if (!TarvoPrefEnrichment::parse(platform::JsonSerialization::writeJsonCpp(written), reread)) std::abort();
    const auto fromText = TarvoPrefEnrichment::preference(reread, "s:item", kPrefFuzzDevice);
    if (!fromText || !prefFuzzSame(*preference, *fromText)) std::abort();
    return 0;
}
