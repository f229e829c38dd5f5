#pragma once

class KXAModuleRegistry;

// The research feature: the app "F2ResearchApp" (pad only, as the default apps say). No per-user
// service of its own: its state is the news store's and its files the document downloader's.
void registerResearchModule(KXAModuleRegistry& modules);
