#pragma once

#include <memory>
#include <string>

#include "src/economic/ViewModels/F2ECOCommonEventDetailViewModel.h"

// A release that is already complete: `refresh` only announces "detailModel" again, so that every
// observer redraws from the same model.
class F2ECOStaticEventDetailViewModel : public F2ECOCommonEventDetailViewModel {
public:
    static std::shared_ptr<F2ECOStaticEventDetailViewModel> initWithEventDetails(std::shared_ptr<F2ECOEventDetailModel> model);

    void refresh(bool force) override;
    std::shared_ptr<F2ECOEventDetailModel> detailModel() const override { return detailModel_; }
    void setDetailModel(std::shared_ptr<F2ECOEventDetailModel> model);
    bool isRefreshing() const override { return false; }

private:
    std::shared_ptr<F2ECOEventDetailModel> detailModel_;
};
