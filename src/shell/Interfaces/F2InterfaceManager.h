#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "src/shell/Interfaces/F2Interface.h"

// Lets one feature app use a service of another without depending on its classes: a feature
// registers a provider under an interface (an abstract class derived from F2Interface) and any
// code holding the user context asks for the provider and calls the interface on it. Providers
// are held strongly until replaced, removed or the manager goes. Main thread.
class F2InterfaceManager {
public:
    static std::shared_ptr<F2InterfaceManager> create();

    template <typename I>
    static std::string keyForInterface() {
        return I::kInterfaceName;
    }
    // Replaces any provider registered under the interface.
    template <typename I>
    void registerProvider(const std::shared_ptr<I>& provider) {
        registerProvider(std::static_pointer_cast<F2Interface>(provider), I::kInterfaceName);
    }
    // Removes whatever provider is registered under the interface; `provider` is not compared.
    template <typename I>
    void removeProvider(const std::shared_ptr<I>& provider) {
        removeProvider(std::static_pointer_cast<F2Interface>(provider), I::kInterfaceName);
    }
    template <typename I>
    std::shared_ptr<I> providerForInterface() const {
        return std::dynamic_pointer_cast<I>(providerForInterface(I::kInterfaceName));
    }

    void registerProvider(std::shared_ptr<F2Interface> provider, std::string_view interfaceName);
    void removeProvider(const std::shared_ptr<F2Interface>& provider, std::string_view interfaceName);
    std::shared_ptr<F2Interface> providerForInterface(std::string_view interfaceName) const;

private:
    std::map<std::string, std::shared_ptr<F2Interface>, std::less<>> providers_;
};
