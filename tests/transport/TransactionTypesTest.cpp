/*
 * Checks, without a network, how requests, responses and gateway server requests behave: staleness
 * against a set clock, what a request remembers per server type, payload comparison, framing,
 * status parsing and message users. A small concrete request feeds the transport cases and builds
 * its response and server request from itself. Tests on the fixture run at a fixed time that SetUp
 * installs globally and TearDown gives back; the plain TEST cases do not touch the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/ServerRequest.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"

namespace {

// Both factory methods call shared_from_this(), which throws std::bad_weak_ptr on an object that
// no shared_ptr owns. Create it with std::make_shared, as the tests here do.
class TxnTypesRequest : public Request, public std::enable_shared_from_this<TxnTypesRequest> {
public:
    explicit TxnTypesRequest(int refreshTime) : refreshTime_(refreshTime) {}
    std::shared_ptr<Response> createResponse() const override { return GenericResponse::create(shared_from_this()); }
    // Returns nullptr for a type other than TYPE_NAME. A matching call builds a new server request
    // around the body "6|" and remembers nothing; storing it is the caller's step, through
    // setCachedServerRequest().
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override {
        if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
        return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), 149,
                                                                        TransactionServerRequest::createByteBuffer(6));
    }
    int cacheRefreshTime() const override { return refreshTime_; }

private:
    int refreshTime_;
};

class TransactionTypesTest : public ::testing::Test {
protected:
    // The staleness cases sit on exact second boundaries. On the real clock, one tick between
    // setUpdateTime() and isStale() could turn the case {59, 59} stale.
    void SetUp() override { platform::Clock::useVirtual(platform::Date{1700000000}); }
    void TearDown() override { platform::Clock::useReal(); }
    long now() const { return static_cast<long>(platform::Clock::now().secondsSince1970); }
};

TEST_F(TransactionTypesTest, StalenessFollowsTheRequestsRefreshTime) {
    struct Case {
        int refreshTime;
        long age;  // seconds since the payload arrived (negative: in the future)
        bool stale;
    };
    // The limit itself is still fresh: with a refresh time of 59, age 59 passes and 60 is stale,
    // and with 0 staleness starts at age 1. A refresh time of -1 turns expiry off, even at age
    // 1000000, and an arrival in the future counts as fresh.
    const Case cases[] = {
        {59, 59, false}, {59, 60, true}, {59, -100, false}, {-1, 1000000, false}, {0, 0, false}, {0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refreshTime << " " << c.age);
        auto response = std::make_shared<TxnTypesRequest>(c.refreshTime)->createResponse();
        // Backdates the arrival instead of moving the clock: age 60 gives 1700000000 - 60 =
        // 1699999940, and age -100 gives 1700000100, a time still to come.
        response->setUpdateTime(now() - c.age);
        EXPECT_EQ(response->isStale(), c.stale);
    }
}

TEST_F(TransactionTypesTest, RememberedServerRequestAndStringArePerServerType) {
    auto request = std::make_shared<TxnTypesRequest>(59);
    EXPECT_EQ(request->getCachedServerRequest("TrSv"), nullptr);
    auto serverRequest = request->getServerRequest("TrSv");
    ASSERT_NE(serverRequest, nullptr);
    EXPECT_EQ(request->getServerRequest("other"), nullptr);
    request->setCachedServerRequest(serverRequest, "TrSv");
    // Comparing shared_ptrs compares addresses, so the very object that was stored must come back,
    // not an equal one.
    EXPECT_EQ(request->getCachedServerRequest("TrSv"), serverRequest);
    // The type is matched as a whole: "TrSv2" merely begins with the stored "TrSv" and finds
    // nothing.
    EXPECT_EQ(request->getCachedServerRequest("TrSv2"), nullptr);
    EXPECT_EQ(serverRequest->getRequest(), request);

    // An empty string is the answer when nothing is remembered, so a remembered empty string could
    // not be told from none.
    EXPECT_EQ(request->getCachedRequestString("TrSv"), "");
    request->setCachedRequestString("6|ABC", "TrSv");
    EXPECT_EQ(request->getCachedRequestString("TrSv"), "6|ABC");
    EXPECT_EQ(request->getCachedRequestString("Other"), "");
    request->setCachedRequestString("x", "Other");  // the next computation replaces what was remembered
    EXPECT_EQ(request->getCachedRequestString("TrSv"), "");
}

TEST_F(TransactionTypesTest, PayloadDigestsAndByteComparison) {
    auto request = std::make_shared<TxnTypesRequest>(59);
    auto a = request->createResponse();
    auto b = request->createResponse();
    auto c = request->createResponse();
    a->setResponseData("0|abc", 5);
    b->setResponseData("0|abc", 5);
    // Same length and same first four bytes as the others, so the last byte alone has to make the
    // difference.
    c->setResponseData("0|abd", 5);
    EXPECT_TRUE(a->compareResponseData(b));
    EXPECT_FALSE(a->compareResponseData(c));
    EXPECT_FALSE(a->compareResponseData(nullptr));

    // The null body does not matter here, because isResponseEqual() works on the bytes passed to
    // it.
    auto serverRequest = TransactionServerRequest::createTransactionServerRequest(request, 1, nullptr);
    EXPECT_TRUE(serverRequest->isResponseEqual("", 0, "", 0));
    EXPECT_TRUE(serverRequest->isResponseEqual("ab", 2, "ab", 2));
    EXPECT_FALSE(serverRequest->isResponseEqual("ab", 2, "ac", 2));
    // The first two bytes agree and the lengths do not; comparing just the shorter length would
    // wrongly call these equal.
    EXPECT_FALSE(serverRequest->isResponseEqual("ab", 2, "abc", 3));
}

TEST_F(TransactionTypesTest, GatewayServerRequests) {
    EXPECT_STREQ(TransactionServerRequest::TYPE_NAME, "TrSv");
    EXPECT_EQ(TransactionServerRequest::createByteBuffer(6)->toString(), "6|");
    EXPECT_EQ(TransactionServerRequest::createByteBuffer(-12)->toString(), "-12|");

    auto request = std::make_shared<TxnTypesRequest>(59);
    auto body = std::make_shared<ByteBuffer>(std::string("6|ABC|"));
    auto plain = TransactionServerRequest::createTransactionServerRequest(request, 149, body);
    auto once = TransactionServerRequest::createOnceTransactionServerRequest(request, 101, body);
    EXPECT_EQ(plain->getAppId(), 149);
    EXPECT_FALSE(plain->flagOnce());
    EXPECT_EQ(plain->serialise()->toString(), "6|ABC|");
    EXPECT_EQ(once->getAppId(), 101);
    EXPECT_TRUE(once->flagOnce());
    // A null body serialises to an empty buffer rather than to nullptr, so the result can be
    // dereferenced without a check.
    EXPECT_EQ(TransactionServerRequest::createTransactionServerRequest(request, 1, nullptr)->serialise()->numBytes(), 0);

    // The server request does not keep its request alive.
    std::weak_ptr<TxnTypesRequest> gone;
    // Declared outside the block so that it outlives the request it was made for.
    std::shared_ptr<TransactionServerRequest> orphan;
    {
        auto shortLived = std::make_shared<TxnTypesRequest>(59);
        gone = shortLived;
        orphan = TransactionServerRequest::createTransactionServerRequest(shortLived, 1, body);
        // The request now owns the server request. A strong pointer back would close a cycle, and
        // the weak_ptr would not expire at the end of the block.
        shortLived->setCachedServerRequest(orphan, "TrSv");
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(orphan->getRequest(), nullptr);
}

TEST(GenericResponseTest, StatusRepliesBecomeSuccessOrTheServersFailure) {
    struct Case {
        std::string payload;
        bool succeeds;
        int code;
        std::string message;
    };
    // The first field decides: 0 succeeds whatever follows, and the other numbers here are thrown
    // with the second field as the reason. "-3|Negative|ignored|" gives code -3 and "Negative",
    // and the third field is dropped. An empty payload holds no code, so it gets -1 and a fixed
    // message.
    const Case cases[] = {
        {"0", true, 0, ""},
        {"0|", true, 0, ""},
        {"0|more|fields|", true, 0, ""},
        {"17|Denied", false, 17, "Denied"},
        {"17|Denied|", false, 17, "Denied"},
        {"-3|Negative|ignored|", false, -3, "Negative"},
        {"", false, -1, "No response from server"},
        // The server's code is kept even when its message is missing.
        {"7|", false, 7, ""},
        {"7", false, 7, ""},
    };
    auto request = std::make_shared<TxnTypesRequest>(59);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        auto response = GenericResponse::create(request);
        EXPECT_EQ(response->getRequest(), request);
        if (c.succeeds) {
            EXPECT_NO_THROW(response->initWithPayload(c.payload.data(), c.payload.size(), "TrSv"));
            continue;
        }
        // Caught by hand because the code and reason have to be read from the exception.
        // ADD_FAILURE is reached just when nothing was thrown.
        try {
            response->initWithPayload(c.payload.data(), c.payload.size(), "TrSv");
            ADD_FAILURE() << "no failure";
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), c.code);
            EXPECT_EQ(e.reason(), c.message);
        }
    }
    auto response = GenericResponse::create(request);
    // A null pointer fails even though the length claims four bytes.
    EXPECT_THROW(response->initWithPayload(nullptr, 4, "TrSv"), BackendErrorException);
    // A status that is no number is the tokenizer's failure, not a server code.
    try {
        response->initWithPayload("x|y", 3, "TrSv");
        ADD_FAILURE() << "no failure";
    } catch (const BackendErrorException&) {
        // Handlers are tried in order, so this one stands before the KXException handler, which
        // could otherwise take a server failure and hide it.
        ADD_FAILURE() << "reported as a server failure";
    } catch (const KXException& e) {
        EXPECT_FALSE(e.reason().empty());
    }
}

TEST(MessageUserTest, KindsDisplayNamesAndSupportedTypes) {
    auto email = MessageUser::createEmailUser("a@b.example", "", 0);
    EXPECT_EQ(email->type(), MessageUser::EMAIL);
    // An empty display name falls back to the e-mail address; a UUID user, below, has no address
    // and shows an empty name.
    EXPECT_EQ(email->displayName(), "a@b.example");
    EXPECT_EQ(email->uuid(), 0);

    auto byUuid = MessageUser::createUUIDUser(42, "", 0);
    EXPECT_EQ(byUuid->displayName(), "");
    EXPECT_EQ(byUuid->email(), "");
    EXPECT_EQ(byUuid->getSupportedType(), MessageUser::UUID);

    auto list = MessageUser::createSPDLUser(9, "Desk", 0);
    EXPECT_EQ(list->uuid(), 9);
    // The one name given to a list user answers for the address, the list name and the display
    // name alike.
    EXPECT_EQ(list->email(), "Desk");
    EXPECT_EQ(list->spdl(), "Desk");
    EXPECT_EQ(list->displayName(), "Desk");
    EXPECT_EQ(list->getSupportedType(), MessageUser::SPDL);

    auto full = MessageUser::createKXUser(1, 0, 3, "c@d.example", "C D", "x", 5);
    EXPECT_EQ(full->type(), MessageUser::USER);
    // type() and getSupportedType() can differ: this USER, with 0 as its second argument, is
    // supported as EMAIL, while the one below, with 5 there, is supported as UUID.
    EXPECT_EQ(full->getSupportedType(), MessageUser::EMAIL);
    EXPECT_EQ(full->flags(), 5);
    EXPECT_EQ(MessageUser::createKXUser(1, 5, 3, "c@d.example", "C D", "x", 0)->getSupportedType(), MessageUser::UUID);
}

}  // namespace
