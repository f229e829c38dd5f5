/*
 * Streams the body of one HTTP GET to disk through a memory buffer and tells a weakly held
 * delegate how it goes. After `create`, `start` opens a session whose own delegate object forwards
 * response, data and completion to the download. Received bytes gather in `m_tempBuffer`, go to
 * the file when the next block would overflow it, and the remainder is written at completion.
 * `ended_` is the shared gate: once cancel, failure or completion sets it, later session events
 * are ignored. The free functions at the end derive the expected total size from the response
 * headers.
 */
#include "src/uihelpers/core/kxlib/KXURLDownload.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Url.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"

// Defined only here, so although the constructor is public for `make_shared`, code elsewhere
// cannot build the key and has to go through `create`.
struct KXURLDownload::Passkey {};

namespace {

constexpr auto kFileMode = static_cast<std::filesystem::perms>(0600);

}  // namespace

// Hands the session's calls to the download while it lives.
class KXURLDownload::SessionDelegate : public platform::UrlSessionDelegate {
public:
    // The download is held weakly so that a session keeping this object does not keep the download
    // alive; its destructor can then run and cancel the task. The URL is a copy of its own, so a
    // challenge can still be answered after the download has gone.
    explicit SessionDelegate(std::weak_ptr<KXURLDownload> download, std::string url)
        : download_(std::move(download)), url_(std::move(url)) {}
    platform::AuthChallengeDisposition didReceiveChallenge(platform::UrlSession&, platform::UrlSessionTask&,
                                                           const platform::AuthenticationChallenge& challenge) override {
        auto url = platform::Url::parse(url_);
        return TarvoConnectionCertificateValidator::actionForChallenge(challenge, url ? &*url : nullptr);
    }
    void didReceiveResponse(platform::UrlSession&, platform::UrlSessionTask&, const platform::HttpUrlResponse& response) override {
        if (auto d = download_.lock()) d->didReceiveResponse(response);
    }
    void didReceiveData(platform::UrlSession&, platform::UrlSessionTask&, const std::uint8_t* bytes, std::size_t length) override {
        if (auto d = download_.lock()) d->didReceiveData(bytes, length);
    }
    void didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask&, const std::optional<platform::Error>& error) override {
        if (auto d = download_.lock()) d->didCompleteWithError(error);
    }

private:
    std::weak_ptr<KXURLDownload> download_;
    std::string url_;
};

std::shared_ptr<KXURLDownload> KXURLDownload::create(const std::string& url, const std::string& path,
                                                     const std::optional<std::map<std::string, std::string>>& headers) {
    platform::UrlRequest request;
    request.url = url;
    request.method = "GET";
    request.timeoutInterval = 60;
    if (headers) {
        for (const auto& [name, value] : *headers) request.headers.emplace_back(name, value);
    }
    return std::make_shared<KXURLDownload>(Passkey{}, std::move(request), path);
}

KXURLDownload::KXURLDownload(const Passkey&, platform::UrlRequest request, std::string path)
    : request_(std::move(request)), path_(std::move(path)), queue_(platform::dispatch::Queue::main()) {
    // Documents are the user's: a new file is readable by its owner only, whatever the umask.
    if (!std::filesystem::exists(path_)) {
        // O_EXCL makes the call fail if something has appeared at the path since the check above,
        // rather than opening it. The descriptor is closed at once, since the file is opened again
        // below.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<int>(kFileMode));
        if (fd >= 0) ::close(fd);
    }
    // "r+b" neither creates nor cuts the file, so existing content stays until a 200 response
    // arrives. If opening fails the handle is null, and the first write of any bytes then reports
    // EBADF.
    m_fileHandle = std::fopen(path_.c_str(), "r+b");
    m_tempBuffer.reserve(kBufferCapacity);
}

KXURLDownload::~KXURLDownload() {
    if (task_) task_->cancel();
    closeFile();
}

void KXURLDownload::start() {
    // `weak_from_this` needs an owning shared pointer, which does not exist yet inside the
    // constructor; the session is therefore made here.
    auto delegate = std::make_shared<SessionDelegate>(weak_from_this(), request_.url);
    session_ = platform::UrlSession::create(platform::UrlSessionConfiguration{caFile_}, delegate, queue_);
    task_ = session_->uploadTask(request_);
    task_->resume();
}

void KXURLDownload::cancel() {
    // Set before the task is cancelled, so that a completion event caused by the cancelling finds
    // the gate shut and sends no message.
    ended_ = true;
    if (task_) task_->cancel();
}

void KXURLDownload::closeFile() {
    if (m_fileHandle) std::fclose(m_fileHandle);
    m_fileHandle = nullptr;
}

bool KXURLDownload::writeToFile(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0) return true;
    if (!m_fileHandle) {
        errno = EBADF;
        return false;
    }
    return std::fwrite(bytes, 1, length, m_fileHandle) == length;
}

