// Fuzz target for the story image reply ("0|DOCNAME|<L>|<name>|DOCDATA|<L>|<bytes>|[CAPTION|<L>|
// <caption>|]"): any bytes either parse or raise a backend error, never anything else. A parsed
// image hands out exactly its byte count and turns into an encoded image whose Base64 text has the
// length those bytes encode to.
#include <cstdint>
#include <cstdlib>

#include "src/foundation/kxcpplib/Base64.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/news/Model/Fetcher/F2NewsImageFetcher.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/news/NewsImageRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto request = F2::News::NewsImageRequest::createImageRequest("FUZZ");
    F2::News::NewsImageResponse response(request);
    try {
        response.initWithPayload(reinterpret_cast<const char*>(data), size, "TrSv");
    } catch (const BackendErrorException&) {
        return 0;
    }
    if (response.getLength() > size) std::abort();
    const auto image = F2NewsImageFetcher::newsImageFromImageResponse(response, "FUZZ");
    if (image.rawData.size() != response.getLength()) std::abort();
    if (image.encodedImageData.size() != Kestrolan::Base64::encodedLength(response.getLength())) std::abort();
    return 0;
}
