#pragma once

class KXAModuleRegistry;

// The security app: its class "F2SecurityApp", which registers the quote commands at set-up.
void registerQuoteModule(KXAModuleRegistry& modules);
