/*
 * Runs an HTTPS upload server for tests that takes a body in chunks, checks the signed message
 * they add up to and answers by application id. serve reads one request, handle finds or opens its
 * session and appends the chunk, check verifies a complete body, and answer sends the reply and
 * decides whether the connection stays open. Sessions, records and scripted faults are shared
 * between connections and the test under stateMutex. UploadServer itself forwards to Impl; start
 * must run before the endpoint and the certificates mean anything.
 */
#include "testing/gateway/UploadServer.h"

#include <json/json.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/LoopbackHttpsServer.h"
#include "testing/gateway/MicrosessionAuthority.h"

namespace testgateway {

namespace {

// "bytes S-E/T" → (S, E, T); "bytes */T" or "bytes */*" → (-1, -1, T or -1).
struct UploadRange {
    std::int64_t first = -1, last = -1, total = -1;
    // Stays false on each early return of the parser, even when total or first is already filled
    // in, so it has to be tested before the numbers are used.
    bool valid = false;
};

// "bytes 0-99/250" gives first 0, last 99, total 250. Numbers that are missing or too large make
// std::stoll throw, which leaves the range invalid.
UploadRange uploadParseRange(const std::string& text) {
    UploadRange range;
    if (text.rfind("bytes ", 0) != 0) return range;
    const std::string rest = text.substr(6);
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return range;
    const std::string span = rest.substr(0, slash);
    const std::string total = rest.substr(slash + 1);
    try {
        range.total = total == "*" ? -1 : std::stoll(total);
        if (span != "*") {
            const auto dash = span.find('-');
            if (dash == std::string::npos) return range;
            // The text before the first dash cannot hold a minus sign: "-5-9" leaves an empty
            // string here and throws. A valid range with a negative first therefore comes from "*"
            // alone, which handle relies on to recognise a probe.
            range.first = std::stoll(span.substr(0, dash));
            range.last = std::stoll(span.substr(dash + 1));
        }
    } catch (const std::exception&) {
        return range;
    }
    range.valid = true;
    return range;
}

// Returns the raw bytes inside the extension's octet string, with no further DER decoding, or an
// empty string when the certificate lacks the extension. The 1 makes OBJ_txt2obj take dotted
// numbers only, and -1 starts the search at the first extension.
std::string uploadExtension(X509* certificate, const std::string& oid) {
    ASN1_OBJECT* wanted = OBJ_txt2obj(oid.c_str(), 1);
    const int index = wanted ? X509_get_ext_by_OBJ(certificate, wanted, -1) : -1;
    ASN1_OBJECT_free(wanted);
    if (index < 0) return {};
    const ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(X509_get_ext(certificate, index));
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)), static_cast<std::size_t>(ASN1_STRING_length(data)));
}

// Two lowercase digits per byte, high half first: 0xAF becomes "af".
std::string uploadHex(const unsigned char* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

}  // namespace

struct UploadServer::Impl : LoopbackHttpsServer {
    struct Session {
        std::string data;
        // -1 until a chunk whose range matches its body names the total; later chunks must repeat
        // the same number.
        std::int64_t total = -1;
    };

    std::shared_ptr<MicrosessionAuthority> authority;
    Options options;
    // Filled by start, before serving begins; writeCaFile and certificateBase64 read it.
    TestCertificates certificates;

    // Under stateMutex:
    std::map<std::string, Session> sessions;
    // Bodies that passed check and were answered with 200. One that met a scripted final status is
    // not listed.
    std::vector<Completed> done;
    std::vector<Received> received;
    Faults faults;
    int nextSession = 1;

    // Serving has to end here, while the members below the base class still exist and serve still
    // dispatches to Impl; in the base destructor both would be gone.
    ~Impl() override { shutdown(); }

    // Lets holdSkipReplies replies pass, then holds the next holdReplies ones. With 2 and 1, the
    // first two replies go out and the third waits. The skip count is left alone while no hold is
    // asked for.
    void holdIfAsked() {
        std::unique_lock lock(stateMutex);
        if (faults.holdReplies <= 0) return;
        if (faults.holdSkipReplies > 0) {
            --faults.holdSkipReplies;
            return;
        }
        --faults.holdReplies;
        waitForRelease(lock);
    }

