/*
 * Requests one section and turns its reply into an F2NewsSection. The criterion is checked first,
 * then the request goes through F2NewsRequestCycle; the reply is parsed where it arrives and the
 * finished section is passed to the main thread. The callbacks hold copies and not the requester,
 * so they don't depend on it staying alive.
 */
#include "src/news/Model/Requester/F2NewsSectionRequester.h"

#include "platform/foundation/Value.h"
#include "src/news/API/F2NewsSectionRequest.h"

std::shared_ptr<F2NewsSectionRequester> F2NewsSectionRequester::create(std::shared_ptr<F2DataRequester> dataRequester,
                                                                       F2NewsHeadlinesFromStories articleInfoFactory) {
    return std::make_shared<F2NewsSectionRequester>(std::move(dataRequester), std::move(articleInfoFactory));
}

F2NewsSectionRequester::F2NewsSectionRequester(std::shared_ptr<F2DataRequester> dataRequester,
                                               F2NewsHeadlinesFromStories articleInfoFactory)
    : dataRequester_(std::move(dataRequester)), articleInfoFactory_(std::move(articleInfoFactory)) {}

std::shared_ptr<F2AsyncTask> F2NewsSectionRequester::requestNewsSectionWithCriterion(const F2NewsSectionCriterion& criterion,
                                                                                     bool isAutoDownload, bool force,
                                                                                     Success success, Failure fail) {
    // Tested before the content type, so a criterion lacking both reports the page id.
    if (criterion.ticl.empty()) return F2NewsRequestCycle::failAtOnce(platform::Error(kMissingPageIdDomain, -1), fail);
    if (criterion.contentType.empty()) {
        return F2NewsRequestCycle::failAtOnce(platform::Error(kMissingContentTypeDomain, -1), fail);
    }
    auto factory = articleInfoFactory_;
    return F2NewsRequestCycle::run(
        dataRequester_, F2NewsSectionRequest::create(criterion, isAutoDownload), force,
        [factory, criterion, success](const platform::Value& reply, platform::Date date, bool fromCache) {
            // Parsing reads just the factory, so a local parser without a data requester will do
            // and this need not be captured.
            F2NewsSectionRequester parser(nullptr, factory);
            auto section = parser.newsSectionFromDictionary(reply, criterion);
            F2NewsRequestCycle::onMain([success, section = std::move(section), fromCache, date] {
                if (success) success(section, fromCache, date);
            });
        },
        [fail](const std::string&, int code) {
            // The requester's message is dropped; callers get the fixed domain and the original
            // code.
            platform::Error error(kErrorDomain, code);
            F2NewsRequestCycle::onMain([fail, error] {
                if (fail) fail(error);
            });
        });
}

F2NewsSection F2NewsSectionRequester::newsSectionFromDictionary(const platform::Value& reply,
                                                                const F2NewsSectionCriterion& criterion) const {
    F2NewsSection result;
    // These three come from the criterion, not the reply, so they are set even when the reply
    // holds no content.
    result.name = criterion.name;
    result.ticl = criterion.ticl;
    result.contentType = criterion.contentType;
    const platform::Value& content = reply["SectionResponse"]["content"];
    // Stories are read from the first content element and later ones are ignored. Without an
    // array, or with an empty one, the section is still delivered as a success, its headlines left
    // as constructed.
    if (const auto* array = content.arrayPtr(); array && !array->empty()) {
        result.headlines = F2NewsRequestCycle::headlines(articleInfoFactory_, array->front());
    }
    return result;
}
