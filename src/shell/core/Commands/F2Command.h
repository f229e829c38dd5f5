#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

// One parsed command of the terminal's command language: a mnemonic, optionally preceded by
// securities (ticker words ending in a yellow key such as "EQUITY" or "<CURNCY>") and followed
// by tail words, optionally ended by "<GO>". Made once from a text so that every parser can ask
// simple questions of it. Comparisons in the questions ignore case. Commands are made and used on
// the main thread, except that reading a text touches no shared state, so a data reader on another
// thread may make one for itself and read it there. A command is not changed after it is made
// except through its setters by the code that made it.
class F2Command : public std::enable_shared_from_this<F2Command> {
public:
    // Nothing when the text holds no token once sanitised.
    static std::shared_ptr<F2Command> commandWithString(std::string_view text, platform::Value metadata = {},
                                                        std::vector<std::string> supportedMnemonics = {});
    static std::shared_ptr<F2Command> create(std::string_view text, platform::Value metadata = {},
                                             std::vector<std::string> supportedMnemonics = {});
    // A command of one word, not parsed: text, original text and mnemonic are the word.
    static std::shared_ptr<F2Command> createWithMnemonic(const std::string& mnemonic);

    // A copy of everything but the supported mnemonics.
    std::shared_ptr<F2Command> copy() const;
    // A copy whose mnemonic is `newMnemonic` when this one has `oldMnemonic` and not already the
    // new one; otherwise this very command.
    std::shared_ptr<F2Command> commandByReplacingMnemonic(const std::string& oldMnemonic,
                                                          const std::string& newMnemonic);

    // The sanitised text: trimmed, a leading "FIFW"/"NXTW" word and a final "<GO>" removed.
    // Nothing when no text is left.
    static std::optional<std::string> sanitize(std::string_view text);
    // Whether the upper-case form of a token is one of the twenty market-sector words.
    static bool isYellowKey(std::string_view token);
    static bool isPriorityMnemonic(std::string_view token);

    bool hasMnemonic(std::string_view mnemonic) const;
    bool hasAnyMnemonic(const std::vector<std::string>& mnemonics) const;
    bool isEqualToString(std::string_view text) const;
    bool hasPrefix(std::string_view prefix) const;
    bool hasSuffix(std::string_view suffix) const;
    bool hasAnyPrefix(const std::vector<std::string>& prefixes) const;
    bool hasTail(std::string_view tail) const;
    bool hasAnyTail(const std::vector<std::string>& tails) const;
    std::optional<std::string> last() const;
    bool hasLast(std::string_view word) const;
    bool hasAnyLast(const std::vector<std::string>& words) const;
    std::size_t tokenCount() const { return tokens_.size(); }
    // A negative index counts from the end (-1 the last token); -1 when still negative.
    long absoluteIndex(long index) const;
    std::optional<std::string> tokenAtIndex(long index) const;
    bool hasTokenAtIndex(std::string_view token, long index) const;
    bool hasAnyTokenAtIndex(const std::vector<std::string>& tokens, long index) const;
    // Tokens first..second inclusive joined by blanks; nothing when second is out of range or
    // lies before first.
    std::optional<std::string> stringFromToken(long first, long second) const;
    std::optional<std::string> ticker() const;
    void setTicker(const std::string& ticker);
    bool hasCompanyParameter() const;
    // "<ClassName:0x… MNEMONIC {text}>", with the command's own class.
    std::string description() const;
    virtual std::string className() const { return "F2Command"; }
    virtual ~F2Command() = default;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& originalText() const { return originalText_; }
    void setOriginalText(std::string text) { originalText_ = std::move(text); }
    const platform::Value& metadata() const { return metadata_; }
    void setMetadata(platform::Value metadata) { metadata_ = std::move(metadata); }
    bool isFromNotification() const { return isFromNotification_; }
    void setIsFromNotification(bool fromNotification) { isFromNotification_ = fromNotification; }
    const std::vector<std::string>& tokens() const { return tokens_; }
    void setTokens(std::vector<std::string> tokens) { tokens_ = std::move(tokens); }
    const std::string& mnemonic() const { return mnemonic_; }
    void setMnemonic(std::string mnemonic) { mnemonic_ = std::move(mnemonic); }
    const std::vector<std::string>& tickers() const { return tickers_; }
    void setTickers(std::vector<std::string> tickers) { tickers_ = std::move(tickers); }
    const std::string& tail() const { return tail_; }
    void setTail(std::string tail) { tail_ = std::move(tail); }
    const std::vector<std::string>& tails() const { return tails_; }
    void setTails(std::vector<std::string> tails) { tails_ = std::move(tails); }
    const std::vector<std::string>& supportedMnemonics() const { return supportedMnemonics_; }

    F2Command() = default;

private:
    bool parse(std::string_view text);

    std::string originalText_;
    std::string text_;
    platform::Value metadata_;
    bool isFromNotification_ = false;
    std::vector<std::string> tokens_;
    std::vector<std::string> tickers_;
    std::string mnemonic_;
    std::vector<std::string> tails_;
    std::string tail_;
    std::vector<std::string> supportedMnemonics_;
};
