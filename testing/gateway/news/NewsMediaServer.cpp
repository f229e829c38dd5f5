#include "testing/gateway/news/NewsMediaServer.h"

#include <json/json.h>
#include <openssl/ssl.h>

#include <cctype>
#include <fstream>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/LoopbackHttpsServer.h"
#include "testing/gateway/TlsListener.h"

namespace testgateway {

namespace {


// Works character by character, so the ampersands it adds are not escaped again: "a&b" becomes
// "a&amp;b". Quotes pass unchanged, so the result fits element text but not attribute values.
std::string newsMediaXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out.push_back(c);
    }
    return out;
}

}  // namespace

// Holds the state and answers the requests; the outer class only forwards to it, taking stateMutex
// where it touches the maps, flags or log.
struct NewsMediaServer::Impl : LoopbackHttpsServer {
    Options options;
    // Filled by start; writeCaFile reads the CA certificate from here.
    TestCertificates certificates;
    // Under stateMutex:
    std::map<std::string, Video> videos;
    std::map<std::string, Multimedia> multimedia;
    // Keyed by decoded video id or embed code alike, so one string used as both shares its fault.
    std::map<std::string, Fault> faults;
    TvFault tvFault = TvFault::None;
    std::vector<Received> received;
    bool noStore = false;

    // Shuts down here rather than leaving it to the base destructor, which runs when the members
    // above are gone and serve no longer resolves to this class.
    ~Impl() override { shutdown(); }

    // Without a delivery URL "formats" stays an empty array, and without an image URL the "image"
    // key is absent.
    static Json::Value videoJson(const Video& video) {
        Json::Value entry(Json::objectValue);
        entry["name"] = video.name;
        entry["formats"] = Json::Value(Json::arrayValue);
        if (!video.deliveryUrl.empty()) {
            Json::Value format(Json::objectValue);
            format["deliveryUrl"] = video.deliveryUrl;
            entry["formats"].append(format);
        }
        if (!video.imageUrl.empty()) entry["image"]["url"] = video.imageUrl;
        Json::Value reply(Json::objectValue);
        reply["result"] = Json::Value(Json::arrayValue);
        reply["result"].append(entry);
        return reply;
    }

    static Json::Value multimediaJson(const Multimedia& media) {
        Json::Value reply(Json::objectValue);
        reply["headline"] = media.headline;
        reply["images"] = Json::Value(Json::arrayValue);
        for (const auto& image : media.images) {
            Json::Value entry(Json::objectValue);
            entry["url"] = image.url;
            entry["width"] = image.width;
            entry["height"] = image.height;
            reply["images"].append(entry);
        }
        reply["iPhoneDeliveryURL"] = media.deliveryUrl;
        return reply;
    }

