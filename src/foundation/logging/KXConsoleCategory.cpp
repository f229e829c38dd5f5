/*
 * Maps category numbers to their names. A constant table holds the rows, and an array built from
 * it at first use leads from a number straight to its row, so a log line needs no search. The
 * lookups return pointers into the table, which lives as long as the process; KXConsole.cpp relies
 * on this when it turns a row's address into its position.
 */
#include "src/foundation/logging/KXConsoleCategory.h"

#include <array>

namespace {

// The size has to match the number of rows: a larger one would add rows with number 0 and a null
// name.
constexpr std::array<KXConsoleNameMappingEntry, 42> kxConsoleCategoryRows{{
    {KXConsoleCategory::MEMORY, "MEMORY"},
    {KXConsoleCategory::IMAP, "IMAP"},
    {KXConsoleCategory::VIEWLIB, "VIEWLIB"},
    {KXConsoleCategory::QUOTE, "QUOTE"},
    {KXConsoleCategory::AUTH, "AUTH"},
    {KXConsoleCategory::CITRIX, "CITRIX"},
    {KXConsoleCategory::FRAMEWORK, "FRAMEWORK"},
    {KXConsoleCategory::NEWS, "NEWS"},
    {KXConsoleCategory::TARVOQ, "TARVOQ"},
    {KXConsoleCategory::MESSAGE, "MESSAGE"},
    {KXConsoleCategory::TARVONOTIFY, "TARVONOTIFY"},
    {KXConsoleCategory::METRICS, "METRICS"},
    {KXConsoleCategory::TRANSPORT, "TRANSPORT"},
    {KXConsoleCategory::TARVOPREF, "TARVOPREF"},
    {KXConsoleCategory::DASHBOARD, "DASHBOARD"},
    {KXConsoleCategory::MIGRATION, "MIGRATION"},
    {KXConsoleCategory::ZQ, "ZQ"},
    {KXConsoleCategory::QJ, "QJ"},
    {KXConsoleCategory::QJ_PERF, "QJ_PERF"},
    {KXConsoleCategory::LOG, "LOG"},
    {KXConsoleCategory::F2_KV_DB, "F2_KV_DB"},
    {KXConsoleCategory::FILE, "FILE"},
    {KXConsoleCategory::MARKETS, "MARKETS"},
    {KXConsoleCategory::TESTS, "TESTS"},
    {KXConsoleCategory::RUNLEVEL, "RUNLEVEL"},
    {KXConsoleCategory::ROOTVIEW, "ROOTVIEW"},
    {KXConsoleCategory::MARKET_DATA, "MARKET_DATA"},
    {KXConsoleCategory::RING, "RING"},
    {KXConsoleCategory::DATABASE_MANAGER, "DATABASE_MANAGER"},
    {KXConsoleCategory::WEBAPP, "WEBAPP"},
    {KXConsoleCategory::RUZU, "RUZU"},
    {KXConsoleCategory::TARVOSENDER, "TARVOSENDER"},
    {KXConsoleCategory::DATA_REQUESTS, "DATA_REQUESTS"},
    {KXConsoleCategory::IBCM, "IBCM"},
    {KXConsoleCategory::GRIDS, "GRIDS"},
    {KXConsoleCategory::PRAMBLE, "PRAMBLE"},
    {KXConsoleCategory::EVTS, "EVTS"},
    {KXConsoleCategory::PEOPLE, "PEOPLE"},
    {KXConsoleCategory::ANR, "ANR"},
    {KXConsoleCategory::AC, "AC"},
    {KXConsoleCategory::CF, "CF"},
    {KXConsoleCategory::WIDEBAND, "WIDEBAND"},
}};

constexpr int kKXConsoleCategoryIndexSize = 64;  // above the highest number of the table

using KXConsoleCategoryIndex = std::array<const KXConsoleNameMappingEntry*, kKXConsoleCategoryIndexSize>;

const KXConsoleCategoryIndex& kxConsoleCategoryIndex() {
    // Built once, thread-safely, by whichever thread asks first.
    static const KXConsoleCategoryIndex index = [] {
        // Starts as all null pointers, which is what numbers without a row, such as 40, keep.
        KXConsoleCategoryIndex built{};
        // A row's number must be from 0 to 63 to fit the array; the highest is 48. Of two rows
        // with the same number the later one would win.
        for (const auto& row : kxConsoleCategoryRows) built[static_cast<std::size_t>(row.category)] = &row;
        return built;
    }();
    return index;
}

}  // namespace

const KXConsoleNameMappingEntry* kxConsole_getNameMappingEntryForCategory(KXConsoleCategory category) {
    const int number = static_cast<int>(category);
    // Callers may cast other numbers to the enum, so the range is tested before indexing: -1 and
    // 64 give null here, while 40 gets its null from the index.
    if (number < 0 || number >= kKXConsoleCategoryIndexSize) return nullptr;
    return kxConsoleCategoryIndex()[static_cast<std::size_t>(number)];
}

const char* kxConsole_categoryName(KXConsoleCategory category) {
    const KXConsoleNameMappingEntry* row = kxConsole_getNameMappingEntryForCategory(category);
    return row != nullptr ? row->name : "DEFAULT";
}

const KXConsoleNameMappingEntry* kxConsole_categoryTable(std::size_t* count) {
    // The count may be null when only the address is wanted.
    if (count != nullptr) *count = kxConsoleCategoryRows.size();
    return kxConsoleCategoryRows.data();
}
