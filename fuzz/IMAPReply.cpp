// Fuzz target for the index market map reply (application 153). Whatever the bytes, the reply
// gives its member entries or fails with the transport's exceptions and keeps none; each entry
// takes at least the bytes of its "SECURITY" token.
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "src/markets/IMAP/IMAPRequest.h"
#include "src/markets/IMAP/IMAPResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto request = IMAPRequest::create("ABC");
    auto response = IMAPResponse::create(request);
    try {
        response->initWithPayload(reinterpret_cast<const char*>(data), size, "");
    } catch (const std::exception&) {
        if (!response->getEntries().empty()) std::abort();
        return 0;
    }
    if (response->getEntries().size() * 9 > size) std::abort();
    return 0;
}
