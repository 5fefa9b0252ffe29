// A network base in its files on disk: created, opened under a list of
// modes, written back, closed, and its users' own parameters beside it.

#include "Donnees/NetBase/NetBase.h"

#include "Donnees/NetBase/DossierEcriture.h"
#include "Donnees/NetBase/FournisseurFluxLectureFichiersVerrouilles.h"
#include "Donnees/NetFichiers/FichierReseau.h"
#include "Donnees/NetFichiers/File.h"
#include "Donnees/NetFichiers/NetFichier.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"

#include <QFileInfo>

ORVO_CHAINE_RESSOURCE(NetBaseDisque, ErreurEcritureBase, u"Erreur écriture base")
ORVO_CHAINE_RESSOURCE(NetBaseDisque, ErreurCreation_S, u"Erreur création base %s")
ORVO_CHAINE_RESSOURCE(NetBaseDisque, ConversionNonRelue_S, u"La base convertie %s ne se relit pas")

namespace {

bool Lisible(INetFichier& fichier) {
    auto* netFichier = dynamic_cast<TNetFichier*>(&fichier);
    return !netFichier || netFichier->Lisible();
}

// Clears a state of the base at the end of a scope, whatever happens.
class TEtatPendant {
public:
    TEtatPendant(TNetBase& base, TypeEtatNetBase etat) : FBase(base), FEtat(etat) { FBase.AjouterEtat(FEtat); }
    ~TEtatPendant() { FBase.RetirerEtat(FEtat); }

private:
    TNetBase& FBase;
    TypeEtatNetBase FEtat;
};
}  // namespace

// ---- opening the files

void TNetBase::OuvrirFichiers(const TModesOuverture& modes, qint32 drapeaux, IGestionResultatVerrouillageFichier* gestion) {
    // Gestion may hand back a default handler in place of a null one; the result is still checked
    // for null before each call below.
    gestion = Gestion(gestion);
    // While the base is being created, or when missing files are to be created, every missing file
    // is created. During a write, a missing file is created only if Lisible accepts it.
    const bool creer = ContientEtat(FEtat, ENB_CreationEnCours) || ContientEtat(FEtat, ENB_CreerFichiersManquants);
    const bool ecriture = ContientEtat(FEtat, ENB_EcritureEnCours);
    // Modes are tried in order. The first mode under which every concerned file opens or is
    // created without error is kept and ends the call. If every mode fails, the method returns
    // without setting FModeOuverture, after each failure has gone to the handler.
    for (qsizetype m = 0; m < modes.size(); ++m) {
        const TypeModeOuvertureFichier mode = modes[m];
        QStringList echecs;
        QList<INetFichier*> concernes;
        QList<INetFichier*> crees;
        for (size_t i = 0; i < FFichiers.size(); ++i) {
            INetFichier* fichier = FFichiers[i].Fichier;
            // Bit 1 of drapeaux skips the first file and bit 2 skips the files that have a network
            // formatter. For example, EcrireTout passes 3 and so skips both.
            if ((drapeaux & 1) && i == 0) continue;
            if ((drapeaux & 2) && fichier->GetFormatterFichierReseau()) continue;
            concernes << fichier;
            // The file is closed first, so a file left open under an earlier mode is opened again
            // under this one.
            fichier->Fermer();
            Ref<IResultat> resultat;
            try {
                if (fichier->Existe()) {
                    fichier->Ouvrir(mode, false, resultat);
                } else if (creer || (ecriture && Lisible(*fichier))) {
                    fichier->Creer(mode, resultat);
                    // A file is recorded as created only when its creation gave no error, so a
                    // failed mode deletes just the files this attempt made.
                    if (!resultat) crees << fichier;
                }
                // A missing file that this version does not write is read as absent.
            } catch (const Exception& e) {
                // An exception becomes a failure result, so the remaining files are still tried
                // under the same mode.
                resultat = CreerRef<TErreur>(e.Message());
            }
            if (resultat) echecs << fichier->GetChemin();
        }
        if (echecs.isEmpty()) {
            FModeOuverture = mode;
            if (gestion) gestion->SurSucces(*this, mode);
            return;
        }
        // On failure, every concerned file is closed and the files made in this attempt are
        // deleted, so the next mode starts from the disk as it was.
        for (INetFichier* fichier : std::as_const(concernes)) fichier->Fermer();
        for (INetFichier* fichier : std::as_const(crees)) fichier->Supprimer();
        // The handler learns which mode will be tried next, or gets nullopt when this was the last
        // one.
        const std::optional<TypeModeOuvertureFichier> suivant =
            m + 1 < modes.size() ? std::optional(modes[m + 1]) : std::nullopt;
        if (gestion) gestion->SurEchec(*this, mode, echecs, suivant);
    }
}

