/*
 * Tests a transaction through its whole life: encoding to a header and payload, reassembly from
 * partial reads, decoding, inflating, signature checking, acknowledgement and description. The
 * helpers at the top build expected bytes and inbound frames by hand, so the wire form is checked
 * against something other than encode. The fixture gathers log lines through a console tap, and
 * tests that loop over cases clear them between rounds. Received frames go through decode, inflate
 * and verifySignature in that order. Message numbers come from a counter that the caller owns and
 * passes to encode.
 */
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

namespace {

using Tx = TarvoTransaction;

// Takes the length from the view, so a zero byte in the middle would be kept; a plain literal
// still ends at its first zero.
platform::Data txBytes(std::string_view text) { return platform::Data(text.begin(), text.end()); }
std::string txText(const platform::Data& data) { return std::string(data.begin(), data.end()); }

// Writes each word with its highest byte first, whatever the byte order of the machine: 0x01020304
// becomes 01 02 03 04. Negative header numbers are given in two's complement, such as 0xffffffff
// for -1.
platform::Data txBigEndian(std::initializer_list<std::uint32_t> words) {
    platform::Data out;
    for (std::uint32_t w : words) {
        out.push_back(static_cast<std::uint8_t>(w >> 24));
        out.push_back(static_cast<std::uint8_t>(w >> 16));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
        out.push_back(static_cast<std::uint8_t>(w));
    }
    return out;
}

platform::Data txConcat(std::initializer_list<platform::Data> parts) {
    platform::Data out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Turns the fixed-size signature into Data, the form hexString is given throughout, so that a
// failed comparison prints readable digits.
std::string txSignatureHex(const Tx::Signature& signature) {
    return DataEncodings::hexString(platform::Data(signature.begin(), signature.end()));
}

// Produces a zlib stream for frames marked FlagCompressed. The buffer starts at the worst-case
// size from compressBound; compress2 then overwrites size with the real length, and without the
// resize the stream would be followed by unused bytes. EXPECT is used because ASSERT needs a
// function that returns void.
platform::Data txDeflate(const platform::Data& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    platform::Data out(size);
    EXPECT_EQ(compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

// An inbound frame with the given header numbers and payload.
std::shared_ptr<Tx> txInbound(std::int32_t type, std::int32_t requestType, std::int32_t applicationArgument,
                              platform::Data data, std::int32_t flags = 0) {
    auto tx = Tx::transaction();
    tx->direction = 1;
    tx->type = type;
    tx->requestType = requestType;
    tx->messageId = 9;
    // An ordinary application: 0 and 130 are sent unsigned and 0 also changes how a push is
    // acknowledged, so tests of those cases set the number themselves.
    tx->applicationId = 42;
    tx->applicationArgument = applicationArgument;
    tx->flags = flags;
    tx->data = std::move(data);
    return tx;
}

// The signed payload of `tx` over `body`: "HASH|10|", the signature, the separator, the body.
platform::Data txSignedPayload(const Tx& tx, const std::string& secret, const platform::Data& body, char separator = '|') {
    // The body is passed explicitly because tx.data doesn't hold it yet. The header numbers are
    // read from tx at this moment; changing one that the signature covers afterwards makes
    // verifySignature fail.
    const auto signature = tx.signatureForSecret(secret, body.data(), body.size());
    platform::Data payload = txBytes("HASH|10|");
    payload.insert(payload.end(), signature.begin(), signature.end());
    payload.push_back(static_cast<std::uint8_t>(separator));
    payload.insert(payload.end(), body.begin(), body.end());
    return payload;
}

// Recomputes the login proof on its own: SHA-1 gives 20 bytes, so 40 hex digits, raised to upper
// case. The lambda takes unsigned char because std::toupper is undefined for negative values.
std::string txUpperHexSha1(const std::string& text) {
    const platform::Data hash = platform::security::sha1(std::string_view(text));
    std::string hex = DataEncodings::hexString(hash);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

// Builds "length|value" without a closing pipe, so callers add the separator they expect: "bob"
// becomes "3|bob". The length counts bytes, not characters.
std::string txField(const std::string& value) { return std::to_string(value.size()) + "|" + value; }

// Collects the log lines of the front end.
class TarvoTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxConsole_resetForTesting();
        // Asks for DEBUG output so that the level setting doesn't hide lines the tests search for.
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        // The lambda captures this fixture and appends under the lock, so it must be gone before
        // the fixture is destroyed.
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            std::lock_guard guard(linesMutex_);
            lines_.push_back(text);
        });
    }
    void TearDown() override {
        // Replaces the tap with an empty one first: googletest makes a new fixture for each test,
        // and a tap left behind would point to a dead one.
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
    }
    // Returns the lines gathered so far as one text, so tests can search for a fragment without
    // knowing which line holds it. It copies under the lock, and the mutex is not recursive, so it
    // must not be called from the tap.
    std::string logged() {
        std::lock_guard guard(linesMutex_);
        std::string all;
        for (const auto& line : lines_) all += line + "\n";
        return all;
    }
    // Needed between the cases of one test, where a line from an earlier case could satisfy a
    // later search.
    void clearLog() {
        std::lock_guard guard(linesMutex_);
        lines_.clear();
    }

private:
    std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Wire form

TEST_F(TarvoTransactionTest, EncodesHeaderBigEndianThenPayload) {
    // The eight words are type, request type, message id, application id, version, argument, flags
    // and payload length. Direction has no word. The id was unset, so encode draws 1 from the
    // counter and stores it back in last.
    auto tx = Tx::transactionWithApplicationId(42, txBytes("abc"));
    tx->applicationVersion = 0x01020304;
    tx->applicationArgument = -1;
    tx->flags = Tx::FlagOnce;
    std::int32_t last = 0;
    const platform::Data frame = tx->encode(last, std::nullopt);
    EXPECT_EQ(frame, txConcat({txBigEndian({0, 151, 1, 42, 0x01020304, 0xffffffff, 0x8, 3}), txBytes("abc")}));
    EXPECT_EQ(last, 1);
}

// Signing changes two header words compared with the unsigned frame: flags go from 0x8 to 0x88,
// and the length from 3 to 22, which is 8 bytes of prefix, 10 of signature, 1 separator and the 3
// of "abc". The new flag also stays on the transaction after encode.
TEST_F(TarvoTransactionTest, EncodesSignedFrameWithSignatureBlock) {
    auto tx = Tx::transactionWithApplicationId(42, txBytes("abc"));
    tx->applicationVersion = 0x01020304;
    tx->applicationArgument = -1;
    tx->flags = Tx::FlagOnce;
    std::int32_t last = 0;
    const platform::Data frame = tx->encode(last, std::string("s3cret"));
    const platform::Data expected =
        txConcat({txBigEndian({0, 151, 1, 42, 0x01020304, 0xffffffff, 0x88, 22}), txBytes("HASH|10|"),
                  DataEncodings::dataWithHexString("a2b241c62300aecf7db4"), txBytes("|abc")});
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(tx->flags, Tx::FlagOnce | Tx::FlagSigned);
}

TEST_F(TarvoTransactionTest, SystemApplicationsGoUnsignedWhateverTheSecret) {
    // For these two applications the secret is ignored: no flag is set and no block is added, so
    // the length stays at the 3 bytes of "0||".
    for (std::int32_t applicationId : {0, 130}) {
        auto tx = Tx::transactionWithApplicationId(applicationId, txBytes("0||"));
        std::int32_t last = 0;
        const platform::Data frame = tx->encode(last, std::string("s3cret"));
        EXPECT_EQ(tx->flags, 0) << applicationId;
        EXPECT_EQ(Tx::payloadLengthOfHeader(frame.data()), 3u) << applicationId;
        EXPECT_EQ(frame.size(), Tx::kHeaderSize + 3) << applicationId;
    }
}

// A message id of 0 means not yet numbered. The first frame takes 1, the preset one keeps 7
// without moving the counter, and the next takes 2. Frames are therefore numbered in the order
// they are encoded, not created.
TEST_F(TarvoTransactionTest, MessageIdsComeFromTheConnectionCounterUnlessSet) {
    std::int32_t last = 0;
    auto first = Tx::transactionWithApplicationId(42, {});
    auto preset = Tx::transactionWithApplicationId(42, {});
    preset->messageId = 7;
    auto second = Tx::transactionWithApplicationId(42, {});
    first->encode(last, std::nullopt);
    preset->encode(last, std::nullopt);
    second->encode(last, std::nullopt);
    EXPECT_EQ(first->messageId, 1);
    EXPECT_EQ(preset->messageId, 7);
    EXPECT_EQ(second->messageId, 2);
    EXPECT_EQ(last, 2);
}

TEST_F(TarvoTransactionTest, DecodesWholeFramesOnly) {
    // 0xfffffcee is -786 and 0xfffffffe is -2, so ids and arguments must be read as signed
    // numbers.
    const platform::Data frame =
        txConcat({txBigEndian({1, 158, 9, 0xfffffcee, 77, 0xfffffffe, 0x84, 2}), txBytes("hi")});
    auto tx = Tx::decode(frame.data(), frame.size());
    ASSERT_TRUE(tx);
    // The header has no word for direction, yet a decoded frame is expected to read as inbound.
    EXPECT_EQ(tx->direction, 1);
    EXPECT_EQ(tx->type, 1);
    EXPECT_EQ(tx->requestType, 158);
    EXPECT_EQ(tx->messageId, 9);
    EXPECT_EQ(tx->applicationId, -786);
    EXPECT_EQ(tx->applicationVersion, 77);
    EXPECT_EQ(tx->applicationArgument, -2);
    EXPECT_EQ(tx->flags, 0x84);
    EXPECT_EQ(txText(tx->data), "hi");

    // One byte short of the payload, or of the header, gives a null pointer and not a partial
    // transaction.
    EXPECT_FALSE(Tx::decode(frame.data(), frame.size() - 1));
    EXPECT_FALSE(Tx::decode(frame.data(), Tx::kHeaderSize - 1));
    // Here the header claims 0xffffffff payload bytes. Added to the 32 of the header in 32-bit
    // arithmetic that wraps to 31, and the 32 bytes at hand would seem enough.
    const platform::Data huge = txBigEndian({0, 0, 0, 0, 0, 0, 0, 0xffffffff});
    EXPECT_EQ(Tx::payloadLengthOfHeader(huge.data()), 0xffffffffu);
    EXPECT_FALSE(Tx::decode(huge.data(), huge.size()));
}

TEST_F(TarvoTransactionTest, SignedFrameRoundTrips) {
    auto out = Tx::transactionWithApplicationId(311, txBytes("{\"updateKey\":{}}"));
    // Starting at 41 makes the frame number 42. The receiver verifies with the number it read from
    // the wire, so the sender must sign with the number it just assigned.
    std::int32_t last = 41;
    const platform::Data frame = out->encode(last, std::string("secret"));
    auto in = Tx::decode(frame.data(), frame.size());
    ASSERT_TRUE(in);
    EXPECT_TRUE(in->inflate());
    EXPECT_TRUE(in->verifySignature(std::string("secret")));
    // Also shows that encode leaves the sender's data as the bare body; the signature block goes
    // into the frame alone.
    EXPECT_EQ(in->data, out->data);
    EXPECT_EQ(in->flags, 0);
    EXPECT_EQ(in->messageId, 42);
}

TEST_F(TarvoTransactionTest, AnnouncementCountsUtf8Bytes) {
    // The announcement is a two-byte big-endian length and then the text: 10 bytes give 00 0a. The
    // next case is one character but two bytes, so its length is 2, and an empty id still sends
    // the two zero bytes.
    EXPECT_EQ(Tx::announcementForDeviceId("IPHON_X-AB"), txConcat({{0x00, 0x0a}, txBytes("IPHON_X-AB")}));
    EXPECT_EQ(Tx::announcementForDeviceId("\xc3\xa9"), (platform::Data{0x00, 0x02, 0xc3, 0xa9}));
    EXPECT_EQ(Tx::announcementForDeviceId(""), (platform::Data{0x00, 0x00}));
}

TEST_F(TarvoTransactionTest, ReadBufferReassemblesFramesAcrossReads) {
    // Frames of many sizes back to back, fed in reads of every size from 1 to 97 bytes: each frame
    // is cut from the front as soon as it is whole, and the bytes come out unchanged.
    platform::Data stream;
    std::vector<platform::Data> payloads;
    std::int32_t last = 0;
    // The sizes sit around the 32-byte header and reach well past one read. The size 0 frame still
    // takes 51 bytes, 32 of header and 19 of signature block.
    for (std::size_t n : {0, 1, 31, 32, 33, 500, 4096, 9000, 3}) {
        platform::Data payload(n);
        // The pattern depends on both position and size and wraps at 256, so shifted bytes or a
        // payload from another frame would show up.
        for (std::size_t i = 0; i < n; ++i) payload[i] = static_cast<std::uint8_t>(i * 7 + n);
        payloads.push_back(payload);
        const platform::Data frame = Tx::transactionWithApplicationId(42, payload)->encode(last, std::string("k"));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // The slice grows by 8, giving 1, 9, 17 and so on up to 97.
    for (std::size_t slice = 1; slice <= 97; slice += 8) {
        TarvoReadBuffer buffer;
        std::vector<platform::Data> received;
        for (std::size_t fed = 0; fed < stream.size(); fed += slice) {
            // The last read is cut to what is left of the stream.
            buffer.append(stream.data() + fed, std::min(slice, stream.size() - fed));
            // The header must be whole before its length may be read, hence the order of the two
            // conditions. It loops because one read can finish several frames: with slices of 97,
            // the second read ends at byte 194 and completes the frames that end at 103 and 185.
            while (buffer.size() >= Tx::kHeaderSize &&
                   buffer.size() >= Tx::kHeaderSize + Tx::payloadLengthOfHeader(buffer.data())) {
                const std::size_t frameSize = Tx::kHeaderSize + Tx::payloadLengthOfHeader(buffer.data());
                auto tx = Tx::decode(buffer.data(), frameSize);
                ASSERT_TRUE(tx);
                ASSERT_TRUE(tx->verifySignature(std::string("k")));
                received.push_back(tx->data);
                // Comes after the last use of the buffer's pointer for this frame, and moves the
                // next header to the front for the loop condition.
                buffer.consume(frameSize);
            }
        }
        EXPECT_EQ(received, payloads) << slice;
        EXPECT_TRUE(buffer.empty());
    }
}

// Runs the buffer beside a plain string that gets the same appends and removals, and compares the
// two after each round. Chunks average about 19 bytes and removals about 14, so an unread tail
// builds up while the front keeps moving.
TEST_F(TarvoTransactionTest, ReadBufferKeepsUnreadBytesThroughCompaction) {
    TarvoReadBuffer buffer;
    std::string expected;
    for (int round = 0; round < 200; ++round) {
        const std::string chunk(static_cast<std::size_t>(round % 37 + 1), static_cast<char>('a' + round % 26));
        buffer.append(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size());
        expected += chunk;
        const std::size_t take = static_cast<std::size_t>(round * 13 % 29);
        buffer.consume(take);
        // Removals may exceed what is stored: in round 1 there are 3 bytes and 13 are consumed,
        // which must leave both sides empty. The letter changes each round, so misplaced bytes are
        // visible.
        expected.erase(0, std::min(take, expected.size()));
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size()), expected) << round;
    }
    buffer.consume(buffer.size() + 5);  // more than there is: all of it
    EXPECT_TRUE(buffer.empty());
}

// ---------------------------------------------------------------------------------------------
// Signatures

TEST_F(TarvoTransactionTest, SignatureVectors) {
    struct Case {
        std::int32_t type, requestType, messageId, applicationId, applicationArgument;
        std::string secret, body, hex;
    };
    // These are the only checks of the signature against fixed values with varied header numbers.
    // The last case pairs application -786 with argument 786, as an acknowledgement does for a
    // push sent to application 0.
    const Case cases[] = {
        {0, 151, 12, 42, 0, "key", "hello", "a92fa5487052b7d87103"},
        {1, 151, 7, 300, -1, "k", "", "77ba934580fa49670bdf"},  // minus sign of the argument
        {3, 153, 5, -786, 786, "abc", "", "504186ed4e0b6e535eec"},
    };
    for (const Case& c : cases) {
        auto tx = Tx::transaction();
        tx->type = c.type;
        tx->requestType = c.requestType;
        tx->messageId = c.messageId;
        tx->applicationId = c.applicationId;
        tx->applicationArgument = c.applicationArgument;
        tx->data = txBytes(c.body);
        EXPECT_EQ(txSignatureHex(tx->signatureForSecret(c.secret)), c.hex) << c.body << c.secret;
        // Version, flags and the payload's length are not covered.
        tx->applicationVersion = 999;
        // Flags can't be part of the signature, because encode sets FlagSigned and inflate clears
        // the compression flag on the way.
        tx->flags = Tx::FlagOnce | Tx::FlagCompressed;
        EXPECT_EQ(txSignatureHex(tx->signatureForSecret(c.secret)), c.hex);
    }
}

TEST_F(TarvoTransactionTest, VerifiesAndStripsSignatureBlock) {
    struct Case {
        const char* name;
        std::string payload;  // "" → built from the body below
        std::string body;
        char separator;
        std::optional<std::string> secret;
        bool ok;
        // Needed for each failing case, as it is added to a std::string; null is meant for the
        // passing ones.
        const char* log;
    };
    const std::string secret = "s3cret";
    const Case cases[] = {
        {"19 bytes, empty body", "", "", '|', secret, true, nullptr},
        {"separator not checked", "", "data", 'X', secret, true, nullptr},
        {"wrong secret", "", "data", '|', std::string("other"), false, "Signature mismatch"},
        {"no secret is the empty one", "", "data", '|', std::nullopt, false, "Signature mismatch"},
        {"18 bytes", "HASH|10|0123456789", "", '|', secret, false, "Signed response too small or missing hash prefix"},
        {"wrong prefix", "HASH|11|0123456789|body", "", '|', secret, false,
         "Signed response too small or missing hash prefix"},
    };
    for (const Case& c : cases) {
        clearLog();
        auto tx = txInbound(1, 151, 0, {}, Tx::FlagSigned | Tx::FlagOnce);
        // Built only after the header is filled in, since the signature depends on it. A case with
        // its own payload skips the signing and is given as raw text.
        tx->data = c.payload.empty() ? txSignedPayload(*tx, secret, txBytes(c.body), c.separator) : txBytes(c.payload);
        const platform::Data before = tx->data;
        EXPECT_EQ(tx->verifySignature(c.secret), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(txText(tx->data), c.body) << c.name;
            // Success removes FlagSigned and the 19-byte block but leaves unrelated flags such as
            // FlagOnce.
            EXPECT_EQ(tx->flags, Tx::FlagOnce) << c.name;
        } else {
            // A failed frame keeps its data and flags, which tells the connection how to treat it.
            EXPECT_EQ(tx->data, before) << c.name;
            EXPECT_EQ(tx->flags, Tx::FlagOnce | Tx::FlagSigned) << c.name;
            EXPECT_NE(logged().find(std::string("AUTH: ") + c.log), std::string::npos) << c.name << "\n" << logged();
        }
    }
    // Without a secret, a frame signed over the empty secret verifies.
    auto tx = txInbound(1, 151, 0, {}, Tx::FlagSigned);
    tx->data = txSignedPayload(*tx, "", txBytes("x"));
    EXPECT_TRUE(tx->verifySignature(std::nullopt));
}

TEST_F(TarvoTransactionTest, FlippedSignatureByteFails) {
    auto tx = txInbound(1, 151, 0, {}, Tx::FlagSigned);
    tx->data = txSignedPayload(*tx, "k", txBytes("body"));
    // The signature fills bytes 8 to 17, so this changes one bit of its last byte and shows that
    // the comparison runs to the end.
    tx->data[17] ^= 0x01;
    EXPECT_FALSE(tx->verifySignature(std::string("k")));
}

TEST_F(TarvoTransactionTest, CompressedSignedFrameIsExpandedBeforeTheCheck) {
    auto tx = txInbound(1, 151, 0, {}, Tx::FlagSigned | Tx::FlagCompressed);
    const platform::Data body(5000, 'q');
    // The signature covers the plain body and the whole block is deflated around it, so the
    // "HASH|10|" prefix can be found only after inflating.
    tx->data = txDeflate(txSignedPayload(*tx, "k", body));

    // The early check works on a copy, so its failure can't influence the steps below.
    auto unexpanded = std::make_shared<Tx>(*tx);
    EXPECT_FALSE(unexpanded->verifySignature(std::string("k")));

    EXPECT_TRUE(tx->inflate());
    EXPECT_EQ(tx->flags, Tx::FlagSigned);
    EXPECT_TRUE(tx->verifySignature(std::string("k")));
    EXPECT_EQ(tx->data, body);
    EXPECT_EQ(tx->flags, 0);
}

TEST_F(TarvoTransactionTest, CorruptCompressedPayloadThrows) {
    auto tx = txInbound(1, 151, 0, txBytes("not a zlib stream"), Tx::FlagCompressed);
    EXPECT_THROW(tx->inflate(), KXException);
    // An unmarked frame passes through inflate unchanged, so a receiver can call it without
    // looking at the flags first.
    auto plain = txInbound(1, 151, 0, txBytes("plain"));
    EXPECT_TRUE(plain->inflate());
    EXPECT_EQ(txText(plain->data), "plain");
}

TEST_F(TarvoTransactionTest, GatewayNotices) {
    struct Case {
        std::int32_t requestType, argument;
        std::string payload;
        bool accepted, vfobRequired;
        const char* log;
    };
    // The text decides differently for the two arguments. For -1 only an exact match refuses the
    // frame. For -2 the frame is refused with any text, and an exact match adds the V-Fob
    // requirement. Other arguments, and request type 151, are not treated as notices.
    const Case cases[] = {
        {158, -1, "Shared key hash mismatch", false, false, "AUTH: Shared key hash mismatch, disconnecting"},
        {158, -1, "Shared key hash mismatch!", true, false, nullptr},
        {158, -2, "Please log in using V-Fob", false, true, "AUTH: Vfob login required, disconnecting"},
        {158, -2, "anything else", false, false, "AUTH: Vfob login required, disconnecting"},
        {158, -2, "Please log in using V-Fob ", false, false, "AUTH: Vfob login required, disconnecting"},
        {158, -3, "Not entitled", true, false, nullptr},
        {151, -2, "Please log in using V-Fob", true, false, nullptr},
    };
    for (const Case& c : cases) {
        clearLog();
        auto tx = txInbound(1, c.requestType, c.argument, txBytes(c.payload));
        EXPECT_EQ(tx->verifySignature(std::string("k")), c.accepted) << c.payload;
        EXPECT_EQ(tx->isVfobRequired(), c.vfobRequired) << c.payload;
        if (c.log) {
            EXPECT_NE(logged().find(c.log), std::string::npos) << logged();
        }
    }
    // The V-Fob notice is recognised only on an inbound reply.
    auto outbound = txInbound(1, 158, -2, txBytes("Please log in using V-Fob"));
    outbound->direction = 0;
    EXPECT_FALSE(outbound->isVfobRequired());
    auto push = txInbound(2, 158, -2, txBytes("Please log in using V-Fob"));
    EXPECT_FALSE(push->isVfobRequired());
}

// ---------------------------------------------------------------------------------------------
// System transactions

TEST_F(TarvoTransactionTest, SystemTransactionsHeadersAndFixedPayloads) {
    struct Case {
        std::shared_ptr<Tx> tx;
        std::int32_t applicationId, argument;
        std::string payload;
    };
    // The message id stays 0 until encode numbers the frame, and the version comes from the device
    // information. The JSON keys come out with "a" first although "b" was given first.
    const Case cases[] = {
        {Tx::transactionWithPreAuth(), 0, 68, ""},
        {Tx::transactionWithChallenge(), 130, 55, "0||"},
        {Tx::transactionWithHeartbeat(), 130, 60, ""},
        {Tx::citrixTransactionWithParams(platform::Value::dictionary({{"b", "x"}, {"a", 1}})), 0, 70,
         "{\"a\":1,\"b\":\"x\"}"},
        {Tx::transactionWithUsername("u", "p", "v"), 0, 54, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.tx);
        EXPECT_EQ(c.tx->direction, 0);
        EXPECT_EQ(c.tx->type, Tx::TypeRequest);
        EXPECT_EQ(c.tx->requestType, 151);
        EXPECT_EQ(c.tx->messageId, 0);
        EXPECT_EQ(c.tx->flags, 0);
        EXPECT_EQ(c.tx->applicationVersion, TarvoTransportDeviceInfo::transportVersion());
        EXPECT_EQ(c.tx->applicationId, c.applicationId);
        EXPECT_EQ(c.tx->applicationArgument, c.argument);
        // The login body contains details of the machine running the test, so it is left to the
        // login test and the "" in its row is unused.
        if (c.argument != 54) {
            EXPECT_EQ(txText(c.tx->data), c.payload);
        }
    }
}

TEST_F(TarvoTransactionTest, CitrixParamsThatCannotBeSerialisedGiveNothing) {
    // Binary data can't be written as JSON; the caller gets a null pointer and must check for it.
    EXPECT_FALSE(Tx::citrixTransactionWithParams(platform::Value::dictionary({{"blob", platform::Data{1, 2}}})));
    EXPECT_NE(logged().find("CITRIX: failed to serialize to JSON: "), std::string::npos) << logged();
}

TEST_F(TarvoTransactionTest, LoginPayloadIsSixLengthPrefixedFields) {
    // The device fields are read at run time, so the expected text is built from the same calls
    // and ends with a pipe.
    const std::string tail = txField(TarvoTransportDeviceInfo::deviceSpecificModel()) + "|" +
                             txField(TarvoTransportDeviceInfo::deviceOSVersion()) + "|" +
                             txField(TarvoTransportDeviceInfo::deviceOSName()) + "|";
    EXPECT_EQ(txText(Tx::transactionWithUsername("alice", "p|w", "123456")->data),
              "5|alice|3|p|w|6|123456|" + tail);
    EXPECT_EQ(txText(Tx::transactionWithUsername("alice", "p|w", "123456", std::string("CSR-TEXT"))->data),
              "5|alice|3|p|w|6|123456|" + tail + "csr|8|CSR-TEXT");
}

TEST_F(TarvoTransactionTest, NonAsciiUserNameSurvivesTheLengthPrefix) {
    const std::string name = "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m";  // 12 characters, 15 bytes
    auto login = Tx::transactionWithUsername(name, "pw", "1");
    TarvoTransportPipeDecoder decoder(login->data);
    EXPECT_EQ(decoder.nextTokenWithLength(), name);
    EXPECT_EQ(decoder.nextTokenWithLength(), "pw");
    EXPECT_EQ(decoder.nextTokenWithLength(), "1");
    // The prefix must be the byte count 15, since the decoder cuts by bytes.
    EXPECT_EQ(txText(login->data).substr(0, 3), "15|");
}

TEST_F(TarvoTransactionTest, ReloginCarriesNonceAndUpperCaseProof) {
    // Arguments are user, key and challenge. The nonce is chosen inside the factory, so the test
    // can't know the payload beforehand and reads the nonce back to rebuild the proof.
    auto tx = Tx::transactionWithUsernameKey("bob", "shared-secret", "CHAL123");
    EXPECT_EQ(tx->applicationId, 0);
    EXPECT_EQ(tx->applicationArgument, 56);
    const std::string text = txText(tx->data);
    EXPECT_NE(text.back(), '|');
    TarvoTransportPipeDecoder decoder(tx->data);
    EXPECT_EQ(decoder.nextTokenWithLength(), "bob");
    const std::string nonce = decoder.nextTokenWithLength();
    const std::string proof = decoder.nextTokenWithLength();
    EXPECT_FALSE(decoder.more());
    ASSERT_FALSE(nonce.empty());
    EXPECT_TRUE(std::all_of(nonce.begin(), nonce.end(), [](char c) { return c >= '0' && c <= '9'; })) << nonce;
    // The nonce is at most 2147483647, so it fits a signed 32-bit number.
    EXPECT_LE(std::stoll(nonce), 0x7fffffffLL);
    EXPECT_EQ(proof, txUpperHexSha1(nonce + "CHAL123" + "shared-secret" + nonce));
    // Fixes the whole layout, including the missing pipe at the end, unlike the plain login. For a
    // nonce of 12345 it would read "3|bob|5|12345|40|" and then the proof.
    EXPECT_EQ(text, "3|bob|" + txField(nonce) + "|40|" + proof);
}

// Reads the fields in wire order: user, password, nonce, proof, then three device fields. Key and
// challenge are not sent as fields of their own; they enter through the proof, hashed as nonce,
// challenge, key, nonce.
TEST_F(TarvoTransactionTest, LockReauthenticationHasSevenFields) {
    auto tx = Tx::transactionWithUsernamePasswordKey("bob", "pw", "shared", "C");
    EXPECT_EQ(tx->applicationArgument, 57);
    TarvoTransportPipeDecoder decoder(tx->data);
    EXPECT_EQ(decoder.nextTokenWithLength(), "bob");
    EXPECT_EQ(decoder.nextTokenWithLength(), "pw");
    const std::string nonce = decoder.nextTokenWithLength();
    EXPECT_EQ(decoder.nextTokenWithLength(), txUpperHexSha1(nonce + "C" + "shared" + nonce));
    EXPECT_EQ(decoder.nextTokenWithLength(), TarvoTransportDeviceInfo::deviceSpecificModel());
    EXPECT_EQ(decoder.nextTokenWithLength(), TarvoTransportDeviceInfo::deviceOSVersion());
    EXPECT_EQ(decoder.nextTokenWithLength(), TarvoTransportDeviceInfo::deviceOSName());
    EXPECT_FALSE(decoder.more());
    EXPECT_NE(txText(tx->data).back(), '|');
}

TEST_F(TarvoTransactionTest, HeartbeatNeedsAllFiveFields) {
    EXPECT_TRUE(Tx::transactionWithHeartbeat()->isHeartbeat());
    // Lambdas without captures convert to plain function pointers. Each changes a single field, so
    // a check that skips that field fails at its index, with 0 for direction and 4 for the
    // argument.
    const std::vector<void (*)(Tx&)> changes = {
        [](Tx& t) { t.direction = 1; },      [](Tx& t) { t.type = 1; },
        [](Tx& t) { t.requestType = 158; },  [](Tx& t) { t.applicationId = 131; },
        [](Tx& t) { t.applicationArgument = 55; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto tx = Tx::transactionWithHeartbeat();
        changes[i](*tx);
        EXPECT_FALSE(tx->isHeartbeat()) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Pushes

TEST_F(TarvoTransactionTest, PushAcknowledgementUsesEffectiveApplicationId) {
    struct Case {
        std::int32_t applicationId, argument, effective;
    };
    // A non-zero application id is used as it stands; for 0 the negated argument takes its place,
    // so 786 gives -786 and -9 gives 9.
    for (const Case c : {Case{0, 786, -786}, Case{0, 55, -55}, Case{200, 3, 200}, Case{0, -9, 9}}) {
        auto push = txInbound(Tx::TypePush, 151, c.argument, txBytes("payload"));
        push->applicationId = c.applicationId;
        push->messageId = 31;
        // Set so the check below can show that the push's flags are not carried into the
        // acknowledgement.
        push->flags = Tx::FlagOnce;
        EXPECT_EQ(push->effectiveApplicationId(), c.effective);
        auto ack = push->pushAcknowledgement();
        EXPECT_EQ(ack->direction, 0);
        EXPECT_EQ(ack->type, Tx::TypePushAck);
        EXPECT_EQ(ack->requestType, 153);
        EXPECT_EQ(ack->applicationId, c.effective);
        EXPECT_EQ(ack->applicationArgument, c.argument);
        EXPECT_EQ(ack->messageId, 31);
        EXPECT_EQ(ack->flags, 0);
        EXPECT_EQ(ack->applicationVersion, TarvoTransportDeviceInfo::transportVersion());
        EXPECT_TRUE(ack->data.empty());
    }
}

TEST_F(TarvoTransactionTest, AcknowledgementOnNegativeApplicationIsSignedWithBlockAlone) {
    auto push = txInbound(Tx::TypePush, 151, 786, {});
    push->applicationId = 0;
    // The id becomes -786, so encode signs the frame; with the 0 of the push it would have gone
    // out unsigned. There is no body, which leaves the 19 bytes of the block.
    auto ack = push->pushAcknowledgement();
    std::int32_t last = 0;
    const platform::Data frame = ack->encode(last, std::string("k"));
    EXPECT_EQ(Tx::payloadLengthOfHeader(frame.data()), 19u);
    EXPECT_EQ(ack->flags, Tx::FlagSigned);
    EXPECT_EQ(ack->messageId, 9);  // copied from the push, so not renumbered
}

TEST_F(TarvoTransactionTest, MultiPushRecordsAndAcknowledgement) {
    // A record is application id, message id and length, then that many bytes. The first message
    // id has its top bit set, so it is negative as a signed number and must still come back
    // unchanged in the acknowledgement.
    const platform::Data recordA = txConcat({txBigEndian({0, 0xA1A2A3A4, 2}), txBytes("hi")});
    const platform::Data recordB = txConcat({txBigEndian({101, 0x00000007, 0})});
    struct Case {
        const char* name;
        platform::Data payload;
        std::vector<std::int32_t> applicationIds;
        platform::Data ackPayload;
    };
    // The acknowledgement repeats the count word as received, then the message ids of the records
    // that could be read. A count of 3 with two records thus answers 3 and two ids. A payload of
    // four bytes or fewer gives an empty answer. A record whose length runs past the end is
    // dropped; 0x7fffffff tests a length that would overflow when added to a position in 32-bit
    // signed arithmetic.
    const Case cases[] = {
        {"empty", {}, {}, {}},
        {"four bytes", txBigEndian({1}), {}, {}},
        {"count 0", txConcat({txBigEndian({0}), {0xff}}), {}, txBigEndian({0})},
        {"negative count", txConcat({txBigEndian({0xffffffff}), recordA}), {}, txBigEndian({0xffffffff})},
        {"two records", txConcat({txBigEndian({2}), recordA, recordB}), {0, 101},
         txBigEndian({2, 0xA1A2A3A4, 7})},
        {"count beyond the records", txConcat({txBigEndian({3}), recordA, recordB}), {0, 101},
         txBigEndian({3, 0xA1A2A3A4, 7})},
        {"record cut short", txConcat({txBigEndian({2}), recordA, txBigEndian({5, 6, 100}), txBytes("abc")}), {0},
         txBigEndian({2, 0xA1A2A3A4})},
        {"huge length", txConcat({txBigEndian({1, 5, 6, 0x7fffffff}), txBytes("abc")}), {}, txBigEndian({1})},
    };
    for (const Case& c : cases) {
        auto push = txInbound(Tx::TypeMultiPush, 151, 4, c.payload);
        push->applicationId = 0;
        push->messageId = 12;
        const auto records = push->multiPushRecords();
        std::vector<std::int32_t> ids;
        for (const auto& r : records) ids.push_back(r.applicationId);
        EXPECT_EQ(ids, c.applicationIds) << c.name;
        // In each case that yields records, recordA comes first, so its text is the one to expect.
        if (!records.empty()) {
            EXPECT_EQ(txText(records[0].data), "hi") << c.name;
        }

        auto ack = push->multiPushAcknowledgement();
        EXPECT_EQ(ack->type, Tx::TypeMultiPushAck) << c.name;
        EXPECT_EQ(ack->requestType, 153);
        // Unlike the acknowledgement of a single push, where 0 is replaced by the negated
        // argument.
        EXPECT_EQ(ack->applicationId, 0);  // copied, not derived
        EXPECT_EQ(ack->applicationArgument, 4);
        EXPECT_EQ(ack->messageId, 12);
        EXPECT_EQ(ack->flags, 0);
        EXPECT_EQ(ack->data, c.ackPayload) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Descriptions

TEST_F(TarvoTransactionTest, BriefDescriptions) {
    struct Case {
        int direction;
        std::int32_t type, applicationId;
        const char* text;
    };
    // The arrow is "->" for 0, "<-" for 1 and ".." for other directions. A space follows the type
    // name, and application 130 adds " (Gateway)", hence the double space there; application 0
    // adds nothing. An unlisted type such as 99 reads as unknown.
    const Case cases[] = {
        {0, 0, 130, "-> TypeRequest  (Gateway)"}, {1, 1, 42, "<- TypeResponse "},
        {1, 11, 0, "<- TypeMutliPushAck "},       {2, 99, 42, ".. TypeUnknown "},
        {1, 6, 42, "<- TypeOutOfService "},       {1, 7, 42, "<- TypePushNoAck "},
    };
    for (const Case& c : cases) {
        auto tx = Tx::transaction();
        tx->direction = c.direction;
        tx->type = c.type;
        tx->applicationId = c.applicationId;
        EXPECT_EQ(tx->briefDescription(), c.text);
    }
}

TEST_F(TarvoTransactionTest, DescriptionListsFieldsAndDumpsServicePayloads) {
    auto tx = txInbound(1, 151, -3, txBytes("abc"), 0x84);
    // One day and half a second after the epoch; the fraction is dropped from the printed time.
    tx->timestamp = platform::Date{86400.5};
    tx->timeReadIn = 0.25;
    const std::string expected =
        "direction           : Inbound\n"
        "timestamp           : 1970-01-02 00:00:00 +0000\n"
        "type                : 1\n"
        "reqeustType         : 0x97\n"
        "applicationId       : 42\n"
        "applicationVersion  : 0\n"
        "applicationArgument : -3\n"
        "messageId           : 9\n"
        "flags               : 0x84\n"
        "timeReadIn          : 0.250000s\n"
        "timeInflate         : 0.000000s\n"
        "timeVerify          : 0.000000s\n"
        "data                : 3 bytes\n" +
        DataEncodings::hexDumpWithWidth(txBytes("abc"), 24);
    // Compared as a whole, so the labels, their padding and the order of the lines are all fixed.
    // 0x97 is request type 151, and the hex dump follows directly after the byte count.
    EXPECT_EQ(tx->description(), expected);
}

TEST_F(TarvoTransactionTest, DescriptionNeverShowsSystemPayloads) {
    const std::string password = "Hunter2-Pa55";
    const std::vector<std::shared_ptr<Tx>> frames = {
        Tx::transactionWithUsername("alice", password, "123456"),
        Tx::transactionWithUsernamePasswordKey("alice", password, "key", "challenge"),
        txInbound(1, 151, 54, txBytes("0|secret|12|" + password + "|")),
    };
    for (auto tx : frames) {
        // The frame from txInbound has application 42, whose payload would be dumped; 0 makes it a
        // system frame like a login.
        tx->applicationId = 0;
        const std::string text = tx->description();
        EXPECT_EQ(text.find(password), std::string::npos) << text;
        // A dump would show the bytes as hex, so searching for the plain password alone could miss
        // it.
        EXPECT_EQ(text.find(DataEncodings::hexString(txBytes("Pa55"))), std::string::npos) << text;
        EXPECT_NE(text.find("data                : " + std::to_string(tx->data.size()) + " bytes\n(not shown)"),
                  std::string::npos)
            << text;
    }
}

TEST_F(TarvoTransactionTest, DescriptionUnpacksMultiPush) {
    auto push = txInbound(Tx::TypeMultiPush, 151, 0,
                          txConcat({txBigEndian({2, 5, 6, 2}), txBytes("hi"), txBigEndian({7, 8})}));
    const std::string text = push->description();
    // The heading takes 2 from the count word, although a single record follows.
    const std::string records = "\n\n2 pushes unpacked as follows\n\napplicationId : 5\nmessageId     : 6\n"
                                "data          : 2 bytes\n" +
                                DataEncodings::hexDumpWithWidth(txBytes("hi"), 24);
    // Guards the subtraction below, which would wrap around for a shorter text and make substr
    // throw.
    ASSERT_GE(text.size(), records.size());
    EXPECT_EQ(text.substr(text.size() - records.size()), records);  // the cut second record stops quietly
}
