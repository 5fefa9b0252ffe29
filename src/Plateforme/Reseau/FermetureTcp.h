#pragma once
// The close of a connected stream socket that loses nothing it took: its
// sending half is shut at once (the peer reads all, then the end of the
// stream), what the peer still sends is read and dropped (closing over
// unread input resets the link, which drops what the system has not sent),
// and the descriptor is closed once the peer has acknowledged every byte,
// or has closed, or the delay has run out. It goes on after the socket's
// owner has gone.

#include "Plateforme/Reseau/DescripteurTcp.h"

#include <functional>

namespace FermetureTcp {

// Longest a close keeps writing out, and the pace at which it looks whether
// the peer has it all.
constexpr qint64 kDelaiMax = 5000;
constexpr int kPas = 10;

// Starts the close; `fin` runs from the event loop once it is done. The
// answer names it.
quint64 Commencer(TDescripteurTcp descripteur, std::function<void()> fin);
// The owner has gone: the close goes on, telling nobody.
void Oublier(quint64 fermeture);
// Ends it at once, dropping what is not written; `fin` does not run.
void Couper(quint64 fermeture);
// The closes under way.
qint32 EnCours();

}  // namespace FermetureTcp
