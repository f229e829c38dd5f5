#pragma once

#include <string>

#include "src/transport/appframe/transactionServerTransport/TransactionServerResponse.h"

class QuoteResponse;

// Reads the quote transaction's reply into its QuoteResponse: a return code, then key and value
// pairs, both plain '|' fields; a key may come with a leading "F" field. Every key is accepted;
// the ones without a slot are skipped. Numbers are read with every "," removed:
//   PR052          "%+.2f"
//   PR070, RT012   "%.2f", both into PR070 (the later wins)
//   RR902          the market capitalisation in millions, as "%.2fT", "%.2fB" or "%.2fM" (through
//                  the strings table); 0 leaves the slot as it was
//   PR287          the trading period code ("PRE" 1, "POST" 2, "TRAD" 3, "CLOS" 4, else 0)
//   DS318          runs of blanks collapsed to one
// A value that is not UTF-8 is taken as empty. Numbers are written as the user's locale writes
// decimals (its decimal separator, no grouping): "+1234,50" in de_DE.
class QuoteTransResponse : public TransactionServerResponse {
public:
    explicit QuoteTransResponse(QuoteResponse& response);
    ~QuoteTransResponse() override;

    bool processPairImp(const std::string& key, const std::string& value) override;
    std::string getKey(ByteArrayTokenizer& reader) override;
    std::string getValue(ByteArrayTokenizer& reader, const std::string& key) override;

    // The market capitalisation text of RR902's value in millions; empty for 0.
    static std::string marketCapText(double millions);

private:
    QuoteResponse& response_;
};
