/*
 * Serves message pictures to the page from a process-wide list of what is allowed. The claim test
 * accepts an address only if it is on that list, so allowFile or allowExternal must run before the
 * page asks for the picture. startLoading then reads a local file at once on the calling thread,
 * or fetches from the network on a background queue. Both paths end in answer, which reports to
 * the client unless loading was stopped.
 */
#include "src/mail/ui/reader/F2MessagePictureProtocol.h"

#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/network/UrlTransfer.h"
#include "platform/network/UrlRequest.h"
#include "platform/text/Strings.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

struct Allowed {
    std::mutex mutex;  // guards files, web and caFile
    std::map<std::string, std::filesystem::path> files;
    std::set<std::string> web;
    std::string caFile;
};

// Built on first use and shared by all requests; callers take the mutex before touching its
// members.
Allowed& allowed() {
    static Allowed a;
    return a;
}

std::atomic<std::uint64_t> fileCount{0}, webCount{0};

std::string scheme(const platform::Url& url) { return platform::text::toLower(url.scheme()); }

bool claims(const platform::Url& url) {
    auto& a = allowed();
    std::lock_guard lock(a.mutex);
    const auto s = scheme(url);
    // The text after "cid:" must equal the content id given to allowFile exactly; web addresses
    // are likewise compared as whole strings, with only the scheme's case ignored.
    if (s == "cid") return a.files.count(url.resourceSpecifier()) != 0;
    if (s == "http" || s == "https") return a.web.count(url.string()) != 0;
    return false;
}

}  // namespace

void F2MessagePictureProtocol::registerProtocol() {
    registerClass({kClassName, claims, [](const platform::Url& url, std::shared_ptr<platform::UrlProtocolClient> client) {
                       return std::make_shared<F2MessagePictureProtocol>(url, std::move(client));
                   }});
}

void F2MessagePictureProtocol::unregisterProtocol() { unregisterClass(kClassName); }

bool F2MessagePictureProtocol::allowFile(const std::string& contentId, const std::filesystem::path& path) {
    std::error_code error;
    // Links and ".." are resolved before the comparison, and the resolved path is the one stored.
    // The weak form also accepts a file that does not exist yet.
    const auto file = std::filesystem::weakly_canonical(path, error);
    // The user's documents, or the private documents folder the document downloader writes to.
    const auto inside = [&](const std::filesystem::path& folder) {
        std::error_code e;
        const auto root = std::filesystem::weakly_canonical(folder, e);
        // The comparison goes by path components, not by text. Under /docs, /docs/a/b.png gives
        // "a/b.png" and passes; /docs2/b.png gives "../docs2/b.png" and /docs itself gives ".",
        // and both are refused.
        const auto relative = file.lexically_relative(root);
        return !e && !root.empty() && !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
    };
    if (error || !(inside(platform::DeviceHome::current().documents()) || inside(KXFileManager::preferredDocumentLocation()))) {
        KXLOG_INFO(KXConsoleCategory::MESSAGE, "Refused picture file outside the documents folder");
        return false;
    }
    auto& a = allowed();
    std::lock_guard lock(a.mutex);
    a.files[contentId] = file;
    return true;
}

void F2MessagePictureProtocol::allowExternal(const std::vector<std::string>& urls) {
    auto& a = allowed();
    std::lock_guard lock(a.mutex);
    // The limit applies to each call and counts repeated addresses; further calls add to the set
    // until clearAllowed empties it.
    for (std::size_t i = 0; i < urls.size() && i < kMaxExternalPictures; ++i) a.web.insert(urls[i]);
}

void F2MessagePictureProtocol::clearAllowed() {
    auto& a = allowed();
    std::lock_guard lock(a.mutex);
    // The authorities file is a setting of the process rather than of a message, so it stays.
    a.files.clear();
    a.web.clear();
}

void F2MessagePictureProtocol::setCaFile(std::string caFile) {
    auto& a = allowed();
    std::lock_guard lock(a.mutex);
    a.caFile = std::move(caFile);
}

