/*
 * Builds the requests, acknowledgements and frames exchanged with the gateway and reads received
 * ones back. An outbound transaction comes from a factory method and becomes bytes in encode,
 * which numbers it, writes a big-endian header and signs the body when a secret applies. Inbound
 * bytes go through decode; inflate and verifySignature then undo what flags announces, so that
 * methods such as multiPushRecords find the plain payload. Both directions compute signatures with
 * one digest per thread and the same finishing step, so they agree on what is hashed and in which
 * order.
 */
#include "src/transport/TarvoTransport/TarvoTransaction.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "platform/security/Digest.h"
#include "platform/security/Random.h"
#include "src/foundation/kxcpplib/DataZlib.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"

namespace {

// Start of the signature block: these 8 bytes, the 10 raw signature bytes and a closing "|", 19
// bytes in all. encode writes the block and verifySignature strips it, so kSignatureBlockSize must
// match this layout.
constexpr std::string_view kTarvoTxnHashPrefix = "HASH|10|";
constexpr std::string_view kTarvoTxnSharedKeyMismatch = "Shared key hash mismatch";
// Compared byte for byte with the payload of a notice, so any rewording here makes isVfobRequired
// miss it.
constexpr std::string_view kTarvoTxnVfobNotice = "Please log in using V-Fob";
// Frames of this application and of application 0 are left unsigned by encode, even when a secret
// is set.
constexpr std::int32_t kTarvoTxnGatewayApplicationId = 130;
constexpr std::int32_t kTarvoTxnSystemApplicationId = 0;

// The caller guarantees four readable bytes. 00 00 01 2C gives 300 and FF FF FF FE gives -2.
std::int32_t tarvoTxnReadBigEndian32(const std::uint8_t* bytes) {
    // Each byte is widened to unsigned before the shift; a first byte of 0x80 or more would
    // otherwise be shifted into the sign bit of an int.
    const std::uint32_t value = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    return static_cast<std::int32_t>(value);
}

void tarvoTxnAppendBigEndian32(platform::Data& out, std::int32_t value) {
    // Shifting the unsigned form gives the two's complement bytes for negative values as well: -2
    // is written as FF FF FF FE.
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                                   static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
    out.insert(out.end(), bytes, bytes + 4);
}

void tarvoTxnAppendText(platform::Data& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

platform::Data tarvoTxnDataOfText(std::string_view text) { return platform::Data(text.begin(), text.end()); }

// A length-prefixed field: the value's UTF-8 byte count in decimal, "|", the value. The gateway
// reads the count as bytes, so a count of characters would cut non-ASCII values short.
void tarvoTxnAppendLengthPrefixed(std::string& out, std::string_view value) {
    // "anna" becomes "4|anna", an empty value "0|", and "é", two bytes in UTF-8, "2|é". Because
    // the count comes first, a value may itself contain "|".
    out += std::to_string(value.size());
    out += '|';
    out += value;
}

bool tarvoTxnDataEquals(const platform::Data& data, std::string_view text) {
    // The sizes are compared first so that memcmp stays inside both buffers, and an empty text
    // skips it because the data pointer of an empty vector may be null.
    return data.size() == text.size() && (text.empty() || std::memcmp(data.data(), text.data(), text.size()) == 0);
}

std::shared_ptr<TarvoTransaction> tarvoTxnSystemRequest(std::int32_t applicationId, std::int32_t argument,
                                                     platform::Data payload) {
    auto transaction = TarvoTransaction::transactionWithApplicationId(applicationId, std::move(payload));
    // The application id and this argument together identify the request, as isHeartbeat shows by
    // testing both.
    transaction->applicationArgument = argument;
    return transaction;
}

// A random non-negative 31-bit number from the secure generator, and the proof over it:
// upper-case hex SHA-1 of nonce + challenge + secret + nonce.
struct TarvoTxnNonceProof {
    // Decimal text, hashed and sent in exactly this form, so that the receiver can repeat the
    // calculation.
    std::string nonce;
    std::string proof;
};

TarvoTxnNonceProof tarvoTxnNonceProof(const std::string& challenge, const std::string& secret) {
    TarvoTxnNonceProof result;
    // Clearing the top bit keeps the number between 0 and 2147483647, so it also fits a signed
    // 32-bit integer.
    result.nonce = std::to_string(platform::security::randomUInt32() & 0x7fffffffu);
    // The nonce goes in at both ends, and the order of the four parts is fixed: another order
    // gives a different proof.
    platform::security::Digest digest(platform::security::DigestAlgorithm::SHA1);
    digest.update(std::string_view(result.nonce))
        .update(std::string_view(challenge))
        .update(std::string_view(secret))
        .update(std::string_view(result.nonce));
    const platform::Data hash = digest.finish();
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // SHA-1 gives 20 bytes, hence 40 characters.
    result.proof.reserve(hash.size() * 2);
    for (std::uint8_t byte : hash) {
        // High half first: the byte 0xAF becomes "AF".
        result.proof += kDigits[byte >> 4];
        result.proof += kDigits[byte & 0xf];
    }
    return result;
}

// One SHA-1 context per thread: a signature is computed for every frame in both directions.
platform::security::Digest& tarvoTxnSignatureDigest() {
    // Reuse works without a lock because no other thread sees this context. Whoever feeds it must
    // also finish it before the next signature on the thread begins, or the left-over bytes would
    // be hashed into that one.
    thread_local platform::security::Digest digest(platform::security::DigestAlgorithm::SHA1);
    return digest;
}

// Ends a signature whose body the digest has taken: the header numbers as "%d" of type,
// requestType, messageId, applicationId and applicationArgument one after the other, then the
// secret; the signature is the digest's last 10 bytes. Written without printf, which cost as much
// as hashing a small frame.
TarvoTransaction::Signature tarvoTxnFinishSignature(platform::security::Digest& digest,
                                                    const TarvoTransaction& transaction, const std::string& secret) {
    // Room for five numbers of up to 11 characters, the length of "-2147483648". to_chars writes
    // no terminator, so none is counted.
    char numbers[5 * 11];
    char* end = numbers;
    // The numbers follow each other without separators: 1, 0, 7, 130 and 60 are hashed as
    // "10713060". messageId is among them, so a transaction must have its number before it is
    // signed.
    for (std::int32_t number : {transaction.type, transaction.requestType, transaction.messageId,
                                transaction.applicationId, transaction.applicationArgument}) {
        end = std::to_chars(end, numbers + sizeof numbers, number).ptr;
    }
    digest.update(std::string_view(numbers, static_cast<std::size_t>(end - numbers)));
    digest.update(std::string_view(secret));
    std::uint8_t hash[20];
    digest.finish(hash);
    TarvoTransaction::Signature signature{};
    // Copies bytes 10 to 19 of the 20-byte hash.
    std::memcpy(signature.data(), hash + sizeof hash - TarvoTransaction::kSignatureSize, TarvoTransaction::kSignatureSize);
    return signature;
}

const char* tarvoTxnTypeLabel(std::int32_t type) {
    switch (type) {
        case TarvoTransaction::TypeRequest: return "TypeRequest ";
        case TarvoTransaction::TypeResponse: return "TypeResponse ";
        case TarvoTransaction::TypePush: return "TypePush ";
        case TarvoTransaction::TypePushAck: return "TypePushAck ";
        case TarvoTransaction::TypeOutOfService: return "TypeOutOfService ";
        case TarvoTransaction::TypePushNoAck: return "TypePushNoAck ";
        case TarvoTransaction::TypeMultiPush: return "TypeMultiPush ";
        case TarvoTransaction::TypeMultiPushAck: return "TypeMutliPushAck ";
        default: return "TypeUnknown ";
    }
}

// The date as the system prints dates in diagnostics: "2024-01-02 03:04:05 +0000".
std::string tarvoTxnTimestampText(platform::Date date) {
    // Rounds down rather than towards zero, so half a second before 1970 prints as 23:59:59 of the
    // day before.
    const auto seconds = static_cast<std::time_t>(std::floor(date.secondsSince1970));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

// The arguments go to snprintf unchecked, so their types must match the format exactly; a
// std::string, for example, cannot be passed.
template <typename... Args>
void tarvoTxnAppendFormat(std::string& out, const char* format, Args... args) {
    char line[160];
    const int length = std::snprintf(line, sizeof line, format, args...);
    // snprintf returns the length the text would have had. For 200 characters only the 159 that
    // fit in the buffer are appended, and a negative result, an error, appends nothing.
    if (length > 0) out.append(line, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 1));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Constructors

std::shared_ptr<TarvoTransaction> TarvoTransaction::transaction() {
    auto transaction = std::make_shared<TarvoTransaction>();
    transaction->timestamp = platform::Date::now();
    return transaction;
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::transactionWithApplicationId(std::int32_t applicationId,
                                                                                 platform::Data data) {
    // Starts from transaction(), so the timestamp is the moment the request was built, not the
    // moment it is sent.
    auto transaction = TarvoTransaction::transaction();
    transaction->type = TypeRequest;
    transaction->requestType = kRequestTypeRequest;
    transaction->applicationId = applicationId;
    transaction->applicationVersion = TarvoTransportDeviceInfo::transportVersion();
    transaction->data = std::move(data);
    return transaction;
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::transactionWithUsername(
    const std::string& username, const std::string& password, const std::string& vfob,
    const std::optional<std::string>& certSigningRequest) {
    std::string text;
    // The loop keeps addresses, so the device-info functions must return references to strings
    // that outlive it, not temporaries.
    for (const std::string* field : {&username, &password, &vfob, &TarvoTransportDeviceInfo::deviceSpecificModel(),
                                     &TarvoTransportDeviceInfo::deviceOSVersion(),
                                     &TarvoTransportDeviceInfo::deviceOSName()}) {
        tarvoTxnAppendLengthPrefixed(text, *field);
        // The bar follows each field, the last one included. For "anna", "pw" and an empty vfob
        // the text begins "4|anna|2|pw|0||", and without a signing request the whole text ends in
        // "|".
        text += '|';
    }
    if (certSigningRequest) {
        // The optional part is recognised by its name, written without a length; only its value
        // carries one.
        text += "csr|";
        tarvoTxnAppendLengthPrefixed(text, *certSigningRequest);
    }
    return tarvoTxnSystemRequest(kTarvoTxnSystemApplicationId, 54, tarvoTxnDataOfText(text));
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::transactionWithUsernameKey(const std::string& username,
                                                                               const std::string& key,
                                                                               const std::string& challenge) {
    // The key enters the hash only. The payload carries the username, the nonce and the proof, and
    // the proof depends on the challenge, so it does not fit another one.
    const TarvoTxnNonceProof nonceProof = tarvoTxnNonceProof(challenge, key);
    std::string text;
    tarvoTxnAppendLengthPrefixed(text, username);
    text += '|';
    tarvoTxnAppendLengthPrefixed(text, nonceProof.nonce);
    text += '|';
    tarvoTxnAppendLengthPrefixed(text, nonceProof.proof);
    return tarvoTxnSystemRequest(kTarvoTxnSystemApplicationId, 56, tarvoTxnDataOfText(text));
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::transactionWithUsernamePasswordKey(const std::string& username,
                                                                                       const std::string& password,
                                                                                       const std::string& key,
                                                                                       const std::string& challenge) {
    const TarvoTxnNonceProof nonceProof = tarvoTxnNonceProof(challenge, key);
    std::string text;
    bool first = true;
    for (const std::string* field : {&username, &password, &nonceProof.nonce, &nonceProof.proof,
                                     &TarvoTransportDeviceInfo::deviceSpecificModel(),
                                     &TarvoTransportDeviceInfo::deviceOSVersion(),
                                     &TarvoTransportDeviceInfo::deviceOSName()}) {
        // Bars stand only between the fields here, unlike transactionWithUsername, where one also
        // follows the last field.
        if (!first) text += '|';
        first = false;
        tarvoTxnAppendLengthPrefixed(text, *field);
    }
    return tarvoTxnSystemRequest(kTarvoTxnSystemApplicationId, 57, tarvoTxnDataOfText(text));
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::transactionWithPreAuth() {
    return tarvoTxnSystemRequest(kTarvoTxnSystemApplicationId, 68, {});
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::citrixTransactionWithParams(const platform::Value& params) {
    std::string json;
    // A value that cannot be written as JSON ends in a null result instead of an exception, so the
    // caller must test the result before queueing it.
    try {
        json = platform::JsonSerialization::write(params, false);
    } catch (const std::exception& error) {
        const std::string reason = error.what();
        KXLOG_INFO(KXConsoleCategory::CITRIX, "failed to serialize to JSON: %@", reason);
        return nullptr;
    }
    return tarvoTxnSystemRequest(kTarvoTxnSystemApplicationId, 70, tarvoTxnDataOfText(json));
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::transactionWithChallenge() {
    // The payload has the form of one empty length-prefixed field, "0|", followed by its
    // separating bar.
    return tarvoTxnSystemRequest(kTarvoTxnGatewayApplicationId, 55, tarvoTxnDataOfText("0||"));
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::transactionWithHeartbeat() {
    // isHeartbeat recognises this request by the same application id and the same 60, so the two
    // must change together.
    return tarvoTxnSystemRequest(kTarvoTxnGatewayApplicationId, 60, {});
}

// ---------------------------------------------------------------------------------------------
// Pushes

std::int32_t TarvoTransaction::effectiveApplicationId() const {
    // A push may name its application in either field: id 0 with argument -54 means application
    // 54, while a non-zero id is used as it stands.
    if (applicationId != 0) return applicationId;
    // Negated without overflow: INT32_MIN stays itself.
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(applicationArgument));
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::pushAcknowledgement() const {
    auto ack = TarvoTransaction::transaction();
    ack->type = TypePushAck;
    ack->requestType = kRequestTypeAck;
    // The id is resolved, but the argument and messageId below are returned as received, so the
    // acknowledgement still refers to the original push. encode keeps the copied messageId as long
    // as it is not 0.
    ack->applicationId = effectiveApplicationId();
    ack->applicationVersion = TarvoTransportDeviceInfo::transportVersion();
    ack->applicationArgument = applicationArgument;
    ack->messageId = messageId;
    return ack;
}

std::vector<TarvoTransaction::PushRecord> TarvoTransaction::multiPushRecords() const {
    std::vector<PushRecord> records;
    // The payload is a four-byte count followed by records, each with a 12-byte head
    // (applicationId, messageId, length) and its data. Four bytes or fewer leave no room for a
    // record.
    if (data.size() <= 4) return records;
    const std::int32_t count = tarvoTxnReadBigEndian32(data.data());
    std::size_t position = 4;
    // A negative count gives no records, as the loop is never entered. position never passes the
    // end of the payload, which keeps the unsigned subtraction below from wrapping.
    for (std::int32_t index = 0; index < count; ++index) {
        // A record that runs past the payload ends the reading: nothing beyond the payload is
        // read or allocated, and a cut record is neither delivered nor acknowledged.
        if (data.size() - position < 12) break;
        const std::uint8_t* head = data.data() + position;
        // Read as unsigned, a length with the top bit set becomes a huge number and fails the next
        // test instead of passing as a negative one.
        const auto length = static_cast<std::uint32_t>(tarvoTxnReadBigEndian32(head + 8));
        // The length is compared with what remains rather than added to position. With 21 bytes, a
        // count of 2 and a first length of 5, that record fits exactly (21 - 4 - 12 = 5); position
        // becomes 21, nothing is left for a second head, and one record is returned.
        if (length > data.size() - position - 12) break;
        PushRecord record;
        record.applicationId = tarvoTxnReadBigEndian32(head);
        record.messageId = tarvoTxnReadBigEndian32(head + 4);
        record.data.assign(head + 12, head + 12 + length);
        records.push_back(std::move(record));
        position += 12 + length;
    }
    return records;
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::multiPushAcknowledgement() const {
    auto ack = TarvoTransaction::transaction();
    ack->type = TypeMultiPushAck;
    ack->requestType = kRequestTypeAck;
    // Copied without effectiveApplicationId, unlike the acknowledgement of a single push.
    ack->applicationId = applicationId;
    ack->applicationVersion = TarvoTransportDeviceInfo::transportVersion();
    ack->applicationArgument = applicationArgument;
    ack->messageId = messageId;
    if (data.size() > 4) {
        // The count goes back as the four bytes received, followed by the messageId of each record
        // that was read. A count of 2 with messages 7 and 9 gives 00000002 00000007 00000009. A
        // payload of four bytes or fewer is acknowledged without data.
        ack->data.assign(data.begin(), data.begin() + 4);
        for (const PushRecord& record : multiPushRecords()) tarvoTxnAppendBigEndian32(ack->data, record.messageId);
    }
    return ack;
}

// ---------------------------------------------------------------------------------------------
// Signature, expansion and checks

TarvoTransaction::Signature TarvoTransaction::signatureForSecret(const std::string& secret) const {
    return signatureForSecret(secret, data.data(), data.size());
}

TarvoTransaction::Signature TarvoTransaction::signatureForSecret(const std::string& secret, const std::uint8_t* body,
                                                                 std::size_t length) const {
    // The body is hashed before the header numbers and the secret. encode feeds the digest in the
    // same order without calling this method, so a change here must be made there too.
    platform::security::Digest& digest = tarvoTxnSignatureDigest();
    // An empty body adds nothing, and the signature then covers only the numbers and the secret.
    // The test also keeps a null pointer away from the digest.
    if (body != nullptr && length > 0) digest.update(platform::security::ByteView(body, length));
    return tarvoTxnFinishSignature(digest, *this, secret);
}

bool TarvoTransaction::inflate() {
    if (flags & FlagCompressed) {
        data = DataZlib::inflate(data);
        // Clearing the flag together with replacing the data makes a second call harmless: it
        // would otherwise try to expand plain bytes.
        flags &= ~FlagCompressed;
    }
    return true;
}

bool TarvoTransaction::verifySignature(const std::optional<std::string>& secret) {
    if (flags & FlagSigned) {
        // The size test must come first: it keeps memcmp inside the data and the subtraction below
        // from wrapping.
        if (data.size() < kSignatureBlockSize ||
            std::memcmp(data.data(), kTarvoTxnHashPrefix.data(), kTarvoTxnHashPrefix.size()) != 0) {
            KXLOG_INFO(KXConsoleCategory::AUTH, "Signed response too small or missing hash prefix");
            return false;
        }
        // Only the bytes behind the block are hashed, in place, which is why signatureForSecret
        // also accepts a pointer and a length.
        const Signature expected = signatureForSecret(secret.value_or(std::string()), data.data() + kSignatureBlockSize,
                                                      data.size() - kSignatureBlockSize);
        // CRYPTO_memcmp takes the same time wherever the first difference lies, so the duration
        // does not tell how many leading bytes matched.
        if (CRYPTO_memcmp(expected.data(), data.data() + kTarvoTxnHashPrefix.size(), kSignatureSize) != 0) {
            KXLOG_INFO(KXConsoleCategory::AUTH, "Signature mismatch");
            return false;
        }
        // Block and flag go together, so later readers of data find only the body. After a failed
        // check both are left as they were.
        data.erase(data.begin(), data.begin() + kSignatureBlockSize);
        flags &= ~FlagSigned;
        return true;
    }
    if (requestType != kRequestTypeNotice) return true;
    // Number and text must both match; a notice with -1 and another text passes.
    if (applicationArgument == -1 && tarvoTxnDataEquals(data, kTarvoTxnSharedKeyMismatch)) {
        KXLOG_INFO(KXConsoleCategory::AUTH, "Shared key hash mismatch, disconnecting");
        return false;
    }
    // Here the number alone is enough, whereas isVfobRequired also asks for the exact text, the
    // type and the direction.
    if (applicationArgument == -2) {
        KXLOG_INFO(KXConsoleCategory::AUTH, "Vfob login required, disconnecting");
        return false;
    }
    return true;
}

bool TarvoTransaction::isHeartbeat() const {
    // Direction 0 is outbound and 1 inbound, the value decode sets, so a received frame with the
    // same numbers is not taken for a heartbeat.
    return direction == 0 && type == TypeRequest && requestType == kRequestTypeRequest &&
           applicationId == kTarvoTxnGatewayApplicationId && applicationArgument == 60;
}

bool TarvoTransaction::isVfobRequired() const {
    // The payload is compared whole, so a notice that arrived compressed must have gone through
    // inflate first.
    return direction == 1 && type == TypeResponse && requestType == kRequestTypeNotice && applicationArgument == -2 &&
           tarvoTxnDataEquals(data, kTarvoTxnVfobNotice);
}

// ---------------------------------------------------------------------------------------------
// Descriptions

std::string TarvoTransaction::briefDescription() const {
    std::string text = direction == 0 ? "-> " : direction == 1 ? "<- " : ".. ";
    text += tarvoTxnTypeLabel(type);
    if (applicationId == kTarvoTxnGatewayApplicationId) text += " (Gateway)";
    return text;
}

std::string TarvoTransaction::description() const {
    // System transactions (login, re-login, lock and their replies) carry passwords and the
    // session secret: their payloads are never written out.
    const bool hidePayload = applicationId == kTarvoTxnSystemApplicationId;
    std::string text;
    text += "direction           : ";
    text += direction == 1 ? "Inbound" : "Outbound";
    text += "\ntimestamp           : ";
    text += tarvoTxnTimestampText(timestamp);
    text += "\n";
    tarvoTxnAppendFormat(text, "type                : %d\n", type);
    tarvoTxnAppendFormat(text, "reqeustType         : 0x%x\n", static_cast<unsigned>(requestType));
    tarvoTxnAppendFormat(text, "applicationId       : %d\n", applicationId);
    tarvoTxnAppendFormat(text, "applicationVersion  : %d\n", applicationVersion);
    tarvoTxnAppendFormat(text, "applicationArgument : %d\n", applicationArgument);
    tarvoTxnAppendFormat(text, "messageId           : %d\n", messageId);
    tarvoTxnAppendFormat(text, "flags               : 0x%x\n", static_cast<unsigned>(flags));
    tarvoTxnAppendFormat(text, "timeReadIn          : %.6fs\n", timeReadIn);
    tarvoTxnAppendFormat(text, "timeInflate         : %.6fs\n", timeInflate);
    tarvoTxnAppendFormat(text, "timeVerify          : %.6fs\n", timeVerify);
    // The cast is needed because "%d" reads an int, while size() returns a wider type on 64-bit
    // platforms.
    tarvoTxnAppendFormat(text, "data                : %d bytes\n", static_cast<int>(data.size()));
    text += hidePayload ? "(not shown)" : DataEncodings::hexDumpWithWidth(data, 24);
    if (type == TypeMultiPush) {
        // The number printed is the count the payload states; the list below holds the records
        // that could be read whole, so it can be shorter.
        const std::int32_t count = data.size() > 4 ? tarvoTxnReadBigEndian32(data.data()) : 0;
        tarvoTxnAppendFormat(text, "\n\n%d pushes unpacked as follows", count);
        for (const PushRecord& record : multiPushRecords()) {
            text += "\n\n";
            tarvoTxnAppendFormat(text, "applicationId : %d\n", record.applicationId);
            tarvoTxnAppendFormat(text, "messageId     : %d\n", record.messageId);
            tarvoTxnAppendFormat(text, "data          : %d bytes\n", static_cast<int>(record.data.size()));
            text += hidePayload ? "(not shown)" : DataEncodings::hexDumpWithWidth(record.data, 24);
        }
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Wire form

platform::Data TarvoTransaction::encode(std::int32_t& lastMessageId, const std::optional<std::string>& signWithSecret) {
    // 0 means not numbered yet. With lastMessageId at 41 the transaction gets 42 and the caller's
    // counter stays at 42. A number already present is kept, so encoding a transaction again does
    // not change it, and acknowledgements keep the number they answer.
    if (messageId == 0) messageId = ++lastMessageId;
    const bool sign = signWithSecret.has_value() && applicationId != kTarvoTxnSystemApplicationId &&
                      applicationId != kTarvoTxnGatewayApplicationId;
    // Set before the header is written, because the header carries flags.
    if (sign) flags |= FlagSigned;
    // The length in the header counts the signature block too: 100 bytes of data are announced as
    // 119 when signed.
    const std::size_t payloadLength = data.size() + (sign ? kSignatureBlockSize : 0);

    std::uint8_t header[kHeaderSize];
    std::uint8_t* field = header;
    // Eight fields of four bytes make 32 bytes, with the payload length last, at offset 28. decode
    // and payloadLengthOfHeader read by fixed offsets, so the order must change in all three
    // places or in none.
    for (std::int32_t value : {type, requestType, messageId, applicationId, applicationVersion, applicationArgument, flags,
                               static_cast<std::int32_t>(static_cast<std::uint32_t>(payloadLength))}) {
        const auto bits = static_cast<std::uint32_t>(value);
        field[0] = static_cast<std::uint8_t>(bits >> 24);
        field[1] = static_cast<std::uint8_t>(bits >> 16);
        field[2] = static_cast<std::uint8_t>(bits >> 8);
        field[3] = static_cast<std::uint8_t>(bits);
        field += 4;
    }
    platform::Data frame;
    frame.reserve(kHeaderSize + payloadLength);
    frame.insert(frame.end(), header, header + kHeaderSize);
    if (!sign) {
        frame.insert(frame.end(), data.begin(), data.end());
        return frame;
    }
    // The signature block comes first but covers the body: room is left for it, and the body is
    // copied and hashed a slice at a time, each slice hashed while the copy has it in the nearest
    // cache, instead of one pass over the whole body for the hash and another for the copy.
    tarvoTxnAppendText(frame, kTarvoTxnHashPrefix);
    // Fills one byte more than the signature needs. The first ten are overwritten at the end, and
    // the last remains as the bar that closes the block.
    frame.insert(frame.end(), kSignatureSize + 1, static_cast<std::uint8_t>('|'));
    constexpr std::size_t kSlice = 8192;
    platform::security::Digest& digest = tarvoTxnSignatureDigest();
    const std::uint8_t* const body = data.data();
    // 20000 bytes are handled as slices of 8192, 8192 and 3616. With empty data the loop does not
    // run, yet the frame still gets a signature over the numbers and the secret.
    for (std::size_t offset = 0; offset < data.size(); offset += kSlice) {
        const std::size_t length = std::min(kSlice, data.size() - offset);
        frame.insert(frame.end(), body + offset, body + offset + length);
        digest.update(platform::security::ByteView(body + offset, length));
    }
    // Adds the header numbers and the secret after the body, as signatureForSecret does, so
    // verifySignature arrives at the same bytes.
    const Signature signature = tarvoTxnFinishSignature(digest, *this, *signWithSecret);
    // Overwrites the reserved bytes behind the header and the prefix, from offset 40 of the frame.
    std::memcpy(frame.data() + kHeaderSize + kTarvoTxnHashPrefix.size(), signature.data(), kSignatureSize);
    return frame;
}

std::uint32_t TarvoTransaction::payloadLengthOfHeader(const std::uint8_t* header) {
    // The caller must have at least the 32 header bytes. They are enough to learn how long the
    // whole frame will be, before its payload has arrived. A field with the top bit set gives a
    // large number, not a negative one.
    return static_cast<std::uint32_t>(tarvoTxnReadBigEndian32(header + 28));
}

std::shared_ptr<TarvoTransaction> TarvoTransaction::decode(const std::uint8_t* frame, std::size_t length) {
    // A frame shorter than its header is refused first, so that the length field can be read and
    // the subtraction below cannot wrap.
    if (frame == nullptr || length < kHeaderSize) return nullptr;
    const std::uint32_t payloadLength = payloadLengthOfHeader(frame);
    // The frame must be cut exactly: 42 bytes are accepted only with an announced payload of 10.
    // Both a missing tail and extra bytes give null.
    if (length - kHeaderSize != payloadLength) return nullptr;
    auto transaction = TarvoTransaction::transaction();
    transaction->direction = 1;
    transaction->type = tarvoTxnReadBigEndian32(frame);
    transaction->requestType = tarvoTxnReadBigEndian32(frame + 4);
    transaction->messageId = tarvoTxnReadBigEndian32(frame + 8);
    transaction->applicationId = tarvoTxnReadBigEndian32(frame + 12);
    transaction->applicationVersion = tarvoTxnReadBigEndian32(frame + 16);
    transaction->applicationArgument = tarvoTxnReadBigEndian32(frame + 20);
    // The flags are taken over as they came. The payload may still be compressed or signed until
    // inflate and verifySignature have dealt with it.
    transaction->flags = tarvoTxnReadBigEndian32(frame + 24);
    // The payload is copied, so the caller may drop or reuse the frame's bytes afterwards.
    transaction->data.assign(frame + kHeaderSize, frame + length);
    return transaction;
}

platform::Data TarvoTransaction::announcementForDeviceId(const std::string& deviceId) {
    // The count is 16 bits; an identifier is a few dozen ASCII bytes, anything longer is cut.
    const std::size_t length = std::min<std::size_t>(deviceId.size(), 0xffff);
    platform::Data announcement;
    announcement.reserve(2 + length);
    // The count goes high byte first: an identifier of 36 bytes is preceded by 00 24, one of 300
    // by 01 2C. An empty identifier gives just the two zero bytes.
    announcement.push_back(static_cast<std::uint8_t>(length >> 8));
    announcement.push_back(static_cast<std::uint8_t>(length & 0xff));
    announcement.insert(announcement.end(), deviceId.begin(), deviceId.begin() + static_cast<std::ptrdiff_t>(length));
    return announcement;
}
