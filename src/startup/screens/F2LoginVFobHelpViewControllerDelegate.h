/*
 * Carries a tap on the help's diagnostics row to its delegate.
 */
#pragma once

class F2LoginVFobHelpViewControllerDelegate {
public:
    virtual ~F2LoginVFobHelpViewControllerDelegate() = default;
    virtual void vfobHelpSendDiagnosticsSelected() = 0;
};
