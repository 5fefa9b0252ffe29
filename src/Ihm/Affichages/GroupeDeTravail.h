#pragma once
// The top of a tab tree: it holds the tabs and the colour set they are
// drawn in.

#include "Ihm/Affichages/ObjetAffichage.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"

class TOnglets;

class TGroupeDeTravail : public TObjetAffichage {
    ORVO_CLASSE(TGroupeDeTravail, TObjetAffichage)

public:
    explicit TGroupeDeTravail(const QString& id);

    TOnglets& Onglets() const;
    void SetJeuCouleurs(const TJeuxCouleurs& jeu) { FJeuCouleurs = jeu; }
    virtual void GetJeuCouleurs(TJeuxCouleurs& jeu) const { jeu = FJeuCouleurs; }
    const TJeuxCouleurs& JeuCouleurs() const { return FJeuCouleurs; }

    TColor GetCouleur() const override { return FJeuCouleurs.CouleurMoyen1; }
    TColor GetCouleurFond() const override { return FJeuCouleurs.CouleurMoyen1; }
    TColor GetCouleurSelection() const override { return FJeuCouleurs.CouleurFoncee; }
    TColor GetCouleurClaire() const override { return FJeuCouleurs.CouleurLight; }

private:
    TJeuxCouleurs FJeuCouleurs;
};
