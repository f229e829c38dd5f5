// Gateway frames against the physical limit of the same work, in the same run.
//
// BM_TarvoFrameDecode/<payload bytes>: a stream of compressed, signed frames as the gateway sends
// them, fed in 4096-byte reads through the connection's read buffer; each whole frame is cut from
// the front, decoded, expanded and its signature checked. The raw side does only what cannot be
// avoided on the same bytes: zlib inflate into a buffer of the known size and SHA-1 of the body and
// the signature text. BM_TarvoFrameEncode/<payload bytes>: building and signing outbound frames
// against the raw SHA-1 of the same bytes.
//
// Both sides run alternately in every iteration. Counters: "ours_MBps" and "raw_MBps" (payload
// megabytes per second) and "ratio" = ours / raw throughput (goal: at least 0.8).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "src/transport/TarvoTransport/TarvoReadBuffer.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"

namespace {

constexpr std::size_t kTarvoBenchReadSize = 4096;
constexpr std::size_t kTarvoBenchStreamBytes = 1u << 20;  // plain payload bytes per iteration
const std::string kTarvoBenchSecret = "0123456789abcdef0123456789abcdef";

// Reply-like text: '|' fields of numbers and names, as compressible as real replies.
std::vector<std::uint8_t> tarvoBenchPayload(std::size_t size, int seed) {
    std::string text;
    for (int row = seed; text.size() < size; ++row) {
        text += std::to_string(row) + "|" + std::to_string(row * 7919 % 100003) + "|Security " +
                std::to_string(row % 977) + " Corp|USD|" + std::to_string(row * 31 % 1000) + ".25|";
    }
    text.resize(size);
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> tarvoBenchDeflate(const std::vector<std::uint8_t>& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        std::abort();
    }
    out.resize(size);
    return out;
}

void tarvoBenchPut32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// One inbound frame as the raw side sees it: where its compressed payload is, its plain size and
// the signature text of its header.
struct TarvoBenchFrame {
    std::size_t payloadOffset = 0;
    std::size_t payloadLength = 0;
    std::size_t plainLength = 0;  // the signed block + body after inflating
    std::string signatureText;
};

struct TarvoBenchStream {
    std::vector<std::uint8_t> wire;
    std::vector<TarvoBenchFrame> frames;
    std::size_t plainBytes = 0;  // bodies, without the signature blocks
    std::vector<std::vector<std::uint8_t>> bodies;
};

// Frames of `size` payload bytes, compressed and signed, adding up to about a megabyte of bodies.
TarvoBenchStream tarvoBenchStream(std::size_t size) {
    TarvoBenchStream stream;
    const std::size_t count = std::max<std::size_t>(1, kTarvoBenchStreamBytes / size);
    for (std::size_t i = 0; i < count; ++i) {
        auto frame = TarvoTransaction::transaction();
        frame->type = TarvoTransaction::TypeResponse;
        frame->requestType = TarvoTransaction::kRequestTypeRequest;
        frame->messageId = static_cast<std::int32_t>(i + 1);
        frame->applicationId = 42;
        frame->applicationVersion = 410;
        std::vector<std::uint8_t> body = tarvoBenchPayload(size, static_cast<int>(i));
        const auto signature = frame->signatureForSecret(kTarvoBenchSecret, body.data(), body.size());
        std::vector<std::uint8_t> signedPayload = {'H', 'A', 'S', 'H', '|', '1', '0', '|'};
        signedPayload.insert(signedPayload.end(), signature.begin(), signature.end());
        signedPayload.push_back('|');
        signedPayload.insert(signedPayload.end(), body.begin(), body.end());
        const std::vector<std::uint8_t> compressed = tarvoBenchDeflate(signedPayload);

        for (std::int32_t field : {frame->type, frame->requestType, frame->messageId, frame->applicationId,
                                   frame->applicationVersion, 0,
                                   TarvoTransaction::FlagCompressed | TarvoTransaction::FlagSigned}) {
            tarvoBenchPut32(stream.wire, static_cast<std::uint32_t>(field));
        }
        tarvoBenchPut32(stream.wire, static_cast<std::uint32_t>(compressed.size()));
        TarvoBenchFrame info;
        info.payloadOffset = stream.wire.size();
        info.payloadLength = compressed.size();
        info.plainLength = signedPayload.size();
        info.signatureText = "1151" + std::to_string(frame->messageId) + "420" + kTarvoBenchSecret;
        stream.frames.push_back(std::move(info));
        stream.wire.insert(stream.wire.end(), compressed.begin(), compressed.end());
        stream.plainBytes += body.size();
        stream.bodies.push_back(std::move(body));
    }
    return stream;
}

// The raw SHA-1 of a body and its signature text, on one reused context.
class TarvoBenchSha1 {
public:
    TarvoBenchSha1() : context_(EVP_MD_CTX_new()) {}
    ~TarvoBenchSha1() { EVP_MD_CTX_free(context_); }
    TarvoBenchSha1(const TarvoBenchSha1&) = delete;
    TarvoBenchSha1& operator=(const TarvoBenchSha1&) = delete;

