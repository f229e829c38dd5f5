/*
 * Reads text pages and the application's name from the main bundle. A page is located, read and
 * checked in turn, and a failure at each step gives the same empty result, so callers need only
 * one fallback.
 */
#include "src/info/ui/F2InfoTextResources.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"

namespace F2InfoTextResources {

std::optional<std::string> utf8Resource(const std::string& name, const std::string& type) {
    const auto path = platform::Bundle::main().pathForResource(name, type);
    if (!path) return std::nullopt;
    const auto bytes = platform::FileManager::readFile(*path);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // Checked before the text leaves here, because the bytes were copied into the string
    // unexamined.
    if (!SafeDisplayText::isValidUtf8(text)) return std::nullopt;
    return text;
}

std::string applicationName() {
    const platform::Value& info = platform::Bundle::main().infoDictionary();
    std::string name = info["CFBundleDisplayName"].stringValue();
    return name.empty() ? info["CFBundleName"].stringValue() : name;
}

}  // namespace F2InfoTextResources
