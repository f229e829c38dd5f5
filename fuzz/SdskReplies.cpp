// Fuzz target for the service desk's '|' replies: the first byte picks the approval look-up
// (odd) or a status reply (even); the rest is the reply. Failures must be the reply layer's own
// exceptions; a look-up's description must be valid JSON when it is valid UTF-8.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/servicedesk/F2SdskApprTransaction.h"
#include "src/servicedesk/F2SdskTicketTransaction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1 << 20) return 0;
    const char* reply = reinterpret_cast<const char*>(data + 1);
    const int length = static_cast<int>(size - 1);
    if (data[0] & 1) {
        try {
            ByteArrayTokenizer tokenizer(reply, length);
            const auto json = F2SdskApprTransaction::parsePayload(tokenizer);
            if (!json) return 0;
            Json::CharReaderBuilder builder;
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            Json::Value value;
            std::string errors;
            if (!reader->parse(json->data(), json->data() + json->size(), &value, &errors)) std::abort();
        } catch (const KXException&) {
        }
        return 0;
    }
    int reports = 0;
    F2SdskTicketTransaction::reportStatus(reply, static_cast<std::size_t>(length), [&] { ++reports; }, [&](const std::string&) { ++reports; });
    if (reports != 1) std::abort();
    return 0;
}