// ---- creation

void TNetBase::Creer(const QString& nom, const TModesOuverture& modes, Ref<IResultat>& resultat,
                     IGestionResultatVerrouillageFichier* gestion, quint8 genre, quint32 numero,
                     const TCrochetInitialisation& crochet) {
    resultat = nullptr;
    SetNomFichier(nom);
    // CreerFichiers begins by clearing resultat, so what the caller gets back is the chain of
    // errors from the creation on disk.
    Initialiser(crochet, false, resultat);
    CreerFichiers(nom, modes, resultat, genre, numero, gestion);
}

void TNetBase::CreerFichiers(const QString& nom, const TModesOuverture& modes, Ref<IResultat>& resultat,
                             quint8 genre, quint32 numero, IGestionResultatVerrouillageFichier* gestion) {
    resultat = nullptr;
    Ref<IErreur> racine;
    // Each partial result goes under one root error titled with the base's name. The partial is
    // then cleared so the next step can reuse it.
    const auto chainer = [&](Ref<IResultat>& partiel) {
        ChainerResultatFormat(partiel, racine, NetBaseDisque_RS_ErreurCreation_S.Texte(), {nom});
        partiel = nullptr;
    };
    // Only the paths that are missing before opening are listed, so a failure deletes just the
    // files this call brings into being.
    QStringList crees;  // removed again when the creation fails
    try {
        SetNomFichier(nom);
        for (const auto& fichier : FFichiers)
            if (!TFile::Exists(fichier.Fichier->GetChemin())) crees << fichier.Fichier->GetChemin();
        // ENB_CreationEnCours makes OuvrirFichiers create every missing file. It is removed when
        // the try block ends, whether normally or by an exception.
        TEtatPendant creation(*this, ENB_CreationEnCours);
        // An empty list of modes falls back to ModesOuvertureParDefaut.
        OuvrirFichiers(modes.isEmpty() ? ModesOuvertureParDefaut() : modes, 0, gestion);
        Ref<IResultat> partiel;
        // With 1, the users' parameters are saved only when AParametresUtilisateur(false) holds.
        // Write errors are chained and do not stop the creation.
        Enregistrer(genre, numero, partiel, gestion, 1);
        chainer(partiel);
        // The customisation sees a close, and memory is emptied, so the base that follows is the
        // one read back from disk.
        if (FPersonnalisation) FPersonnalisation->SurFermetureBase(*this);
        Reinitialiser();
        // Read back from what was written: the new files are known to read.
        LireDepuisFichiersOuverts(partiel);
        chainer(partiel);
        // The second write stores the base again once the users' parameters have been loaded over
        // the reread data.
        if (AParametresUtilisateur(true)) ChargerParametresUtilisateur(genre, numero);
        Enregistrer(genre, numero, partiel, gestion, 1);
        chainer(partiel);
        MemoriserFichier();
        Declencher(evt_FinLectureBase);
        Declencher(evt_FinLectureParametresUtilisateurs);
    } catch (...) {
        // On any exception, the files are closed without saving parameters and the paths that were
        // missing before are deleted, then the exception goes on.
        FermerAvecParametres(false, genre, numero);
        for (const QString& chemin : std::as_const(crees)) TFile::Delete(chemin);
        throw;
    }
    // A creation that throws nothing can still return a chain of errors under the root.
    resultat = racine;
}

void TNetBase::LireDepuisFichiersOuverts(Ref<IResultat>& resultat) {
    // A provider is made for each call and is held until LireFichiers returns.
    const Ref<TFournisseurFluxLectureFichiersVerrouilles> fournisseur =
        CreerRef<TFournisseurFluxLectureFichiersVerrouilles>();
    LireFichiers(fournisseur.get(), resultat);
}

// ---- opening

