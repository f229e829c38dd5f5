/*
 * Ignores its argument and returns, so calling it changes nothing.
 */
#include "src/dataservices/ViewLib/kxNotifyAuthManagerTerminalLockNeeded.h"

void kxNotifyAuthManagerTerminalLockNeeded(bool needed) { (void)needed; }
