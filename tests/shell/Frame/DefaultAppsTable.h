#pragma once

// The built-in apps a user context registers after the chat app, in their order, written out here
// rather than read from the code under test: class name, app name, and when the class registers.

#include <array>
#include <string>
#include <vector>

namespace default_apps_table {

enum class When { Always, Pad, Phone, Firm9001, Never, AlertsPreference };

struct Row {
    const char* className;
    const char* appName;
    When when;
};

inline constexpr std::array<Row, 35> kRows{{
    {"F2SettingsApp", "Settings", When::Always},
    {"F2InfoApp", "Info", When::Always},
    {"F2LauncherApp", "Menu", When::Always},
    {"F2EducationApp", "Hints", When::Always},
    {"F2ACApp", "Alerts", When::AlertsPreference},
    {"F2News2App", "News", When::Always},
    {"F2EVTSApp", "Events", When::Always},
    {"F2CFApp", "Company Filings", When::Always},
    {"F2SecurityApp", "Security", When::Always},
    {"F2MarketsApp", "Markets", When::Always},
    {"F2MonitorsApp", "Monitors", When::Always},
    {"F2MessageApp", "MSG", When::Always},
    {"F2PeopleApp", "People", When::Always},
    {"F2FileApp", "File", When::Always},
    {"F2CitrixApp", "Citrix", When::Pad},
    {"F2KestrolanTVApp", "TV", When::Always},
    {"F2RadioApp", "Radio", When::Always},
    {"F2LinksApp", "Links", When::Always},
    {"F2PrivacyNoticeApp", "PCPN", When::Always},
    {"F2WCDSApp", "WCDS", When::Always},
    {"F2ZI21App", "ZI21", When::Firm9001},
    {"F2DUVOApp", "DUVO", When::Firm9001},
    {"F2SdskApp", "SDSK", When::Firm9001},
    {"F2ZivuApp", "Zivu", When::Phone},
    {"F2DuzApp", "Duz", When::Phone},
    {"F2ZADApp", "ZAD", When::Firm9001},
    {"F2CrashApp", "Crash", When::Never},
    {"F2DebugApp", "Debug", When::Never},
    {"F2PRTApp", "Portfolios", When::Always},
    {"F2ResearchApp", "Research", When::Pad},
    {"F2QJApp", "QJ", When::Pad},
    {"F2HomeApp", "Home", When::Pad},
    {"F2ANRApp", "ANR", When::Always},
    {"F2MGMTApp", "MGMT", When::Always},
    {"F2ECOApp", "/ECO", When::Always},
}};

inline std::vector<std::string> classNames() {
    std::vector<std::string> names;
    for (const auto& row : kRows) names.emplace_back(row.className);
    return names;
}

// Whether the row's app exists for a user on that device and of that firm.
inline bool registers(const Row& row, bool pad, long long firm, bool alertsEnabled) {
    switch (row.when) {
        case When::Always: return true;
        case When::Pad: return pad;
        case When::Phone: return !pad;
        case When::Firm9001: return firm == 9001;
        case When::Never: return false;
        case When::AlertsPreference: return alertsEnabled;
    }
    return false;
}

// The app names the registry lists, in order, for such a user (the chat app and web apps aside).
inline std::vector<std::string> expectedAppNames(bool pad, long long firm, bool alertsEnabled) {
    std::vector<std::string> names;
    for (const auto& row : kRows)
        if (registers(row, pad, firm, alertsEnabled)) names.emplace_back(row.appName);
    return names;
}

}  // namespace default_apps_table
