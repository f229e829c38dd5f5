#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2AutoCompleteRow;

// A city chosen for a search: from the city suggestions, the service's default, or storage.
// Archived as a dictionary of "city", "state", "countryIso".
class F2ZivuCityAutocompleteEntry {
public:
    // City from the row's keyword; its description "ST,CC" gives state and country, "CC" the
    // country alone, any other number of pieces neither.
    static std::shared_ptr<F2ZivuCityAutocompleteEntry> make(const F2AutoCompleteRow& row);
    static std::shared_ptr<F2ZivuCityAutocompleteEntry> create(std::optional<std::string> city, std::optional<std::string> state,
                                                               std::optional<std::string> countryIso);
    // None when the value is no dictionary.
    static std::shared_ptr<F2ZivuCityAutocompleteEntry> fromArchive(const platform::Value& value);
    platform::Value archive() const;

    bool isEqual(const F2ZivuCityAutocompleteEntry& other) const;
    // "New York, NY, US", "London, GB".
    std::string displayText() const;

    std::optional<std::string> city, state, countryIso;
};
