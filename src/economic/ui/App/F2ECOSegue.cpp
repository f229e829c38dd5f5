/*
 * Builds the segue that shows a release, as a sheet on the pad and as a pushed screen elsewhere.
 * Nothing is created until the segue is performed, because the app stack and user context come
 * from the performed segue.
 */
#include "src/economic/ui/App/F2ECOSegue.h"

#include "platform/app/Device.h"
#include "platform/ui/NavigationItem.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerFactory.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2BarButtonItem.h"

std::shared_ptr<F2Segue> F2ECOSegue::ecoDetailWithModel(const std::shared_ptr<F2ECOEventDetailModel>& model) {
    auto segue = F2Segue::segueWithApp(kF2AppNameECONative);
    segue->setRequiresDefaultApp(false);
    // The closure shares ownership of the model, so the release stays alive until the segue is let
    // go. Each run makes a new container.
    segue->setPerform([model](F2Segue& performed) {
        const auto stack = performed.appStack();
        if (!stack) return;
        auto container = F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(model, performed.userContext(), true);
        if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
            // The container owns the button through its navigation item, so a strong capture here
            // would form a cycle and keep both alive.
            std::weak_ptr<F2ECOEventDetailContainerViewController> weak = container;
            container->navigationItem()->setLeftBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](platform::ui::BarButtonItem&) {
                auto self = weak.lock();
                if (!self) return;
                // The container is told before its stack takes it down.
                self->viewControllerWasDismissed();
                if (auto own = F2ViewControllerAppStack::appStack(self)) own->dismissModalViewController();
            }));
            stack->presentModalViewController(container, kSheetStyle);
        } else {
            stack->pushViewController(container, 1, performed.animated());
        }
    });
    return segue;
}
