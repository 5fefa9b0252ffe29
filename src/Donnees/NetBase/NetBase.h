#pragma once
// The network database: the stored and transmitted form of one record-table
// base. Its files (the parameters file first) hold its network data, one
// network table per record table and other data, each followed by a journal
// of modification commands. It reads every file into the record tables,
// writes the whole base into one stream and reads it back, and announces
// what happens to it on its own events manager.
//
// The base owns its data and its files; its files borrow the data. A file is
// made by the base's file maker, given the base and the file's name (empty:
// the parameters file); the usual maker (FabriqueNetFichiers) makes network
// files.

#include "Donnees/Base/BaseXi.h"
#include "Donnees/Commandes/NotifiantReseau.h"
#include "Donnees/Invocation/BaseDeDonnees.h"
#include "Donnees/NetBase/DecideurConversion.h"
#include "Donnees/NetBase/EvenementsNetBase.h"
#include "Donnees/NetBase/GestionResultatVerrouillageFichier.h"
#include "Donnees/NetDonnees/NetXi.h"
#include "Donnees/NetFormat/FichierNet.h"
#include "Donnees/NetFormat/ListeNetFormatterClass.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Serialisation/ContexteSerialisation.h"

#include <QHash>

#include <functional>
#include <vector>

ORVO_CHAINE_RESSOURCE(NetBase, ErreurLectureBase, u"Erreur lecture base")
ORVO_CHAINE_RESSOURCE(NetBase, ErreurEcritureFlush, u"Erreur écriture fichier : fermeture base")
ORVO_CHAINE_RESSOURCE(NetBase, FlushEnErreur, u"Flush en erreur")
ORVO_CHAINE_RESSOURCE(NetBase, ErreurFlush, u"Erreur écriture fichier : Flush")