    // Under no lock: the reply to one request.
    void handle(const std::string& method, Received& entry, int& status, std::string& body, bool& silent) {
        static const std::string kVideoPrefix = "/mobapi/v2/";
        static const std::string kVideoMiddle = "/media/video/";
        static const std::string kEmbedPrefix = "/apps/get_by_embedcode_p?embedcode=";
        // Stays empty for an unregistered id, which gives 404 below unless a fault says otherwise.
        std::optional<Json::Value> known;
        bool isVideo = false;
        // Held to the end of the function, so the lookup, the fault and the log entry belong to
        // one consistent state. The caller must not hold it already.
        std::lock_guard lock(stateMutex);
        if (method == "GET" && (entry.target == "/mobapi/v2/iphone/media/tv/config?region=us" ||
                                entry.target == "/mobapi/v2/ipad/media/tv/config?region=us")) {
            // The prefix "/mobapi/v2/" is 11 characters long, so this cuts out "iphone" or "ipad",
            // in lower case, unlike the video paths.
            entry.deviceType = entry.target.substr(11, entry.target.find('/', 11) - 11);
            status = 200;
            const std::string stream = "https://localhost:" + std::to_string(port()) + kTvStreamPath;
            // Except for NotFound, these faults keep status 200 and vary only the body, or hold it
            // back.
            switch (tvFault) {
                case TvFault::None: body = "{\"result\":{\"liveStream\":{\"name\":\"Live\",\"stream3G\":\"" + stream + "\"}}}"; break;
                case TvFault::EmptyLiveStream: body = "{\"result\":{\"liveStream\":{}}}"; break;
                case TvFault::NoStream3G: body = "{\"result\":{\"liveStream\":{\"name\":\"Live\",\"streamWifi\":\"" + stream + "\"}}}"; break;
                case TvFault::NotJson: body = "<html><body>Service busy</body></html>"; break;
                case TvFault::NotFound: status = 404; break;
                case TvFault::FileStream: body = "{\"result\":{\"liveStream\":{\"stream3G\":\"file:///etc/passwd\"}}}"; break;
                case TvFault::Silence: silent = true; body = "{}"; break;
            }
        } else if (method == "GET" && entry.target == kTvStreamPath) {
            status = 200;
            body.assign(kTvStreamBytes, '\x47');  // MPEG transport packets start with 0x47
        } else if (method != "GET") {
            status = 400;
        } else if (entry.target.rfind(kVideoPrefix, 0) == 0) {
            // For "/mobapi/v2/iPhone/media/video/VID-DEMO-1" the search starts at 11 and finds 17,
            // so the device type is the 6 characters "iPhone" and the id starts at 17 + 13 = 30.
            const auto middle = entry.target.find(kVideoMiddle, kVideoPrefix.size());
            if (middle != std::string::npos) {
                entry.deviceType = entry.target.substr(kVideoPrefix.size(), middle - kVideoPrefix.size());
                entry.id = percentDecode(entry.target.substr(middle + kVideoMiddle.size()));
                // The comparison is case sensitive; any other device type, or a path without the
                // middle part, gets 400 and skips the faults.
                isVideo = entry.deviceType == "iPhone" || entry.deviceType == "iPad";
                if (const auto it = videos.find(entry.id); isVideo && it != videos.end()) known = videoJson(it->second);
            }
            if (!isVideo) status = 400;
        } else if (entry.target.rfind(kEmbedPrefix, 0) == 0) {
            entry.id = percentDecode(entry.target.substr(kEmbedPrefix.size()), true);
            if (const auto it = multimedia.find(entry.id); it != multimedia.end()) known = multimediaJson(it->second);
        } else {
            status = 404;
        }
        // Status 0 means no branch above has decided yet, which leaves well-formed video and embed
        // requests.
        if (status == 0) {
            const auto fault = faults.count(entry.id) ? faults[entry.id] : Fault::None;
            if (fault == Fault::Silence) {
                silent = true;
                status = 200;
                // The subscript operator adds an empty entry for an unregistered id, so there is a
                // body to send after the hold; later requests then find that entry too.
                known = isVideo ? videoJson(videos[entry.id]) : multimediaJson(multimedia[entry.id]);
            }
            // An unregistered id gives 404 only without a fault: NotJson and EmptyResult answer
            // 200 for it.
            if (fault == Fault::NotFound || (!known && fault == Fault::None)) {
                status = 404;
            } else if (fault == Fault::NotJson) {
                status = 200;
                body = "<html><body>Service busy</body></html>";
            } else if (fault == Fault::EmptyResult) {
                status = 200;
                body = "{\"result\":[]}";
            } else {
                status = 200;
                body = GatewayJson::write(*known);
            }
        }
        if (status == 404) body = "<html><body>404 Not Found: " + newsMediaXml(entry.target) + "</body></html>";
        if (status == 400) body = "Bad request";
        entry.status = status;
        // Logged before any hold, so requests() already shows a request whose reply is still
        // waiting.
        received.push_back(entry);
    }

