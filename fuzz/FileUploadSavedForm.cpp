// Fuzz target for the saved form of an upload (a user default another run wrote): when the bytes
// are a JSON object a document may come back; its sizes are never negative, no more is sent than
// the whole, its state is one of the three a load gives, and its own saved form reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/upload/F2FileUploadDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = platform::JsonSerialization::tryParseJsonCpp(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    const auto document = F2FileUploadDocument::fromJSONObject(*json);
    if (!document) return 0;
    if (document->totalSize() < 0 || document->uploadedSize() < 0 || document->maxSize() < 0) std::abort();
    if (document->uploadedSize() > document->totalSize()) std::abort();
    const int state = document->state();
    if (state != F2FileUploadDocument::NotStarted && state != F2FileUploadDocument::Succeeded &&
        state != F2FileUploadDocument::Failed)
        std::abort();
    const auto again = F2FileUploadDocument::fromJSONObject(document->jsonObject());
    if (!again || again->jsonObject() != document->jsonObject() || again->state() != state) std::abort();
    return 0;
}
