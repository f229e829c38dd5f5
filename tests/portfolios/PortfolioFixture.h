#pragma once

// Portfolio tables built in memory from texts, and the demo portfolio service's views read as the
// client reads them, so that tests state their fixtures as tables.

#include <algorithm>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/logging/KXConsole.h"

class TableDataModel;
class ViewData;

namespace testgateway {
class PortfolioServices;
}

namespace prt_test {

struct FixtureColumn {
    std::string name;
    std::string description;
    Column::Type type = Column::STRING;
};

struct FixtureRow {
    // One text per column; each cell's value is its text read as a number (separators dropped).
    std::vector<std::string> cells;
    // "<name>;<value>" each.
    std::vector<std::string> links = {};
};

std::shared_ptr<TableDataModel> fixtureTable(const std::vector<FixtureColumn>& columns, const std::vector<FixtureRow>& rows);

// Name, market value, depth, row id, exception flag, security: the columns most cases need.
std::vector<FixtureColumn> basicColumns();
// A row of the basic columns.
FixtureRow basicRow(const std::string& name, const std::string& value, int depth, int rowId, const std::string& exception = "0",
                    const std::string& security = "");

// The service's reply to a view-and-data request of `viewKey` with these arguments (none: a first
// request), read as the client reads it; null when it is an error.
std::shared_ptr<ViewData> serviceView(testgateway::PortfolioServices& services, const std::string& viewKey,
                                      const std::vector<std::pair<std::string, std::string>>& arguments = {});
// The request body the client would send for that view.
std::string viewBody(const std::string& viewKey, const std::vector<std::pair<std::string, std::string>>& arguments);

// Every log line written while it lives, so that a case can say which malformed row was reported.
class PrtLogCapture {
public:
    PrtLogCapture() {
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(platform::Value::dictionary({{"LOG", platform::Value::dictionary({{"stdoutLevel", "ERROR"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            std::lock_guard guard(linesMutex_);
            lines_.push_back(text);
        });
    }
    ~PrtLogCapture() { kxConsole_resetForTesting(); }
    PrtLogCapture(const PrtLogCapture&) = delete;
    PrtLogCapture& operator=(const PrtLogCapture&) = delete;
    bool has(const std::string& text) {
        std::lock_guard guard(linesMutex_);
        return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    void clear() {
        std::lock_guard guard(linesMutex_);
        lines_.clear();
    }

private:
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

}  // namespace prt_test
