/*
 * Answers several small services on a test gateway with fixed or test-chosen data: photos, a
 * person directory, story bookmarks, numbered functions, portfolio calls and download sessions.
 * install registers one handler per application id, and they share one object that records
 * requests and holds what the test has set. A mutex guards that object. Handlers copy a
 * test-supplied answer under the lock and run it after release, so such an answer may itself call
 * the setters and getters here. The free helper functions build the bytes, XML and JSON of the
 * replies.
 */
#include "testing/gateway/SharedRequestServices.h"

#include "testing/gateway/DemoPictures.h"
#include "testing/gateway/GatewayJson.h"

#include <json/json.h>

#include <optional>
#include <string_view>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// Defined only in this file, which keeps the constructor that std::make_shared needs out of reach
// for other code.
struct SharedRequestServices::Passkey {};

namespace {

std::vector<std::uint8_t> sharedServicesBytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

Reply sharedServicesReply(std::vector<std::uint8_t> payload) {
    Reply reply;
    reply.payload = std::move(payload);
    return reply;
}

// Writes the highest byte first, so 988 becomes 00 00 03 DC. The unsigned cast keeps the bits of a
// negative value: -1 gives FF FF FF FF.
void sharedServicesPutInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Writes the length as two bytes, high one first, then the text, so "Photo not found" is preceded
// by 00 0F. The length counts bytes, not characters, and callers must keep it within 65535.
void sharedServicesPutUtf(std::vector<std::uint8_t>& out, const std::string& text) {
    out.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A failure ends after the message, without the photo size and bytes that close a good reply.
std::vector<std::uint8_t> sharedServicesPhotoFailure(std::int32_t status, const std::string& message) {
    std::vector<std::uint8_t> out;
    sharedServicesPutInt(out, status);
    sharedServicesPutUtf(out, message);
    return out;
}

std::vector<std::uint8_t> sharedServicesPhotoReply(const std::vector<std::uint8_t>& body,
                                                   const std::map<std::int64_t, std::vector<std::uint8_t>>& photos) {
    // The exact size also guarantees that bytes 4 to 11, read below, exist.
    if (body.size() != 21) return sharedServicesPhotoFailure(1, "Bad photo request");
    std::int64_t photoId = 0;
    // The id is eight bytes, highest first: an id ending in 03 DC gives 3, then 3 * 256 + 220 =
    // 988. The shift is done unsigned to keep clear of signed overflow.
    for (std::size_t i = 4; i < 12; ++i) photoId = static_cast<std::int64_t>((static_cast<std::uint64_t>(photoId) << 8) | body[i]);
    if (photoId == 0) return sharedServicesPhotoFailure(7, "Photo not found");
    std::vector<std::uint8_t> out;
    sharedServicesPutInt(out, 0);
    sharedServicesPutUtf(out, "photo " + std::to_string(photoId));
    // A photo set by the test wins, and any other nonzero id gets the demo photo, so "not found"
    // is left to id 0.
    const auto own = photos.find(photoId);
    const auto& photo = own != photos.end() ? own->second : SharedRequestServices::demoPhoto();
    sharedServicesPutInt(out, static_cast<std::int32_t>(photo.size()));
    out.insert(out.end(), photo.begin(), photo.end());
    return out;
}

// Kind 2 names the elements for a lookup by ID, every other kind for one by UUID. Person "0" gets
// no detail but still status 0, so a caller has to look for the detail element, not the status, to
// know whether someone was found.
std::string sharedServicesProfileXml(int kind, const std::string& personId) {
    const std::string operation = kind == 2 ? "GetFONDetailByID" : "GetFONDetailByUUID";
    const std::string inner = kind == 2 ? "getFONDetailByIDResponse" : "getFONDetailByUUIDResponse";
    std::string detail;
    if (personId == "4343") {
        // The contact card's directory person: three numbers, an alternative name, out of office.
        detail = "<detail><ID>4343</ID><UUID>4343</UUID><PictureID>988</PictureID>"
                 "<FirstName>Bea</FirstName><LastName>Baker</LastName><AltLastName>Baker-Roux</AltLastName>"
                 "<OfficeDescription>Loopback Tower, floor 9</OfficeDescription><ManagerName>Grace Demo</ManagerName>"
                 "<ManagerNameID>42</ManagerNameID><Department>Rates Sales</Department><Badge>OUT: Holiday</Badge>"
                 "<OUTCode>H</OUTCode><EmailAddress>bea.baker@example.invalid</EmailAddress>"
                 "<PhoneNumbers><Type>OFFC</Type><Number>+44 20 7946 0101</Number></PhoneNumbers>"
                 "<PhoneNumbers><Type>CELL</Type><Number>+44 7700 900101</Number></PhoneNumbers>"
                 "<PhoneNumbers><Type>HOME</Type><Number>+44 20 7946 0999</Number></PhoneNumbers></detail>";
    } else if (personId == "4344") {
        // An id the directory answers with another person's record.
        detail = "<detail><ID>9999</ID><UUID>9999</UUID><FirstName>Other</FirstName><LastName>Person</LastName>"
                 "<OfficeDescription>Somewhere else</OfficeDescription></detail>";
    } else if (personId != "0") {
        // Every remaining id gets the same person with the id written into ID, UUID and Badge:
        // "77" comes back with the badge "B-77", so a test can tell which request was answered.
        detail = "<detail>"
                 "<ID>" + personId + "</ID>"
                 "<UUID>" + personId + "</UUID>"
                 "<PictureID>987</PictureID>"
                 "<FirstName>Ada</FirstName>"
                 "<LastName>Demo</LastName>"
                 "<OfficeDescription>Loopback Tower, floor 7</OfficeDescription>"
                 "<ManagerName>Grace Demo</ManagerName>"
                 "<ManagerNameID>42</ManagerNameID>"
                 "<DeptCode>ENG</DeptCode>"
                 "<DeptCodeDescription>Engineering</DeptCodeDescription>"
                 "<Department>Client Engineering</Department>"
                 "<DepartmentID>314</DepartmentID>"
                 "<Badge>B-" + personId + "</Badge>"
                 "<OUTCode>IN</OUTCode>"
                 "<EmailAddress>ada.demo@example.invalid</EmailAddress>"
                 "<PhoneNumbers><Type>Office</Type><Number>+1 555 0100</Number></PhoneNumbers>"
                 "<PhoneNumbers><Type>Mobile</Type><Number>+1 555 0199</Number></PhoneNumbers>"
                 "</detail>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<FONServicePortTypeResponse><" + operation + "><Response><" + inner + ">" + detail +
           "<status>0</status></" + inner + "></Response></" + operation + "></FONServicePortTypeResponse>";
}

// Reads the bookmark body "22|" then pairs of a name and a counted value
// ("CMD|10|BKMK_STORY|SUID|4|2ABC|DELETE|3|YES|") into the bookmark set.
void sharedServicesApplyBookmark(const std::string& body, std::set<std::string>& bookmarked) {
    // Every return in this function comes before the set is touched, so a body that breaks off or
    // has a bad count changes nothing, even if its first pairs were good.
    if (body.rfind("22|", 0) != 0) return;
    std::size_t at = 3;
    std::string story;
    bool remove = false;
    while (at < body.size()) {
        const std::size_t nameEnd = body.find('|', at);
        if (nameEnd == std::string::npos) return;
        const std::string name = body.substr(at, nameEnd - at);
        const std::size_t countEnd = body.find('|', nameEnd + 1);
        if (countEnd == std::string::npos) return;
        const std::string countText = body.substr(nameEnd + 1, countEnd - nameEnd - 1);
        // With one to six digits and nothing else, std::stoul can't throw and the sums below can't
        // overflow.
        if (countText.empty() || countText.size() > 6 || countText.find_first_not_of("0123456789") != std::string::npos) return;
        const std::size_t count = std::stoul(countText);
        // The count decides where the value ends, so a value may itself contain bars. The bar
        // after it must lie inside the body.
        if (countEnd + 1 + count >= body.size() || body[countEnd + 1 + count] != '|') return;
        const std::string value = body.substr(countEnd + 1, count);
        if (name == "SUID") story = value;
        if (name == "DELETE") remove = value == "YES";
        // Skips the bar after the count, the value and its closing bar. With "22|" in front of the
        // example above, CMD starts at 3 and the bar after its count is at 9, so the next name
        // starts at 9 + 2 + 10 = 21, the S of SUID.
        at = countEnd + 2 + count;
    }
    // Decided after the loop, because DELETE may come before or after SUID. Adding a story twice
    // or removing an absent one leaves the set as it was.
    if (remove) bookmarked.erase(story);
    else bookmarked.insert(story);
}

// Gives a shared null value when the name is missing or value is not an object, so lookups can be
// chained through absent levels. The result may point into value, which must outlive it.
const Json::Value& sharedServicesMember(const Json::Value& value, const std::string& name) {
    static const Json::Value kMissing;
    if (!value.isObject()) return kMissing;
    const Json::Value* member = value.find(name.data(), name.data() + name.size());
    return member ? *member : kMissing;
}

std::vector<std::uint8_t> sharedServicesJson(const Json::Value& value) {
    return sharedServicesBytes(GatewayJson::write(value));
}

}  // namespace

const std::vector<std::uint8_t>& SharedRequestServices::demoPhoto() {
    // Built once on first use and kept until the program ends, so the reference stays valid.
    // portrait() is called twice, and both calls must refer to the same sequence for the iterators
    // to form a range.
    static const std::vector<std::uint8_t> photo(DemoPictures::portrait().begin(), DemoPictures::portrait().end());
    return photo;
}

SharedRequestServices::SharedRequestServices(const Passkey&) {}

std::shared_ptr<SharedRequestServices> SharedRequestServices::install(TestGateway& gateway) {
    auto services = std::make_shared<SharedRequestServices>(Passkey{});
    gateway.setServiceHandler(
        kPhotoApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            // Copied under the lock, so a setPhoto during the reply can't alter the bytes being
            // read. The request is counted before its body is checked, so malformed ones count
            // too.
            std::map<std::int64_t, std::vector<std::uint8_t>> photos;
            {
                std::lock_guard lock(self.mSharedServicesMutex);
                ++self.mPhotoRequests;
                photos = self.mPhotos;
            }
            return sharedServicesReply(sharedServicesPhotoReply(request.body, photos));
        });

    gateway.setServiceHandler(
        kDirectoryApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            const std::string body = request.bodyText();
            bool privileged = true;
            {
                std::lock_guard lock(self.mSharedServicesMutex);
                self.mDirectoryRequests.push_back(body);
                privileged = self.mPrivileged;
            }
            // Matched as a whole before the body is split, because this asks for the privilege and
            // not for a person. The answer is a bare digit, not XML.
            if (body == "4|0") return sharedServicesReply(sharedServicesBytes(privileged ? "1" : "0"));
            const std::size_t bar = body.find('|');
            if (bar == std::string::npos) return sharedServicesReply(sharedServicesBytes("<error>Bad request</error>"));
            // "2|77" is a lookup of person 77 by ID. Text that is no number gives 0 and so counts
            // as a lookup by UUID.
            const int kind = std::atoi(body.substr(0, bar).c_str());
            return sharedServicesReply(sharedServicesBytes(sharedServicesProfileXml(kind, body.substr(bar + 1))));
        });

