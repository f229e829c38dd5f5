#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/diagnostics/GeneralLogDecoder.h"

namespace testgateway {

class TestGateway;

// The demo log service (application 160). An upload's body is '|'-separated:
//     "1" | appVersion... for an upload of the client's own accord, "0" | requester | ... for one
//     that answers a push; then "iOS", the app version, the log type (1 log, 2 crash, 3 device
//     description), for type 2 the device type, model, OS version and app version again, and
//     finally the content (everything after the last field, separators included).
// Every upload is kept in memory; with a log folder also as a file
//     <dir>/<user>/<device id>/<category>/<identifier>.log
// (category "transport", "general", "crashes" or "device-info"; identifier: the time of arrival
// and a digest of the content), and a general log also decrypted beside it (".readable.log").
// The reply is "<status>|<message>"; the answer can be scripted.
class LogService : public std::enable_shared_from_this<LogService> {
public:
    static constexpr std::int32_t kApplicationId = 160;
    static constexpr std::int32_t kSendInfoPush = -786;
    static constexpr std::int32_t kSendLogsPush = -109;

    enum class Answer {
        Accept,          // "0|OK"
        StopAutoSend,    // "-1|..."
        StopLogging,     // "-2|..."
        Other,           // "<otherCode>|..."
        None,            // no reply at all
        Unreadable,      // a reply without a separator
        ErrorFrame,      // a gateway error notice instead of a reply
    };

    struct Upload {
        std::string user;
        std::string deviceId;
        bool ownAccord = true;       // field 1 was "1"
        std::int32_t requester = -1;
        std::string clientName;
        std::string appVersion;
        int logType = 0;
        std::string deviceType, deviceModel, osVersion;
        std::string category;        // transport, general, crashes, device-info
        std::string content;
        std::optional<GeneralLogDecoder::Result> decrypted;  // general logs
        bool readable = true;        // the body had every field
    };

    // `logDir` empty: uploads are kept in memory only.
    static std::shared_ptr<LogService> install(TestGateway& gateway, std::string logDir = {});

    void setAnswer(Answer answer, int otherCode = 5);
    std::vector<Upload> uploads() const;
    void clear();

    // Pushes -109 (send every log) or -786 (send the device description) to the newest session,
    // with the requester id as decimal text.
    static void requestLogs(TestGateway& gateway, std::int32_t requester);
    static void requestDeviceInfo(TestGateway& gateway, std::int32_t requester);

    // Parses an upload body (public for the fuzz target and tests).
    static Upload parseBody(const std::string& body);

    struct Passkey;
    LogService(const Passkey&, std::string logDir);

private:
    void store(Upload& upload);

    const std::string logDir_;
    std::optional<GeneralLogDecoder> decoder_;
    mutable std::mutex uploadsMutex_;  // guards the fields below
    Answer answer_ = Answer::Accept;
    int otherCode_ = 5;
    std::vector<Upload> uploads_;
    unsigned sequence_ = 0;
};

}  // namespace testgateway
