#include <gtest/gtest.h>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/security/KeychainKeys.h"
#include "platform/security/MemoryKeychain.h"
#include "platform/security/RsaPrivateKey.h"
#include "platform/security/RsaPublicKey.h"
#include "src/foundation/kxlib/Base64Wrapper.h"
#include "src/terminal/Model/F2MDIDAccessor.h"
#include "src/terminal/Model/KXACitrixKeychainAccessor.h"
#include "testing/support/TempDir.h"

namespace sec = platform::security;

namespace {

class IdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DeviceHome::use(dir_.path() / "home");
        sec::Keychain::setShared(sec::MemoryKeychain::create());
        platform::UserDefaults::standard().set("userKey", "alice");
    }
    static std::optional<std::string> tokenOf(const std::string& user) {
        return KXACitrixKeychainAccessor::getItemForUserWithKey(user, F2MDIDAccessor::kAuthTokenKey);
    }
    testing_support::TempDir dir_;
};

std::vector<unsigned char> fromBase64(const std::string& text);

// Which keys were in the keychain before construction, and whether the identity survived.
TEST_F(IdentityTest, ConstructionKeepsBothKeysOrNothing) {
    const struct {
        bool publicKey;
        bool privateKey;
        bool kept;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    const auto pair = sec::RsaPrivateKey::generate(2048);
    for (const auto& c : cases) {
        sec::KeychainKeys keys;
        keys.remove(F2MDIDAccessor::kPublicKeyTag);
        keys.remove(F2MDIDAccessor::kPrivateKeyTag);
        if (c.publicKey) keys.addPublicKey(F2MDIDAccessor::kPublicKeyTag, pair.publicKey());
        if (c.privateKey) keys.addPrivateKey(F2MDIDAccessor::kPrivateKeyTag, pair);
        platform::UserDefaults::standard().set("mdid", platform::Value(std::int64_t{7001}));
        ASSERT_TRUE(KXACitrixKeychainAccessor::storeItemForCurrentUserWithKey(F2MDIDAccessor::kAuthTokenKey, std::string("tok")));

        F2MDIDAccessor accessor;
        EXPECT_EQ(accessor.hasKeys(), c.kept);
        EXPECT_EQ(accessor.mdid().has_value(), c.kept);
        EXPECT_EQ(accessor.retrieveAuthToken().has_value(), c.kept);
        EXPECT_EQ(keys.publicKey(F2MDIDAccessor::kPublicKeyTag).has_value(), c.kept);
        EXPECT_EQ(keys.privateKey(F2MDIDAccessor::kPrivateKeyTag).has_value(), c.kept);
    }
}

TEST_F(IdentityTest, GeneratedKeysGiveThePemOfTheKeyAndSignaturesThatVerify) {
    F2MDIDAccessor accessor;
    EXPECT_FALSE(accessor.publicKeyPEM());
    EXPECT_FALSE(accessor.signChallengeSHA256("x"));
    accessor.generateKeys();
    ASSERT_TRUE(accessor.hasKeys());
    const auto pem = accessor.publicKeyPEM();
    ASSERT_TRUE(pem);
    const auto publicKey = sec::KeychainKeys().publicKey(F2MDIDAccessor::kPublicKeyTag);
    ASSERT_TRUE(publicKey);
    EXPECT_EQ(*pem, publicKey->toPem());
    // 294 bytes of SubjectPublicKeyInfo: six lines of 64 Base64 characters and one of 8.
    const auto body = pem->substr(27, pem->size() - 27 - 26);
    EXPECT_EQ(body.size(), 392u + 6u) << body;

    for (const bool sha256 : {true, false}) {
        const std::string challenge = "challenge \xC3\xA9 42";
        const auto signature = sha256 ? accessor.signChallengeSHA256(challenge) : accessor.signChallengeSHA1(challenge);
        ASSERT_TRUE(signature);
        EXPECT_EQ(signature->size(), 344u);
        const auto bytes = fromBase64(*signature);
        EXPECT_TRUE(publicKey->verify(sha256 ? sec::DigestAlgorithm::SHA256 : sec::DigestAlgorithm::SHA1, sec::bytesOf(challenge), bytes));
        EXPECT_FALSE(publicKey->verify(sha256 ? sec::DigestAlgorithm::SHA256 : sec::DigestAlgorithm::SHA1, sec::bytesOf("other"), bytes));
    }
    // The keys survive a new accessor; a reset takes keys, device id and token.
    accessor.setMDID(7002);
    accessor.storeAuthToken(std::string("tok"));
    F2MDIDAccessor again;
    EXPECT_TRUE(again.hasKeys());
    EXPECT_EQ(again.mdid(), std::optional<std::int32_t>(7002));
    again.deleteKeysAndToken();
    EXPECT_FALSE(again.hasKeys());
    EXPECT_FALSE(again.mdid());
    EXPECT_FALSE(again.retrieveAuthToken());
}

// Counts the writes that reach the keychain underneath.
class CountingKeychain : public sec::Keychain {
public:
    sec::KeychainStatus add(const sec::KeychainItem& item) override {
        ++writes;
        if (!refusedService.empty() && item.service == refusedService && (refusedAccount.empty() || item.account == refusedAccount))
            return sec::KeychainStatus::Failure;
        return inner->add(item);
    }
    sec::KeychainStatus update(const sec::KeychainQuery& query, const sec::KeychainUpdate& changes) override {
        ++writes;
        return inner->update(query, changes);
    }
    std::vector<sec::KeychainItem> search(const sec::KeychainQuery& query) const override { return inner->search(query); }
    sec::KeychainStatus removeMatching(const sec::KeychainQuery& query) override {
        ++writes;
        if (refuseRemovals && query.service == refusedService) return sec::KeychainStatus::Failure;
        return inner->removeMatching(query);
    }
    sec::KeychainStatus removeAllItems() override {
        ++writes;
        return inner->removeAllItems();
    }
    std::shared_ptr<sec::Keychain> inner = sec::MemoryKeychain::create();
    int writes = 0;
    // Adds of this service fail (only of this account, when given), and its removals too when asked.
    std::string refusedService;
    std::string refusedAccount;
    bool refuseRemovals = false;
};

TEST_F(IdentityTest, TokensArePerUser) {
    auto keychain = std::make_shared<CountingKeychain>();
    sec::Keychain::setShared(keychain);
    F2MDIDAccessor accessor;
    accessor.storeAuthToken(std::string("alice-token"));
    const int writes = keychain->writes;
    accessor.storeAuthToken(std::string("alice-token"));
    EXPECT_EQ(keychain->writes, writes) << "an equal token writes nothing";
    EXPECT_EQ(accessor.retrieveAuthToken(), std::optional<std::string>("alice-token"));
    platform::UserDefaults::standard().set("userKey", "bob");
    EXPECT_FALSE(accessor.retrieveAuthToken());
    accessor.storeAuthToken(std::string("bob-token"));
    EXPECT_EQ(tokenOf("alice"), std::optional<std::string>("alice-token"));
    EXPECT_EQ(tokenOf("bob"), std::optional<std::string>("bob-token"));
    accessor.clearStoredAuthToken();
    EXPECT_FALSE(tokenOf("bob"));
    F2MDIDAccessor::clearStoredAuthTokenOfUser("alice");
    EXPECT_FALSE(tokenOf("alice"));
    // Without a current user nothing is stored, under any account.
    platform::UserDefaults::standard().remove("userKey");
    const int before = keychain->writes;
    accessor.storeAuthToken(std::string("nobody"));
    EXPECT_FALSE(KXACitrixKeychainAccessor::storeItemForCurrentUserWithKey(F2MDIDAccessor::kAuthTokenKey, std::string("nobody")));
    EXPECT_EQ(keychain->writes, before);
    EXPECT_TRUE(keychain->findAll(F2MDIDAccessor::kAuthTokenKey).empty());
}

TEST_F(IdentityTest, DeletingAllItemsOfTheUserLeavesOtherUsersAndTheDeviceKeys) {
    F2MDIDAccessor accessor;
    accessor.generateKeys();
    ASSERT_TRUE(accessor.hasKeys());
    ASSERT_TRUE(KXACitrixKeychainAccessor::storeItemForUserWithKey("alice", "token", "a1"));
    ASSERT_TRUE(KXACitrixKeychainAccessor::storeItemForUserWithKey("alice", "other", "a2"));
    ASSERT_TRUE(KXACitrixKeychainAccessor::storeItemForUserWithKey("bob", "token", "b1"));
    KXACitrixKeychainAccessor::deleteAllItemsForCurrentUser();
    EXPECT_FALSE(KXACitrixKeychainAccessor::getItemForUserWithKey("alice", "token"));
    EXPECT_FALSE(KXACitrixKeychainAccessor::getItemForUserWithKey("alice", "other"));
    EXPECT_EQ(KXACitrixKeychainAccessor::getItemForUserWithKey("bob", "token"), std::optional<std::string>("b1"));
    EXPECT_TRUE(F2MDIDAccessor().hasKeys()) << "the device keys are not the user's";
    KXACitrixKeychainAccessor::deleteAllItemsForCurrentUser();  // nothing left: no harm

    // Without a current user nothing goes.
    platform::UserDefaults::standard().remove("userKey");
    KXACitrixKeychainAccessor::deleteAllItemsForCurrentUser();
    EXPECT_EQ(KXACitrixKeychainAccessor::getItemForUserWithKey("bob", "token"), std::optional<std::string>("b1"));
}

TEST(IdentityEncodingTest, DerLengthsAndLineWrapping) {
    const std::pair<std::size_t, platform::Data> lengths[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x81, 0x80}}, {255, {0x81, 0xFF}}, {256, {0x82, 0x01, 0x00}}, {511, {0x82, 0x01, 0xFF}}, {70000, {0x83, 0x01, 0x11, 0x70}}};
    for (const auto& [length, bytes] : lengths) EXPECT_EQ(F2MDIDAccessor::asn1EncodedLength(length), bytes) << length;
    EXPECT_EQ(F2MDIDAccessor::wrapString(""), "");
    EXPECT_EQ(F2MDIDAccessor::wrapString(std::string(64, 'a')), std::string(64, 'a'));
    EXPECT_EQ(F2MDIDAccessor::wrapString(std::string(65, 'a')), std::string(64, 'a') + "\na");
    EXPECT_EQ(F2MDIDAccessor::wrapString(std::string(128, 'b')), std::string(64, 'b') + "\n" + std::string(64, 'b'));
}

