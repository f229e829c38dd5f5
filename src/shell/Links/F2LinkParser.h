#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Range.h"

class F2CommandLink;
class F2CommandManager;
class F2DelayedLinkCreator;
class F2UserContext;

// Finds the braced commands of a text ("{AAPL US Equity DES}"): an opening brace, blanks, a word
// character, then anything but braces up to the closing brace. The link text runs from the word
// character to the closing brace (blanks before it included). Server text is outside input: the
// scan is one linear pass, whatever the braces and blanks. Main thread.
class F2LinkParser {
public:
    // Without a command manager links carry no command and no link is valid.
    static std::shared_ptr<F2LinkParser> create(const std::shared_ptr<F2CommandManager>& commandSystem);
    // With the user's command manager (the user context's command system); none without a context.
    static std::shared_ptr<F2LinkParser> createWithUserContext(const std::shared_ptr<F2UserContext>& userContext);

    // One braced command: the captured text's range (UTF-16 units) and its text.
    struct BracedMatch {
        platform::text::Range range;
        std::string text;
    };
    // Every braced command of `text` in order, as the expression "\{ *([\w][^\{\}]*) *\}" would
    // find them, in linear time.
    static std::vector<BracedMatch> bracedCommands(std::string_view text);

    std::vector<std::shared_ptr<F2CommandLink>> linksInString(std::string_view text) const;
    std::vector<std::shared_ptr<F2CommandLink>> linksInString(std::string_view text, bool validated) const;
    // HTML text may split a command over two lines ("<br/>" or "</p><p>"): one link per line,
    // both with the whole command. More than two lines is no link. Validated: only links a
    // parser takes (indexes are given before the check).
    std::vector<std::shared_ptr<F2CommandLink>> linksInString(std::string_view text, bool validated, bool html) const;
    bool isValidLink(std::string_view text) const;
    // Rewrites `html` with inert anchors (ids: root id + link index) into `strWithLinks` and
    // gives the creator that later tells which of them are live commands.
    std::shared_ptr<F2DelayedLinkCreator> createDelayedLinkifierForString(std::string_view html,
                                                                          const std::string& linkRootId,
                                                                          std::string& strWithLinks) const;
    // Without a final "<go>" or "&lt;go&gt;" (case ignored).
    static std::string stripGoFrom(std::string_view text);

    explicit F2LinkParser(const std::shared_ptr<F2CommandManager>& commandSystem);

private:
    std::weak_ptr<F2CommandManager> commandSystem_;
};
