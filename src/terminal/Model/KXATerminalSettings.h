#pragma once

#include <string>

// Where the terminal's web pages live: "TerminalWebHost" (the web login and its session files),
// "TerminalWebHostAlternate" (a second site the kit's own screens offer) and "TerminalHelpHost"
// (the help index and pages), each a host name with an optional port, from the bundle's
// "Deployment.plist" unless a configuration file (kxa --terminal-config, as kxa-gateway writes it)
// or a test sets them. A value that is not a plain host[:port] is refused (logged) and reads as
// empty. Pages are always fetched over https. Thread-safe.
class KXATerminalSettings {
public:
    KXATerminalSettings() = delete;

    static constexpr const char* kWebHostKey = "TerminalWebHost";
    static constexpr const char* kWebHostAlternateKey = "TerminalWebHostAlternate";
    static constexpr const char* kHelpHostKey = "TerminalHelpHost";

    static std::string webHost();
    static std::string webHostAlternate();
    static std::string helpHost();
    // "https://<web host>/default/auth/login.aspx"; empty without a host.
    static std::string defaultLoginPage();
    // "https://<help host>/default/help/ipad/en/help_v2.xml"; empty without a host.
    static std::string helpIndexAddress();

    // The keys a property-list file holds; false when it cannot be read.
    static bool applyConfigurationFile(const std::string& path);
    static void setWebHost(const std::string& host);
    static void setWebHostAlternate(const std::string& host);
    static void setHelpHost(const std::string& host);
    // Back to the bundle's values.
    static void resetForTesting();
    // Whether a value is a plain host name or address with an optional port.
    static bool isPlainHost(const std::string& host);
};
