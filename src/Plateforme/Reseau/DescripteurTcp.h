#pragma once
// A stream socket's descriptor, owned: closed when its holder goes. The
// descriptors of accepted connections are counted while open, in the whole
// process, since the descriptor limit is the process's.

#include <QtGlobal>

#include <utility>

class TDescripteurTcp {
public:
    TDescripteurTcp() = default;
    TDescripteurTcp(int descripteur, bool accepte);
    TDescripteurTcp(TDescripteurTcp&& autre) noexcept
        : FDescripteur(std::exchange(autre.FDescripteur, -1)), FAccepte(autre.FAccepte) {}
    TDescripteurTcp& operator=(TDescripteurTcp&& autre) noexcept;
    TDescripteurTcp(const TDescripteurTcp&) = delete;
    TDescripteurTcp& operator=(const TDescripteurTcp&) = delete;
    ~TDescripteurTcp() { Fermer(); }

    int Valeur() const { return FDescripteur; }
    bool Valide() const { return FDescripteur >= 0; }
    void Fermer();
    // Accepted descriptors open now.
    static qint64 AcceptesOuverts();

private:
    int FDescripteur = -1;
    bool FAccepte = false;
};
