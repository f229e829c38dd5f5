/*
 * Parses a story page on a background queue, looks for the story script with an XPath query and
 * reports the outcome to a weakly held observer.
 */
#include "src/news/ui/story/Component/F2NewsStoryParser.h"

#include <libxml/HTMLparser.h>

#include <climits>

#include "platform/dispatch/Queue.h"
#include "src/uihelpers/xml/XMLUtilities.h"

std::shared_ptr<F2NewsStoryParser> F2NewsStoryParser::create() { return std::make_shared<F2NewsStoryParser>(); }

void F2NewsStoryParser::parseHtmlData(platform::Data html) {
    auto self = shared_from_this();
    // The shared pointer lets the block be copied without copying the page, and self keeps the
    // parser alive until the block has run.
    platform::dispatch::Queue::global()->async([self, bytes = std::make_shared<platform::Data>(std::move(html))] { self->parseNow(*bytes); });
}

void F2NewsStoryParser::parseNow(const platform::Data& html) {
    // A page beyond any story the service sends is not handed to the parser at all.
    if (html.size() > kMaxPageBytes) {
        if (auto o = observer()) o->errorInParsing(*this, "Unable to parse HTML");
        return;
    }
    xmlDocPtr document = nullptr;
    if (!html.empty()) {
        // The size limit checked above keeps the cast to int in range. Recovery mode still yields
        // a tree for malformed HTML.
        document = htmlReadMemory(reinterpret_cast<const char*>(html.data()), static_cast<int>(html.size()), "", nullptr,
                                  HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    }
    if (!document) {
        if (auto o = observer()) o->errorInParsing(*this, "Unable to parse HTML");
        return;
    }
    platform::Value matches = XMLUtilities::XPathQueryForDoc(document, "//script[contains(@src,'kx_news_story.js')]");
    xmlFreeDoc(document);
    // Stored before the observer is called, so that didFinishParsing can read the new result.
    hasKestrolanJavascript_ = matches.isArray() && !matches.asArray().empty();
    if (auto o = observer()) o->didFinishParsing(*this);
}
