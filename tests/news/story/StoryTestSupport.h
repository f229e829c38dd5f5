#pragma once

#include <memory>
#include <string>

#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/core/Commands/F2Command.h"

namespace story_test {

// A story page on the news service's template: its markers, style sheet, script and the
// placeholders of links, pictures and videos.
inline std::string storyTemplate(const std::string& sections) {
    return "<html><head><link rel=\"stylesheet\" href=\"kx_news_story.css\" type=\"text/css\"/>"
           "<script type=\"text/javascript\" src=\"kx_news_story.js\"></script></head><body>"
           "<div class=\"storyHeadline\">Copper rallies on supply fears</div>"
           "<div class=\"storyMetaline\">By A. Writer <span id=\"kzeTag\" class=\"active\"></span></div>"
           "<div class=\"storyTimestamp\" id=\"storyTimestampId\"></div>" +
           sections + "</body></html>";
}

// Opens "NSN", "KXDP" and "MSG" commands inside the app stack, "GP" only in its own app; takes
// nothing else.
class StoryCommandParser : public F2CommandParser {
public:
    StoryCommandParser() : F2CommandParser({}, {}) {}
    bool canParseCommand(const F2Command& command) override {
        const auto m = command.tokenAtIndex(0).value_or("");
        return m == "NSN" || m == "KXDP" || m == "GP" || m == "MSG";
    }
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command, std::uint32_t) override {
        auto segue = std::make_shared<F2Segue>("F2NewsApp");
        segue->setRequiresDefaultApp(command->tokenAtIndex(0).value_or("") == "GP");
        return segue;
    }
};

inline std::shared_ptr<F2CommandManager> storyCommandManager() {
    auto manager = F2CommandManager::create({});
    manager->registerParser(std::make_shared<StoryCommandParser>());
    return manager;
}

inline F2NewsStoryLink storyLink(std::string tag, std::string type, platform::Value content) {
    F2NewsStoryLink link;
    link.tagId = std::move(tag);
    link.contentType = std::move(type);
    link.content = std::move(content);
    return link;
}

}  // namespace story_test
