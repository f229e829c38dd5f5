/*
 * Receives log uploads, sorts them into categories, keeps them for tests and answers with a
 * scripted status. The handler set by install() runs parseBody(), adds the session's user and
 * device, decrypts general logs, has store() write the files and then appends the upload to the
 * list that uploads() returns. The mutex guards the script, the list and the sequence number; it
 * is held for short copies and never across parsing, decrypting or writing. requestLogs() and
 * requestDeviceInfo() work the other way, pushing a request to the client.
 */
#include "testing/gateway/diagnostics/LogService.h"

#include <openssl/sha.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace fs = std::filesystem;

// Complete in this file alone, so although the constructor is public for make_shared, other files
// cannot create the argument it needs and have to go through install().
struct LogService::Passkey {};

namespace {

// A path component from outside: only letters, digits, '.', '-' and '_', never "." or "..".
std::string safeComponent(const std::string& text) {
    std::string out;
    // Works on at most 80 bytes, one at a time: "a/b" becomes "a_b", and a two-byte UTF-8 letter
    // becomes "__".
    for (char c : text.substr(0, 80)) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        out += ok ? c : '_';
    }
    // An empty component would drop a folder level and a dot name would point elsewhere, so they
    // become "_", "_." and "_..".
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

// Reads fields that are followed by a '|'. The content has no separator after it, so parseBody()
// takes it as the rest of the body.
bool takeField(const std::string& body, std::size_t& at, std::string& out) {
    const std::size_t bar = body.find('|', at);
    if (bar == std::string::npos) return false;
    out = body.substr(at, bar - at);
    at = bar + 1;
    return true;
}

// The first six bytes of the SHA-1 as 12 hex digits, enough to tell contents apart in a file name.
// snprintf ends each pair with a zero byte, hence the thirteenth place.
std::string digestHex(const std::string& content) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(content.data()), content.size(), digest);
    char hex[13];
    for (int i = 0; i < 6; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return std::string(hex, 12);
}

Reply textReply(const std::string& text) { return Reply::ofText(text); }

}  // namespace

LogService::LogService(const Passkey&, std::string logDir)
    : logDir_(std::move(logDir)), decoder_(GeneralLogDecoder::demo()) {}

// For "0|17|iOS|4.2|1|abc|def" the requester is 17, the version "4.2", the log type 1 and the
// content "abc|def".
LogService::Upload LogService::parseBody(const std::string& body) {
    Upload upload;
    std::size_t at = 0;
    std::string field;
    // Stays false until the last field is in, so each early return hands back an unreadable upload
    // holding the fields read so far.
    upload.readable = false;
    if (!takeField(body, at, field)) return upload;
    if (field == "0") {
        upload.ownAccord = false;
        if (!takeField(body, at, field)) return upload;
        try {
            std::size_t used = 0;
            const long value = std::stol(field, &used);
            // stol stops at the first non-digit, so `used` exposes text such as "17x"; long can be
            // wider than 32 bits, so the range is tested before the cast.
            if (used != field.size() || value < INT32_MIN || value > INT32_MAX) return upload;
            upload.requester = static_cast<std::int32_t>(value);
        } catch (const std::exception&) {
            return upload;
        }
    } else if (field != "1") {
        return upload;
    }
    if (!takeField(body, at, upload.clientName) || !takeField(body, at, upload.appVersion)) return upload;
    if (!takeField(body, at, field) || (field != "1" && field != "2" && field != "3")) return upload;
    upload.logType = field[0] - '0';
    if (upload.logType == 2) {
        // Read to move past the field; the value is not compared with the first version.
        std::string appVersionAgain;
        if (!takeField(body, at, upload.deviceType) || !takeField(body, at, upload.deviceModel) ||
            !takeField(body, at, upload.osVersion) || !takeField(body, at, appVersionAgain))
            return upload;
    }
    upload.content = body.substr(at);
    upload.readable = true;
    switch (upload.logType) {
        case 2: upload.category = "crashes"; break;
        case 3: upload.category = "device-info"; break;
        default:
            // A general log has an encrypted envelope right after a frame's '|'; type 1 content
            // without one counts as transport.
            upload.category = upload.content.find("|{\"KXCL\":\"") != std::string::npos ? "general" : "transport";
    }
    return upload;
}

