/*
 * Holds the process's one set of compose slots, built on first use.
 */
#include "src/mail/ui/app/F2MessageComposeHooks.h"

F2MessageComposeHooks& F2MessageComposeHooks::shared() {
    static F2MessageComposeHooks hooks;
    return hooks;
}
