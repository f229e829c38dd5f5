#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"

class ByteBuffer;
class NewsArticleSummary;

namespace F2::News {

// One story from the older JSON story service (application 75): {"getCompleteStoryRequest":{...}},
// or the persistent {"markAsReadRequest":{"suid":...[,"type":...]}} of the same service. Story
// replies are cached without going stale, under a key that leaves out the auto-download flag.
class NewsArticleRequest : public Request, public std::enable_shared_from_this<NewsArticleRequest> {
public:
    static constexpr int APP_ID = 75;
    enum RequestType { Story = 0, AutoDownloadStory = 1, MarkAsRead = 2 };

    static std::shared_ptr<NewsArticleRequest> create(const std::string& storyId, RequestType type, bool wireId = false,
                                                      bool plainText = false, const std::string& typeText = {});

    const std::string& getUrl() const { return storyId_; }
    RequestType requestType() const { return type_; }
    // Writes the JSON body, with or without the auto-download member.
    void makeAStupidByteBuffer(ByteBuffer& buffer, bool withAutoDownload) const;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return type_ != MarkAsRead; }
    int cacheRefreshTime() const override { return -1; }
    bool isPersistent() const override { return type_ == MarkAsRead; }
    std::string getPersistentRequestType() const override { return "NEWS"; }
    bool responseObjectMemoryCachable() const override { return false; }
    std::string getCachedRequestString(const std::string& serverType) const override;

protected:
    NewsArticleRequest(std::string storyId, RequestType type, bool wireId, bool plainText, std::string typeText);

private:
    std::string storyId_;
    RequestType type_;
    bool wireId_;
    bool plainText_;
    std::string typeText_;
};

// The older story reply. A reply without "getCompleteStoryResponse" is no exception: it sets the
// error flag and keeps the server's "error" text. A reply that is no JSON raises
// BackendErrorException (-1), one with a member of the wrong type (-4).
class NewsArticleResponse : public Response {
public:
    struct AttachmentBase {
        std::string id;
        std::string tagId;
    };
    struct Attachment : AttachmentBase {
        int type = 0;
        std::string description;
    };
    struct ImageAttachment : AttachmentBase {
        std::string caption;
    };
    struct Link {
        std::string id;
        std::string text;
        std::string tagId;
    };
    struct WireClassAttributes {
        bool isNSERelease = false;
        bool isContentTransferable = false;
        bool isEditSource = false;
        bool isClickableHeadline = false;
        bool isEmbeddedLinks = false;
        bool isKXNews = false;
        bool isServeFromWeb = false;
        bool isDisplayControl = false;
        bool isDisplayBrowser = false;
        bool isEmbargo = false;
        bool isPressRelease = false;
        bool isPPV = false;
    };

    explicit NewsArticleResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    void processResponse(const char* begin, const char* end);

    const std::string& articleAsHtml() const { return storyHtml; }

    std::string headline;
    std::string storyHtml;
    std::vector<Attachment> attachments;
    std::vector<ImageAttachment> images;
    std::vector<Attachment> typeTwoAttachments;
    std::int32_t timestamp = 0;
    std::string wireMnemonic;
    std::int32_t wireId = 0;
    bool isOwnDeskExclusive = false;
    std::vector<Link> links;
    std::int32_t errorFlag = 0;
    std::string errorMessage;
    bool isQJ = false;
    WireClassAttributes wireClassAttributes;
};

}  // namespace F2::News

// The older headline screens' story request: the story request above, keeping the older summary
// it was made for (none for the id-only form). Body, caching and persistence are the base's.
class NewsArticleRequest : public F2::News::NewsArticleRequest {
public:
    // For the story whose id is the summary's link.
    static std::shared_ptr<NewsArticleRequest> createNewsArticleRequest(const std::shared_ptr<NewsArticleSummary>& summary,
                                                                        RequestType type, bool wireId, bool plainText,
                                                                        const std::string& typeText);
    static std::shared_ptr<NewsArticleRequest> createNewsArticleRequest(const std::string& storyId, RequestType type,
                                                                        bool wireId, bool plainText, const std::string& typeText);

    const std::shared_ptr<NewsArticleSummary>& summary() const { return summary_; }
    std::shared_ptr<Response> createResponse() const override;

private:
    NewsArticleRequest(std::shared_ptr<NewsArticleSummary> summary, std::string storyId, RequestType type, bool wireId,
                       bool plainText, std::string typeText);
    std::shared_ptr<NewsArticleSummary> summary_;
};

// The older screens' story reply: the base's, parsed by the base.
class NewsArticleResponse : public F2::News::NewsArticleResponse {
public:
    using F2::News::NewsArticleResponse::NewsArticleResponse;
};
