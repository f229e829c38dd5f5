/*
 * Climbs one parent per call; a parent of another type ends it.
 */
#include "src/startup/RunLevel/F2RunLevelSession.h"

void F2RunLevelSession::logoffAndWipe(bool wipe) {
    if (auto p = std::dynamic_pointer_cast<F2RunLevelSession>(parent())) p->logoffAndWipe(wipe);
}