void TNetBase::Ouvrir(const QString& nom, const TModesOuverture& modes, Ref<IResultat>& resultat,
                      IGestionResultatVerrouillageFichier* gestion, quint8 genre, quint32 numero) {
    // The loop runs again only when a conversion fails to read and FDecideurConversion asks to
    // read again. Every other path returns or throws.
    for (;;) {
        resultat = nullptr;
        FIdentifiant.clear();
        FModeOuverture = GOF_Aucun;
        const QString chemin = TFile::ExpandName(nom);
        const Ref<IListeNetFormatterClass> formats = ListeFormatters();
        TNetFormatterClass classe = nullptr;
        quint8 indicateur = 0;
        TypeVersion version;
        // Without a formatter list the status is -1, which ControlerVersionFichier turns into an
        // invalid-file error.
        const qint32 statut = formats ? formats->LireVersionFichier(chemin, classe, indicateur, version) : -1;
        // A missing, locked, invalid or later-version file throws here, before any file is opened.
        ControlerVersionFichier(statut, version);
        FIndicateurFormat = indicateur;
        // The file's version becomes both the base version and the file version.
        SetVersionBase(version, true);

        bool echecConversion = false;
        try {
            SetNomFichier(chemin);
            OuvrirFichiers(modes.isEmpty() ? ModesOuvertureParDefaut() : modes, 0, gestion);
            Reinitialiser();
            try {
                LireDepuisFichiersOuverts(resultat);
                if (AParametresUtilisateur(true))
                    ChargerParametresUtilisateur(genre, numero);
                else if (ParametresUtilisateurParDefaut())
                    LireParametresUtilisateurDefaut();
            } catch (const EExceptionLectureCommandesSurConversion&) {
                // A failed conversion read falls through to the closing below and then to the
                // decider.
                echecConversion = true;
            }
            if (!echecConversion) {
                const bool conversion = TypeVersion::TroisPremiers(FVersionFichier) != TypeVersion::TroisPremiers(VersionCourante());
                QStringList anciens;
                if (conversion)
                    for (const auto& fichier : FFichiers) anciens << fichier.Fichier->GetChemin();
                // Passing false leaves FVersionFichier at the file's version. If the first three
                // numbers differ, the data are made again for the current version.
                SetVersionBase(VersionCourante(), false);
                if (conversion) {
                    // The files of the new version beside the parameters file;
                    // the old ones go once the converted base is written.
                    OuvrirFichiers({FModeOuverture}, 1, gestion);
                    // Paths still used by the new files are kept off the list. EcrireTout deletes
                    // the rest only after the converted base has been written and read back.
                    for (const auto& fichier : FFichiers) anciens.removeAll(fichier.Fichier->GetChemin());
                    FNomsASupprimer = anciens;
                }
                Declencher(evt_FinLectureBase);
                MemoriserFichier();
                return;
            }
        } catch (...) {
            // After any other exception, no old file is to be deleted, and the base is closed
            // before the exception goes on.
            FNomsASupprimer.clear();
            FermerFichiers();
            Fermer();
            throw;
        }
        FermerFichiers();
        Fermer();
        // Without a decider, or when it declines, reading is abandoned with the result gathered so
        // far.
        if (!FDecideurConversion || !FDecideurConversion->RelireApresEchecConversion(chemin, indicateur, version))
            throw EExceptionAbandonLecture(TypeCauseAbandonLecture::ErreurInconnue, resultat);
    }
}

// ---- writing

void TNetBase::Enregistrer(quint8 genre, quint32 numero, Ref<IResultat>& resultat,
                           IGestionResultatVerrouillageFichier* gestion, qint32 sauverParametres) {
    EcrireTout(nullptr, resultat, gestion);
    // With 0, the users' parameters are never saved. With 1, they are saved when
    // AParametresUtilisateur(false) holds, and with 2 always. Either way this happens only if
    // EcrireTout did not throw.
    if (sauverParametres == 2 || (sauverParametres == 1 && AParametresUtilisateur(false))) {
        try {
            EnregistrerParametresUtilisateur(genre, numero);
        } catch (const Exception&) {
            // A user's own settings never fail the base.
        }
    }
}

