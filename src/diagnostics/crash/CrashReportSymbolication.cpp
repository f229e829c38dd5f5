/*
 * Looks up the symbol name of an address for a crash text. The outer method calls the inner one
 * and turns whatever it throws into a console message and an empty answer, so a failed lookup
 * costs one name and not the whole report.
 */
#include "src/diagnostics/crash/CrashReportSymbolication.h"

#include <cstdio>

#include "platform/app/Exception.h"
#include "platform/app/LoadedImages.h"
#include "src/diagnostics/logs/DiagnosticsConsole.h"

std::optional<std::string> CrashReportSymbolication::symbolicateAddress(std::uintptr_t address,
                                                                        const std::string& imageName) {
    try {
        return doSymbolicateAddress(address, imageName);
    } catch (const platform::Exception& e) {
        // The platform's exceptions are of the standard family too: name them before the rest.
        diagnosticsConsole(std::string("Caught exception ") + e.what() + " while symbolicating");
    } catch (const std::exception&) {
        diagnosticsConsole("Caught C++ exception while symbolicating");
    } catch (...) {
        diagnosticsConsole("Caught exception while symbolicating");
    }
    return std::nullopt;
}

std::optional<std::string> CrashReportSymbolication::doSymbolicateAddress(std::uintptr_t address,
                                                                          const std::string& imageName) {
    // The application's own image ends here without a message, while a failed lookup in another
    // image is reported.
    if (imageName == kApplicationImageName) return std::nullopt;
    auto symbol = platform::symbolForAddress(address);
    if (!symbol) {
        char text[160];
        // The address is padded to at least eight digits: 0x1234 is written as 0x00001234, and a
        // longer one is written in full.
        std::snprintf(text, sizeof text, " - address 0x%08lx", static_cast<unsigned long>(address));
        diagnosticsConsole("Could not convert an address from image " + imageName + text);
    }
    return symbol;
}
