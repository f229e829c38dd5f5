/*
 * Checks what a newly created transport makes of records and body files already on disk, and what
 * clearing them all removes. Records live in one dictionary in the user defaults, keyed by request
 * identifier, while each signed body is a file in the requests directory, so the two can fall out
 * of step. Each case first plants records and files, then creates the transport, because creation
 * is the moment at which the stored state is read and tidied. No server takes part, so a request
 * that tried to send itself would show up as a changed state or as one in flight.
 */
#include <gtest/gtest.h>

#include "platform/dispatch/PoolActivity.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "src/upload/TarvoWidebandTransportCMSRequest.h"
#include "testing/support/TempDir.h"

namespace {

using Request = TarvoWidebandTransportRequest;

// Records as an earlier run left them, without any network.
class WidebandPersistence : public ::testing::Test {
protected:
    // The device home is a subdirectory, which leaves room in the temporary directory for files
    // outside it, such as the one the tampered record points at. It must be set before a record is
    // stored, since the record counts below presume an empty store.
    void SetUp() override { platform::DeviceHome::use(dir.path() / "home"); }

    // A signed request of application 2 whose body file exists, stored in `state`.
    std::shared_ptr<Request> storeRecord(unsigned state, bool withFile = true) {
        const std::string body = "signed body";
        auto request = Request::initWithRequestType(TarvoWidebandTransportRequestTypeUpload, 2, 306,
                                                    platform::Data(body.begin(), body.end()), platform::Value(), nullptr,
                                                    nullptr, nullptr);
        request->convertToSignedRequestWithHeaders({{"MIME-Version", "1.0"}}, platform::Data(body.begin(), body.end()));
        // Signing moves the request to the ready state, so the wanted state is set after it; the
        // other way round, each record would be stored as ready.
        request->setState(state);
        // The file goes but the record is still written below, which gives a record without a
        // body.
        if (!withFile) platform::FileManager::remove(request->filePath());
        putRecord(request->persistanceId(), *Request::serializeRequest(request));
        return request;
    }
    static void putRecord(const std::string& identifier, const platform::Data& archive) {
        // The whole dictionary is read, changed and written back, since `set` replaces what is
        // stored under the key. Writing only the new entry would drop the records put there
        // before; an entry with the same identifier is overwritten.
        auto stored = platform::UserDefaults::standard().dictionary(TarvoWidebandTransport::kPersistedRequestsKey)
                          .value_or(platform::Value::Dictionary{});
        stored[identifier] = platform::Value(archive);
        platform::UserDefaults::standard().set(TarvoWidebandTransport::kPersistedRequestsKey, platform::Value(stored));
    }
    static std::size_t recordCount() {
        // With nothing stored under the key yet, the count is 0.
        return platform::UserDefaults::standard().dictionary(TarvoWidebandTransport::kPersistedRequestsKey).value_or(
                                                                                                        platform::Value::Dictionary{})
            .size();
    }

    testing_support::TempDir dir;
};

TEST_F(WidebandPersistence, ASendingRequestComesBackPausedAndWaitsForItsCaller) {
    const auto sending = storeRecord(TarvoWidebandTransportRequestStateSending);
    // Belongs to application 1, so the lookup for application 2 has something to leave out.
    const auto other = Request::initWithRequestType(TarvoWidebandTransportRequestTypeJSON, 1, 306, platform::Data{'x'},
                                                    platform::Value(), nullptr, nullptr, nullptr);
    other->convertToSignedRequestWithHeaders({}, platform::Data{'y'});
    putRecord(other->persistanceId(), *Request::serializeRequest(other));

    const auto transport = TarvoWidebandTransport::create();
    const auto found = transport->persistedRequestsForApp(2, nullptr, nullptr, nullptr);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->persistanceId(), sending->persistanceId());
    // Whatever the start handed to a queue has run by now.
    bool mainServed = false;
    // A marker put on the main queue after the transport's start: once it has run and the pool is
    // idle, a resume begun by the start would have had its chance to change the state. Without
    // this wait the paused check could pass too early.
    platform::dispatch::Queue::main()->async([&] { mainServed = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return mainServed && platform::dispatch::waitForPoolIdle(std::chrono::milliseconds(0)); }, 10));
    EXPECT_EQ(found[0]->state(), TarvoWidebandTransportRequestStatePaused) << "nothing is resumed by itself";
    EXPECT_TRUE(transport->requestsInFlightIds().empty());
    // Compares pointers: a lookup by identifier must hand back the object already given out, not a
    // second copy with a state of its own.
    EXPECT_EQ(transport->requestForPersistanceIdentifier(sending->persistanceId(), nullptr, nullptr, nullptr), found[0]);
}

