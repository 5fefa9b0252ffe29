/*
 * Implements the user-base service. CreerBases asks the instantiator for a pair of bases and keeps
 * them only when both are the user kinds, and LibererBases closes and drops them. EcrireDansFlux
 * and LireDepuisFlux carry the network base through a UTF-8 binary formatter that raises its
 * errors as exceptions. A whole read goes through SynchroniserDepuisFlux, which loads a detached
 * copy and merges it into the live base. Every stream and file operation needs CreerBases first,
 * because NetBaseRequise throws when there is no network base. Ouvrir turns each opening failure
 * into a message text.
 */
#include "Relais/BaseUtilisateurs/GestionBaseUtilisateurs.h"

#include "Donnees/NetFormat/EcritureTablesNetFichier.h"
#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Serialisation/BinaryFormatterWithSize.h"
#include "Objets/Services/BoitesMessage.h"

#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

// A base kept in memory has no stored file to send: for the length of the
// object each of its files is written into memory and read in its place.
class TFichiersEnMemoire {
public:
    // Only a base without a file name is redirected: each file gets a new memory stream as its
    // read stream and is then written. A non-null result counts as failure. The streams already
    // set are given back before the throw, because the destructor never runs for an object whose
    // constructor threw.
    explicit TFichiersEnMemoire(TNetBase& base) {
        if (!base.NomFichier().isEmpty()) return;
        for (qint32 i = 0; i < base.NombreFichiers(); ++i) {
            INetFichier& fichier = base.Fichier(i);
            FFlux.push_back(std::make_unique<TMemoryStream>());
            fichier.SetFluxLecture(FFlux.back().get());
            FFichiers.push_back(&fichier);
            Ref<IResultat> resultat;
            fichier.Ecrire(nullptr, nullptr, resultat);
            if (resultat) {
                Rendre();
                throw EExceptionEcritureFichier(resultat);
            }
        }
    }
    // The destructor body runs before the members are destroyed, so the files drop their read
    // streams before FFlux frees the streams those pointers reach.
    ~TFichiersEnMemoire() { Rendre(); }
    TFichiersEnMemoire(const TFichiersEnMemoire&) = delete;
    TFichiersEnMemoire& operator=(const TFichiersEnMemoire&) = delete;

private:
    // Clearing the list makes any later call do nothing.
    void Rendre() {
        for (INetFichier* fichier : FFichiers) fichier->SetFluxLecture(nullptr);
        FFichiers.clear();
    }

    // FFlux owns the memory streams. FFichiers only borrows files from the base, so the base must
    // outlive this object.
    std::vector<std::unique_ptr<TMemoryStream>> FFlux;
    std::vector<INetFichier*> FFichiers;
};

// Each stream operation builds its own formatter over the stream it is given.
Possede<TBinaryFormatterWithSize> FormatterBaseUtilisateurs(TStream& flux) {
    return Possede<TBinaryFormatterWithSize>(
        Creer<TBinaryFormatterWithSize>(TEncoding::Utf8, TModeErreur::Exception, flux));
}

}  // namespace

TGestionBaseUtilisateurs::TGestionBaseUtilisateurs(Ref<IInstanciateurBase> instanciateur, const QString& nomFichier)
    : TObjetInterfacable(true), FInstanciateur(std::move(instanciateur)) {
    // A relative name is resolved against the program's folder, with "." and ".." removed. An
    // empty name stays empty, and OuvrirFichier then answers false.
    if (!nomFichier.isEmpty())
        FNomFichier = QDir::cleanPath(QDir(RepertoireApplication()).absoluteFilePath(nomFichier));
}

bool TGestionBaseUtilisateurs::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IGestionBaseUtilisateurs, IGestionNetBaseUtilisateurs>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

// ---- the bases

void TGestionBaseUtilisateurs::CreerBases() {
    // The old pair is freed first, so an instantiator that fails or makes the wrong kinds leaves
    // the service with no bases at all.
    LibererBases();
    Possede<TBaseXi> baseXi;
    Possede<TNetBase> netBase;
    FInstanciateur->CreerBases(false, baseXi, netBase);
    auto* utilisateurs = dynamic_cast<TBaseXiUtilisateurs*>(baseXi.get());
    auto* netUtilisateurs = dynamic_cast<TNetBaseUtilisateurs*>(netBase.get());
    if (!utilisateurs || !netUtilisateurs) {
        // Reset explicitly so the network base goes before the record tables it borrows.
        netBase.reset();
        throw EExceptionNet(CreerRef<TErreur>(QStringLiteral("CreerBases : l'instanciateur ne fait pas de base utilisateurs")));
    }
    // The locking result handler is installed before the pair becomes the service's.
    netBase->SetGestionResultatVerrouillage(CreerRef<TGestionnaireResultatVerrouillageFichierUTI>());
    FBaseXi = std::move(baseXi);
    FNetBase = std::move(netBase);
    // These raw pointers are set and cleared together with their owners, so both are null or both
    // are valid.
    FBaseUtilisateurs = utilisateurs;
    FNetBaseUtilisateurs = netUtilisateurs;
}

