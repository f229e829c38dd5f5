#pragma once

#include <string>

#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerResponse.h"

class AutoCompleteResponse;

// Reads the autocomplete reply into its response. "SEC" and "FH" each start a new row (a security,
// or a result under the heading given); "DES", "FK", "FD" and "FR" fill the row under way. A row
// with neither heading nor keyword is dropped. With the FN value "NSE" (news search) the "PEOPLE"
// rows are reshaped from "Name (Firm)" descriptions, see postProcessResponse.
class AutoCompleteResponseParse : public TransactionServerResponse {
public:
    explicit AutoCompleteResponseParse(AutoCompleteResponse& response);
    ~AutoCompleteResponseParse() override;

    bool processPairImp(const std::string& key, const std::string& value) override;
    void postProcessResponse() override;
    static bool shouldCommitRow(const AutoCompleteRow& row);

private:
    void commitRow();

    AutoCompleteResponse& response_;
    AutoCompleteRow row_;
};
