/*
 * Checks the translation rules of the gateway binding and of its response class on plain values.
 * The first test covers how a request becomes a key, a body and persistent data, and how stored
 * data becomes a request again. The second turns gateway failure codes into results, and the third
 * feeds raw replies to a response. Each test walks a table of inputs and expected values.
 */
#include "tests/transport/TransactionGatewayTestSupport.h"

namespace txngw_test {

// ---- The binding's own rules, without a gateway ------------------------------------------------

// A request whose server request is of another transport.
class GwForeignRequest : public Request {
public:
    std::shared_ptr<Response> createResponse() const override { return nullptr; }
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string&) const override {
        // A plain ServerRequest isn't a TransactionServerRequest, so the binding refuses it even
        // though the pointer isn't null.
        return std::make_shared<ServerRequest>(nullptr);
    }
};

// A request that names its own identity.
class GwNamedRequest : public GwRequest {
public:
    using GwRequest::GwRequest;
    // The binding uses this name in place of the body, so the key for app id 149 and body "B|x|"
    // becomes "149|quote:ABC".
    std::string getCachedRequestString(const std::string&) const override { return "quote:ABC"; }
};

TEST(TransactionServerAppframeTransportTest, KeysPersistentDataAndRebuilding) {
    // The weak pointer is empty and lock() on it gives null, so the calls below have to work
    // without a live gateway transport.
    TransactionServerAppframeTransport binding{std::weak_ptr<TarvoTransport>()};
    EXPECT_EQ(binding.getServerType(), "TrSv");

    auto plain = GwRequest::create(149, "B|x|");
    EXPECT_EQ(binding.getSerialisedRequest(plain), "B|x|");
    // Has to come after the call above, which is what stores the text on the request.
    EXPECT_EQ(plain->getCachedRequestString("TrSv"), "B|x|");  // remembered
    EXPECT_EQ(binding.getRequestKey(plain), "149|B|x|");
    EXPECT_EQ(binding.getPersistentServerRequestData(plain), "149");
    EXPECT_EQ(binding.getRequestKey(std::make_shared<GwNamedRequest>(149, "B|x|")), "149|quote:ABC");

    auto once = GwRequest::create(101, "once|");
    once->once = true;
    EXPECT_EQ(binding.getPersistentServerRequestData(once), "101|ONCE|YES");
    EXPECT_EQ(binding.getSerialisedRequestBlob(once)->toString(), "once|");

    struct Case {
        std::string data;
        int appId;
        bool once;
    };
    // The app id comes first and key-value pairs follow. Only ONCE with the value YES sets the
    // flag: a missing value or NO leaves it off, and an unknown pair such as OTHER|1 is passed
    // over. Empty data gives app id 0.
    for (const auto& c : std::vector<Case>{{"101|ONCE|YES", 101, true}, {"149", 149, false}, {"", 0, false},
                                           {"149|ONCE", 149, false}, {"149|ONCE|NO", 149, false},
                                           {"7|OTHER|1|ONCE|YES", 7, true}}) {
        SCOPED_TRACE(c.data);
        // Differs from the request's own body "B|x|", so the last check shows that the rebuilt
        // request carries the stored bytes.
        auto body = std::make_shared<ByteBuffer>(std::string("stored|"));
        auto rebuilt = std::dynamic_pointer_cast<const TransactionServerRequest>(
            binding.getServerRequest(plain, body, c.data));
        // Fatal, because the lines after it dereference the pointer.
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->getAppId(), c.appId);
        EXPECT_EQ(rebuilt->flagOnce(), c.once);
        EXPECT_EQ(rebuilt->serialise()->toString(), "stored|");
    }

    auto foreign = std::make_shared<GwForeignRequest>();
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { binding.getServerRequest(foreign); }, [&] { binding.getSerialisedRequestBlob(foreign); },
             [&] { binding.getRequestKey(foreign); }}) {
        try {
            operation();
            // Non-fatal, so the remaining operations still run. An exception of an unrelated type
            // isn't caught here and fails the test.
            ADD_FAILURE() << "no exception";
        } catch (const KXException& e) {
            EXPECT_STREQ(e.what(), "TransactionServerAppframeTransport called with non TransactionServerRequest");
        }
    }
}

TEST(TransactionServerAppframeTransportTest, GatewayFailuresBecomeResults) {
    struct Case {
        int code;
        std::string payload;
        int errorCode;
        std::string message;
        bool connectionError;
    };
    // Code 3 brings a text with it. "12|Quota exceeded|" splits into code 12 and its message, but
    // a text with no leading number, or with the number 0, is kept whole under -1, so these
    // failures don't report code 0. An empty text gets a stock message. Code 9 ends like code 2,
    // and only code 1 counts as a connection error.
    for (const auto& c : std::vector<Case>{{1, "", -1, "Not connected", true},
                                           {2, "", -1, "Timed out", false},
                                           {3, "Unknown application 4999", -1, "Unknown application 4999", false},
                                           {3, "12|Quota exceeded|", 12, "Quota exceeded", false},
                                           {3, "0|odd|", -1, "0|odd|", false},
                                           {3, "", -1, "Gateway error reply", false},
                                           {9, "", -1, "Timed out", false}}) {
        SCOPED_TRACE(c.code);
        auto request = GwRequest::echo("x|");
        auto result = TransactionServerAppframeTransport::failureResult(request, c.code, c.payload);
        EXPECT_EQ(result->getRequest(), request);
        EXPECT_FALSE(result->getResponse());
        EXPECT_FALSE(result->getFromCache());
        EXPECT_TRUE(result->getComplete());
        EXPECT_EQ(result->getErrorCode(), c.errorCode);
        EXPECT_EQ(result->getErrorMessage(), c.message);
        EXPECT_EQ(result->isConnectionError(), c.connectionError);
    }
}

TEST(TransactionServerResponseTest, RepliesParseIntoPairsOrTheServersFailure) {
    struct Case {
        std::string payload;
        int code;  // 0: parsed
        std::string message;
        std::string echo;
    };
    // After the status, a field is a key, a length and that many characters, so "echo|3|a|b|"
    // yields "a|b" with the bar inside the value. RspHash and CacheMatch are accepted and leave
    // echo alone, while an unknown key is an error.
    for (const auto& c : std::vector<Case>{
             {"0|", 0, "", ""},
             {"0|echo|3|a|b|", 0, "", "a|b"},
             {"0|RspHash|4|abcd|CacheMatch|1|1|echo|1|z|", 0, "", "z"},
             {"-5|Locked|", -5, "Locked", ""},
             {"7|", 7, "", ""},
             {"x|", -1, "Failed to parse error code", ""},
             {"", -1, "Empty reply", ""},
             {"0|KEY|", -1, "No value for key 'KEY'", ""},
             {"0|XYZ|2|ab|", -1, "XYZ: Unrecognized field; key = 'XYZ'; value = 'ab'", ""},
         }) {
        SCOPED_TRACE(c.payload);
        GwResponse response(GwRequest::echo("x|"));
        try {
            response.initWithPayload(c.payload.data(), c.payload.size(), "TrSv");
            // Reached only when nothing was thrown, so a row that expects a failure fails here; a
            // good row that throws fails on the code in the handler.
            EXPECT_EQ(c.code, 0);
            EXPECT_EQ(response.echo, c.echo);
        } catch (const BackendErrorException& e) {
            // Malformed replies arrive as the same exception type as the server's own failures,
            // with code -1.
            EXPECT_EQ(e.errorCode(), c.code);
            EXPECT_EQ(e.reason(), c.message);
        }
    }
}

}  // namespace txngw_test
