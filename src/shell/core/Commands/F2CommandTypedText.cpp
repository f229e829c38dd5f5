/*
 * Keeps the text a user typed next to a command and gives a run of its tokens back in the typed
 * letter case. The text is stored in the metadata and read back from there, and it is used only
 * when its words match the command's tokens one for one.
 */
#include "src/shell/core/Commands/F2CommandTypedText.h"

#include <vector>

#include "platform/text/Strings.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandUtils.h"

platform::Value F2CommandTypedText::metadataWithTypedText(platform::Value metadata, const std::string& typedText) {
    if (!metadata.isDictionary()) metadata = platform::Value::dictionary();
    metadata[kMetadataKey] = platform::Value(typedText);
    return metadata;
}

std::optional<std::string> F2CommandTypedText::tailFromToken(const F2Command& command, long first) {
    // The count becomes signed before the subtraction, so a command without tokens gives -1 rather
    // than a huge index.
    const long last = static_cast<long>(command.tokenCount()) - 1;
    const auto own = command.stringFromToken(first, last);
    if (!own) return std::nullopt;
    const platform::Value* typed = command.metadata().isDictionary() ? command.metadata().find(kMetadataKey) : nullptr;
    if (!typed || !typed->isString()) return own;
    const auto sanitized = F2Command::sanitize(typed->stringValue());
    if (!sanitized) return own;
    const std::vector<std::string> words = F2CommandUtils::tokens(*sanitized);
    const auto& tokens = command.tokens();
    if (words.size() != tokens.size()) return own;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (platform::text::toUpper(words[i]) != platform::text::toUpper(tokens[i])) return own;
    }
    return F2CommandUtils::joined(words, static_cast<std::size_t>(command.absoluteIndex(first)));
}
