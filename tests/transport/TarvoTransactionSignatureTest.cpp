/*
 * Checks how a transaction signs its payload and how it verifies and strips that signature on
 * arrival. Fixed hex vectors pin the signature itself. The other tests build a frame with
 * txInbound, fill its data with a block from txSignedPayload and call verifySignature, so both
 * sides go through signatureForSecret. Header numbers feed the signature and must be set before
 * the block is built. A compressed frame has to pass inflate before verifySignature.
 */
#include "tests/transport/TarvoTransactionTestSupport.h"

namespace transaction_test {

// ---------------------------------------------------------------------------------------------
// Signatures

TEST_F(TarvoTransactionTest, SignatureVectors) {
    struct Case {
        std::int32_t type, requestType, messageId, applicationId, applicationArgument;
        std::string secret, body, hex;
    };
    // Fixed results are needed because the other tests sign and verify with the same
    // signatureForSecret and would still pass if its output changed. Each hex string has 20
    // digits, for a 10-byte signature.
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
        // Must be set when ok is false, since it is appended to a std::string there.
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
        // Log lines pile up across cases; without this, an earlier "Signature mismatch" would
        // satisfy a later case.
        clearLog();
        auto tx = txInbound(1, 151, 0, {}, Tx::FlagSigned | Tx::FlagOnce);
        // An empty body gives 8 bytes of prefix, 10 of signature and 1 of separator: 19 in all,
        // while the 18-byte case lacks the separator and is refused.
        tx->data = c.payload.empty() ? txSignedPayload(*tx, secret, txBytes(c.body), c.separator) : txBytes(c.payload);
        const platform::Data before = tx->data;
        EXPECT_EQ(tx->verifySignature(c.secret), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(txText(tx->data), c.body) << c.name;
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
    // Bytes 0 to 7 are "HASH|10|" and 8 to 17 the signature, so index 17 is its last byte.
    tx->data[17] ^= 0x01;
    EXPECT_FALSE(tx->verifySignature(std::string("k")));
}

TEST_F(TarvoTransactionTest, CompressedSignedFrameIsExpandedBeforeTheCheck) {
    auto tx = txInbound(1, 151, 0, {}, Tx::FlagSigned | Tx::FlagCompressed);
    const platform::Data body(5000, 'q');
    // Signed first and then deflated as a whole, so the receiver has to undo the two in reverse
    // order.
    tx->data = txDeflate(txSignedPayload(*tx, "k", body));

    // A separate object takes the failing check, so tx itself reaches inflate unchecked.
    auto unexpanded = std::make_shared<Tx>(*tx);
    EXPECT_FALSE(unexpanded->verifySignature(std::string("k")));

    EXPECT_TRUE(tx->inflate());
    // inflate drops the compression flag; FlagSigned stays until verifySignature succeeds, which
    // leaves 0.
    EXPECT_EQ(tx->flags, Tx::FlagSigned);
    EXPECT_TRUE(tx->verifySignature(std::string("k")));
    EXPECT_EQ(tx->data, body);
    EXPECT_EQ(tx->flags, 0);
}

TEST_F(TarvoTransactionTest, CorruptCompressedPayloadThrows) {
    auto tx = txInbound(1, 151, 0, txBytes("not a zlib stream"), Tx::FlagCompressed);
    EXPECT_THROW(tx->inflate(), KXException);
    // Without FlagCompressed, inflate reports success and leaves the data as it is.
    auto plain = txInbound(1, 151, 0, txBytes("plain"));
    EXPECT_TRUE(plain->inflate());
    EXPECT_EQ(txText(plain->data), "plain");
}

}  // namespace transaction_test
