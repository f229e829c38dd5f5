/*
 * Chooses the concrete style class for a mode number, so callers need only G2GridStyle and must be
 * ready for null.
 */
#include "src/datagrid/styles/F2GridStyleFactory.h"

#include "src/datagrid/styles/F2GridStyleForDenseMode.h"
#include "src/datagrid/styles/F2GridStyleForNormalMode.h"

std::shared_ptr<G2GridStyle> F2GridStyleFactory::gridStyleForMode(int mode) {
    switch (mode) {
        case 0: return std::make_shared<F2GridStyleForNormalMode>();
        case 1: return std::make_shared<F2GridStyleForDenseMode>();
        default: return nullptr;
    }
}
