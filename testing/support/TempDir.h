#pragma once

#include <filesystem>

namespace testing_support {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes. Tests that run in parallel each get their own.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
