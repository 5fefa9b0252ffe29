#pragma once
// A method of two parameters as a call describes it: "Genre" (the kind of
// article, one byte) and "Valeur", whose serialiser is given. The client's
// description travels to the server, which reads it in its own context; each
// side then has its containers, as a call makes them.

#include "Donnees/NetReferences/SerialisateurArticle.h"
#include "Donnees/NetReferences/SerialisateursNumeroArticle.h"
#include "Objets/ParametresInvocation/CreationSerialisateur.h"
#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"
#include "Objets/ParametresInvocation/InfoParametre.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Donnees/NetReferences/BasesReferences.h"
#include "Objets/OutilsFlux.h"

namespace essai_refs {

struct MethodeEssai {
    Possede<TListeInfoParametresServiceInvocable> Liste{Creer<TListeInfoParametresServiceInvocable>()};
    TGestionnaireConteneurs Gestionnaire;

    TInfoParametreServiceInvocable& Genre() const { return Liste->GetParametre(0); }
    TInfoParametreServiceInvocable& Valeur() const { return Liste->GetParametre(1); }
    TConteneurParametre& ConteneurGenre() { return Gestionnaire.GetOrCreate(Genre()); }
    TConteneurParametre& ConteneurValeur() { return Gestionnaire.GetOrCreate(Valeur()); }

    // Registers every parameter by full name and resolves the serialisers.
    void Resoudre() {
        TInfosParametresParNomComplet dictionnaire;
        Liste->DeclarerParametres(dictionnaire);
        for (qint32 i = 0; i < Liste->GetNombre(); ++i)
            if (const auto& s = Liste->GetParametre(i).GetSerialisateur()) s->ResoudreParametres(dictionnaire);
    }

    QByteArray Description() const {
        auto f = NouveauFormatter();
        Liste->Serialiser(f.get(), TFSComplet::Instance());
        return Contenu(*f);
    }
};

inline std::unique_ptr<MethodeEssai> MethodeClient(const Ref<ISerialisateurParametre>& valeur) {
    auto m = std::make_unique<MethodeEssai>();
    m->Liste->SetNombre(2);
    m->Genre().FNom = m->Genre().FNomComplet = QStringLiteral("Genre");
    m->Genre().FMode = TInfoParametreServiceInvocable::ModeEnvoye;
    m->Genre().SetSerialisateur(CreerSerialisateurParametre(QStringLiteral("Genre"), TypeInfo<TypeGenreRef>()));
    m->Valeur().FNom = m->Valeur().FNomComplet = QStringLiteral("Valeur");
    m->Valeur().FOffset = 4;
    m->Valeur().FMode = TInfoParametreServiceInvocable::ModeEnvoye;
    m->Valeur().SetSerialisateur(valeur);
    m->Resoudre();
    return m;
}

// The description read in a side's context; raises as the read does.
inline std::unique_ptr<MethodeEssai> MethodeLue(const QByteArray& description, TBaseRef& cote,
                                           TModeErreur mode = TModeErreur::Exception) {
    auto m = std::make_unique<MethodeEssai>();
    auto f = NouveauFormatter(description, mode);
    f->SetContexte(cote.Contexte.get());
    m->Liste->Deserialiser(f.get(), TFSComplet::Instance());
    if (!LectureReussie(f.get())) throw EReadError(QStringLiteral("description"));
    m->Resoudre();
    return m;
}

// The serialisers of the three references on a side's tables; the kinds
// name users, groups, and no table.
inline Ref<ISerialisateurParametre> NumeroUtilisateur(TBaseRef& cote) {
    return CreerRef<TSerialisateurNumeroArticle>(*cote.Utilisateurs);
}
inline Ref<ISerialisateurParametre> NumeroEtGenre(TBaseRef& cote) {
    return CreerRef<TSerialisateurNumeroEtGenreArticle>(
        QStringLiteral("Genre"), QList<TXiClientServeur_*>{cote.Utilisateurs, cote.Groupes, nullptr});
}
inline Ref<ISerialisateurParametre> ArticleUtilisateur(TBaseRef& cote) {
    Ref<ISerialisateurParametre> s = CreerRef<TSerialisateurArticle>(*cote.NetUtilisateurs);
    return s;
}

inline quint32& Numero(TConteneurParametre& conteneur) { return *static_cast<quint32*>(conteneur.AdresseValeur()); }

}  // namespace essai_refs
