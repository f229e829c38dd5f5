#pragma once

#include <string>

#include "platform/text/DateFormatter.h"

// Date or time alone, for the core: a time in seconds since 1970 printed in the given style, in
// the current locale and the device's zone. Each has one shared formatter, made on first use and
// used under its own lock. Any thread.
std::string dateTextInCurrentLocale(double secondsSince1970, platform::text::DateFormatter::Style dateStyle);
std::string timeTextInCurrentLocale(double secondsSince1970, platform::text::DateFormatter::Style timeStyle);
