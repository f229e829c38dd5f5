#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/shell/Commands/F2CommandParser.h"

class F2Command;
class F2Segue;

// The People commands: "SPDL" (the speed-dial person's card, else the search), "FON" (a FON id's
// or a user id's card, else the search; with the FON right), "KXDP" (a people id's card), "BIO"
// (the directory search), "PROS" / "PROS3" (the prospect search or a prospect's contact page;
// with the PROS right) and "RING" (the call screen for a number, else the People settings; with
// the forwarding right). Numbers from the command that do not fit their field give no segue.
class F2PeopleParser : public F2CommandParser {
public:
    explicit F2PeopleParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                        std::uint32_t landingMode) override;
    // The prospect page for a letter and two numbers, else the prospect search with the words.
    std::shared_ptr<F2Segue> segueForPros3Command(const std::string& letter, const std::vector<std::string>& tail) const;

    // The RING number: the words joined by "-", a leading "00" read as "+".
    static std::string ringNumber(const std::vector<std::string>& words);
    // The name of a "KXDP" command's auto-complete row (its description before the first "(").
    static std::string kxdpName(const platform::Value& metadata);
};
