/*
 * Checks how a login is stored, verified and forgotten when its parts are split between the user
 * defaults and the keychain. Most of the tests store a login for "alice" through the fixture, then
 * move the clock, alter one stored part or make writes fail, and look at what verifyUser and the
 * raw items say. The password hash is made on a background queue, so waitUntilSaved has to come
 * before a direct look at it. The tests also cover the device identifier and the gateway address.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Digest.h"
#include "platform/security/FileKeychain.h"
#include "platform/security/Pbkdf2.h"
#include "src/transport/TarvoTransport/TarvoTransportKeychain.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "tests/transport/TransportKeychainFixture.h"

namespace {

using transport_keychain_test::TransportKeychainTest;
using StoreText = TarvoTransportUserStore::Text;

// Writes the high half of each byte first, so 0x2F becomes "2F". The caller's digit table decides
// between upper and lower case.
std::string userStoreTestHex(const platform::Data& bytes, const char* digits) {
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// Takes two digits at a time: "2f0a" gives the bytes 0x2F and 0x0A. A lone last digit is dropped,
// and a pair such as "zz" makes std::stoi throw.
platform::Data userStoreTestUnhex(const std::string& text) {
    platform::Data out;
    // Comparing i + 1 with the size avoids the wrap-round that size() - 1 would have on an empty
    // string.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

// Whether `text` is `prefix` and then an upper-case version-4 UUID (8-4-4-4-12).
bool userStoreTestIsPrefixedUuid(const std::string& text, const std::string& prefix) {
    // 36 is 32 hex digits plus 4 dashes. The length check also makes the fixed positions read
    // below valid.
    if (text.rfind(prefix, 0) != 0 || text.size() != prefix.size() + 36) return false;
    const std::string uuid = text.substr(prefix.size());
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        const char c = uuid[i];
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    // Position 14 opens the third group and holds the version. Position 19 opens the fourth and
    // holds the variant, whose top bits 10 allow just 8, 9, A and B.
    return uuid[14] == '4' && std::string("89AB").find(uuid[19]) != std::string::npos;
}

// The length has to match exactly; without that check an empty string would pass, as it holds no
// wrong character.
bool userStoreTestIsLowerHex(const std::string& text, std::size_t digits) {
    return text.size() == digits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class TarvoTransportUserStoreTest : public TransportKeychainTest {
protected:
    void SetUp() override {
        TransportKeychainTest::SetUp();
        // Made after the base fixture has finished its own set-up.
        store_ = TarvoTransportUserStore::store();
    }

    // A complete stored login of "alice" made now.
    void logIn() {
        // setLastUser returns before the password hash is stored. Without the wait at the end, a
        // test that reads or deletes the hash could run ahead of it.
        store_->setLastUser("alice", "session-secret", "Passw0rd", 42, 7, "alice@example.com", "Alice Example");
        store_->setTtl();
        store_->waitUntilSaved();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

    std::shared_ptr<TarvoTransportUserStore> store_;
};

}  // namespace

TEST_F(TarvoTransportUserStoreTest, StoredLoginIsGoodForThreeHours) {
    logIn();
    struct Case {
        double secondsLater;
        int expected;
    };
    // Three hours are 10800 seconds, and that very second still counts as good; one more gives 1.
    // A clock one second before the login gives 1 as well, so setting the clock back does not
    // stretch a login.
    const Case cases[] = {{0, 0}, {10800, 0}, {10801, 1}, {-1, 1}};
    for (const auto& c : cases) {
        platform::Clock::set(platform::Date{kStartTime + c.secondsLater});
        EXPECT_EQ(store_->verifyUser(), c.expected) << c.secondsLater;
    }
    // Back to the moment of login, so that the next results depend on the name alone. The name is
    // matched without regard to case.
    platform::Clock::set(platform::Date{kStartTime});
    EXPECT_EQ(store_->verifyUser("ALICE"), TarvoTransportUserStore::kVerifyValid);
    EXPECT_EQ(store_->verifyUser("bob"), TarvoTransportUserStore::kVerifyNoSuchUser);
    EXPECT_TRUE(store_->isLoggedIn());

    store_->clearTtl();
    EXPECT_EQ(store_->verifyUser(), TarvoTransportUserStore::kVerifyExpired);  // no login time: long ago
    EXPECT_FALSE(store_->isLoggedIn());
}

TEST_F(TarvoTransportUserStoreTest, VerifiesPasswordsOfferedOffline) {
    logIn();
    struct Case {
        StoreText name;
        StoreText password;
        int expected;
    };
    // Case is ignored in both name and password, but a trailing space counts. A missing password
    // is treated like a wrong one (4) and a missing name like an unknown one (3), even when the
    // password is right.
    const Case cases[] = {
        {"ALICE", "Passw0rd", 0}, {"alice", "PASSW0RD", 0}, {"Alice", "passw0rd", 0},
        {"alice", "Passw0rd ", 4}, {"alice", "", 4}, {"alice", std::nullopt, 4},
        {"bob", "Passw0rd", 3}, {std::nullopt, "Passw0rd", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store_->verifyUser(c.name, c.password), c.expected)
            << c.name.value_or("(nil)") << " / " << c.password.value_or("(nil)");
    }

    // A later change of the configured cost does not lock the user out.
    TarvoTransportSettings::setPasswordHashIterations(5);
    // The stored hash carries the cost it was made with, so the check uses that and not the new
    // setting of 5.
    EXPECT_EQ(store_->verifyUser("alice", "Passw0rd"), 0);

    ASSERT_TRUE(TarvoTransportKeychain::deleteItemForUser("ALICE", "passwordHashKey"));
    // A missing hash is reported as an incomplete login, not as a wrong password, although the
    // password offered is the right one.
    EXPECT_EQ(store_->verifyUser("alice", "Passw0rd"), TarvoTransportUserStore::kVerifyIncomplete);
}

TEST_F(TarvoTransportUserStoreTest, KeepsOnlyASaltedSlowHashOfThePassword) {
    logIn();
    const auto salt = TarvoTransportKeychain::getItemForUser("ALICE", "passwordSaltKey");
    const auto hash = TarvoTransportKeychain::getItemForUser("ALICE", "passwordHashKey");
    ASSERT_TRUE(salt && hash);
    // 32 hex digits stand for a salt of 16 bytes.
    EXPECT_TRUE(userStoreTestIsLowerHex(*salt, 32)) << *salt;
    // The salt is kept in two places, the keychain and the defaults, and the store compares them
    // before it trusts the login.
    EXPECT_EQ(defaults().string("saltKey"), salt);

    // Repeats the derivation by hand: the password in upper case, which is what makes the check
    // ignore case, the salt as bytes and not as its hex text, 2 rounds and 32 bytes of output.
    const platform::Data expected = platform::security::pbkdf2Hmac(
        platform::security::DigestAlgorithm::SHA256, platform::security::bytesOf("PASSW0RD"), userStoreTestUnhex(*salt),
        2, 32);
    // The stored form is the number of rounds, a dollar sign and then 64 upper-case digits.
    EXPECT_EQ(*hash, "2$" + userStoreTestHex(expected, "0123456789ABCDEF"));

    // Two logins with the same password give different salts and hashes.
    logIn();
    EXPECT_NE(TarvoTransportKeychain::getItemForUser("ALICE", "passwordSaltKey"), salt);
    EXPECT_NE(TarvoTransportKeychain::getItemForUser("ALICE", "passwordHashKey"), hash);
}

TEST_F(TarvoTransportUserStoreTest, AcceptsTheSha1HashOfEarlierVersions) {
    const std::string salt = "-123456789";
    // The older form hashes salt, password, password, salt as one text, with the password in upper
    // case and the salt used as written, not decoded from hex.
    const platform::Data digest = platform::security::sha1(salt + "PW!" + "PW!" + salt);
    // Stored as bare hex with no rounds in front, which sets it apart from the newer "2$..." form.
    ASSERT_TRUE(TarvoTransportKeychain::storeItemForUser("ALICE", "passwordHashKey",
                                                         userStoreTestHex(digest, "0123456789ABCDEF")));
    ASSERT_TRUE(TarvoTransportKeychain::storeItemForUser("ALICE", "passwordSaltKey", salt));
    // The remaining parts of a login are put in by hand. The salt in the defaults must equal the
    // one in the keychain, or the login would count as incomplete before the password mattered.
    ASSERT_TRUE(TarvoTransportKeychain::storeItemForUser("ALICE", "secretKey", "s"));
    defaults().set("userKey", "ALICE");
    defaults().set("saltKey", salt);

    EXPECT_EQ(store_->verifyUser("alice", "pw!"), 0);
    EXPECT_EQ(store_->verifyUser("alice", "pw?"), 4);
    // A hash of neither form matches nothing.
    ASSERT_TRUE(TarvoTransportKeychain::storeItemForUser("ALICE", "passwordHashKey", "2$ABC"));
    // A hash that is present but malformed gives 4, like a wrong password; just a missing one
    // makes the login incomplete.
    EXPECT_EQ(store_->verifyUser("alice", "pw!"), 4);
}

TEST_F(TarvoTransportUserStoreTest, ForgettingTheLoginKeepsTheUserName) {
    logIn();
    store_->clearTtlSecretAndPassword();

    // The login time is gone too, yet the answer is incomplete and not expired: missing
    // credentials outrank a missing time.
    EXPECT_EQ(store_->verifyUser(), TarvoTransportUserStore::kVerifyIncomplete);
    EXPECT_EQ(TarvoTransportUserStore::username(), StoreText("ALICE"));
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), 42);
    EXPECT_EQ(store_->secret(), std::nullopt);
    EXPECT_FALSE(store_->isLoggedIn());
    // The login time has a copy in the defaults and one in the keychain, and this call has to
    // remove both.
    EXPECT_TRUE(defaults().object("ttlTimeKey").isNull());
    EXPECT_EQ(TarvoTransportKeychain::getItemWithKey("ttlTimeKey"), std::nullopt);
}

TEST_F(TarvoTransportUserStoreTest, DisagreeingSaltsHideTheSecret) {
    logIn();
    ASSERT_EQ(store_->secret(), StoreText("session-secret"));
    ASSERT_TRUE(store_->hasGoodSalts());

    // Changes the copy in the defaults and leaves the keychain's as logIn stored it, so the two no
    // longer agree.
    defaults().set("saltKey", "00000000000000000000000000000000");
    EXPECT_FALSE(store_->hasGoodSalts());
    // From here on the secret is reported as absent, and with it the shared secret, the logged-in
    // flag and the completeness of the login.
    EXPECT_EQ(store_->secret(), std::nullopt);
    EXPECT_FALSE(store_->hasSharedSecret());
    EXPECT_FALSE(store_->isLoggedIn());
    EXPECT_EQ(store_->verifyUser(), TarvoTransportUserStore::kVerifyIncomplete);
}

TEST_F(TarvoTransportUserStoreTest, SavingAndClearingTheLastUser) {
    logIn();
    EXPECT_EQ(TarvoTransportUserStore::username(), StoreText("ALICE"));
    EXPECT_EQ(TarvoTransportUserStore::fullname(), StoreText("Alice Example"));
    EXPECT_EQ(TarvoTransportUserStore::firmId(), 7);
    EXPECT_EQ(defaults().string("emailKey"), StoreText("alice@example.com"));
    EXPECT_TRUE(defaults().boolValue("uppercaseKey"));
    // The same moment is stored as an integer in the defaults and as decimal text in the keychain.
    EXPECT_EQ(defaults().integer("ttlTimeKey"), static_cast<std::int64_t>(kStartTime));
    EXPECT_EQ(TarvoTransportKeychain::getItemWithKey("ttlTimeKey"), StoreText("1600000000"));

    store_->clearLastUser();
    for (const char* key : {"userKey", "saltKey", "ttlTimeKey", "uuidKey", "firmIdKey", "emailKey"})
        EXPECT_TRUE(defaults().object(key).isNull()) << key;
    // The full name and the upper-case flag outlive the clearing; the loop above lists what goes
    // from the defaults.
    EXPECT_EQ(TarvoTransportUserStore::fullname(), StoreText("Alice Example"));
    EXPECT_TRUE(defaults().boolValue("uppercaseKey"));
    // The account has to be spelled out here, as the defaults no longer hold the user name.
    for (const char* key : {"secretKey", "passwordHashKey", "passwordSaltKey"})
        EXPECT_EQ(TarvoTransportKeychain::getItemForUser("ALICE", key), std::nullopt) << key;
    EXPECT_EQ(TarvoTransportKeychain::getItemWithKey("ttlTimeKey"), StoreText("1600000000"));  // only clearTtl drops it
    // Without a stored user name there is nobody to verify, so this comes before any question of
    // secret or time.
    EXPECT_EQ(store_->verifyUser(), TarvoTransportUserStore::kVerifyNoSuchUser);
}

TEST_F(TarvoTransportUserStoreTest, FailedWritesOfTheLastUserAreLoggedInOrder) {
    // A missing secret and a missing password are logged with the same words as failed writes.
    // Other lines may be logged too, hence the superset.
    store_->setLastUser("alice", std::nullopt, std::nullopt, 1, 1, std::nullopt, std::nullopt);
    EXPECT_THAT(lines(), ::testing::IsSupersetOf({"TRANSPORT: SetLastUserInfo: Could not write Keychain data (1).",
                                                  "TRANSPORT: SetLastUserInfo: Could not write Keychain data (2)."}));

    clearLines();
    keychain_->failWrites = true;
    store_->setLastUser("alice", "s", "p", 1, 1, std::nullopt, std::nullopt);
    // The line about the hash is logged from the queue, so reading the log without this wait could
    // miss it.
    store_->waitUntilSaved();
    std::vector<std::string> ours;
    for (const auto& line : lines())
        if (line.find("SetLastUserInfo") != std::string::npos) ours.push_back(line);
    // The hash is written last: it is made on a global queue.
    EXPECT_THAT(ours, ::testing::ElementsAre("TRANSPORT: SetLastUserInfo: Could not write Keychain data (1).",
                                             "TRANSPORT: SetLastUserInfo: Coult not write Keychain data (3).",
                                             "TRANSPORT: SetLastUserInfo: Could not write Keychain data (2)."));

    clearLines();
    store_->clearTtlSecretAndPassword();
    const auto logged = lines();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "TRANSPORT: ClearAllTTL: Could not write Keychain data (3)."),
              logged.end());
}

// On a keychain kept in a file whose write fails, clearing the user loses every removal: each of
// the three items is still stored, and each loss is logged.
TEST_F(TarvoTransportUserStoreTest, ClearingTheLastUserLogsEveryRemovalTheKeychainFileDidNotTake) {
    const auto itemsPath = dir_.path() / "home/Library/Keychains/items.db";
    // Replaces the shared keychain under the store made in SetUp, so it has to come before logIn
    // for the items to land in this file.
    platform::security::Keychain::setShared(
        platform::security::FileKeychain::open(itemsPath, dir_.path() / "home/System/keychain.key"));
    logIn();
    // The item file can no longer be replaced: a folder with something in it stands in its place.
    std::filesystem::remove(itemsPath);
    // An empty folder might be replaced by a rename, but one with content cannot, so the write is
    // bound to fail.
    std::filesystem::create_directories(itemsPath / "blocker");
    clearLines();

    store_->clearLastUser();
    std::vector<std::string> ours;
    for (const auto& line : lines())
        if (line.find("DeleteLastUser") != std::string::npos) ours.push_back(line);
    EXPECT_THAT(ours, ::testing::ElementsAre("TRANSPORT: DeleteLastUser: Could not write Keychain data (1).",
                                             "TRANSPORT: DeleteLastUser: Could not write Keychain data (2).",
                                             "TRANSPORT: DeleteLastUser: Could not write Keychain data (3)."));
    // The items are still found although their file is gone from the path: a removal that could
    // not be written is not applied to the open keychain either.
    for (const char* key : {"secretKey", "passwordHashKey", "passwordSaltKey"})
        EXPECT_TRUE(TarvoTransportKeychain::getItemForUser("ALICE", key).has_value()) << key;

    // Written again, the same clearing removes them without a word.
    std::filesystem::remove_all(itemsPath);
    // The first clearing took the user name out of the defaults, and the store needs it to know
    // whose items to remove.
    defaults().set("userKey", "ALICE");
    clearLines();
    store_->clearLastUser();
    for (const auto& line : lines()) EXPECT_EQ(line.find("DeleteLastUser"), std::string::npos) << line;
    for (const char* key : {"secretKey", "passwordHashKey", "passwordSaltKey"})
        EXPECT_FALSE(TarvoTransportKeychain::getItemForUser("ALICE", key).has_value()) << key;
}

TEST_F(TarvoTransportUserStoreTest, DeviceIdentifierIsMadeOnceAndKept) {
    struct Case {
        platform::Device::Idiom idiom;
        const char* prefix;
    };
    const Case cases[] = {{platform::Device::Idiom::Phone, "IPHON_X-"}, {platform::Device::Idiom::Pad, "IPAD_"}};
    // The identifier is a prefix and a UUID, so its last 36 characters are the part made for the
    // device.
    std::string previousPart = store_->deviceId().substr(store_->deviceId().size() - 36);
    for (const auto& c : cases) {
        TarvoTransportKeychain::deleteItemWithKey("deviceUuid");  // as on a device never used before
        platform::Device::current().setIdiom(c.idiom);
        const std::string first = TarvoTransportUserStore::store()->deviceId();
        EXPECT_TRUE(userStoreTestIsPrefixedUuid(first, c.prefix)) << first;
        const std::string part = first.substr(first.size() - 36);
        // Only the UUID parts are compared, since the prefixes differ between the two idioms
        // anyway and would hide a reused one.
        EXPECT_NE(part, previousPart);
        previousPart = part;

        const auto items = keychain_->itemsOf("test.app.deviceUuid");
        ASSERT_EQ(items.size(), 1u);
        // The empty account shows that the item belongs to the device and not to a user, which is
        // why clearing the last user passes it by.
        EXPECT_EQ(items[0].account, "");
        EXPECT_EQ(items[0].accessGroup, "TESTPREFIX.com.kestrolan.mobile.shared");

        // Log-off of the user leaves the device's identifier alone.
        logIn();
        store_->clearLastUser();
        store_->clearTtl();
        EXPECT_EQ(TarvoTransportUserStore::store()->deviceId(), first);
    }

    // An identifier an earlier version kept is taken as it is.
    ASSERT_TRUE(TarvoTransportKeychain::storeItemWithKey("deviceUuid", "0123456789012345678901234567890123456789",
                                                         "com.kestrolan.mobile.shared"));
    // Just the part after the prefix is stored; the prefix follows the current idiom, still Pad
    // from the last round. The 40 digits are no UUID, yet they are not rejected or replaced.
    EXPECT_EQ(TarvoTransportUserStore::store()->deviceId(), "IPAD_0123456789012345678901234567890123456789");
}

TEST_F(TarvoTransportUserStoreTest, GatewayAddressFallsBackToTheConfiguredHost) {
    TarvoTransportSettings::setDefaultGatewayHost("gateway.test");
    EXPECT_EQ(TarvoTransportUserStore::gatewayAddress(), "gateway.test");
    // A stored address wins over the configured host and is returned whole, port included.
    defaults().set("gatewayAddressKey", "127.0.0.1:8443");
    EXPECT_EQ(TarvoTransportUserStore::gatewayAddress(), "127.0.0.1:8443");
}

namespace {

// Has no login or store prepared, because these tests must set the hash cost before the first
// login.
class TarvoTransportUserStoreHashTest : public TransportKeychainTest {};

// The password hash is made off the caller's thread; a login cleared or replaced before it is
// ready never gets the stale hash, and a check of the password waits for it.
TEST_F(TarvoTransportUserStoreHashTest, ALateHashNeverLandsOnAClearedOrReplacedLogin) {
    auto store = TarvoTransportUserStore::store();
    // Makes the hash slow enough that the calls following setLastUser arrive while it is still
    // being computed.
    TarvoTransportSettings::setPasswordHashIterations(20000);
    store->setLastUser("alice", "s", "first-password", 1, 1, std::nullopt, std::nullopt);
    store->clearLastUser();
    // Without this wait the next check would pass merely because the hash was not ready yet.
    store->waitUntilSaved();
    EXPECT_EQ(TarvoTransportKeychain::getItemForUser("ALICE", "passwordHashKey"), std::nullopt);

    store->setLastUser("alice", "s", "first-password", 1, 1, std::nullopt, std::nullopt);
    store->setLastUser("alice", "s", "second-password", 1, 1, std::nullopt, std::nullopt);
    // No waitUntilSaved here on purpose: verifyUser itself has to wait for the second hash.
    EXPECT_EQ(store->verifyUser("alice", "second-password"), TarvoTransportUserStore::kVerifyValid);
    // The hash on record is that of the second login, even though the first was started earlier.
    EXPECT_EQ(store->verifyUser("alice", "first-password"), TarvoTransportUserStore::kVerifyWrongPassword);
}

}  // namespace
