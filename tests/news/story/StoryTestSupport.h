/*
 * Surrounds a story screen with simple working parts for tests: a performer of its segues, a page
 * in the service's markup, a parser of commands and a fetcher of pictures and videos. The pieces
 * share no state, so a test can take one without the others. The fetcher answers within the call
 * and keeps a log of what it was asked.
 */
#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/ui/story/Component/F2NewsStoryDataFetcher.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsViewControllerPresenter.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/core/Commands/F2Command.h"

namespace story_test {

// The two roles a story screen plays for its items, played by a plain screen.
class ScreenRoles : public F2NewsActionItemSeguePerformer, public F2NewsViewControllerPresenter {
public:
    // Shares ownership of the screen, which must not be null: presenting and dismissing go
    // straight through the pointer.
    explicit ScreenRoles(std::shared_ptr<F2ViewController> screen) : screen_(std::move(screen)) {}
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        F2ViewControllerSegue::performSegue(screen_, segue, animated);
    }
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion) override {
        screen_->presentViewController(std::move(controller), animated, std::move(completion));
    }
    void dismissViewController(bool animated, std::function<void()> completion) override {
        screen_->dismissViewController(animated, std::move(completion));
    }

private:
    std::shared_ptr<F2ViewController> screen_;
};

// A story page on the news service's template: its markers, style sheet, script and the
// placeholders of links, pictures and videos.
inline std::string storyTemplate(const std::string& sections) {
    // The sections go in as raw markup, unescaped, after the timestamp; an empty string leaves a
    // page with only headline, metaline and timestamp.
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
    // A command without tokens reads as an empty first token and is refused. The match is exact,
    // so "nsn" is refused too.
    bool canParseCommand(const F2Command& command) override {
        const auto m = command.tokenAtIndex(0).value_or("");
        return m == "NSN" || m == "KXDP" || m == "GP" || m == "MSG";
    }
    // Does not repeat the check of canParseCommand: a command refused there still gets a segue
    // here. The landing mode plays no part.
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

// Answers images and videos from tables; ids not in them fail.
class TableFetcher : public F2NewsStoryDataFetcher {
public:
    std::vector<F2NewsEncodedImage> images;
    std::vector<F2NewsVideoDescription> videos;
    // One log for both kinds in the order of the calls, such as "image 7", then "video 3". A
    // request is entered before the lookup, so failed ones are listed too.
    std::vector<std::string> asked;
    // Runs exactly one of the two callbacks before it returns, so a caller must be ready for the
    // answer inside the call. The null result means there is no task to hold or cancel. With
    // duplicate ids the first entry wins.
    std::shared_ptr<F2AsyncTask> getImageForId(const std::string& id, bool, ImageSuccess success, Failure fail) override {
        asked.push_back("image " + id);
        for (const auto& image : images) {
            if (image.imageId == id) {
                success(image);
                return nullptr;
            }
        }
        fail(platform::Error("test", 1));
        return nullptr;
    }
    // Works on the videos as getImageForId does on the images, and fails with the same error.
    std::shared_ptr<F2AsyncTask> getVideoDescriptionForId(const std::string& id, bool, VideoSuccess success, Failure fail) override {
        asked.push_back("video " + id);
        for (const auto& video : videos) {
            if (video.videoId == id) {
                success(video);
                return nullptr;
            }
        }
        fail(platform::Error("test", 1));
        return nullptr;
    }
};

}  // namespace story_test
