/*
 * Supports tests of F2KeyValueStore with a recording delegate and a fixture. The fixture opens a
 * store for one fixed owner on an unlocked key store, and can drop and reopen it on that same key
 * store, so a test can check what outlives one instance. The delegate turns each callback into a
 * text line behind one mutex, so a test can read the lines while callbacks come in on another
 * thread.
 */
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContextConflict.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "tests/datacore/DataCoreTestSupport.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace kvs_test {

using platform::Value;
using pref_test::waitFor;

constexpr std::int64_t kKvsTestOwner = 4242;

// What the observers of the store heard, as short lines ("local:<context>",
// "updated:<context>", "conflict:<context>"), with the thread of each update.
class KvsEar : public F2KeyValueStoreDelegate {
public:
    void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>& context) override {
        std::lock_guard guard(earMutex_);
        lines_.push_back("updated:" + context->name());
        // One update off the main thread turns this false for good, as clear() leaves it alone. It
        // is also true when no update came at all.
        updatesOnMain_ = updatesOnMain_ && platform::isMainThread();
        lastUpdate_ = context;
    }
    bool keyValueConflict(F2KeyValueStore&,
                          const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict) override {
        std::lock_guard guard(earMutex_);
        lines_.push_back("conflict");
        lastConflict_ = conflict;
        // The store gets the answer last given to setTakesConflicts(), false until then.
        return takesConflicts_;
    }
    void keyValueChangedLocally(F2KeyValueStore&, const std::string& contextName) override {
        std::lock_guard guard(earMutex_);
        lines_.push_back("local:" + contextName);
    }
    // Hands out a copy, so the caller can walk it after the lock is gone.
    std::vector<std::string> lines() const {
        std::lock_guard guard(earMutex_);
        return lines_;
    }
    // Empties the lines only: the last update and the last conflict stay readable.
    void clear() {
        std::lock_guard guard(earMutex_);
        lines_.clear();
    }
    bool updatesOnMain() const {
        std::lock_guard guard(earMutex_);
        return updatesOnMain_;
    }
    std::shared_ptr<const F2KeyValueStoreContext> lastUpdate() const {
        std::lock_guard guard(earMutex_);
        return lastUpdate_;
    }
    std::shared_ptr<const F2KeyValueStoreContextConflict> lastConflict() const {
        std::lock_guard guard(earMutex_);
        return lastConflict_;
    }
    void setTakesConflicts(bool takes) {
        std::lock_guard guard(earMutex_);
        takesConflicts_ = takes;
    }

private:
    mutable std::mutex earMutex_;  // guards everything below
    std::vector<std::string> lines_;
    bool updatesOnMain_ = true;
    bool takesConflicts_ = false;
    std::shared_ptr<const F2KeyValueStoreContext> lastUpdate_;
    std::shared_ptr<const F2KeyValueStoreContextConflict> lastConflict_;
};

class KeyValueStoreTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        platform::Device::resetForTesting();
        keyStore_ = Tarvo::Key::Store::create(kKvsTestOwner);
        // A failure here ends SetUp with store_ still null, and TearDown copes with that.
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    void TearDown() override {
        // The fixture lets go of the store before the data under it is wiped.
        store_.reset();
        F2KeyValueStore::wipeData();
        platform::Device::resetForTesting();
        DataCoreTest::TearDown();
    }
    void restart() {
        // Without this reset, the new store would be created while the old one was still alive.
        store_.reset();
        store_ = F2KeyValueStore::create(keyStore_);
    }

    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

}  // namespace kvs_test
