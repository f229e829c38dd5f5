#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;
struct GatewayFrame;
struct Reply;
struct SessionInfo;

// Demo services of the request classes that several features share:
//
// - People photo (kPhotoApplicationId): a binary request (kind 3, photo id as 64 bits, width,
//   height, a flag byte) answered with status 0, the text "photo <id>", and a portrait PNG
//   (kDemoPhoto), or the bytes set for that id with setPhoto. Photo id 0 answers status 7 with
//   "Photo not found"; a body that is not the 21-byte request answers status 1 with "Bad photo
//   request".
// - Directory (kDirectoryApplicationId): "4|0" answers the privilege ("1" by default, see
//   setPrivileged); "<kind>|<person id>" answers a demo profile XML document for that person,
//   under the by-id path for kind 2 and the by-UUID path otherwise. Person id 0 answers a
//   document without a record; 4343 the contact card's directory person (OFFC, CELL and HOME
//   numbers, an alternative name, "OUT: Holiday" with code "H"); 4344 another person's record.
// - Application 70 (kBookmarkApplicationId) dispatches '|' bodies by their leading function id:
//   the story bookmark (kBookmarkFunctionId) records the body, keeps the set of bookmarked story
//   ids ("SUID", cleared by "DELETE|3|YES") and answers "0|", or nothing while answering is off;
//   other services add their functions with setFunctionHandler; an unknown function answers
//   "1|Unknown function|".
// - Application 140 (kHelpDeskApplicationId) dispatches its '|' bodies the same way, to the
//   functions other services add with setHelpDeskFunctionHandler; an unknown function answers
//   "1|Unknown function|".
// - Portfolio session close (kPortfolioApplicationId): records the body and answers "0|".
// - Application 12345 (kAttachmentApplicationId) dispatches its JSON service requests by their
//   service name ("WQS-Service" "name"): the names other services add with setServiceNameHandler
//   ("mobflysv" the flights', "mobpplsv" the people's) go to them; "MobAttSv" (kDownloadSessionService)
//   is the download session service, answered by the session answer installed
//   (setDownloadSessionHandler: the document server's, where there is one) or else by the built-in
//   one: "CreateDownloadSession" with "uuid" (number) and "deviceId" (text) answers
//   {"CreateDownloadSessionResponse":{"downloadLocation":...,"userInfo":{"sessionId":...}}}.
//   Any other request (another name, no name, no JSON) answers
//   {"ErrorResponse":{"code":22,"message":"Bad request"}}.
class SharedRequestServices : public std::enable_shared_from_this<SharedRequestServices> {
public:
    static constexpr std::int32_t kBookmarkApplicationId = 70;
    static constexpr int kBookmarkFunctionId = 22;
    static constexpr std::int32_t kPhotoApplicationId = 110;
    static constexpr std::int32_t kDirectoryApplicationId = 121;
    static constexpr std::int32_t kHelpDeskApplicationId = 140;
    static constexpr std::int32_t kPortfolioApplicationId = 154;
    static constexpr std::int32_t kAttachmentApplicationId = 12345;
    static constexpr const char* kDownloadSessionService = "MobAttSv";
    // Where the download sessions point.
    static constexpr const char* kDownloadLocation = "https://localhost/attachments/download";

    // The demo photo: a neutral portrait placeholder (PNG, 120 x 120).
    static const std::vector<std::uint8_t>& demoPhoto();

    // Installs the handlers on `gateway`; they hold the services weakly.
    static std::shared_ptr<SharedRequestServices> install(TestGateway& gateway);

    // Application 70's requests of `functionId` go to `answer` (on the gateway's thread; it must
    // not call back into these services' scripting).
    using FunctionAnswer = std::function<std::optional<Reply>(const GatewayFrame& request, const SessionInfo& session)>;
    void setFunctionHandler(int functionId, FunctionAnswer answer);
    // Application 140's requests of `functionId` go to `answer` (the same rules).
    void setHelpDeskFunctionHandler(int functionId, FunctionAnswer answer);
    // Application 12345's requests of the service `name` go to `answer` (the same rules); none
    // removes the name.
    void setServiceNameHandler(const std::string& name, FunctionAnswer answer);
    // The download session service's answer in place of the built-in one; none puts it back.
    void setDownloadSessionHandler(FunctionAnswer answer);
    // The service name of a JSON service request body; none when it has none.
    static std::optional<std::string> serviceName(const std::string& body);

    void setPrivileged(bool privileged);
    // The bytes a photo id is answered with from now on, in place of the demo portrait (a JPEG,
    // say, or bytes that are no picture).
    void setPhoto(std::int64_t photoId, std::vector<std::uint8_t> bytes);
    void setBookmarkAnswering(bool answering);

    // Bodies received, in order of arrival.
    std::vector<std::string> bookmarkRequests() const;
    std::vector<std::string> portfolioRequests() const;
    std::vector<std::string> directoryRequests() const;
    // Photo requests received (application 110).
    std::size_t photoRequests() const;
    // Story ids bookmarked now.
    std::set<std::string> bookmarkedStories() const;
    // Session ids handed out, in order.
    std::vector<std::string> downloadSessions() const;

    struct Passkey;
    explicit SharedRequestServices(const Passkey&);

private:
    mutable std::mutex mSharedServicesMutex;  // guards every field below
    bool mPrivileged = true;
    bool mBookmarkAnswering = true;
    std::vector<std::string> mBookmarkRequests;
    std::vector<std::string> mPortfolioRequests;
    std::vector<std::string> mDirectoryRequests;
    std::set<std::string> mBookmarkedStories;
    std::vector<std::string> mDownloadSessions;
    std::size_t mPhotoRequests = 0;
    std::map<std::int64_t, std::vector<std::uint8_t>> mPhotos;
    std::map<int, FunctionAnswer> mFunctionHandlers;
    std::map<int, FunctionAnswer> mHelpDeskFunctionHandlers;
    std::map<std::string, FunctionAnswer> mServiceNameHandlers;
    FunctionAnswer mDownloadSessionHandler;
};

}  // namespace testgateway
