#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"

namespace F2::News {

// One story image by its id: "23|GETIMAGE|<L>|<id>|CAPTION|4|TRUE" on application 70, cached for
// 30 days; the industry-research form adds "|QJIMAGE|4|TRUE".
class NewsImageRequest : public Request, public std::enable_shared_from_this<NewsImageRequest> {
public:
    static constexpr int APP_ID = 70;
    static constexpr int FUNCTION_ID = 23;

    static std::shared_ptr<NewsImageRequest> createImageRequest(const std::string& imageId, bool industryResearch = false);

    const std::string& imageId() const { return imageId_; }
    bool industryResearch() const { return industryResearch_; }
    std::string bodyText() const;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int cacheRefreshTime() const override { return 2592000; }

private:
    NewsImageRequest(std::string imageId, bool industryResearch)
        : imageId_(std::move(imageId)), industryResearch_(industryResearch) {}
    std::string imageId_;
    bool industryResearch_ = false;
};

// The image reply: status, "DOCNAME", the name, "DOCDATA", the bytes, then optionally "CAPTION" and
// the caption. Failures raise BackendErrorException: -1 "No response from server" (empty),
// -1 "Invalid response" (an unexpected word), the server's status and message, -3 "Bad response"
// (a malformed field) and -4 "Unexpected end of response data - possibly due to bad coverage".
class NewsImageResponse : public Response {
public:
    explicit NewsImageResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    const unsigned char* getBytes() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }
    std::size_t getLength() const { return bytes_.size(); }
    const std::string& imageName() const { return imageName_; }
    const std::string& caption() const { return caption_; }

private:
    std::string bytes_;
    std::string imageName_;
    std::string caption_;
};

}  // namespace F2::News
