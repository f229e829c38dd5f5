#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/security/Digest.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoReadBuffer.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "src/transport/TarvoTransport/TarvoTransportPipeDecoder.h"

namespace transaction_test {

using Tx = TarvoTransaction;

inline platform::Data txBytes(std::string_view text) { return platform::Data(text.begin(), text.end()); }
inline std::string txText(const platform::Data& data) { return std::string(data.begin(), data.end()); }

inline platform::Data txBigEndian(std::initializer_list<std::uint32_t> words) {
    platform::Data out;
    for (std::uint32_t w : words) {
        out.push_back(static_cast<std::uint8_t>(w >> 24));
        out.push_back(static_cast<std::uint8_t>(w >> 16));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
        out.push_back(static_cast<std::uint8_t>(w));
    }
    return out;
}

inline platform::Data txConcat(std::initializer_list<platform::Data> parts) {
    platform::Data out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline std::string txSignatureHex(const Tx::Signature& signature) {
    return DataEncodings::hexString(platform::Data(signature.begin(), signature.end()));
}

inline platform::Data txDeflate(const platform::Data& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    platform::Data out(size);
    EXPECT_EQ(compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

// An inbound frame with the given header numbers and payload.
inline std::shared_ptr<Tx> txInbound(std::int32_t type, std::int32_t requestType, std::int32_t applicationArgument,
                              platform::Data data, std::int32_t flags = 0) {
    auto tx = Tx::transaction();
    tx->direction = 1;
    tx->type = type;
    tx->requestType = requestType;
    tx->messageId = 9;
    tx->applicationId = 42;
    tx->applicationArgument = applicationArgument;
    tx->flags = flags;
    tx->data = std::move(data);
    return tx;
}

// The signed payload of `tx` over `body`: "HASH|10|", the signature, the separator, the body.
inline platform::Data txSignedPayload(const Tx& tx, const std::string& secret, const platform::Data& body, char separator = '|') {
    const auto signature = tx.signatureForSecret(secret, body.data(), body.size());
    platform::Data payload = txBytes("HASH|10|");
    payload.insert(payload.end(), signature.begin(), signature.end());
    payload.push_back(static_cast<std::uint8_t>(separator));
    payload.insert(payload.end(), body.begin(), body.end());
    return payload;
}

inline std::string txUpperHexSha1(const std::string& text) {
    const platform::Data hash = platform::security::sha1(std::string_view(text));
    std::string hex = DataEncodings::hexString(hash);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

inline std::string txField(const std::string& value) { return std::to_string(value.size()) + "|" + value; }

// Collects the log lines of the front end.
class TarvoTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            std::lock_guard guard(linesMutex_);
            lines_.push_back(text);
        });
    }
    void TearDown() override {
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
    }
    std::string logged() {
        std::lock_guard guard(linesMutex_);
        std::string all;
        for (const auto& line : lines_) all += line + "\n";
        return all;
    }
    void clearLog() {
        std::lock_guard guard(linesMutex_);
        lines_.clear();
    }

private:
    std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

}  // namespace transaction_test

// ---------------------------------------------------------------------------------------------
// Wire form
