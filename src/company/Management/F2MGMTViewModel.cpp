/*
 * Defines the interface's destructor out of line; the other functions it declares are pure
 * virtual.
 */
#include "src/company/Management/F2MGMTViewModel.h"

F2MGMTViewModel::~F2MGMTViewModel() = default;
