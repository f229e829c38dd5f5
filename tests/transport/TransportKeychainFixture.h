/*
 * Gives transport tests a controlled process: SetUp replaces the global home, bundle, keychain,
 * settings, clock and console state, and TearDown removes the tap and resets or replaces the state
 * that later tests would share. Code under test reaches the keychain through the global accessor,
 * while the test steers and inspects the same object through the fixture. Log text flows from the
 * console through a tap into a locked list that tests read as a copy.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "platform/security/Keychain.h"
#include "platform/security/KeychainItem.h"
#include "platform/security/MemoryKeychain.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "testing/support/TempDir.h"

namespace transport_keychain_test {

// An in-memory keychain that counts the calls made to it and can be told to refuse every write.
class ObservedKeychain : public platform::security::Keychain {
public:
    using Item = platform::security::KeychainItem;
    using Query = platform::security::KeychainQuery;
    using Status = platform::security::KeychainStatus;

    // The call is counted before it can be refused, so a refused write shows up in the count too.
    // The refusal leaves items_ untouched, and earlier items stay readable.
    Status add(const Item& item) override {
        ++calls;
        return failWrites ? Status::Failure : items_->add(item);
    }
    Status update(const Query& query, const platform::security::KeychainUpdate& changes) override {
        ++calls;
        return failWrites ? Status::Failure : items_->update(query, changes);
    }
    // Reads ignore failWrites, so a test can still find what was stored before writes began to
    // fail.
    std::vector<Item> search(const Query& query) const override {
        ++calls;
        return items_->search(query);
    }
    Status removeAllItems() override {
        ++calls;
        return failWrites ? Status::Failure : items_->removeAllItems();
    }
    Status removeMatching(const Query& query) override {
        ++calls;
        return failWrites ? Status::Failure : items_->removeMatching(query);
    }

    // Every item of `service`, whatever its account or group.
    std::vector<Item> itemsOf(const std::string& service) const { return items_->findAll(service); }

    // Mutable because the const search() counts as well.
    mutable std::atomic<int> calls{0};
    std::atomic<bool> failWrites{false};

private:
    std::shared_ptr<platform::security::MemoryKeychain> items_ = platform::security::MemoryKeychain::create();
};

// A fresh device home, a bundle "test.app", an observed keychain, virtual time, cheap password
// hashing, a known access-group prefix, and the TRANSPORT log lines collected.
class TransportKeychainTest : public ::testing::Test {
protected:
    static constexpr double kStartTime = 1'600'000'000;

    void SetUp() override {
        // Has to be read before setMain() below replaces it; TearDown needs the path to go back.
        previousBundle_ = platform::Bundle::main().path();
        platform::DeviceHome::use(dir_.path() / "home");
        std::filesystem::create_directories(dir_.path() / "bundle");
        // Written before the bundle becomes the main one, so the identifier is in place whenever
        // it is first read.
        platform::PropertyList::writeFile(dir_.path() / "bundle" / "Info.plist",
                                          platform::Value::dictionary({{"CFBundleIdentifier", "test.app"}}));
        platform::Bundle::setMain(dir_.path() / "bundle");

        platform::security::Keychain::setShared(keychain_);
        // The reset comes before the two setters, since it would otherwise wipe the prefix and the
        // iteration count.
        TarvoTransportSettings::resetForTesting();
        TarvoTransportSettings::setKeychainAccessGroupPrefix("TESTPREFIX");
        TarvoTransportSettings::setPasswordHashIterations(2);
        platform::Clock::useVirtual(platform::Date{kStartTime});

        kxConsole_resetForTesting();
        kxConsole_overrideConfig(platform::Value::dictionary(
            {{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        // The tap holds a bare pointer to this fixture, so it must not outlive it.
        kxConsole_installTap([this](LogLevelType level, const std::string& text) {
            std::lock_guard lock(linesMutex_);
            // Every line of these classes is an error of the transport.
            lines_.push_back(level == LogLevelType::ERROR ? text : "(not an error) " + text);
        });
    }

    void TearDown() override {
        // Removed first, so that nothing logged by the later steps reaches this fixture.
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        platform::Clock::useReal();
        platform::Device::resetForTesting();
        TarvoTransportSettings::resetForTesting();
        // A new empty keychain takes over, so stored items do not carry into the next test.
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        platform::Bundle::setMain(previousBundle_);
    }

    // Copies under the lock, so the caller can walk the result while more lines arrive.
    std::vector<std::string> lines() {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }
    void clearLines() {
        std::lock_guard lock(linesMutex_);
        lines_.clear();
    }

    testing_support::TempDir dir_;
    std::shared_ptr<ObservedKeychain> keychain_ = std::make_shared<ObservedKeychain>();

private:
    std::filesystem::path previousBundle_;
    std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

}  // namespace transport_keychain_test