TEST_F(WidebandPersistence, TidiesUpRecordsWithoutFilesAndFilesWithoutRecords) {
    const auto kept = storeRecord(TarvoWidebandTransportRequestStateFailed);
    const auto orphanRecord = storeRecord(TarvoWidebandTransportRequestStateFailed, false);
    // A body without its record, and the half-written copy of a body that a process killed while
    // writing it leaves behind.
    const std::string strays[] = {
        Request::requestsDirectory() + "/" + Request::generatePersistanceIdentifierWithApplication(2),
        Request::requestsDirectory() + "/." + Request::generatePersistanceIdentifierWithApplication(2) + ".tmp-a1B2c3",
    };
    // Both names use freshly generated identifiers, so no record can claim these files.
    for (const auto& stray : strays) platform::FileManager::writeFileAtomically(stray, std::string_view("left over"));

    // The checks follow without a wait, so the tidying has to be complete when `create` returns.
    // Of the two records, only the one with a body file stays.
    const auto transport = TarvoWidebandTransport::create();
    EXPECT_EQ(recordCount(), 1u);
    EXPECT_TRUE(transport->requestForPersistanceIdentifier(kept->persistanceId(), nullptr, nullptr, nullptr));
    EXPECT_FALSE(transport->requestForPersistanceIdentifier(orphanRecord->persistanceId(), nullptr, nullptr, nullptr));
    for (const auto& stray : strays) EXPECT_FALSE(platform::FileManager::fileExists(stray)) << stray;
    EXPECT_TRUE(platform::FileManager::fileExists(kept->filePath()));
}

TEST_F(WidebandPersistence, ATamperedRecordTouchesNoFile) {
    const auto victim = dir.path() / "victim";
    platform::FileManager::writeFileAtomically(victim, std::string_view("precious"));
    const auto request = storeRecord(TarvoWidebandTransportRequestStateFailed);
    const auto stored = *Request::serializeRequest(request);
    auto archive = platform::JsonSerialization::parse(std::string(stored.begin(), stored.end()));
    // Two ways out of the requests directory are tried at once: an absolute path in the record,
    // and an identifier that climbs with ".." when joined to the directory.
    archive.dictionaryPtr()->insert_or_assign("filePath", victim.string());
    archive.dictionaryPtr()->insert_or_assign("persistanceId", "XA2--../../../victim");
    const std::string text = platform::JsonSerialization::write(archive);
    // Stored under the altered identifier, so key and content agree and a mismatch between them
    // cannot be the reason for refusing the record. The untouched record stays beside it, and both
    // must be gone at the end.
    putRecord("XA2--../../../victim", platform::Data(text.begin(), text.end()));

    const auto transport = TarvoWidebandTransport::create();
    transport->cancelAllPersistedRequests();
    EXPECT_TRUE(platform::FileManager::fileExists(victim));
    EXPECT_EQ(recordCount(), 0u);
}

TEST_F(WidebandPersistence, LogOffForgetsEveryRecordAndDeletesSignedBodiesAndWorkFiles) {
    const auto request = storeRecord(TarvoWidebandTransportRequestStateFailed);
    const auto work = TarvoWidebandTransportCMSRequest::workDirectory() + "/" + request->persistanceId() + "-CMS";
    const auto transport = TarvoWidebandTransport::create();
    // Written after the transport was created, so its start cannot be what removes the file; the
    // clearing call has to.
    platform::FileManager::writeFileAtomically(work, std::string_view("signing leftovers"));
    transport->cancelAllPersistedRequests();
    EXPECT_EQ(recordCount(), 0u);
    // The listing is dereferenced, so the directory itself must still exist, only empty.
    EXPECT_TRUE(platform::FileManager::contentsOfDirectory(Request::requestsDirectory())->empty());
    EXPECT_FALSE(platform::FileManager::fileExists(work));
}

}  // namespace
