/*
 * Exercises a single request object without a transport: its identifier, its body file, its
 * archive form and its answers to pause and cancel. The archive is JSON text, so the cases can
 * parse it, change one field and feed it back to see what is refused. The identifier carries most
 * of the weight, as both the application and the file path are derived from it. Actions such as
 * pausing are plain callbacks the owner installs, and the request declines when one is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/upload/TarvoWidebandTransportRequest.h"
#include "testing/support/TempDir.h"

namespace {

using Request = TarvoWidebandTransportRequest;

class WidebandRequest : public ::testing::Test {
protected:
    // Request files are placed under the device home, so this keeps them within the test's own
    // directory.
    void SetUp() override { platform::DeviceHome::use(dir.path() / "home"); }

    static std::shared_ptr<Request> make(int application, std::string body = "{\"a\":1}") {
        return Request::initWithRequestType(TarvoWidebandTransportRequestTypeJSON, application, 306,
                                            platform::Data(body.begin(), body.end()), platform::Value(), nullptr, nullptr, nullptr);
    }
    // Turns a request into an editable archive; `dataOf` turns the edited archive back into the
    // bytes that deserializing expects.
    static platform::Value archiveOf(const std::shared_ptr<Request>& request) {
        const auto data = Request::serializeRequest(request);
        return platform::JsonSerialization::parse(std::string(data->begin(), data->end()));
    }
    static platform::Data dataOf(const platform::Value& archive) {
        const std::string text = platform::JsonSerialization::write(archive);
        return platform::Data(text.begin(), text.end());
    }

    testing_support::TempDir dir;
};

TEST_F(WidebandRequest, IdentifiersNameTheApplicationAndOnlyTheGeneratedFormIsValid) {
    const auto request = make(2);
    const std::string id = request->persistanceId();
    EXPECT_EQ(id.rfind("XA2--", 0), 0u);
    // Five characters of prefix, "XA2--", and 36 generated ones. The digit in the prefix is what
    // the application is read from; another prefix or an empty text gives 0.
    EXPECT_EQ(id.size(), 5u + 36u);
    EXPECT_EQ(Request::applicationFromPersistanceId(id), 2);
    EXPECT_EQ(Request::applicationFromPersistanceId("YB2--x"), 0);
    EXPECT_EQ(Request::applicationFromPersistanceId(""), 0);
    EXPECT_TRUE(Request::isValidPersistanceId(id));
    // Each entry breaks one rule: empty, no digit, a climbing path, a space, a letter for the
    // digit, and a valid identifier with a path added. The entry with the space drops one
    // character to make room for it, so it keeps the right length of 41 and must be refused for
    // its content.
    for (const std::string& bad : std::vector<std::string>{"", "XA--" + id.substr(5), "XA2--../../etc/passwd", "XA2-- " + id.substr(6),
                                  "XAx--" + id.substr(5), id + "/x"})
        EXPECT_FALSE(Request::isValidPersistanceId(bad)) << bad;
}

TEST_F(WidebandRequest, KeepsItsBodyInAFileAndReadsItBackOnDemand) {
    const auto request = make(1, "body bytes");
    request->storeData();
    EXPECT_TRUE(request->dataOnDisk());
    EXPECT_EQ(request->filePath(), Request::requestsDirectory() + "/" + request->persistanceId());
    const auto body = request->requestBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(std::string(body->begin(), body->end()), "body bytes");
    // Cancelling is declined while no cancel action is set, so an empty one is enough to get as
    // far as the file's removal.
    request->setCancelCall([] {});
    EXPECT_TRUE(request->cancelRequest());
    EXPECT_FALSE(platform::FileManager::fileExists(request->filePath())) << "a cancelled request releases its file";
}

TEST_F(WidebandRequest, ArchivesRoundTripAndASendingRequestComesBackPaused) {
    // Covers the states 0 to 6 by number; sending is the only one that changes on the way back,
    // because a transfer does not survive in an archive.
    for (unsigned state = 0; state <= 6; ++state) {
        const auto request = make(2);
        request->setState(state);
        request->setResumeURL("https://localhost/upload/session/7");
        const auto copy = Request::deserializeRequestFromData(Request::serializeRequest(request), nullptr, nullptr, nullptr);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->state(), state == TarvoWidebandTransportRequestStateSending ? TarvoWidebandTransportRequestStatePaused : state);
        EXPECT_EQ(copy->resumeURL(), request->resumeURL());
        EXPECT_EQ(copy->applicationId(), 306);
        // Equality is checked between two copies read from the same request, as the original may
        // still be in the sending state that both copies have lost.
        const auto other = Request::deserializeRequestFromData(Request::serializeRequest(request), nullptr, nullptr, nullptr);
        EXPECT_TRUE(copy->isEqualToWidebandRequest(*other));
        EXPECT_EQ(copy->hash(), other->hash());
    }
}

TEST_F(WidebandRequest, ATamperedRecordIsRefusedAndTheStoredPathIsNeverTaken) {
    const auto request = make(2);
    auto archive = archiveOf(request);
    // This edit is tolerated, not refused: the copy loads, but its path is worked out again from
    // the identifier.
    archive.dictionaryPtr()->insert_or_assign("filePath", "/etc/passwd");
    const auto copy = Request::deserializeRequestFromData(dataOf(archive), nullptr, nullptr, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filePath(), Request::requestsDirectory() + "/" + request->persistanceId());

    // Bad values of different sorts: text that is no valid identifier, a number where text
    // belongs, a state beyond the known range, and text for the request type.
    struct Case {
        const char* key;
        platform::Value value;
    } cases[] = {{"persistanceId", "XA2--../../../victim"}, {"persistanceId", 5}, {"state", 9}, {"requestType", "x"}};
    for (const auto& c : cases) {
        // A fresh archive for each case, so that exactly one field is wrong and a refusal can be
        // put down to it.
        auto bad = archiveOf(request);
        bad.dictionaryPtr()->insert_or_assign(c.key, c.value);
        EXPECT_FALSE(Request::deserializeRequestFromData(dataOf(bad), nullptr, nullptr, nullptr)) << c.key;
    }
    const std::string garbage = "not an archive";
    EXPECT_FALSE(Request::deserializeRequestFromData(platform::Data(garbage.begin(), garbage.end()), nullptr, nullptr, nullptr));
}

TEST_F(WidebandRequest, ControlAnswersFollowStateAndActions) {
    const auto request = make(1);
    int changes = 0;
    request->setChangedCallback([&] { ++changes; });
    // A new request is already in this state, so setting it again must not reach the callback.
    request->setState(TarvoWidebandTransportRequestStateNew);
    EXPECT_EQ(changes, 0) << "an unchanged state reports nothing";
    EXPECT_FALSE(request->pauseRequest());
    request->setState(TarvoWidebandTransportRequestStateSending);
    EXPECT_FALSE(request->pauseRequest()) << "no pause action yet";
    int paused = 0;
    request->setPauseCall([&] { ++paused; });
    // Pausing needs both the sending state and an action. It then runs the action once and moves
    // the state to paused by itself.
    EXPECT_TRUE(request->pauseRequest());
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStatePaused);
    EXPECT_FALSE(request->cancelRequest()) << "no cancel action";

    request->convertToSignedRequestWithHeaders({{"MIME-Version", "1.0"}}, platform::Data{'s'});
    // Signing happens once: the second call changes neither headers nor body, so a body that may
    // already be partly sent is not swapped for another. The first call also took the request from
    // paused to ready.
    request->convertToSignedRequestWithHeaders({{"Other", "x"}}, platform::Data{'t'});
    EXPECT_EQ(request->requestHeaders().count("Other"), 0u);
    EXPECT_EQ(*request->requestBody(), platform::Data{'s'});
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateReady);
}

}  // namespace
