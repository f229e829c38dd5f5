/*
 * Builds one process-wide hook set on first use, handing out references.
 */
#include "src/mail/ui/reader/F2MessageReaderHooks.h"

F2MessageReaderHooks& F2MessageReaderHooks::shared() {
    static F2MessageReaderHooks hooks;
    return hooks;
}
