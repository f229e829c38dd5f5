#pragma once

#include <memory>

class F2NewsApp;
class F2SettingsApp;
class F2Table;
class F2TableViewController;
class F2UserContext;

// The News app's settings entry: "Auto-Download Settings" and "Article Font Size" (pages of the
// settings description) and, on the pad, "News Search".
class F2NewsSettingsFactory {
public:
    static constexpr const char* kDownloadInvokerKey = "F2NewsDownloadSettings";
    static constexpr const char* kFontSizeInvokerKey = "F2NewsArticleFontSizeSettings";
    static constexpr const char* kInvokersFile = "F2NewsSettingsInvokers";

    // The news app is not needed; the rows keep the settings app weakly.
    static std::shared_ptr<F2Table> createSettingsTableWithNewsApp(const std::shared_ptr<F2NewsApp>& newsApp,
                                                                  const std::shared_ptr<F2SettingsApp>& settingsApp);
    // The table in a grouped table screen, with the two pages registered with the settings app.
    static std::shared_ptr<F2TableViewController> settingsViewController(const std::shared_ptr<F2NewsApp>& newsApp,
                                                                         const std::shared_ptr<F2UserContext>& userContext);
    // The screen classes the invoker list names (called by the module's registration).
    static void registerSettingsClasses();
};
