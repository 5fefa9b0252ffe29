#pragma once
// The content of a user-base table's DATA section in the current format, as
// network records, without record tables behind it: the 8-byte header (the
// ident counter, then the article count), then per article its marker,
// "ArTi" before a network record, "AnEc" for an article that could not be
// written and has no data. The walk of received streams reads sections
// through it; everything read is checked before use.

#include "Donnees/NetDonnees/NetDonnee.h"
#include "Donnees/NetUtilisateurs/EnregistrementsNetUtilisateurs.h"
#include "Objets/Invocation/CreationSerialisateur.h"
#include "Objets/Invocation/GestionnaireConteneurs.h"
#include "Objets/Invocation/SerialisateurParametre.h"

#include <QList>
#include <optional>

template <class TNet>
class TSectionTableUtilisateurs : public TCustomNetDonnee {
    ORVO_CLASSE(TSectionTableUtilisateurs, TCustomNetDonnee)

public:
    static constexpr quint32 kArticle = 0x69547241;          // "ArTi"
    static constexpr quint32 kArticleNonEcrit = 0x63456E41;  // "AnEc"

    TSectionTableUtilisateurs(const QString& nom, quint32 compteur = 0, QList<std::optional<TNet>> articles = {})
        : TCustomNetDonnee(nullptr, TypeVersion(), nom),
          Compteur(compteur),
          Articles(std::move(articles)),
          FSerialiseur(CreerSerialisateurParametre(nom, TypeInfo<TNet>())),
          FConteneur(FSerialiseur->CreerConteneur(FGestionnaire, nom)) {}
    ~TSectionTableUtilisateurs() override {
        if (FConteneur) FSerialiseur->ReinitialiserConteneur(*FConteneur, true);
    }

    quint32 Compteur = 0;                     // the ident counter of the table
    QList<std::optional<TNet>> Articles;  // none: an article not written

protected:
    void EcrireEntete(IFormatter* formatter, Ref<IResultat>&) override {
        formatter->WriteCardinal(Compteur);
        formatter->WriteLongInt(qint32(Articles.size()));
    }
    void EcrireContenu(IFormatter* formatter, Ref<IResultat>&) override {
        for (const std::optional<TNet>& article : std::as_const(Articles)) {
            formatter->WriteCardinal(article ? kArticle : kArticleNonEcrit);
            if (!article) continue;
            Valeur() = *article;
            FSerialiseur->EcrireValeur(*FConteneur, formatter, false);
        }
    }
    void LireEntete(IFormatter* formatter, Ref<IResultat>&) override {
        formatter->ReadCardinal(Compteur);
        formatter->ReadLongInt(FNombre);
        formatter->VerifierNombreLu(FNombre, 4);  // each article has its marker at least
    }
    void LireContenu(IFormatter* formatter, Ref<IResultat>&) override {
        Articles.clear();
        for (qint32 i = 0; i < FNombre; ++i) {
            quint32 marqueur = 0;
            formatter->ReadCardinal(marqueur);
            if (marqueur == kArticleNonEcrit) {
                Articles.append(std::nullopt);
                continue;
            }
            if (marqueur != kArticle) formatter->RefuserValeurLue();
            if (FSerialiseur->LireValeur(*FConteneur, formatter, false) < 0) formatter->RefuserValeurLue();
            Articles.append(Valeur());
        }
    }

private:
    TNet& Valeur() { return *static_cast<TNet*>(FConteneur->AdresseValeur()); }

    qint32 FNombre = 0;
    TGestionnaireConteneurs FGestionnaire;
    Ref<ISerialisateurParametre> FSerialiseur;
    Possede<TConteneurParametre> FConteneur;
};
