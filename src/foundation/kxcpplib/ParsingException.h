#pragma once

#include <string>

#include "src/foundation/kxcpplib/KXException.h"

// Reply text that does not parse. Either a reason with an optional detail, or a reason with the
// text being parsed and the reader's byte offset when the fault was found.
class ParsingException : public KXException {
public:
    // Reason "<reason>: <detail>" (the reason alone when the detail is empty); no data, position -1.
    ParsingException(const std::string& reason, const std::string& detail);
    // Reason unchanged; keeps the parsed text and the offset for the catcher.
    ParsingException(const std::string& reason, const std::string& data, int position);

    const std::string& data() const noexcept { return data_; }
    int position() const noexcept { return position_; }

private:
    std::string data_;
    int position_ = -1;
};
