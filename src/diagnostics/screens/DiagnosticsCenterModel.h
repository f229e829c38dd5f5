#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/diagnostics/logs/DiagnosticsActionEntry.h"
#include "src/diagnostics/logs/DiagnosticsInfoEntry.h"

class DiagnosticsProvider;
namespace platform::ui {
class GestureRecognizer;
}

// What the diagnostics centre's model needs of its owner.
class DiagnosticsCenterModelOwner {
public:
    virtual ~DiagnosticsCenterModelOwner() = default;
    virtual void logoutAndWipe() = 0;
    virtual std::int64_t userFirmNumber() = 0;
    // A long press on an information row (the recogniser's view is the row's cell).
    virtual void infoCellWasLongPressed(platform::ui::GestureRecognizer& recognizer) = 0;
};

// The rows of the diagnostics centre: the device's identity, the log files by category (crashes,
// transport with its "Real Time Log" first, general; newest first; a category without rows has no
// section) and the reset actions. The table's data source. Every row is a copyable cell; an
// information row's long press goes to the owner. Main thread only.
class DiagnosticsCenterModel : public platform::ui::TableViewDataSource, public std::enable_shared_from_this<DiagnosticsCenterModel> {
public:
    static constexpr const char* kCellId = "DiagnosticsCellId";
    static constexpr double kKeychainClearDelay = 1.5;

    static std::shared_ptr<DiagnosticsCenterModel> create(std::shared_ptr<DiagnosticsProvider> provider,
                                                          std::weak_ptr<DiagnosticsCenterModelOwner> owner, const std::string& deviceId);
    DiagnosticsCenterModel(std::shared_ptr<DiagnosticsProvider> provider, std::weak_ptr<DiagnosticsCenterModelOwner> owner);

    void reloadLogs();
    std::vector<std::string> logListForCategory(int category) const;
    static const char* realTimeLogName() { return "Real Time Log"; }
    void clearAndLogout();
    void clearVFobAuthState();

    const std::vector<DiagnosticsInfoEntry>& infoToDisplay() const { return infoToDisplay_; }
    const std::vector<int>& categoriesToDisplay() const { return categoriesToDisplay_; }
    const std::vector<DiagnosticsActionEntry>& actionsToDisplay() const { return actionsToDisplay_; }

    // What a table position is: an information row, a category row (its text) or an action.
    struct Position {
        enum Kind { Info, Log, Action } kind = Info;
        std::size_t index = 0;  // information entry or action
        int category = 0;
        std::string text;
    };
    Position positionFor(const platform::ui::IndexPath& indexPath) const;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;

private:
    void loadGeneralData(const std::string& deviceId);
    void addActions();

    std::shared_ptr<DiagnosticsProvider> diagnosticsProvider_;
    std::weak_ptr<DiagnosticsCenterModelOwner> owner_;
    std::vector<DiagnosticsInfoEntry> infoToDisplay_;
    std::vector<int> categoriesToDisplay_;
    std::map<int, std::vector<std::string>> logFileListLkp_;
    std::vector<DiagnosticsActionEntry> actionsToDisplay_;
};
