#pragma once

#include <memory>
#include <string>

class F2Parsekey;

// What the headline lists read of one company of a ticker list (the company-data entity of the
// ticker-list service adopts it): the ticker its news is filed under and its security key.
class F2NewsCompanyDataProtocol {
public:
    virtual ~F2NewsCompanyDataProtocol() = default;
    virtual std::string newsTicker() const = 0;
    virtual std::shared_ptr<F2Parsekey> parsekey() const = 0;
};
