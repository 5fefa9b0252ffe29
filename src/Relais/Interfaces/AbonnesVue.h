#pragma once
// The subscribers of a windows' door: closures kept by number, told in the
// order they subscribed. A subscriber may subscribe or leave while it is
// told (a window may close in a nested loop): those still there at their
// turn are told, and a list freed meanwhile stops the round.

#include <QtGlobal>

#include <map>
#include <memory>
#include <utility>

template <class TAbonne>
class TAbonnesVue {
public:
    qint32 Ajouter(TAbonne abonne) {
        FAbonnes.emplace(++FDernier, std::move(abonne));
        return FDernier;
    }
    void Retirer(qint32 numero) { FAbonnes.erase(numero); }
    bool EstVide() const { return FAbonnes.empty(); }

    template <class... A>
    void Diffuser(A&&... arguments) {
        const std::weak_ptr<bool> vivante = FVivante;
        for (auto it = FAbonnes.begin(); it != FAbonnes.end();) {
            const qint32 numero = it->first;
            const TAbonne abonne = it->second;
            abonne(arguments...);
            if (vivante.expired()) return;
            it = FAbonnes.upper_bound(numero);
        }
    }

private:
    std::map<qint32, TAbonne> FAbonnes;  // by number: the order of subscription
    qint32 FDernier = 0;
    std::shared_ptr<bool> FVivante = std::make_shared<bool>(true);
};
