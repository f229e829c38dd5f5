#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJQuery.h"
#include <vector>
// The bits of several stories at once, in the order added (duplicates kept), kept one day; no
// body while the list is empty.
class F2QJBulkSuidBitQuery : public F2QJQuery {
public:
    static std::shared_ptr<F2QJBulkSuidBitQuery> initWithOfflineDataProvider(std::shared_ptr<F2QJOfflineDataProvider> provider) {
        return std::make_shared<F2QJBulkSuidBitQuery>(std::move(provider));
    }
    using F2QJQuery::F2QJQuery;
    void addSuid(std::string suid) { suids_.push_back(std::move(suid)); }
    const std::vector<std::string>& suids() const { return suids_; }
    std::optional<std::string> requestData() const override;
    double cacheTime() const override { return 86400; }
    std::string description() const override { return "F2QJBulkSuidBitQuery"; }

private:
    std::vector<std::string> suids_;
};
