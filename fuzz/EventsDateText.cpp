// Fuzz target for the ISO 8601 texts of event replies: any text is read as a date or refused,
// without failing, and a date read is written back in RFC 3339 form.
#include <cstdint>
#include <string_view>

#include "src/foundation/kxlib/NSDateKXAdditions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto date = NSDateKXAdditions::dateFromISO8601DateString(std::string_view(reinterpret_cast<const char*>(data), size));
    if (date) (void)NSDateKXAdditions::rfc3339DateString(*date);
    return 0;
}
