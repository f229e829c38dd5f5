#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One image (the executable or a shared library) loaded in this process. The GNU build id stands
// where the platform names an image by its UUID: it changes with every build of the image.
struct LoadedImage {
    std::string path;     // as the dynamic linker knows it; the executable's own path for it
    std::string name;     // the last path component
    std::uintptr_t base = 0;  // load address
    std::uintptr_t size = 0;  // bytes from base to the end of its last loaded segment
    std::string buildId;  // lower-case hex; empty when the image has none
};

// Every image loaded now, the executable first.
std::vector<LoadedImage> loadedImages();

// The symbol containing `address` (demangled by the Itanium rules when it is a C++ name), or
// nothing when the dynamic linker knows none.
std::optional<std::string> symbolForAddress(std::uintptr_t address);

}  // namespace platform