    // True when the reply went out and the connection may carry another request. It is kept
    // unless the client asks to close, another client waits, or a drop is scripted (a dropped
    // chunk comes on a connection of its own).
    bool answer(SSL* ssl, int status, const std::map<std::string, std::string>& headers, const std::string& body,
                bool keepWanted) {
        // Comes before clientWaiting is asked, so the decision to keep the connection reflects the
        // moment the reply goes out and not the start of the hold.
        holdIfAsked();
        bool keep = keepWanted && !clientWaiting();
        bool closeKept = false;
        {
            std::lock_guard lock(stateMutex);
            if (faults.dropAfterBytes) keep = false;
            // Used up only by a reply that would have kept its connection. Its head carries no
            // "Connection: close", so the client is not told before closeKeptConnection runs.
            if (keep && faults.closeKeptConnections > 0) {
                --faults.closeKeptConnections;
                closeKept = true;
            }
        }
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
        for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
        head += "Content-Length: " + std::to_string(body.size()) + (keep ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        head += body;
        const bool sent = !stopping() && writeAll(ssl, head.data(), head.size());
        if (sent && closeKept) closeKeptConnection(ssl);
        return sent && keep && !closeKept;
    }

    std::string sessionUrl(const std::string& id, bool http) const {
        return std::string(http ? "http" : "https") + "://localhost:" + std::to_string(port()) + "/upload/session/" + id;
    }

    // One request on the connection; true when it may carry another.
    bool serve(SSL* ssl) override {
        // Bytes of the body that arrived together with the head are in head->rest. Header lookups
        // throughout this file use lowercase names.
        auto head = readHead(ssl, 65536);
        if (!head || !head->complete) return false;
        Received entry;
        entry.target = head->target;
        entry.headers = std::move(head->headers);
        const std::string method = head->method;
        std::int64_t length = 0;
        try {
            // A missing length means an empty body; an unreadable one becomes -1 and closes the
            // connection below without a reply or a record.
            length = entry.headers.count("content-length") ? std::stoll(entry.headers["content-length"]) : 0;
        } catch (const std::exception&) {
            length = -1;
        }
        std::string body = std::move(head->rest);
        char buffer[16384];
        std::optional<std::int64_t> dropAfter;
        {
            std::lock_guard lock(stateMutex);
            // The skip count goes down only for requests with a body while a drop is scripted.
            // With dropSkipChunks 1, the first chunk sees 1 and passes, and the second sees 0 and
            // is dropped.
            if (faults.dropAfterBytes && length > 0 && faults.dropSkipChunks-- <= 0) dropAfter = faults.dropAfterBytes;
        }
        // The limit is 64 MiB, 67108864 bytes, for one request and not for a whole session.
        if (length < 0 || length > (std::int64_t{64} << 20)) return false;
        while (static_cast<std::int64_t>(body.size()) < length) {
            // Tested between reads, so the bytes taken may pass the mark: with a mark of 1000 and
            // 1500 bytes from the first read, the drop comes at 1500. They never reach handle, so
            // the session holds what it held before.
            if (dropAfter && static_cast<std::int64_t>(body.size()) >= *dropAfter) {
                std::lock_guard lock(stateMutex);
                faults.dropAfterBytes.reset();
                entry.reason = "dropped";
                received.push_back(entry);
                return false;  // the connection closes without a reply
            }
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) return false;
            body.append(buffer, static_cast<std::size_t>(n));
        }
        body.resize(static_cast<std::size_t>(length));
        entry.bodyLength = length;

        int status = 0;
        std::map<std::string, std::string> headers;
        std::string replyBody;
        handle(method, entry, body, status, headers, replyBody);
        entry.status = status;
        {
            // Recorded before answer, which may hold the reply, so a test can already see a held
            // request in requests(). handle takes the same mutex and must have returned by now.
            std::lock_guard lock(stateMutex);
            received.push_back(entry);
        }
        const auto connection = entry.headers.find("connection");
        std::string wanted = connection == entry.headers.end() ? std::string() : connection->second;
        // Makes the comparison with "close" ignore case. The unsigned char parameter matters
        // because std::tolower is undefined for negative values other than EOF.
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
        return answer(ssl, status, headers, replyBody, wanted != "close");
    }