    gateway.setServiceHandler(
        kBookmarkApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            const std::string body = request.bodyText();
            const std::size_t bar = body.find('|');
            const std::string function = body.substr(0, bar);
            // At most five digits, which fit an int. "41|x" gives 41, while "41", "x|1" and
            // "123456|" all give -1.
            const bool numeric = !function.empty() && function.size() < 6 &&
                                 function.find_first_not_of("0123456789") == std::string::npos;
            const int functionId = numeric && bar != std::string::npos ? std::atoi(function.c_str()) : -1;
            if (functionId != kBookmarkFunctionId) {
                FunctionAnswer answer;
                {
                    std::lock_guard lock(self.mSharedServicesMutex);
                    const auto found = self.mFunctionHandlers.find(functionId);
                    if (found != self.mFunctionHandlers.end()) answer = found->second;
                }
                // Also reached when the stored handler is empty, so setting an empty one has the
                // effect of removing it.
                if (!answer) return sharedServicesReply(sharedServicesBytes("1|Unknown function|"));
                return answer(request, session);
            }
            std::lock_guard lock(self.mSharedServicesMutex);
            self.mBookmarkRequests.push_back(body);
            // The request is already recorded, but the bookmarks stay as they were and no reply
            // goes out.
            if (!self.mBookmarkAnswering) return std::nullopt;
            sharedServicesApplyBookmark(body, self.mBookmarkedStories);
            return sharedServicesReply(sharedServicesBytes("0|"));
        });

    gateway.setServiceHandler(
        kHelpDeskApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            const std::string body = request.bodyText();
            const std::size_t bar = body.find('|');
            const std::string function = body.substr(0, bar);
            const bool numeric = !function.empty() && function.size() < 6 &&
                                 function.find_first_not_of("0123456789") == std::string::npos;
            // Reads the number as the bookmark service does but looks in a separate map, so the
            // same number can have different handlers in the two services.
            const int functionId = numeric && bar != std::string::npos ? std::atoi(function.c_str()) : -1;
            FunctionAnswer answer;
            {
                std::lock_guard lock(self.mSharedServicesMutex);
                const auto found = self.mHelpDeskFunctionHandlers.find(functionId);
                if (found != self.mHelpDeskFunctionHandlers.end()) answer = found->second;
            }
            if (!answer) return sharedServicesReply(sharedServicesBytes("1|Unknown function|"));
            return answer(request, session);
        });

    gateway.setServiceHandler(
        kPortfolioApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            std::lock_guard lock(self.mSharedServicesMutex);
            self.mPortfolioRequests.push_back(request.bodyText());
            return sharedServicesReply(sharedServicesBytes("0|"));
        });

    gateway.setServiceHandler(
        kAttachmentApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            const std::string body = request.bodyText();
            // The answer is picked in three steps: a handler set for this service name, then the
            // download-session handler if that is the service, then the built-in answer below.
            const auto name = serviceName(body);
            FunctionAnswer named;
            {
                std::lock_guard lock(self.mSharedServicesMutex);
                if (name) {
                    if (const auto found = self.mServiceNameHandlers.find(*name); found != self.mServiceNameHandlers.end())
                        named = found->second;
                    else if (*name == kDownloadSessionService)
                        named = self.mDownloadSessionHandler;
                }
            }
            // A test's own answer leaves here, so the sessions it hands out don't appear in
            // downloadSessions().
            if (named) return named(request, session);
            const Json::Value parsed = GatewayJson::parse(body).value_or(Json::Value());
            if (!name || *name != kDownloadSessionService) {
                Json::Value refusal(Json::objectValue);
                refusal["ErrorResponse"]["code"] = 22;
                refusal["ErrorResponse"]["message"] = "Bad request";
                return sharedServicesReply(sharedServicesJson(refusal));
            }
            // These references point into parsed, which therefore has to stay a named local.
            const Json::Value& call = sharedServicesMember(sharedServicesMember(parsed, "WQS-Service"), "request");
            const Json::Value& parameter = sharedServicesMember(call, "parameter");
            // Checks the types of uuid and deviceId, not their values. A missing member reads as
            // null and fails its test.
            const bool valid = sharedServicesMember(call, "name") == "CreateDownloadSession" &&
                               sharedServicesMember(parameter, "uuid").isIntegral() &&
                               sharedServicesMember(parameter, "deviceId").isString();
            Json::Value answer(Json::objectValue);
            if (!valid) {
                answer["ErrorResponse"]["code"] = 22;
                answer["ErrorResponse"]["message"] = "Bad request";
                return sharedServicesReply(sharedServicesJson(answer));
            }
            std::string sessionId;
            {
                std::lock_guard lock(self.mSharedServicesMutex);
                // The counter runs across all uuids: after "DS-42-1", a request for 7 gets
                // "DS-7-2". Reading the size and adding the id under one lock keeps two
                // simultaneous requests from getting the same number.
                sessionId = "DS-" + std::to_string(sharedServicesMember(parameter, "uuid").asLargestInt()) + "-" +
                            std::to_string(self.mDownloadSessions.size() + 1);
                self.mDownloadSessions.push_back(sessionId);
            }
            answer["CreateDownloadSessionResponse"]["userInfo"]["sessionId"] = sessionId;
            answer["CreateDownloadSessionResponse"]["downloadLocation"] = kDownloadLocation;
            return sharedServicesReply(sharedServicesJson(answer));
        });
    return services;
}

