/*
 * Parses a typed line into securities, a mnemonic and tail words, and answers questions about the
 * result. The factory runs parse, which sanitises the text, splits it into tokens, reads as many
 * leading securities as it can and takes the next token as the mnemonic. The parse context holds
 * the position, so a failed attempt at a security can be undone. The questions read the stored
 * fields, which are independent after parsing: setting one does not recompute the others.
 */
#include "src/shell/core/Commands/F2Command.h"

#include <array>
#include <cstdio>

#include "platform/text/Strings.h"
#include "src/shell/core/Commands/F2CommandParseContext.h"
#include "src/shell/core/Commands/F2CommandUtils.h"

namespace {

bool same(std::string_view a, std::string_view b) { return F2CommandUtils::isEqualToString(a, b, false); }

// Only `s` is folded to upper case, so `prefix` must be passed in upper case: "fifw" matches
// "FIFW", but not the other way round.
bool asciiPrefixIgnoringCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool startsWithWhitespace(std::string_view s) {
    if (s.empty()) return false;
    const auto tokens = F2CommandUtils::tokenized(s.substr(0, std::min<std::size_t>(s.size(), 4)));
    // An empty first token with another after it means that a separator came before any text.
    return tokens.size() > 1 && tokens.front().empty();
}

// Reads one security: ticker words up to and including a yellow key. Records an error (and gives
// nothing) at a priority mnemonic or at the end of input.
std::optional<std::string> readSecurity(F2CommandParseContext& context) {
    auto token = context.safeConsume();
    if (!token) return std::nullopt;
    std::string security = *token;
    for (;;) {
        // This test runs on each word before the yellow key test, so the mnemonic wins even inside
        // a would-be security. In "IBM NSE EQUITY" the second word raises the error, parse
        // rewinds, and IBM becomes the mnemonic with "NSE EQUITY" as its tail.
        if (F2Command::isPriorityMnemonic(*token)) {
            context.safeRaiseError("Priority mnemonic",
                                   "Came across a mnemonic that takes precedence over yellow key commands:" + *token);
            return std::nullopt;
        }
        if (F2Command::isYellowKey(*token)) return security;
        token = context.safeConsume();
        // Running out of words has already recorded an error in the context, which is how parse
        // learns that no yellow key followed.
        if (!token) return std::nullopt;
        security += ' ';
        security += *token;
    }
}

}  // namespace

std::shared_ptr<F2Command> F2Command::commandWithString(std::string_view text, platform::Value metadata,
                                                        std::vector<std::string> supportedMnemonics) {
    return create(text, std::move(metadata), std::move(supportedMnemonics));
}

std::shared_ptr<F2Command> F2Command::create(std::string_view text, platform::Value metadata,
                                             std::vector<std::string> supportedMnemonics) {
    auto command = std::make_shared<F2Command>();
    command->metadata_ = std::move(metadata);
    command->supportedMnemonics_ = std::move(supportedMnemonics);
    if (!command->parse(text)) return nullptr;
    return command;
}

std::shared_ptr<F2Command> F2Command::createWithMnemonic(const std::string& mnemonic) {
    auto command = std::make_shared<F2Command>();
    command->text_ = mnemonic;
    command->originalText_ = mnemonic;
    command->mnemonic_ = mnemonic;
    command->tokens_ = {mnemonic};
    return command;
}

std::optional<std::string> F2Command::sanitize(std::string_view text) {
    std::string s = platform::text::trim(text);
    if (s.empty()) return std::nullopt;
    if (asciiPrefixIgnoringCase(s, "FIFW") || asciiPrefixIgnoringCase(s, "NXTW")) {
        // The prefix goes only when it is a word of its own: "FIFW DES" becomes "DES", while
        // "FIFWX" stays whole.
        if (s.size() == 4 || startsWithWhitespace(std::string_view(s).substr(4))) {
            s = platform::text::trim(std::string_view(s).substr(4));
            if (s.empty()) return std::nullopt;
        }
    }
    // No blank is needed before the ending, so "DES<GO>" and "DES <GO>" both become "DES". Coming
    // after the prefix step, it also reduces "FIFW <GO>" to nothing.
    if (s.size() >= 4 && same(std::string_view(s).substr(s.size() - 4), "<GO>")) {
        s = platform::text::trim(std::string_view(s).substr(0, s.size() - 4));
        if (s.empty()) return std::nullopt;
    }
    return s;
}