    // The caller holds stateMutex. 100 held bytes give "bytes=0-99", and an empty session gets no
    // Range header at all. Under the rangeBeyondTotal fault a total of 500 gives "bytes=0-1499".
    void rangeHeaders(const Session& session, std::map<std::string, std::string>& headers) {
        std::int64_t held = static_cast<std::int64_t>(session.data.size());
        if (faults.rangeBeyondTotal && session.total > 0) held = session.total + 1000;
        if (held > 0) headers["Range"] = "bytes=0-" + std::to_string(held - 1);
    }

    // Under no lock: decides the reply to one request.
    void handle(const std::string& method, Received& entry, const std::string& body, int& status,
                std::map<std::string, std::string>& headers, std::string& replyBody) {
        static const std::string kFresh = "/upload/resumable";
        static const std::string kSessionPrefix = "/upload/session/";
        // Without a content-range header the lookup adds an empty one, which parses as invalid;
        // the recorded entry then shows it too.
        const UploadRange range = uploadParseRange(entry.headers["content-range"]);
        // Held to the end of the method except around check, so the chunk tests and the append see
        // one unchanged session.
        std::unique_lock lock(stateMutex);
        auto refuse = [&](int code, const std::string& reason) {
            status = code;
            entry.reason = reason;
            replyBody = reason;
        };
        if (method != "POST") return refuse(400, "only POST");
        std::string id;
        if (entry.target == kFresh) {
            // This also turns away a probe, whose first is -1, so no session is opened for it.
            if (!range.valid || range.first != 0) return refuse(400, "a fresh upload starts at byte 0");
            id = std::to_string(nextSession++);
            sessions[id] = Session{};
        } else if (entry.target.rfind(kSessionPrefix, 0) == 0) {
            id = entry.target.substr(kSessionPrefix.size());
            if (!sessions.count(id)) return refuse(404, "unknown session");
        } else {
            return refuse(404, "unknown target");
        }
        Session& session = sessions[id];
        // Set before the refusals below, so even a scripted failure of a fresh upload tells the
        // client which session to resume.
        headers["Location"] = sessionUrl(id, faults.locationOnHttp);
        if (!range.valid) return refuse(400, "unreadable Content-Range");
        if (range.first < 0) {  // a probe
            status = 308;
            rangeHeaders(session, headers);
            return;
        }
        // Comes after the probe and before anything is stored: probes do not use up the count, and
        // the held bytes stay as they were for a retry.
        if (faults.failTimes > 0) {
            --faults.failTimes;
            return refuse(faults.failStatus, "scripted failure");
        }
        // For "bytes 0-99/250" the body must have 99 - 0 + 1 = 100 bytes. A total of "*" was read
        // as -1 and is refused here.
        if (range.total <= 0 || range.last - range.first + 1 != static_cast<std::int64_t>(body.size()) ||
            range.last >= range.total)
            return refuse(400, "Content-Range does not match the body");
        if (session.total >= 0 && session.total != range.total) return refuse(400, "total changed");
        session.total = range.total;
        // With 100 bytes held, a chunk starting at 0 or at 150 is discarded and answered with
        // "bytes=0-99". Since accepted chunks start where the data ends and stop before the total,
        // the data cannot outgrow it.
        if (range.first != static_cast<std::int64_t>(session.data.size())) {
            status = 308;  // not where the held bytes end: tell the client where to go on
            rangeHeaders(session, headers);
            return;
        }
        std::string chunk = body;
        // Works once: stores just the front of the chunk, so the Range in the reply shows less
        // than was sent. If this was the last chunk, the session stays incomplete and answers 308.
        if (faults.keepAtMost) {
            chunk.resize(std::min<std::size_t>(chunk.size(), static_cast<std::size_t>(*faults.keepAtMost)));
            faults.keepAtMost.reset();
        }
        // The position counts from the start of this chunk, after any trimming, and not from the
        // start of the upload. The fault stays armed until a chunk is long enough to contain it.
        // Flipping the lowest bit turns 'A' (0x41) into '@' (0x40).
        if (faults.flipByteAt && *faults.flipByteAt < static_cast<std::int64_t>(chunk.size())) {
            chunk[static_cast<std::size_t>(*faults.flipByteAt)] ^= 0x01;
            faults.flipByteAt.reset();
        }
        session.data += chunk;
        if (static_cast<std::int64_t>(session.data.size()) < session.total) {
            status = 308;
            rangeHeaders(session, headers);
            return;
        }
        const std::string raw = session.data;
        // Taken and cleared before the check, so it is spent on this body even when the check
        // fails, and the check's own status then wins.
        const auto finalStatus = faults.finalStatus;
        faults.finalStatus.reset();
        // check locks stateMutex itself for its last step, so it must not be held here. That is
        // why check gets the copy in raw and not the session's data.
        lock.unlock();
        Completed completed;
        completed.sessionId = id;
        completed.rawBody = raw;
        std::string reason;
        int verdict = check(raw, entry.headers, completed, reason);
        lock.lock();
        if (verdict != 200) {
            // The id stays known but holds nothing and has no total, so the client can start over
            // at byte 0 on the same session URL.
            sessions[id] = Session{};  // a failed check starts the session again
            return refuse(verdict, reason);
        }
        // By now the certificate is marked as used and the session still holds all its bytes; the
        // client sees a failure although the body passed.
        if (finalStatus) return refuse(*finalStatus, "scripted final status");
        done.push_back(completed);
        status = 200;
        headers.erase("Location");
        headers["Content-Type"] = "application/json";
        int fileReply = 0;
        // Uploads for other applications do not use up the count.
        if (completed.applicationId == 201 && faults.fileReplyTimes > 0) {
            --faults.fileReplyTimes;
            fileReply = faults.fileReplyKind;
        }
        replyBody = reply(completed, fileReply);
    }