void SharedRequestServices::setPrivileged(bool privileged) {
    std::lock_guard lock(mSharedServicesMutex);
    mPrivileged = privileged;
}

void SharedRequestServices::setBookmarkAnswering(bool answering) {
    std::lock_guard lock(mSharedServicesMutex);
    mBookmarkAnswering = answering;
}

void SharedRequestServices::setFunctionHandler(int functionId, FunctionAnswer answer) {
    std::lock_guard lock(mSharedServicesMutex);
    mFunctionHandlers[functionId] = std::move(answer);
}

void SharedRequestServices::setHelpDeskFunctionHandler(int functionId, FunctionAnswer answer) {
    std::lock_guard lock(mSharedServicesMutex);
    mHelpDeskFunctionHandlers[functionId] = std::move(answer);
}

void SharedRequestServices::setServiceNameHandler(const std::string& name, FunctionAnswer answer) {
    std::lock_guard lock(mSharedServicesMutex);
    // An empty answer must not leave an entry: the by-name map is searched first, and an empty
    // entry for kDownloadSessionService would hide the handler from setDownloadSessionHandler.
    if (answer) mServiceNameHandlers[name] = std::move(answer);
    else mServiceNameHandlers.erase(name);
}

void SharedRequestServices::setDownloadSessionHandler(FunctionAnswer answer) {
    std::lock_guard lock(mSharedServicesMutex);
    mDownloadSessionHandler = std::move(answer);
}

