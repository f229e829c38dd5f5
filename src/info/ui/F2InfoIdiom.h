#pragma once

#include "platform/app/Device.h"

// The Info screens lay out and behave differently on the tablet.
inline bool F2InfoIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }
