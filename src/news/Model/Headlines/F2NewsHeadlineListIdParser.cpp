/*
 * Works out which headline list an id names and reports it through one call on the delegate, made
 * before parse returns. Command parameters held by the id win; otherwise the type in the article
 * list id selects a branch, and ids that no branch settles are tried as a command and then as a
 * search. The static helpers do that conversion by turning the query's list items and the security
 * into a mnemonic, a tail and a command text. They answer null for "not this kind", which is what
 * lets parse go on to the next attempt.
 */
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"

#include <cstdio>

#include "platform/text/Calendar.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListParserDelegate.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::Value;
using namespace F2NewsArticleListId;

namespace {

// Gives an empty string for a value that is no dictionary or has no type, so callers can compare
// without checking first.
std::string typeOf(const Value& id) {
    const Value* type = id.isDictionary() ? id.find("articleListType") : nullptr;
    return type ? type->stringValue() : std::string();
}

bool isGeneric(const Value& id) { return typeOf(id) == F2NewsGenericArticleListIdType; }

}  // namespace

void F2NewsHeadlineListIdParser::parse(const F2NewsHeadlineListId& id, F2NewsHeadlineListParserDelegate& delegate) {
    // An id that holds both parts is reported as its command, and its article list id is not
    // looked at.
    if (id.commandParameters()) {
        delegate.didParseCommandParameters(*this, id.commandParameters(), id);
        return;
    }
    const Value& listId = id.articleListId();
    const std::string type = typeOf(listId);
    if (type == F2NewsNGoSectionIdType) {
        delegate.didParseNewsSection(*this, listId["ticl"].stringValue(), listId["contentType"].stringValue(), id);
        return;
    }
    if (type == F2NewsNGoPageIdType) {
        delegate.didParseNewsPage(*this, listId["ticl"].stringValue(), listId["isCustomPage"].boolValue(), id);
        return;
    }
    if (type == F2NewsArticleListIdMyMobileNewsType) return delegate.didParseMyMobileNews(*this, id);
    if (type == F2NewsArticleListIdRecentType) return delegate.didParseRecentlyRead(*this, id);
    if (type == F2NewsArticleListIdBookmarksType) return delegate.didParseBookmarks(*this, id);
    if (type == F2NewsArticleListIdMostReadType) {
        const Value* range = listId.find("mostReadTime");
        // Without a stored number the time range is 1, the same range that generic type 6 reports
        // below.
        delegate.didParseMostRead(*this, range && range->isNumber() ? static_cast<std::uint64_t>(range->intValue()) : 1u, id);
        return;
    }
    // An id of this type without a security is not rejected here. It falls through; the command
    // attempt below takes generic ids only, so just its query can still name a list.
    if (type == F2NewsArticleListIdSecurityType) {
        if (auto command = companyNewsCommandParametersFromArticleListId(listId, F2NewsArticleTypeOfArticleListId(listId),
                                                                         std::nullopt)) {
            delegate.didParseCommandParameters(*this, command, id);
            return;
        }
    }
    // Four generic types name lists that have their own delegate call. The others leave the switch
    // and go on to the command and search attempts.
    if (type == F2NewsGenericArticleListIdType) {
        switch (F2NewsArticleTypeOfArticleListId(listId)) {
            case 6: return delegate.didParseMostRead(*this, 1, id);
            case 9: return delegate.didParseBookmarks(*this, id);
            case 10: return delegate.didParseRecentlyRead(*this, id);
            case 11: return delegate.didParseMissed(*this, id);
            default: break;
        }
    }
    // The command attempt has to come before the search attempt: a generic command id may carry a
    // query too, and would otherwise be reported as a plain search.
    if (auto command = newsCommandParametersFromArticleListId(listId)) {
        delegate.didParseCommandParameters(*this, command, id);
        return;
    }
    if (auto search = searchHeadlineListParametersFromArticleListId(listId)) {
        delegate.didParseSearchHeadlineListParameters(*this, search, id);
        return;
    }
    delegate.failedToRecognizeHeadlineListId(*this, id);
}

std::shared_ptr<F2NewsSearchHeadlineListParameters> F2NewsHeadlineListIdParser::searchHeadlineListParametersFromArticleListId(
    const Value& articleListId) {
    // The query is the only condition. The type is not checked, so an id of any type that reaches
    // this point with a query counts as a search.
    const Value query = F2ArticleListIdQuery(articleListId);
    if (query.isNull()) return nullptr;
    return F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::createFromDictionary(query));
}

