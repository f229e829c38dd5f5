#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"

#include "platform/foundation/Bundle.h"

std::string KXCustomLocalizedStringWithTable(const std::string& key, const std::string& table,
                                             const std::string& /*comment*/) {
    // The bundle reads "en.lproj/<table>.strings" once and keeps it, under its own lock.
    return platform::Bundle::main().localizedString(key, table.empty() ? std::string("Localizable") : table);
}
