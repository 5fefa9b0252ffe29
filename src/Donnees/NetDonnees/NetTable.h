#pragma once
// A network datum made of articles: each article is converted to a fixed
// network record, held in a value container, and written through the
// parameter serialiser of that record type.

#include "Donnees/NetDonnees/EtatNetBase.h"
#include "Donnees/NetDonnees/NetDonnee.h"
#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"
#include "Objets/ParametresInvocation/SerialisateurParametre.h"

// Filled at construction by the virtual Options; every table of the system
// takes the defaults.
struct TypeOptionsNetTable {
    // Articles go through LireArticleBrut / EcrireArticleBrut instead of the serialiser.
    bool LectureBrute = false;
    // Each article is preceded by its 4-byte marker.
    bool MarqueursArticles = true;
    // The serialiser is the network record's typed one; else its raw bytes.
    bool SerialisationTypee = true;
    // An article whose network bytes are all 0xFF is skipped on reading.
    bool DetectionArticleVide = false;
};

class TCustomNetTable : public TCustomNetDonnee {
    ORVO_CLASSE(TCustomNetTable, TCustomNetDonnee)

public:
    TCustomNetTable(TObject* base, const TypeVersion& version, const QString& nom);
    ~TCustomNetTable() override;

    // The options, the serialiser and the table's own container, once the
    // descendant's overrides can answer.
    void AfterConstruction() override;

    const TypeOptionsNetTable& OptionsTable() const { return FOptions; }
    ISerialisateurParametre& Serialiseur() const { return *FSerialiseur; }
    // Holds the network record of the article being converted.
    TConteneurParametre& Conteneur() const { return *FConteneur; }

    // The network value of the container into the article's record.
    void ConvertirEnArticle(TConteneurParametre& conteneur, void* article, Ref<IResultat>& resultat, qint32 mode);
    // The record into the container's network value, reset first.
    void ConvertirEnReseau(const void* article, TConteneurParametre& conteneur, Ref<IResultat>& resultat,
                           quint32 numero, bool drapeau);
    // Bytes of a network value.
    qint32 TailleArticle() const { return FSerialiseur->GetTaille(); }
    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom);
    // Gives a container back to the serialiser.
    void LibererConteneur(Possede<TConteneurParametre> conteneur);

    virtual qint32 NombreArticles() = 0;
    // The base tells each of its tables of a state added to its set (before
    // the set changes) or removed (after).
    virtual void SurAjoutEtat(TypeEtatNetBase etat) { Q_UNUSED(etat); }
    virtual void SurRetraitEtat(TypeEtatNetBase etat) { Q_UNUSED(etat); }

    // The serialiser of a network record type of that size.
    static Ref<ISerialisateurParametre> SerialiseurArticle(const QString& nom, PTypeInfo type, qint32 taille,
                                                           const TypeOptionsNetTable& options);

protected:
    virtual TypeOptionsNetTable Options() { return {}; }
    virtual Ref<ISerialisateurParametre> CreerSerialiseur(const TypeOptionsNetTable& options) = 0;
    virtual void AvantAppliquerCommande(qint32 mode, quint32 numero) {
        Q_UNUSED(mode);
        Q_UNUSED(numero);
    }
    virtual void ApresAppliquerCommande(qint32 mode, quint32 numero) {
        Q_UNUSED(mode);
        Q_UNUSED(numero);
    }
    virtual void ConvertirDepuisReseau(const void* valeurReseau, void* article, Ref<IResultat>& resultat,
                                       qint32 mode) = 0;
    virtual void ConvertirVersReseau(const void* article, void* valeurReseau, Ref<IResultat>& resultat, quint32 numero,
                                     bool drapeau) = 0;
    virtual void ApresCreationLecture(const void* valeurReseau, quint32 numero, Ref<IResultat>& resultat,
                                      void* article) {
        Q_UNUSED(valeurReseau);
        Q_UNUSED(numero);
        Q_UNUSED(resultat);
        Q_UNUSED(article);
    }

private:
    TypeOptionsNetTable FOptions;
    TGestionnaireConteneurs FGestionnaire;
    Ref<ISerialisateurParametre> FSerialiseur;
    Possede<TConteneurParametre> FConteneur;
};
