// The persistent request queue: rows kept across restarts, replayed one at a time, deleted by
// their result, and rows that cannot be replayed.
#include "tests/transport/PersistentRequestManagerTestSupport.h"

namespace persistent_test {

TEST_F(PersistentRequestQueueTest, RowsSurviveARestartAndAreReplayedOneAtATimeOldestFirst) {
    startPersistent("A");
    platform::Clock::advance(1);
    startPersistent("B");
    EXPECT_EQ(transport_->sentBodies(), (Strings{"A", "B"}));
    EXPECT_EQ(rows(), (Strings{"149|A", "149|B"}));

    start();  // the process ended before either reply
    auto listener = std::make_shared<StoreTestCallback>();
    queue_->registerPersistentListener(listener);
    EXPECT_EQ(rows(), (Strings{"149|A", "149|B"}));
    EXPECT_FALSE(queue_->isSending());

    manager()->onTransportConnected();
    manager()->onTransportConnected();
    ASSERT_EQ(transport_->sentBodies(), (Strings{"A"}));
    EXPECT_TRUE(queue_->isSending());
    EXPECT_TRUE(std::dynamic_pointer_cast<PersistentRequest>(lastSent()));

    reply(lastSent(), "done A");
    EXPECT_EQ(persistentTestHeardAll(*listener), (Strings{"BookmarkStoryRequest:A:0:done A"}));
    EXPECT_EQ(rows(), (Strings{"149|B"}));
    ASSERT_EQ(transport_->sentBodies(), (Strings{"A", "B"})) << "the next row follows the reply";

    reply(lastSent(), "done B");
    EXPECT_EQ(rows(), Strings{});
    EXPECT_FALSE(queue_->isSending());
    EXPECT_EQ(listener->count(), 2u);
}

TEST_F(PersistentRequestQueueTest, AReplyToTheFirstSendDeletesTheRow) {
    startPersistent("A");
    EXPECT_EQ(rows(), (Strings{"149|A"}));
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
}

TEST_F(PersistentRequestQueueTest, AConnectionErrorKeepsTheRowOtherResultsDeleteItAndGoOn) {
    struct Case {
        const char* name;
        std::function<void(PersistentRequestQueueTest&, const std::shared_ptr<Request>&)> answer;
        bool keepsRow;
        const char* heard;
    };
    const std::vector<Case> cases = {
        {"not connected", [](auto& test, const auto& sent) { test.fail(sent, true); }, true, nullptr},
        {"timed out", [](auto& test, const auto& sent) { test.fail(sent, false); }, false,
         "BookmarkStoryRequest:A:-1:Timed out"},
        {"gateway error", [](auto& test, const auto& sent) { test.fail(sent, false, 7, "Denied"); }, false,
         "BookmarkStoryRequest:A:7:Denied"},
        // The reply of a replay is handed over unparsed: only the request's own class knows its shape.
        {"error reply", [](auto& test, const auto& sent) { test.reply(sent, "ERR|7|Denied"); }, false,
         "BookmarkStoryRequest:A:0:ERR|7|Denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue_->removeAllFromQueue();
        auto listener = std::make_shared<StoreTestCallback>();
        queue_->registerPersistentListener(listener);
        queueOnly("A");
        queueOnly("B");
        const std::size_t before = transport_->sentCount();

        manager()->onTransportConnected();
        ASSERT_EQ(transport_->sentCount(), before + 1);
        c.answer(*this, lastSent());
        EXPECT_EQ(queue_->isSending(), !c.keepsRow);
        if (c.keepsRow) {
            EXPECT_EQ(rows(), (Strings{"149|A", "149|B"}));
            EXPECT_EQ(listener->count(), 0u);
            EXPECT_EQ(transport_->sentCount(), before + 1) << "nothing more until the next transport start";
            manager()->onTransportConnected();
            EXPECT_EQ(transport_->sentBodies().back(), "A") << "the same row again";
            reply(lastSent(), "done A");
        } else {
            EXPECT_EQ(persistentTestHeardAll(*listener), Strings{c.heard});
            EXPECT_EQ(rows(), (Strings{"149|B"}));
            EXPECT_EQ(transport_->sentBodies().back(), "B");
        }
        reply(lastSent(), "done B");
        EXPECT_EQ(rows(), Strings{});
        EXPECT_FALSE(queue_->isSending());
        queue_->deRegisterPersistentListener(listener);
    }
}

// A replay's transaction that ends without a result (log-off deletes the managers) must not leave
// the queue waiting for it: the next login replays the row again.
TEST_F(PersistentRequestQueueTest, AReplayDroppedWithoutAResultIsReplayedAtTheNextLogin) {
    queueOnly("A");
    manager()->onTransportConnected();
    auto dropped = lastSent();
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(queue_->isSending());

    factory_->deleteAllInstances();
    EXPECT_FALSE(queue_->isSending());
    reply(dropped, "late");  // no manager any more: dropped
    EXPECT_EQ(rows(), (Strings{"149|A"}));

    login();
    manager()->onTransportConnected();
    ASSERT_EQ(transport_->sentBodies(), (Strings{"A"}));
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
}

TEST_F(PersistentRequestQueueTest, AReplayWithNoManagerForItsSourceDoesNotBlockTheQueue) {
    StoreTestTransport gone("Gone");
    queue_->addToQueue(request("A"), gone);
    queue_->sendNextRequest(gone);
    EXPECT_FALSE(queue_->isSending());
    EXPECT_EQ(rows("Gone"), (Strings{"149|A"}));

    queueOnly("B");
    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"B"}));
}

