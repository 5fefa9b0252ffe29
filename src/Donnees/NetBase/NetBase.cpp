/*
 * Holds a network base's files and data, its state flags and its events, and drives the reading of
 * every file, writing them to a formatter, closing and network processing. Files come from a
 * factory: the one made at construction with an empty name is the parameters file, and each added
 * datum goes to the file of its name, made on demand. A read gives the files their streams through
 * an optional provider and reads the parameters file last. It then gives untouched tables their
 * initial articles and announces the load on the base's own events manager and on the owner's.
 * Remote-service proxies are linked again into the record-table base whenever the base, the client
 * list or the own list changes.
 */
#include "Donnees/NetBase/NetBase.h"

#include "Donnees/Base/SetupBaseXi.h"
#include "Donnees/NetBase/FournisseurFluxAgglomere.h"
#include "Donnees/NetFichiers/JournalBase.h"
#include "Donnees/NetFichiers/NetFichierParametres.h"
#include "Donnees/NetFormat/NetFormatter.h"

#include "Objets/Outils/FactoryGUID.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Services/InformationApplication.h"
#include "Objets/Services/JournauxEvenements.h"

#include <QDir>
#include <QFileInfo>

TNetBase::TNetBase(bool copie, TBaseXi* baseXi, TypeEnsembleEtatsNetBase etat, TFabriqueFichier fabrique,
                   Ref<IPersonnalisationNetBase> personnalisation, TMulticastEventsManager* proprietaire)
    : TObjetInterfacable(false),
      FProprietaire(proprietaire),
      FEvenements(std::make_unique<TMulticastEventsManager>()),
      FEtat(etat),
      FPersonnalisation(std::move(personnalisation)),
      FCopie(copie),
      FFabrique(std::move(fabrique)) {
    // The parameters file stays first in FFichiers, and LireFichiers relies on that position to
    // read it last.
    AjouterFichierFabrique(QString());
    // SetBaseXi also links the proxies, which reads the ENB_Copie flag of FEtat set above.
    SetBaseXi(baseXi);
}

TNetBase::TFabriqueFichier TNetBase::FabriqueNetFichiers(const Ref<IListeNetFormatterClass>& formats,
                                                        const QString& cheminParametres) {
    return [formats, cheminParametres](TNetBase& base, const QString& nomFichier) -> Possede<TObjetInterfacable> {
        Possede<TNetFichier> fichier(nomFichier.isEmpty() ? ::Creer<TNetFichierParametres>(base, QString())
                                                          : ::Creer<TNetFichier>(base, QString()));
        fichier->SetListeFormatters(formats);
        // In memory, a file is known by its name alone.
        const QString chemin = nomFichier.isEmpty() || cheminParametres.isEmpty()
                                   ? (nomFichier.isEmpty() ? cheminParametres : nomFichier)
                                   : QFileInfo(cheminParametres).dir().filePath(nomFichier);
        Ref<IResultat> resultat;
        // The result of setting the path is ignored. For example, name a.dat with parameters path
        // /x/base.par gives /x/a.dat; an empty name gives /x/base.par; any name with no parameters
        // path stays the name alone.
        fichier->SetChemin(chemin, true, resultat);
        return fichier;
    };
}

void TNetBase::AjouterFichierFabrique(const QString& nomFichier) {
    Possede<TObjetInterfacable> objet = FFabrique(*this, nomFichier);
    INetFichier* fichier = dynamic_cast<INetFichier*>(objet.get());
    // Only an object that is an INetFichier is kept; any other object raises EArgumentException.
    if (!fichier) throw EArgumentException(QStringLiteral("TNetBase : fichier sans INetFichier"));
    // Each entry keeps the owning object, its file view and the name it was made for, which
    // FichierParNom matches on.
    FFichiers.push_back({std::move(objet), fichier, nomFichier});
}

void TNetBase::OublierFichier(INetFichier* fichier) {
    // A file going of itself: its owner here lets it go without freeing it.
    for (auto it = FFichiers.begin(); it != FFichiers.end(); ++it)
        if (it->Fichier == fichier) {
            (void)it->Objet.release();
            // Only the first entry holding that file is removed; a file not in the list is
            // ignored.
            FFichiers.erase(it);
            return;
        }
}

