/*
 * Puts the compose factory's hooks in place, those for composing first and those for the lists
 * second.
 */
#include "src/mail/ui/compose/KXAMailComposeModule.h"

#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"

void registerMailComposeModule(KXAModuleRegistry&) {
    F2MessageComposeControllerFactory::installComposeHooks();
    F2MessageComposeControllerFactory::installListHooks();
}
