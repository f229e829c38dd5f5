/*
 * Holds a news search with its name and description and converts it to and from two stored forms.
 * The dictionary form and the archive form use different keys, and only the archive carries a
 * version, so each must be read back by its own reader. Both readers hand back an object even for
 * unusable input, with the unreadable fields left unset. Equality and the article list id depend
 * on the search parameters alone.
 */
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"

#include "platform/foundation/JsonSerialization.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"

F2NewsSavedSearch::F2NewsSavedSearch(std::shared_ptr<F2NewsSearchParameters> parameters, std::optional<std::string> name)
    : name_(std::move(name)), searchParameters_(std::move(parameters)) {}

std::shared_ptr<F2NewsSavedSearch> F2NewsSavedSearch::savedSearchWithParameters(std::shared_ptr<F2NewsSearchParameters> parameters,
                                                                                std::optional<std::string> name) {
    return std::make_shared<F2NewsSavedSearch>(std::move(parameters), std::move(name));
}

std::shared_ptr<F2NewsSavedSearch> F2NewsSavedSearch::savedSearchFromDictionary(const platform::Value& dictionary) {
    auto saved = std::make_shared<F2NewsSavedSearch>();
    if (!dictionary.isDictionary()) return saved;
    if (const auto* name = dictionary.find(kNameKey); name && name->isString()) saved->name_ = name->stringValue();
    if (const auto* text = dictionary.find(kDescriptionKey); text && text->isString()) saved->searchDescription_ = text->stringValue();
    if (const auto* query = dictionary.find(kQueryKey); query && query->isDictionary())
        saved->searchParameters_ = F2NewsSearchParameters::createFromDictionary(*query);
    return saved;
}

platform::Value F2NewsSavedSearch::dictionary() const {
    platform::Value result = platform::Value::dictionary();
    // Unset fields are left out and not written as empty text, so reading the result back keeps an
    // absent name apart from an empty one.
    if (name_) result[kNameKey] = *name_;
    if (searchDescription_) result[kDescriptionKey] = *searchDescription_;
    if (searchParameters_) result[kQueryKey] = searchParameters_->dictionary();
    return result;
}

platform::Value F2NewsSavedSearch::archive() const {
    // The version must be written, since fromArchive gives up before reading any field without it.
    platform::Value result = platform::Value::dictionary({{kVersionKey, std::int64_t{1}}});
    if (name_) result["name"] = *name_;
    if (searchDescription_) result["searchDescription"] = *searchDescription_;
    if (searchParameters_) {
        F2NewsSearchParameters::Coder coder;
        // The parameters encode themselves into their own coder, which is nested under one key so
        // that its keys can't collide with those of the saved search.
        searchParameters_->encodeWithCoder(coder);
        result["searchParameters"] = platform::Value(std::move(coder));
    }
    return result;
}

std::shared_ptr<F2NewsSavedSearch> F2NewsSavedSearch::fromArchive(const platform::Value& archive) {
    auto saved = std::make_shared<F2NewsSavedSearch>();
    const auto* version = archive.isDictionary() ? archive.find(kVersionKey) : nullptr;
    // A missing or non-numeric version is handled like a wrong one: version 2 gives an empty
    // search even if "name" is present.
    if (!version || !version->isNumber() || version->intValue() != 1) return saved;
    if (const auto* name = archive.find("name"); name && name->isString()) saved->name_ = name->stringValue();
    if (const auto* text = archive.find("searchDescription"); text && text->isString()) saved->searchDescription_ = text->stringValue();
    if (const auto* parameters = archive.find("searchParameters"); parameters && parameters->dictionaryPtr())
        saved->searchParameters_ = F2NewsSearchParameters::createFromCoder(*parameters->dictionaryPtr());
    return saved;
}

platform::Value F2NewsSavedSearch::articleListId() const {
    // Worked out from the current parameters on each call, so renaming the search keeps its id,
    // while setSearchParameters can change it. Without parameters a null pointer is passed on.
    return F2NewsArticleListId::F2ArticleListIdForNewsSearchParameters(searchParameters_.get());
}

bool F2NewsSavedSearch::isEqualToSavedSearch(const F2NewsSavedSearch& other) const {
    // Missing parameters become a default value, so two searches that both lack them compare
    // equal.
    const auto mine = searchParameters_ ? searchParameters_->dictionary() : platform::Value();
    const auto theirs = other.searchParameters_ ? other.searchParameters_->dictionary() : platform::Value();
    return mine == theirs;
}

std::shared_ptr<F2NewsSavedSearch> F2NewsSavedSearch::copy() const {
    // The parameters go through their own copy() so that the two searches don't share one object.
    // The constructor takes no description, hence the separate assignment.
    auto copied = std::make_shared<F2NewsSavedSearch>(searchParameters_ ? searchParameters_->copy() : nullptr, name_);
    copied->searchDescription_ = searchDescription_;
    return copied;
}

std::string F2NewsSavedSearch::description() const {
    std::string parameters;
    try {
        parameters = searchParameters_ ? platform::JsonSerialization::write(searchParameters_->dictionary()) : "(none)";
    } catch (const platform::JsonError&) {
        parameters = "(parameters)";
    }
    // A search named Oil with neither description nor parameters gives "F2SavedSearch : Oil -  >
    // (none)", with two spaces where the description would be.
    return "F2SavedSearch : " + name_.value_or("") + " - " + searchDescription_.value_or("") + " > " + parameters;
}
