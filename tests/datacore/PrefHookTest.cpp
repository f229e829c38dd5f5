// The queue owner's preference hook, from the data core alone: this executable does not link the
// preference library, so it also proves that `setPrefManager` links without it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

// The data core only ever passes a preference manager along, so a stand-in of the incomplete type
// (never dereferenced) is enough here.
std::shared_ptr<KXATarvoPrefManager> standInPrefManager() {
    auto storage = std::make_shared<int>(0);
    return std::shared_ptr<KXATarvoPrefManager>(storage, reinterpret_cast<KXATarvoPrefManager*>(storage.get()));
}

class PrefHookTest : public datacore_test::DataCoreTest {
protected:
    void TearDown() override {
        KXATarvoManager::installPrefManagerHook(nullptr);
        DataCoreTest::TearDown();
    }

    // Installs a hook that records "link:<n>" when it links and "unlink:<n>" when a link ends.
    void installRecordingHook() {
        KXATarvoManager::installPrefManagerHook(
            [this](const std::shared_ptr<KXATarvoManager>& owner, const std::shared_ptr<KXATarvoPrefManager>& prefs) {
                EXPECT_EQ(owner, owner_);
                const std::string n = prefs == first_ ? "1" : "2";
                events_.push_back("link:" + n);
                return KXATarvoManager::PrefLink(new int(0), [this, n](void* p) {
                    events_.push_back("unlink:" + n);
                    delete static_cast<int*>(p);
                });
            });
    }

    std::vector<std::string> events_;  // first: the owner's links end into it when the test ends
    std::shared_ptr<KXATarvoPrefManager> first_ = standInPrefManager();
    std::shared_ptr<KXATarvoPrefManager> second_ = standInPrefManager();
    std::shared_ptr<KXATarvoManager> owner_ = KXATarvoManager::create(7, "user", nullptr);
};

TEST_F(PrefHookTest, EachManagerIsLinkedOnceAndTheOldLinkEndsFirst) {
    installRecordingHook();
    owner_->setPrefManager(first_);
    owner_->setPrefManager(first_);  // the same manager again: no change
    owner_->setPrefManager(second_);
    owner_->setPrefManager(nullptr);
    owner_->setPrefManager(nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"link:1", "unlink:1", "link:2", "unlink:2"}));
}

TEST_F(PrefHookTest, TheOwnersEndEndsItsLink) {
    installRecordingHook();
    owner_->setPrefManager(first_);
    owner_.reset();
    EXPECT_EQ(events_, (std::vector<std::string>{"link:1", "unlink:1"}));
}

TEST_F(PrefHookTest, WithoutAHookTheManagerIsOnlyHeldAndAWarningSaysSo) {
    owner_->setPrefManager(first_);
    EXPECT_NE(logText().find("No preference follower installed"), std::string::npos);
    // A hook installed later serves the next hand-over.
    installRecordingHook();
    owner_->setPrefManager(first_);
    EXPECT_EQ(events_, (std::vector<std::string>{"link:1"}));
}

}  // namespace
