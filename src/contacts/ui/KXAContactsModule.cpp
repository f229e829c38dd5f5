#include "src/contacts/ui/KXAContactsModule.h"

#include <memory>

#include "src/contacts/ui/F2SMSViewController.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

void registerContactsModule(KXAModuleRegistry&) {
    F2PhoneNumberHandler::setSMSComposer(std::make_shared<F2SMSViewControllerComposer>());
}