    // Returns true only if the connection can carry another request.
    bool serve(SSL* ssl) override {
        auto head = readHead(ssl, 16384);
        if (!head || !head->complete) return false;
        Received entry;
        entry.target = head->target;
        int status = 0;
        std::string body;
        bool silent = false;
        handle(head->method, entry, status, body, silent);
        if (silent) {
            // Can lock again because handle released the mutex on return. Status and body are
            // already fixed, so setters called during the hold do not change them.
            std::unique_lock lock(stateMutex);
            waitForRelease(lock);
        }
        // A request held until the server stops ends here without a reply.
        if (stopping()) return false;
        bool noStoreNow = false;
        {
            std::lock_guard lock(stateMutex);
            // Read after the hold, so setNoStore still affects a held reply.
            noStoreNow = noStore;
        }
        const bool keep = !clientWaiting();
        std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
        const bool stream = entry.target == kTvStreamPath;
        // The type follows the body's first character: "{" means JSON, and the error pages go out
        // as HTML.
        reply += std::string("Content-Type: ") + (stream ? "video/mp2t" : body.rfind("{", 0) == 0 ? "application/json" : "text/html") + "\r\n";
        if (noStoreNow) reply += "Cache-Control: no-store\r\n";
        // The length must match the body exactly, as a client on a kept connection finds the end
        // of the reply by it.
        reply += "Content-Length: " + std::to_string(body.size()) + (keep ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        reply += body;
        return writeAll(ssl, reply.data(), reply.size()) && keep;
    }
};

std::shared_ptr<NewsMediaServer> NewsMediaServer::create() { return create(Options{}); }

std::shared_ptr<NewsMediaServer> NewsMediaServer::create(Options options) {
    // The maps are filled without the lock because nothing is serving yet.
    auto impl = std::make_shared<Impl>();
    impl->options = std::move(options);
    // Demo data: the video of the demo story and one embed code.
    impl->videos["VID-DEMO-1"] = {"Interview with the chief executive", "https://media.example.test/VID-DEMO-1.m3u8",
                                  "https://media.example.test/VID-DEMO-1.jpg"};
    impl->multimedia["EMBED-DEMO-1"] = {"Markets wrap",
                                        {{"https://media.example.test/wrap-100.jpg", 100, 56},
                                         {"https://media.example.test/wrap-300.jpg", 300, 169},
                                         {"https://media.example.test/wrap-640.jpg", 640, 360}},
                                        "https://media.example.test/wrap.m3u8"};
    return std::make_shared<NewsMediaServer>(std::move(impl));
}

NewsMediaServer::NewsMediaServer(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Impl's destructor shuts down again, so shutdown has to tolerate repeated calls.
NewsMediaServer::~NewsMediaServer() { stop(); }

std::uint16_t NewsMediaServer::start() {
    // Certificates given in the options win; otherwise a set for "localhost", the host name in
    // baseUrl, is generated on each start.
    impl_->certificates = impl_->options.certificates ? *impl_->options.certificates : TestCertificates::generate("localhost");
    impl_->startServing("news media server", impl_->certificates, impl_->options.port);
    return impl_->port();
}

void NewsMediaServer::stop() { impl_->shutdown(); }

std::string NewsMediaServer::baseUrl() const { return "https://localhost:" + std::to_string(impl_->port()); }

void NewsMediaServer::writeCaFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << impl_->certificates.caCertificatePem;
}

// All three service keys get the same base URL, as handle tells the services apart by path. The CA
// file is only named here; writeCaFile has to create it.
void NewsMediaServer::writeNewsConfig(const std::string& path, const std::string& caFile) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
        << "\t<key>tvConfigurationBaseUrl</key>\n\t<string>" << newsMediaXml(baseUrl()) << "</string>\n"
        << "\t<key>videoServiceBaseUrl</key>\n\t<string>" << newsMediaXml(baseUrl()) << "</string>\n"
        << "\t<key>multimediaServiceBaseUrl</key>\n\t<string>" << newsMediaXml(baseUrl()) << "</string>\n"
        << "\t<key>mediaCaFile</key>\n\t<string>" << newsMediaXml(caFile) << "</string>\n"
        << "</dict>\n</plist>\n";
}

void NewsMediaServer::setVideo(const std::string& videoId, Video video) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->videos[videoId] = std::move(video);
}

void NewsMediaServer::setMultimedia(const std::string& embedCode, Multimedia multimedia) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->multimedia[embedCode] = std::move(multimedia);
}

// Use the decoded id, as handle looks it up after percent-decoding. The fault stays until
// replaced; Fault::None restores the normal answer.
void NewsMediaServer::setFault(const std::string& idOrCode, Fault fault) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->faults[idOrCode] = fault;
}

void NewsMediaServer::setTvFault(TvFault fault) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->tvFault = fault;
}

void NewsMediaServer::setNoStore(bool noStore) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->noStore = noStore;
}

void NewsMediaServer::release() { impl_->release(); }

int NewsMediaServer::heldCount() const { return impl_->heldCount(); }

// Returns a copy, so the caller can read it while more requests arrive.
std::vector<NewsMediaServer::Received> NewsMediaServer::requests() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->received;
}

}  // namespace testgateway