TNetBase::~TNetBase() = default;

void TNetBase::AvantDestruction() {
    // Closing first tells the owner and the instantiator while the files and tables are still
    // whole.
    Fermer();
    // Detaching the record-table base clears its proxies unless this base is a copy.
    SetBaseXi(nullptr);
    Declencher(evt_DestructionBase);
    // The files let go of the data before the data go; each forgets itself
    // in a list already emptied.
    auto fichiers = std::move(FFichiers);
    FFichiers.clear();
    fichiers.clear();
    // FNetTables and FDonnees hold raw pointers into FDonneesPossedees, so they are cleared before
    // the owned data go.
    FNetTables.clear();
    FDonnees.clear();
    FDonneesPossedees.clear();
    TObjetInterfacable::AvantDestruction();
}

bool TNetBase::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IBaseNetFichier, IInfosNetBase, INetFichierParametres, IBaseDeDonnees>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

void TNetBase::Declencher(TypeEvenementNetBase evenement) {
    // The event goes on the base's own manager, made at construction.
    FEvenements->Event<TEvenementNetBase>().Invoquer(this, evenement);
}

// ---- state set

void TNetBase::AjouterEtat(TypeEtatNetBase etat) {
    // A flag above 31 is ignored, as is a flag already set, so tables hear of each change once.
    if (etat > 31 || ContientEtat(FEtat, etat)) return;
    // Tables hear of an added flag before it is set and of a removed flag after it is cleared.
    for (TNetXi* table : FNetTables) table->SurAjoutEtat(etat);
    FEtat |= EtatNetBase(etat);
    // Partial sending is passed on to every file that supports INetEnvoiPartiel.
    if (etat == ENB_EnvoiPartiel)
        for (const auto& fichier : FFichiers)
            if (auto partiel = Supports<INetEnvoiPartiel>(fichier.Fichier)) partiel->SetEnvoiPartiel(true);
}

void TNetBase::RetirerEtat(TypeEtatNetBase etat) {
    if (etat > 31 || !ContientEtat(FEtat, etat)) return;
    FEtat &= ~EtatNetBase(etat);
    for (TNetXi* table : FNetTables) table->SurRetraitEtat(etat);
    if (etat == ENB_EnvoiPartiel)
        for (const auto& fichier : FFichiers)
            if (auto partiel = Supports<INetEnvoiPartiel>(fichier.Fichier)) partiel->SetEnvoiPartiel(false);
}

// A masked identifier reads as empty but is kept in FIdentifiant.
QString TNetBase::GetIdentifiant() { return ContientEtat(FEtat, ENB_IdentifiantMasque) ? QString() : FIdentifiant; }

void TNetBase::NouvelIdentifiant() { FIdentifiant = THvFactoryGUID::CreateGUID(); }

TypeVersion TNetBase::VersionCourante() {
    const Ref<IInformationApplication> information = GetInformationApplication();
    // Without an application-information service, the version is a default TypeVersion.
    return information ? information->GetVersion() : TypeVersion();
}

void TNetBase::SurVersionFichierLue(const TypeVersion& version) {
    // The version read from the files becomes the base's version too.
    FVersionFichier = version;
    FVersionBase = version;
}

// ---- files and data

INetFichier* TNetBase::FichierParNom(const QString& nom) const {
    // Only the file-name part counts, compared case-insensitively with the name each file was made
    // for and with its current path; C:/x/BASE.DAT finds a file made as base.dat.
    const QString cherche = QFileInfo(nom).fileName();
    for (const auto& fichier : FFichiers)
        if (QFileInfo(fichier.Nom).fileName().compare(cherche, Qt::CaseInsensitive) == 0 ||
            QFileInfo(fichier.Fichier->GetChemin()).fileName().compare(cherche, Qt::CaseInsensitive) == 0)
            return fichier.Fichier;
    return nullptr;
}