// The article type picks one of three sources: the query's list items (16 to 19 and 21), the id's
// security with the query's tail (2, 13, 15, 20), or a fixed command (7 and 8).
std::shared_ptr<F2NewsCommandParameters> F2NewsHeadlineListIdParser::newsCommandParametersFromArticleListId(
    const Value& articleListId) {
    if (!isGeneric(articleListId)) return nullptr;
    auto search = F2NewsSearchParameters::createFromDictionary(F2ArticleListIdQuery(articleListId));
    const std::int64_t type = F2NewsArticleTypeOfArticleListId(articleListId);
    switch (type) {
        case 16:
        case 17:
        case 18:
        case 19:
        case 21: return newsCommandParametersFromSearchParameters(*search, type);
        case 2:
        case 13:
        case 15:
        case 20: {
            // Joins the tail codes with blanks, skipping items without a code: "A", no code, "B"
            // gives "A B". With no codes the tail passed on is an empty string, whereas parse
            // passes no tail at all for a security id.
            std::string tail;
            for (const auto& item : search->tail()) {
                if (item && item->code()) tail += (tail.empty() ? "" : " ") + *item->code();
            }
            return companyNewsCommandParametersFromArticleListId(articleListId, type, tail);
        }
        case 7:
        // This mnemonic and tail are the pair that isVelotake() tests for, so the two must stay in
        // step.
        case 8: return F2NewsCommandParameters::create("NH", std::string("KZW"), std::nullopt, "NH KZW");
        default: return nullptr;
    }
}

// Each type has its own order of preference among the query's lists, and the joined codes serve
// both as the tail and as the end of the command text. For type 18 with wires "AA" and "BB", the
// tail is "AA BB" and the text "NH AA BB".
std::shared_ptr<F2NewsCommandParameters> F2NewsHeadlineListIdParser::newsCommandParametersFromSearchParameters(
    const F2NewsSearchParameters& parameters, std::int64_t requestType) {
    std::string mnemonic;
    std::string text;
    switch (requestType) {
        case 16:
            mnemonic = "NI";
            appendListItems(parameters.subjects(), text);
            // The choice is made on the text after the subjects were added. Subject "S1" with tail
            // "T1" gives "NI S1 T1"; without subjects, wire "W1" gives "NI W1".
            appendListItems(text.empty() ? parameters.wires() : parameters.tail(), text);
            break;
        case 17:
            mnemonic = "TNI";
            appendListItems(parameters.subjects(), text);
            // Wires and date are used only beside a subject; without one the tail alone makes the
            // text. Subject "S1", wire "W1" and a date with month 3, day 5 and year 2024 give "TNI
            // S1 W1 03/05/2024".
            if (!text.empty()) {
                appendListItems(parameters.wires(), text);
                if (parameters.date()) {
                    const auto parts = platform::text::Calendar::components(*parameters.date());
                    char date[48];
                    // %02d sets a minimum width, so a longer year is printed in full. Three ints
                    // of up to 11 characters, two slashes and the final null need 36 bytes, which
                    // fits the buffer.
                    std::snprintf(date, sizeof date, "%02d/%02d/%02d", parts.month, parts.day, parts.year);
                    text += std::string(" ") + date;
                }
            } else {
                appendListItems(parameters.tail(), text);
            }
            break;
        case 18:
        case 19:
            mnemonic = requestType == 18 ? "NH" : "ERH";
            appendListItems(parameters.wires(), text);
            // The tail is a fallback here and is not added to wires that gave some text.
            if (text.empty()) appendListItems(parameters.tail(), text);
            break;
        case 21:
            mnemonic = "STNI";
            appendListItems(parameters.suggestions(), text);
            if (text.empty()) appendListItems(parameters.tail(), text);
            break;
        default: return nullptr;
    }
    return F2NewsCommandParameters::create(mnemonic, text, std::nullopt, mnemonic + " " + text);
}

void F2NewsHeadlineListIdParser::appendListItems(const std::vector<std::shared_ptr<F2ListItem>>& items, std::string& text) {
    // Returning before the separator is added leaves the text unchanged for an empty list, which
    // the callers' text.empty() tests depend on. With items, "AA" plus codes "BB" and "CC" becomes
    // "AA BB CC".
    if (items.empty()) return;
    std::string codes;
    for (const auto& item : items) {
        if (item && item->code()) codes += (codes.empty() ? "" : " ") + *item->code();
    }
    if (!text.empty()) text += " ";
    text += codes;
}

std::shared_ptr<F2NewsCommandParameters> F2NewsHeadlineListIdParser::companyNewsCommandParametersFromArticleListId(
    const Value& articleListId, std::int64_t requestType, const std::optional<std::string>& tail) {
    const Value* security = articleListId.isDictionary() ? articleListId.find("parsekeyable") : nullptr;
    // A company command needs its security; an id without one names no list.
    if (!security || !security->isString() || security->string()->empty()) return nullptr;
    // Types 13, 20 and 15 have their own mnemonic, and every other type gives CN, so a new company
    // type needs an entry here to get a different one.
    const char* mnemonic = requestType == 13 ? "BRC" : requestType == 20 ? "TCNI" : requestType == 15 ? "CNE" : "CN";
    // The security becomes the only ticker and also leads the command text: "XYZ" with type 13
    // gives "XYZ BRC". The tail is kept in its own field and does not appear in that text.
    return F2NewsCommandParameters::create(mnemonic, tail, std::vector<std::string>{*security->string()},
                                           *security->string() + " " + mnemonic);
}
