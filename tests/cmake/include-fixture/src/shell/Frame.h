#pragma once
#include "src/foundation/Log.h"