std::uint64_t F2MessagePictureProtocol::fileRequests() { return fileCount.load(); }
std::uint64_t F2MessagePictureProtocol::webRequests() { return webCount.load(); }

void F2MessagePictureProtocol::answer(const std::optional<platform::Data>& body, const std::string& mimeType) {
    const auto& c = client();
    // A stopped request reports nothing, not even a failure.
    if (!c || stopped_) return;
    if (!body || body->size() > kMaxBytes) {
        // Code 1 means there is no picture, code 2 that it is over the limit. Both loaders already
        // turn an oversized picture into no body, so 2 is left for a file that grew between
        // measuring and reading.
        c->didFail(*this, platform::Error("F2MessagePictureProtocol", body ? 2 : 1));
        return;
    }
    // The client gets response, data and finish in this order, and the picture is kept out of the
    // URL cache.
    c->didReceiveResponse(*this, {request(), mimeType, static_cast<std::int64_t>(body->size()), ""}, platform::UrlCacheStoragePolicy::NotAllowed);
    c->didLoadData(*this, *body);
    c->didFinishLoading(*this);
}

void F2MessagePictureProtocol::startLoading() {
    const auto url = request();
    auto self = std::static_pointer_cast<F2MessagePictureProtocol>(shared_from_this());
    if (scheme(url) == "cid") {
        // Counted before the look-up, so failed requests count as well.
        ++fileCount;
        std::filesystem::path path;
        {
            auto& a = allowed();
            std::lock_guard lock(a.mutex);
            // Looked up again because clearAllowed may have run since the claim; the path then
            // stays empty and the request fails.
            const auto it = a.files.find(url.resourceSpecifier());
            if (it != a.files.end()) path = it->second;
        }
        std::optional<platform::Data> body;
        std::error_code error;
        // On an error file_size returns the largest possible value, so a missing file fails the
        // limit too. An empty file passes and is answered with zero bytes.
        if (!path.empty() && std::filesystem::file_size(path, error) <= kMaxBytes && !error) {
            std::ifstream in(path, std::ios::binary);
            body = platform::Data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        answer(body, "image/*");
        return;
    }
    ++webCount;
    std::string caFile;
    {
        auto& a = allowed();
        std::lock_guard lock(a.mutex);
        // Copied under the lock so that the transfer runs without holding it; a later setCaFile
        // affects later requests only.
        caFile = a.caFile;
    }
    // Capturing self keeps this object alive until the transfer has answered, even if its other
    // owners let go.
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([self, url, caFile] {
        platform::UrlRequest request;
        request.url = url.string();
        request.method = "GET";
        request.timeoutInterval = kTimeout;
        // Straight to the network: the address is this protocol's own, so the connection's
        // protocol look-up would hand it back here. A picture past the size limit stops at once.
        platform::Data body;
        int status = 0;
        bool tooLarge = false;
        platform::UrlTransfer::Hooks hooks;
        hooks.response = [&status](const platform::HttpUrlResponse& head) { status = head.statusCode; };
        hooks.data = [&](const std::uint8_t* bytes, std::size_t size) {
            // Checked before appending, so body never exceeds 5,242,880 bytes: with 5,242,000
            // held, a chunk of 1,000 is dropped and the flag ends the transfer through the
            // cancelled hook.
            if (body.size() + size > kMaxBytes) {
                tooLarge = true;
                return;
            }
            body.insert(body.end(), bytes, bytes + size);
        };
        hooks.cancelled = [&] { return tooLarge || self->stopped_.load(); };
        const auto failure = platform::UrlTransfer::perform(request, caFile, hooks);
        // A server's error page is no picture.
        const bool ok = !failure && !tooLarge && status >= 200 && status < 300;
        self->answer(ok ? std::optional<platform::Data>(std::move(body)) : std::nullopt, "image/*");
    });
}
