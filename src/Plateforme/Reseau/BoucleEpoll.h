#pragma once
// The process's descriptors watched through one epoll descriptor, itself
// watched by one notifier in Qt's event loop: an event costs the same
// whatever the number of descriptors, where a notifier per descriptor made
// each turn of the loop poll them all. Main thread only.
//
// A subscriber is named by a token (its slot and the slot's generation), so
// that an event still in a batch for a subscriber gone meanwhile, or for a
// descriptor number already reused, reaches nobody.

#include <QtGlobal>

#include <functional>

class QObject;

class IAbonneEpoll {
public:
    // The epoll events of the descriptor (EPOLLIN...), from the event loop.
    virtual void EvenementsEpoll(quint32 evenements) = 0;

protected:
    ~IAbonneEpoll() = default;
};

namespace BoucleEpoll {

using TJeton = quint64;
constexpr TJeton kAucunJeton = 0;

// Watches the descriptor for those events (EPOLLET allowed); kAucunJeton
// when the system refuses.
TJeton Inscrire(int descripteur, quint32 evenements, IAbonneEpoll& abonne);
// The events watched, changed.
bool Modifier(TJeton jeton, int descripteur, quint32 evenements);
// No more events for that token; before the descriptor is closed.
void Desinscrire(TJeton jeton, int descripteur);
// Runs the action from the event loop if the token is still subscribed then.
void Poster(TJeton jeton, std::function<void()> action);
// The same, after the timers of interval 0 started so far: after the work
// an owner posted on its timers when told of bytes, say.
void PosterApresMinuteurs(TJeton jeton, std::function<void()> action);
// The object that stands for the loop in the running application (its
// child, gone with it), for what needs one there (timers); nil without an
// application.
QObject* Contexte();

}  // namespace BoucleEpoll
