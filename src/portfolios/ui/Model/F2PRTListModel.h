#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/markets/Monitors/F2ViewLibListModel.h"

class F2Segue;

// The user's portfolios: the view "Portfolios" of application 154, each row linked
// "view:<key>;<title>".
class F2PRTListModel : public F2ViewLibListModel {
public:
    static constexpr std::int32_t kAppId = 154;
    static constexpr const char* kViewKey = "Portfolios";

    static std::shared_ptr<F2PRTListModel> create(const std::string& deviceModel);
    explicit F2PRTListModel(const std::string& deviceModel) : F2ViewLibListModel(kAppId, kViewKey, deviceModel) {}

    // The portfolio of the row, by its link's key and title; none past the counts.
    std::shared_ptr<F2Segue> segueForSection(std::size_t section, std::size_t row) const;
};
