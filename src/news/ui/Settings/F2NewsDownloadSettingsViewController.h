#pragma once

#include "src/settings/screens/F2SettingsViewController.h"

// "Auto-Download Settings": before auto-download may use the cellular connection ("All") the user
// confirms the cost; the choice changes only after "Continue".
class F2NewsDownloadSettingsViewController : public F2SettingsViewController {
public:
    static constexpr const char* kClassName = "F2NewsDownloadSettingsViewController";
    static constexpr const char* kWarningTitle = "Warning";
    static constexpr const char* kWarningMessage =
        "Using your 3G connection for auto-download news may incur additional data charges assessed by your provider. Do you "
        "want to continue?";

    using F2SettingsViewController::F2SettingsViewController;
    bool canChangeChoiceCellSelectionForSection(const platform::Value& section, const platform::Value& row) override;
};