bool F2Command::parse(std::string_view text) {
    originalText_ = std::string(text);
    auto sanitized = sanitize(text);
    text_ = sanitized.value_or(std::string());
    tokens_ = F2CommandUtils::tokens(text_);

    F2CommandParseContext context(tokens_);
    // Each pass tries to read one security. With "IBM US EQUITY DES" the first pass yields "IBM US
    // EQUITY"; the second takes DES, meets the end without a yellow key and is undone, leaving DES
    // for the mnemonic.
    while (!context.isEof()) {
        const auto position = context.state();
        context.setError(std::nullopt);
        auto security = readSecurity(context);
        if (context.error()) {
            // Both resets matter: the position gives the words back to the mnemonic and tail, and
            // an error left in place would make the check after the mnemonic reject the whole
            // text.
            context.setState(position);
            context.setError(std::nullopt);
            break;
        }
        if (!security) break;
        tickers_.push_back(std::move(*security));
    }
    if (context.isEof() && !tickers_.empty()) {
        // Securities alone, such as "IBM US EQUITY", get the default mnemonic Q. It is not added
        // to the tokens or the text.
        mnemonic_ = "Q";
        tails_.clear();
    } else {
        auto mnemonic = context.safeConsume();
        if (!mnemonic || context.error()) return false;
        mnemonic_ = *mnemonic;
        // The context works on a copy of the same tokens, so its position is valid here and points
        // just past the mnemonic. For "IBM US EQUITY GP D" it is 4, and the tails are {"D"}.
        tails_.assign(tokens_.begin() + context.state(), tokens_.end());
    }
    tail_ = F2CommandUtils::joined(tails_);
    return true;
}

// The result is a plain F2Command even when this object is of a derived class.
std::shared_ptr<F2Command> F2Command::copy() const {
    auto command = std::make_shared<F2Command>();
    command->isFromNotification_ = isFromNotification_;
    command->text_ = text_;
    command->originalText_ = originalText_;
    command->metadata_ = metadata_;
    command->tokens_ = tokens_;
    command->mnemonic_ = mnemonic_;
    command->tickers_ = tickers_;
    command->tail_ = tail_;
    command->tails_ = tails_;
    return command;
}

std::shared_ptr<F2Command> F2Command::commandByReplacingMnemonic(const std::string& oldMnemonic,
                                                                 const std::string& newMnemonic) {
    if (hasMnemonic(oldMnemonic) && !hasMnemonic(newMnemonic)) {
        auto command = copy();
        // Only the mnemonic field changes. Text and tokens keep the old word, so prefix and token
        // questions on the new command still see it.
        command->mnemonic_ = newMnemonic;
        return command;
    }
    return shared_from_this();
}

bool F2Command::isYellowKey(std::string_view token) {
    static const std::array<const char*, 20> keys = {
        "<EQUITY>", "EQUITY", "<INDEX>", "INDEX", "<GOVT>",   "GOVT",   "<CORP>",   "CORP",   "<MTGE>",   "MTGE",
        "<M-MKT>",  "M-MKT",  "<MUNI>",  "MUNI",  "<PFD>",    "PFD",    "<COMDTY>", "COMDTY", "<CURNCY>", "CURNCY"};
    // The longest keys, such as "<EQUITY>", have 8 characters, so longer tokens are turned away
    // before the upper-case copy is made.
    if (token.size() > 8) return false;
    const std::string upper = platform::text::toUpper(token);
    for (const char* key : keys) {
        if (upper == key) return true;
    }
    return false;
}

bool F2Command::isPriorityMnemonic(std::string_view token) {
    return token.size() == 3 && platform::text::toUpper(token) == "NSE";
}

