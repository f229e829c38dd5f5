/*
 * Builds the File app's document viewer and puts it on screen by the route that fits the device
 * and the caller. An app stack is preferred, and the navigation controller of `from` is the
 * fallback. The result is null when the user context, the document or its local path is missing.
 */
#include "src/files/ui/ViewControllers/F2FileDocumentViewerSupport.h"

#include "platform/app/Device.h"
#include "platform/ui/NavigationController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/files/ui/ViewControllers/F2FileAppDocumentViewController.h"

std::shared_ptr<F2FileAppDocumentViewController> F2FileDocumentViewerSupport::pushDocumentViewer(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAResearchDocument>& document,
    const std::weak_ptr<KXAResearchDocumentObserver>& observer, const std::shared_ptr<F2AppStackController>& appStack,
    const std::shared_ptr<platform::ui::ViewController>& from, bool keepsAppStack) {
    if (!userContext || !document) return nullptr;
    // The stack handed to the viewer is separate from the one used below to show it: without
    // keepsAppStack the viewer is still shown there but does not react to a deleted upload.
    auto viewer = F2FileAppDocumentViewController::create(userContext, userContext->researchManager(), document, observer,
                                                          keepsAppStack ? appStack : nullptr);
    if (!viewer) return nullptr;
    if (appStack) {
        if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) appStack->setViewController(viewer, 1, true);
        else appStack->pushViewController(viewer, true);
    } else if (const auto navigation = from ? from->navigationController() : nullptr) {
        navigation->pushViewController(viewer, true);
    }
    // With neither an app stack nor a navigation controller, the viewer is returned without having
    // been shown.
    return viewer;
}
