#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "src/upload/TarvoWidebandTransport.h"

namespace platform::ui {
class AlertView;
}
class F2DebugAction;
class F2TableView;
class TarvoWidebandTransportRequest;
class TarvoWidebandTransportResponse;

// The developer menu: resets of stored user data, the grid test screens, a forced news download,
// log load tests, the auto-logging self-test, tests of the wideband upload channel and the alerts
// app's developer mode. Three resets end the process (status 1) when they are done. Main thread;
// upload callbacks hop to it.
class F2DebugViewController : public F2ViewController,
                              public platform::ui::TableViewDataSource,
                              public F2TableViewDelegate,
                              public platform::ui::AlertViewDelegate,
                              public KXATPManagerObserverInterface {
public:
    static constexpr const char* kCellIdentifier = "debug cell";
    static constexpr const char* kHomeContext = "F2KeyValueStoreContextHome";
    static constexpr const char* kSavedSearchContext = "F2NewsSavedSearchManagerContext";
    static constexpr const char* kGridDebugClass = "F2GridDebugViewController";
    static constexpr const char* kCapitalMarketsGridClass = "F2IBCMGridViewController";
    static constexpr const char* kFillAvailableWidthClass = "F2NewGridViewDebugFillAvailableWidthViewController";
    static constexpr const char* kPerformanceClass = "F2NewGridViewDebugPerformanceViewController";
    static constexpr const char* kNotAvailable = "Not available in this build";
    static constexpr const char* kLogTestLine =
        "This needs to be a long line, definitely longer than this, and maybe a bit longer than that, sequence: %d";
    static constexpr int kUploadApplication = 1;
    static constexpr int kUploadAppId = 306;
    static constexpr double kExitDelay = 8.0;
    static constexpr double kSyncWait = 30.0;

    // How the process ends after a reset; tests replace it.
    using ProcessExit = std::function<void(int status)>;
    static void setProcessExit(ProcessExit processExit);

    static std::shared_ptr<F2DebugViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2DebugViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2DebugViewController() override;

    const std::vector<std::shared_ptr<F2DebugAction>>& actions() const { return m_actions; }
    const std::shared_ptr<F2TableView>& table() const { return m_table; }
    const std::shared_ptr<platform::ui::AlertView>& deleteTarvoPrefsAlertFinal() const { return m_deleteTarvoPrefsAlertFinal; }
    bool haveDeletedAllPrefs() const { return m_haveDeletedAllPrefs; }
    const std::shared_ptr<TarvoWidebandTransportRequest>& currentUpload() const { return m_currentUpload; }

    void viewDidLoad() override;

    // The menu's actions, in menu order.
    void resetWidgetConfig();
    void resetNewUserAndDeviceSpecificPreferences();
    void resetSavedSearches();
    void resetAllNewPreferences();
    void showGridDebug();
    void showNewGridDebug();
    void startAutoDownload();
    void logsTest1Debug();
    void logsTest2Debug();
    void testAutoLogging();
    void showNewGridViewDebugFillAvailableWidthDebug();
    void showNewGridViewDebugPerformanceTestDebug();
    void uploadTestWrappers();
    void uploadTestWrappersFile();
    void pauseCurrentUpload();
    void resumeCurrentUpload();
    void resumePersistedUpload();
    void toggleACDeveloperMode();

    void showSecondResetTarvoPrefGlobalPrefsAlert();
    void deleteNewUserAndDeviceSpecificTarvoPrefs();
    void deleteAllNewTarvoPrefs();
    void doTest2();

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    void tarvoPrefManagerHasSynched(KXATarvoPrefManager& manager) override;

    struct UploadCallbacks {
        TarvoWidebandTransport::ResponseCallback response;
        TarvoWidebandTransport::ErrorCallback error;
        TarvoWidebandTransport::ProgressCallback progress;
    };
    // The callbacks an upload test hands to the wideband transport (any thread; the work is done on
    // the main thread); with `remember`, the end of the request clears the current upload.
    UploadCallbacks uploadCallbacks(bool remember);
    // The echo request of the first upload test (UTF-8 JSON).
    static std::string echoRequestText();

private:
    void pushScreenNamed(const char* className);
    void showMessage(const std::string& message);
    void observePreferenceManager();
    void exitAfterSyncOrTimeout();
    void onMain(std::function<void()> work);
    void uploadSucceeded(const std::shared_ptr<TarvoWidebandTransportResponse>& response, bool remember);
    void uploadFailed(const std::shared_ptr<TarvoWidebandTransportRequest>& request,
                      const std::shared_ptr<TarvoWidebandTransportResponse>& response, unsigned errorCode, bool remember);

    std::vector<std::shared_ptr<F2DebugAction>> m_actions;
    std::shared_ptr<F2TableView> m_table;
    std::shared_ptr<platform::ui::AlertView> m_deleteTarvoPrefsAlertFinal;
    bool m_haveDeletedAllPrefs = false;
    std::shared_ptr<TarvoWidebandTransportRequest> m_currentUpload;
};
