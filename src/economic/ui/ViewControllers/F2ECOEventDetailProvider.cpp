/*
 * Forwards the request to the factory and returns the container as a plain view controller, so
 * that callers of the interface need not know its class.
 */
#include "src/economic/ui/ViewControllers/F2ECOEventDetailProvider.h"

#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerFactory.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"

std::shared_ptr<platform::ui::ViewController> F2ECOEventDetailProvider::ecoDetailContainerViewControllerWithEcoDetailModel(
    const std::shared_ptr<F2ECOEventDetailModel>& model, const std::shared_ptr<F2UserContext>& userContext, bool showCalendarInbar) {
    // The conversion to the base pointer compiles only with the container's full definition, hence
    // its header above.
    return F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(model, userContext, showCalendarInbar);
}
