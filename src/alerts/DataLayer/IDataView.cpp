/*
 * Builds a readable label for a view configuration, which the view uses in its log line and
 * scheduler name.
 */
#include "src/alerts/DataLayer/IDataView.h"

namespace DurirUzidido::DataLayer {

std::string IDataView::Config::GetDebugName() const {
    std::string name = "{";
    // The ids come from an ordered set, so labels appear in ascending id order.
    for (const auto app : appIds) {
        switch (app) {
            case 0: name += "[ALRT]"; break;
            case 1: name += "[NLRT]"; break;
            case 2: name += "[ECO]"; break;
            default: name += "[unknown]"; break;
        }
    }
    name += "+";
    if (showPersonal) name += "[Personal]";
    if (showSuggested) name += "[Suggested]";
    if (starredOnly) name += "-[Starred Only]";
    name += "}";
    return name;
}

}  // namespace DurirUzidido::DataLayer
