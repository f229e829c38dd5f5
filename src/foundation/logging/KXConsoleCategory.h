#pragma once

#include <cstddef>

// The area a log line comes from. The name is printed in the line and selects the entry of the
// console configuration. Numbers without a row (38, 40, 41 and 46 are in use) are printed and
// configured as "DEFAULT"; pass them as `static_cast<KXConsoleCategory>(40)`.
enum class KXConsoleCategory : int {
    MEMORY = 1,
    IMAP = 2,
    VIEWLIB = 3,
    QUOTE = 4,
    AUTH = 5,
    CITRIX = 6,
    FRAMEWORK = 7,
    NEWS = 8,
    TARVOQ = 9,
    MESSAGE = 10,
    TARVONOTIFY = 11,
    METRICS = 12,
    TRANSPORT = 13,
    TARVOPREF = 14,
    DASHBOARD = 15,
    MIGRATION = 16,
    ZQ = 17,
    QJ = 18,
    QJ_PERF = 19,
    LOG = 20,
    F2_KV_DB = 21,
    FILE = 22,
    MARKETS = 23,
    TESTS = 24,
    RUNLEVEL = 25,
    ROOTVIEW = 26,
    MARKET_DATA = 27,
    RING = 28,
    DATABASE_MANAGER = 29,
    WEBAPP = 30,
    RUZU = 31,
    TARVOSENDER = 32,
    DATA_REQUESTS = 33,
    IBCM = 34,
    GRIDS = 35,
    PRAMBLE = 36,
    EVTS = 42,
    PEOPLE = 43,
    ANR = 44,
    AC = 45,
    CF = 47,
    WIDEBAND = 48,
};

// One row of the fixed category table.
struct KXConsoleNameMappingEntry {
    KXConsoleCategory category;
    const char* name;
};

// The table's row for a category, or null for a number without a row. The index from number to
// row is built once per process, at first use, on whichever thread comes first.
const KXConsoleNameMappingEntry* kxConsole_getNameMappingEntryForCategory(KXConsoleCategory category);
// The row's name, or "DEFAULT" for a number without a row.
const char* kxConsole_categoryName(KXConsoleCategory category);
// The rows in table order (42 of them).
const KXConsoleNameMappingEntry* kxConsole_categoryTable(std::size_t* count);
