/*
 * Counts ended requests and reports one result for the whole group when the last has ended.
 */
#include "src/alerts/Settings/ACRequestGroup.h"

namespace F2ACSettingsModelInternal {

void ACRequestGroup::release() {
    // With two requests, the first call goes from 2 to 1 and returns; the second reaches 0 and
    // goes on. m_done stops any later call from reporting again.
    if (--m_outstanding > 0 || m_done) return;
    m_done = true;
    // One failure outweighs any number of successes, and an empty callback is skipped because
    // calling an empty std::function throws.
    if (m_failed) {
        if (m_failure) m_failure(m_errorMessage);
    } else if (m_success) {
        m_success();
    }
}

}  // namespace F2ACSettingsModelInternal
