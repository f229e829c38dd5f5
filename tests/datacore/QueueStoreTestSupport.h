/*
 * Gives queue store tests a fixture that opens an encrypted queue file, plus helpers that build
 * store events and drain cursors into plain id lists. The fixture stacks three shared objects: the
 * database, the metadata made from it, and the store made from both. SetUp opens them, and a test
 * can call open() again to reach stored data through fresh objects.
 */
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/datacore/TarvoQ/Index/MatchSet.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "tests/datacore/DataCoreTestSupport.h"


namespace queue_store_test {

using Tarvo::Q::Store;
using Event = Store::Event;

const std::string kQueueStoreKey(32, '\x3c');

inline Event queueAdd(std::string id, std::string enrichment, std::vector<std::pair<std::string, std::string>> contents = {}) {
    return Event{Event::Kind::AddOrUpdate, std::move(id), std::move(enrichment), std::move(contents)};
}

inline Event queueErase(std::string id) { return Event{Event::Kind::Erase, std::move(id), {}, {}}; }

// Order and duplicates stay as the cursor yields them; an empty cursor gives an empty list.
inline std::vector<std::string> queueIds(Tarvo::Q::ItemCursor cursor) {
    std::vector<std::string> ids;
    while (cursor.next()) ids.push_back(cursor.id());
    return ids;
}

inline std::vector<std::string> queueIds(Tarvo::Q::IdCursor cursor) {
    std::vector<std::string> ids;
    while (cursor.next()) ids.push_back(cursor.id());
    return ids;
}

class QueueStoreTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        open();
    }

    void TearDown() override {
        // Background indexing done before the folder goes; a later run then finds nothing to do.
        if (store_) store_->synchronousIndexing(true);
        store_.reset();
        meta_.reset();
        database_.reset();
        DataCoreTest::TearDown();
    }

    // Opens (or opens again) the queue file, as a restart does.
    void open(const std::filesystem::path& path = {}) {
        // All three references go before the new database is created; otherwise the old one would
        // still be open during create(). A test's own copy of a pointer also keeps it open.
        store_.reset();
        meta_.reset();
        database_.reset();
        database_ = Tarvo::Sql::SqliteSeeFactory::create((path.empty() ? scratch("queue.sqlite") : path).string(),
                                                         kQueueStoreKey, false);
        meta_ = Tarvo::Q::MetaData::create(database_);
        store_ = Store::create(database_, meta_);
    }

    // Members are destroyed in reverse order, so the store is released before what it was built
    // from.
    std::shared_ptr<Tarvo::Sql::Database> database_;
    std::shared_ptr<Tarvo::Q::MetaData> meta_;
    std::shared_ptr<Store> store_;
};

// What the listeners heard, and whether each saw the change already stored.
struct QueueHeard {
    std::vector<std::string> lines;
    // Both flags start true and stay so if no listener runs, so only lines proves that something
    // was heard.
    bool allStoredFirst = true;
    bool allOnApplyingThread = true;
};

}  // namespace queue_store_test
