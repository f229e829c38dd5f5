#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Url.h"

class F2Command;

// Builds the application's news addresses for a story, a news topic or a news source, so that
// the links of a mailed story reopen it on a device that has the application.
class F2NewsURLGenerator {
public:
    static std::shared_ptr<F2NewsURLGenerator> urlGenerator() { return std::make_shared<F2NewsURLGenerator>(); }
    // Command mnemonic → action: "NSN" stories, "NI" topics, "NH" sources.
    static const std::map<std::string, std::string>& commandToPathMap();

    platform::Url baseUrl() const;
    platform::Url urlForStoryId(std::string_view storyId) const;
    // None for a command other than NSN, NI and NH, or without tails.
    std::optional<platform::Url> urlFromCommandString(std::string_view command) const;
    std::optional<platform::Url> urlForCommand(const F2Command& command, const std::string& action) const;
};
