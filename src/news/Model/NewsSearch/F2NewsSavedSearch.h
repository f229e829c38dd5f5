#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2NewsSearchParameters;

// A named news search the user keeps. Two are equal when the dictionary forms of their searches
// are equal (name and description aside). Main thread.
class F2NewsSavedSearch {
public:
    static constexpr const char* kVersionKey = "NSCoder-F2NewsSavedSearch-Version";
    static constexpr const char* kNameKey = "SavedSearchName";
    static constexpr const char* kDescriptionKey = "SavedSearchDescription";
    static constexpr const char* kQueryKey = "query";

    F2NewsSavedSearch() = default;
    F2NewsSavedSearch(std::shared_ptr<F2NewsSearchParameters> parameters, std::optional<std::string> name);
    static std::shared_ptr<F2NewsSavedSearch> savedSearchWithParameters(std::shared_ptr<F2NewsSearchParameters> parameters,
                                                                        std::optional<std::string> name);
    // The dictionary form ("SavedSearchName", "SavedSearchDescription", "query"); a missing or
    // mistyped key leaves its field absent.
    static std::shared_ptr<F2NewsSavedSearch> savedSearchFromDictionary(const platform::Value& dictionary);
    platform::Value dictionary() const;
    // The archive form (version 1; any other version reads as an empty saved search).
    platform::Value archive() const;
    static std::shared_ptr<F2NewsSavedSearch> fromArchive(const platform::Value& archive);

    // The article list id of the search (what lists, widgets and the browse tree load).
    platform::Value articleListId() const;
    bool isEqualToSavedSearch(const F2NewsSavedSearch& other) const;
    std::shared_ptr<F2NewsSavedSearch> copy() const;
    // "F2SavedSearch : <name> - <description> > <parameters>", for logs.
    std::string description() const;

    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    const std::optional<std::string>& searchDescription() const { return searchDescription_; }
    void setSearchDescription(std::optional<std::string> text) { searchDescription_ = std::move(text); }
    const std::shared_ptr<F2NewsSearchParameters>& searchParameters() const { return searchParameters_; }
    void setSearchParameters(std::shared_ptr<F2NewsSearchParameters> parameters) { searchParameters_ = std::move(parameters); }

private:
    std::optional<std::string> name_;
    std::optional<std::string> searchDescription_;
    std::shared_ptr<F2NewsSearchParameters> searchParameters_;
};
