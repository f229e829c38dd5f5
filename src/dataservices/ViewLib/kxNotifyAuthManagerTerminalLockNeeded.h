#pragma once

// The view-data provider calls it when a view request fails with market data locked. It does
// nothing: the transaction layer's adapter has already told the session's market-data lock
// manager. It lives here, below the lock manager's library, so that the provider can reach it;
// the lock manager's header declares it too (by including this one).
void kxNotifyAuthManagerTerminalLockNeeded(bool needed);
