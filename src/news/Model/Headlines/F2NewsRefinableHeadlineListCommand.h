#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/shell/core/Commands/F2Command.h"

// A command whose list can be refined and paged: one of the mnemonics of `supportedMnemonics`.
class F2NewsRefinableHeadlineListCommand : public F2Command {
public:
    // "NI", "TNI", "CN", "TCNI", "ERH", "NH", "ICN", "NSE", "BRC", "CNE", "RSE", "STNI", "NIE", "TNIE".
    static const std::vector<std::string>& supportedMnemonics();
    // The text parsed with those mnemonics; none unless it has one of them (any case).
    static std::shared_ptr<F2NewsRefinableHeadlineListCommand> commandWithString(std::string_view text);
    // Whether the command's mnemonic is one of them (exact).
    static bool supportsCommand(const F2Command& command);
    // NH or ERH (any case) with the tail "KZW": the first-take list.
    bool isVelotake() const;
    std::string className() const override { return "F2NewsRefinableHeadlineListCommand"; }
};
