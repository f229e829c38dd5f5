#pragma once

class KXAModuleRegistry;

// The compose screens join the application: the mail app's compose slots, and the message lists'
// new-message and draft actions where nothing else opens them.
void registerMailComposeModule(KXAModuleRegistry& modules);
