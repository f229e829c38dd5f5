#pragma once
#include "../Story.h"
#include "src/shell/Frame.h"