TCustomNetDonnee* TNetBase::AjouterFichier(const QString& nomFichier, Possede<TCustomNetDonnee> donnee) {
    // An empty name means the parameters file; an unknown name makes a new file at the end of
    // FFichiers.
    INetFichier* fichier = nomFichier.isEmpty() ? &FichierParametres() : FichierParNom(nomFichier);
    if (!fichier) {
        AjouterFichierFabrique(nomFichier);
        fichier = FFichiers.back().Fichier;
        // Named as the base, with its own extension.
        Ref<IResultat> resultat;
        fichier->SetChemin(FNomFichier, false, resultat);
    }
    TCustomNetDonnee* d = donnee.get();
    // Only tables (TNetXi) join FNetTables, which is told of state changes.
    if (auto* table = dynamic_cast<TNetXi*>(d)) FNetTables.push_back(table);
    FDonnees.insert(d->Nom(), d);
    FContexte->SetObjet(d->Nom(), d);
    FDonneesPossedees.push_back(std::move(donnee));
    // The file is given the datum only once the base owns it and has indexed it.
    fichier->AjouterDonnee(d);
    return d;
}

TCustomNetDonnee* TNetBase::GetNetDonnee(const QString& nom) {
    // A name translator, when set, maps the asked name before the lookup; an unknown name gives
    // null.
    return FDonnees.value(FTranslateurNom ? FTranslateurNom->TraduireNomNetDonnee(nom) : nom, nullptr);
}

void TNetBase::LireParametres(IFormatter* formatter, Ref<IResultat>& resultat) {
    // Only a parameters file that supports INetFichierParametres reads; otherwise resultat is left
    // as it was.
    if (auto parametres = Supports<INetFichierParametres>(&FichierParametres()))
        parametres->LireParametres(formatter, resultat);
}

void TNetBase::EcrireParametres(IFormatter* formatter, Ref<IResultat>& resultat) {
    if (auto parametres = Supports<INetFichierParametres>(&FichierParametres()))
        parametres->EcrireParametres(formatter, resultat);
}

void TNetBase::CreerNotifiant(qint32 seuil, qint32 nbNotifications, qint32 autorisationsSpeciales,
                              const IHorloge& horloge) {
    // Replaces any previous notifier.
    FNotifiant.reset(new TNetNotifiantReseau(seuil, nbNotifications, autorisationsSpeciales, horloge));
}

// ---- reading and writing

