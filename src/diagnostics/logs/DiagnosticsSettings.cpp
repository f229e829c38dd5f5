/*
 * Looks up two values in the merged configuration, falling back to a built-in marker and to an
 * empty mail address; the address is read anew on each call.
 */
#include "src/diagnostics/logs/DiagnosticsSettings.h"

#include "src/foundation/kxlib/F2Config.h"

namespace {

platform::Value diagnosticsConfig() { return F2Config::dictionaryForMergedConfigWithName("config-diagnostics"); }

}  // namespace

std::array<std::uint8_t, 4> DiagnosticsSettings::logEntryMarker() {
    // Read once: the marker is fixed for the life of the process.
    static const std::array<std::uint8_t, 4> marker = [] {
        std::array<std::uint8_t, 4> bytes{'K', 'X', 'L', 'M'};
        const platform::Value value = diagnosticsConfig()["LOG_ENTRY_MARKER"];
        // Size counts bytes: "ABCD" is accepted, but "ABCé" in UTF-8 has five and leaves the
        // default.
        if (value.string() && value.string()->size() == 4) {
            const std::string& text = *value.string();
            for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
        }
        return bytes;
    }();
    return marker;
}

std::string DiagnosticsSettings::diagnosticsEmailTo() {
    const platform::Value value = diagnosticsConfig()["DIAGNOSTICS_EMAIL_TO"];
    return value.string() ? *value.string() : std::string();
}
