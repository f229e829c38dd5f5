/*
 * Builds, stores, compares and restores the id that names a headline list, which holds an article
 * list id, command parameters, or neither. The static factories fill one of the two members and
 * leave the other at its default. archive() writes the members that are set beside a version
 * number, and fromArchive() refuses a value whose version differs before it reads anything else.
 * Equality, hash and copy take in both members, while the description shows the command when there
 * is one.
 */
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"

#include <functional>

#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"

using platform::Value;

namespace {

// These keys and the ones written in archivedCommandParameters are the stored format. Renaming one
// makes ids that are already stored come back without that part, since the version number would
// still match.
constexpr const char* kArticleListIdKey = "_articleListId";
constexpr const char* kCommandParametersKey = "_commandParameters";

// Optional fields are written only when they are set, so a missing key stands for "none" and
// survives the round trip through unarchivedCommandParameters. The preference is written every
// time, even at its default of 2.
Value archivedCommandParameters(const F2NewsCommandParameters& parameters) {
    Value archive = Value::dictionary({{"mnemonic", parameters.mnemonic()},
                                       {"commandString", parameters.commandString()},
                                       {"includeBestStories", parameters.includeBestStories()}});
    if (parameters.tail()) archive["tail"] = *parameters.tail();
    // An empty ticker list is still written, as an empty array, which keeps it apart from having
    // no list at all.
    if (parameters.tickers()) archive["tickers"] = Value(Value::Array(parameters.tickers()->begin(), parameters.tickers()->end()));
    if (parameters.fromDate()) archive["fromDate"] = Value(*parameters.fromDate());
    if (parameters.toDate()) archive["toDate"] = Value(*parameters.toDate());
    return archive;
}

// Only the mnemonic is required: without a string there, the result is null. Each other field is
// taken if it has the expected type and is otherwise left at its default.
std::shared_ptr<F2NewsCommandParameters> unarchivedCommandParameters(const Value& archive) {
    if (!archive.isDictionary() || !archive["mnemonic"].isString()) return nullptr;
    std::optional<std::string> tail;
    if (archive["tail"].isString()) tail = *archive["tail"].string();
    std::optional<std::vector<std::string>> tickers;
    if (const auto* array = archive["tickers"].arrayPtr()) {
        // The list is created before the entries are looked at, so an empty array gives an empty
        // list and not "none". Entries that are not strings are dropped: "A", 5, "B" gives "A",
        // "B".
        tickers.emplace();
        for (const auto& ticker : *array) {
            if (ticker.isString()) tickers->push_back(*ticker.string());
        }
    }
    auto parameters = F2NewsCommandParameters::create(*archive["mnemonic"].string(), tail, tickers,
                                                      archive["commandString"].stringValue());
    if (const auto* date = archive["fromDate"].date()) parameters->setFromDate(*date);
    if (const auto* date = archive["toDate"].date()) parameters->setToDate(*date);
    // Without a stored number the field keeps its initial value of 2, the user's preference.
    if (archive["includeBestStories"].isNumber()) {
        parameters->setIncludeBestStories(static_cast<std::int32_t>(archive["includeBestStories"].intValue()));
    }
    return parameters;
}

// Hashes the text form of the value, with 0 for null. Equal ids get equal hashes only as long as
// equal values have the same description.
std::size_t hashOf(const Value& value) { return value.isNull() ? 0 : std::hash<std::string>()(value.description()); }

}  // namespace

std::shared_ptr<F2NewsHeadlineListId> F2NewsHeadlineListId::createWithArticleListId(Value articleListId) {
    auto id = std::make_shared<F2NewsHeadlineListId>();
    id->m_articleListId = std::move(articleListId);
    return id;
}

std::shared_ptr<F2NewsHeadlineListId> F2NewsHeadlineListId::createWithCommandParameters(
    std::shared_ptr<F2NewsCommandParameters> parameters) {
    auto id = std::make_shared<F2NewsHeadlineListId>();
    id->m_commandParameters = std::move(parameters);
    return id;
}

