#pragma once

#include <memory>
#include <vector>

#include "src/transport/appframe/Response.h"

struct AutoCompleteRow;

// The parsed autocomplete reply: its rows in the order of the reply. Filled only while it is
// parsed (AutoCompleteResponseParse) and read-only afterwards, so the rows may be read on any thread.
class AutoCompleteResponse : public Response {
public:
    explicit AutoCompleteResponse(std::shared_ptr<const Request> request);
    ~AutoCompleteResponse() override;

    // Reads the pair reply; raises BackendErrorException for an error reply or a malformed one,
    // and then holds no rows.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    std::vector<std::shared_ptr<AutoCompleteRow>>& getAutoCompleteRows() { return rows_; }
    const std::vector<std::shared_ptr<AutoCompleteRow>>& getAutoCompleteRows() const { return rows_; }

private:
    std::vector<std::shared_ptr<AutoCompleteRow>> rows_;
};
