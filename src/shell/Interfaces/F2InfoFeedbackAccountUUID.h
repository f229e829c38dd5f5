#pragma once

#include <cstdint>

// The user id of the service's feedback mailbox, from the deployment settings
// ("FeedbackAccountUUID"); 0 when it is not set or not a valid id. The Info screen's feedback
// row and the launcher's feedback icon both write to it.
std::uint32_t F2InfoFeedbackAccountUUID();
