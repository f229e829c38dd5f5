// Fuzz target for the service desk's byte-coded screens: the payload as the ticket view's reply
// hands it over, in a buffer of exactly its size (so a read past it is caught). The result is
// none or a JSON text that reads back.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "src/servicedesk/F2SdskScreenGrammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20) return 0;
    std::unique_ptr<char[]> payload(new char[size ? size : 1]);
    if (size) std::memcpy(payload.get(), data, size);
    const auto json = jsonWithPayload(payload.get(), static_cast<int>(size));
    if (!json) return 0;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(json->data(), json->data() + json->size(), &value, &errors)) std::abort();
    if (!value.isObject()) std::abort();
    return 0;
}
