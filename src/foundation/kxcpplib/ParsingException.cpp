/*
 * Composes the reason for the base class; only the detail form alters it, "bad" and "x" giving
 * "bad: x".
 */
#include "src/foundation/kxcpplib/ParsingException.h"

ParsingException::ParsingException(const std::string& reason, const std::string& detail)
    : KXException(detail.empty() ? reason : reason + ": " + detail) {}

ParsingException::ParsingException(const std::string& reason, const std::string& data, int position)
    : KXException(reason), data_(data), position_(position) {}
