#pragma once

#include <memory>
#include <vector>

#include "src/news/Model/NewsEntities/F2NewsStoryLink.h"

class F2CommandManager;
namespace platform::ui {
class WebView;
}

// Makes a story's links live in its page: at creation it turns story and people links into
// function links (on the story's own link objects, so later readers see them so) and keeps the
// links that can be made; after the page has loaded, `updateWebview` issues one page call per
// kept link.
class F2NewsStoryLinkUpdaterComponent {
public:
    static std::shared_ptr<F2NewsStoryLinkUpdaterComponent> create(std::vector<F2NewsStoryLink>& links,
                                                                   std::shared_ptr<F2CommandManager> commandManager);

    // Story links become "NSN <id>", people links "KXDP <id>"; the links are changed in place.
    static void preprocessLinks(std::vector<F2NewsStoryLink>& links);
    // The links that can be made: function links whose command opens inside the app stack (a
    // parser gives a soft-landing segue that needs no other app), website links to http or
    // https addresses, photo, video and document links.
    std::vector<F2NewsStoryLink> supportedLinksFromLinks(std::vector<F2NewsStoryLink>& links) const;
    void updateWebview(platform::ui::WebView& webView) const;

    const std::vector<F2NewsStoryLink>& links() const { return links_; }
    // Whether a command text is one this story made a link for.
    bool madeLinkForCommand(const std::string& command) const;

    F2NewsStoryLinkUpdaterComponent(std::vector<F2NewsStoryLink>& links, std::shared_ptr<F2CommandManager> commandManager);

private:
    bool opensInStack(const std::string& command) const;

    std::shared_ptr<F2CommandManager> commandManager_;
    std::vector<F2NewsStoryLink> links_;
};
