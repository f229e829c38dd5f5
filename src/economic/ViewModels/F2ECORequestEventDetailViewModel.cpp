/*
 * Builds a detail view model that stores the provider and ignores the id; having no model, it
 * shows the inherited placeholder texts.
 */
#include "src/economic/ViewModels/F2ECORequestEventDetailViewModel.h"

std::shared_ptr<F2ECORequestEventDetailViewModel> F2ECORequestEventDetailViewModel::initWithEventId(const std::string&,
                                                                                                  std::shared_ptr<void> provider) {
    auto viewModel = std::make_shared<F2ECORequestEventDetailViewModel>();
    viewModel->provider_ = std::move(provider);
    return viewModel;
}
