/*
 * Turns the typed text of a news search into a dictionary of criterion names and value arrays. The
 * text is cut, upper-cased, trimmed and freed of its prefix; a recursive scanner splits it into
 * tokens, which are then filed under their criteria. The scanner's nesting levels share one read
 * position and one stop flag, while phrase and quote state belong to a level. Connectors and
 * criterion names are compared in capitals, so a caller that enters at a later step than
 * convertText must pass upper-case text.
 */
#include "src/news/Model/ArticleList/F2NewsNSECommandToQueryConverter.h"

#include <array>
#include <string_view>

#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

constexpr std::array<std::string_view, 15> kCriteria{"KEYWORDS:", "TOPIC:", "WIRE:",     "TICKERLIST:", "SQRL:",
                                                     "COMPANY:",  "SUBJECT:", "STNI:",   "FROM:",       "TO:",
                                                     "MAJOR:",    "RELEVANCE:", "SORT:", "PERSON:",     "REGION:"};

std::string trimmed(std::string text) { return helpers::trim(text); }

std::string joined(const std::string& phrase, const std::string& word) {
    if (phrase.empty()) return word;
    if (word.empty()) return phrase;
    return phrase + " " + word;
}

// Reads the text from a position, level by level; `stopped` ends every level at once.
class Scanner {
public:
    Scanner(std::string_view text, std::vector<std::string>& tokens) : text_(text), tokens_(tokens) {}

    // A joining level (inside parentheses or quotes) gathers words in `phrase`; the top level,
    // outside quotes, emits at a space. For "KEYWORDS:OIL (TOPIC:ENERGY OIL)" depth 0 emits
    // KEYWORDS:OIL at the space and depth 1 emits TOPIC:ENERGY OIL at the ")".
    void tokenizeLevel(bool levelJoining, int depth) {
        std::string phrase;
        bool quote = false;
        bool joining = levelJoining;
        while (!stopped_) {
            const std::string word = readWord();
            if (position_ < text_.size() && text_[position_] == '(') {
                ++position_;
                // Depth counts from 0, so a "(" met at depth 63 stops here. What this level
                // gathered is still emitted; the outer levels leave their loops without emitting
                // their unfinished phrases.
                if (depth + 1 >= F2NewsNSECommandToQueryConverter::kMaxDepth) {
                    stopped_ = true;
                    emit(joined(phrase, word));
                    return;
                }
                tokenizeLevel(true, depth + 1);
            } else if (position_ < text_.size() && text_[position_] == '"') {
                ++position_;
                if (!quote) {
                    quote = true;
                    joining = true;
                } else {
                    quote = false;
                    emit(joined(phrase, word));
                    phrase.clear();
                    joining = levelJoining;
                }
            } else if (position_ < text_.size() && text_[position_] == ' ') {
                ++position_;
                bool separated = false;
                // A connector ends the phrase even inside a group or quotes: "(OIL AND GAS)" gives
                // OIL and GAS, where "(OIL GAS)" gives the single token OIL GAS.
                if (text_.substr(position_).starts_with("AND ")) {
                    position_ += 4;
                    separated = true;
                }
                if (text_.substr(position_).starts_with("OR ")) {
                    position_ += 3;
                    separated = true;
                }
                if (separated || !joining) {
                    emit(joined(phrase, word));
                    phrase.clear();
                } else if (!word.empty()) {
                    phrase = joined(phrase, word);
                }
            } else {
                // Reached at a ")" or at the end of the text, so an unclosed group or quote still
                // yields its phrase.
                emit(joined(phrase, word));
                if (position_ < text_.size()) {
                    ++position_;  // the ")"
                    // A ")" without a partner ends the reading: "OIL) GAS" gives OIL alone.
                    if (depth == 0) stopped_ = true;
                }
                return;
            }
        }
    }

private:
    std::string readWord() {
        const std::size_t start = position_;
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c == '(' || c == ' ' || c == ')' || c == '"') break;
            ++position_;
        }
        return std::string(text_.substr(start, position_ - start));
    }

    void emit(const std::string& token) {
        if (!token.empty()) tokens_.push_back(token);
    }

    std::string_view text_;
    std::vector<std::string>& tokens_;
    std::size_t position_ = 0;
    bool stopped_ = false;
};

}  // namespace

platform::Value F2NewsNSECommandToQueryConverter::convert(const F2Command& command) { return convertText(command.text()); }

platform::Value F2NewsNSECommandToQueryConverter::convertText(const std::string& text) {
    std::string upper = text.size() > kMaxLength ? text.substr(0, kMaxLength) : text;
    helpers::toUpper(upper);
    return queryDictionaryFromTokens(tokeniseNSEString(stringByRemoveNSEPrefixFromString(trimmed(upper))));
}

std::string F2NewsNSECommandToQueryConverter::stringByRemoveNSEPrefixFromString(const std::string& text) {
    // Matches at position 0 alone, which is why convertText trims first. No space is needed after
    // the prefix: "NSEOIL" becomes "OIL".
    if (text.rfind("NSE", 0) != 0) return text;
    return trimmed(text.substr(3));
}

std::vector<std::string> F2NewsNSECommandToQueryConverter::tokeniseNSEString(const std::string& text) {
    std::vector<std::string> tokens;
    Scanner scanner(text, tokens);
    scanner.tokenizeLevel(false, 0);
    return tokens;
}

platform::Value F2NewsNSECommandToQueryConverter::queryDictionaryFromTokens(const std::vector<std::string>& tokens) {
    platform::Value query = platform::Value::dictionary();
    for (const auto& token : tokens) {
        // The first colon splits the token, so a value may hold further ones: "KEYWORDS:A:B" files
        // "A:B".
        const auto colon = token.find(':');
        if (colon == std::string::npos) {
            addTerm(trimmed(token), "TAIL:", query);
            continue;
        }
        if (colon == 0) continue;
        std::string name = trimmed(token.substr(0, colon)) + ":";
        bool known = false;
        for (const auto& criterion : kCriteria) known = known || criterion == name;
        if (!known) continue;
        // Renamed after the check, so both spellings fill one array.
        if (name == "TOPIC:") name = "SUBJECT:";
        addTerm(trimmed(token.substr(colon + 1)), name, query);
    }
    return query;
}

void F2NewsNSECommandToQueryConverter::addTerm(const std::string& term, const std::string& key, platform::Value& dictionary) {
    platform::Value& entry = dictionary[key];
    // The array is copied, extended and written back; a new key starts from an empty one, and
    // repeated terms are kept.
    platform::Value::Array values = entry.isArray() ? entry.asArray() : platform::Value::Array();
    values.emplace_back(term);
    entry = platform::Value(std::move(values));
}
