#include "src/diagnostics/screens/Crash/F2CrashParser.h"

#include <charconv>

#include "platform/text/Strings.h"
#include "src/diagnostics/screens/Crash/F2CrashSegue.h"
#include "src/shell/core/Commands/F2Command.h"

F2CrashParser::F2CrashParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {kMnemonic}) {}

bool F2CrashParser::canParseCommand(const F2Command& command) {
    return command.hasAnyMnemonic(supportedMnemonics()) && command.tokenCount() > 1;
}

std::shared_ptr<F2Segue> F2CrashParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || !command->hasMnemonic(kMnemonic) || command->tokenCount() < 2) return nullptr;
    const auto& tokens = command->tokens();
    int delay = 0;
    if (tokens.size() > 2) {
        const std::string& word = tokens[2];
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), delay);
        if (error != std::errc() || delay < 0) delay = 0;
        (void)end;
    }
    auto same = [](const std::string& a, const char* b) {
        return platform::text::compare(a, b, platform::text::CompareOptions::caseInsensitive) == 0;
    };
    if (same(tokens[1], "unhandledException")) return F2CrashSegue::unhandledExceptionWithDelay(delay);
    if (same(tokens[1], "badAccess")) return F2CrashSegue::badAccessWithDelay(delay);
    return nullptr;
}
