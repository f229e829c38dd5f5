/*
 * Steps through a copy of a token list with a position and a single error slot, so that a parser
 * can chain several reads and check for failure afterwards. Reads that fail return nothing and
 * record an error; the first one recorded stays until a caller clears it. Reads that gather
 * several words remember where they began, advance, and let joinedFrom build the text, which it
 * refuses to do while an error is set.
 */
#include "src/shell/core/Commands/F2CommandParseContext.h"

#include "platform/text/Strings.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandUtils.h"

namespace {

const char* const kParsingFailed = "Parsing failed";

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return F2CommandUtils::isEqualToString(a, b, false);
}

}  // namespace

F2CommandParseContext::F2CommandParseContext(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

F2CommandParseContext::F2CommandParseContext(const F2Command& command) : tokens_(command.tokens()) {}

bool F2CommandParseContext::isEof() const { return idx_ >= tokens_.size(); }

std::optional<std::string> F2CommandParseContext::peek() const { return peek(0); }

std::optional<std::string> F2CommandParseContext::peek(std::size_t offset) const {
    if (!hasTokenAhead(offset)) return std::nullopt;
    return tokens_[idx_ + offset];
}

bool F2CommandParseContext::hasTokenAhead(std::size_t n) const {
    // The first test keeps the subtraction from wrapping below zero, and subtracting instead of
    // adding to the position avoids overflow for a large `n`. With 5 tokens at position 3, an `n`
    // of 1 is true and 2 is false.
    return idx_ < tokens_.size() && n < tokens_.size() - idx_;
}

// Only the token is folded, so the words must already be in upper case.
bool F2CommandParseContext::nextIsAnyOf(const std::vector<std::string>& upperWords) const {
    if (isEof()) return false;
    const std::string upper = platform::text::toUpper(tokens_[idx_]);
    for (const auto& word : upperWords) {
        if (word == upper) return true;
    }
    return false;
}

std::optional<std::string> F2CommandParseContext::joinedFrom(std::uint32_t start) const {
    if (error_) return std::nullopt;
    std::string out;
    // The current position is excluded: from 1 with the position at 3, tokens 1 and 2 are joined.
    for (std::uint32_t i = start; i < idx_ && i < tokens_.size(); ++i) {
        if (i > start) out.push_back(' ');
        out.append(tokens_[i]);
    }
    return out;
}

void F2CommandParseContext::safeRaiseError(const std::string& name, const std::string& reason) {
    // Later errors are mostly consequences of the first, so the first is kept.
    if (error_) return;
    error_ = F2CommandParseError{name, reason};
}

bool F2CommandParseContext::safeRaiseErrorIfEOF(const std::string& expected) {
    if (!isEof()) return true;
    safeRaiseError(kParsingFailed, "Expected:" + expected + " got:EOF at " + std::to_string(idx_));
    return false;
}

std::optional<std::string> F2CommandParseContext::safeConsume() {
    if (!safeRaiseErrorIfEOF("<ANY>")) return std::nullopt;
    // Earlier errors are not looked at here: the position still advances as long as a token is
    // left, whereas the overload that takes a word stops on them.
    return tokens_[idx_++];
}

std::optional<std::string> F2CommandParseContext::safeConsume(const std::string& word) {
    if (!safeRaiseErrorIfEOF(word)) return std::nullopt;
    if (error_) return std::nullopt;
    // A mismatch leaves the position on the offending token.
    if (!equalsIgnoringCase(tokens_[idx_], word)) {
        safeRaiseError(kParsingFailed,
                       "Expected:" + word + " got:" + tokens_[idx_] + " at token " + std::to_string(idx_));
        return std::nullopt;
    }
    return tokens_[idx_++];
}

// Meant for optional words: a mismatch records no error and moves nothing.
bool F2CommandParseContext::safeSkip(const std::string& word) {
    // At the end there is nothing to skip; callers consume next and fail there.
    if (isEof() || !equalsIgnoringCase(tokens_[idx_], word)) return false;
    ++idx_;
    return true;
}

bool F2CommandParseContext::safeEndOfInput() {
    if (isEof()) return true;
    safeRaiseError(kParsingFailed, "Expected:EOF got:" + tokens_[idx_] + " at token " + std::to_string(idx_));
    return false;
}

std::optional<std::string> F2CommandParseContext::safeConsumeRepeat(const std::string& word, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        auto token = safeConsume(word);
        // Words matched before the failure stay consumed. An `n` of 0 never enters the loop and
        // gives an empty string, not nothing.
        if (!token) return std::nullopt;
        if (i > 0) out.push_back(' ');
        out.append(*token);
    }
    return out;
}

