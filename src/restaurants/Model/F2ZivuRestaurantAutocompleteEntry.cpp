/*
 * Converts a restaurant suggestion between an autocomplete row, an object and an archived
 * dictionary. archive and fromArchive must use the same three keys, since each text is found by
 * its key alone.
 */
#include "src/restaurants/Model/F2ZivuRestaurantAutocompleteEntry.h"

#include "src/home/autocomplete/F2AutoCompleteRow.h"

std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> F2ZivuRestaurantAutocompleteEntry::make(const F2AutoCompleteRow& row) {
    auto entry = std::make_shared<F2ZivuRestaurantAutocompleteEntry>();
    entry->name = row.keyword();
    entry->location = row.userDescription();
    const std::string& run = row.runLine();
    // A run line "ab123" gives "123". The id is set even when the run line is too short, so it is
    // then empty rather than absent, and isEqual treats those two differently.
    entry->restId = run.size() > 2 ? run.substr(2) : std::string();
    return entry;
}

std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> F2ZivuRestaurantAutocompleteEntry::fromArchive(const platform::Value& value) {
    if (!value.isDictionary()) return nullptr;
    auto entry = std::make_shared<F2ZivuRestaurantAutocompleteEntry>();
    auto text = [&value](const char* key) -> std::optional<std::string> {
        const platform::Value* found = value.find(key);
        // A missing key or a value that is not a string leaves only that member absent; the entry
        // is still returned.
        if (found && found->string()) return *found->string();
        return std::nullopt;
    };
    entry->name = text("name");
    entry->location = text("location");
    entry->restId = text("restId");
    return entry;
}

platform::Value F2ZivuRestaurantAutocompleteEntry::archive() const {
    auto out = platform::Value::dictionary();
    if (name) out["name"] = *name;
    if (location) out["location"] = *location;
    if (restId) out["restId"] = *restId;
    return out;
}

bool F2ZivuRestaurantAutocompleteEntry::isEqual(const F2ZivuRestaurantAutocompleteEntry& other) const {
    // An entry that lacks one of the three texts equals nothing, not even itself.
    return name && other.name && *name == *other.name && location && other.location && *location == *other.location && restId &&
           other.restId && *restId == *other.restId;
}
