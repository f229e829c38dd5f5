#pragma once

#include <memory>

class F2AutoLogging;
class F2UserContext;

// The auto-logging engine of a signed-in user, bound to that user's synced preferences, log
// upload (forced, through a diagnostics sender over the user's diagnostics provider) and error
// reports (through a data requester over the user's transport). The service run level makes one
// when it is entered and drops it when it is left. None when the user has no preferences.
namespace F2AutoLoggingSession {
std::shared_ptr<F2AutoLogging> create(F2UserContext& userContext);
}
