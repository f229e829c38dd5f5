/*
 * Builds commands and converts them to and from a dictionary, with the same key constants for
 * writing and reading so that the two directions agree.
 */
#include "src/news/Model/OldNews/F2NewsOldArticleCommand.h"

namespace {
// Stored dictionaries are looked up by these exact strings; after a change to one, dictionaries
// written earlier no longer yield that field.
constexpr const char* kCommandIdKey = "F2NewsArticleCommand_commandId";
constexpr const char* kTextKey = "F2NewsArticleCommand_text";
constexpr const char* kTagIdKey = "F2NewsArticleCommand_tagId";
}  // namespace

// The caption is left unset, so a command read back from an archive has none even if the stored
// one had.
std::shared_ptr<F2NewsOldArticleCommand> F2NewsOldArticleCommand::newsArticleCommandWithId(std::string commandId,
                                                                                          std::string text,
                                                                                          std::string tagId) {
    auto command = std::make_shared<F2NewsOldArticleCommand>();
    command->commandId = std::move(commandId);
    command->text = std::move(text);
    command->tagId = std::move(tagId);
    return command;
}

std::shared_ptr<F2NewsOldArticleCommand> F2NewsOldArticleCommand::fromArchive(const platform::Value& archive) {
    // Only the outer type is checked; a dictionary without one of the keys still gives a command.
    if (!archive.isDictionary()) return nullptr;
    return newsArticleCommandWithId(archive[kCommandIdKey].stringValue(), archive[kTextKey].stringValue(),
                                    archive[kTagIdKey].stringValue());
}

platform::Value F2NewsOldArticleCommand::archive() const {
    return platform::Value::dictionary({{kCommandIdKey, commandId}, {kTextKey, text}, {kTagIdKey, tagId}});
}
