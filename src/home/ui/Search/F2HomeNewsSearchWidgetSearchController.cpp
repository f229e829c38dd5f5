/*
 * Sets the inherited autocomplete model to a fixed search context with the parsing check off.
 */
#include "src/home/ui/Search/F2HomeNewsSearchWidgetSearchController.h"

#include "src/home/autocomplete/F2AutoCompleteModel.h"

std::shared_ptr<F2HomeNewsSearchWidgetSearchController> F2HomeNewsSearchWidgetSearchController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return make<F2HomeNewsSearchWidgetSearchController>(userContext);
}

void F2HomeNewsSearchWidgetSearchController::setUp(const std::shared_ptr<F2UserContext>& userContext) {
    // The base call must come first: it creates the model that the next two lines change.
    F2HomeAutoCompleteSearchController::setUp(userContext);
    autoCompleteModel()->setSearchContext(std::string(kSearchContext));
    autoCompleteModel()->setParsingCheckEnabled(false);
}