void TNetBase::LireFichiers(IFournisseurFluxLecture* fournisseur, Ref<IResultat>& resultat) {
    NotifierProprietaire(cNotifAvantOuverture);
    Ref<IErreur> racine;
    // Each step's partial result is chained under a single read-error root and then cleared, so
    // the next step starts empty; resultat receives only that root.
    const auto chainer = [&](Ref<IResultat>& partiel) {
        ChainerErreurTexte(partiel, racine, NetBase_RS_ErreurLectureBase.Texte());
        partiel = nullptr;
    };
    Ref<IResultat> partiel;
    PreparerLecture(partiel);
    chainer(partiel);
    // ENB_Chargee is cleared and the reading flag set for the whole read; tables hear of both
    // changes.
    RetirerEtat(ENB_Chargee);
    AjouterEtat(ENB_LectureEnCours);
    QStringList nomsLus;
    QList<INetFichier*> fichiers;
    for (const auto& fichier : FFichiers) fichiers << fichier.Fichier;
    {
        // The provider gives every file its stream back, also when a read raises.
        try {
            if (fournisseur) fournisseur->AvantLecture(fichiers);
            // The parameters file last: the journal it ends with is replayed
            // over the data of every file, not read over by them.
            QList<INetFichier*> ordre = fichiers.mid(1);
            // With files A (parameters), B and C, the order is B, C, A.
            if (!fichiers.isEmpty()) ordre << fichiers.first();
            for (INetFichier* fichier : std::as_const(ordre)) {
                try {
                    QList<TCustomNetDonnee*> lues;
                    // The names of the data each file actually read are gathered to decide which
                    // tables need their initial articles.
                    fichier->Lire(nullptr, nullptr, partiel, &lues);
                    for (TCustomNetDonnee* donnee : std::as_const(lues)) nomsLus << donnee->Nom();
                } catch (const EReadError& e) {
                    // A stream cut short: the network exception of a stream that cannot be read.
                    throw EExceptionLectureStream(
                        CreerRef<TErreur>(Format(QStringLiteral("%s : %s"), {fichier->GetChemin(), e.Message()})));
                }
                chainer(partiel);
            }
        } catch (...) {
            // On any error, the streams go back and the reading flag is cleared, but ENB_Chargee
            // stays cleared.
            if (fournisseur) fournisseur->ApresLecture(fichiers);
            RetirerEtat(ENB_LectureEnCours);
            throw;
        }
        if (fournisseur) fournisseur->ApresLecture(fichiers);
    }
    const bool agglomere = ContientEtat(FEtat, ENB_LectureFluxAgglomere) && !ContientEtat(FEtat, ENB_LectureCommeFichier);
    if (FBaseXi) {
        for (qint32 i = 0; i < FBaseXi->NombreTables(); ++i) {
            TXiClientServeur_& table = FBaseXi->TableNumero(i);
            // A table whose class name is not among the names of the data read gets its initial
            // articles.
            if (!nomsLus.contains(table.ClassName())) FBaseXi->AppliquerArticlesInitiaux(&typeid(table), agglomere);
        }
        FBaseXi->ApresLectureTables();
    }
    RetirerEtat(ENB_LectureEnCours);
    // The instantiator hears of the opening here only for an agglomerated read of a base that is
    // not a copy.
    if (agglomere && !FCopie && FPersonnalisation) FPersonnalisation->SurOuvertureBase(*this);
    Declencher(evt_FinLectureDonnees);
    TerminerLecture(partiel);
    chainer(partiel);
    // ENB_Chargee is set even when errors were chained; only an exception stops the load.
    AjouterEtat(ENB_Chargee);
    Declencher(evt_ChargementBaseChange);
    NotifierProprietaire(cNotifApresOuverture);
    resultat = racine;
}

void TNetBase::EcrireFichiers(IBinaryFormatter& formatter, bool controler) {
    // A file that cannot be made ready raises EExceptionEcritureFichier; one
    // kept elsewhere than on disk has nothing to make ready.
    if (controler)
        for (const auto& fichier : FFichiers)
            if (auto* netFichier = dynamic_cast<TNetFichier*>(fichier.Fichier)) netFichier->VerifierFichierOuvert(true);
    // Files write in FFichiers order, which is also the order in which the agglomerated provider
    // hands out streams on reading.
    for (const auto& fichier : FFichiers) fichier.Fichier->EcrireDansFormatter(formatter);
}

void TNetBase::ChargerDepuisFluxAgglomere(IBinaryFormatter& formatter, Ref<IResultat>& resultat) {
    // The flag covers the whole read, so that LireFichiers and Reinitialiser treat it as
    // agglomerated, and it is removed on success and on failure.
    AjouterEtat(ENB_LectureFluxAgglomere);
    try {
        // The provider borrows the formatter, which must outlive the read.
        const Ref<TFournisseurFluxLectureFluxAgglomere> fournisseur =
            CreerRef<TFournisseurFluxLectureFluxAgglomere>(formatter);
        LireFichiers(fournisseur.get(), resultat);
        // The end of the base read is announced only when LireFichiers returned without raising.
        Declencher(evt_FinLectureBase);
    } catch (...) {
        RetirerEtat(ENB_LectureFluxAgglomere);
        throw;
    }
    RetirerEtat(ENB_LectureFluxAgglomere);
}

void TNetBase::Reinitialiser() {
    if (FBaseXi) FBaseXi->ViderTables();
    // The instantiator is told of the reset unless an agglomerated read is under way that does not
    // read as a file.
    if (FPersonnalisation &&
        (!ContientEtat(FEtat, ENB_LectureFluxAgglomere) || ContientEtat(FEtat, ENB_LectureCommeFichier)))
        FPersonnalisation->SurReinitialisation(*this);
}

