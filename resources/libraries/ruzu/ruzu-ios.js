// kxa page library: ruzu
// The page objects of the module bridge (RuzU, __RuzU). Played natively by the page handler:
// nothing of this file runs.
