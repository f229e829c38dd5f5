/*
 * Lets a caller handle parse results with function objects in place of a delegate class of its
 * own. The caller sets the blocks it cares about and passes the object to
 * F2NewsHeadlineListIdParser::parse, which calls one override, and that forwards the values to its
 * block. The blocks run inside the parse call, so their effects are complete when it returns.
 * Nothing is recorded here between parses.
 */
#pragma once

#include <functional>

#include "src/news/Model/Headlines/F2NewsHeadlineListParserDelegate.h"

// A parser delegate that calls the block of the parsed kind with the parsed values (never the
// parser or the id); a kind without a block is ignored. Reusable for several parses.
class F2NewsHeadlineListIdParserBlockDelegate : public F2NewsHeadlineListParserDelegate {
public:
    // The blocks live as long as this object, so whatever they capture by reference must live
    // until the last parse. Strings arrive by reference and are good for the call only; copy what
    // is to be kept.
    std::function<void(const std::string& ticl, const std::string& contentType)> onNewsSectionBlock;
    std::function<void(const std::string& ticl, bool isCustomPage)> onNewsPageBlock;
    std::function<void(const std::shared_ptr<F2NewsSearchHeadlineListParameters>&)> onSearchHeadlineListParametersBlock;
    // Runs for ids that hold a command and also for article list ids the parser could turn into
    // one. Copying the shared pointer keeps the parameters beyond the call.
    std::function<void(const std::shared_ptr<F2NewsCommandParameters>&)> onCommandParametersBlock;
    std::function<void()> onMyMobileNewsBlock;
    std::function<void()> onBookmarksBlock;
    std::function<void()> onMissedBlock;
    std::function<void()> onRecentlyReadBlock;
    // The range is the number stored in the id, or 1 when it has none.
    std::function<void(std::uint64_t timeRange)> onMostReadBlock;
    // Runs when the parser recognized nothing. A recognized kind whose block is not set does not
    // end up here and passes silently.
    std::function<void()> onErrorBlock;

    void didParseNewsSection(F2NewsHeadlineListIdParser&, const std::string& ticl, const std::string& contentType,
                             const F2NewsHeadlineListId&) override {
        // The test is needed in each override because calling an empty std::function throws
        // std::bad_function_call.
        if (onNewsSectionBlock) onNewsSectionBlock(ticl, contentType);
    }
    void didParseNewsPage(F2NewsHeadlineListIdParser&, const std::string& ticl, bool isCustomPage,
                          const F2NewsHeadlineListId&) override {
        if (onNewsPageBlock) onNewsPageBlock(ticl, isCustomPage);
    }
    void didParseSearchHeadlineListParameters(F2NewsHeadlineListIdParser&,
                                              const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
                                              const F2NewsHeadlineListId&) override {
        if (onSearchHeadlineListParametersBlock) onSearchHeadlineListParametersBlock(parameters);
    }
    void didParseCommandParameters(F2NewsHeadlineListIdParser&, const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                   const F2NewsHeadlineListId&) override {
        if (onCommandParametersBlock) onCommandParametersBlock(parameters);
    }
    void didParseMostRead(F2NewsHeadlineListIdParser&, std::uint64_t timeRange, const F2NewsHeadlineListId&) override {
        if (onMostReadBlock) onMostReadBlock(timeRange);
    }
    void didParseBookmarks(F2NewsHeadlineListIdParser&, const F2NewsHeadlineListId&) override {
        if (onBookmarksBlock) onBookmarksBlock();
    }
    void didParseRecentlyRead(F2NewsHeadlineListIdParser&, const F2NewsHeadlineListId&) override {
        if (onRecentlyReadBlock) onRecentlyReadBlock();
    }
    void didParseMissed(F2NewsHeadlineListIdParser&, const F2NewsHeadlineListId&) override {
        if (onMissedBlock) onMissedBlock();
    }
    void didParseMyMobileNews(F2NewsHeadlineListIdParser&, const F2NewsHeadlineListId&) override {
        if (onMyMobileNewsBlock) onMyMobileNewsBlock();
    }
    void failedToRecognizeHeadlineListId(F2NewsHeadlineListIdParser&, const F2NewsHeadlineListId&) override {
        if (onErrorBlock) onErrorBlock();
    }
};