bool F2Command::hasMnemonic(std::string_view mnemonic) const { return same(mnemonic_, mnemonic); }

bool F2Command::hasAnyMnemonic(const std::vector<std::string>& mnemonics) const {
    for (const auto& m : mnemonics) {
        if (hasMnemonic(m)) return true;
    }
    return false;
}

// Compares the sanitised text, so a command made from "DES <GO>" equals "des".
bool F2Command::isEqualToString(std::string_view text) const { return same(text_, text); }

bool F2Command::hasPrefix(std::string_view prefix) const { return F2CommandUtils::hasPrefix(text_, prefix, false); }

bool F2Command::hasSuffix(std::string_view suffix) const { return F2CommandUtils::hasSuffix(text_, suffix, false); }

bool F2Command::hasAnyPrefix(const std::vector<std::string>& prefixes) const {
    for (const auto& p : prefixes) {
        if (hasPrefix(p)) return true;
    }
    return false;
}

bool F2Command::hasTail(std::string_view tail) const { return same(tail_, tail); }

bool F2Command::hasAnyTail(const std::vector<std::string>& tails) const {
    for (const auto& t : tails) {
        if (hasTail(t)) return true;
    }
    return false;
}

// Looks at the tail words only; a command with just a mnemonic has no last word.
std::optional<std::string> F2Command::last() const {
    if (tails_.empty()) return std::nullopt;
    return tails_.back();
}

bool F2Command::hasLast(std::string_view word) const {
    const auto l = last();
    return l && same(*l, word);
}

bool F2Command::hasAnyLast(const std::vector<std::string>& words) const {
    for (const auto& w : words) {
        if (hasLast(w)) return true;
    }
    return false;
}

// With 3 tokens, -1 gives 2, -3 gives 0 and -4 gives -1. Indices from 0 up come back unchecked,
// even past the end, so callers must test the upper bound.
long F2Command::absoluteIndex(long index) const {
    if (index >= 0) return index;
    const long absolute = static_cast<long>(tokens_.size()) + index;
    return absolute < 0 ? -1 : absolute;
}

std::optional<std::string> F2Command::tokenAtIndex(long index) const {
    const long i = absoluteIndex(index);
    if (i < 0 || i >= static_cast<long>(tokens_.size())) return std::nullopt;
    return tokens_[static_cast<std::size_t>(i)];
}

bool F2Command::hasTokenAtIndex(std::string_view token, long index) const {
    const auto t = tokenAtIndex(index);
    return t && same(*t, token);
}

bool F2Command::hasAnyTokenAtIndex(const std::vector<std::string>& tokens, long index) const {
    const auto t = tokenAtIndex(index);
    if (!t) return false;
    for (const auto& candidate : tokens) {
        if (same(*t, candidate)) return true;
    }
    return false;
}

std::optional<std::string> F2Command::stringFromToken(long first, long second) const {
    const long from = absoluteIndex(first);
    const long to = absoluteIndex(second);
    // No upper test is needed for `from`, because it may not exceed `to`. With 4 tokens, (1, -1)
    // joins tokens 1 to 3.
    if (to < 0 || to >= static_cast<long>(tokens_.size()) || from < 0 || to < from) return std::nullopt;
    std::string out;
    for (long i = from; i <= to; ++i) {
        if (i > from) out.push_back(' ');
        out.append(tokens_[static_cast<std::size_t>(i)]);
    }
    return out;
}

std::optional<std::string> F2Command::ticker() const {
    if (tickers_.empty()) return std::nullopt;
    return tickers_.front();
}

// Replaces the whole list, so further securities from the parse are dropped.
void F2Command::setTicker(const std::string& ticker) { tickers_ = {ticker}; }

// Unlike the word questions this one is case-sensitive, and it finds the marker anywhere in the
// text.
bool F2Command::hasCompanyParameter() const { return text_.find("COMPANY:") != std::string::npos; }

std::string F2Command::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ":" + std::string(address) + " " + mnemonic_ + " {" + text_ + "}>";
}
