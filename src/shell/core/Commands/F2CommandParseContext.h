#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2Command;

// A parse failure recorded in a parse context; never thrown.
struct F2CommandParseError {
    std::string name;
    std::string reason;
};

// A cursor over a command's tokens with a recorded error, for parsers with a grammar of their
// own. Only the first error counts; the consuming operations and the scans treat an error
// recorded earlier like a failure of their own, so callers clear it (setError(nullopt)) before
// trying an alternative. Word comparisons ignore case unless said otherwise.
class F2CommandParseContext {
public:
    explicit F2CommandParseContext(std::vector<std::string> tokens);
    explicit F2CommandParseContext(const F2Command& command);

    std::uint32_t state() const { return idx_; }
    void setState(std::uint32_t state) { idx_ = state; }
    const std::optional<F2CommandParseError>& error() const { return error_; }
    void setError(std::optional<F2CommandParseError> error) { error_ = std::move(error); }

    bool isEof() const;
    std::optional<std::string> peek() const;
    std::optional<std::string> peek(std::size_t offset) const;

    // Records an error unless one is recorded already.
    void safeRaiseError(const std::string& name, const std::string& reason);
    // At the end: records "Expected:<expected> got:EOF at <position>" and answers false.
    bool safeRaiseErrorIfEOF(const std::string& expected);
    // The next token (advancing), or nothing at the end (recording the end error).
    std::optional<std::string> safeConsume();
    // The next token when it equals `word`; else records an error and gives nothing.
    std::optional<std::string> safeConsume(const std::string& word);
    // Consumes the next token when it equals `word`; records nothing otherwise.
    bool safeSkip(const std::string& word);
    bool safeEndOfInput();
    // n tokens, each equal to `word`, joined by blanks.
    std::optional<std::string> safeConsumeRepeat(const std::string& word, int n);
    std::optional<std::string> safeConsumeUntilEof();
    std::optional<std::string> safeConsumeUntil(const std::string& word);
    std::optional<std::string> safeConsumeUntilTokens(const std::vector<std::string>& words);
    std::optional<std::string> safeConsumeUntilOrEofIn(const std::string& word, std::size_t n);
    std::optional<std::string> safeConsumeUntilEofOr(const std::string& word);
    std::optional<std::string> safeConsumeUntilTokensOrEofIn(const std::vector<std::string>& words, std::size_t n);

    const std::vector<std::string>& tokens() const { return tokens_; }

private:
    bool hasTokenAhead(std::size_t n) const;
    bool nextIsAnyOf(const std::vector<std::string>& upperWords) const;
    std::optional<std::string> joinedFrom(std::uint32_t start) const;

    std::vector<std::string> tokens_;
    std::uint32_t idx_ = 0;
    std::optional<F2CommandParseError> error_;
};