void TNetBase::Decharger() {
    if (FPersonnalisation) {
        // The instantiator hears of the close before the loaded flag and the file name are
        // cleared.
        FPersonnalisation->SurFermeture(*this);
        FPersonnalisation->SurFermetureBase(*this);
    }
    RetirerEtat(ENB_Chargee);
    Declencher(evt_ChargementBaseChange);
    SetNomFichier(QString(), true);
    if (FProxiesPropres) FProxiesPropres->Vider();
    if (FProxiesClients) FProxiesClients->Vider();
}

void TNetBase::Fermer() {
    // Owner notifications are sent only when there is a record-table base, which they carry;
    // unloading always runs.
    if (FBaseXi) NotifierProprietaire(cNotifAvantFermeture);
    Decharger();
    if (FBaseXi) {
        FBaseXi->ViderTables();
        NotifierProprietaire(cNotifApresFermeture);
    }
}

// ---- network processing

bool TNetBase::CommencerTraitementReseau() {
    // A call while processing is under way returns false and leaves the state as it is.
    if (FTraitementReseau) return false;
    FTraitementReseau = true;
    if (FNotifiant) FNotifiant->CommencerTraitementReseau();
    return true;
}

void TNetBase::TerminerTraitementReseau() {
    // The flag is cleared before the files are processed, so it is false even when that step
    // raises.
    FTraitementReseau = false;
    if (FNotifiant) FNotifiant->TerminerTraitementReseau();
    try {
        // Vider is called on each file in order. A physical write error stops the remaining files,
        // is logged, closes the base and becomes EExceptionArretServeurNecessaire; any other error
        // passes unchanged.
        for (const auto& fichier : FFichiers) fichier.Fichier->Vider();
    } catch (const EExceptionEcritureFichierPhysique&) {
        JournaliserAnomalie(NetBase_RS_ErreurEcritureFlush.Texte(), NetBase_RS_FlushEnErreur.Texte());
        Fermer();
        throw EExceptionArretServeurNecessaire(CreerRef<TErreur>(NetBase_RS_ErreurFlush.Texte()));
    }
}

void TNetBase::JournaliserAnomalie(const QString& information, const QString& detail) {
    JournaliserAnomalieBase(information, detail);
}

// ---- remote-service proxies, and what the owner is told

void TNetBase::SetBaseXi(TBaseXi* baseXi) {
    // The outgoing record-table base has its proxies cleared unless this base is a copy; setting
    // the same base again keeps them.
    if (FBaseXi && FBaseXi != baseXi && !ContientEtat(FEtat, ENB_Copie)) TSetupBaseXi::DefinirProxies(*FBaseXi, nullptr);
    FBaseXi = baseXi;
    LierProxies();
}

void TNetBase::SetProxiesServicesDistants(Possede<TListeProxiesServicesInvocables> proxies) {
    // The record-table base lets go of the old list before it is freed.
    Possede<TListeProxiesServicesInvocables> ancienne = std::exchange(FProxiesClients, std::move(proxies));
    LierProxies();
}

void TNetBase::SetProxiesPropres(Possede<TListeProxiesServicesInvocables> proxies) {
    Possede<TListeProxiesServicesInvocables> ancienne = std::exchange(FProxiesPropres, std::move(proxies));
    LierProxies();
}

void TNetBase::LierProxies() {
    // Client proxies, when set, take precedence over the base's own.
    FProxiesCourants = FProxiesClients ? FProxiesClients.get() : FProxiesPropres.get();
    if (!FBaseXi || ContientEtat(FEtat, ENB_Copie)) return;
    // During simulation (a positive transaction count), the record-table base uses the own proxies
    // even when client proxies are set. A copy never touches the record-table base's proxies.
    TSetupBaseXi::DefinirProxies(*FBaseXi, NombreTransactionsSimulation() > 0 ? FProxiesPropres.get() : FProxiesCourants);
}

void TNetBase::NotifierProprietaire(TypeOperationOuverture operation) {
    // Without an owner nothing is raised; the record-table base passed may be null when
    // LireFichiers runs without one.
    if (FProprietaire) FProprietaire->Event<TNotifOpenCloseBaseXi>().Invoquer(FBaseXi, operation);
}
