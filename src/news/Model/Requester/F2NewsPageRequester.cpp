/*
 * Fetches one news page by its ticl and builds a page from the reply: header texts first, then the
 * sections, each with its headlines. Parsing happens before the move to the main thread, where
 * success or failure is called. The parsing methods need only the headline factory, which is why
 * the callback can work without the requester that started it.
 */
#include "src/news/Model/Requester/F2NewsPageRequester.h"

#include "platform/foundation/Value.h"
#include "src/news/API/F2NewsPageRequest.h"

namespace {

std::string pageRequesterText(const platform::Value& value) {
    const std::string* text = value.string();
    return text ? *text : std::string();
}

}  // namespace

std::shared_ptr<F2NewsPageRequester> F2NewsPageRequester::create(std::shared_ptr<F2DataRequester> dataRequester,
                                                                  F2NewsHeadlinesFromStories articleInfoFactory) {
    return std::make_shared<F2NewsPageRequester>(std::move(dataRequester), std::move(articleInfoFactory));
}

F2NewsPageRequester::F2NewsPageRequester(std::shared_ptr<F2DataRequester> dataRequester,
                                         F2NewsHeadlinesFromStories articleInfoFactory)
    : dataRequester_(std::move(dataRequester)), articleInfoFactory_(std::move(articleInfoFactory)) {}

std::shared_ptr<F2AsyncTask> F2NewsPageRequester::requestNewsPageWithTicl(const std::string& ticl, bool isCustomPage,
                                                                          bool isAutoDownload, bool force, Success success,
                                                                          Failure fail) {
    // An empty page id is refused before a request is built, so nothing is sent.
    if (ticl.empty()) return F2NewsRequestCycle::failAtOnce(platform::Error(kMissingPageIdDomain, -1), fail);
    auto factory = articleInfoFactory_;
    return F2NewsRequestCycle::run(
        dataRequester_, F2NewsPageRequest::create(ticl, isCustomPage, isAutoDownload), force,
        [factory, isCustomPage, success](const platform::Value& reply, platform::Date date, bool fromCache) {
            // A temporary parser stands in for this, which may be gone when the reply arrives. Its
            // data requester is null, which works because newsPageFromDictionary() and what it
            // calls use only the factory; parsing code that touched dataRequester_ would break
            // here.
            F2NewsPageRequester parser(nullptr, factory);
            auto page = parser.newsPageFromDictionary(reply, isCustomPage);
            F2NewsRequestCycle::onMain([success, page = std::move(page), fromCache, date] {
                if (success) success(page, fromCache, date);
            });
        },
        [fail](const std::string&, int code) {
            // The message is dropped and only the code is kept, unlike in the headline requester,
            // where the text can become the domain or the user info.
            platform::Error error(kErrorDomain, code);
            F2NewsRequestCycle::onMain([fail, error] {
                if (fail) fail(error);
            });
        });
}

// Nothing here rejects a reply: texts that are missing come out empty, and without a sections
// array the page has no sections. Success therefore has to cope with a blank page. isCustomPage is
// the caller's own value, not read from the reply.
F2NewsPage F2NewsPageRequester::newsPageFromDictionary(const platform::Value& reply, bool isCustomPage) const {
    const platform::Value& page = reply["TopPageResponse"]["page"];
    F2NewsPage result;
    result.name = pageRequesterText(page["header"]["title"]);
    result.ticl = pageRequesterText(page["header"]["ticl"]);
    result.isCustomPage = isCustomPage;
    if (const auto* sections = page["sections"].arrayPtr()) {
        // Every entry gives a section, in reply order, even when its texts are missing: three
        // entries make three sections.
        for (const auto& section : *sections) result.sections.push_back(newsSectionFromSectionDictionary(section));
    }
    return result;
}

F2NewsSection F2NewsPageRequester::newsSectionFromSectionDictionary(const platform::Value& section) const {
    F2NewsSection result;
    result.name = pageRequesterText(section["title"]);
    result.ticl = pageRequesterText(section["ticl"]);
    result.contentType = pageRequesterText(section["contentType"]);
    // The factory goes in with the raw content value, so the headlines are made by the same
    // factory the requester was created with.
    result.headlines = F2NewsRequestCycle::headlines(articleInfoFactory_, section["content"]);
    return result;
}
