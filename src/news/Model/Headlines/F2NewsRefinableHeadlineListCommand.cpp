/*
 * Recognises commands whose mnemonic is on a fixed list and turns such text into this command
 * type. F2Command::create does the parsing, and the result is then copied into a new object of
 * this class.
 */
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineListCommand.h"

#include <algorithm>

const std::vector<std::string>& F2NewsRefinableHeadlineListCommand::supportedMnemonics() {
    static const std::vector<std::string> mnemonics{"NI",  "TNI", "CN",  "TCNI", "ERH",  "NH",  "ICN",
                                                    "NSE", "BRC", "CNE", "RSE",  "STNI", "NIE", "TNIE"};
    return mnemonics;
}

std::shared_ptr<F2NewsRefinableHeadlineListCommand> F2NewsRefinableHeadlineListCommand::commandWithString(std::string_view text) {
    auto parsed = F2Command::create(text, platform::Value(), supportedMnemonics());
    // A successful parse is not enough: without a listed mnemonic the caller gets null.
    if (!parsed || !parsed->hasAnyMnemonic(supportedMnemonics())) return nullptr;
    auto command = std::make_shared<F2NewsRefinableHeadlineListCommand>();
    // Fields are carried over one by one, so a field added to F2Command keeps its default here
    // until it is copied too.
    command->setOriginalText(parsed->originalText());
    command->setText(parsed->text());
    command->setMetadata(parsed->metadata());
    command->setTokens(parsed->tokens());
    command->setTickers(parsed->tickers());
    command->setMnemonic(parsed->mnemonic());
    command->setTails(parsed->tails());
    command->setTail(parsed->tail());
    return command;
}

bool F2NewsRefinableHeadlineListCommand::supportsCommand(const F2Command& command) {
    const auto& mnemonics = supportedMnemonics();
    return std::find(mnemonics.begin(), mnemonics.end(), command.mnemonic()) != mnemonics.end();
}

// The tail is compared exactly as stored, so "kzw" does not match.
bool F2NewsRefinableHeadlineListCommand::isVelotake() const {
    return hasAnyMnemonic({"NH", "ERH"}) && tail() == "KZW";
}
