/*
 * Redirects some resource names away from the framework's folder and leaves the rest to the base
 * class. Both lookups test for application icons first; file paths also single out fonts by
 * extension.
 */
#include "src/theme/F2Bundle/R2EzoBundle.h"

#include <system_error>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"

namespace {

// "a.ttf" gives "ttf" and "a" gives an empty string. The empty case is tested because substr(1) on
// an empty string throws.
std::string extensionOf(std::string_view name) {
    std::string extension = std::filesystem::path(std::string(name)).extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

bool isApplicationIcon(std::string_view name) { return name.starts_with("kxa_icon") && extensionOf(name) == "png"; }

}  // namespace

// Repeats the base class's checks because the object made must be of this class; the base create
// would return one without the overrides below.
std::shared_ptr<R2EzoBundle> R2EzoBundle::create(std::string_view resourceName) {
    std::filesystem::path path = pathInMainBundle(resourceName);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(path, error)) return nullptr;
    return std::shared_ptr<R2EzoBundle>(new R2EzoBundle(path));
}

std::shared_ptr<platform::ui::Image> R2EzoBundle::imageNamed(std::string_view name) const {
    if (isApplicationIcon(name)) return platform::ui::Image::named(name);
    return F2Bundle::imageNamed(name);
}

std::filesystem::path R2EzoBundle::pathForResource(std::string_view fileName) const {
    const std::filesystem::path main = platform::Bundle::main().path();
    if (isApplicationIcon(fileName)) return main / std::string(fileName);
    std::string extension = extensionOf(fileName);
    // "a.ttf" becomes "font/a.ttf" under the main bundle's path, whether or not the file exists.
    if (extension == "ttf" || extension == "otf") return main / "font" / std::string(fileName);
    return F2Bundle::pathForResource(fileName);
}
