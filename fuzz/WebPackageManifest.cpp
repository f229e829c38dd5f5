// Fuzz target for a web package's manifest ("meta/manifest.json" of a bundled package): any text
// gives a package with at least one alias and one start-state entry, and no file outside the
// package folder ever resolves.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "platform/foundation/Bundle.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"

namespace {

// One bundle for the whole run, in the temporary folder.
const std::filesystem::path& bundleFolder() {
    static const auto* const folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() / ("kxa-fuzz-web-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*path / "packages" / "fuzz" / "meta");
        platform::Bundle::setMain(*path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(bundleFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = bundleFolder();
    std::ofstream(folder / "packages" / "fuzz" / "meta" / "manifest.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto package = TarvoWebPackage::packageWithPackageName("fuzz", nullptr);
    if (!package || package->packageAliases().empty() || package->packageStartState().empty()) std::abort();
    for (const auto& [alias, entry] : package->packageAliases())
        if (const auto path = package->pathForPackageFile(entry.filename); path && !package->containsPath(*path)) std::abort();
    if (package->urlForPackageFile(std::string("../../secret"))) std::abort();
    return 0;
}
