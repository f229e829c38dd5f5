/*
 * Hands out the one process-wide hook table.
 */
#include "src/contacts/ui/F2ContactsHooks.h"

F2ContactsHooks& F2ContactsHooks::shared() {
    // Built on first call with every slot empty.
    static F2ContactsHooks hooks;
    return hooks;
}