std::optional<std::string> F2CommandParseContext::safeConsumeUntilEof() {
    if (isEof()) {
        safeRaiseError(kParsingFailed, "Unexpected EOF at " + std::to_string(idx_));
        return std::nullopt;
    }
    const std::uint32_t start = idx_;
    idx_ = static_cast<std::uint32_t>(tokens_.size());
    return joinedFrom(start);
}

std::optional<std::string> F2CommandParseContext::safeConsumeUntil(const std::string& word) {
    if (!isEof() && tokens_[idx_] == word) {
        safeRaiseError(kParsingFailed, "Unexpected token:" + word + " at " + std::to_string(idx_));
    }
    const std::uint32_t start = idx_;
    // At least one token is taken before the search starts. For "A B TO C" and the word "TO" the
    // result is "A B", with the position left on TO; if the word never comes, the read ends in an
    // error at the end of the input.
    if (!safeConsume()) return std::nullopt;
    for (;;) {
        if (!isEof() && equalsIgnoringCase(tokens_[idx_], word)) return joinedFrom(start);
        if (!safeConsume()) return std::nullopt;
    }
}

std::optional<std::string> F2CommandParseContext::safeConsumeUntilTokens(const std::vector<std::string>& words) {
    std::vector<std::string> upper;
    // The words are folded once here because nextIsAnyOf folds only the token.
    for (const auto& w : words) upper.push_back(platform::text::toUpper(w));
    const std::uint32_t start = idx_;
    if (!safeConsume()) return std::nullopt;
    for (;;) {
        if (nextIsAnyOf(upper)) return joinedFrom(start);
        if (!safeConsume()) return std::nullopt;
    }
}

std::optional<std::string> F2CommandParseContext::safeConsumeUntilOrEofIn(const std::string& word, std::size_t n) {
    return safeConsumeUntilTokensOrEofIn({word}, n);
}

std::optional<std::string> F2CommandParseContext::safeConsumeUntilEofOr(const std::string& word) {
    // With 0 tokens to leave over, the read runs up to the word or to the very end.
    return safeConsumeUntilOrEofIn(word, 0);
}

std::optional<std::string> F2CommandParseContext::safeConsumeUntilTokensOrEofIn(const std::vector<std::string>& words,
                                                                              std::size_t n) {
    // At least `n` + 1 tokens must remain, one to read and `n` to leave. Errors raised here do not
    // return at once; joinedFrom turns them into an empty result at the end.
    if (!hasTokenAhead(n)) safeRaiseError(kParsingFailed, "Unexpected EOF at " + std::to_string(idx_));
    for (const auto& word : words) {
        if (!isEof() && equalsIgnoringCase(tokens_[idx_], word)) {
            safeRaiseError(kParsingFailed, "Unexpected token:" + word + " at " + std::to_string(idx_));
        }
    }
    std::vector<std::string> upper;
    for (const auto& w : words) upper.push_back(platform::text::toUpper(w));
    const std::uint32_t start = idx_;
    if (!safeConsume()) return std::nullopt;
    while (hasTokenAhead(n) && !nextIsAnyOf(upper)) ++idx_;
    // The loop stops at a listed word or when `n` tokens are left. With 5 tokens, `n` of 2 and no
    // such word, it stops at position 3 and returns the first three.
    return joinedFrom(start);
}
