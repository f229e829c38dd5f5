/*
 * Finds a resource folder in the main bundle and builds image names and file paths from it.
 * Creation fails with null unless the folder exists, so an instance starts out with a real
 * directory.
 */
#include "src/theme/F2Bundle/F2Bundle.h"

#include <system_error>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"

std::filesystem::path F2Bundle::pathInMainBundle(std::string_view resourceName) {
    auto path = platform::Bundle::main().pathForResource(resourceName);
    return path ? *path : std::filesystem::path();
}

std::shared_ptr<F2Bundle> F2Bundle::create(std::string_view resourceName) {
    std::filesystem::path path = pathInMainBundle(resourceName);
    std::error_code error;
    // With the error code, a failed check counts as no directory and does not throw.
    if (path.empty() || !std::filesystem::is_directory(path, error)) return nullptr;
    return std::shared_ptr<F2Bundle>(new F2Bundle(path));
}

std::shared_ptr<platform::ui::Image> F2Bundle::imageNamed(std::string_view name) const {
    // Only the folder's last path component is used, as in "R2Ezo.bundle/drag-dot.png".
    return platform::ui::Image::named(m_path.filename().string() + "/" + std::string(name));
}

std::filesystem::path F2Bundle::pathForResource(std::string_view fileName) const { return m_path / std::string(fileName); }
