/*
 * Reads and writes a search request's JSON object through typed accessors, and turns the user's
 * keywords into word expressions. The request class keeps no copy of a value: getters look at the
 * JSON each time and answer none, false or an empty list for a wrong type, while setters leave the
 * key absent when given nothing. The phrase class splits its keywords once and shares the
 * expressions afterwards.
 */
#include "src/mail/lists/F2MessageSearch.h"

#include <json/json.h>

#include <algorithm>

#include "platform/text/Regex.h"

std::string F2MessageListsCompactJSON(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// Anything but an object becomes an empty object, because the accessors look up members by key,
// which JsonCpp does not allow on an array or a string.
F2TarvoMsgBySearch::F2TarvoMsgBySearch(Json::Value json) : json_(json.isObject() ? std::move(json) : Json::Value(Json::objectValue)) {}

std::optional<std::int64_t> F2TarvoMsgBySearch::integer(const char* key) const {
    const Json::Value& v = json_[key];
    // JsonCpp accepts a number with an integral value in range, so 5 and 5.0 both read as 5, while
    // "5" or 5.5 reads as none.
    if (v.isInt64()) return v.asInt64();
    return std::nullopt;
}

void F2TarvoMsgBySearch::setInteger(const char* key, std::optional<std::int64_t> v) {
    if (v) {
        json_[key] = Json::Int64(*v);
    } else {
        json_.removeMember(key);
    }
}

bool F2TarvoMsgBySearch::flag(const char* key) const {
    const Json::Value& v = json_[key];
    return v.isBool() && v.asBool();
}

void F2TarvoMsgBySearch::setFlag(const char* key, bool v) {
    if (v) {
        json_[key] = true;
    } else {
        json_.removeMember(key);
    }
}

std::optional<std::string> F2TarvoMsgBySearch::keywords() const {
    const Json::Value& v = json_["keywords"];
    if (v.isString()) return v.asString();
    return std::nullopt;
}

void F2TarvoMsgBySearch::setKeywords(std::optional<std::string> v) {
    if (v) {
        // An empty string is still written; only none takes the key away.
        json_["keywords"] = *v;
    } else {
        json_.removeMember("keywords");
    }
}

std::optional<std::int64_t> F2TarvoMsgBySearch::recipientOrSenderUuid() const {
    const Json::Value& v = json_["recipientOrSenderUuid"];
    // Only a list of exactly one integer counts: [42] gives 42, while [42, 43] and a bare 42 give
    // none.
    if (v.isArray() && v.size() == 1 && v[0].isInt64()) return v[0].asInt64();
    return std::nullopt;
}

void F2TarvoMsgBySearch::setRecipientOrSenderUuid(std::optional<std::int64_t> v) {
    if (!v) {
        json_.removeMember("recipientOrSenderUuid");
        return;
    }
    Json::Value list(Json::arrayValue);
    list.append(Json::Int64(*v));
    json_["recipientOrSenderUuid"] = std::move(list);
}

std::optional<std::string> F2TarvoMsgBySearch::recipientOrSenderEmail() const {
    const Json::Value& v = json_["recipientOrSenderEmail"];
    if (v.isArray() && v.size() == 1 && v[0].isString()) return v[0].asString();
    return std::nullopt;
}

void F2TarvoMsgBySearch::setRecipientOrSenderEmail(std::optional<std::string> v) {
    if (!v) {
        json_.removeMember("recipientOrSenderEmail");
        return;
    }
    Json::Value list(Json::arrayValue);
    list.append(*v);
    json_["recipientOrSenderEmail"] = std::move(list);
}

std::vector<std::string> F2TarvoMsgBySearch::excludeIncomingExceptByTag() const {
    std::vector<std::string> out;
    const Json::Value& v = json_["excludeIncomingExceptByTag"];
    if (!v.isArray()) return out;
    for (const auto& e : v) {
        if (e.isString()) out.push_back(e.asString());
    }
    return out;
}

void F2TarvoMsgBySearch::setExcludeIncomingExceptByTag(const std::vector<std::string>& tags) {
    if (tags.empty()) {
        json_.removeMember("excludeIncomingExceptByTag");
        return;
    }
    Json::Value list(Json::arrayValue);
    for (const auto& t : tags) list.append(t);
    json_["excludeIncomingExceptByTag"] = std::move(list);
}

std::vector<std::string> F2MessageSearchPhrase::termsOfKeywords(const std::string& keywords) {
    // The runs between the separators "\W+": word characters as Unicode has them, so letters of
    // any script stay inside their word and every punctuation mark or symbol separates.
    static const auto words = platform::text::Regex::create("\\w+");
    std::vector<std::string> terms;
    for (const auto& match : words->allMatches(keywords)) {
        const auto& term = match.group();
        // Words are compared exactly, so "foo-bar foo Foo" gives foo, bar, Foo.
        if (std::find(terms.begin(), terms.end(), term) == terms.end()) terms.push_back(term);
    }
    return terms;
}

const std::vector<std::shared_ptr<platform::text::Regex>>& F2MessageSearchPhrase::regularExpressions() const {
    // Concurrent first callers wait here until one has filled the list. Nothing changes it after
    // that, which is why a reference can be returned without a lock.
    std::call_once(built_, [this] {
        using Options = platform::text::Regex::Options;
        const auto options = Options::caseInsensitive | Options::dotAll | Options::unicodeWordBoundaries;
        // The boundary stands only in front of the term, so "inv" finds "Invoice" but not
        // "reinvoice".
        for (const auto& term : termsOfKeywords(keywords_)) {
            // A term holds word characters only, none of which means anything in a pattern.
            auto expression = platform::text::Regex::create("\\b" + term, options);
            expression->setWorkLimit(kWorkLimit);
            expressions_.push_back(std::move(expression));
        }
    });
    return expressions_;
}
