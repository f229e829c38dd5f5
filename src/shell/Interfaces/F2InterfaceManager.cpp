/*
 * Keeps one provider per interface name; the header's typed templates supply kInterfaceName and
 * cast the found provider back.
 */
#include "src/shell/Interfaces/F2InterfaceManager.h"

#include "platform/foundation/ThreadChecker.h"

std::shared_ptr<F2InterfaceManager> F2InterfaceManager::create() { return std::make_shared<F2InterfaceManager>(); }

void F2InterfaceManager::registerProvider(std::shared_ptr<F2Interface> provider, std::string_view interfaceName) {
    platform::assertMainThread("F2InterfaceManager::registerProvider");
    // Overwrites on a repeated name, where emplace would keep the earlier provider.
    providers_.insert_or_assign(std::string(interfaceName), std::move(provider));
}

void F2InterfaceManager::removeProvider(const std::shared_ptr<F2Interface>& provider, std::string_view interfaceName) {
    platform::assertMainThread("F2InterfaceManager::removeProvider");
    (void)provider;
    // The map's std::less<> lets find take the string_view without building a temporary string.
    const auto it = providers_.find(interfaceName);
    if (it != providers_.end()) providers_.erase(it);
}

std::shared_ptr<F2Interface> F2InterfaceManager::providerForInterface(std::string_view interfaceName) const {
    const auto it = providers_.find(interfaceName);
    // A null result passes unchanged through the typed overload's cast.
    return it == providers_.end() ? nullptr : it->second;
}
