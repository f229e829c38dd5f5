#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

// One gateway frame in memory: the eight header fields, local bookkeeping and the payload. Every
// layer of the transport passes these around; the connection encodes outbound ones and decodes,
// expands and checks inbound ones.
//
// Wire format: a 32-byte header of eight big-endian 32-bit fields (type, requestType, messageId,
// applicationId, applicationVersion, applicationArgument, flags, payloadLength), then the payload.
// A signed payload starts with the 19-byte block "HASH|10|" + 10 signature bytes + one separator.
//
// A transaction has no lock: its creator fills it before it is enqueued; afterwards only the
// connection's thread touches it.
class TarvoTransaction {
public:
    enum Type : std::int32_t {
        TypeRequest = 0,
        TypeResponse = 1,
        TypePush = 2,
        TypePushAck = 3,
        TypeOutOfService = 6,
        TypePushNoAck = 7,
        TypeMultiPush = 10,
        TypeMultiPushAck = 11,
    };
    enum Flag : std::int32_t {
        FlagCompressed = 0x4,
        FlagOnce = 0x8,
        FlagSigned = 0x80,
    };
    enum LocalFlag : std::int32_t {
        LocalFlagForeground = 0x1,
    };
    static constexpr std::int32_t kRequestTypeRequest = 151;
    static constexpr std::int32_t kRequestTypeAck = 153;
    static constexpr std::int32_t kRequestTypeNotice = 158;
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::size_t kSignatureSize = 10;
    static constexpr std::size_t kSignatureBlockSize = 19;

    using Signature = std::array<std::uint8_t, kSignatureSize>;

    // One record of a multi-push payload.
    struct PushRecord {
        std::int32_t applicationId = 0;
        std::int32_t messageId = 0;
        platform::Data data;
    };

    // direction 0 (outbound), timestamp now, every number 0, no data.
    static std::shared_ptr<TarvoTransaction> transaction();
    // A request: type 0, requestType 151, applicationVersion = the transport version.
    static std::shared_ptr<TarvoTransaction> transactionWithApplicationId(std::int32_t applicationId,
                                                                         platform::Data data);

    // System transactions (application ids 0 and 130), never signed.
    // Login (argument 54); `certSigningRequest` appends "csr|<len>|<text>" when given.
    static std::shared_ptr<TarvoTransaction> transactionWithUsername(
        const std::string& username, const std::string& password, const std::string& vfob,
        const std::optional<std::string>& certSigningRequest = std::nullopt);
    // Re-login with the shared secret (argument 56).
    static std::shared_ptr<TarvoTransaction> transactionWithUsernameKey(const std::string& username,
                                                                       const std::string& key,
                                                                       const std::string& challenge);
    // Lock-screen re-authentication (argument 57).
    static std::shared_ptr<TarvoTransaction> transactionWithUsernamePasswordKey(const std::string& username,
                                                                               const std::string& password,
                                                                               const std::string& key,
                                                                               const std::string& challenge);
    static std::shared_ptr<TarvoTransaction> transactionWithPreAuth();                            // 0 / 68
    // Remote-desktop login (0 / 70): the parameters as compact JSON; null when they cannot be
    // serialised (logged).
    static std::shared_ptr<TarvoTransaction> citrixTransactionWithParams(const platform::Value& params);
    static std::shared_ptr<TarvoTransaction> transactionWithChallenge();                          // 130 / 55
    static std::shared_ptr<TarvoTransaction> transactionWithHeartbeat();                          // 130 / 60

    // Acknowledgements the request manager sends back for pushes.
    // The effective application id of a push: applicationId, or -applicationArgument when it is 0.
    std::int32_t effectiveApplicationId() const;
    // Type 3 / 153 for a TypePush.
    std::shared_ptr<TarvoTransaction> pushAcknowledgement() const;
    // The records of a TypeMultiPush payload (none when it is 4 bytes or fewer, or the count is
    // below 1; reading stops quietly at the end of the payload).
    std::vector<PushRecord> multiPushRecords() const;
    // Type 11 / 153: the count's 4 bytes and each record's 4 messageId bytes, as received.
    std::shared_ptr<TarvoTransaction> multiPushAcknowledgement() const;

    // The last 10 bytes of SHA-1(body ‖ "%d%d%d%d%d%s" of type, requestType, messageId,
    // applicationId, applicationArgument, secret).
    Signature signatureForSecret(const std::string& secret) const;
    Signature signatureForSecret(const std::string& secret, const std::uint8_t* body, std::size_t length) const;

    // Expands the data when FlagCompressed is set and clears the bit. Throws KXException when the
    // stream is corrupt or expands beyond the inflate cap.
    bool inflate();
    // Checks and strips the signature block of a signed frame, or recognises a gateway notice that
    // ends the login. False means the connection must be closed; the data and flags then stay as
    // they were. No secret counts as the empty secret.
    bool verifySignature(const std::optional<std::string>& secret);

    bool isHeartbeat() const;
    bool isVfobRequired() const;

    // Multi-line diagnostic text. Payloads of system transactions (application id 0: login,
    // re-login, lock and their replies, which hold passwords and secrets) are never dumped.
    std::string description() const;
    // "-> TypeRequest (Gateway)" and the like.
    std::string briefDescription() const;

    // The wire form. A messageId of 0 takes ++lastMessageId first; a secret signs every frame
    // except on application ids 0 and 130 (and sets FlagSigned on this transaction).
    platform::Data encode(std::int32_t& lastMessageId, const std::optional<std::string>& signWithSecret);
    // The payloadLength field of a header (at least kHeaderSize bytes).
    static std::uint32_t payloadLengthOfHeader(const std::uint8_t* header);
    // An inbound transaction (direction 1) from a whole frame: header fields and the payload as
    // data, not yet expanded or checked. `length` must be kHeaderSize + payloadLength.
    static std::shared_ptr<TarvoTransaction> decode(const std::uint8_t* frame, std::size_t length);
    // The announcement that opens every connection: a 16-bit big-endian byte count, then the
    // device identifier's UTF-8 bytes.
    static platform::Data announcementForDeviceId(const std::string& deviceId);

    int direction = 0;  // 0 outbound, 1 inbound
    platform::Date timestamp;
    std::int32_t type = 0;
    std::int32_t requestType = 0;
    std::int32_t messageId = 0;
    std::int32_t applicationId = 0;
    std::int32_t applicationVersion = 0;
    std::int32_t applicationArgument = 0;
    std::int32_t flags = 0;
    std::int32_t localFlags = 0;
    double timeReadIn = 0;
    double timeInflate = 0;
    double timeVerify = 0;
    platform::Data data;
};