// Reads "X" from {"WQS-Service": {"name": "X"}}. Text that isn't JSON, a missing level and a name
// that isn't a string all give no value, so callers need one check.
std::optional<std::string> SharedRequestServices::serviceName(const std::string& body) {
    const auto parsed = GatewayJson::parse(body);
    if (!parsed) return std::nullopt;
    const Json::Value& name = sharedServicesMember(sharedServicesMember(*parsed, "WQS-Service"), "name");
    if (!name.isString()) return std::nullopt;
    return name.asString();
}

std::vector<std::string> SharedRequestServices::bookmarkRequests() const {
    std::lock_guard lock(mSharedServicesMutex);
    return mBookmarkRequests;
}

std::vector<std::string> SharedRequestServices::portfolioRequests() const {
    std::lock_guard lock(mSharedServicesMutex);
    return mPortfolioRequests;
}

void SharedRequestServices::setPhoto(std::int64_t photoId, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(mSharedServicesMutex);
    // An empty vector is served as a photo of size 0 and doesn't bring back the demo photo. A
    // photo set for id 0 is not reached, as that id is refused first.
    mPhotos[photoId] = std::move(bytes);
}

std::size_t SharedRequestServices::photoRequests() const {
    std::lock_guard lock(mSharedServicesMutex);
    return mPhotoRequests;
}

std::vector<std::string> SharedRequestServices::directoryRequests() const {
    std::lock_guard lock(mSharedServicesMutex);
    // Includes the "4|0" privilege checks and bodies answered with an error.
    return mDirectoryRequests;
}

std::set<std::string> SharedRequestServices::bookmarkedStories() const {
    std::lock_guard lock(mSharedServicesMutex);
    return mBookmarkedStories;
}

std::vector<std::string> SharedRequestServices::downloadSessions() const {
    std::lock_guard lock(mSharedServicesMutex);
    return mDownloadSessions;
}

}  // namespace testgateway
