/*
 * Holds a release model handed in from outside and tells observers when to read it again. Nothing
 * is fetched, so refresh and setDetailModel end in the same announcement.
 */
#include "src/economic/ViewModels/F2ECOStaticEventDetailViewModel.h"

std::shared_ptr<F2ECOStaticEventDetailViewModel> F2ECOStaticEventDetailViewModel::initWithEventDetails(
    std::shared_ptr<F2ECOEventDetailModel> model) {
    auto viewModel = std::make_shared<F2ECOStaticEventDetailViewModel>();
    viewModel->detailModel_ = std::move(model);
    return viewModel;
}

void F2ECOStaticEventDetailViewModel::refresh(bool) {
    // Announced as a change (the old value differs from the new), so that observers redraw.
    observable_.didChangeValueForKey(kDetailModelKey, platform::Value(), platform::Value(detailModel_ != nullptr));
}

// The model is stored before the announcement, so observers that read the texts at once get the
// new release; null is announced as false.
void F2ECOStaticEventDetailViewModel::setDetailModel(std::shared_ptr<F2ECOEventDetailModel> model) {
    detailModel_ = std::move(model);
    observable_.didChangeValueForKey(kDetailModelKey, platform::Value(), platform::Value(detailModel_ != nullptr));
}
