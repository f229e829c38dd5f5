#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class F2NewsStoryParser;

// Hears the outcome of a parser's script test, on the background queue it ran on.
class F2NewsStoryParserObserver {
public:
    virtual ~F2NewsStoryParserObserver() = default;
    virtual void didFinishParsing(F2NewsStoryParser& parser) = 0;
    // Optional: the page could not be tested (no document, or too large to parse).
    virtual void errorInParsing(F2NewsStoryParser& parser, const std::string& message) {
        (void)parser;
        (void)message;
    }
};

// Tests, off the main thread, whether a prepared story page includes the story script (a
// `script` whose `src` contains "kx_news_story.js"); only such a page gets the font size control.
// Pages above kMaxPageBytes are not parsed: the observer hears errorInParsing at once.
class F2NewsStoryParser : public std::enable_shared_from_this<F2NewsStoryParser> {
public:
    static constexpr std::size_t kMaxPageBytes = 8u * 1024u * 1024u;

    static std::shared_ptr<F2NewsStoryParser> create();

    void setObserver(std::weak_ptr<F2NewsStoryParserObserver> observer) { observer_ = std::move(observer); }
    std::shared_ptr<F2NewsStoryParserObserver> observer() const { return observer_.lock(); }
    bool hasKestrolanJavascript() const { return hasKestrolanJavascript_; }

    // Runs the test on the global queue of default priority; the parser and the bytes are held
    // until it ends.
    void parseHtmlData(platform::Data html);
    // The test itself, on the calling thread (the queue's block runs it).
    void parseNow(const platform::Data& html);

private:
    std::weak_ptr<F2NewsStoryParserObserver> observer_;
    std::atomic<bool> hasKestrolanJavascript_{false};
};
