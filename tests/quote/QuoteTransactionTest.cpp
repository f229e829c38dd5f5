// The quote transaction on its own: the request body, replies read into the record, and the
// tickers that are never written raw into a body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/Locale.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/quote/API/QuoteRequest.h"
#include "src/quote/API/QuoteResponse.h"
#include "src/quote/API/QuoteTransResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "tests/foundation/TempHomeTestSupport.h"

namespace {

// The conversion test leaves this flag unset. With it set, "ABC US Equity" reaches the request
// body unchanged.
std::shared_ptr<Security> terminalSecurity(const std::string& ticker) {
    auto security = Security::create(ticker);
    security->setIsKestrolanTicker(true);
    return security;
}

// Goes through a request because the request creates the response object that fits it. A reply
// that cannot be read throws from initWithPayload, and the exception passes through to the caller,
// which the failure test relies on.
std::shared_ptr<QuoteResponse> read(const std::string& payload) {
    auto request = QuoteRequest::createQuoteRequest(terminalSecurity("ABC US Equity"));
    auto response = std::dynamic_pointer_cast<QuoteResponse>(request->createResponse());
    EXPECT_TRUE(response);
    response->initWithPayload(payload.data(), payload.size(), TransactionServerRequest::TYPE_NAME);
    return response;
}

TEST(QuoteTransaction, BodyAsksForThe32FieldsWithoutTrailingSeparator) {
    auto request = QuoteRequest::createQuoteRequest(terminalSecurity("ABC US Equity"));
    ASSERT_TRUE(request);
    auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(
        request->getServerRequest(TransactionServerRequest::TYPE_NAME));
    ASSERT_TRUE(server);
    EXPECT_EQ(server->getAppId(), 102);
    const std::string body = server->serialise()->toString();
    // The whole string is compared, so the order of the fields counts as well, and a separator
    // after the last code would fail here.
    EXPECT_EQ(body,
              "6|COMPANY|ABC US Equity|F|DS192|F|PR005|F|PR051|F|PR052|F|PR006|F|PR007|F|PR008|F|PR013|F|PR024|F|DS318|"
              "F|HS001|F|HS003|F|HS002|F|HS004|F|PR070|F|RR900|F|RR902|F|PR947|F|PR948|F|PR949|F|PR287|F|PR288|"
              "F|PR122|F|PX025|F|PX030|F|PR128|F|PR123|F|PX026|F|PX029|F|PR129|F|PX184|F|ID059");
    std::size_t fields = 0;
    // Counting "F|" works because neither the ticker nor any code in this body ends in F; such a
    // code would be counted twice.
    for (std::size_t at = body.find("F|"); at != std::string::npos; at = body.find("F|", at + 1)) ++fields;
    EXPECT_EQ(fields, 32u);
    EXPECT_EQ(request->body(), body);
}

TEST(QuoteTransaction, WebTickersAreConvertedAndOthersSentAsTheyAre) {
    // The part after the colon decides the ending: "US" becomes " US Equity" and "IND" becomes "
    // Index". A ticker without a colon stays as it is.
    EXPECT_EQ(QuoteRequest::createQuoteRequest(Security::create("ABC:US"))->ticker(), "ABC US Equity");
    EXPECT_EQ(QuoteRequest::createQuoteRequest(Security::create("XYZ:IND"))->ticker(), "XYZ Index");
    EXPECT_EQ(QuoteRequest::createQuoteRequest(Security::create("plain"))->ticker(), "plain");
}

TEST(QuoteTransaction, TickersThatCouldMoveTheFieldsAreRefused) {
    // The pipe would split one ticker into two fields. The others hold control characters, a UTF-8
    // lead byte with no continuation byte, and U+0085, which is valid UTF-8 but still a control
    // character. The empty ticker is refused too.
    const std::string refused[] = {"ABC|PR005 US Equity", "ABC\x01 US Equity", "ABC\n US Equity",
                                   "ABC \xC3 US Equity",  "\xC2\x85 US Equity", ""};
    for (const auto& ticker : refused) {
        SCOPED_TRACE(ticker);
        // A refusal is a null request, not an exception, so callers have to check the pointer.
        EXPECT_FALSE(QuoteRequest::createQuoteRequest(terminalSecurity(ticker)));
    }
    EXPECT_TRUE(QuoteRequest::createQuoteRequest(terminalSecurity("\xC3\x89T\xC3\x89 FP Equity")));  // UTF-8 is fine
}

TEST(QuoteTransaction, RepliesFillTheRecord) {
    // After the status 0 come pairs of code and value. The lone F is stepped over and the unknown
    // XX999 is dropped with its value. If F were taken for a code, the pairs behind it would shift
    // by one and DS318 would never be found.
    auto response = read(
        "0|PR287|POST|F|PR288|After Hours|PR052|1,234.5|RR902|15000|RT012|7.5|PR070|9|HS003|x|F|XX999|y|"
        "DS318|A  B   C|PR122|12.50|PX184|16:01:02|ID059|EQ1|");
    EXPECT_EQ(response->tradingPeriodCode, QuoteResponse::PeriodPost);
    EXPECT_EQ(response->PR288, "After Hours");
    // The grouping comma is dropped on reading, and the change is written with its sign and two
    // decimals.
    EXPECT_EQ(response->PR052, "+1234.50");
    // The value arrives in millions: 15000 million is 15.00 billion.
    EXPECT_EQ(response->RR902, "15.00B");
    EXPECT_EQ(response->PR070, "9.00");  // the later of RT012 and PR070
    EXPECT_EQ(response->DS318, "A B C");
    EXPECT_EQ(response->PR122, "12.50");
    EXPECT_EQ(response->PX184, "16:01:02");
    EXPECT_EQ(response->ID059, "EQ1");

    struct Case {
        const char* payload;
        std::int32_t period;
        const char* pr052;
        const char* rr902;
    };
    // Period codes match only in upper case, so "trad" leaves PeriodNone. A change of 0 still gets
    // a plus sign, and a slot the reply doesn't mention stays empty.
    const Case cases[] = {
        {"0|PR287|PRE|PR052|0|RR902|850|", QuoteResponse::PeriodPre, "+0.00", "850.00M"},
        {"0|PR287|TRAD|PR052|-2.345|RR902|12000000|", QuoteResponse::PeriodTrading, "-2.35", "12.00T"},
        {"0|PR287|CLOS|RR902|15000|RR902|0|", QuoteResponse::PeriodClosed, "", "15.00B"},  // 0 keeps the slot
        {"0|PR287|trad|", QuoteResponse::PeriodNone, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        auto r = read(c.payload);
        EXPECT_EQ(r->tradingPeriodCode, c.period);
        EXPECT_EQ(r->PR052, c.pr052);
        EXPECT_EQ(r->RR902, c.rr902);
    }
    EXPECT_EQ(read("0|PR288|\xFF\xFE|")->PR288, "");  // not UTF-8: empty
}

TEST(QuoteTransaction, NumbersAreWrittenInTheUsersLocale) {
    struct Case {
        const char* locale;
        const char* pr052;
        const char* pr070;
        const char* rr902;
    };
    const Case cases[] = {
        {"de_DE", "+1234,50", "7,50", "15,00B"},
        {"fr_FR", "+1234,50", "7,50", "15,00B"},
        {"en_GB", "+1234.50", "7.50", "15.00B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale matters only while the reply is read. The numbers are turned into text there,
        // so the expectations below still see German commas after the reset. The reply itself uses
        // a decimal point whatever the locale.
        platform::text::Locale::setCurrent(platform::text::Locale(c.locale));
        auto r = read("0|PR052|1,234.5|PR070|7.5|RR902|15000|");
        platform::text::Locale::setCurrent(std::nullopt);
        EXPECT_EQ(r->PR052, c.pr052);  // no grouping, whatever the locale groups with
        EXPECT_EQ(r->PR070, c.pr070);
        EXPECT_EQ(r->RR902, c.rr902);
    }
}

TEST(QuoteTransaction, FailedRepliesThrowWithTheirCode) {
    struct Case {
        const char* payload;
        int code;
    };
    // A status other than 0 becomes the error code itself, here 6. Replies that cannot be read
    // give -1: an empty one, a code without a value, a lone F, and a status that is no number.
    const Case cases[] = {{"", -1}, {"6|Unknown security|", 6}, {"0|PR287|", -1}, {"0|F|", -1}, {"x|", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        try {
            read(c.payload);
            // Reached only when read returns normally; without it a reply that wrongly succeeds
            // would pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), c.code);
        }
    }
}

// RT012 and PR070 share one slot: whichever comes last in the reply stays. Market capitalisation
// changes its unit exactly at 10 billion and 10 trillion.
TEST(QuoteTransaction, PriceSlotsAndMarketCapUnitsAtTheirEdges) {
    // Unlike PR052, this slot is written without a plus sign: 1,234.5 becomes "1234.50".
    const std::pair<const char*, const char*> prices[] = {
        {"0|PR070|9|RT012|7.5|", "7.50"},
        {"0|RT012|7.5|PR070|9|", "9.00"},
        {"0|RT012|1,234.5|", "1234.50"},
    };
    for (const auto& [payload, pr070] : prices) EXPECT_EQ(read(payload)->PR070, pr070) << payload;
    // The limits are 10000 and 10000000 in millions. 9999.99 stays below the first and keeps M,
    // while 10000 is divided by 1000 and gives 10.00B.
    const std::pair<const char*, const char*> caps[] = {
        {"9999.99", "9999.99M"}, {"10000", "10.00B"}, {"9999990", "9999.99B"}, {"10000000", "10.00T"},
    };
    for (const auto& [millions, rr902] : caps) EXPECT_EQ(read(std::string("0|RR902|") + millions + "|")->RR902, rr902) << millions;
}

class QuoteTransactionStrings : public foundation_test::TempHomeTest {};

// A translated market-cap format is used only when it writes the number once as "%.2f"; any other
// entry is data that must not steer the formatting, and the key is used instead.
TEST_F(QuoteTransactionStrings, MarketCapFormatsFromTheStringsTableOnlyWhenTheyWriteOneNumber) {
    // Only the M entry holds "%.2f" once. The B entry asks for three decimals and the T entry
    // holds no number, so both fall back to their keys: 15000 gives "15.00B", not "15.000 Mrd.".
    foundation_test::writeText(bundle() / "en.lproj" / "Localizable.strings",
                               "\"%.2fM\" = \"%.2f Mio.\";\n\"%.2fB\" = \"%.3f Mrd.\";\n\"%.2fT\" = \"Bio.\";\n");
    platform::Bundle::setMain(bundle());
    const std::pair<const char*, const char*> caps[] = {{"850", "850.00 Mio."}, {"15000", "15.00B"}, {"12000000", "12.00T"}};
    for (const auto& [millions, rr902] : caps) EXPECT_EQ(read(std::string("0|RR902|") + millions + "|")->RR902, rr902) << millions;
}

}  // namespace
