/*
 * Reads boolean settings by key from the shared store.
 */
#include "src/chat/factories/F2ZQDefaultSettingsProvider.h"

#include "src/settings/F2Settings/F2SettingsStore.h"

std::shared_ptr<F2ZQDefaultSettingsProvider> F2ZQDefaultSettingsProvider::create(std::shared_ptr<F2SettingsStore> store) {
    return std::make_shared<F2ZQDefaultSettingsProvider>(std::move(store));
}

bool F2ZQDefaultSettingsProvider::read(const char* key) const {
    // Without a store this stops at the null check and gives false.
    return store_ && store_->boolForSettingKey(key);
}
