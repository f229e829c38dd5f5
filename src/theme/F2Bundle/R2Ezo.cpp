/*
 * Gives the process one shared resource bundle.
 */
#include "src/theme/F2Bundle/R2Ezo.h"

#include "src/theme/F2Bundle/R2EzoBundle.h"

std::shared_ptr<R2EzoBundle> R2Ezo::bundle() {
    // A null result is kept too, so later calls do not look again.
    static const std::shared_ptr<R2EzoBundle> shared = R2EzoBundle::create("R2Ezo.bundle");
    return shared;
}
