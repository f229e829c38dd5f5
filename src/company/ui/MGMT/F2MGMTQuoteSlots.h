#pragma once

struct F2QuoteSectionSlots;
struct F2QuotePadPanelSlots;

// Sets the management entries of the quote's slots (the phone section; the pad panel when the
// widget exists); every other entry stays as it is.
void fillManagementQuoteSlots(F2QuoteSectionSlots& sections, F2QuotePadPanelSlots& panels);
