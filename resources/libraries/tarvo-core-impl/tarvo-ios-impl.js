// kxa page library: tarvo-core
// The page objects of the service bridge (Tarvo, TarvoApp, TarvoAppNavigation, TarvoLog,
// TarvoTransport). Played natively by the page handler: nothing of this file runs.
