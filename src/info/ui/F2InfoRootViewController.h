#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/settings/Version/KXAVersionManagerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class ActivityIndicatorView;
class TableViewCell;
}  // namespace platform::ui
class F2MDIDAccessor;
class F2Segue;
class F2TableView;
class KXAVersionManager;

// The Info screen: sections and rows from the bundle's section list, each row running a fixed
// command (what's new, version check, legal text, support, diagnostics, feedback mail, a web
// link, removing the device identity, hardware-token re-authentication). While a version check
// or what's-new run that it started is in progress, the screen is the version manager's
// delegate; the earlier delegate comes back when the run ends or the screen goes. Main thread.
class F2InfoRootViewController : public F2ViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public KXAVersionManagerDelegate {
public:
    static constexpr const char* kSectionsPList = "F2InfoRootSectionDescriptions";
    static constexpr const char* kCellIdentifier = "F2InfoRootTableListCell";
    static constexpr const char* kNotInstalled = "Not installed";

    // The hardware-token re-authentication dialog of "/REAUTH"; the composition root fills it.
    using Reauthenticator = std::function<void(F2UserContext&)>;
    static void setReauthenticator(Reauthenticator reauthenticator);

    static std::shared_ptr<F2Segue> launchSegue();
    static std::shared_ptr<F2InfoRootViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    // With the given section list in place of the bundle's (filtered the same way).
    static std::shared_ptr<F2InfoRootViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const platform::Value& sectionList);
    F2InfoRootViewController(const std::shared_ptr<F2UserContext>& userContext, const platform::Value& sectionList);
    ~F2InfoRootViewController() override;

    // The bundle's section list (null when it is missing).
    static platform::Value bundledSections();
    // The section list with the rows this device's OS is too new for removed.
    static platform::Value filteredSections(const platform::Value& plist, int osMajorVersion);

    const platform::Value& sections() const { return sections_; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    // Tests stand in for the update service here; the shared manager otherwise.
    void setVersionManager(std::shared_ptr<KXAVersionManager> manager);
    bool isRunInProgress() const { return runInProgress_; }
    // The row's text as drawn (tokens resolved) and whether it takes touches.
    struct RowLook {
        std::string text;
        bool enabled = true;
        bool accessory = true;
        bool spinner = false;
    };
    RowLook lookForRow(const platform::ui::IndexPath& indexPath) const;
    // Runs a row command as a tap on its row would (without the deselection).
    void runRowCommand(const std::string& command, const platform::Value& row);

    void viewDidLoad() override;
    void viewDidUnload() override;
    void cancelInfoScreen();

    // platform::ui::TableViewDataSource / TableViewDelegate
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // KXAVersionManagerDelegate
    void versionAvailable(const platform::Value& info) override;
    void versionUpToDate(const platform::Value& info) override;
    void versionUnsupportedDevice(const platform::Value& info) override;
    void versionNonProductionAvailable(const platform::Value& info) override;
    void versionWhatsNew(const platform::Value& info) override;
    void versionCheckStarted() override;
    void versionCheckCompleted() override;
    void versionCheckFailed(const platform::Error& error) override;
    void versionGetWhatsNewStarted() override;
    void versionGetWhatsNewCompleted() override;
    void versionGetWhatsNewFailed(const platform::Error& error) override;

private:
    // One of the two rows that show a spinner while their run is in progress.
    struct ProgressRow {
        bool state = false;  // last read from the manager
        bool drawn = false;  // last drawn
        std::optional<platform::ui::IndexPath> indexPath;
        std::shared_ptr<platform::ui::ActivityIndicatorView> spinner;
    };

    const platform::Value* rowAt(const platform::ui::IndexPath& indexPath) const;
    void startRun(bool whatsNew);
    void endRun();
    void updateProgressRows();
    void push(const std::shared_ptr<platform::ui::ViewController>& screen);
    void composeFeedback();
    void askToDeleteMDID();
    void drawProgressRow(ProgressRow& row, platform::ui::TableViewCell& cell, const platform::ui::IndexPath& indexPath);

    platform::Value sections_;
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<KXAVersionManager> versionManager_;
    std::weak_ptr<KXAVersionManagerDelegate> savedDelegate_;
    bool runInProgress_ = false;
    ProgressRow versionCheckRow_;
    ProgressRow whatsNewRow_;
    std::unique_ptr<F2MDIDAccessor> mdidAccessor_;
};
