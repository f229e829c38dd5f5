#pragma once
// What the list tests of mail share.

#include <cstdint>

namespace mail_lists_test {

// The user who owns every mailbox and folder the tests make.
inline constexpr std::int32_t kOwner = 1000;
// The time the tests date their messages and searches from (seconds since 1970).
inline constexpr std::int64_t kNow = 1700000000;

}  // namespace mail_lists_test
