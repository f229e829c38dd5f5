#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

class ViewData;

// The reply to a ViewLibRequest: a '|' field with the error code, then, for code 0, the view in
// binary (name, parameter version, parameter list and arguments, and for a view-and-data reply
// the column models, the table metadata and the data messages). Wire format: docs/viewlib.md.
//
// initWithPayload raises BackendErrorException with the server's code and text for an error
// reply, and -1 for an empty reply or an unreadable code; ParsingException for a view that does
// not read whole (truncated, a negative count, data for an unknown table, bytes left over).
class ViewLibResponse : public Response {
public:
    // `withTables`: a view-and-data reply (else a parameters reply).
    ViewLibResponse(std::shared_ptr<const Request> request, bool withTables);
    ~ViewLibResponse() override;

    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    // Set once initWithPayload has succeeded; not changed afterwards.
    const std::shared_ptr<ViewData>& viewData() const { return viewData_; }

private:
    const bool withTables_;
    std::shared_ptr<ViewData> viewData_;
};
