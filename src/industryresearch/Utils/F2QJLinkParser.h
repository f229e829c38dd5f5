#pragma once

#include <memory>
#include <string>

class F2QJLink;

// Turns the text of a "QJ" command ("QJ AUTOG RTN |V7|Q8|P2|EUR|X3|") into a link. The grammar is
// one regular expression, compiled once and shared; each match runs under a work limit, since
// command texts come from server text too.
class F2QJLinkParser {
public:
    // The work bound of one match, in the expression engine's steps (about a millisecond each).
    static constexpr int kWorkLimit = 100;

    // None for a text that does not begin with "QJ", or when matching fails or runs over the limit.
    static std::shared_ptr<F2QJLink> linkFromCommand(const std::string& text);
    // The same, passing a failure of the expression engine on.
    static std::shared_ptr<F2QJLink> linkFromCommandImpl(const std::string& text);
};
