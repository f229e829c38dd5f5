#include "src/markets/ui/MonSv/F2SegueMonSv.h"

#include "platform/app/Device.h"
#include "src/markets/ui/Markets/F2MarketsListViewController.h"
#include "src/markets/ui/MonSv/F2CDXGridViewController.h"
#include "src/markets/ui/MonSv/F2MonSvControlsConfig.h"
#include "src/markets/ui/MonSv/F2SOVMViewController.h"
#include "src/markets/ui/MonSv/F2SOVRViewController.h"
#include "src/markets/ui/MonSv/F2WBViewController.h"
#include "src/markets/ui/MonSv/F2WCDSViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"

namespace F2SegueMonSv {

std::shared_ptr<const F2MonSvControlsConfig> controlConfigForComponent(const std::string& componentID) {
    // Immutable and made on first use; never destroyed, so no late caller meets it gone.
    static const auto* sovr = new std::shared_ptr<const F2MonSvControlsConfig>(
        F2MonSvControlsConfig::controlsConfigWithShowToggle(false, true, true));
    static const auto* other = new std::shared_ptr<const F2MonSvControlsConfig>(
        F2MonSvControlsConfig::controlsConfigWithShowToggle(true, true, true));
    return componentID == "SOVR" ? *sovr : *other;
}

std::shared_ptr<F2MonSvGridViewController> screenForComponent(const std::shared_ptr<F2UserContext>& userContext,
                                                              const std::string& title, const std::string& componentID) {
    if (componentID == "WCDS") return F2WCDSViewController::initWithUserContext(userContext, title, componentID);
    if (componentID == "CDX") return F2CDXGridViewController::initWithUserContext(userContext, title, componentID);
    F2MonSvGridViewController::Init init{.title = title, .componentID = componentID, .controlsConfig = controlConfigForComponent(componentID)};
    if (componentID == "SOVR") return F2MonSvGridViewController::create<F2SOVRViewController>(userContext, std::move(init));
    if (componentID == "WB") return F2MonSvGridViewController::create<F2WBViewController>(userContext, std::move(init));
    if (componentID == "SOVM") return F2MonSvGridViewController::create<F2SOVMViewController>(userContext, std::move(init));
    return F2MonSvGridViewController::create(userContext, std::move(init));
}

std::shared_ptr<F2Segue> monSvSegueWithTitle(const std::string& title, const std::string& componentID, bool refreshMarketList) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMarkets);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([title, componentID, refreshMarketList](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        auto screen = screenForComponent(performed.userContext(), title, componentID);
        if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
            auto list = std::dynamic_pointer_cast<F2MarketsListViewController>(stack->rootViewControllerForContext(0));
            if (list && refreshMarketList) list->refreshMarketSelectedForComponentId(componentID);
        } else if (stack->state() != 0) {
            stack->popToRootViewControllerAnimated(false);
        }
        stack->setOrPushDetailViewController(screen, performed.animated());
    });
    return segue;
}

}  // namespace F2SegueMonSv
