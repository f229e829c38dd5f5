#pragma once

#include <vector>

#include "src/dataservices/TarvoTick/Session.h"

namespace Kestrolan::Mobile::Util {

class OHLC;

// Cutting a security's bars to its trading sessions and days. Every result is a new bundle
// (except that RemoveOutOfSessionTicks without sessions shares the input's series).
namespace TimeseriesUtils {

// The bars whose time lies inside one of the sessions (session start and end both kept).
OHLC RemoveOutOfSessionTicks(const OHLC& bundle, const std::vector<Tarvo::Tick::Session>& sessions);

// The bars of the latest `days` trading days that have bars, in ascending time; the sessions are
// given latest first. Empty without sessions.
OHLC ConstrainToDays(const OHLC& bundle, const std::vector<Tarvo::Tick::Session>& sessions, int days);

// The bars with from <= time <= to.
OHLC FindAllTicksBetween(const OHLC& bundle, long long from, long long to);

}  // namespace TimeseriesUtils

}  // namespace Kestrolan::Mobile::Util
