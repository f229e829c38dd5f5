#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestCertificates.h"

namespace testgateway {

// The media services of the news stories on loopback HTTPS (see docs/news.md):
//   GET /mobapi/v2/<iPhone|iPad>/media/video/<percent-encoded id>  a video description
//   GET /apps/get_by_embedcode_p?embedcode=<percent-encoded code>   a multimedia embed code
//   GET /mobapi/v2/<iphone|ipad>/media/tv/config?region=us          the TV stream's configuration,
//       "result" . "liveStream" . "stream3G" naming the stream below (scriptable: setTvFault)
//   GET /media/tv/live.ts                                            the stream: 48 KiB, then the end
// Unknown ids and codes answer 404 with a body. Each id or code can be scripted to fail: 404 with
// a body, a body that is no JSON, an empty "result", or silence until release(). Replies may say
// "Cache-Control: no-store". One connection at a time, kept while no other client waits.
class NewsMediaServer {
public:
    struct Options {
        std::optional<TestCertificates> certificates{};  // default: made at start for "localhost"
        std::uint16_t port = 0;                           // 0: any free port
    };

    enum class Fault { None, NotFound, NotJson, EmptyResult, Silence };
    enum class TvFault { None, EmptyLiveStream, NoStream3G, NotJson, NotFound, Silence, FileStream };
    static constexpr const char* kTvStreamPath = "/media/tv/live.ts";
    static constexpr std::size_t kTvStreamBytes = 48 * 1024;

    struct Video {
        std::string name;
        std::string deliveryUrl;  // empty: "formats" is an empty array
        std::string imageUrl;     // empty: no "image"
    };
    struct Image {
        std::string url;
        int width = 0;
        int height = 0;
    };
    struct Multimedia {
        std::string headline;
        std::vector<Image> images;
        std::string deliveryUrl;
    };
    struct Received {
        std::string target;
        std::string deviceType;  // of a video request
        std::string id;          // the decoded video id or embed code
        int status = 0;
    };

    static std::shared_ptr<NewsMediaServer> create();
    static std::shared_ptr<NewsMediaServer> create(Options options);
    ~NewsMediaServer();

    std::uint16_t start();
    void stop();
    // "https://localhost:<port>": the base URL of both services.
    std::string baseUrl() const;
    void writeCaFile(const std::string& path) const;
    // The client's media settings (both base URLs, the CA file) as a property list for
    // kxa --news-config.
    void writeNewsConfig(const std::string& path, const std::string& caFile) const;

    void setVideo(const std::string& videoId, Video video);
    void setMultimedia(const std::string& embedCode, Multimedia multimedia);
    // For a video id or an embed code; Fault::None clears it.
    void setFault(const std::string& idOrCode, Fault fault);
    void setNoStore(bool noStore);
    // The next TV configurations' answer; TvFault::None answers the demo one.
    void setTvFault(TvFault fault);
    void release();
    int heldCount() const;
    std::vector<Received> requests() const;

    struct Impl;
    explicit NewsMediaServer(std::shared_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace testgateway
