/*
 * Checks that the interface manager keeps one provider for each interface, under the interface's
 * name. Providers go in and come out by type, while a lookup by plain string reaches the same
 * entries. One test takes a single manager through registering, replacing and removing, so each
 * step relies on the state left by the one before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NewsInterface.h"
#include "src/shell/Interfaces/F2SettingsAppInterface.h"

namespace {

class NewsProvider : public F2NewsInterface {
public:
    std::shared_ptr<F2Segue> myMobileNews() override { return nullptr; }
};

// One provider may offer several interfaces.
class BothProvider : public F2NewsInterface, public F2SettingsAppInterface {
public:
    std::shared_ptr<F2Segue> myMobileNews() override { return nullptr; }
    void registerSettingsItem(const std::shared_ptr<F2SettingsServiceItem>&) override {}
    std::shared_ptr<F2Segue> segueWithSettingsItem(const std::shared_ptr<F2SettingsServiceItem>&) override {
        return nullptr;
    }
};

TEST(F2InterfaceManager, ProvidersAreKeptByInterfaceName) {
    auto manager = F2InterfaceManager::create();
    EXPECT_EQ(manager->providerForInterface<F2NewsInterface>(), nullptr);
    // The key is the bare type name, which is what lets the string lookup at the end find a
    // provider registered by type.
    EXPECT_EQ(F2InterfaceManager::keyForInterface<F2NewsInterface>(), "F2NewsInterface");

    auto first = std::make_shared<NewsProvider>();
    // Registered under both names later on, so removing it under one can be told apart from
    // removing the object altogether.
    auto both = std::make_shared<BothProvider>();
    manager->registerProvider<F2NewsInterface>(first);
    manager->registerProvider<F2SettingsAppInterface>(both);
    EXPECT_EQ(manager->providerForInterface<F2NewsInterface>(), first);
    // A second registration replaces the first.
    manager->registerProvider<F2NewsInterface>(both);
    // The two bases lie at different addresses within the object, so the expected pointer is
    // converted to the interface asked for before comparing.
    EXPECT_EQ(manager->providerForInterface<F2NewsInterface>().get(), static_cast<F2NewsInterface*>(both.get()));
    EXPECT_EQ(manager->providerForInterface<F2SettingsAppInterface>().get(),
              static_cast<F2SettingsAppInterface*>(both.get()));
    // Removing with another provider still removes the registered one, and only under that name.
    manager->removeProvider<F2NewsInterface>(first);
    // `first` was replaced earlier and is no longer registered, yet the entry is emptied: the name
    // decides, not the object passed.
    EXPECT_EQ(manager->providerForInterface<F2NewsInterface>(), nullptr);
    EXPECT_NE(manager->providerForInterface("F2SettingsAppInterface"), nullptr);
}

}  // namespace
