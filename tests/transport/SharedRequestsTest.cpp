#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/transport/Communication/Requests/BookmarkStoryRequest.h"
#include "src/transport/Communication/Requests/PRT/PrtCloseSessionRequest.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/attachments/MobileAttachmentCreateSessionRequest.h"
#include "src/transport/attachments/MobileAttachmentCreateSessionResponse.h"
#include "testing/gateway/TestGateway.h"
#include "tests/transport/SharedRequestTestSupport.h"

// Story bookmarks, attachment download sessions and portfolio session close.

namespace {

using shared_request_test::sentBody;
using testgateway::SharedRequestServices;

constexpr const char* kSharedGw = TransactionServerRequest::TYPE_NAME;

TEST(SharedRequestBodies, BookmarkBodiesAndPolicies) {
    struct Case {
        std::string storyId;
        bool isDelete;
        std::vector<std::string> tags;
        std::string body;
        std::string cookie;
    };
    const std::vector<Case> cases = {
        {"2ABC", true, {}, "22|CMD|10|BKMK_STORY|SUID|4|2ABC|DELETE|3|YES|", "2ABC___YES"},
        {"2ABC", false, {}, "22|CMD|10|BKMK_STORY|SUID|4|2ABC|", "2ABC___NO"},
        {"", true, {}, "22|CMD|10|BKMK_STORY|SUID|0||DELETE|3|YES|", "___YES"},
        {"", false, {}, "22|CMD|10|BKMK_STORY|SUID|0||", "___NO"},
        {"A|B", false, {"x", "long tag"}, "22|CMD|10|BKMK_STORY|SUID|3|A|B|TAG|1|x|TAG|8|long tag|", "A|B___NO"},
        // Tags go only with a bookmark that is set.
        {"Q", true, {"x"}, "22|CMD|10|BKMK_STORY|SUID|1|Q|DELETE|3|YES|", "Q___YES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto request = BookmarkStoryRequest::create(c.storyId, c.isDelete);
        EXPECT_TRUE(request->tags().empty());
        request->setTags(c.tags);
        EXPECT_EQ(sentBody(*request).appId, 70);
        EXPECT_EQ(sentBody(*request).body, c.body);
        EXPECT_EQ(request->getPersistentRequestCookie(), c.cookie);
        EXPECT_EQ(request->getPersistentRequestType(), "BookmarkStoryRequest");
        EXPECT_TRUE(request->isPersistent());
        EXPECT_FALSE(request->isCachable());
        EXPECT_EQ(request->cacheRefreshTime(), 0);
        EXPECT_TRUE(std::dynamic_pointer_cast<GenericResponse>(request->createResponse()));
        EXPECT_EQ(request->getServerRequest("Other"), nullptr);
    }
    EXPECT_EQ(BookmarkStoryRequest::getBookmarkPersistentRequestType(), "BookmarkStoryRequest");
}

TEST(SharedRequestBodies, BookmarkCookiesReadBack) {
    struct Case {
        std::string cookie;
        std::string storyId;
        bool isDelete;
        bool split;
    };
    const std::vector<Case> cases = {
        {"2ABC___NO", "2ABC", false, true},   {"2ABC___YES", "2ABC", true, true},
        {"2ABC___yes", "2ABC", false, true},  {"___YES", "", true, true},
        {"A___B___YES", "A", false, true},    {"A___YES___", "A", false, true},
        {"no separator", "no separator", false, false},
    };
    for (const auto& c : cases) {
        std::string storyId = "unchanged";
        bool isDelete = !c.isDelete;
        EXPECT_EQ(BookmarkStoryRequest::getRequestParametersFromCookie(c.cookie, storyId, isDelete), c.split) << c.cookie;
        EXPECT_EQ(storyId, c.storyId) << c.cookie;
        EXPECT_EQ(isDelete, c.isDelete) << c.cookie;
    }
}

TEST(SharedRequestBodies, CloseSessionAndDownloadSessionBodies) {
    auto close = PrtCloseSessionRequest::create("AB12");
    EXPECT_EQ(sentBody(*close).appId, 154);
    EXPECT_EQ(sentBody(*close).body, "101|sessionId|4|AB12");
    EXPECT_EQ(sentBody(*PrtCloseSessionRequest::create("0123456789|x")).body, "101|sessionId|12|0123456789|x");
    EXPECT_TRUE(close->isPersistent());
    EXPECT_FALSE(close->isCachable());
    EXPECT_TRUE(std::dynamic_pointer_cast<GenericResponse>(close->createResponse()));
    EXPECT_EQ(close->getServerRequest("Other"), nullptr);

    auto session = MobileAttachmentCreateSessionRequest::create(4242, "dev-\"1\"");
    EXPECT_EQ(sentBody(*session).appId, 12345);
    EXPECT_EQ(sentBody(*session).body,
              "{\"WQS-Service\":{\"id\":65829,\"name\":\"MobAttSv\",\"request\":{\"name\":\"CreateDownloadSession\","
              "\"parameter\":{\"__type__\":\"CreateDownloadSessionRequest\",\"deviceId\":\"dev-\\\"1\\\"\",\"uuid\":4242}},"
              "\"requestName\":\"request\",\"responseName\":\"response\",\"version\":\"1.0\"}}\n");
    EXPECT_FALSE(session->isCachable());
    EXPECT_EQ(session->cacheRefreshTime(), 0);
    EXPECT_FALSE(session->isPersistent());
    EXPECT_EQ(session->getServerRequest("Other"), nullptr);
}

TEST(SharedRequestReplies, DownloadSessionReplies) {
    struct Case {
        const char* name;
        std::string payload;
        int code;
        std::string message;
        std::string sessionId;
        std::string location;
    };
    const std::vector<Case> cases = {
        {"success",
         R"({"CreateDownloadSessionResponse":{"userInfo":{"sessionId":"S1"},"downloadLocation":"https://h/d"}})", 0, "",
         "S1", "https://h/d"},
        {"no userInfo", R"({"CreateDownloadSessionResponse":{"downloadLocation":"https://h/d"}})", 0, "", "", "https://h/d"},
        {"wrong kinds", R"({"CreateDownloadSessionResponse":{"userInfo":["S1"],"downloadLocation":7}})", 0, "", "", ""},
        {"not an object", "[1,2]", 0, "", "", ""},
        {"error", R"({"ErrorResponse":{"code":7,"message":"x"}})", 7, "x", "", ""},
        {"error and success",
         R"({"ErrorResponse":{"code":9,"message":"both"},"CreateDownloadSessionResponse":{"userInfo":{"sessionId":"S"}}})",
         9, "both", "S", ""},
        {"error code 0 is no success", R"({"ErrorResponse":{"code":0,"message":"zero"}})", -1, "zero", "", ""},
        {"error without fields", R"({"ErrorResponse":"bad"})", -1, "", "", ""},
        {"not JSON", "{\"Create", -1, "Failed parsing response", "", ""},
        {"nested too deep", std::string(5000, '['), -1, "Failed parsing response", "", ""},
        {"empty", "", -1, "No response from server", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MobileAttachmentCreateSessionResponse response(MobileAttachmentCreateSessionRequest::create(1, "d"));
        int code = 0;
        std::string message;
        try {
            response.initWithPayload(c.payload.data(), c.payload.size(), kSharedGw);
        } catch (const BackendErrorException& e) {
            code = e.errorCode();
            message = e.reason();
        }
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(response.sessionId(), c.sessionId);
        EXPECT_EQ(response.downloadLocation(), c.location);
    }
}

// ---- Over the gateway ---------------------------------------------------------------------------

class SharedRequestsGatewayTest : public shared_request_test::SharedRequestGatewayTest {};

TEST_F(SharedRequestsGatewayTest, DownloadSessionAndCloseSessionRoundTrips) {
    auto result = run(MobileAttachmentCreateSessionRequest::create(4242, "device-1"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getErrorCode(), 0) << result->getErrorMessage();
    auto session = std::dynamic_pointer_cast<MobileAttachmentCreateSessionResponse>(result->getResponse());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->sessionId(), "DS-4242-1");
    EXPECT_EQ(session->downloadLocation(), SharedRequestServices::kDownloadLocation);

    auto closed = run(PrtCloseSessionRequest::create("DS-4242-1"));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->getErrorCode(), 0) << closed->getErrorMessage();
    EXPECT_EQ(services_->portfolioRequests(), (std::vector<std::string>{"101|sessionId|9|DS-4242-1"}));
    // Answered, so nothing is left in the persistent queue.
    EXPECT_TRUE(transport_test::waitFor([&] { return factory_->getPersistentRequestManager()->getQueuedRequests().empty(); }));
}

TEST_F(SharedRequestsGatewayTest, DownloadSessionsGoToTheAnswerInstalledForTheirServiceName) {
    // An answer that hands out the session `id`.
    const auto sessionAnswer = [](std::string id) {
        return [id](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) -> std::optional<testgateway::Reply> {
            return testgateway::Reply::ofText(R"({"CreateDownloadSessionResponse":{"userInfo":{"sessionId":")" + id +
                                              R"("},"downloadLocation":"https://h/d"}})");
        };
    };
    const auto sessionOf = [&] {
        auto result = run(MobileAttachmentCreateSessionRequest::create(4242, "device-1"));
        auto session = result ? std::dynamic_pointer_cast<MobileAttachmentCreateSessionResponse>(result->getResponse()) : nullptr;
        return session ? session->sessionId() : std::string("(none)");
    };
    EXPECT_EQ(sessionOf(), "DS-4242-1");
    // The session answer installed (a document server's) replaces the built-in one...
    services_->setDownloadSessionHandler(sessionAnswer("DOC-1"));
    EXPECT_EQ(sessionOf(), "DOC-1");
    // ...and a handler added for the service's name comes before both.
    services_->setServiceNameHandler(SharedRequestServices::kDownloadSessionService, sessionAnswer("NAMED-1"));
    EXPECT_EQ(sessionOf(), "NAMED-1");
    services_->setServiceNameHandler(SharedRequestServices::kDownloadSessionService, {});
    services_->setDownloadSessionHandler({});
    EXPECT_EQ(sessionOf(), "DS-4242-2");
    EXPECT_EQ(services_->downloadSessions(), (std::vector<std::string>{"DS-4242-1", "DS-4242-2"}));

    const struct {
        const char* body;
        std::optional<std::string> name;
    } names[] = {{R"({"WQS-Service":{"name":"mobflysv","request":{}}})", "mobflysv"},
                 {R"({"WQS-Service":{"name":7}})", std::nullopt},
                 {R"({"WQS-Service":[]})", std::nullopt},
                 {"4|", std::nullopt}};
    for (const auto& c : names) EXPECT_EQ(SharedRequestServices::serviceName(c.body), c.name) << c.body;
}