    // The application id is looked at first, the content second: 201 gets the file reply, 306 gets
    // its JSON object echoed, and the rest gets length and digest. A fileReply of 2 answers with
    // text that is not JSON.
    static std::string reply(const Completed& completed, int fileReply) {
        Json::Value answer(Json::objectValue);
        if (completed.applicationId == 201) {
            // The file service: the stored file's node and location, or a scripted refusal.
            if (fileReply == 2) return "<html>busy</html>";
            if (fileReply == 1) {
                answer["rcode"] = 7;
                answer["error"] = "Rejected by policy";
            } else {
                answer["rcode"] = 0;
                answer["node"] = 7;
                answer["fileName"] = std::to_string(completed.uuid) + "/" + completed.sessionId;
            }
            return GatewayJson::write(answer);
        }
        // Content that is not a JSON object falls through to the digest, even for application 306.
        const auto parsed = completed.contentType == "application/json" ? GatewayJson::parse(completed.content) : std::nullopt;
        if (completed.applicationId == 306 && parsed && parsed->isObject()) {
            answer["EchoResponse"] = *parsed;
        } else {
            unsigned char digest[32];
            unsigned int size = 0;
            // Covers the content after its MIME head, since check has already cut the head off.
            EVP_Digest(completed.content.data(), completed.content.size(), digest, &size, EVP_sha256(), nullptr);
            answer["UploadResponse"]["length"] = static_cast<Json::Int64>(completed.content.size());
            answer["UploadResponse"]["sha256"] = uploadHex(digest, size);
        }
        return GatewayJson::write(answer);
    }

