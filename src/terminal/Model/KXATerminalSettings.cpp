/*
 * Holds the terminal's host names and builds the login and help addresses from them. The hosts are
 * read from the bundled Deployment.plist at first use; a configuration file or a setter can then
 * replace them. Every access runs through withTerminalHosts(), which holds the lock, and every new
 * value through terminalHostChecked().
 */
#include "src/terminal/Model/KXATerminalSettings.h"

#include <cctype>
#include <mutex>
#include <optional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

struct TerminalHosts {
    std::string webHost;
    std::string webHostAlternate;
    std::string helpHost;
};

std::mutex terminalHostsMutex;  // guards terminalHostsLoaded
std::optional<TerminalHosts> terminalHostsLoaded;

// A refused value comes back empty, so it clears the host instead of keeping the earlier one. An
// empty value passes without a warning, since it means that no host is set.
std::string terminalHostChecked(const char* key, const std::string& value) {
    if (value.empty() || KXATerminalSettings::isPlainHost(value)) return value;
    KXLOG_WARN(KXConsoleCategory::CITRIX, "Refused %s: not a host name", key);
    return {};
}

// A key that is absent or not a string leaves its host as it was, so a file may replace just one
// of the three.
void terminalHostsApply(TerminalHosts& hosts, const platform::Value& config) {
    if (const auto* v = config[KXATerminalSettings::kWebHostKey].string()) hosts.webHost = terminalHostChecked(KXATerminalSettings::kWebHostKey, *v);
    if (const auto* v = config[KXATerminalSettings::kWebHostAlternateKey].string())
        hosts.webHostAlternate = terminalHostChecked(KXATerminalSettings::kWebHostAlternateKey, *v);
    if (const auto* v = config[KXATerminalSettings::kHelpHostKey].string()) hosts.helpHost = terminalHostChecked(KXATerminalSettings::kHelpHostKey, *v);
}

// `use` runs under the lock and must not call webHost() or any other accessor here: the mutex is
// not recursive and would deadlock. The plain auto return type hands results out by value, so no
// reference to the guarded hosts escapes.
template <typename Use>
auto withTerminalHosts(Use use) {
    std::lock_guard lock(terminalHostsMutex);
    if (!terminalHostsLoaded) {
        // Done before reading, so a missing or unreadable file leaves empty hosts and is not tried
        // again on each call.
        terminalHostsLoaded.emplace();
        const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
        if (path) {
            if (const auto config = platform::PropertyList::tryReadFile(path->string())) terminalHostsApply(*terminalHostsLoaded, *config);
        }
    }
    return use(*terminalHostsLoaded);
}

}  // namespace

// Accepts a name with an optional port, such as "host.example:8443". Characters like '/', '@' and
// '?' are refused, because the text is placed straight into an https address and could otherwise
// change its host or path.
bool KXATerminalSettings::isPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 255) return false;
    const auto colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    // unsigned char matters: std::isalnum is undefined for negative values, which bytes above 127
    // can be as plain char.
    for (const unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    if (colon == std::string::npos) return true;
    const std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (const unsigned char c : port)
        if (!std::isdigit(c)) return false;
    // At most five digits reach this point, so the conversion cannot overflow or throw. 70000 and
    // 0 are refused by the range.
    const long value = std::stol(port);
    return value > 0 && value < 65536;
}

std::string KXATerminalSettings::webHost() {
    return withTerminalHosts([](auto& h) { return h.webHost; });
}
std::string KXATerminalSettings::webHostAlternate() {
    return withTerminalHosts([](auto& h) { return h.webHostAlternate; });
}
std::string KXATerminalSettings::helpHost() {
    return withTerminalHosts([](auto& h) { return h.helpHost; });
}

std::string KXATerminalSettings::defaultLoginPage() {
    const auto host = webHost();
    // Without a host the address is empty, not an https address with its host left out.
    return host.empty() ? std::string() : "https://" + host + "/default/auth/login.aspx";
}

std::string KXATerminalSettings::helpIndexAddress() {
    const auto host = helpHost();
    return host.empty() ? std::string() : "https://" + host + "/default/help/ipad/en/help_v2.xml";
}

bool KXATerminalSettings::applyConfigurationFile(const std::string& path) {
    const auto config = platform::PropertyList::tryReadFile(path);
    if (!config || !config->isDictionary()) return false;
    // If nothing is loaded yet, Deployment.plist is read first and this file is laid over it, so a
    // later first load cannot undo these values. The setters below work the same way.
    withTerminalHosts([&](auto& h) { terminalHostsApply(h, *config); });
    return true;
}

void KXATerminalSettings::setWebHost(const std::string& host) {
    withTerminalHosts([&](auto& h) { h.webHost = terminalHostChecked(kWebHostKey, host); });
}

void KXATerminalSettings::setWebHostAlternate(const std::string& host) {
    withTerminalHosts([&](auto& h) { h.webHostAlternate = terminalHostChecked(kWebHostAlternateKey, host); });
}

void KXATerminalSettings::setHelpHost(const std::string& host) {
    withTerminalHosts([&](auto& h) { h.helpHost = terminalHostChecked(kHelpHostKey, host); });
}

void KXATerminalSettings::resetForTesting() {
    std::lock_guard lock(terminalHostsMutex);
    // The next access reads Deployment.plist again, dropping whatever the setters or a
    // configuration file had changed.
    terminalHostsLoaded.reset();
}
