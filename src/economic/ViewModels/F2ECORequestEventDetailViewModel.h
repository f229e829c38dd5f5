#pragma once

#include <memory>
#include <string>

#include "src/economic/ViewModels/F2ECOCommonEventDetailViewModel.h"

// A release known by its id only: it keeps the provider and loads nothing (no screen makes one).
class F2ECORequestEventDetailViewModel : public F2ECOCommonEventDetailViewModel {
public:
    static std::shared_ptr<F2ECORequestEventDetailViewModel> initWithEventId(const std::string& eventId, std::shared_ptr<void> provider);

    std::shared_ptr<F2ECOEventDetailModel> detailModel() const override { return nullptr; }
    bool isRefreshing() const override { return false; }
    const std::shared_ptr<void>& provider() const { return provider_; }

private:
    std::shared_ptr<void> provider_;
};
