#pragma once
// The table that the tests of record tables share: a record with a text, a
// few numbers and two Booleans, four comparison indexes of every kind, and a
// hook that refuses some changes.

#include "Donnees/TablesTypees/XiTypee.h"

#include <QString>

namespace fiches {

struct TypeFiche {
    qint32 Code = 0;
    QString Nom;
    qint32 Groupe = 0;
    bool Actif = false;
    bool Protege = false;
    qint32 Valeur = 0;

    friend bool operator==(const TypeFiche&, const TypeFiche&) = default;
};
ORVO_RECORD(TypeFiche, ORVO_CHAMP(Code), ORVO_CHAMP(Nom), ORVO_CHAMP(Groupe), ORVO_CHAMP(Actif),
            ORVO_CHAMP(Protege), ORVO_CHAMP(Valeur))

inline TypeFiche Fiche(qint32 code, const QString& nom, qint32 groupe = 0, bool actif = false) {
    TypeFiche fiche;
    fiche.Code = code;
    fiche.Nom = nom;
    fiche.Groupe = groupe;
    fiche.Actif = actif;
    return fiche;
}

// Refuses a creation or modification with a negative Valeur and the deletion
// of a protected article. Keeps a saved state per level, as hooks without a
// journal of their own do.
class THookRefus : public THookXi {
    ORVO_CLASSE(THookRefus, THookXi)

public:
    using THookXi::THookXi;

    bool AvantCreation(quint32, const void* donnees) override { return Valide(donnees); }
    bool AvantModification(quint32, const void*, const void* nouveau) override { return Valide(nouveau); }
    bool AvantSuppression(quint32, const void* donnees) override {
        return !static_cast<const TypeFiche*>(donnees)->Protege;
    }
    Possede<TObject> InitTrans() override {
        ++FNiveaux;
        return Possede<TObject>(new TObject);
    }
    void Commit(TObject* etat) override { Terminer(etat); }
    void Rollback(TObject* etat) override { Terminer(etat); }

    qint32 FNiveaux = 0;  // levels opened and not ended
    qint32 FEtatsManquants = 0;

private:
    static bool Valide(const void* donnees) { return static_cast<const TypeFiche*>(donnees)->Valeur >= 0; }
    void Terminer(TObject* etat) {
        --FNiveaux;
        if (!etat) ++FEtatsManquants;
    }
};

class TXiFiches : public TXi<TypeFiche> {
    ORVO_CLASSE(TXiFiches, TXi<TypeFiche>)

public:
    explicit TXiFiches(const TypeOptionsDynamiques& options = OptionsDynamiques) : TXi<TypeFiche>(options) {
        FParNom = CreerIndex(true, {QStringLiteral("Nom")});
        FRefus = static_cast<THookRefus*>(AjouterHook(Possede<THookXi>(new THookRefus(*this))));
        FParGroupe = CreerIndex(false, {QStringLiteral("Groupe")});
        FParCodeActif = CreerIndex({QStringLiteral("Code")}, DeclModeIndexFiltre(QStringLiteral("Actif"), true));
        FParGroupeInactif = CreerIndex({QStringLiteral("Groupe"), QStringLiteral("Code")},
                                       DeclModeIndexFiltre(QStringLiteral("!Actif"), false));
    }

    // Owned by the table, in the order of its hooks.
    TIndexComparaison_* FParNom;  // unique
    THookRefus* FRefus;
    TIndexComparaison_* FParGroupe;  // non-unique
    TIndexComparaison_* FParCodeActif;  // unique among the active articles
    TIndexComparaison_* FParGroupeInactif;  // non-unique among the inactive ones
};

}  // namespace fiches
