#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/EOFException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

constexpr const char* kPeoplePhotoTruncated = "Unexpected end of response data - possibly due to bad coverage";
// The image is read in pieces of this size, so that the memory held grows with the bytes that
// actually arrived, never with a length the reply merely claims.
constexpr int kPeoplePhotoReadPiece = 64 * 1024;

}  // namespace

std::shared_ptr<PeoplePhotoResponse> PeoplePhotoResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<PeoplePhotoResponse>(std::move(request));
}

PeoplePhotoResponse::PeoplePhotoResponse(std::shared_ptr<const Request> request)
    : Response(std::move(request)), mImage(std::make_shared<Image>()) {}

PeoplePhotoResponse::~PeoplePhotoResponse() = default;

void PeoplePhotoResponse::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    // Only the size: the payload is a person's photo.
    KXLOG_DEBUG(KXConsoleCategory::LOG, "PeoplePhotoResponse::initWithPayload(): length: %d",
                static_cast<long long>(length));
    if (length > static_cast<std::size_t>(INT_MAX)) throw BackendErrorException(-1, "Reply too long");
    Unmarshaller reader(reinterpret_cast<const unsigned char*>(data), static_cast<int>(length));
    processResponse(reader);
}

void PeoplePhotoResponse::processResponse(Unmarshaller& reader) {
    try {
        const int status = reader.readInt();
        if (status != 0) {
            const std::string message = reader.readUTF();
            throw BackendErrorException(status, message);
        }
        mText = reader.readUTF();
        const int count = reader.readInt();
        // A negative length would otherwise become a request for an enormous allocation.
        if (count < 0) throw BackendErrorException(-1, "Invalid image length in response");
        auto image = std::make_shared<Image>();
        image->reserve(static_cast<std::size_t>(std::min(count, kPeoplePhotoReadPiece)));
        int remaining = count;
        while (remaining > 0) {
            const int piece = std::min(remaining, kPeoplePhotoReadPiece);
            const std::size_t start = image->size();
            image->resize(start + static_cast<std::size_t>(piece));
            reader.readBytes(image->data() + start, piece);
            remaining -= piece;
        }
        mImage = std::move(image);
    } catch (const EOFException&) {
        throw BackendErrorException(-1, kPeoplePhotoTruncated);
    }
}
