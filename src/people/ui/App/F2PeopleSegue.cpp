/*
 * Builds the segue to a prospect's contact page without opening anything yet. The web screen is
 * made when the segue is performed, from the context and stack the segue has at that moment, so
 * the closure carries only the link text, such as "PROS C 12 7".
 */
#include "src/people/ui/App/F2PeopleSegue.h"

#include "platform/app/Device.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2WebAppScreenInterface.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"

std::shared_ptr<F2Segue> F2PeopleSegue::segueForProsCommand(const std::string& letter, std::uint32_t prospectNum,
                                                            std::uint32_t contactNum) {
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setRequiresDefaultApp(platform::Device::current().idiom() == platform::Device::Idiom::Pad);
    const auto linkedFrom = "PROS " + letter + " " + std::to_string(prospectNum) + " " + std::to_string(contactNum);
    segue->setPerform([linkedFrom](F2Segue& s) {
        const auto context = s.userContext();
        const auto web = context && context->interfaceManager()
                             ? context->interfaceManager()->providerForInterface<F2WebAppScreenInterface>()
                             : nullptr;
        const auto screen = web ? web->webRootViewController(context, "pros", "index.html", std::nullopt, 3, linkedFrom) : nullptr;
        // Any missing link in the chain (context, interface manager, provider or the screen
        // itself) ends here, and the user sees an alert. A missing app stack further down shows
        // nothing.
        if (!screen) {
            F2AlertView::alertViewWithTitle(F2ContactsHooks::kNotAvailable, "")->show();
            return;
        }
        if (s.appStack()) s.appStack()->setOrPushDetailViewController(screen, true);
    });
    return segue;
}
