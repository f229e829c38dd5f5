// Fuzz target for the JSON bridge. Byte 0 holds the reading options (bit 2: fragments allowed);
// the rest is the text. A read either fails with the bridge's error or succeeds with none; what it
// read must write back as JSON and read again to the same value, pass through a JsonCpp tree
// unchanged, and (for an object) through the dictionary additions unchanged.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/datacore/Json/NSDictionaryF2JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned options = data[0] & 7u;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    platform::Error error;
    const auto value = F2JSONSerialization::JSONObjectWithData(text, options, &error);
    if (!value) {
        if (error.domain != F2JSONSerialization::kErrorDomain) std::abort();
        return 0;
    }
    if (!error.domain.empty()) std::abort();
    if (!(options & F2JSONSerialization::kReadingAllowFragments) && !value->isArray() && !value->isDictionary())
        std::abort();

    // Read JSON always has a JSON form, and the same value comes back from it.
    for (unsigned writing : {0u, unsigned(F2JSONSerialization::kWritingPrettyPrinted)}) {
        platform::Error writeError;
        const auto written = F2JSONSerialization::stdStringWithJSONObject(*value, writing, &writeError);
        if (!written || !writeError.domain.empty()) std::abort();
        platform::Error rereadError;
        const auto reread = F2JSONSerialization::JSONObjectWithData(
            *written, F2JSONSerialization::kReadingAllowFragments, &rereadError);
        if (!reread || !(*reread == *value)) std::abort();
    }

    platform::Error treeError;
    const Json::Value tree = F2JSONSerialization::jsonValueWithJSONObject(*value, 0, &treeError);
    if (!treeError.domain.empty()) std::abort();
    platform::Error backError;
    const auto back =
        F2JSONSerialization::JSONObjectWithJsonValue(tree, F2JSONSerialization::kReadingAllowFragments, &backError);
    if (!back || !(*back == *value)) std::abort();

    const auto dictionary = NSDictionaryF2JsonValue::f2FromJsonValue(tree);
    if (dictionary.has_value() != value->isDictionary()) std::abort();
    if (dictionary) {
        if (!(*dictionary == *value)) std::abort();
        Json::Value object;
        NSDictionaryF2JsonValue::f2ToJsonValue(*dictionary, object);
        if (!(object == tree)) std::abort();
    }
    return 0;
}