void TGestionBaseUtilisateurs::LibererBases() {
    // Cleared first so that nothing reads them while the bases are being freed.
    FBaseUtilisateurs = nullptr;
    FNetBaseUtilisateurs = nullptr;
    if (FNetBase) {
        // Freed even when closing fails: the next CreerBases starts afresh.
        try {
            FNetBase->Fermer();
        } catch (...) {
            FNetBase.reset();
            FBaseXi.reset();
            throw;
        }
        // The network base goes before the record tables, because it borrows them.
        FNetBase.reset();
    }
    FBaseXi.reset();
}

// The true flag asks for a pair the service does not keep. The caller owns it, and TCopieBases
// frees the network base first.
TGestionBaseUtilisateurs::TCopieBases TGestionBaseUtilisateurs::CreerCopieBases() {
    TCopieBases copie;
    FInstanciateur->CreerBases(true, copie.BaseXi, copie.NetBase);
    return copie;
}

TNetBaseUtilisateurs& TGestionBaseUtilisateurs::NetBaseRequise() {
    if (!FNetBaseUtilisateurs)
        throw EExceptionNet(CreerRef<TErreur>(QStringLiteral("Service de la base utilisateurs sans base")));
    return *FNetBaseUtilisateurs;
}

// ---- streams

void TGestionBaseUtilisateurs::EcrireDansFlux(TStream& flux, bool partiel) {
    TNetBaseUtilisateurs& net = NetBaseRequise();
    // Must live to the end of the method, so the in-memory files also cover the annex data written
    // last.
    const TFichiersEnMemoire memoire(net);
    Possede<TBinaryFormatterWithSize> formatter = FormatterBaseUtilisateurs(flux);
    // The three tables named are the ones a partial stream leaves out. The lambda writes the files
    // through the same formatter.
    if (partiel) {
        const Ref<IListeNetFormatterClass> formats = CreerRef<TListeNetFormatterClassBaseUtilisateurs>();
        EcrireTablesNetFichier(net.FichierParametres(), *formats,
                               {NomsTablesUtilisateurs::kGroupes, NomsTablesUtilisateurs::kUtilisateurs,
                                NomsTablesUtilisateurs::kAffectations},
                               *formatter, [&] { net.EcrireFichiers(*formatter); });
    } else {
        net.EcrireFichiers(*formatter);
    }
    // The annex data follow in both cases, so LireDepuisFlux reads them after either branch.
    net.EcrireDonneesAnnexes(*formatter);
}

void TGestionBaseUtilisateurs::LireDepuisFlux(TStream& flux, bool partiel) {
    TNetBaseUtilisateurs& net = NetBaseRequise();
    // Rewound so the read starts at the beginning, whatever the stream's position after it was
    // written.
    flux.SetPosition(0);
    Possede<TBinaryFormatterWithSize> formatter = FormatterBaseUtilisateurs(flux);
    Ref<IErreur> racine;
    Ref<IResultat> resultat;
    // A partial stream loads straight into the live base. A whole one goes through a detached pair
    // and is then merged.
    if (partiel)
        net.ChargerDepuisFluxAgglomere(*formatter, resultat);
    else
        SynchroniserDepuisFlux(*formatter, resultat);
    // Both results are chained into racine under the same text and journaled once at the end, so
    // errors reported in a result do not abort the read.
    ChainerErreurTexte(resultat, racine, GestionBaseUtilisateurs_RS_BaseUtilisateurs.Texte());
    Ref<IResultat> annexes;
    net.LireDonneesAnnexes(*formatter, annexes);
    ChainerErreurTexte(annexes, racine, GestionBaseUtilisateurs_RS_BaseUtilisateurs.Texte());
    TNetBaseUtilisateurs::JournaliserErreursLecture(racine);
}

