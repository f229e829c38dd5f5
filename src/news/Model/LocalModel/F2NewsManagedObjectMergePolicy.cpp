/*
 * Joins the conflict descriptions into a single error line, so that "a" and "b" are logged as (a,
 * b), and reports success without touching stored data.
 */
#include "src/news/Model/LocalModel/F2NewsManagedObjectMergePolicy.h"

#include "src/foundation/logging/KXConsole.h"

bool F2NewsManagedObjectMergePolicy::resolveConflicts(const std::vector<std::string>& conflicts) const {
    std::string listed;
    for (const auto& conflict : conflicts) listed += (listed.empty() ? "" : ", ") + conflict;
    KXLOG_ERROR(KXConsoleCategory::NEWS, "F2NewsManagedObject conflicts: (%s)", listed.c_str());
    return true;
}
