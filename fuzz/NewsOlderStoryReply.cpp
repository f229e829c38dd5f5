// Fuzz target for the older story service's reply (application 75): any bytes either parse or
// raise the backend error of a bad reply (-1 or -4). A parsed reply keeps only images with an id
// and a tag id, attachments of types 0 and 2, and every type-2 attachment also in its own list.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/news/news/NewsArticleRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto request = F2::News::NewsArticleRequest::create("FUZZ", F2::News::NewsArticleRequest::Story);
    F2::News::NewsArticleResponse response(request);
    try {
        response.initWithPayload(reinterpret_cast<const char*>(data), size, "TrSv");
    } catch (const BackendErrorException& e) {
        if (e.errorCode() != -1 && e.errorCode() != -4) std::abort();
        return 0;
    }
    for (const auto& image : response.images) {
        if (image.id.empty() || image.tagId.empty()) std::abort();
    }
    std::size_t typeTwo = 0;
    for (const auto& attachment : response.attachments) {
        if (attachment.type != 0 && attachment.type != 2) std::abort();
        typeTwo += attachment.type == 2 ? 1 : 0;
    }
    if (typeTwo != response.typeTwoAttachments.size()) std::abort();
    if (response.errorFlag != 0 && response.errorFlag != 1) std::abort();
    return 0;
}
