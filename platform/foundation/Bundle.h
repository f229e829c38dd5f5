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

    // The localisations the bundle offers: its "<name>.lproj" folders ("Base" aside), then the
    // info dictionary's "CFBundleLocalizations", sorted, without repeats ("en", "ja", "zh_CN").
    std::vector<std::string> localizations() const;
    // Of `localizations`, those the user prefers, best first: for each of `preferredLanguages`,
    // the localisation of the same name, else of its language with the script read as the
    // region the platform gives it ("zh-Hans" as "zh_CN", "zh-Hant" as "zh_TW"), else of its
    // language alone ("ja_JP" as "ja"). None matched: the development region
    // ("CFBundleDevelopmentRegion", else "en").
    std::vector<std::string> preferredLocalizations() const;
    // The user's languages, best first ("ja-JP", "en"): the user default "AppleLanguages" when it
    // holds any, else the environment's LANGUAGE list (":"-separated), else LC_ALL or LANG without
    // its encoding, else "en".
    static std::vector<std::string> preferredLanguages();

private:
    struct Impl;
    explicit Bundle(std::shared_ptr<Impl> impl);
    static std::shared_ptr<Impl>& mainImpl();  // under the main bundle's mutex

    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