TEST_F(SharedRequestsGatewayTest, BookmarkIsKeptAsAPersistentRowUntilItsReplyArrives) {
    services_->setBookmarkAnswering(false);
    auto recorder = std::make_shared<shared_request_test::ResultRecorder>();
    ASSERT_TRUE(manager_->startTransaction(BookmarkStoryRequest::create("2ABC", true), recorder,
                                           {.allowCachedResponse = false}));
    ASSERT_TRUE(transport_test::waitFor([&] { return services_->bookmarkRequests().size() == 1; }));
    EXPECT_EQ(services_->bookmarkRequests()[0], "22|CMD|10|BKMK_STORY|SUID|4|2ABC|DELETE|3|YES|");

    const auto queue = factory_->getPersistentRequestManager();
    auto rows = queue->getQueuedRequests(kSharedGw);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].requestKey, "70|22|CMD|10|BKMK_STORY|SUID|4|2ABC|DELETE|3|YES|");
    EXPECT_EQ(rows[0].type, BookmarkStoryRequest::getBookmarkPersistentRequestType());
    std::string storyId;
    bool isDelete = false;
    ASSERT_TRUE(BookmarkStoryRequest::getRequestParametersFromCookie(rows[0].cookie, storyId, isDelete));
    EXPECT_EQ(storyId, "2ABC");
    EXPECT_TRUE(isDelete);

    // A bookmark that is answered leaves no row and reaches the service's bookmark set.
    services_->setBookmarkAnswering(true);
    auto set = run(BookmarkStoryRequest::create("7XYZ", false));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getErrorCode(), 0) << set->getErrorMessage();
    EXPECT_EQ(services_->bookmarkedStories(), (std::set<std::string>{"7XYZ"}));
    rows = queue->getQueuedRequests(kSharedGw);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cookie, "2ABC___YES");
}

}  // namespace
