#pragma once

#include "src/shell/userviews/launcher/F2AutoCompleteViewControllerDelegate.h"

// The owner of the tablet's autocomplete panel: the same two calls as on the phone; the panel only
// ever sends the command.
class F2AutoCompleteViewControllerPadDelegate : public F2AutoCompleteViewControllerDelegate {};
