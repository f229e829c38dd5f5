#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/news/Model/NewsEntities/F2NewsStoryAttachment.h"
#include "src/news/Model/NewsEntities/F2NewsStoryImage.h"
#include "src/news/Model/NewsEntities/F2NewsStoryLink.h"
#include "src/news/Model/NewsEntities/F2NewsStoryVideo.h"
#include "src/news/Model/NewsEntities/F2NewsStoryWireClassAttributes.h"

class F2AsyncTask;
class F2DataRequester;
class F2NewsStory;
class F2NewsStoryMetadata;

// Fetches one story through the data requester: a copy younger than 5 days unless forced, else
// the story service, with the copy (7 days) as the fallback. The reply is parsed on the
// background thread; the caller's blocks run on the main thread. Cancelling the returned task
// before the reply arrives drops both blocks (the reply is still kept offline).
class F2NewsStoryRequester : public std::enable_shared_from_this<F2NewsStoryRequester> {
public:
    static constexpr double kStaleTimeSeconds = 432000.0;

    using Success = std::function<void(const std::shared_ptr<F2NewsStory>& story, bool fromCache, platform::Date date)>;
    // Always an error: the domain is the data requester's message (empty when it gave none), the
    // code its fail code.
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsStoryRequester> create(std::shared_ptr<F2DataRequester> dataRequester);
    explicit F2NewsStoryRequester(std::shared_ptr<F2DataRequester> dataRequester);

    std::shared_ptr<F2AsyncTask> requestStoryForSuid(const std::string& suid, bool force, bool isAutoDownload,
                                                     Success success, Failure fail);

    // The story of a "getStoryResponse" reply; members that are missing or of another type leave
    // their field empty.
    static std::shared_ptr<F2NewsStory> newsStoryFromResponseDictionary(const platform::Value& response,
                                                                        const std::string& suid);
    static std::vector<F2NewsStoryLink> newsLinksFromLinksArray(const platform::Value& links);
    static std::vector<F2NewsStoryImage> newsImagesFromImageArray(const platform::Value& images);
    static std::vector<F2NewsStoryAttachment> newsAttachmentsFromAttachmentsArray(const platform::Value& attachments);
    static std::vector<F2NewsStoryVideo> newsVideosFromVideosArray(const platform::Value& videos);
    static std::shared_ptr<F2NewsStoryMetadata> newsMetadataFromMetadataDictionary(const platform::Value& metadata);
    static F2NewsStoryWireClassAttributes newsWireClassAttributesFromWireClassAttributesDictionary(
        const platform::Value& attributes);

    const std::shared_ptr<F2DataRequester>& dataRequester() const { return dataRequester_; }

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
};
