/*
 * Turns summary commands into predictable widget data and gives tests a summaries table they can
 * fill. makeMigrationSlots() supplies factories that build a MnemonicParser for a context with a
 * fixed app name and mnemonic list. The fixture resets the static database state before and after
 * each test, and addSummary() writes its rows through DatabaseManager.
 */
#include "tests/startup/MigrationTestSupport.h"

#include <sqlite3.h>

#include <algorithm>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"
#include "src/startup/Migration/KXADatabase.h"

namespace migration_test {

std::shared_ptr<F2WidgetData> MnemonicParser::widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                                   const std::shared_ptr<F2WidgetMigrationContext>& context) {
    // A null result means the command isn't recognised. With {"WEI", "DES"}, a "WEI" command gives
    // "Markets" data keyed "WEI", while "TOP" gives null.
    const bool known = std::any_of(mnemonics_.begin(), mnemonics_.end(), [&](const auto& m) { return command->hasMnemonic(m); });
    if (!known) return nullptr;
    return F2WidgetData::dataWithApp(app_, command->mnemonic(), 1,
                                     platform::Value::dictionary({{"title", context->userTitle()}}));
}

F2MigrationSlots makeMigrationSlots() {
    F2MigrationSlots slots;
    slots.makeQuoteParser = [](const auto& context) {
        return std::make_shared<MnemonicParser>(context, "Quote", std::vector<std::string>{"DES", "Q"});
    };
    slots.makeMarketParser = [](const auto& context) {
        // "DES" is also in the quote parser's list, so both parsers accept it.
        return std::make_shared<MnemonicParser>(context, "Markets", std::vector<std::string>{"WEI", "DES"});
    };
    slots.makeNewsParser = [](const auto& context) {
        return std::make_shared<MnemonicParser>(context, "News", std::vector<std::string>{"TOP"});
    };
    slots.widgetDataForInbox = [](F2UserContext&) {
        return F2WidgetData::dataWithApp("Mail", "MessageList", 1, std::nullopt);
    };
    return slots;
}

void MigrationTest::SetUp() {
    DataCoreTest::SetUp();
    DatabaseManager::resetForTesting();
    KXADatabase::resetForTesting();
    context_ = F2UserContext::create({});
}

void MigrationTest::TearDown() {
    // Releases the context before the databases are reset, the reverse of the order in SetUp().
    context_.reset();
    KXADatabase::resetForTesting();
    DatabaseManager::resetForTesting();
    DataCoreTest::TearDown();
}

void MigrationTest::addSummary(int type, const std::string& command, const std::string& title, int selected,
                               int canDelete, int sortOrder) {
    auto database = DatabaseManager::getDatabase(DatabaseManager::KXA_DB);
    SqliteStatementHandler insert(*database,
                                  "INSERT INTO kxaHomeScreen (summaryType, command, userTitle, selected, canDelete, "
                                  "sortOrder) VALUES (?, ?, ?, ?, ?, ?)");
    sqlite3_bind_int(insert, 1, type);
    // Bind positions start at 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(insert, 2, command.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, title.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 4, selected);
    sqlite3_bind_int(insert, 5, canDelete);
    sqlite3_bind_int(insert, 6, sortOrder);
    // An INSERT returns no rows, so success is SQLITE_DONE. A failure returns from this helper
    // only; the calling test carries on.
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
}

}  // namespace migration_test
