#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/kxcpplib/KXException.h"

// What the article list ids ask of the news app's command handling, bound by the news module when
// the process starts (process-wide; any thread may read them). Unbound, a command other than a news search
// gets no query and a one-word page command maps to no page. The classes themselves are the news
// command grammar and the page-symbol map (src/news/App); tests may bind stand-ins.
namespace F2::News {

// The news command grammar: splits the words of a news command into query elements
// (criterion name ending in ":" → values, in the order they were added). Pure; any thread.
class ParsingBlackBox {
public:
    using Criteria = std::map<std::string, std::vector<std::string>>;

    // A news command that names no list ("NI" alone).
    class CommandException : public KXException {
    public:
        using KXException::KXException;
    };

    virtual ~ParsingBlackBox() = default;
    // The number is the mnemonic's news type; text and tokens are upper case, the first token
    // being the mnemonic. NSE, RSE, RES and BRC take the search rule; the others the general one.
    // Throws CommandException for an NI or MNI without a tail.
    virtual Criteria canParseWithoutPrefix(int newsType, const std::string& text, const std::vector<std::string>& tokens) const;

    // The search rule: prefixed elements ("COMPANY:", "TOPIC:" filed as "SUBJECT:", ":(" an
    // expression kept whole up to its closing bracket), the rest to the default element
    // ("KEYWORDS:" for RSE and RES, "TAIL:" for NSE and BRC), which is always present.
    static Criteria canParseWithoutPrefixNewsSearch(int newsType, const std::string& text, const std::vector<std::string>& tokens);
    // Appends one value (outer brackets stripped; a "COMPANY:" value in the ticker's display
    // form, or nothing when it is no valid ticker).
    static void addToQueryElement(std::vector<std::string>* values, const std::string& element, std::string text);
    // "(" count minus ")" count.
    static int braceDiff(const std::string& text);
    // Drops a leading "(" and trailing ")" together, when both are there.
    static void stripBrace(std::string& text);
};

}  // namespace F2::News

// The news category commands and their page symbols ("TOPW" → "WW"): an exact, case-sensitive
// match against a fixed map built once.
class F2NewsCategories {
public:
    virtual ~F2NewsCategories() = default;
    virtual std::optional<std::string> newsCategoriesMapFromCommandToSymbol(const std::string& mnemonic) const;
    // The map's rows in the order they were built.
    static const std::vector<std::pair<std::string, std::string>>& rows();
};

namespace F2NewsArticleListIdSlots {

void setParsingBlackBox(std::shared_ptr<const F2::News::ParsingBlackBox> parser);
std::shared_ptr<const F2::News::ParsingBlackBox> parsingBlackBox();
void setNewsCategories(std::shared_ptr<const F2NewsCategories> categories);
std::shared_ptr<const F2NewsCategories> newsCategories();

}  // namespace F2NewsArticleListIdSlots
