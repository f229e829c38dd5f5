#pragma once

#include <memory>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"

namespace Tarvo::Q {
class Core;
}

namespace MSG {

// Copies the drafts and unsent messages an older generation of the client kept in its own
// database into the user's draft and unsent queues, then empties and deletes that file. A failed
// import keeps the file, to be tried again by the next outbox handler.
class cLegacyDraftImport {
public:
    // Looks for the file in the older database folder.
    static void Import(const std::shared_ptr<Tarvo::Q::Core>& unsent, const std::shared_ptr<Tarvo::Q::Core>& drafts,
                       UUID user);
    // The same for a file at `path`; whether it was imported (and deleted).
    static bool ImportFile(const std::string& path, const std::shared_ptr<Tarvo::Q::Core>& unsent,
                           const std::shared_ptr<Tarvo::Q::Core>& drafts, UUID user);
};

}  // namespace MSG
