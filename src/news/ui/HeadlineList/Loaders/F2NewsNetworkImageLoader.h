#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsURLRequester;
namespace platform::ui {
class Image;
}

// Pictures that live at a plain web address (video thumbnails), through the news URL requester
// and its cache. Data that is no picture fails with "F2NewsNetworkImageLoader: not an image"; a
// failed request goes to `fail` unchanged. Answers come on the main thread.
class F2NewsNetworkImageLoader {
public:
    static constexpr const char* kNotAnImageDomain = "F2NewsNetworkImageLoader: not an image";
    using Success = std::function<void(const std::shared_ptr<platform::ui::Image>& image)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsNetworkImageLoader> create(std::shared_ptr<F2NewsURLRequester> urlRequester);
    explicit F2NewsNetworkImageLoader(std::shared_ptr<F2NewsURLRequester> urlRequester) : m_urlRequester(std::move(urlRequester)) {}

    const std::shared_ptr<F2NewsURLRequester>& urlRequester() const { return m_urlRequester; }
    // None without a requester (fail is then not called).
    std::shared_ptr<F2AsyncTask> loadImageFromUrl(const std::string& url, Success success, Failure fail);

private:
    std::shared_ptr<F2NewsURLRequester> m_urlRequester;
};
