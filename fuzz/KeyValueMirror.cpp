// Fuzz target for the key-value store's mirrors: the input is a mirrored context's text as
// another device wrote it. A text that decodes must give a dictionary whose text form is
// deterministic and decodes to a dictionary of the same text form (compared as text: a NaN is
// not equal to itself).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto content = F2KeyValueStore::decodeContent(text);
    if (!content) return 0;
    if (!content->isDictionary()) std::abort();
    const std::string encoded = F2KeyValueStore::encodeContent(*content);
    if (encoded != F2KeyValueStore::encodeContent(*content)) std::abort();
    const auto again = F2KeyValueStore::decodeContent(encoded);
    if (!again) std::abort();
    if (F2KeyValueStore::encodeContent(*again) != encoded) std::abort();
    return 0;
}
