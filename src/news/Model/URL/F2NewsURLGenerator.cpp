/*
 * Builds news addresses by appending an action and a parameter to a fixed base. A command string
 * is parsed, its mnemonic picks the action and its tails become the parameter; a story id goes
 * straight into the path, with its letter case kept.
 */
#include "src/news/Model/URL/F2NewsURLGenerator.h"

#include "src/foundation/URLHandling/F2URLConstants.h"
#include "src/news/Model/URL/F2NewsURLConstants.h"
#include "src/shell/core/Commands/F2Command.h"

const std::map<std::string, std::string>& F2NewsURLGenerator::commandToPathMap() {
    static const std::map<std::string, std::string> map = {
        {"NSN", F2NewsURLConstants::storiesPath()},
        {"NI", F2NewsURLConstants::topicsPath()},
        {"NH", F2NewsURLConstants::sourcesPath()},
    };
    return map;
}

platform::Url F2NewsURLGenerator::baseUrl() const {
    // Dereferenced unchecked, so the scheme and host constants must form an address that parses.
    return *platform::Url::parse(F2URLConstants::urlScheme() + "://" + F2NewsURLConstants::newsHost() + "/");
}

platform::Url F2NewsURLGenerator::urlForStoryId(std::string_view storyId) const {
    return baseUrl().appendingPathComponent(F2NewsURLConstants::storiesPath()).appendingPathComponent(storyId);
}

std::optional<platform::Url> F2NewsURLGenerator::urlFromCommandString(std::string_view text) const {
    // Keep this list in step with commandToPathMap: a mnemonic accepted here but absent there
    // gives no address.
    auto command = F2Command::commandWithString(text, {}, {"NI", "NH", "NSN"});
    if (!command) return std::nullopt;
    const auto& map = commandToPathMap();
    auto it = map.find(command->mnemonic());
    if (it == map.end()) return std::nullopt;
    return urlForCommand(*command, it->second);
}

std::optional<platform::Url> F2NewsURLGenerator::urlForCommand(const F2Command& command, const std::string& action) const {
    const auto& tails = command.tails();
    if (tails.empty()) return std::nullopt;
    std::string parameter;
    for (std::size_t i = 0; i < tails.size(); ++i) {
        // Tails "TOP" and "US" become "TOP_US", then "top_us" after the ASCII lowering below.
        if (i) parameter += "_";
        parameter += tails[i];
    }
    for (char& c : parameter) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return baseUrl().appendingPathComponent(action).appendingPathComponent(parameter);
}