    // The checks of a completed body; 200 or the refusal's status with `reason`.
    int check(const std::string& raw, const std::map<std::string, std::string>& httpHeaders, Completed& completed,
              std::string& reason) {
        // EVP_DecodeBlock does not accept line breaks inside the text, so they are taken out
        // first.
        std::string compact;
        for (const char c : raw)
            if (c != '\n' && c != '\r') compact.push_back(c);
        // Four characters give three bytes, with three to spare: 8 characters get a buffer of 9
        // and decode to 6.
        std::string der(compact.size() / 4 * 3 + 3, '\0');
        // Padding is counted as zero bytes, so "TQ==" yields 3 and not 1. The DER parser below
        // takes its length from the structure itself and ignores such a tail.
        const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                                            reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
        if (decoded <= 0 || compact.size() % 4 != 0) {
            reason = "body is not base64";
            return 400;
        }
        // d2i_CMS_ContentInfo moves the pointer it is given, hence a separate variable.
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(der.data());
        CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &bytes, decoded);
        std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> holder(cms, CMS_ContentInfo_free);
        if (!cms || OBJ_obj2nid(CMS_get0_type(cms)) != NID_pkcs7_signed) {
            // Errors left in this thread's OpenSSL queue could be taken for a failure of a later
            // TLS call on it.
            ERR_clear_error();
            reason = "body is not CMS signed data";
            return 400;
        }
        BIO* out = BIO_new(BIO_s_mem());
        // Checks the signature over the embedded content only: CMS_NOVERIFY skips the signer's
        // chain, which the authority judges below, and CMS_BINARY keeps line ends from being
        // translated.
        const bool verified = CMS_verify(cms, nullptr, nullptr, nullptr, out, CMS_NOVERIFY | CMS_BINARY) == 1;
        char* data = nullptr;
        const long contentLength = BIO_get_mem_data(out, &data);
        // The memory belongs to the BIO, so the content is copied out before BIO_free.
        const std::string content = verified && contentLength > 0 ? std::string(data, static_cast<std::size_t>(contentLength)) : "";
        BIO_free(out);
        if (!verified || content.empty()) {
            ERR_clear_error();
            reason = "signature invalid or content missing";
            return 400;
        }
        // Filled in by the successful CMS_verify above. The stack is freed here, but the
        // certificates in it belong to cms and live as long as holder.
        STACK_OF(X509)* signers = CMS_get0_signers(cms);
        X509* signer = signers && sk_X509_num(signers) == 1 ? sk_X509_value(signers, 0) : nullptr;
        std::string signerDer;
        if (signer) {
            unsigned char* encoded = nullptr;
            const int size = i2d_X509(signer, &encoded);
            if (size > 0) signerDer.assign(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(size));
            OPENSSL_free(encoded);
        }
        if (!signer || !authority->chainsToMicrosessionCa(signerDer, reason)) {
            sk_X509_free(signers);
            if (reason.empty()) reason = "no single signer";
            return 403;
        }
        BIGNUM* serial = ASN1_INTEGER_to_BN(X509_get0_serialNumber(signer), nullptr);
        char* hex = BN_bn2hex(serial);
        // BN_bn2hex writes uppercase pairs, so serial 10 reads "0A". issued and markUsed are both
        // asked with this text.
        completed.serialHex = hex;
        OPENSSL_free(hex);
        BN_free(serial);
        const auto& oids = authority->oids();
        completed.microsessionName = uploadExtension(signer, oids.microsessionName);
        const std::string appId = uploadExtension(signer, oids.applicationId);
        sk_X509_free(signers);
        const auto issued = authority->issued(completed.serialHex);
        if (!issued) {
            reason = "certificate not issued here";
            return 403;
        }
        // The MIME head of the content names its type.
        const auto headEnd = content.find("\r\n\r\n");
        // "Content-Type: application/json\r\n\r\n{}" splits into type "application/json" and
        // content "{}". Without a blank line both stay empty, and the kind test below refuses the
        // body.
        const std::string head = content.substr(0, headEnd == std::string::npos ? 0 : headEnd);
        const auto typeAt = head.find("Content-Type: ");
        // 14 is the length of "Content-Type: ". When it is the last head line, no line end is
        // found and the oversized count makes substr run to the end of head.
        completed.contentType = typeAt == std::string::npos ? "" : head.substr(typeAt + 14, head.find("\r\n", typeAt) - typeAt - 14);
        completed.content = headEnd == std::string::npos ? "" : content.substr(headEnd + 4);
        const bool kindMatches =
            (completed.contentType == "application/json" && completed.microsessionName == "MobileSubscriber::AppIdMicrosession") ||
            (completed.contentType == "application/octet-stream" &&
             completed.microsessionName == "MobileSubscriber::BigFileUploadMicrosession");
        // The type must fit the kind of certificate, and the application id inside the certificate
        // must equal the one recorded when it was issued.
        if (!kindMatches || appId != issued->applicationId) {
            reason = "certificate does not match the content";
            return 403;
        }
        try {
            completed.applicationId = std::stoi(appId);
            completed.uuid = issued->uuid;
        } catch (const std::exception&) {
            reason = "application id unreadable";
            return 403;
        }
        // Compared exactly, and against the headers of the request that completed the body; those
        // of earlier chunks are not looked at.
        const std::pair<const char*, const char*> smime[] = {
            {"mime-version", "1.0"},
            {"content-disposition", "attachment; filename=\"smime.p7m\""},
            {"content-type", "application/pkcs7-mime; smime-type=signed-data; name=\"smime.p7m\""},
            {"content-transfer-encoding", "base64"},
        };
        for (const auto& [name, value] : smime) {
            const auto it = httpHeaders.find(name);
            if (it == httpHeaders.end() || it->second != value) {
                reason = std::string("header ") + name + " differs from the S/MIME header";
                return 400;
            }
        }
        std::lock_guard lock(stateMutex);
        // Last of the checks, so a body refused for another reason does not use up its
        // certificate.
        if (!authority->markUsed(completed.serialHex)) {
            reason = "certificate already used";
            return 403;
        }
        return 200;
    }
};

