#pragma once

// The security autocomplete view's test pieces: a recording callback, a recent-securities store
// in a temporary database, and the rows the view shows as "keyword|description".

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/uihelpers/AutoComplete/AutoCompleteCallback.h"
#include "src/uihelpers/AutoComplete/AutoCompleteRowCell.h"
#include "src/uihelpers/AutoComplete/AutoCompleteView.h"
#include "src/uihelpers/core/SecurityArea/SecurityArea.h"
#include "src/uihelpers/core/SecurityArea/SecurityAreaDbImp.h"

namespace autocomplete_view_test {

struct RecordingCallback : AutoCompleteCallback {
    void autoCompleteFinished(const std::shared_ptr<Security>& security) override { chosen.push_back(security); }
    void autoCompleteError(const std::optional<std::string>& message) override { errors.push_back(message); }
    std::vector<std::shared_ptr<Security>> chosen;
    std::vector<std::optional<std::string>> errors;
};

// A store of recent securities in its own temporary database; `recent` lists the parse keys
// oldest first (the last is the most recent).
class RecentStore {
public:
    explicit RecentStore(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() / ("autocomplete-view-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(dir_);
        database_ = SqliteDatabase::createBypassingDatabaseManager((dir_ / "consumer.sqlite").string());
        area_ = SecurityArea::create(std::make_shared<SecurityAreaDbImp>(database_));
        area_->clearRecentSecurities();
    }
    ~RecentStore() {
        area_.reset();
        database_.reset();
        std::filesystem::remove_all(dir_);
    }
    void add(const std::string& key, const std::string& name, bool terminalForm = false) {
        auto security = Security::create(key, name, "US", 1, "Tech");
        security->setIsKestrolanTicker(terminalForm);
        area_->setCurrentSecurity(security);
    }
    const std::shared_ptr<SecurityArea>& area() const { return area_; }

private:
    std::filesystem::path dir_;
    SqliteDatabase::Ptr database_;
    std::shared_ptr<SecurityArea> area_;
};

inline std::shared_ptr<AutoCompleteRow> row(const std::string& keyword, const std::string& description) {
    auto made = std::make_shared<AutoCompleteRow>();
    made->keyword = keyword;
    made->description = description;
    return made;
}

// What the table shows: "keyword|name" per security row, "|Clear History" for the clear row.
inline std::vector<std::string> shown(AutoCompleteView& view) {
    std::vector<std::string> out;
    auto& table = *view.tableView();
    for (std::size_t r = 0; r < view.numberOfRows(table, 0); ++r) {
        auto cell = std::dynamic_pointer_cast<AutoCompleteRowCell>(
            view.cellForRow(table, platform::ui::IndexPath::forRow(r, 0)));
        if (!cell) {
            out.push_back("?");
        } else if (cell->security()) {
            out.push_back(cell->security()->parsekeyable() + "|" + cell->security()->name().value_or(""));
        } else {
            out.push_back("|" + cell->altText());
        }
    }
    return out;
}

}  // namespace autocomplete_view_test
