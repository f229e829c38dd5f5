/*
 * Filters a story's links once, at construction, and later turns the survivors into page script
 * statements. The filter first rewrites the caller's links, then copies the usable ones into
 * `links_`, which is what `updateWebview` and `madeLinkForCommand` read; later changes to the
 * caller's list do not reach them. `updateWebview` has to run after the page has loaded and keeps
 * no record, so a second call sends the same statements again.
 */
#include "src/news/ui/story/Component/F2NewsStoryLinkUpdaterComponent.h"

#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/ui/story/Component/F2NewsStoryPageScript.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// An authority is required as well as the scheme, so "http:abc" is refused. The page handler
// applies the same test in `storyPageWebAddress`; if that one were stricter, a link kept here
// would do nothing in the page.
bool storyLinkIsWebAddress(const std::string& address) {
    auto url = platform::Url::parse(address);
    return url && (url->scheme() == "http" || url->scheme() == "https") && url->hasAuthority();
}

}  // namespace

std::shared_ptr<F2NewsStoryLinkUpdaterComponent> F2NewsStoryLinkUpdaterComponent::create(std::vector<F2NewsStoryLink>& links,
                                                                                          std::shared_ptr<F2CommandManager> commandManager) {
    // `links` is forwarded as a reference, so the rewriting done in the constructor reaches the
    // caller's own vector.
    return std::make_shared<F2NewsStoryLinkUpdaterComponent>(links, std::move(commandManager));
}

F2NewsStoryLinkUpdaterComponent::F2NewsStoryLinkUpdaterComponent(std::vector<F2NewsStoryLink>& links,
                                                                 std::shared_ptr<F2CommandManager> commandManager)
    : commandManager_(std::move(commandManager)) {
    // Needs `commandManager_` to be set already, because the filter asks it about function links.
    // With a null manager no story, people or function link is kept.
    links_ = supportedLinksFromLinks(links);
}

void F2NewsStoryLinkUpdaterComponent::preprocessLinks(std::vector<F2NewsStoryLink>& links) {
    for (auto& link : links) {
        if (link.isStoryLink()) {
            // A story link with the id "42" becomes "NSN 42". A missing id leaves "NSN " alone,
            // which the filter then judges like any other command.
            link.makeFunctionLink("NSN " + link.storyLinkAsString().value_or(""));
        } else if (link.isPeopleLink()) {
            link.makeFunctionLink("KXDP " + link.peopleLinkAsString().value_or(""));
        }
    }
}

bool F2NewsStoryLinkUpdaterComponent::opensInStack(const std::string& command) const {
    if (!commandManager_) return false;
    auto parsed = commandManager_->commandWithString(command);
    if (!parsed) return false;
    auto segue = commandManager_->segueForCommandLandingMode(parsed, F2CommandParser::kLandingModeSoft);
    return segue && !segue->requiresDefaultApp();
}

std::vector<F2NewsStoryLink> F2NewsStoryLinkUpdaterComponent::supportedLinksFromLinks(std::vector<F2NewsStoryLink>& links) const {
    // Has to come before the loop: the loop has no branch for story or people links and would drop
    // them.
    preprocessLinks(links);
    std::vector<F2NewsStoryLink> supported;
    for (const auto& link : links) {
        if (link.isFunctionLink()) {
            // The dereference relies on the kind test: a function link is expected to have its
            // text. The same holds for the other kinds, here and in `updateWebview`.
            if (opensInStack(*link.functionLinkAsString())) supported.push_back(link);
        } else if (link.isWebsiteLink()) {
            // Only web addresses become web links: any other scheme in a story stays plain text.
            if (storyLinkIsWebAddress(*link.websiteLinkAsString())) {
                supported.push_back(link);
            } else {
                KXLOG_INFO(KXConsoleCategory::NEWS, "Unsupported link type: %@ in news story", link.contentType);
            }
        } else if (link.isPhotoLink() || link.isVideoLink() || link.isDocumentLink()) {
            // These are kept without a look at their ids; whether the item exists shows only when
            // the link is tapped.
            supported.push_back(link);
        }
    }
    return supported;
}

void F2NewsStoryLinkUpdaterComponent::updateWebview(platform::ui::WebView& webView) const {
    for (const auto& link : links_) {
        std::string statement;
        if (link.isFunctionLink()) {
            statement = F2NewsStoryPageScript::makeLink(link.tagId, *link.functionLinkAsString());
        } else if (link.isWebsiteLink()) {
            statement = F2NewsStoryPageScript::makeWebLink(link.tagId, *link.websiteLinkAsString());
        } else if (link.isPhotoLink()) {
            statement = F2NewsStoryPageScript::makeInlineImageLink(link.tagId, *link.photoLinkAsString());
        } else if (link.isVideoLink()) {
            statement = F2NewsStoryPageScript::makeInlineVideoLink(link.tagId, *link.videoLinkAsString());
        } else if (link.isDocumentLink()) {
            statement = F2NewsStoryPageScript::makeInlineDocumentLink(link.tagId, *link.documentLinkAsString());
        } else {
            // The filter keeps only the five kinds handled above, so this branch matters if a kind
            // is added there without a statement here.
            KXLOG_INFO(KXConsoleCategory::NEWS, "Unsupported link type: %@ in news story", link.contentType);
            continue;
        }
        webView.stringByEvaluatingJavaScript(statement);
    }
}

bool F2NewsStoryLinkUpdaterComponent::madeLinkForCommand(const std::string& command) const {
    for (const auto& link : links_) {
        // Compares the whole text, case included: "NSN 42" does not match "nsn 42". Story and
        // people links count too, as they were turned into function links before being kept.
        if (link.isFunctionLink() && link.functionLinkAsString() == command) return true;
    }
    return false;
}
