#pragma once

#include <memory>
#include <string>

#include "src/news/Model/Headlines/F2NewsCompanyDataProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"

// A ticker-list company as the company searches read it (the company outlives the adapter).
class F2NewsCompanyDataAdapter : public F2NewsCompanyDataProtocol {
public:
    explicit F2NewsCompanyDataAdapter(const F2NewsCompanyData& company) : company_(company) {}
    std::string newsTicker() const override { return company_.newsTicker; }
    std::shared_ptr<F2Parsekey> parsekey() const override { return company_.parsekey; }

private:
    const F2NewsCompanyData& company_;
};