std::shared_ptr<F2NewsHeadlineListId> F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters(const std::string& ticl,
                                                                                                 const std::string& contentType) {
    // F2NewsHeadlineListIdParser::parse reads these same keys back for this type, so both places
    // must change together.
    return createWithArticleListId(Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsNGoSectionIdType},
                                                      {"ticl", ticl},
                                                      {"contentType", contentType}}));
}

std::shared_ptr<F2NewsHeadlineListId> F2NewsHeadlineListId::headlineListIdForNewsPageParmeters(const std::string& ticl,
                                                                                              bool isCustomPage) {
    return createWithArticleListId(F2NewsParametersArticleListIdConverter::articleListIdFromTicl(ticl, isCustomPage));
}

std::shared_ptr<F2NewsHeadlineListId> F2NewsHeadlineListId::headlineListIdForNewsSection(const std::string& ticl,
                                                                                        const std::string& contentType) {
    // rfind with position 0 tests only the start of the string, so "PAGE::X" is a page and
    // "X::PAGE::" is a section. The prefix stays in the ticl that is passed on, and the content
    // type is dropped for a page.
    if (ticl.rfind("PAGE::", 0) == 0) return headlineListIdForNewsPageParmeters(ticl, false);
    return headlineListIdForNewsSectionParmeters(ticl, contentType);
}

Value F2NewsHeadlineListId::archive() const {
    Value archive = Value::dictionary({{kVersionKey, encoderVersion}});
    // A member that is not set leaves no key, so an id with neither is stored as the version alone
    // and reads back as an equal empty id.
    if (!m_articleListId.isNull()) archive[kArticleListIdKey] = m_articleListId;
    if (m_commandParameters) archive[kCommandParametersKey] = archivedCommandParameters(*m_commandParameters);
    return archive;
}

std::shared_ptr<F2NewsHeadlineListId> F2NewsHeadlineListId::fromArchive(const Value& archive) {
    // This check also proves that the archive is a dictionary, which the lookups further down rely
    // on.
    const Value* version = archive.isDictionary() ? archive.find(kVersionKey) : nullptr;
    if (!version || !version->isNumber() || version->intValue() != encoderVersion) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "F2NewsHeadlineListId: unreadable archive %@", archive.description());
        return nullptr;
    }
    auto id = std::make_shared<F2NewsHeadlineListId>();
    if (const Value* articleListId = archive.find(kArticleListIdKey)) id->m_articleListId = *articleListId;
    if (const Value* parameters = archive.find(kCommandParametersKey)) {
        // Command parameters that can't be read become null here, and the id is still returned
        // with whatever article list id it had.
        id->m_commandParameters = unarchivedCommandParameters(*parameters);
    }
    return id;
}

bool F2NewsHeadlineListId::isEqualToHeadlineListId(const F2NewsHeadlineListId* other) const {
    if (other == this) return true;
    if (!other) return false;
    if (!(m_articleListId == other->m_articleListId)) return false;
    // The pointer comparison settles two cases at once: both null, and both sharing one object.
    // After it, a single null means unequal, and two objects are compared by value, where the
    // command text does not count.
    if (m_commandParameters == other->m_commandParameters) return true;
    return m_commandParameters && other->m_commandParameters && *m_commandParameters == *other->m_commandParameters;
}

std::size_t F2NewsHeadlineListId::hash() const {
    // A missing part counts as 0: an article list id hashing to 5 with no command gives 5 * 31 + 0
    // = 155. The result rests on std::hash, which may differ between program runs, so it is no
    // value to store.
    return hashOf(m_articleListId) * 31 + (m_commandParameters ? m_commandParameters->hash() : 0);
}

std::string F2NewsHeadlineListId::description() const {
    std::string base = platform::Object::description();
    if (m_commandParameters) return base + " : commandParameters = " + m_commandParameters->description();
    if (!m_articleListId.isNull()) return base + " : articleListId = " + m_articleListId.description();
    return base;
}

std::shared_ptr<F2NewsHeadlineListId> F2NewsHeadlineListId::copy() const {
    auto other = std::make_shared<F2NewsHeadlineListId>();
    other->m_articleListId = m_articleListId;
    // Copies the pointer, so both ids share one parameters object, and a setter called on it shows
    // through both.
    other->m_commandParameters = m_commandParameters;
    return other;
}
