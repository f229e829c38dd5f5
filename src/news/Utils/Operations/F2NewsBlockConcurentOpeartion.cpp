/*
 * Marks the operation executing before it calls the block, so a block may call `finishRequest` at
 * once.
 */
#include "src/news/Utils/Operations/F2NewsBlockConcurentOpeartion.h"

void F2NewsBlockConcurentOpeartion::start() {
    if (!beginStart()) return;
    startRequest();
    if (m_startBlock) {
        m_startBlock();
    } else {
        setError(platform::Error(kNoStartBlockDomain, 1));
        finishRequest();
    }
}
