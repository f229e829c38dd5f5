/*
 * Hands the launch over to the Info root screen's own segue.
 */
#include "src/info/ui/F2InfoApp.h"

#include "src/info/ui/F2InfoRootViewController.h"

std::shared_ptr<F2Segue> F2InfoApp::launchSegue() { return F2InfoRootViewController::launchSegue(); }
