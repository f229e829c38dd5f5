/*
 * Routes the platform's reports of missing images to the warning log through a single handler,
 * which is set and cleared here.
 */
#include "src/theme/F2Bundle/F2MissingImageLog.h"

#include <string>
#include <string_view>

#include "platform/ui/ImageLookup.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

void logMissingImage(std::string_view name) {
    // A string view need not end in a null character, which %s requires, hence the copy.
    KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "%s%s", F2MissingImageLog::kMessagePrefix, std::string(name).c_str());
}

}  // namespace

void F2MissingImageLog::install() { platform::ui::setMissingImageHandler(&logMissingImage); }

void F2MissingImageLog::uninstall() { platform::ui::setMissingImageHandler(nullptr); }
