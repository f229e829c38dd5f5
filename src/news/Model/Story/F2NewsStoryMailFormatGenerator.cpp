/*
 * Turns a story into mail HTML by passing one string through a chain of replacements, each taking
 * the text and returning the new one. generateMailFormtHTMLFromNewsStory sets the order: links and
 * headline, then the time, then the removals, and the closing link last. All steps but that last
 * one go through replaceContentsOfString, which hands back its input when the regex engine throws,
 * so a skipped step loses no text.
 */
#include "src/news/Model/Story/F2NewsStoryMailFormatGenerator.h"

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/Story/F2NewsStoryPlainTextPage.h"
#include "src/news/Model/URL/F2NewsURLGenerator.h"

namespace {

// An address inside a single-quoted href value.
std::string mailFormAttribute(const std::string& text) {
    // One pass over the input, so the ampersand of an entity just written is not escaped again:
    // a&b'c becomes a&amp;b&#39;c. The apostrophe matters most, as it would end the single-quoted
    // value.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '\'': out += "&#39;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string F2NewsStoryMailFormatGenerator::replaceContentsOfString(std::string html, std::string_view pattern,
                                                                    std::string_view replacementTemplate) {
    try {
        auto regex = platform::text::Regex::create(pattern, platform::text::Regex::Options::dotAll);
        regex->setWorkLimit(kRegexWorkLimit);
        // html is passed without being moved, so the handler below still has the whole text to
        // return.
        return regex->replaceAll(html, replacementTemplate);
    } catch (const platform::text::RegexError& e) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Story mail form step skipped: %s", e.what());
        return html;
    }
}

std::string F2NewsStoryMailFormatGenerator::replaceLinkWithURIInHTMLString(const std::string& tagId, const std::string& uri,
                                                                          std::string html) {
    // The tag id is escaped so that a dot or bracket in it matches only itself. The three groups
    // are the opening tag, the content and the closing tag; either kind of quote is accepted
    // around the id.
    const std::string pattern = "(<span.*?id\\s?=\\s?['\"]" + platform::text::Regex::escapedPattern(tagId) + "['\"].*?>)(.+?)(</span>)";
    // Two escapes, in this order: first for the HTML attribute, then for the template, where a
    // dollar sign in the address would otherwise be read as a group reference.
    const std::string replacement = "$1<a href='" + platform::text::Regex::escapedTemplate(mailFormAttribute(uri)) + "'>$2</a>$3";
    return replaceContentsOfString(std::move(html), pattern, replacement);
}

std::string F2NewsStoryMailFormatGenerator::replaceLinksWithURIsInHTMLString(const F2NewsStory& story, std::string html) {
    if (html.empty()) return {};
    const auto generator = F2NewsURLGenerator::urlGenerator();
    for (const auto& link : story.links) {
        // This test comes first because the command string is dereferenced unchecked on the next
        // line.
        if (!link.isFunctionLink()) continue;
        auto uri = generator->urlFromCommandString(*link.functionLinkAsString());
        // A command without a news address leaves its span as it was, with no link.
        if (!uri) continue;
        html = replaceLinkWithURIInHTMLString(link.tagId, uri->string(), std::move(html));
    }
    return html;
}

std::string F2NewsStoryMailFormatGenerator::wrapHeadlineWithStoryLinkInHTMLString(const std::string& storyUri, std::string html) {
    const std::string open = "<a href='" + mailFormAttribute(storyUri) + "'>";
    // Only the opening anchor is escaped for the template; the group references must stay outside
    // it to keep their meaning.
    return replaceContentsOfString(std::move(html), "(<p.*?class\\s?=\\s?['\"]storyHeadline['\"].*?>)(.+?)(</p>)",
                                   "$1" + platform::text::Regex::escapedTemplate(open) + "$2</a>$3");
}

std::string F2NewsStoryMailFormatGenerator::includeTimestampInHTMLString(const std::string& timestamp, std::string html) {
    // The second group is left out of the template, so the timestamp takes the place of whatever
    // the div held.
    return replaceContentsOfString(std::move(html), "(<div.*?class\\s?=\\s?['\"]storyTimestamp['\"].*?>)(.+?)(</div>)",
                                   "$1" + platform::text::Regex::escapedTemplate(timestamp) + "$3");
}

std::string F2NewsStoryMailFormatGenerator::removeImagesAndVideosInHTMLString(std::string html) {
    // The caption form is tried before the plain closing tag. In an image div holding a picture
    // and a caption div, the match runs through the caption's closing tag to the outer one; with
    // the plain form alone it would stop at the caption's and leave a stray closing tag behind.
    return replaceContentsOfString(std::move(html), "<div class=\"story(Video|Image)\">.*?(<div class=\"storyCaption\">.*?</div>.*?</div>|</div>)",
                                   "");
}

std::string F2NewsStoryMailFormatGenerator::removeCSSLinksInHTMLString(std::string html) {
    return replaceContentsOfString(std::move(html), "<link.*?href\\s?=\\s?['\"].*?\\.css['\"].*?/>", "");
}

std::string F2NewsStoryMailFormatGenerator::removeJavascriptInHTMLString(std::string html) {
    return replaceContentsOfString(std::move(html), "<script.*?(</script>|/>)", "");
}

std::string F2NewsStoryMailFormatGenerator::addLinkInString(const std::string& storyUri, std::string html) {
    const std::string link = "<a href='" + mailFormAttribute(storyUri) + "'>Click here to view story in Kestrolan</a>";
    const std::size_t body = html.find("</body>");
    if (body != std::string::npos) {
        // 7 is the length of "</body>"; the replacement writes the tag back after the link. HTML
        // without that tag, such as an escaped plain body, gets the link at its end.
        html.replace(body, 7, "<br/><br/> <p>" + link + "</p> </body>");
        return html;
    }
    return html + " <br/> <br/> " + link;
}

std::string F2NewsStoryMailFormatGenerator::generateMailFormtHTMLFromNewsStory(const F2NewsStory& story) {
    const std::string storyUri = F2NewsURLGenerator::urlGenerator()->urlForStoryId(story.suid).string();
    // A plain body is text, not markup: it is escaped into a page of its own first.
    std::string html = !story.body.empty() ? story.body
                       : story.plainBody.empty() ? std::string()
                                                 : F2NewsStoryPlainTextPage::htmlFromPlainText(story.plainBody);
    // In an escaped plain body the only tags are the anchors made for its web addresses, so the
    // steps from here to the removals find nothing to change.
    html = replaceLinksWithURIsInHTMLString(story, std::move(html));
    html = wrapHeadlineWithStoryLinkInHTMLString(storyUri, std::move(html));
    const auto& metadata = story.metadata();
    // A story without metadata or a date passes an empty string, which empties the timestamp div
    // instead of leaving its old content.
    html = includeTimestampInHTMLString(metadata ? metadata->publicationDateString().value_or("") : "", std::move(html));
    html = removeImagesAndVideosInHTMLString(std::move(html));
    html = removeCSSLinksInHTMLString(std::move(html));
    html = removeJavascriptInHTMLString(std::move(html));
    return addLinkInString(storyUri, std::move(html));
}
