#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the article list ids ask of the news app's command handling, bound by the news app when it
// starts (process-wide; any thread may read them). Unbound, a command other than a news search
// gets no query and a one-word page command maps to no page.
namespace F2::News {

// The news command parser's reading of a command text: criterion name (ending in ":") → values.
class ParsingBlackBox {
public:
    using Criteria = std::map<std::string, std::vector<std::string>>;
    virtual ~ParsingBlackBox() = default;
    // The number is the mnemonic's news type; text and tokens are upper case, the first token
    // being the mnemonic. May throw the parser's command error (an NI without a tail).
    virtual Criteria canParseWithoutPrefix(int newsType, const std::string& text, const std::vector<std::string>& tokens) const = 0;
};

}  // namespace F2::News

// The news category commands and their page symbols ("TOPW" → "WW").
class F2NewsCategories {
public:
    virtual ~F2NewsCategories() = default;
    virtual std::optional<std::string> newsCategoriesMapFromCommandToSymbol(const std::string& mnemonic) const = 0;
};

namespace F2NewsArticleListIdSlots {

void setParsingBlackBox(std::shared_ptr<const F2::News::ParsingBlackBox> parser);
std::shared_ptr<const F2::News::ParsingBlackBox> parsingBlackBox();
void setNewsCategories(std::shared_ptr<const F2NewsCategories> categories);
std::shared_ptr<const F2NewsCategories> newsCategories();

}  // namespace F2NewsArticleListIdSlots