std::shared_ptr<LogService> LogService::install(TestGateway& gateway, std::string logDir) {
    auto service = std::make_shared<LogService>(Passkey{}, std::move(logDir));
    gateway.setServiceHandler(
        kApplicationId, service,
        [](LogService& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            Upload upload = parseBody(request.bodyText());
            upload.user = session.user;
            upload.deviceId = session.deviceId;
            // Without a loaded demo key there is no decoder, and the general log is kept
            // undecrypted.
            if (upload.readable && upload.category == "general" && self.decoder_)
                upload.decrypted = self.decoder_->decode(upload.content);
            Answer answer;
            int otherCode;
            {
                std::lock_guard guard(self.uploadsMutex_);
                answer = self.answer_;
                otherCode = self.otherCode_;
            }
            // Called between the two locked blocks because store() locks the same non-recursive
            // mutex. Storing comes before the list, so once uploads() shows an entry, writing its
            // files has already been attempted.
            if (upload.readable) self.store(upload);
            {
                std::lock_guard guard(self.uploadsMutex_);
                self.uploads_.push_back(upload);
            }
            // Takes precedence over the script: even with Answer::None an unreadable body is
            // answered, and it stays in the list.
            if (!upload.readable) return textReply("1|Unreadable upload");
            switch (answer) {
                case Answer::Accept: return textReply("0|OK");
                case Answer::StopAutoSend: return textReply("-1|Stop sending logs automatically");
                case Answer::StopLogging: return textReply("-2|Stop logging");
                case Answer::Other: return textReply(std::to_string(otherCode) + "|Not now");
                case Answer::None: return std::nullopt;
                case Answer::Unreadable: return textReply("garbage");
                case Answer::ErrorFrame: {
                    Reply reply = textReply("Log service unavailable");
                    reply.requestType = 158;
                    return reply;
                }
            }
            return std::nullopt;
        });
    return service;
}

void LogService::store(Upload& upload) {
    if (logDir_.empty()) return;
    unsigned sequence;
    {
        std::lock_guard guard(uploadsMutex_);
        // Keeps names distinct when the same content arrives twice within one second. The first
        // upload gets 1, and clear() does not reset the count.
        sequence = ++sequence_;
    }
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // UTC, so names do not depend on the machine's time zone.
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const fs::path folder = fs::path(logDir_) / safeComponent(upload.user) / safeComponent(upload.deviceId) /
                            safeComponent(upload.category);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that cannot be made costs the files alone; the upload is still listed and answered.
    if (ec) return;
    const std::string identifier =
        std::string(stamp) + "-" + std::to_string(sequence) + "-" + digestHex(upload.content);
    std::ofstream(folder / (identifier + ".log"), std::ios::binary) << upload.content;
    if (upload.decrypted)
        std::ofstream(folder / (identifier + ".readable.log"), std::ios::binary)
            << GeneralLogDecoder::readable(*upload.decrypted);
}

// Both values change under one lock, so the handler never pairs a new answer with an old code. The
// setting holds until the next call, and the code matters for Answer::Other alone.
void LogService::setAnswer(Answer answer, int otherCode) {
    std::lock_guard guard(uploadsMutex_);
    answer_ = answer;
    otherCode_ = otherCode;
}

std::vector<LogService::Upload> LogService::uploads() const {
    std::lock_guard guard(uploadsMutex_);
    return uploads_;
}

void LogService::clear() {
    std::lock_guard guard(uploadsMutex_);
    uploads_.clear();
}

void LogService::requestLogs(TestGateway& gateway, std::int32_t requester) {
    const std::string text = std::to_string(requester);
    // The constant is negative, so sendPush() gets 109; requester 42 travels as the two characters
    // "42".
    gateway.sendPush(0, -kSendLogsPush, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void LogService::requestDeviceInfo(TestGateway& gateway, std::int32_t requester) {
    const std::string text = std::to_string(requester);
    gateway.sendPush(0, -kSendInfoPush, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace testgateway
