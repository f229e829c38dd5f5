#pragma once

#include <memory>
#include <string>

#include "platform/network/UrlProtocol.h"

class F2AsyncTask;
class F2NewsImageFetcher;

// Answers the story pictures that story HTML names on the news service's story-image host
// ("https://<host>/images/<image id>") with the image fetched through the gateway's image
// transaction, for every loader that asks the URL protocol registry (the story web view among
// them). Registered by the news app while it is set up; registration is counted, so one user's
// app going leaves the next one's in force.
class F2NewsStoryImagesURLProtocol : public platform::UrlProtocol {
public:
    static constexpr const char* kClassName = "F2NewsStoryImagesURLProtocol";
    // The deployment setting that names the host.
    static constexpr const char* kHostSettingKey = "NewsStoryImageHost";

    static void registerProtocol();
    static void unregisterProtocol();
    // Whether the protocol claims the address: the story-image host (any letter case), and a
    // path of exactly "/", "images" and an id.
    static bool canInitWithRequest(const platform::Url& url);
    static platform::Url canonicalRequestForRequest(const platform::Url& url) { return url; }
    // The story-image host of the deployment settings (resources/Deployment.plist).
    static std::string storyImageHost();

    F2NewsStoryImagesURLProtocol(platform::Url request, std::shared_ptr<platform::UrlProtocolClient> client);
    ~F2NewsStoryImagesURLProtocol() override;

    void startLoading() override;
    void stopLoading() override;

    const std::shared_ptr<F2AsyncTask>& loadTask() const { return loadTask_; }

private:
    void fail(const platform::Error& error);

    std::shared_ptr<F2NewsImageFetcher> imageFetcher_;
    std::shared_ptr<F2AsyncTask> loadTask_;
};
