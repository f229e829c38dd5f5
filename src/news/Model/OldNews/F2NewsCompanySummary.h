/*
 * Carries a company's details as unparsed text in public fields, so each holder of the shared
 * object sees the changes another makes.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

// The company behind headlines of an older headline reply: its description, last price and change.
class F2NewsCompanySummary : public platform::Object {
public:
    static std::shared_ptr<F2NewsCompanySummary> create() { return std::make_shared<F2NewsCompanySummary>(); }
    // The six arguments are all strings, so the compiler does not notice two that are swapped;
    // keep the order of the fields below.
    static std::shared_ptr<F2NewsCompanySummary> create(std::string companyDescription, std::string lastPrice,
                                                        std::string change, std::string percentChange,
                                                        std::string priceTimeStamp, std::string ticker) {
        auto summary = create();
        summary->companyDescription = std::move(companyDescription);
        summary->lastPrice = std::move(lastPrice);
        summary->change = std::move(change);
        summary->percentChange = std::move(percentChange);
        summary->priceTimeStamp = std::move(priceTimeStamp);
        summary->ticker = std::move(ticker);
        return summary;
    }

    std::string companyDescription;
    // Price and changes stay as text and are empty after the plain create(), so code that
    // calculates with them must parse them and handle an empty string.
    std::string lastPrice;
    std::string change;
    std::string percentChange;
    std::string priceTimeStamp;
    std::string ticker;
};
