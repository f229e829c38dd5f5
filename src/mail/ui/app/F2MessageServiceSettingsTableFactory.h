#pragma once

#include <memory>

class F2MessageServiceSettingsModel;
class F2Table;

// The "MSGY Settings" table: "Indexing", "Source", "Sliding window size" and "Sliding window
// prefetch", each row checked when it holds the model's current value; a tap stores the row's value.
class F2MessageServiceSettingsTableFactory {
public:
    static constexpr const char* kFreshInstallText = "Must be a fresh install to use index for listing.";

    explicit F2MessageServiceSettingsTableFactory(std::shared_ptr<F2MessageServiceSettingsModel> model) : model_(std::move(model)) {}
    std::shared_ptr<F2Table> createTable() const;
    const std::shared_ptr<F2MessageServiceSettingsModel>& model() const { return model_; }

private:
    std::shared_ptr<F2MessageServiceSettingsModel> model_;
};
