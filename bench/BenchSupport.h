// What every benchmark program may need of its surroundings: the smoke run of the test suite, the
// bundle, and a scratch folder that goes away with the program.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/foundation/Bundle.h"

namespace bench_support {

// True in the test suite's smoke run (KXA_BENCH_SMOKE set, see bench/CMakeLists.txt): the programs
// then take small inputs and one iteration, so that they keep building and running at little cost.
inline bool smoke() {
    static const bool value = [] {
        const char* flag = std::getenv("KXA_BENCH_SMOKE");
        return flag != nullptr && *flag != '\0' && std::string(flag) != "0";
    }();
    return value;
}

// `full` in a measuring run, `small` in the smoke run.
template <class T>
T scaled(T full, T small) {
    return smoke() ? small : full;
}

// A fixed number of iterations, one in the smoke run.
inline int iterations(int full) { return smoke() ? 1 : full; }

// The main bundle for a program run from anywhere: $KXA_RESOURCES when set, else the bundle beside
// the executable, else the checkout's resources folder the program was built from.
inline void useBundle() {
    if (const char* resources = std::getenv("KXA_RESOURCES"); resources != nullptr && *resources != '\0') {
        platform::Bundle::setMain(resources);
        return;
    }
    std::error_code error;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "resources";
    if (!error && std::filesystem::exists(beside / "Info.plist", error)) {
        platform::Bundle::setMain(beside);
        return;
    }
    platform::Bundle::setMain(KXA_BENCH_RESOURCES);
}

// A fresh folder under the temporary directory, removed with everything in it when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace bench_support