std::vector<unsigned char> fromBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        value = (value << 6) | static_cast<unsigned>(alphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((value >> bits) & 0xFF));
        }
    }
    return out;
}

// A keychain that refuses the private key: generating leaves no keys and takes back the public
// one; a reset whose key deletes fail still takes the device id and the token.
TEST_F(IdentityTest, AKeychainThatRefusesTheKeysLeavesNoHalfIdentity) {
    auto keychain = std::make_shared<CountingKeychain>();
    sec::Keychain::setShared(keychain);
    F2MDIDAccessor accessor;
    keychain->refusedService = sec::KeychainKeys::kKeyService;
    keychain->refusedAccount = F2MDIDAccessor::kPrivateKeyTag;
    accessor.generateKeys();
    EXPECT_FALSE(accessor.hasKeys());
    EXPECT_FALSE(accessor.publicKeyPEM());
    EXPECT_TRUE(keychain->inner->findAll(sec::KeychainKeys::kKeyService).empty());

    keychain->refusedService.clear();
    keychain->refusedAccount.clear();
    accessor.generateKeys();
    ASSERT_TRUE(accessor.hasKeys());
    accessor.setMDID(7003);
    accessor.storeAuthToken(std::string("tok"));
    keychain->refusedService = sec::KeychainKeys::kKeyService;
    keychain->refuseRemovals = true;
    accessor.deleteKeysAndToken();
    EXPECT_FALSE(accessor.hasKeys());
    EXPECT_FALSE(accessor.mdid());
    EXPECT_FALSE(accessor.retrieveAuthToken());
}

}  // namespace
