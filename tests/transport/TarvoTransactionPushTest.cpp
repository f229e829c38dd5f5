/*
 * Builds inbound pushes by hand and checks the acknowledgements made from them, then checks the
 * text that transactions print about themselves. Pushes and multi-pushes differ in how the
 * acknowledgement gets its application id and payload, and the table rows cover the malformed
 * payloads. The description tests compare exact text and make sure that payloads of application 0
 * stay out of it. The txInbound helper presets application id 42 and message id 9, which tests
 * overwrite where they matter.
 */
#include "tests/transport/TarvoTransactionTestSupport.h"

namespace transaction_test {

// ---------------------------------------------------------------------------------------------
// Pushes

TEST_F(TarvoTransactionTest, PushAcknowledgementUsesEffectiveApplicationId) {
    struct Case {
        std::int32_t applicationId, argument, effective;
    };
    // A non-zero application id is used as it is: 200 with argument 3 stays 200. With id 0 the
    // negated argument takes its place, so 786 gives -786 and -9 gives 9.
    for (const Case c : {Case{0, 786, -786}, Case{0, 55, -55}, Case{200, 3, 200}, Case{0, -9, 9}}) {
        auto push = txInbound(Tx::TypePush, 151, c.argument, txBytes("payload"));
        push->applicationId = c.applicationId;
        push->messageId = 31;
        push->flags = Tx::FlagOnce;
        EXPECT_EQ(push->effectiveApplicationId(), c.effective);
        auto ack = push->pushAcknowledgement();
        EXPECT_EQ(ack->direction, 0);
        EXPECT_EQ(ack->type, Tx::TypePushAck);
        EXPECT_EQ(ack->requestType, 153);
        EXPECT_EQ(ack->applicationId, c.effective);
        // The argument goes back unchanged; only the application id is derived from it.
        EXPECT_EQ(ack->applicationArgument, c.argument);
        EXPECT_EQ(ack->messageId, 31);
        // FlagOnce on the push must not carry over to its acknowledgement.
        EXPECT_EQ(ack->flags, 0);
        EXPECT_EQ(ack->applicationVersion, TarvoTransportDeviceInfo::transportVersion());
        EXPECT_TRUE(ack->data.empty());
    }
}

TEST_F(TarvoTransactionTest, AcknowledgementOnNegativeApplicationIsSignedWithBlockAlone) {
    auto push = txInbound(Tx::TypePush, 151, 786, {});
    // Id 0 with argument 786 makes the acknowledgement's application id -786, the negative case
    // that is signed.
    push->applicationId = 0;
    auto ack = push->pushAcknowledgement();
    std::int32_t last = 0;
    const platform::Data frame = ack->encode(last, std::string("k"));
    // The acknowledgement has no data of its own, so the 19 payload bytes all come from signing.
    EXPECT_EQ(Tx::payloadLengthOfHeader(frame.data()), 19u);
    // encode sets this flag on the transaction itself; the acknowledgement starts with flags 0.
    EXPECT_EQ(ack->flags, Tx::FlagSigned);
    EXPECT_EQ(ack->messageId, 9);  // copied from the push, so not renumbered
}

TEST_F(TarvoTransactionTest, MultiPushRecordsAndAcknowledgement) {
    // A record is three big-endian 32-bit words (application id, message id, data length) and then
    // the data. This one is application 0 with the two bytes "hi", 14 bytes in all. Its message id
    // has the top bit set, so it must pass through as raw bits.
    const platform::Data recordA = txConcat({txBigEndian({0, 0xA1A2A3A4, 2}), txBytes("hi")});
    const platform::Data recordB = txConcat({txBigEndian({101, 0x00000007, 0})});
    struct Case {
        const char* name;
        platform::Data payload;
        std::vector<std::int32_t> applicationIds;
        platform::Data ackPayload;
    };
    // The payload starts with a count word, and the acknowledgement repeats that word and adds the
    // message id of each record read in full. A count of 3 with two records thus gives {3,
    // 0xA1A2A3A4, 7}. Four bytes alone give an empty acknowledgement, while the five bytes of
    // "count 0" get their count back. A record claiming 100 bytes with three left is dropped and
    // its id 6 is not acknowledged. The length 0x7fffffff checks that the bounds test holds for
    // very large values.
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
        push->flags = Tx::FlagSigned | Tx::FlagOnce;  // not carried over
        const auto records = push->multiPushRecords();
        std::vector<std::int32_t> ids;
        for (const auto& r : records) ids.push_back(r.applicationId);
        EXPECT_EQ(ids, c.applicationIds) << c.name;
        // In each row that yields records the first is recordA, hence "hi".
        if (!records.empty()) {
            EXPECT_EQ(txText(records[0].data), "hi") << c.name;
        }

        // Unlike a single push, id 0 with argument 4 stays 0 here and does not become -4.
        auto ack = push->multiPushAcknowledgement();
        EXPECT_EQ(ack->type, Tx::TypeMultiPushAck) << c.name;
        EXPECT_EQ(ack->requestType, 153);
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
    // Direction 0 prints "->", 1 prints "<-" and other values "..". An unknown type still gets a
    // text. The comparison is exact, down to the trailing blank.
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
    // Half a second past the first day: the printed time drops the fraction.
    tx->timestamp = platform::Date{86400.5};
    tx->timeReadIn = 0.25;
    // Request type and flags print in hexadecimal, so 151 shows as 0x97, while the ids and the
    // argument print in decimal.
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
    EXPECT_EQ(tx->description(), expected);
}

TEST_F(TarvoTransactionTest, DescriptionNeverShowsSystemPayloads) {
    const std::string password = "Hunter2-Pa55";
    // Covers both login forms and an inbound response that carries the password in its payload.
    const std::vector<std::shared_ptr<Tx>> frames = {
        Tx::transactionWithUsername("alice", password, "123456"),
        Tx::transactionWithUsernamePasswordKey("alice", password, "key", "challenge"),
        txInbound(1, 151, 54, txBytes("0|secret|12|" + password + "|")),
    };
    for (auto tx : frames) {
        // Id 0 marks a system frame, whose description gives only the payload's size and "(not
        // shown)".
        tx->applicationId = 0;
        const std::string text = tx->description();
        EXPECT_EQ(text.find(password), std::string::npos) << text;
        // A search for the plain password would miss one printed as hex digits, so the hex form of
        // its last four bytes is looked for too.
        EXPECT_EQ(text.find(DataEncodings::hexString(txBytes("Pa55"))), std::string::npos) << text;
        EXPECT_NE(text.find("data                : " + std::to_string(tx->data.size()) + " bytes\n(not shown)"),
                  std::string::npos)
            << text;
    }
}

TEST_F(TarvoTransactionTest, DescriptionUnpacksMultiPush) {
    // The count says 2, but the second record ends after its message id, with no length word.
    auto push = txInbound(Tx::TypeMultiPush, 151, 0,
                          txConcat({txBigEndian({2, 5, 6, 2}), txBytes("hi"), txBigEndian({7, 8})}));
    const std::string text = push->description();
    const std::string records = "\n\n2 pushes unpacked as follows\n\napplicationId : 5\nmessageId     : 6\n"
                                "data          : 2 bytes\n" +
                                DataEncodings::hexDumpWithWidth(txBytes("hi"), 24);
    // Checked first because the unsigned subtraction below would wrap round if the text were
    // shorter than the expected ending.
    ASSERT_GE(text.size(), records.size());
    EXPECT_EQ(text.substr(text.size() - records.size()), records);  // the cut second record stops quietly
}

}  // namespace transaction_test
