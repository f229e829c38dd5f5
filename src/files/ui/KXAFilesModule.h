#pragma once

class KXAModuleRegistry;
struct F2UserContextHooks;

// The File app's class.
void registerFilesModule(KXAModuleRegistry& modules);
// Files opened in the application: the user context's file URL handler, after the news handlers,
// following the context's segue performer.
void installFilesComposition(F2UserContextHooks& hooks);
