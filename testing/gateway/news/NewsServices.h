#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testgateway {

class TestGateway;
class SharedRequestServices;

// Demo news services over the demo corpus of docs/news.md.
//
// Story service (kStoryApplicationId):
// - {"getStoryRequest":{"suid":...}} answers {"getStoryResponse":{...}} for a story of the
//   corpus; {"error":"Not privileged for this story"} for the restricted story; {"error":"Story
//   not found"} for any other suid.
// - {"markAsReadRequest":{"suid":...}} records the suid as read by the session's user and answers
//   exactly {"markAsReadResponse":{}}.
// - Anything else answers {"error":"Bad request"}.
// Older story service (kOlderStoryApplicationId):
// - {"getCompleteStoryRequest":{"suid":...}} answers {"getCompleteStoryResponse":{...}} for a story
//   of the corpus, the same refusals as the story service otherwise;
// - {"markAsReadRequest":{"suid":...,"type":...}} records the read as above, with its type ("QJ"
//   for an industry-research exhibit).
// Story images (application 70, function kImageFunctionId, registered with registerFunctions):
// "23|GETIMAGE|<L>|<id>|CAPTION|4|TRUE" answers "0|DOCNAME|<L>|<name>|DOCDATA|<L>|<bytes>|" and,
// when the image has one, "CAPTION|<L>|<caption>|"; an unknown image answers "7|Image not found|".
// Scripting: setStoryMode answers nothing (Silent), the gateway's error reply (Error) or a reply
// that is no JSON (NotJson) instead of the normal answer, on both story services and the images.
class NewsServices : public std::enable_shared_from_this<NewsServices> {
public:
    static constexpr std::int32_t kListApplicationId = 71;
    static constexpr std::int32_t kStoryApplicationId = 345;
    static constexpr std::int32_t kOlderStoryApplicationId = 75;
    static constexpr int kImageFunctionId = 23;
    // Images of the corpus: one with a caption, one without.
    static constexpr const char* kCaptionedImageId = "IMG-DEMO-1";
    static constexpr const char* kPlainImageId = "IMG-DEMO-2";
    // Stories of the corpus.
    static constexpr const char* kMarketStorySuid = "NEWSDEMO0001";
    static constexpr const char* kLinksStorySuid = "NEWSDEMO0002";
    static constexpr const char* kRestrictedStorySuid = "NEWSDEMO0099";

    enum class Mode { Answer, Silent, Error, NotJson };

    // Installs the handlers on `gateway`; they hold the services weakly.
    static std::shared_ptr<NewsServices> install(TestGateway& gateway);
    // Adds the news functions of application 70 to its dispatcher.
    void registerFunctions(SharedRequestServices& shared);
    // Services not bound to a gateway (their answers only).
    static std::shared_ptr<NewsServices> create();

    void setStoryMode(Mode mode);
    // Story suids asked for on the gateway, in order of arrival (whatever the mode).
    std::vector<std::string> storyRequests() const;
    // Image ids asked for, in order of arrival.
    std::vector<std::string> imageRequests() const;
    // Suids the user marked read, in reading order (each once, at its latest read).
    std::vector<std::string> readingOrder(const std::string& user) const;
    // Suids the user marked read.
    std::set<std::string> readStories(const std::string& user) const;
    // The "type" of the user's latest read mark of the story (empty without one or without a type).
    std::string readType(const std::string& user, const std::string& suid) const;

    struct Passkey;
    explicit NewsServices(const Passkey&);

    // The story service's answer to one request body (for the handler and the fuzz seeds).
    std::string answerStoryRequest(const std::string& body, const std::string& user);
    std::string answerOlderStoryRequest(const std::string& body, const std::string& user);
    // The image service's answer to one '|' body.
    static std::string answerImageRequest(const std::string& body);
    // The bytes of a corpus image (empty for an unknown id).
    static std::string demoImageBytes(const std::string& imageId);

private:
    mutable std::mutex newsServicesMutex_;  // guards every field below
    Mode storyMode_ = Mode::Answer;
    std::vector<std::string> storyRequests_;
    std::vector<std::string> imageRequests_;
    std::set<std::pair<std::string, std::string>> readStories_;  // (user, suid)
    std::map<std::string, std::vector<std::string>> readingOrder_;  // user -> suids, last read last
    std::map<std::pair<std::string, std::string>, std::string> readTypes_;  // (user, suid) -> latest "type"

    // Under newsServicesMutex_.
    void recordRead(const std::string& user, const std::string& suid);
};

}  // namespace testgateway