void KXURLDownload::failWithFileError() {
    // Read first, because closing the file or cancelling the task may change errno. EIO stands in
    // when the failed write left no code.
    const int code = errno != 0 ? errno : EIO;
    ended_ = true;
    closeFile();
    m_tempBuffer.clear();
    if (task_) task_->cancel();
    if (auto delegate = delegate_.lock()) {
        delegate->downloadDidFailWithError(
            *this, platform::Error("NSPOSIXErrorDomain", code,
                                   platform::Value::Dictionary{{std::string(platform::Error::kLocalizedDescriptionKey),
                                                                "The downloaded file could not be written."}}));
    }
}

void KXURLDownload::didReceiveResponse(const platform::HttpUrlResponse& response) {
    if (ended_) return;
    if (response.statusCode == 200) {
        m_tempBuffer.clear();
        if (m_fileHandle) {
            // Bytes still in stdio's own buffer must go out before the cut; flushed later, they
            // would land in the emptied file.
            std::fflush(m_fileHandle);
            std::error_code ignored;  // a device that cannot be cut fails at the next write
            std::filesystem::resize_file(path_, 0, ignored);
            // Cutting the file does not move the stream's position. Without the rewind the new
            // body would start at the old offset, behind a gap of zero bytes.
            std::rewind(m_fileHandle);
        }
    }
    if (auto delegate = delegate_.lock()) delegate->downloadDidReceiveResponse(*this, response);
}

void KXURLDownload::didReceiveData(const std::uint8_t* bytes, std::size_t length) {
    if (ended_) return;
    const std::size_t buffered = m_tempBuffer.size();
    // A block that exactly fills the buffer still waits: 30,000 bytes held plus 2,768 makes 32,768
    // and is kept. With 2,769 both parts are written, in order, and the delegate hears of 32,769
    // bytes.
    if (buffered + length <= kBufferCapacity) {
        m_tempBuffer.insert(m_tempBuffer.end(), bytes, bytes + length);
        return;
    }
    errno = 0;
    if (!writeToFile(m_tempBuffer.data(), buffered) || !writeToFile(bytes, length)) {
        failWithFileError();
        return;
    }
    m_tempBuffer.clear();
    if (auto delegate = delegate_.lock()) delegate->downloadDidReceiveDataOfLength(*this, buffered + length);
}

void KXURLDownload::didCompleteWithError(const std::optional<platform::Error>& error) {
    if (ended_) return;
    ended_ = true;
    if (error) {
        // The buffered bytes are not written; the file stays open until the download goes.
        if (auto delegate = delegate_.lock()) delegate->downloadDidFailWithError(*this, *error);
        return;
    }
    errno = 0;
    // fwrite may only have filled stdio's buffer, so a full disk can show up first in the flush;
    // success is reported only after it.
    const bool written = writeToFile(m_tempBuffer.data(), m_tempBuffer.size()) && (!m_fileHandle || std::fflush(m_fileHandle) == 0);
    if (!written) {
        ended_ = false;
        failWithFileError();
        return;
    }
    m_tempBuffer.clear();
    closeFile();
    // The finished document is its owner's only, also in a file that was there before; failing to
    // set that does not fail the download.
    std::error_code ignored;
    std::filesystem::permissions(path_, kFileMode, std::filesystem::perm_options::replace, ignored);
    if (auto delegate = delegate_.lock()) delegate->downloadDidFinish(*this);
}

std::int32_t KXURLDownloadParseTotalFromRange(const std::optional<std::string>& range) {
    if (!range) return -1;
    const std::size_t slash = range->find('/');
    if (slash == std::string::npos) return -1;
    std::size_t i = slash + 1;
    while (i < range->size() && std::isspace(static_cast<unsigned char>((*range)[i]))) ++i;
    std::int64_t value = 0;
    while (i < range->size() && std::isdigit(static_cast<unsigned char>((*range)[i]))) {
        value = value * 10 + ((*range)[i] - '0');
        // Keeps only the low 32 bits, so a digit string of whatever length cannot overflow the
        // 64-bit value: 4294967301 becomes 5.
        if (value > INT32_MAX) value %= (std::int64_t{1} << 32);
        ++i;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

namespace {

// Returns the first field whose name matches without regard to case, since HTTP field names are
// case-insensitive.
std::optional<std::string> header(const platform::HttpUrlResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.allHeaderFields) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::int32_t KXURLDownloadGetTotalFromResponse(const platform::HttpUrlResponse& response) {
    if (response.statusCode == 200) {
        auto length = header(response, "Content-Length");
        if (!length) return 0;
        // The added slash lets the range parser read a plain length: "512" becomes "/512" and
        // gives 512.
        return KXURLDownloadParseTotalFromRange("/" + *length);
    }
    if (response.statusCode == 206) return KXURLDownloadParseTotalFromRange(header(response, "Content-Range"));
    return -1;
}
