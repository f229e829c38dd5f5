#pragma once

#include <string>

#include "platform/network/AuthenticationChallenge.h"

namespace KestrolanLP::ResumableUpload {

// The platform's server-trust answer for the upload channel: the connection validator's deny-list
// on top of the verification against the configured authorities.
platform::AuthChallengeDisposition uploadChallengeDisposition(const platform::AuthenticationChallenge& challenge,
                                                              const std::string& url);

}  // namespace KestrolanLP::ResumableUpload
