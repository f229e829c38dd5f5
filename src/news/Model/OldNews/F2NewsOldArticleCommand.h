#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A command link inside an older story: the command id, its text and the id of the page element
// that shows it. Stored as a dictionary of the archive keys ("F2NewsArticleCommand_commandId",
// "F2NewsArticleCommand_text", "F2NewsArticleCommand_tagId"); the caption is not stored.
class F2NewsOldArticleCommand : public platform::Object {
public:
    static std::shared_ptr<F2NewsOldArticleCommand> newsArticleCommandWithId(std::string commandId, std::string text,
                                                                            std::string tagId);
    // None for a value that is no dictionary.
    static std::shared_ptr<F2NewsOldArticleCommand> fromArchive(const platform::Value& archive);
    platform::Value archive() const;

    std::string commandId;
    std::string text;
    std::string tagId;
    std::optional<std::string> caption;
};
