#pragma once

#include "platform/ui/Color.h"
#include "src/events/Utils/F2EVTSFinancialDataFormattingUtils.h"

// The theme colour of each earnings-figure colour choice.
namespace F2EVTSFigureColours {
platform::ui::Color color(F2EVTSFigureColor choice);
}
