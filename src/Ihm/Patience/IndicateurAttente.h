#pragma once
// The wait indicator of the user-interface services (AfficherAttente,
// MasquerAttente) when there is a display: the wait window with its endless
// gauge, on the skin manager's default skin data. Calls nest: the first
// shows the window, each later one only changes its text, and the last
// matching Masquer hides it and frees it once its events are over.

#include "Objets/Outils/Minuteurs.h"

#include <QPointer>
#include <QString>

class THvSkinPatience;

class TIndicateurAttente {
public:
    explicit TIndicateurAttente(IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme()) : FMinuteurs(minuteurs) {}
    ~TIndicateurAttente();
    TIndicateurAttente(const TIndicateurAttente&) = delete;
    TIndicateurAttente& operator=(const TIndicateurAttente&) = delete;

    // An empty text shows the window's own ("Traitement en cours ...").
    void Afficher(const QString& texte);
    void Masquer();

    int Profondeur() const { return FProfondeur; }
    THvSkinPatience* Fenetre() const { return FFenetre; }

private:
    void Liberer();

    IFabriqueMinuteurs& FMinuteurs;
    int FProfondeur = 0;
    QPointer<THvSkinPatience> FFenetre;
};