TEST_F(PersistentRequestQueueTest, RowsOfAnotherSourceAreLeftAloneUntilTheWipe) {
    StoreTestTransport other("Other");
    queue_->addToQueue(request("X"), other);
    queueOnly("A");

    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"A"}));
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
    EXPECT_EQ(rows("Other"), (Strings{"149|X"}));

    queue_->removeFromQueue(request("X"), *transport_);  // by key and source: not this source's row
    EXPECT_EQ(rows("Other"), (Strings{"149|X"}));
    queue_->removeAllFromQueue();
    EXPECT_TRUE(queue_->getQueuedRequests().empty());
}

TEST_F(PersistentRequestQueueTest, ARowWhoseBodyNoLongerGivesItsKeyIsDeletedAndStillSent) {
    {
        SqliteStatementHandler insert(*queueDatabase_,
                                      "INSERT INTO persistentRequest (requestKey, createTimeStamp, requestData, "
                                      "isCachable, version, source, serverRequestData, type, cookie) "
                                      "VALUES ('149|STALE', 1, 'X', 0, 0, 'Fake', '149', 'T', 'c')");
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    }
    queueOnly("X");  // a proper row under the key the stale one rebuilds to

    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"X"}));
    EXPECT_EQ(rows(), (Strings{"149|X"})) << "the stale row is gone";

    reply(lastSent(), "done");
    EXPECT_EQ(transport_->sentBodies(), (Strings{"X", "X"})) << "the proper row was not taken for it";
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
}

TEST_F(PersistentRequestQueueTest, ARowThatCannotBeRebuiltIsDeletedAndTheNextReplayed) {
    {
        SqliteStatementHandler insert(*queueDatabase_,
                                      "INSERT INTO persistentRequest (requestKey, createTimeStamp, requestData, "
                                      "isCachable, version, source, serverRequestData, type, cookie) "
                                      "VALUES ('0|Z', 1, 'Z', 0, 0, 'Fake', 'unbuildable', '', '')");
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    }
    queueOnly("A");
    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"A"}));
    EXPECT_EQ(rows(), (Strings{"149|A"}));
    EXPECT_TRUE(queue_->isSending());
}

}  // namespace persistent_test
