#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

// A folder of read-only resources: the application's `resources/` (the main bundle) or a
// "<name>.bundle" folder inside it. A cheap handle: copies share the folder's caches (the info
// dictionary and the strings tables, read once). Thread-safe.
//
// Names given to lookups may come from outside (a URL, a server's message): a name, type or
// sub-folder that is absolute or has a ".." component is refused, so no lookup leaves the bundle.
class Bundle {
public:
    // The main bundle: $KXA_RESOURCES when set, else the folder "resources" beside the
    // executable. There is no other fallback: a missing resources folder shows at once as
    // failed lookups rather than as resources silently read from somewhere else.
    static Bundle main();
    // Makes `path` the main bundle (tests, or a program that is told where its resources are).
    static void setMain(const std::filesystem::path& path);

    explicit Bundle(std::filesystem::path path);

    const std::filesystem::path& path() const;

    // "Info.plist" at the bundle's root; an empty dictionary when it is missing or unreadable.
    // The reference stays valid while any handle to this bundle lives.
    const Value& infoDictionary() const;
    // The value of `key` in the info dictionary; null when absent.
    Value objectForInfoKey(std::string_view key) const;

    // The file "<name>.<type>" (or `name` as it is when `type` is empty) in `subdirectory`, or
    // else in its "en.lproj" or "Base.lproj" folder. nullopt when missing or refused.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type = {},
                                                         std::string_view subdirectory = {}) const;
    // Every file of `subdirectory` ending in ".<type>" (every file when `type` is empty), sorted.
    std::vector<std::filesystem::path> pathsForResources(std::string_view type,
                                                         std::string_view subdirectory = {}) const;
    // The sub-bundle "<name>.bundle" (the suffix may be given); nullopt when there is none.
    std::optional<Bundle> bundleNamed(std::string_view name) const;

    // The text for `key` in "en.lproj/<table>.strings" (then "Base.lproj"); `key` itself when
    // the table or the key is missing.
    std::string localizedString(std::string_view key, std::string_view table = "Localizable") const;

private:
    struct Impl;
    explicit Bundle(std::shared_ptr<Impl> impl);
    static std::shared_ptr<Impl>& mainImpl();  // under the main bundle's mutex

    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
