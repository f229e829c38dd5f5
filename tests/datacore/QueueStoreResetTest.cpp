/*
 * Checks how the queue store starts over and what it keeps across restarts and a killed process.
 * The first tests follow resets and reawakens to the resync listener, including one that has to
 * wait in the metadata until a listener connects. The crash test runs a second test as a child
 * process, which commits batches to a file and prints their numbers until it is killed. The parent
 * then opens that file and compares its items, contents and words with the last number printed.
 */
#include "tests/datacore/QueueStoreTestSupport.h"
#include "testing/support/ChildTest.h"

namespace queue_store_test {

// ---- Reset and reawaken ----------------------------------------------------------------------

TEST_F(QueueStoreTest, ResetEmptiesEverythingAndTellsTheResyncListener) {
    store_->addAutoIndex("a:i");
    store_->applyServerEvents({queueAdd("1", R"({"a":"word"})", {{"body", "b"}})});
    meta_->set(Tarvo::Q::MetaData::kBackfillKey, "x");
    std::vector<Store::ResyncReason> reasons;
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });

    // A reset reaches further than the items: the checks below find the contents, the metadata key
    // and the indexed words gone as well.
    store_->reset();
    EXPECT_EQ(reasons, (std::vector<Store::ResyncReason>{Store::ResyncReason::Reset}));
    EXPECT_EQ(store_->count(), 0);
    EXPECT_FALSE(store_->hasContent("1", "body"));
    std::string ignored;
    EXPECT_FALSE(meta_->get(Tarvo::Q::MetaData::kBackfillKey, ignored));
    EXPECT_TRUE(store_->indexSearch(Store::SearchPathList().add(Store::SearchPath("a:i")), "word").empty());

    store_->reawaken();
    EXPECT_EQ(reasons.back(), Store::ResyncReason::Reawakened);
    // The listener was connected and has heard the reawakening, so no pending mark may remain to
    // repeat it after a restart.
    EXPECT_FALSE(meta_->get(Tarvo::Q::MetaData::kPendingResyncKey, ignored));
}

TEST_F(QueueStoreTest, AReawakenHeardByNoListenerIsDeliveredOnceAfterARestart) {
    // Nobody is listening at this point, so the event has to outlive the store object, which
    // open() replaces.
    store_->reawaken();
    open();
    std::vector<Store::ResyncReason> reasons;
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });
    // Connecting is itself what delivers the waiting event; no further call on the store is
    // needed.
    EXPECT_EQ(reasons, (std::vector<Store::ResyncReason>{Store::ResyncReason::Reawakened}));
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });
    open();
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });
    // Neither replacing the listener nor another restart delivers it again, so the count stays at
    // the one from the first connection.
    EXPECT_EQ(reasons.size(), 1u);
}

// ---- A crash in the middle of applying ------------------------------------------------------

constexpr const char* kQueueCrashChildPath = "KXA_QSTORE_CHILD_PATH";
constexpr int kQueueCrashBatchSize = 40;

// The child: applies batches (each its own transaction) until it is killed, printing the number of
// every batch it has committed.
TEST(QueueStoreCrashChild, AppliesBatchesUntilKilled) {
    // The variable carries the file's path and also acts as the switch: an ordinary run of all
    // tests does not set it and skips the loop.
    const char* path = std::getenv(kQueueCrashChildPath);
    if (!path) GTEST_SKIP() << "run by QueueStoreTest.ACrashMidSyncLosesNothingCommitted only";
    auto database = Tarvo::Sql::SqliteSeeFactory::create(path, kQueueStoreKey, true);
    auto store = Store::create(database, Tarvo::Q::MetaData::create(database));
    store->addAutoIndex("n:i");
    for (int batch = 0; batch < 1000000; ++batch) {
        std::vector<Event> events;
        for (int i = 0; i < kQueueCrashBatchSize; ++i)
            events.push_back(queueAdd("b" + std::to_string(batch) + "-" + std::to_string(i),
                                      R"({"n":"batch)" + std::to_string(batch) + R"("})",
                                      {{"body", std::string(200, 'x')}}));
        store->applyServerEvents(events);
        // The number is printed after applyServerEvents() has returned, and std::endl flushes it
        // at once. A number in the log therefore stands for a finished batch, while a finished
        // batch may still lack its number.
        std::cout << "committed " << batch << std::endl;
    }
    ADD_FAILURE() << "not killed";
}

TEST_F(QueueStoreTest, ACrashMidSyncLosesNothingCommitted) {
    // The fixture lets go of its own database first; open(path) further down points it at the
    // child's file instead.
    store_.reset();
    meta_.reset();
    database_.reset();
    const auto path = scratch("crash.sqlite");
    const auto output = scratch("child.log");

    const pid_t child = testing_support::spawnChildTest("QueueStoreCrashChild.AppliesBatchesUntilKilled",
                                                        {std::string(kQueueCrashChildPath) + "=" + path.string()}, output);
    // Stops here on a failed start, because kill() takes a pid of 0 or below as a whole group of
    // processes.
    ASSERT_GT(child, 0);

    const auto readOutput = [&] { return testing_support::readTextFile(output); };
    // Wait (on a condition, with a limit) until the child is well into its batches.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The newline in the searched text makes sure the line is complete. If the limit runs out, the
    // loop ends all the same and the checks on the log below report it.
    while (readOutput().find("committed 10\n") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // polls the condition
    ::kill(child, SIGKILL);
    // Waiting reaps the child and makes sure it no longer has the file when the parent opens it.
    // The status must show a signal: a child that skipped or failed would have exited by itself.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string log = readOutput();
    ASSERT_TRUE(WIFSIGNALED(status)) << log;
    const auto last = log.rfind("committed ");
    ASSERT_NE(last, std::string::npos) << log;
    // The 10 is the length of "committed ", so "committed 12" leaves "12" for the conversion.
    const int lastCommitted = std::stoi(log.substr(last + 10));
    ASSERT_GE(lastCommitted, 10);

    open(path);
    Tarvo::Sql::Sql sql(database_);
    std::string integrity;
    sql << "PRAGMA integrity_check" << Tarvo::Sql::EndMarker;
    sql >> integrity;
    EXPECT_EQ(integrity, "ok");

    std::map<int, int> perBatch;
    for (auto cursor = store_->list(); cursor.next();) {
        const std::string& id = cursor.id();
        // The batch number stands between the leading "b" and the dash: in "b12-7" the dash is at
        // 3, so substr(1, 2) gives "12".
        ++perBatch[std::stoi(id.substr(1, id.find('-') - 1))];
        EXPECT_TRUE(store_->hasContent(id, "body")) << id;
    }
    // Indexing the map adds a zero for a batch that has no items, so a lost batch fails here. The
    // loop after it also covers batches beyond the last printed one, which must be whole too.
    for (int batch = 0; batch <= lastCommitted; ++batch) EXPECT_EQ(perBatch[batch], kQueueCrashBatchSize) << batch;
    for (const auto& [batch, items] : perBatch) EXPECT_EQ(items, kQueueCrashBatchSize) << batch;
    // Batches 0 to lastCommitted are lastCommitted + 1; one more may have been committed just
    // before its number was printed.
    EXPECT_LE(perBatch.size(), static_cast<std::size_t>(lastCommitted) + 2);  // at most one more, unprinted
    // Words the child left for background indexing are indexed after the reopen.
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("n:i"));
    for (const auto& [batch, items] : perBatch)
        EXPECT_EQ(store_->indexSearch(paths, "batch" + std::to_string(batch)).size(),
                  static_cast<std::size_t>(kQueueCrashBatchSize));
}

}  // namespace queue_store_test
