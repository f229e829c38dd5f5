#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Response.h"

class Unmarshaller;

// The photo reply: a status (with the server's message when it is not 0), a text, then the image
// bytes counted by a 32-bit length. The image is handed as it is to the platform's image decoder.
class PeoplePhotoResponse : public Response {
public:
    using Image = std::vector<std::uint8_t>;

    static std::shared_ptr<PeoplePhotoResponse> create(std::shared_ptr<const Request> request);
    explicit PeoplePhotoResponse(std::shared_ptr<const Request> request);
    ~PeoplePhotoResponse() override;

    // Raises BackendErrorException: -1 "No response from server" for an empty payload; the
    // server's status and message; -1 with the coverage message for a reply that ends early; -1
    // "Invalid image length in response" for a negative image length.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    // Reads the reply from the reader (as initWithPayload does over the whole payload).
    virtual void processResponse(Unmarshaller& reader);

    // The image bytes; empty until a reply is parsed.
    std::shared_ptr<const Image> image() const { return mImage; }
    const std::string& text() const { return mText; }

private:
    std::shared_ptr<const Image> mImage;
    std::string mText;
};
