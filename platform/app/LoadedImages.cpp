/*
 * Describes the executable and shared libraries mapped into the process, and finds the symbol an
 * address belongs to. loadedImages has dl_iterate_phdr call back once per image, and the callback
 * appends a record to the vector passed through the untyped data pointer. Address span and build
 * id are read from the image's program headers and notes in memory, not from its file.
 */
#include "platform/app/LoadedImages.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

std::string executablePath() {
    char buffer[4096];
    // readlink adds no terminating NUL, so the string is built from the returned length. A failure
    // gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string buildIdOf(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        std::size_t left = header.p_memsz;
        while (left >= sizeof(ElfW(Nhdr))) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            // Name and descriptor are each padded to a multiple of 4, so a size of 5 takes 8
            // bytes. A 4-byte name with a 20-byte descriptor makes a note of 12 + 4 + 20 = 36
            // bytes.
            const std::size_t nameSize = (note->n_namesz + 3) & ~std::size_t{3};
            const std::size_t descSize = (note->n_descsz + 3) & ~std::size_t{3};
            const std::size_t total = sizeof(ElfW(Nhdr)) + nameSize + descSize;
            // A note claiming more than is left ends this segment, which keeps the reads inside
            // it; later note segments are still searched.
            if (total > left) break;
            const char* name = reinterpret_cast<const char*>(at + sizeof(ElfW(Nhdr)));
            // The name size of 4 counts the terminating NUL, which memcmp compares too.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                const unsigned char* desc = at + sizeof(ElfW(Nhdr)) + nameSize;
                std::string hex;
                char digits[3];
                for (std::size_t b = 0; b < note->n_descsz; ++b) {
                    std::snprintf(digits, sizeof digits, "%02x", desc[b]);
                    hex += digits;
                }
                return hex;
            }
            at += total;
            left -= total;
        }
    }
    return {};
}

int collectImage(dl_phdr_info* info, std::size_t, void* data) {
    auto* images = static_cast<std::vector<LoadedImage>*>(data);
    LoadedImage image;
    image.path = info->dlpi_name != nullptr ? info->dlpi_name : "";
    // The dynamic linker reports the main program first and with an empty name, so a nameless
    // image is taken for the executable only while the list is empty.
    if (image.path.empty()) {
        if (!images->empty()) return 0;  // the vDSO and other nameless images after the executable
        image.path = executablePath();
    }
    const auto slash = image.path.rfind('/');
    image.name = slash == std::string::npos ? image.path : image.path.substr(slash + 1);
    image.base = static_cast<std::uintptr_t>(info->dlpi_addr);
    std::uintptr_t end = 0;
    std::uintptr_t start = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        start = std::min<std::uintptr_t>(start, header.p_vaddr);
        end = std::max<std::uintptr_t>(end, header.p_vaddr + header.p_memsz);
    }
    // Segment addresses are relative to dlpi_addr. With dlpi_addr 0x7000 and segments at 0x1000
    // (0x500 bytes) and 0x2000 (0x300 bytes), base is 0x8000 and size 0x2300 - 0x1000 = 0x1300.
    // Without a loadable segment, base stays dlpi_addr and size 0.
    if (start != UINTPTR_MAX) {
        image.base = static_cast<std::uintptr_t>(info->dlpi_addr) + start;
        image.size = end - start;
    }
    image.buildId = buildIdOf(info);
    images->push_back(std::move(image));
    // A non-zero result would stop dl_iterate_phdr before the remaining images.
    return 0;
}

}  // namespace

std::vector<LoadedImage> loadedImages() {
    std::vector<LoadedImage> images;
    dl_iterate_phdr(&collectImage, &images);
    return images;
}

std::optional<std::string> symbolForAddress(std::uintptr_t address) {
    Dl_info info{};
    // dladdr can succeed with a null dli_sname when the address lies in an image but matches no
    // symbol.
    if (::dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_sname == nullptr) return std::nullopt;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                     &std::free);
    // Demangling fails for plain C names, which are then returned as they are.
    if (status == 0 && demangled) return std::string(demangled.get());
    return std::string(info.dli_sname);
}

}  // namespace platform