UploadServer::UploadServer(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
UploadServer::~UploadServer() { stop(); }

std::shared_ptr<UploadServer> UploadServer::create(std::shared_ptr<MicrosessionAuthority> authority) {
    return create(std::move(authority), Options{});
}

std::shared_ptr<UploadServer> UploadServer::create(std::shared_ptr<MicrosessionAuthority> authority, Options options) {
    auto impl = std::make_shared<Impl>();
    impl->authority = std::move(authority);
    impl->options = std::move(options);
    return std::make_shared<UploadServer>(std::move(impl));
}

std::uint16_t UploadServer::start() {
    // Set before startServing, which is handed this object. Certificates are generated for
    // "localhost", the host name that endpoint and sessionUrl use.
    impl_->certificates = impl_->options.certificates ? *impl_->options.certificates : TestCertificates::generate("localhost");
    impl_->startServing("upload server", impl_->certificates, impl_->options.port);
    return impl_->port();
}

void UploadServer::stop() { impl_->shutdown(); }

// The base address; handle accepts "/resumable" and "/session/<id>" beneath it.
std::string UploadServer::endpoint() const { return "https://localhost:" + std::to_string(impl_->port()) + "/upload"; }

void UploadServer::writeCaFile(const std::string& path) const {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << impl_->certificates.caCertificatePem;
}

std::string UploadServer::certificateBase64() const { return impl_->certificates.certificateBase64(); }

// Replaces the whole set, so counters left over from earlier faults are gone.
void UploadServer::setFaults(Faults faults) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->faults = std::move(faults);
}

void UploadServer::release() { impl_->release(); }

int UploadServer::heldCount() const { return impl_->heldCount(); }

int UploadServer::connectionsAccepted() const { return impl_->connectionsAccepted(); }

int UploadServer::keptConnectionsClosed() const { return impl_->keptConnectionsClosed(); }

std::vector<UploadServer::Completed> UploadServer::completed() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->done;
}

std::vector<UploadServer::Received> UploadServer::requests() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->received;
}

// -1 means an unknown session, while 0 is one that is new or was emptied by a failed check. A
// finished upload still reports its full size, as its data is kept.
std::int64_t UploadServer::heldBytes(const std::string& sessionId) const {
    std::lock_guard lock(impl_->stateMutex);
    const auto it = impl_->sessions.find(sessionId);
    return it == impl_->sessions.end() ? -1 : static_cast<std::int64_t>(it->second.data.size());
}

}  // namespace testgateway