void TNetBase::EcrireTout(IBinaryFormatter* formatter, Ref<IResultat>& resultat,
                          IGestionResultatVerrouillageFichier* gestion) {
    resultat = nullptr;
    // A null formatter means a write to disk. With a formatter, the files write through it, with
    // no write state, no reopening and no conversion cleanup.
    const bool disque = !formatter;
    Ref<IErreur> racine;
    const auto chainer = [&](const Ref<IResultat>& partiel) {
        ChainerErreurTexte(partiel, racine, NetBaseDisque_RS_ErreurEcritureBase.Texte());
    };
    try {
        std::optional<TEtatPendant> ecriture;
        if (disque) {
            ecriture.emplace(*this, ENB_EcritureEnCours);
            // Flag 3 reopens, in the base's current mode, every file except the first and those
            // with a network formatter. Under ENB_EcritureEnCours, a missing file that Lisible
            // accepts is created.
            OuvrirFichiers({FModeOuverture}, 3, gestion);
        }
        for (const auto& fichier : FFichiers) {
            Ref<IResultat> partiel;
            // Each file writes even when an earlier one reported an error. All errors end up in
            // one chain.
            fichier.Fichier->Ecrire(formatter, nullptr, partiel);
            chainer(partiel);
        }
        // Only a disk write with no error at all goes on to the conversion cleanup.
        if (disque && !racine) {
            // The files a conversion left are deleted only once the converted
            // base is whole on disk.
            if (!FNomsASupprimer.isEmpty()) {
                // The old files are kept unless every file exists and the parameters file reads
                // back at the current version.
                if (!ConversionEcriteEtRelue())
                    throw EExceptionEcritureFichier(
                        CreerRef<TErreur>(Format(NetBaseDisque_RS_ConversionNonRelue_S.Texte(), {FNomFichier})));
                for (const QString& ancien : std::as_const(FNomsASupprimer)) TFile::Delete(ancien);
                FNomsASupprimer.clear();
            }
            // The need for a conversion ends once a disk write has completed without error.
            RetirerEtat(ENB_ConversionNecessaire);
        }
    } catch (EExceptionNet& e) {
        // Either kind of exception adds its message under the root and leaves as
        // EExceptionEcritureFichier carrying the whole chain.
        chainer(e.GetResultat());
        throw EExceptionEcritureFichier(racine);
    } catch (const Exception& e) {
        chainer(CreerRef<TErreur>(e.Message()));
        throw EExceptionEcritureFichier(racine);
    }
    resultat = racine;
}

bool TNetBase::ConversionEcriteEtRelue() {
    // A missing file means the conversion is not on disk.
    for (const auto& fichier : FFichiers)
        if (!fichier.Fichier->Existe()) return false;
    const Ref<IListeNetFormatterClass> formats = ListeFormatters();
    if (!formats) return true;  // files of another kind: their own write is all there is to check
    TNetFormatterClass classe = nullptr;
    quint8 indicateur = 0;
    TypeVersion version;
    // Status 1 and the same first three version numbers are required. For example, 5.3.0 read back
    // with 5.3.0 current passes, while 5.2.1 fails.
    return formats->LireVersionFichier(FichierParametres().GetChemin(), classe, indicateur, version) == 1 &&
           TypeVersion::TroisPremiers(version) == TypeVersion::TroisPremiers(VersionCourante());
}

// ---- closing

void TNetBase::FermerAvecParametres(bool sauverParametres, quint8 genre, quint32 numero) {
    // A failure to save is swallowed, and the files are closed in either case.
    if (sauverParametres && AParametresUtilisateur(false)) {
        try {
            EnregistrerParametresUtilisateur(genre, numero);
        } catch (const Exception&) {
            // A user's own settings never keep the base open.
        }
    }
    FermerFichiers();
    Fermer();
}

// ---- the users' own parameters

void TNetBase::ChargerParametresUtilisateur(quint8 genre, quint32 numero) {
    const QString nom = NomFichierParametresUtilisateur(genre, numero);
    if (TFile::Exists(nom)) {
        try {
            // The file is opened read-only. An exception while reading keeps whatever was read
            // before it.
            TFichierReseau fichier(nom, GOF_LectureSeule, {});
            LireParametresUtilisateur(fichier.Formatter());
        } catch (const Exception&) {
            // Unreadable settings leave the user with those read so far.
        }
    } else {
        // Without a file, the user gets the default parameters.
        LireParametresUtilisateurDefaut();
    }
    // The event and ApresParametresUtilisateur run in every case, even after an unreadable file.
    Declencher(evt_FinLectureParametresUtilisateurs);
    ApresParametresUtilisateur();
}

void TNetBase::EnregistrerParametresUtilisateur(const QString& nomFichier) {
    // The directory is checked for writing before anything is serialised, so a refusal writes
    // nothing.
    if (const Ref<IResultat> erreur = ErreurDossierEcriture(QFileInfo(nomFichier).absolutePath(), true))
        throw EExceptionEcritureFichier(erreur);
    TMemoryStream contenu;
    {
        // The memory file is destroyed at the end of the inner block, before its stream is handed
        // to the atomic write.
        TFichierReseau memoire(contenu);
        EcrireParametresUtilisateur(memoire.Formatter());
    }
    try {
        // Any failure of the atomic write becomes EExceptionEcritureFichier carrying its message.
        TFichierReseau::EcrireAtomique(nomFichier, contenu);
    } catch (const Exception& e) {
        throw EExceptionEcritureFichier(CreerRef<TErreur>(e.Message()));
    }
}
