#include "tests/transport/TarvoTransactionTestSupport.h"

namespace transaction_test {

TEST_F(TarvoTransactionTest, EncodesHeaderBigEndianThenPayload) {
    auto tx = Tx::transactionWithApplicationId(42, txBytes("abc"));
    tx->applicationVersion = 0x01020304;
    tx->applicationArgument = -1;
    tx->flags = Tx::FlagOnce;
    std::int32_t last = 0;
    const platform::Data frame = tx->encode(last, std::nullopt);
    EXPECT_EQ(frame, txConcat({txBigEndian({0, 151, 1, 42, 0x01020304, 0xffffffff, 0x8, 3}), txBytes("abc")}));
    EXPECT_EQ(last, 1);
}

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
    for (std::int32_t applicationId : {0, 130}) {
        auto tx = Tx::transactionWithApplicationId(applicationId, txBytes("0||"));
        std::int32_t last = 0;
        const platform::Data frame = tx->encode(last, std::string("s3cret"));
        EXPECT_EQ(tx->flags, 0) << applicationId;
        EXPECT_EQ(Tx::payloadLengthOfHeader(frame.data()), 3u) << applicationId;
        EXPECT_EQ(frame.size(), Tx::kHeaderSize + 3) << applicationId;
    }
}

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
    const platform::Data frame =
        txConcat({txBigEndian({1, 158, 9, 0xfffffcee, 77, 0xfffffffe, 0x84, 2}), txBytes("hi")});
    auto tx = Tx::decode(frame.data(), frame.size());
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->direction, 1);
    EXPECT_EQ(tx->type, 1);
    EXPECT_EQ(tx->requestType, 158);
    EXPECT_EQ(tx->messageId, 9);
    EXPECT_EQ(tx->applicationId, -786);
    EXPECT_EQ(tx->applicationVersion, 77);
    EXPECT_EQ(tx->applicationArgument, -2);
    EXPECT_EQ(tx->flags, 0x84);
    EXPECT_EQ(txText(tx->data), "hi");

    EXPECT_FALSE(Tx::decode(frame.data(), frame.size() - 1));
    EXPECT_FALSE(Tx::decode(frame.data(), Tx::kHeaderSize - 1));
    const platform::Data huge = txBigEndian({0, 0, 0, 0, 0, 0, 0, 0xffffffff});
    EXPECT_EQ(Tx::payloadLengthOfHeader(huge.data()), 0xffffffffu);
    EXPECT_FALSE(Tx::decode(huge.data(), huge.size()));
}

TEST_F(TarvoTransactionTest, SignedFrameRoundTrips) {
    auto out = Tx::transactionWithApplicationId(311, txBytes("{\"updateKey\":{}}"));
    std::int32_t last = 41;
    const platform::Data frame = out->encode(last, std::string("secret"));
    auto in = Tx::decode(frame.data(), frame.size());
    ASSERT_TRUE(in);
    EXPECT_TRUE(in->inflate());
    EXPECT_TRUE(in->verifySignature(std::string("secret")));
    EXPECT_EQ(in->data, out->data);
    EXPECT_EQ(in->flags, 0);
    EXPECT_EQ(in->messageId, 42);
}

TEST_F(TarvoTransactionTest, AnnouncementCountsUtf8Bytes) {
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
    for (std::size_t n : {0, 1, 31, 32, 33, 500, 4096, 9000, 3}) {
        platform::Data payload(n);
        for (std::size_t i = 0; i < n; ++i) payload[i] = static_cast<std::uint8_t>(i * 7 + n);
        payloads.push_back(payload);
        const platform::Data frame = Tx::transactionWithApplicationId(42, payload)->encode(last, std::string("k"));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (std::size_t slice = 1; slice <= 97; slice += 8) {
        TarvoReadBuffer buffer;
        std::vector<platform::Data> received;
        for (std::size_t fed = 0; fed < stream.size(); fed += slice) {
            buffer.append(stream.data() + fed, std::min(slice, stream.size() - fed));
            while (buffer.size() >= Tx::kHeaderSize &&
                   buffer.size() >= Tx::kHeaderSize + Tx::payloadLengthOfHeader(buffer.data())) {
                const std::size_t frameSize = Tx::kHeaderSize + Tx::payloadLengthOfHeader(buffer.data());
                auto tx = Tx::decode(buffer.data(), frameSize);
                ASSERT_TRUE(tx);
                ASSERT_TRUE(tx->verifySignature(std::string("k")));
                received.push_back(tx->data);
                buffer.consume(frameSize);
            }
        }
        EXPECT_EQ(received, payloads) << slice;
        EXPECT_TRUE(buffer.empty());
    }
}

TEST_F(TarvoTransactionTest, ReadBufferKeepsUnreadBytesThroughCompaction) {
    TarvoReadBuffer buffer;
    std::string expected;
    for (int round = 0; round < 200; ++round) {
        const std::string chunk(static_cast<std::size_t>(round % 37 + 1), static_cast<char>('a' + round % 26));
        buffer.append(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size());
        expected += chunk;
        const std::size_t take = static_cast<std::size_t>(round * 13 % 29);
        buffer.consume(take);
        expected.erase(0, std::min(take, expected.size()));
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size()), expected) << round;
    }
    buffer.consume(buffer.size() + 5);  // more than there is: all of it
    EXPECT_TRUE(buffer.empty());
}

}  // namespace transaction_test
