#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/CryptoException.h"
#include "src/datacore/TarvoSql/Literals.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

using Tarvo::Key::Store;

constexpr std::int64_t kKeyStoreTestOwner = 4711;

std::string keyStoreTestReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KeyStoreTest : public datacore_test::DataCoreTest {};

TEST_F(KeyStoreTest, KeysAreStablePerNameAndSurviveARestart) {
    std::string web, cache;
    {
        auto store = Store::create(kKeyStoreTestOwner);
        ASSERT_TRUE(store->unlock());
        web = store->key("TarvoWebStore:pros");
        cache = store->key("TarvoWebCache:pros");
        EXPECT_EQ(web.size(), Store::kKeySize);
        EXPECT_NE(web, cache);
        EXPECT_EQ(store->key("TarvoWebStore:pros"), web);
    }
    const std::string beforeRestart = keyStoreTestReadFile(Store::create(kKeyStoreTestOwner)->path());
    auto restarted = Store::create(kKeyStoreTestOwner);
    ASSERT_TRUE(restarted->unlock());
    EXPECT_EQ(restarted->key("TarvoWebStore:pros"), web);
    EXPECT_EQ(restarted->key("TarvoWebCache:pros"), cache);
    // Unlocking a store in its current form and reading its keys leave the file as it was.
    EXPECT_EQ(keyStoreTestReadFile(restarted->path()), beforeRestart);

    // Another user has keys of its own.
    auto other = Store::create(kKeyStoreTestOwner + 1);
    ASSERT_TRUE(other->unlock());
    EXPECT_NE(other->key("TarvoWebStore:pros"), web);

    // Neither the keys nor their names are in the clear on disk.
    const std::string bytes = keyStoreTestReadFile(restarted->path());
    EXPECT_EQ(bytes.find(web), std::string::npos);
    EXPECT_EQ(bytes.find("TarvoWebStore"), std::string::npos);
    const std::string log = logText();
    EXPECT_EQ(log.find(Tarvo::Sql::hexString(web, false)), std::string::npos);
}

TEST_F(KeyStoreTest, RefusesWhileLocked) {
    auto store = Store::create(kKeyStoreTestOwner);
    const auto expectLocked = [&] {
        try {
            store->key("a");
            FAIL() << "a locked store handed out a key";
        } catch (const KXException& e) {
            EXPECT_STREQ(e.what(), "Key store is locked cannot access requested key");
        }
    };
    EXPECT_TRUE(store->isLocked());
    expectLocked();
    ASSERT_TRUE(store->unlock());
    const std::string key = store->key("a");
    store->lock();
    expectLocked();
    ASSERT_TRUE(store->unlock());
    EXPECT_EQ(store->key("a"), key);
}

TEST_F(KeyStoreTest, KeyWithNulByteOpensItsDatabase) {
    auto store = Store::create(kKeyStoreTestOwner);
    ASSERT_TRUE(store->unlock());
    // About one key in nine holds a NUL byte after its first; two hundred names find one all but
    // surely. (A NUL in first place would cut the key to nothing, which is refused as no key at
    // all rather than as a wrong one.)
    const auto nulInside = [](const std::string& k) {
        const auto at = k.find('\0');
        return at != std::string::npos && at > 0;
    };
    std::string key;
    for (int i = 0; i < 200 && !nulInside(key); ++i) key = store->key("db" + std::to_string(i));
    ASSERT_TRUE(nulInside(key));

    const std::string path = Tarvo::Paths::databasePath("nul.sqlite");
    {
        Tarvo::Sql::Sql sql(Tarvo::Sql::SqliteSeeFactory::create(path, key, false));
        sql.execute("CREATE TABLE t (x)");
    }
    EXPECT_NO_THROW(Tarvo::Sql::SqliteSeeFactory::create(path, key, false));
    EXPECT_THROW(Tarvo::Sql::SqliteSeeFactory::create(path, key.substr(0, key.find('\0')), false), CryptoException);
}

TEST_F(KeyStoreTest, LostUnlockKeyStartsAnEmptyStoreAndWipeRemovesAll) {
    auto store = Store::create(kKeyStoreTestOwner);
    ASSERT_TRUE(store->unlock());
    const std::string key = store->key("a");
    const std::string path = store->path();
    store->lock();

    keychain_->removeAll(Store::kKeychainService);
    ASSERT_TRUE(store->unlock());
    EXPECT_NE(store->key("a"), key);
    store->lock();

    Store::wipeFiles();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(keychain_->findAll(Store::kKeychainService).empty());
}

}  // namespace
