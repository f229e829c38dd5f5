#include "src/diagnostics/screens/DiagnosticsCenterModel.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/uihelpers/TextViews/F2CopyableUITableViewCell.h"

using namespace platform::ui;

namespace {

constexpr std::int64_t kInternalFirm = 9001;

// Every key the V-Fob check keeps its state under (its stored policy included, or the check would
// reuse that policy and stay silent until its interval ran out).
const char* const kVFobKeys[] = {
    "F2VFobAuthCheck-VFobPrompting",  "F2VFobAuthCheck-GotoF",
    "F2VFobAuthCheck-VFob",           "F2VFobAuthCheck-VFobDialog",
    "F2VFobAuthCheck-TarvodFPing",    "F2VFobAuthCheck-TarvodPing",
    "F2VFobAuthCheck-TarvodInterval", "F2VFobAuthCheck-TarvodPromptInterval",
    "F2VFobAuthCheck-TarvodDeadlineInterval",
};

const char* categoryTitle(int category) {
    switch (category) {
    case DiagnosticsProvider::Transport: return "Transport Logs";
    case DiagnosticsProvider::General: return "General Logs";
    case DiagnosticsProvider::Crashes: return "Crash Logs";
    default: return "Unknown Logs";
    }
}

}  // namespace

std::shared_ptr<DiagnosticsCenterModel> DiagnosticsCenterModel::create(std::shared_ptr<DiagnosticsProvider> provider,
                                                                       std::weak_ptr<DiagnosticsCenterModelOwner> owner,
                                                                       const std::string& deviceId) {
    auto model = std::make_shared<DiagnosticsCenterModel>(std::move(provider), std::move(owner));
    model->loadGeneralData(deviceId);
    model->reloadLogs();
    model->addActions();
    return model;
}

DiagnosticsCenterModel::DiagnosticsCenterModel(std::shared_ptr<DiagnosticsProvider> provider, std::weak_ptr<DiagnosticsCenterModelOwner> owner)
    : diagnosticsProvider_(std::move(provider)), owner_(std::move(owner)) {}

void DiagnosticsCenterModel::loadGeneralData(const std::string& deviceId) {
    const auto& p = diagnosticsProvider_;
    infoToDisplay_.emplace_back("Device Id", deviceId);
    infoToDisplay_.emplace_back("Device Model", p ? p->deviceModel() : std::string());
    infoToDisplay_.emplace_back("OS Name and Version", p ? p->osVersion() : std::string());
    infoToDisplay_.emplace_back("Application Version", p ? p->appVersion() : std::string());
}

std::vector<std::string> DiagnosticsCenterModel::logListForCategory(int category) const {
    std::vector<std::string> rows;
    if (category == DiagnosticsProvider::Transport) rows.emplace_back(realTimeLogName());
    std::vector<std::string> files;
    if (diagnosticsProvider_) diagnosticsProvider_->files(category, files);
    rows.insert(rows.end(), files.rbegin(), files.rend());  // newest first
    return rows;
}

void DiagnosticsCenterModel::reloadLogs() {
    categoriesToDisplay_.clear();
    logFileListLkp_.clear();
    for (int category : {static_cast<int>(DiagnosticsProvider::Crashes), static_cast<int>(DiagnosticsProvider::Transport),
                         static_cast<int>(DiagnosticsProvider::General)}) {
        auto rows = logListForCategory(category);
        if (rows.empty()) continue;
        logFileListLkp_[category] = std::move(rows);
        categoriesToDisplay_.push_back(category);
    }
}

void DiagnosticsCenterModel::addActions() {
    std::weak_ptr<DiagnosticsCenterModel> weak = shared_from_this();
    actionsToDisplay_.emplace_back("Remove Persistent Data", [weak] {
        auto alert = F2AlertView::create("Remove Persistent Data",
                                         "This will log out and close the application. You will require a V-Fob to log in again. Only continue "
                                         "if you have been instructed to by Kestrolan Customer Support.");
        alert->addButtonWithTitle("Cancel", {});
        alert->addButtonWithTitle("Continue", [weak] {
            if (auto self = weak.lock()) self->clearAndLogout();
        });
        alert->show();
    });
    auto owner = owner_.lock();
    if (owner && owner->userFirmNumber() == kInternalFirm) {
        actionsToDisplay_.emplace_back("Remove V-Fob Auth Data", [weak] {
            auto alert = F2AlertView::create("Remove V-Fob Auth Data",
                                             "This will remove V-Fob prompt data, meaning you may be prompted again to reauth with your V-Fob.");
            alert->addButtonWithTitle("Cancel", {});
            alert->addButtonWithTitle("Continue", [weak] {
                if (auto self = weak.lock()) self->clearVFobAuthState();
            });
            alert->show();
        });
    }
}

