/*
 * Builds a one-line text of a record, writing "(null)" for a missing title or tag and separating
 * row tags with commas.
 */
#include "src/tables/F2Table/F2TableDisplayModelRecord.h"

std::string F2TableDisplayModelRecord::description() const {
    std::string items;
    for (std::size_t i = 0; i < items_.size(); ++i) items += (i ? ", " : "") + std::to_string(items_[i]);
    return " title = " + name.value_or("(null)") + ", tag = " + (tag ? std::to_string(*tag) : std::string("(null)")) + ", itesm = (" +
           items + ")";
}