    void hash(const std::uint8_t* body, std::size_t length, const std::string& text, unsigned char* out) {
        unsigned int size = 0;
        EVP_DigestInit_ex(context_, EVP_sha1(), nullptr);
        EVP_DigestUpdate(context_, body, length);
        EVP_DigestUpdate(context_, text.data(), text.size());
        EVP_DigestFinal_ex(context_, out, &size);
    }

private:
    EVP_MD_CTX* context_;
};

std::size_t tarvoBenchDecodeOurs(const TarvoBenchStream& stream, TarvoReadBuffer& buffer) {
    const std::string secret = kTarvoBenchSecret;
    std::size_t bytes = 0;
    for (std::size_t fed = 0; fed < stream.wire.size(); fed += kTarvoBenchReadSize) {
        buffer.append(stream.wire.data() + fed, std::min(kTarvoBenchReadSize, stream.wire.size() - fed));
        while (buffer.size() >= TarvoTransaction::kHeaderSize) {
            const std::size_t frameSize = TarvoTransaction::kHeaderSize + TarvoTransaction::payloadLengthOfHeader(buffer.data());
            if (buffer.size() < frameSize) break;
            auto transaction = TarvoTransaction::decode(buffer.data(), frameSize);
            buffer.consume(frameSize);
            transaction->inflate();
            if (!transaction->verifySignature(secret)) std::abort();
            bytes += transaction->data.size();
        }
    }
    return bytes;
}

std::size_t tarvoBenchDecodeRaw(const TarvoBenchStream& stream, std::vector<std::uint8_t>& plain, TarvoBenchSha1& sha1) {
    std::size_t bytes = 0;
    unsigned char digest[EVP_MAX_MD_SIZE];
    for (const TarvoBenchFrame& frame : stream.frames) {
        uLongf size = static_cast<uLongf>(plain.size());
        if (uncompress(plain.data(), &size, stream.wire.data() + frame.payloadOffset,
                       static_cast<uLong>(frame.payloadLength)) != Z_OK ||
            size != frame.plainLength) {
            std::abort();
        }
        sha1.hash(plain.data() + TarvoTransaction::kSignatureBlockSize, size - TarvoTransaction::kSignatureBlockSize,
                  frame.signatureText, digest);
        benchmark::DoNotOptimize(digest);
        bytes += size - TarvoTransaction::kSignatureBlockSize;
    }
    return bytes;
}

void tarvoBenchReport(benchmark::State& state, std::size_t bytesPerSide, std::chrono::nanoseconds ours,
                      std::chrono::nanoseconds raw) {
    const double megabytes = static_cast<double>(bytesPerSide) * static_cast<double>(state.iterations()) / 1e6;
    const double oursSeconds = std::chrono::duration<double>(ours).count();
    const double rawSeconds = std::chrono::duration<double>(raw).count();
    state.counters["ours_MBps"] = oursSeconds > 0 ? megabytes / oursSeconds : 0;
    state.counters["raw_MBps"] = rawSeconds > 0 ? megabytes / rawSeconds : 0;
    state.counters["ratio"] = oursSeconds > 0 ? rawSeconds / oursSeconds : 0;
}

void BM_TarvoFrameDecode(benchmark::State& state) {
    const TarvoBenchStream stream = tarvoBenchStream(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> plain(static_cast<std::size_t>(state.range(0)) + TarvoTransaction::kSignatureBlockSize);
    TarvoBenchSha1 sha1;
    TarvoReadBuffer buffer;
    std::chrono::nanoseconds ours{0}, raw{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::size_t oursBytes = tarvoBenchDecodeOurs(stream, buffer);
        const auto t1 = std::chrono::steady_clock::now();
        const std::size_t rawBytes = tarvoBenchDecodeRaw(stream, plain, sha1);
        const auto t2 = std::chrono::steady_clock::now();
        if (oursBytes != stream.plainBytes || rawBytes != stream.plainBytes) std::abort();
        ours += t1 - t0;
        raw += t2 - t1;
    }
    tarvoBenchReport(state, stream.plainBytes, ours, raw);
}
BENCHMARK(BM_TarvoFrameDecode)->Arg(256)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_TarvoFrameEncode(benchmark::State& state) {
    const TarvoBenchStream stream = tarvoBenchStream(static_cast<std::size_t>(state.range(0)));
    TarvoBenchSha1 sha1;
    unsigned char digest[EVP_MAX_MD_SIZE];
    const std::optional<std::string> secret = kTarvoBenchSecret;
    std::chrono::nanoseconds ours{0}, raw{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::int32_t lastMessageId = 0;
        for (const auto& body : stream.bodies) {
            auto transaction = TarvoTransaction::transactionWithApplicationId(42, body);
            const platform::Data frame = transaction->encode(lastMessageId, secret);
            benchmark::DoNotOptimize(frame.data());
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < stream.bodies.size(); ++i) {
            sha1.hash(stream.bodies[i].data(), stream.bodies[i].size(), stream.frames[i].signatureText, digest);
            benchmark::DoNotOptimize(digest);
        }
        const auto t2 = std::chrono::steady_clock::now();
        ours += t1 - t0;
        raw += t2 - t1;
    }
    tarvoBenchReport(state, stream.plainBytes, ours, raw);
}
BENCHMARK(BM_TarvoFrameEncode)->Arg(256)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
