#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../transport/TarvoTransportTestSupport.h"
#include "../transport/TransactionLayerTestSupport.h"
#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "testing/gateway/JsonServices.h"
#include "testing/gateway/QueueServices.h"

namespace queue_test {

// Everything a queue's store listeners heard, as short lines ("add:<id>", "erase:<id>", "done",
// "resync:<reason>"), thread-safe.
class StoreEar {
public:
    static std::shared_ptr<StoreEar> listen(const std::shared_ptr<Tarvo::Q::Store>& store) {
        auto ear = std::make_shared<StoreEar>();
        store->connectOnAddOrUpdate(
            [ear](const std::string& id, const std::string&, const std::string&) { ear->add("add:" + id); });
        store->connectOnErase([ear](const std::string& id, const std::string&) { ear->add("erase:" + id); });
        store->connectOnContentDone([ear] { ear->add("done"); });
        store->connectOnResync(
            [ear](Tarvo::Q::Store::ResyncReason reason) { ear->add("resync:" + std::to_string(int(reason))); });
        return ear;
    }
    void add(std::string line) {
        std::lock_guard lock(earMutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(earMutex_);
        return lines_;
    }
    bool heard(const std::string& line) const {
        const auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    void clear() {
        std::lock_guard lock(earMutex_);
        lines_.clear();
    }

private:
    mutable std::mutex earMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

// The folder of the user's data files.
inline std::filesystem::path dataFolder() {
    return std::filesystem::path(Tarvo::Paths::databasePath("probe")).parent_path();
}

inline std::vector<std::string> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The transport logged in to the test gateway with its queue service; the user "alice" has the
// queues of owner 4242.
class QueueGatewayTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int32_t kOwner = 4242;

    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = testgateway::QueueServices::install(*gateway_);
        services_->addUser(kUser, kOwner);
        testgateway::JsonServices::install(*gateway_);
        layer_ = std::make_unique<transport_test::TransactionLayer>(transport_);
    }

    void TearDown() override {
        manager_.reset();
        owner_.reset();
        if (transport_) transport_->stop();
        layer_.reset();
        GatewayScenario::TearDown();
    }

    // Logs in, makes the owner, sets up the keys and keeps the queue manager.
    void startOwner() {
        ASSERT_TRUE(login());
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        auto result = std::make_shared<std::atomic<int>>(-1);
        owner_->setupKeysWithCallback([result](bool ok) { *result = ok ? 1 : 0; });
        ASSERT_TRUE(transport_test::waitFor([&] { return *result != -1; }));
        ASSERT_EQ(*result, 1);
        manager_ = owner_->manager();
        ASSERT_TRUE(manager_);
    }

    // The queue opened, caught up with the server and done sending (the acknowledgement too).
    std::shared_ptr<Tarvo::Q::Core> openSynced(const std::string& name) {
        auto core = manager_->findOrCreate(kOwner, name);
        EXPECT_TRUE(waitSynced(core, name));
        EXPECT_TRUE(transport_test::waitFor([&] {
            return services_->acknowledged(kOwner, name) == core->sequence() &&
                   core->activity()->pendingCount() == 0;
        }));
        return core;
    }

    bool waitSynced(const std::shared_ptr<Tarvo::Q::Core>& core, const std::string& name) {
        return transport_test::waitFor([&] {
            return core->hasSunk() && core->sequence() == services_->sequence(kOwner, name);
        });
    }

    static std::string enrichmentOf(const std::shared_ptr<Tarvo::Q::Core>& core, const std::string& id) {
        std::string text;
        core->store()->fetchEnrichment(id, text);
        return text;
    }

    // Moves the platform clock `seconds` one second at a time: the transport handles each tick
    // (its heartbeats keep the line up) and the main loop fires its timers at their times.
    void passSeconds(int seconds) {
        for (int second = 1; second <= seconds; ++second) ASSERT_TRUE(liveTick()) << second;
    }

    std::unique_ptr<transport_test::TransactionLayer> layer_;
    std::shared_ptr<testgateway::QueueServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<Tarvo::Q::Manager> manager_;
};

}  // namespace queue_test
