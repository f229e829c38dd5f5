#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Address-to-symbol lookup for crash reports handed over at the next launch. The program's own
// executable ("kxa", the image the platform's reports call "Kestrolan") is left for
// symbolication off the device: its addresses give nothing here.
class CrashReportSymbolication {
public:
    CrashReportSymbolication() = delete;
    static constexpr const char* kApplicationImageName = "kxa";

    // Never throws.
    static std::optional<std::string> symbolicateAddress(std::uintptr_t address, const std::string& imageName);
    static std::optional<std::string> doSymbolicateAddress(std::uintptr_t address, const std::string& imageName);
};
