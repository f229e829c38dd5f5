/*
 * Builds summary records from rows of the summaries query and turns selection codes into the text
 * that the home migration compares.
 */
#include "src/startup/Migration/KXASummaryRecord.h"

#include <sqlite3.h>

namespace {

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, so the count is that of the UTF-8 form. A NULL
    // column gives an empty string.
    const auto* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

KXASummaryRecord::Ptr KXASummaryRecord::create(sqlite3_stmt* statement) {
    return create(columnText(statement, 0), columnText(statement, 1),
                  static_cast<SelectionType>(sqlite3_column_int(statement, 2)), sqlite3_column_int(statement, 3) != 0,
                  sqlite3_column_int(statement, 4));
}

KXASummaryRecord::Ptr KXASummaryRecord::create(std::string command, std::string userTitle, SelectionType selection,
                                               bool canDelete, std::int32_t sortOrder) {
    return std::make_shared<KXASummaryRecord>(std::move(command), std::move(userTitle), selection, canDelete, sortOrder);
}

std::string KXASummaryRecord::name(SelectionType selection) {
    switch (selection) {
        case NS: return "NS";
        case S: return "S";
        case SA: return "SA";
        case LS: return "LS";
        case LNS: return "LNS";
    }
    // A value that matches no case ends here as an empty string, which the home migration puts in
    // neither list.
    return {};
}
