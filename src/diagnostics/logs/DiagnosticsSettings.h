#pragma once

#include <array>
#include <cstdint>
#include <string>

// Settings of the log service shared with the client, from the bundle's "config-diagnostics"
// (with its ".local" override): the four-byte marker that ends every encrypted log entry before
// padding, and the diagnostics mailbox that crash-log mails go to.
class DiagnosticsSettings {
public:
    DiagnosticsSettings() = delete;

    static std::array<std::uint8_t, 4> logEntryMarker();
    static std::string diagnosticsEmailTo();
};
