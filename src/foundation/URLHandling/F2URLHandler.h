#pragma once

namespace platform {
class Url;
}

// Something that can act on a URL of the application's own scheme (or a link in its screens).
// Used on the main thread.
class F2URLHandler {
public:
    virtual ~F2URLHandler() = default;

    // Whether the handler took the URL.
    virtual bool handleURL(const platform::Url& url) = 0;
};
