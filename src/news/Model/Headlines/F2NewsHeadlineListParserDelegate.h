/*
 * Callback interface that turns the outcome of parsing a headline list id into one typed call, so
 * a receiver can branch on the kind of list without taking the id apart itself. Kinds that need
 * more than the id also get a ticl, parameters or a time range. Failure arrives as a callback of
 * its own, not as a return value or an error. The callbacks are pure virtual, so a kind added here
 * must be implemented in each concrete receiver before it compiles.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class F2NewsHeadlineListIdParser;
class F2NewsHeadlineListId;
class F2NewsSearchHeadlineListParameters;
class F2NewsCommandParameters;

// Told which kind of list a headline list id names, with the parameters the fetchers need:
// exactly one call per parse.
class F2NewsHeadlineListParserDelegate {
public:
    virtual ~F2NewsHeadlineListParserDelegate() = default;
    virtual void didParseNewsSection(F2NewsHeadlineListIdParser& parser, const std::string& ticl,
                                     const std::string& contentType, const F2NewsHeadlineListId& id) = 0;
    virtual void didParseNewsPage(F2NewsHeadlineListIdParser& parser, const std::string& ticl, bool isCustomPage,
                                  const F2NewsHeadlineListId& id) = 0;
    // The parameters are shared, so a receiver may keep the pointer after the call; the parser and
    // the id are plain references and pass no ownership.
    virtual void didParseSearchHeadlineListParameters(F2NewsHeadlineListIdParser& parser,
                                                      const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
                                                      const F2NewsHeadlineListId& id) = 0;
    virtual void didParseCommandParameters(F2NewsHeadlineListIdParser& parser,
                                           const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                           const F2NewsHeadlineListId& id) = 0;
    // The range is a most-read time range (0 one hour ... 5 one year).
    virtual void didParseMostRead(F2NewsHeadlineListIdParser& parser, std::uint64_t timeRange, const F2NewsHeadlineListId& id) = 0;
    virtual void didParseBookmarks(F2NewsHeadlineListIdParser& parser, const F2NewsHeadlineListId& id) = 0;
    virtual void didParseRecentlyRead(F2NewsHeadlineListIdParser& parser, const F2NewsHeadlineListId& id) = 0;
    virtual void didParseMissed(F2NewsHeadlineListIdParser& parser, const F2NewsHeadlineListId& id) = 0;
    virtual void didParseMyMobileNews(F2NewsHeadlineListIdParser& parser, const F2NewsHeadlineListId& id) = 0;
    virtual void failedToRecognizeHeadlineListId(F2NewsHeadlineListIdParser& parser, const F2NewsHeadlineListId& id) = 0;
};
