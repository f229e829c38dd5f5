/*
 * Computes a group's return: marketValue 110 and pnl 10 give 10 / 100 = 0.1.
 */
#include "src/portfolios/Model/PrtCategory.h"

double PrtCategory::percentReturn() const {
    const double invested = marketValue - pnl;
    return invested == 0 ? 0.0 : pnl / invested;
}
