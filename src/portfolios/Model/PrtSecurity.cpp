/*
 * Computes a position's return: market value 110 with pnl 10 gives 0.1.
 */
#include "src/portfolios/Model/PrtSecurity.h"

double PrtSecurity::percentReturn() const {
    const double invested = marketValue - pnl;
    return invested == 0 ? 0.0 : pnl / invested;
}
