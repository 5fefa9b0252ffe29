#pragma once
// The user-base service: the pair of user bases its instantiator makes
// (record tables and network base), written to and read from one stream as
// the fetch of the user base carries it, and, for a base kept in a file,
// opened, saved and imported. The relay gives it no file: its base lives in
// memory, filled from the data server at each connection and kept current
// by the changes the data server broadcasts.
//
// Partial streams leave out the users, groups and assignments: a partial
// stream holds the parameters and the server profiles, then the profiles'
// run-time values. A whole stream read is merged into the base by idents.

#include "Donnees/Instanciateurs/InstanciateurBase.h"
#include "Donnees/NetUtilisateurs/NetBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/GestionNetBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(GestionBaseUtilisateurs, LectureImpossible_S, u"Lecture de la base utilisateurs %s impossible")
ORVO_CHAINE_RESSOURCE(GestionBaseUtilisateurs, BaseUtilisateurs, u"Base utilisateurs")

class TGestionBaseUtilisateurs : public TObjetInterfacable,
                                 public virtual IGestionBaseUtilisateurs,
                                 public virtual IGestionNetBaseUtilisateurs {
    ORVO_CLASSE(TGestionBaseUtilisateurs, TObjetInterfacable)

public:
    // A detached pair of bases; members go in reverse order, so the network
    // base is freed before the record tables it borrows.
    struct TCopieBases {
        Possede<TBaseXi> BaseXi;
        Possede<TNetBase> NetBase;
    };

    // Freed at zero references; no bases until CreerBases. `nomFichier`:
    // empty for a base in memory, else made absolute against the program's
    // folder.
    explicit TGestionBaseUtilisateurs(Ref<IInstanciateurBase> instanciateur, const QString& nomFichier = QString());

    // ---- IGestionBaseUtilisateurs, IGestionNetBaseUtilisateurs
    TBaseXiUtilisateurs* BaseUtilisateurs() override { return FBaseUtilisateurs; }
    TNetBase* NetBase() override { return FNetBase.get(); }
    // Raise what writing the base raised; without bases, EExceptionNet.
    void EcrireDansFlux(TStream& flux, bool partiel) override;
    // Raise the stream's clean errors; the errors chained by the read
    // (articles refused, the profiles' values) go to the journal under "Base".
    void LireDepuisFlux(TStream& flux, bool partiel) override;
    void LibererBases() override;
    // Any former pair is freed first.
    void CreerBases() override;

    // ---- the file operations
    const QString& GetNomFichier() const { return FNomFichier; }
    // Stored as given.
    void SetNomFichier(const QString& nom) { FNomFichier = nom; }
    TNetBaseUtilisateurs* NetBaseUtilisateurs() { return FNetBaseUtilisateurs; }
    TCopieBases CreerCopieBases();
    // Opens the file, or creates it when missing; a failure is shown once
    // (the message box) and answered false. False at once without a file
    // name. With `enregistrer`, saves after opening and answers that.
    bool OuvrirFichier(bool enregistrer);
    // The base of the other file written as this service's file, then this
    // file opened. Whether the other file could be opened.
    bool ImporterFichier(const QString& nomFichier);
    // Saves a base loaded from its file; true when there is nothing to save.
    bool Enregistrer();
    // The stream read into a detached pair, merged into the service's base.
    void SynchroniserDepuisFlux(IBinaryFormatter& formatter, Ref<IResultat>& resultat);
    // The parameters file's open stream; nil when the base has none.
    TStream* FluxFichierParametres();

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    void AvantDestruction() override { LibererBases(); }

private:
    TNetBaseUtilisateurs& NetBaseRequise();
    // The text of a failed opening of that file; empty on success.
    QString Ouvrir(const QString& chemin, const TNetBase::TModesOuverture& modes, bool creer);

    Ref<IInstanciateurBase> FInstanciateur;
    QString FNomFichier;
    Possede<TBaseXi> FBaseXi;
    Possede<TNetBase> FNetBase;
    TBaseXiUtilisateurs* FBaseUtilisateurs = nullptr;        // FBaseXi's
    TNetBaseUtilisateurs* FNetBaseUtilisateurs = nullptr;  // FNetBase's
};