void TGestionBaseUtilisateurs::SynchroniserDepuisFlux(IBinaryFormatter& formatter, Ref<IResultat>& resultat) {
    TBaseXiUtilisateurs* base = FBaseUtilisateurs;
    // The two pointers are set and cleared together, so without a base this call throws and base
    // is never used while null.
    if (!base) NetBaseRequise();
    const TCopieBases copie = CreerCopieBases();
    copie.NetBase->ChargerDepuisFluxAgglomere(formatter, resultat);
    auto& detachee = dynamic_cast<TBaseXiUtilisateurs&>(*copie.BaseXi);
    // Every article is marked first. After the merge and the initial articles,
    // SupprimerNonSynchronises removes those still marked, so the order of these four calls
    // matters.
    base->MarquerNonSynchronises();
    base->FusionnerDepuis(detachee);
    base->AppliquerArticlesInitiaux(nullptr, true);
    base->SupprimerNonSynchronises();
}

// ---- the file

QString TGestionBaseUtilisateurs::Ouvrir(const QString& chemin, const TNetBase::TModesOuverture& modes, bool creer) {
    TNetBaseUtilisateurs& net = NetBaseRequise();
    try {
        Ref<IResultat> resultat;
        if (creer)
            net.Creer(chemin, modes, resultat);
        else
            net.Ouvrir(chemin, modes, resultat);
        // An error result and any Exception give the generic text with the path. A lock failure
        // gives its own message. Other exception types propagate to the caller.
        if (resultat && resultat->EstErreur()) return Format(GestionBaseUtilisateurs_RS_LectureImpossible_S.Texte(), {chemin});
        return QString();
    } catch (const EExceptionVerrouillageFichier& e) {
        return e.Message();
    } catch (const Exception&) {
        return Format(GestionBaseUtilisateurs_RS_LectureImpossible_S.Texte(), {chemin});
    }
}

bool TGestionBaseUtilisateurs::OuvrirFichier(bool enregistrer) {
    if (FNomFichier.isEmpty()) return false;
    // A shared base passes two modes when opening an existing file and plain read-write when
    // creating one. Otherwise it uses the default modes, or exclusive read-write when creating.
    const bool partage = NetBaseRequise().OuverturePartagee;
    QString echec;
    if (QFileInfo::exists(FNomFichier))
        echec = Ouvrir(FNomFichier, partage ? TNetBase::TModesOuverture{GOF_LectureEcriture, GOF_LectureSeule}
                                           : TNetBase::TModesOuverture{},
                       false);
    else
        echec = Ouvrir(FNomFichier, {partage ? GOF_LectureEcriture : GOF_LectureEcritureExclusive}, true);
    if (!echec.isEmpty()) {
        AfficherMessage(echec, QString(), BM_Information, kBoutonFermer);
        return false;
    }
    // The save runs only when it is asked for and the opening succeeded.
    return !enregistrer || Enregistrer();
}

bool TGestionBaseUtilisateurs::ImporterFichier(const QString& nomFichier) {
    CreerBases();
    // The other file is opened exclusively in a fresh pair and saved as a copy under FNomFichier.
    const QString echec = Ouvrir(nomFichier, {GOF_LectureEcritureExclusive}, false);
    if (echec.isEmpty()) {
        Ref<IResultat> resultat;
        NetBaseRequise().EnregistrerUneCopieSous(FNomFichier, resultat, true, {});
        if (resultat && resultat->EstErreur())
            AfficherMessage(resultat->GetMessage(), QString(), BM_Information, kBoutonFermer);
    } else {
        AfficherMessage(echec, QString(), BM_Information, kBoutonFermer);
    }
    // A fresh pair in every case, so the service ends on its own file. The return value reflects
    // only the opening of the other file, not the copy.
    CreerBases();
    OuvrirFichier(false);
    return echec.isEmpty();
}

bool TGestionBaseUtilisateurs::Enregistrer() {
    // Nothing to save without a network base, without a file name, or while the base is not
    // loaded.
    if (!FNetBase || FNetBase->NomFichier().isEmpty() || !FNetBase->EstChargee()) return true;
    try {
        Ref<IResultat> resultat;
        FNetBase->Enregistrer(0, 0, resultat);
        return !(resultat && resultat->EstErreur());
    } catch (const Exception&) {
        return false;
    }
}

// Nil without a network base, or when the parameters file has no network formatter.
TStream* TGestionBaseUtilisateurs::FluxFichierParametres() {
    if (!FNetBase) return nullptr;
    IFormatter* formatter = FNetBase->FichierParametres().GetFormatterFichierReseau();
    return formatter ? formatter->GetStream() : nullptr;
}
