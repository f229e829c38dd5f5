/*
 * Converts a city entry between its forms: built from three texts, a suggestion row or an archived
 * dictionary, and turned back into a dictionary or a line for display. An absent field stays
 * distinct from an empty one throughout: archive leaves out the key of an absent field, and
 * fromArchive reads a missing key back as absent.
 */
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"

#include <vector>

#include "src/home/autocomplete/F2AutoCompleteRow.h"

std::shared_ptr<F2ZivuCityAutocompleteEntry> F2ZivuCityAutocompleteEntry::create(std::optional<std::string> city,
                                                                                 std::optional<std::string> state,
                                                                                 std::optional<std::string> countryIso) {
    auto entry = std::make_shared<F2ZivuCityAutocompleteEntry>();
    entry->city = std::move(city);
    entry->state = std::move(state);
    entry->countryIso = std::move(countryIso);
    return entry;
}

std::shared_ptr<F2ZivuCityAutocompleteEntry> F2ZivuCityAutocompleteEntry::make(const F2AutoCompleteRow& row) {
    auto entry = std::make_shared<F2ZivuCityAutocompleteEntry>();
    entry->city = row.keyword();
    // Splits on commas, keeping empty pieces and spaces. For "NY,US" the comma is found at 2,
    // giving "NY", and the next search from 3 finds none, giving "US". An empty description still
    // yields one piece, so the country is then set to an empty text, not left absent.
    std::vector<std::string> pieces;
    const std::string& text = row.userDescription();
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        pieces.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (pieces.size() == 1) {
        entry->countryIso = pieces[0];
    } else if (pieces.size() == 2) {
        entry->state = pieces[0];
        entry->countryIso = pieces[1];
    }
    return entry;
}

std::shared_ptr<F2ZivuCityAutocompleteEntry> F2ZivuCityAutocompleteEntry::fromArchive(const platform::Value& value) {
    if (!value.isDictionary()) return nullptr;
    // A key that is missing or holds something other than a string leaves its field absent instead
    // of failing the whole entry.
    auto text = [&value](const char* key) -> std::optional<std::string> {
        const platform::Value* found = value.find(key);
        if (found && found->string()) return *found->string();
        return std::nullopt;
    };
    return create(text("city"), text("state"), text("countryIso"));
}

platform::Value F2ZivuCityAutocompleteEntry::archive() const {
    auto out = platform::Value::dictionary();
    if (city) out["city"] = *city;
    if (state) out["state"] = *state;
    if (countryIso) out["countryIso"] = *countryIso;
    return out;
}

// Entries without a city never match, not even an entry compared with itself. State and country
// compare as optionals, so two absent ones are equal, but absent and empty differ.
bool F2ZivuCityAutocompleteEntry::isEqual(const F2ZivuCityAutocompleteEntry& other) const {
    return city && other.city && *city == *other.city && state == other.state && countryIso == other.countryIso;
}

std::string F2ZivuCityAutocompleteEntry::displayText() const {
    std::string out = city.value_or("");
    // The separator depends on what is already written, so an entry without a city starts directly
    // with its state, as in "NY, US".
    for (const auto& piece : {state, countryIso}) {
        if (piece && !piece->empty()) out += (out.empty() ? "" : ", ") + *piece;
    }
    return out;
}
