// Fuzz target for the reading of gateway frames. The harness writes a valid header around the
// mutated payload so that every input reaches expansion, the signature check and the notices:
// byte 0 picks the header (bit 0 compressed, bit 1 signed, bits 2-3 request type and argument of
// the notices, bits 4-6 the frame type, bit 7 application id 0, whose replies are then read with
// the '|' token reader as the login does); the rest is the payload. The frame is decoded, expanded
// (a corrupt stream must fail with KXException), checked against a fixed secret and described.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/DataZlib.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportPipeDecoder.h"

namespace {

void tarvoFuzzPut32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool capped = [] {
        DataZlib::setMaxInflatedBytes(1u << 20);  // a bomb fails fast instead of eating the run
        return true;
    }();
    (void)capped;
    if (size < 1) return 0;
    const std::uint8_t selector = data[0];
    static constexpr std::int32_t kTypes[] = {1, 2, 7, 10, 6, 0, 11, 99};
    static constexpr std::int32_t kRequestTypes[] = {151, 158, 158, 158};
    static constexpr std::int32_t kArguments[] = {0, -1, -2, 7};
    const std::int32_t flags = ((selector & 1) ? TarvoTransaction::FlagCompressed : 0) |
                               ((selector & 2) ? TarvoTransaction::FlagSigned : 0);
    const std::int32_t type = kTypes[(selector >> 4) & 7];
    const std::int32_t applicationId = (selector & 0x80) ? 0 : 42;

    std::vector<std::uint8_t> frame;
    frame.reserve(TarvoTransaction::kHeaderSize + size - 1);
    for (std::int32_t field : {type, kRequestTypes[(selector >> 2) & 3], 5, applicationId, 1,
                               kArguments[(selector >> 2) & 3], flags, static_cast<std::int32_t>(size - 1)}) {
        tarvoFuzzPut32(frame, field);
    }
    frame.insert(frame.end(), data + 1, data + size);
    if (TarvoTransaction::payloadLengthOfHeader(frame.data()) != size - 1) std::abort();

    auto transaction = TarvoTransaction::decode(frame.data(), frame.size());
    if (!transaction || transaction->data.size() != size - 1) std::abort();
    try {
        transaction->inflate();
    } catch (const KXException&) {
        return 0;
    }
    if (transaction->flags & TarvoTransaction::FlagCompressed) std::abort();
    const std::size_t before = transaction->data.size();
    const bool wasSigned = transaction->flags & TarvoTransaction::FlagSigned;
    const bool accepted = transaction->verifySignature(std::string("fuzz-secret"));
    if (accepted && wasSigned &&
        (transaction->data.size() + TarvoTransaction::kSignatureBlockSize != before ||
         (transaction->flags & TarvoTransaction::FlagSigned))) {
        std::abort();
    }
    if (!accepted && transaction->data.size() != before) std::abort();

    (void)transaction->isVfobRequired();
    (void)transaction->description();
    (void)transaction->briefDescription();
    if (type == TarvoTransaction::TypeMultiPush) {
        std::size_t total = 0;
        for (const auto& record : transaction->multiPushRecords()) total += record.data.size() + 12;
        if (total > transaction->data.size()) std::abort();
        (void)transaction->multiPushAcknowledgement();
    } else if (type == TarvoTransaction::TypePush) {
        (void)transaction->pushAcknowledgement();
    }
    if (applicationId == 0) {
        TarvoTransportPipeDecoder reader(transaction->data);
        std::size_t produced = 0;
        for (int step = 0; reader.more() && step < 4096; ++step) {
            produced += (step % 2 == 0 ? reader.nextToken() : reader.nextTokenWithLength()).size();
        }
        if (produced > transaction->data.size()) std::abort();
    }
    return 0;
}