class TNetBase : public TObjetInterfacable,
                 public virtual IBaseNetFichier,
                 public virtual INetFichierParametres,
                 public virtual IBaseDeDonnees {
    ORVO_CLASSE(TNetBase, TObjetInterfacable)

public:
    // Makes an object that implements INetFichier (and INetFichierParametres
    // for the parameters file).
    using TFabriqueFichier = std::function<Possede<TObjetInterfacable>(TNetBase& base, const QString& nomFichier)>;
    // Network files read and written in the formats of `formats`: the
    // parameters file at `cheminParametres` (none: a base in memory), the
    // others beside it under their names; the names give the extensions.
    static TFabriqueFichier FabriqueNetFichiers(const Ref<IListeNetFormatterClass>& formats,
                                                const QString& cheminParametres);

    // Owned by its creator. The record-table base, the personalisation and
    // the owner's events manager (borrowed: it outlives the base) may be null.
    TNetBase(bool copie, TBaseXi* baseXi, TypeEnsembleEtatsNetBase etat, TFabriqueFichier fabrique,
             Ref<IPersonnalisationNetBase> personnalisation = nullptr, TMulticastEventsManager* proprietaire = nullptr);
    ~TNetBase() override;

    TMulticastEventsManager& Evenements() { return *FEvenements; }

    // ---- state set
    TypeEnsembleEtatsNetBase GetEtat() const { return FEtat; }
    // Only a change is made and told to the network tables (before setting,
    // after clearing); ENB_EnvoiPartiel switches partial sending of the files.
    void AjouterEtat(TypeEtatNetBase etat);
    void RetirerEtat(TypeEtatNetBase etat);
    bool EstChargee() const { return ContientEtat(FEtat, ENB_Chargee); }

    void NouvelIdentifiant();

    // ---- files and data
    qint32 NombreFichiers() override { return qint32(FFichiers.size()); }
    INetFichier& Fichier(qint32 position) const { return *FFichiers[size_t(position)].Fichier; }
    INetFichier& FichierParametres() const { return *FFichiers.front().Fichier; }
    // By the file-name part of the name it was added under (empty: the
    // parameters file) or of its path, case-insensitive; null when absent.
    // A rename of the base's files changes their paths, not the first.
    INetFichier* FichierParNom(const QString& nom) const;
    // Registers the datum under its name and gives it to the file of that
    // name, made when the base has none (empty: the parameters file).
    TCustomNetDonnee* AjouterFichier(const QString& nomFichier, Possede<TCustomNetDonnee> donnee);
    qint32 NombreNetTables() override { return qint32(FNetTables.size()); }
    TNetXi& NetTable(qint32 i) const { return *FNetTables[size_t(i)]; }
    TBaseXi* BaseXi() const { return FBaseXi; }
    // The net table of the record table of class `classeTable`, made by
    // `fabrique` (the net class's constructor) under `nom` in the file
    // `nomFichier`, when the base version is at least `versionMinimale`.
    // Otherwise (no net class, or an older base) the record table, when
    // the base has it, keeps giving idents through a stand-in persistence,
    // and the answer is null.
    using TFabriqueNetXi = Possede<TNetXi> (*)(TNetBase& base, const TypeVersion& versionMinimale,
                                               const QString& nom, TXiClientServeur_& table, TBaseXi* baseXi);
    template <class T>
    static Possede<TNetXi> FabriqueNetXi(TNetBase& base, const TypeVersion& versionMinimale, const QString& nom,
                                         TXiClientServeur_& table, TBaseXi* baseXi) {
        return Possede<TNetXi>(::Creer<T>(&base, versionMinimale, nom, &table, baseXi));
    }
    TNetXi* CreerNetXi(TFabriqueNetXi fabrique, const std::type_info& classeTable, const TypeVersion& versionMinimale,
                       const QString& nomFichier, const QString& nom);

    // ---- commands
    bool GetControleCommandes() const { return FControleCommandes; }
    void SetControleCommandes(bool valeur) { FControleCommandes = valeur; }
    bool GetCommandesVersFichier() const { return FCommandesVersFichier; }
    void SetCommandesVersFichier(bool valeur) { FCommandesVersFichier = valeur; }
    void CreerNotifiant(qint32 seuil, qint32 nbNotifications, qint32 autorisationsSpeciales,
                        const IHorloge& horloge = HorlogeSysteme());
    TNetNotifiantReseau* Notifiant() const { return FNotifiant.get(); }

    // ---- reading and writing
    // Every file into the record tables. A file that fails is chained into
    // the result under "Erreur lecture base" and the others are read; an
    // exception of a step passes on.
    void LireFichiers(IFournisseurFluxLecture* fournisseur, Ref<IResultat>& resultat);
    // The whole base as one stream: per file, in file order, its stored
    // stream as one Int32-sized stream.
    // With controler, every file must first be ready for writing, or
    // EExceptionEcritureFichier is raised.
    void EcrireFichiers(IBinaryFormatter& formatter, bool controler = false);
    // Reads what EcrireFichiers wrote: one sized stream per file of this base.
    void ChargerDepuisFluxAgglomere(IBinaryFormatter& formatter, Ref<IResultat>& resultat);
    void Fermer();

    // ---- its name, an empty base in memory, and the base on disk
    // (NetBaseNom.cpp, NetBaseDisque.cpp, NetBaseVersion.cpp, NetBaseCopie.cpp)
    using TModesOuverture = QList<TypeModeOuvertureFichier>;
    using TCrochetInitialisation = std::function<void(TNetBase&)>;
    // The parameters file's full path; empty for a base in memory.
    const QString& NomFichier() const { return FNomFichier; }
    // The name is expanded. With garder, only the base's name changes;
    // otherwise every file takes it (the parameters file with the name's
    // extension, the others with their own): a file that refuses leaves
    // false. evt_NomBaseChange only when the name changed.
    bool SetNomFichier(const QString& nom, bool garder = false);
    // Empty and in memory, at the program's version; loaded when asked. A
    // failure closes the base and passes on.
    void Initialiser(const TCrochetInitialisation& crochet, bool chargee, Ref<IResultat>& resultat);
    // When its first three numbers change, the data are made again for the
    // new version (CreerNetDonnees).
    void SetVersionBase(const TypeVersion& version, bool aussiFichier);
    // The status of a file's version read (IListeNetFormatterClass::
    // LireVersionFichier) checked: EExceptionNet when it cannot be read.
    void ControlerVersionFichier(qint32 statut, const TypeVersion& version);
    // The handler of every opening that is given none (borrowed per call).
    void SetGestionResultatVerrouillage(const Ref<IGestionResultatVerrouillageFichier>& gestion) {
        FGestionVerrouillage = gestion;
    }
    void SetDecideurConversion(const Ref<IDecideurConversion>& decideur) { FDecideurConversion = decideur; }
    // A new base at `nom`: initialised empty (the hook given the base), its
    // files created and written, then read again.
    void Creer(const QString& nom, const TModesOuverture& modes, Ref<IResultat>& resultat,
               IGestionResultatVerrouillageFichier* gestion = nullptr, quint8 genre = 0, quint32 numero = 0,
               const TCrochetInitialisation& crochet = {});
    // The base at `nom`, its files held open in the first mode of `modes`
    // that every file takes. Commands that cannot be replayed on an older
    // file end in EExceptionAbandonLecture unless the conversion decider
    // asks for another read.
    void Ouvrir(const QString& nom, const TModesOuverture& modes, Ref<IResultat>& resultat,
                IGestionResultatVerrouillageFichier* gestion = nullptr, quint8 genre = 0, quint32 numero = 0);
    // Every file written whole; the user parameters too when `sauverParametres`
    // is 2, or 1 and the base has some.
    void Enregistrer(quint8 genre, quint32 numero, Ref<IResultat>& resultat,
                     IGestionResultatVerrouillageFichier* gestion = nullptr, qint32 sauverParametres = 1);
    // Which files beside the base go with a copy: those named as the base,
    // of the extensions listed (Inclure) or of every other one; and the
    // users' folder when asked.
    struct TypeSelectionAnnexes {
        bool Inclure = true;
        QStringList Extensions;
        bool DossierUtilisateurs = false;
    };
    // The base written whole under another name, its files beside it;
    // never over its own files. Its companion files are copied after it.
    void EnregistrerUneCopieSous(const QString& nouveauNom, Ref<IResultat>& resultat, bool supprimerAvant,
                                 const TypeSelectionAnnexes& annexes);
    void ChargerParametresUtilisateur(quint8 genre, quint32 numero);
    void EnregistrerParametresUtilisateur(const QString& nomFichier);
    void EnregistrerParametresUtilisateur(quint8 genre, quint32 numero) {
        EnregistrerParametresUtilisateur(NomFichierParametresUtilisateur(genre, numero));
    }
    QString NomFichierParametresUtilisateur(quint8 genre, quint32 numero) const;
    QString NomFichierParametresUtilisateurCommun(quint8 genre, quint32 numero) const;
    // Status 1: -1 for a file of a later version (the error in `resultat`),
    // 1 otherwise; other statuses: 0 (the status gives the error).
    virtual qint32 AccepterVersionFichier(qint32 statut, const TypeVersion& version, Ref<IResultat>& resultat);
    virtual TModesOuverture ModesOuvertureParDefaut() { return {GOF_LectureEcriture}; }
    // For each mode in turn, every file (1: but the parameters file; 2: but
    // those already open) opened, or created when the base creates, writes
    // or is asked to create missing files; the first mode in which none
    // failed is kept. Each outcome goes to the handler, which decides what
    // the caller sees; this never raises for a lock.
    virtual void OuvrirFichiers(const TModesOuverture& modes, qint32 drapeaux,
                                IGestionResultatVerrouillageFichier* gestion);
    virtual void CreerFichiers(const QString& nom, const TModesOuverture& modes, Ref<IResultat>& resultat, quint8 genre,
                               quint32 numero, IGestionResultatVerrouillageFichier* gestion);
    // Into `formatter`, or on disk without one. Errors come chained under
    // "Erreur écriture base" in EExceptionEcritureFichier. Files a
    // conversion left go once the new ones are written and read back.
    virtual void EcrireTout(IBinaryFormatter* formatter, Ref<IResultat>& resultat,
                            IGestionResultatVerrouillageFichier* gestion);
    virtual void FermerAvecParametres(bool sauverParametres, quint8 genre, quint32 numero);
    // Stops at the first file that cannot be deleted; then the users' folder.
    virtual bool SupprimerFichiersDisque();
    // The data of the base for its version.
    virtual void CreerNetDonnees() {}
    // No base here has user parameters; a kind of base that has some says so
    // and reads and writes them.
    virtual bool AParametresUtilisateur(bool lecture) { Q_UNUSED(lecture); return false; }
    virtual bool ParametresUtilisateurParDefaut() { return true; }
    virtual void LireParametresUtilisateurDefaut() {}
    virtual void LireParametresUtilisateur(IBinaryFormatter& formatter) { Q_UNUSED(formatter); }
    virtual void EcrireParametresUtilisateur(IBinaryFormatter& formatter) { Q_UNUSED(formatter); }
    virtual void ApresParametresUtilisateur() {}
    // Records the base among the recently opened ones.
    virtual void MemoriserFichier() {}

private:
    // Forgets the data, and the files after the first `n`.
    void ViderNetDonnees();
    void SupprimerFichiersApres(qint32 n);
    void FermerFichiers();
    void LireDepuisFichiersOuverts(Ref<IResultat>& resultat);
    bool ConversionEcriteEtRelue();
    QStringList CheminsFichiers() const;
    void CopierAnnexes(const QString& cible, const TypeSelectionAnnexes& annexes);
    IGestionResultatVerrouillageFichier* Gestion(IGestionResultatVerrouillageFichier* gestion) const {
        return gestion ? gestion : FGestionVerrouillage.get();
    }
    Ref<IListeNetFormatterClass> ListeFormatters() const;

    QString FNomFichier;
    Ref<IGestionResultatVerrouillageFichier> FGestionVerrouillage;
    Ref<IDecideurConversion> FDecideurConversion;
    QStringList FNomsASupprimer;  // files of the version a conversion left

public:

    // ---- what the base tells its data and its files
    TypeVersion VersionFichier() override { return FVersionFichier; }
    TypeVersion VersionBase() override { return FVersionBase; }
    // The program's version, from the application identity (none: empty).
    TypeVersion VersionCourante() override;
    TypeEnsembleEtatsNetBase Etat() override { return FEtat; }
    bool Copie() override { return FCopie; }
    qint32 NombreNetDonnees() override { return qint32(FDonnees.size()); }
    // Empty while ENB_IdentifiantMasque is set.
    QString GetIdentifiant() override;
    void SetIdentifiant(const QString& identifiant) override { FIdentifiant = identifiant; }
    void SurVersionFichierLue(const TypeVersion& version) override;
    TCustomNetDonnee* GetNetDonnee(const QString& nom) override;
    Ref<IContexteSerialisation> ContexteSerialisation() override { return FContexte; }
    TypeModeOuvertureFichier ModeOuverture() override { return FModeOuverture; }
    void SetModeOuverture(TypeModeOuvertureFichier mode) { FModeOuverture = mode; }
    // The format version of the last stream received whole.
    quint8 IndicateurFormat() const { return FIndicateurFormat; }
    void SetIndicateurFormat(quint8 indicateur) override { FIndicateurFormat = indicateur; }
    void SetTranslateurNom(INetTranslateurNomNetDonnee* translateur) override { FTranslateurNom = translateur; }
    void OublierFichier(INetFichier* fichier) override;
    // Forwarded to the parameters file.
    void LireParametres(IFormatter* formatter, Ref<IResultat>& resultat) override;
    void EcrireParametres(IFormatter* formatter, Ref<IResultat>& resultat) override;

    // ---- network processing
    bool EnSimulation() override { return FCopie; }
    bool EnTransaction() override { return false; }
    // False when processing is already under way.
    bool CommencerTraitementReseau() override;
    // A file that cannot write out its commands closes the base and stops
    // the server (EExceptionArretServeurNecessaire).
    void TerminerTraitementReseau() override;

    // ---- remote-service proxies, and what the owner is told
    // The record-table base calls its remote services through the own
    // proxies while a simulation transaction is open, else through the
    // current ones (the client proxies when there are any, else the own
    // ones); a copy binds nothing. Both lists are emptied when the base is
    // unloaded.
    TListeProxiesServicesInvocables* ProxiesPropres() const { return FProxiesPropres.get(); }
    TListeProxiesServicesInvocables* ProxiesClients() const { return FProxiesClients.get(); }
    TListeProxiesServicesInvocables* ProxiesCourants() const { return FProxiesCourants; }
    // Replaces (and frees) the client proxies; null removes them.
    void SetProxiesServicesDistants(Possede<TListeProxiesServicesInvocables> proxies);
    // The services this base offers of itself (none by default); given
    // before the base is published, which registers them with the party.
    void SetProxiesPropres(Possede<TListeProxiesServicesInvocables> proxies);
    TMulticastEventsManager* Proprietaire() const { return FProprietaire; }

protected:
    virtual qint32 NombreTransactionsSimulation() const { return 0; }
    // Called again whenever the lists, the record-table base or the number
    // of open simulations change.
    void LierProxies();
    // TNotifOpenCloseBaseXi with the record-table base, when there is an owner.
    void NotifierProprietaire(TypeOperationOuverture operation);

private:
    TMulticastEventsManager* FProprietaire = nullptr;  // borrowed
    Possede<TListeProxiesServicesInvocables> FProxiesPropres;
    Possede<TListeProxiesServicesInvocables> FProxiesClients;
    TListeProxiesServicesInvocables* FProxiesCourants = nullptr;  // one of the two

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    // Announces the destruction and closes while the base is whole.
    void AvantDestruction() override;

    void Declencher(TypeEvenementNetBase evenement);
    // The previous record-table base no longer calls through this base's proxies.
    virtual void SetBaseXi(TBaseXi* baseXi);
    virtual void PreparerLecture(Ref<IResultat>& resultat) { Q_UNUSED(resultat); }
    virtual void TerminerLecture(Ref<IResultat>& resultat) { Q_UNUSED(resultat); }
    virtual void Reinitialiser();
    virtual void Decharger();
    // Tells the journal service of an anomaly, when there is one.
    static void JournaliserAnomalie(const QString& information, const QString& detail);

private:
    std::unique_ptr<TMulticastEventsManager> FEvenements;
    bool FTraitementReseau = false;
    bool FControleCommandes = false;
    bool FCommandesVersFichier = false;
    Possede<TNetNotifiantReseau> FNotifiant;
    TypeEnsembleEtatsNetBase FEtat;
    QString FIdentifiant;
    TBaseXi* FBaseXi = nullptr;  // borrowed
    Ref<IPersonnalisationNetBase> FPersonnalisation;
    bool FCopie;
    TypeVersion FVersionBase;
    TypeVersion FVersionFichier;
    TFabriqueFichier FFabrique;
    struct TFichierBase {
        Possede<TObjetInterfacable> Objet;
        INetFichier* Fichier;  // in Objet
        QString Nom;           // as added
    };
    std::vector<TFichierBase> FFichiers;  // parameters file first
    void AjouterFichierFabrique(const QString& nomFichier);
    Ref<TContexteSerialisation> FContexte = CreerRef<TContexteSerialisation>();  // the data by name
    TypeModeOuvertureFichier FModeOuverture = GOF_Aucun;
    quint8 FIndicateurFormat = 0;
    INetTranslateurNomNetDonnee* FTranslateurNom = nullptr;  // borrowed, during a read
    std::vector<Possede<TCustomNetDonnee>> FDonneesPossedees;
    QHash<QString, TCustomNetDonnee*> FDonnees;  // in FDonneesPossedees
    std::vector<TNetXi*> FNetTables;             // in FDonneesPossedees, in creation order
};