void DiagnosticsCenterModel::clearAndLogout() {
    if (auto owner = owner_.lock()) owner->logoutAndWipe();
    platform::dispatch::Queue::main()->after(kKeychainClearDelay, [] {
        if (auto keychain = platform::security::Keychain::shared()) keychain->removeAllItems();
        F2AlertView::showTitle("Application must now close", "Please reopen the application", "OK", [] {
            platform::UserDefaults::standard().synchronize();
            std::exit(0);
        });
    });
}

void DiagnosticsCenterModel::clearVFobAuthState() {
    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : kVFobKeys) defaults.remove(key);
    defaults.synchronize();
    F2AlertView::showTitle("Remove V-Fob Auth Data", "Done! You will only notice results when the transport has reconnected.", "OK", {});
}

DiagnosticsCenterModel::Position DiagnosticsCenterModel::positionFor(const IndexPath& indexPath) const {
    Position position;
    std::size_t section = indexPath.section();
    if (section < infoToDisplay_.size()) {
        position.kind = Position::Info;
        position.index = section;
        return position;
    }
    section -= infoToDisplay_.size();
    if (section < categoriesToDisplay_.size()) {
        position.kind = Position::Log;
        position.category = categoriesToDisplay_[section];
        const auto& rows = logFileListLkp_.at(position.category);
        if (indexPath.row() < rows.size()) position.text = rows[indexPath.row()];
        return position;
    }
    position.kind = Position::Action;
    position.index = indexPath.row();
    return position;
}

std::size_t DiagnosticsCenterModel::numberOfSections(TableView&) {
    return infoToDisplay_.size() + categoriesToDisplay_.size() + (actionsToDisplay_.empty() ? 0 : 1);
}

std::size_t DiagnosticsCenterModel::numberOfRows(TableView&, std::size_t section) {
    if (section < infoToDisplay_.size()) return 1;
    section -= infoToDisplay_.size();
    if (section < categoriesToDisplay_.size()) return logFileListLkp_.at(categoriesToDisplay_[section]).size();
    return actionsToDisplay_.size();
}

std::optional<std::string> DiagnosticsCenterModel::titleForHeader(TableView&, std::size_t section) {
    if (section < infoToDisplay_.size()) return infoToDisplay_[section].title();
    section -= infoToDisplay_.size();
    if (section < categoriesToDisplay_.size()) return std::string(categoryTitle(categoriesToDisplay_[section]));
    return std::string("Diagnostic Actions");
}

std::shared_ptr<TableViewCell> DiagnosticsCenterModel::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2CopyableUITableViewCell>(table.dequeueReusableCell(kCellId));
    if (!cell) cell = F2CopyableUITableViewCell::create(TableViewCellStyle::Default, kCellId);
    // One long-press recogniser per cell, live only while the cell shows an information row (a
    // reused cell may show a log file or an action next).
    std::shared_ptr<LongPressGestureRecognizer> press;
    for (const auto& recognizer : cell->gestureRecognizers()) {
        if ((press = std::dynamic_pointer_cast<LongPressGestureRecognizer>(recognizer))) break;
    }
    auto position = positionFor(indexPath);
    if (!press && position.kind == Position::Info) {
        std::weak_ptr<DiagnosticsCenterModelOwner> owner = owner_;
        press = LongPressGestureRecognizer::create([owner](GestureRecognizer& recognizer) {
            if (auto strongOwner = owner.lock()) strongOwner->infoCellWasLongPressed(recognizer);
        });
        cell->addGestureRecognizer(press);
    }
    if (press) press->setEnabled(position.kind == Position::Info);
    switch (position.kind) {
    case Position::Info:
        cell->textLabel()->setText(infoToDisplay_[position.index].value());
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setAccessoryType(TableViewCellAccessoryType::None);
        break;
    case Position::Log:
        cell->textLabel()->setText(position.text);
        cell->setSelectionStyle(TableViewCellSelectionStyle::Default);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        break;
    case Position::Action:
        cell->textLabel()->setText(position.index < actionsToDisplay_.size() ? actionsToDisplay_[position.index].title() : std::string());
        cell->setSelectionStyle(TableViewCellSelectionStyle::Default);
        cell->setAccessoryType(TableViewCellAccessoryType::None);
        break;
    }
    return cell;
}
