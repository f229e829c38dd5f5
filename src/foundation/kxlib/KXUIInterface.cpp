/*
 * Forwards the version query to the shared application object and keeps no copy.
 */
#include "src/foundation/kxlib/KXUIInterface.h"

#include "src/foundation/kxlib/KestrolanUIApplication.h"

namespace KXUIInterface {

int getApplicationVersion() { return KestrolanUIApplication::sharedApplication().versionInt(); }

}  // namespace KXUIInterface
