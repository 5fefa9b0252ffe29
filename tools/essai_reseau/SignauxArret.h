#pragma once
// SIGTERM and SIGINT end the tool's event loop (QCoreApplication::quit),
// through a socket pair read on the main thread, where quitting is safe.

// False when the socket pair cannot be made.
bool BrancherSignauxArret();
