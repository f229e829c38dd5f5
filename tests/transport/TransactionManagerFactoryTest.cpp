// The factory: one manager per server type, and the shared cache.
#include "tests/transport/TransactionManagerTestSupport.h"

namespace txnmgr_test {

// Factory

struct TxnFactoryFixture : ::testing::Test {
    void SetUp() override {
        cache = std::make_shared<TxnMgrCache>();
        factory = std::make_shared<TransactionManagerFactory>(std::make_shared<TxnMgrQueue>(), cache);
        TransactionManagerFactory::replaceFactoryForTesting(factory);
    }
    void TearDown() override { TransactionManagerFactory::replaceFactoryForTesting(nullptr); }

    std::shared_ptr<TxnMgrCache> cache;
    std::shared_ptr<TransactionManagerFactory> factory;
};

using TransactionManagerFactoryTest = TxnFactoryFixture;

TEST_F(TransactionManagerFactoryTest, RegistersOneManagerPerServerType) {
    try {
        TransactionManager::getInstance();
        FAIL();
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "getInstance called on unitialised TransactionManager");
    }
    try {
        factory->createInstance(nullptr);
        FAIL();
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "createInstance called with null TransportInterface");
    }

    auto ownedFirst = std::make_unique<TxnMgrTransport>();
    TxnMgrTransport* first = ownedFirst.get();
    factory->createInstance(std::move(ownedFirst));
    TransactionManager* manager = TransactionManager::getInstance(kTxnServerType);
    EXPECT_EQ(&manager->getTransport(), first);
    EXPECT_EQ(TransactionManager::getInstance(), manager);

    auto second = std::make_unique<TxnMgrTransport>();
    auto secondDestroyed = std::make_shared<std::atomic<bool>>(false);
    second->destroyed = secondDestroyed;
    factory->createInstance(std::move(second));
    EXPECT_TRUE(*secondDestroyed);
    EXPECT_EQ(TransactionManager::getInstance(kTxnServerType), manager);

    try {
        TransactionManager::getInstance("xyz");
        FAIL();
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "getInstance called on unitialised TransactionManager cannot find xyz");
    }

    auto firstDestroyed = std::make_shared<std::atomic<bool>>(false);
    first->destroyed = firstDestroyed;
    factory->deleteAllInstances();
    EXPECT_TRUE(*firstDestroyed);
}

TEST_F(TransactionManagerFactoryTest, CacheOperationsReachTheSharedCache) {
    // With no manager registered (the wipe at log-off may come after the managers were deleted).
    factory->cleanAllCache();
    factory->deleteAllCache();
    factory->clearAllMemoryCache();
    EXPECT_EQ(cache->cleaned, (std::vector<int>{604800, 0}));
    EXPECT_EQ(cache->memoryClears, 1);

    factory->createInstance(std::make_unique<TxnMgrTransport>());
    factory->cleanAllCache();
    factory->clearAllMemoryCache();
    EXPECT_EQ(cache->cleaned, (std::vector<int>{604800, 0, 604800}));
    EXPECT_EQ(cache->memoryClears, 2);
    EXPECT_EQ(TransactionManager::getInstance()->getCache(), std::static_pointer_cast<Cache>(cache));
}

}  // namespace txnmgr_test
