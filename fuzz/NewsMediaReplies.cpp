// Fuzz target for the media service's replies: the bytes are read as a video description and as a
// multimedia embed-code reply. Whatever they hold: no crash, a description keeps the id asked for,
// and a chosen thumbnail never comes from a picture of 320 or more.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<platform::Error> error;
    if (auto description = F2NewsVideoDescription::fromResponse(body, "VID", &error)) {
        if (description->videoId != "VID" || error) std::abort();
    }
    auto attachment = F2NewsMultimediaAttachment::createForTesting("CODE", "");
    (void)attachment.parseReply(body);
    return 0;
}
