/*
 * A network file of a base. It holds its path and extension, the data it carries, and the open
 * TFichierReseau. Reading picks a formatter class from FFormats and reads the header, then each
 * datum, then the command journal, whose commands are replayed. The errors of each step are
 * chained under titles rather than thrown, except for the kinds that a step lets through. Writing
 * swaps an in-memory file in for the open one with TEchangeFichier, so the formatter writes to
 * memory. The bytes then replace the stored file at once, or are appended to it as commands.
 */
#include "Donnees/NetFichiers/NetFichier.h"

#include "Donnees/NetFichiers/File.h"
#include "Donnees/Ordres/ComportementsCS.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"

#include <QFileInfo>

namespace {

// The path with `extension` (dot included) in place of its own.
QString AvecExtension(const QString& chemin, const QString& extension) {
    // For "/a/b.net" and ".bak", the suffix and its dot are cut, giving "/a/b.bak"; a path without
    // a suffix just gets the extension appended.
    const QFileInfo info(chemin);
    const QString suffixe = info.suffix();
    const QString sansExtension = suffixe.isEmpty() ? chemin : chemin.left(chemin.size() - suffixe.size() - 1);
    return sansExtension + extension;
}


// The cause is added as a child error only when it has text.
Ref<IResultat> ErreurAvecCause(const QString& message, const QString& cause) {
    Ref<IResultat> erreur = CreerRef<TErreur>(message);
    if (!cause.isEmpty()) erreur->AjouterResultat(CreerRef<TErreur>(cause));
    return erreur;
}

void Chainer(const Ref<IResultat>& source, Ref<IErreur>& racine, const QString& texte) {
    ChainerErreurTexte(source, racine, texte);
}

// The end of a reading step that raised `e`, called from its handler: the
// kinds `Passants` go on as they are, for the caller to deal with; anything
// else is chained under `titre` into the step's errors, which go on in a
// read error of the file, or in an unknown format when `formatInconnuGarde`
// and it was one.
template <class... Passants>
[[noreturn]] void RelancerEchecLecture(Exception& e, Ref<IErreur>& racine, const QString& titre,
                                       bool formatInconnuGarde = false) {
    // When e is any of the Passants kinds, the bare throw rethrows it with its own dynamic type.
    if ((dynamic_cast<const Passants*>(&e) || ...)) throw;
    auto* net = dynamic_cast<EExceptionNet*>(&e);
    // A net exception gives its own result with its chained detail; any other exception gives only
    // its message.
    Chainer(net ? net->GetResultat() : CreerRef<TErreur>(e.Message()), racine, titre);
    // With formatInconnuGarde, an unknown format stays an unknown format but carries the chained
    // errors.
    if (formatInconnuGarde && dynamic_cast<const EExceptionFormatFichierInconnu*>(&e))
        throw EExceptionFormatFichierInconnu(racine);
    throw EExceptionLectureFichier(racine);
}

// Puts a physical file in place of the open one for a scope, and the open
// one back at its end, whatever happens.
class TEchangeFichier {
public:
    // The swap happens on construction and is undone by the destructor, so the open file comes
    // back even when formatting throws.
    TEchangeFichier(TNetFichier& fichier, Possede<TFichierReseau> temporaire)
        : FFichier(fichier), FOuvert(fichier.EchangerFichierReseau(std::move(temporaire))) {}
    // Swapping back returns the temporary file, which is dropped and destroyed here.
    ~TEchangeFichier() { FFichier.EchangerFichierReseau(std::move(FOuvert)); }
    TFichierReseau* Ouvert() { return FOuvert.get(); }

private:
    TNetFichier& FFichier;
    Possede<TFichierReseau> FOuvert;
};

// The base's translator of names for the time of a read.
class TTraductionLecture {
public:
    // The base is touched only when a translator is given.
    TTraductionLecture(IBaseNetFichier* base, INetTranslateurNomNetDonnee* translateur)
        : FBase(translateur ? base : nullptr) {
        if (FBase) FBase->SetTranslateurNom(translateur);
    }
    // The base is left with no translator at all, not with the one it had before.
    ~TTraductionLecture() {
        if (FBase) FBase->SetTranslateurNom(nullptr);
    }

private:
    IBaseNetFichier* FBase;
};

}  // namespace

// The serialisation context is taken from the base once, at construction.
TNetFichier::TNetFichier(IBaseNetFichier& base, const QString& extension)
    : TObjetInterfacable(false), FBase(&base), FContexte(base.ContexteSerialisation()), FExtension(extension) {}

TNetFichier::~TNetFichier() = default;

// Each datum's delete handler is removed first, so no datum calls back into an object being
// destroyed. Then the base forgets this file and the physical file is closed.
void TNetFichier::AvantDestruction() {
    for (TCustomNetDonnee* donnee : std::as_const(FDonnees))
        donnee->OnDelete.Remove(TOnDeleteCustomNetDonnee(this, &TNetFichier::SurSuppressionDonnee));
    FDonnees.clear();
    if (FBase) FBase->OublierFichier(this);
    FFichier.reset();
    TObjetInterfacable::AvantDestruction();
}

// This file's two interfaces are tried before the base class lookup.
bool TNetFichier::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<INetFichier, INetEnvoiPartiel>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

// A parameters file is one that also answers INetFichierParametres.
bool TNetFichier::EstParametres() { return Supports<INetFichierParametres>(static_cast<INetFichier*>(this)) != nullptr; }

// ---- data and partial sending

void TNetFichier::AjouterDonnee(TCustomNetDonnee* donnee) {
    // A null or already listed datum is ignored. The OnDelete handler drops a datum deleted
    // elsewhere from the list. A new datum takes the file's current partial sending.
    if (!donnee || FDonnees.contains(donnee)) return;
    FDonnees.append(donnee);
    donnee->OnDelete.Add(TOnDeleteCustomNetDonnee(this, &TNetFichier::SurSuppressionDonnee));
    if (FEnvoiPartiel) donnee->SetEnvoiPartiel(true);
}

// removeAll also clears any duplicate.
void TNetFichier::SurSuppressionDonnee(TCustomNetDonnee* donnee) { FDonnees.removeAll(donnee); }

// A position out of range gives null.
TCustomNetDonnee* TNetFichier::Donnee(qint32 position) {
    return position >= 0 && position < FDonnees.size() ? FDonnees.at(position) : nullptr;
}

void TNetFichier::SetEnvoiPartiel(bool valeur) {
    // Only a change acts. The file's own begin or end hook runs before its data are switched.
    if (valeur == FEnvoiPartiel) return;
    FEnvoiPartiel = valeur;
    if (valeur)
        DebutEnvoiPartiel();
    else
        FinEnvoiPartiel();
    for (TCustomNetDonnee* donnee : std::as_const(FDonnees)) donnee->SetEnvoiPartiel(valeur);
}

// ---- path

void TNetFichier::SetExtension(const QString& extension) {
    // The extension keeps its dot. A path already set takes the new extension right away.
    FExtension = extension;
    if (!FChemin.isEmpty()) FChemin = AvecExtension(FChemin, FExtension);
}

void TNetFichier::SetChemin(const QString& chemin, bool prendreExtension, Ref<IResultat>& resultat) {
    // resultat is always cleared; an empty path leaves the current path as it was.
    resultat = nullptr;
    if (chemin.isEmpty()) return;
    if (prendreExtension) {
        // "x/y.dat" makes the extension ".dat"; a path without a suffix keeps the current one.
        const QString suffixe = QFileInfo(chemin).suffix();
        if (!suffixe.isEmpty()) FExtension = u'.' + suffixe;
    }
    FChemin = AvecExtension(chemin, FExtension);
}

bool TNetFichier::Existe() { return !FChemin.isEmpty() && TFile::Exists(FChemin); }

// A missing file counts as deleted.
bool TNetFichier::Supprimer() { return !Existe() || TFile::Delete(FChemin); }

// ---- physical file

IFormatter* TNetFichier::GetFormatterFichierReseau() { return FFichier ? &FFichier->Formatter() : nullptr; }

// The previous physical file is handed back to the caller, who then owns it.
Possede<TFichierReseau> TNetFichier::EchangerFichierReseau(Possede<TFichierReseau> fichier) {
    std::swap(FFichier, fichier);
    return fichier;
}

void TNetFichier::Creer(TypeModeOuvertureFichier mode, Ref<IResultat>& resultat) {
    resultat = nullptr;
    // Any open file is closed first, so its locks do not stand in the way of the new one.
    Fermer();
    try {
        // Options: create if missing, recreate over an existing file, no waiting; the attempts
        // come from FAttente.
        FFichier.reset(new TFichierReseau(FChemin, mode, {true, true, false}, FAttente));
    } catch (const Exception& e) {
        resultat = ErreurAvecCause(Format(NetFichier_RS_CreationImpossible_S.Texte(), {FChemin}), e.Message());
    }
}

void TNetFichier::Ouvrir(TypeModeOuvertureFichier mode, bool attendre, Ref<IResultat>& resultat) {
    resultat = nullptr;
    // A file already open is kept whatever mode is asked, and no error is given.
    if (FFichier) return;
    if (!Existe()) {
        resultat = CreerRef<TErreur>(Format(NetFichier_RS_Inexistant_S.Texte(), {FChemin}));
        return;
    }
    try {
        // Options: no creation and no recreation; the opening waits for a lock only when attendre
        // is set.
        FFichier.reset(new TFichierReseau(FChemin, mode, {false, false, attendre}, FAttente));
    } catch (const Exception& e) {
        resultat = ErreurAvecCause(Format(NetFichier_RS_OuvertureImpossible_S.Texte(), {FChemin}), e.Message());
    }
}

void TNetFichier::Fermer() { FFichier.reset(); }

// The appended-commands mark is cleared even when no file is open.
void TNetFichier::Vider() {
    FCommandesAjoutees = false;
    if (!FFichier) return;
    try {
        FFichier->Vider();
    } catch (const Exception& e) {
        // A flush failure comes out as a physical write error carrying the message.
        throw EExceptionEcritureFichierPhysique(CreerRef<TErreur>(e.Message()));
    }
}

void TNetFichier::VerifierFichierOuvert(bool reouvrir) {
    // A valid open file is kept. Otherwise it is an error, or the file is reopened when reouvrir
    // is set.
    if (FFichier && FFichier->EstValide()) return;
    if (!reouvrir) throw EExceptionEcritureFichier(CreerRef<TErreur>(NetFichier_RS_FichierOuvertInvalide.Texte()));
    Fermer();
    Ref<IResultat> resultat;
    // The reopening uses the base's mode and does not wait. A failure is chained under the
    // reopening title and thrown.
    Ouvrir(FBase->ModeOuverture(), false, resultat);
    if (!resultat) return;
    Ref<IErreur> racine;
    Chainer(resultat, racine, NetFichier_RS_ReouvertureImpossible.Texte());
    throw EExceptionEcritureFichier(racine);
}

qint64 TNetFichier::Taille() {
    // As EcrireDansFormatter writes it: its Int32 size, then its bytes.
    const qint64 octets = FFichier ? FFichier->Flux().Size() : TFile::GetSize(FChemin);
    // A 1000-byte file gives 1004. Without an open file the size on disk is used, and a missing
    // file gives 4.
    return octets + qint64(sizeof(qint32));
}

bool TNetFichier::IndicateurFormat() {
    // The write class decides; no formats means false.
    TNetFormatterClass classe = FFormats ? FFormats->ClasseEcriture() : nullptr;
    return classe && classe->IndicateurFormat();
}

void TNetFichier::SetFluxLecture(TStream* flux) {
    // A reading stream set before is undone first: the stored file goes back in place.
    if (FFluxLecture) {
        FFichier = std::move(FFichierStocke);
        FFluxLecture = false;
    }
    // With a null stream, undoing the previous one is all that happens.
    if (!flux) return;
    // The open file is kept aside, and a wrapper that borrows flux takes its place, so reading
    // comes from flux.
    FFichierStocke = EchangerFichierReseau(Possede<TFichierReseau>(new TFichierReseau(*flux)));
    FFluxLecture = true;
}

// ---- copies

void TNetFichier::Copier(const QString& cible, qint32 mode, Ref<IResultat>& resultat, bool appliquerExtension) {
    resultat = nullptr;
    // Mode 1 copies the file on disk, which must exist; mode 0 copies the open stream. Any other
    // mode, or nothing to copy from, gives the copy error.
    const QString chemin = appliquerExtension ? AvecExtension(cible, FExtension) : cible;
    bool copie = false;
    // CopierFichier is asked to replace an existing target.
    if (mode == 1 && Existe()) {
        copie = CopierFichier(FChemin, chemin, true);
    } else if (mode == 0 && FFichier) {
        TStream& flux = FFichier->Flux();
        const qint64 position = flux.Position();
        try {
            TFichierReseau::EcrireAtomique(chemin, flux);
            copie = true;
        } catch (const Exception&) {
        }
        // The stream position is put back, so a read in progress on the open file goes on where it
        // was.
        flux.SetPosition(position);
    }
    // A failed copy is reported only through resultat, naming both paths.
    if (!copie) resultat = CreerRef<TErreur>(Format(NetFichier_RS_CopieImpossible_SS.Texte(), {FChemin, chemin}));
}

void TNetFichier::EcrireDansFormatter(IBinaryFormatter& formatter) {
    // The file is opened here only when it is not open already: read-only, waiting for the lock.
    // It is closed again on both paths, and a file already open stays open.
    const bool ouvertIci = !FFichier;
    if (ouvertIci) {
        Ref<IResultat> resultat;
        Ouvrir(GOF_LectureSeule, true, resultat);
        if (resultat) throw EExceptionLectureFichier(resultat);
    }
    try {
        formatter.EcrireFlux(FFichier->Flux());
    } catch (...) {
        if (ouvertIci) Fermer();
        throw;
    }
    if (ouvertIci) Fermer();
}

bool TNetFichier::ParcourirFlux(const std::function<void(const QString&, TStream&)>& visiteur) {
    // Both an existing path and an open file are needed; otherwise the visitor is not called.
    if (!Existe() || !FFichier) return false;
    visiteur(FChemin, FFichier->Flux());
    return true;
}

// ---- reading

bool TNetFichier::Lisible() {
    // Only the first three parts of each version are compared.
    const TypeVersion base = TypeVersion::TroisPremiers(FBase->VersionBase());
    // Without data, or for a parameters file, the file's own version decides. Otherwise one datum
    // at or below the base version is enough.
    if (FDonnees.isEmpty() || EstParametres()) return TypeVersion::TroisPremiers(FVersion) <= base;
    for (TCustomNetDonnee* donnee : std::as_const(FDonnees))
        if (TypeVersion::TroisPremiers(donnee->Version()) <= base) return true;
    return false;
}

Possede<TNetFormatter> TNetFichier::FormatterSurFichier(TNetFormatterClass classe) {
    // The formatter is built on this file, so it works on whatever FFichier holds at that moment.
    Possede<TNetFormatter> formatter = classe->CreerSurFichier(*this);
    formatter->SetContexte(FContexte.get());
    return formatter;
}

void TNetFichier::Lire(IObservateurLibelle* observateur, IProgressionNet* progression, Ref<IResultat>& resultat,
                       QList<TCustomNetDonnee*>* donneesLues) {
    resultat = nullptr;
    // A file too new for the base gives an error result, not an exception.
    if (!Lisible()) {
        resultat = CreerRef<TErreur>(
            Format(NetFichier_RS_PasALire_SS.Texte(), {FChemin, TypeVersion::ToString(FBase->VersionBase())}));
        return;
    }
    // Without formats or an open file there is no class, and an unknown-format exception is
    // thrown.
    TNetFormatterClass classe = FFormats && FFichier ? FFormats->ClasseLecture(*this) : nullptr;
    if (!classe) throw EExceptionFormatFichierInconnu(CreerRef<TErreur>(NetFichier_RS_FormatInconnu.Texte()));

    const TypeEnsembleEtatsNetBase etat = FBase->Etat();
    const bool agglomere = ContientEtat(etat, ENB_LectureFluxAgglomere);
    const bool commeFichier = ContientEtat(etat, ENB_LectureCommeFichier);
    const bool parametres = EstParametres();
    // In an agglomerated read, the parameters file sets the base's format version.
    if (agglomere && parametres) FBase->SetIndicateurFormat(classe->VersionFormat());

    const QString titre = Format(NetFichier_RS_ErreurLecture_S.Texte(), {FChemin});
    Ref<IErreur> racine;
    try {
        Possede<TNetFormatter> formatter = FormatterSurFichier(classe);
        // The formatter translates names unless the read is agglomerated and not as a file.
        // Declared after the formatter, the guard is destroyed first, so the base drops the
        // translator before the formatter goes.
        TTraductionLecture traduction(FBase, !agglomere || commeFichier ? formatter.get() : nullptr);
        Ref<IResultat> partiel;
        // The header, data and commands steps each chain their partial result under the same
        // title. A step with errors does not stop the next.
        LireEntete(*formatter, partiel);
        Chainer(partiel, racine, titre);
        // Progress spans the base's files and tables, and is set only by the parameters file of an
        // agglomerated read.
        if (progression && agglomere && parametres)
            progression->SetMaximum(FBase->NombreFichiers() + FBase->NombreNetTables());
        partiel = nullptr;
        LireDonnees(*formatter, observateur, progression, partiel, donneesLues);
        Chainer(partiel, racine, titre);
        partiel = nullptr;
        LireCommandes(*formatter, partiel);
        Chainer(partiel, racine, titre);
    } catch (Exception& e) {
        // A conversion, an abandon or a missing file goes out as it is. Anything else becomes a
        // read error, or stays an unknown format.
        RelancerEchecLecture<EExceptionLectureCommandesSurConversion, EExceptionAbandonLecture,
                             EExceptionFichierManquant>(e, racine, titre, true);
    }
    resultat = racine;
}

void TNetFichier::LireEntete(TNetFormatter& formatter, Ref<IResultat>& resultat) {
    formatter.LireEnteteFichier(resultat);
}

void TNetFichier::LireDonnees(TNetFormatter& formatter, IObservateurLibelle* observateur,
                              IProgressionNet* progression, Ref<IResultat>& resultat,
                              QList<TCustomNetDonnee*>* donneesLues) {
    Ref<IErreur> racine;
    try {
        // The loop runs until the formatter reports no further datum.
        while (formatter.DonneeSuivante()) {
            TCustomNetDonnee* donnee = nullptr;
            Ref<IResultat> partiel;
            formatter.LireNetDonnee(donnee, partiel);
            if (donnee) {
                if (observateur && !donnee->Libelle().isEmpty()) observateur->AfficherLibelle(donnee->Libelle());
                // A datum is listed even when its read reported errors.
                if (donneesLues) donneesLues->append(donnee);
            }
            // A datum that failed is named; the others are read all the same.
            if (partiel)
                ChainerResultatFormat(partiel, racine, NetFichier_RS_ErreurLectureDonnee_S.Texte(),
                                      {donnee ? donnee->Nom() : QString()});
            // Progress advances once per datum, read or failed.
            if (progression) progression->Avancer();
        }
    } catch (Exception& e) {
        // Only an abandon passes; anything else becomes a read error carrying the data errors
        // chained so far.
        RelancerEchecLecture<EExceptionAbandonLecture>(e, racine, NetFichier_RS_ErreurLectureDonnees.Texte());
    }
    resultat = racine;
}

void TNetFichier::LireCommandes(TNetFormatter& formatter, Ref<IResultat>& resultat) {
    const QString titre = Format(NetFichier_RS_ErreurLectureCommandes_S.Texte(), {FChemin});
    Ref<IErreur> racine;
    try {
        bool premiere = true;
        while (formatter.CommandeSuivante()) {
            // Commands are refused when the base, by its first three version parts, is older than
            // the current version. Only the first command is checked, so a file without commands
            // reads on. Lire lets this exception through.
            if (premiere && TypeVersion::TroisPremiers(FBase->VersionBase()) < TypeVersion::TroisPremiers(FBase->VersionCourante()))
                throw EExceptionLectureCommandesSurConversion(Ref<IResultat>());
            premiere = false;
            Possede<TCommandeModification> commande;
            Ref<IResultat> partiel;
            try {
                formatter.LireCommande(commande, partiel);
            } catch (const EExceptionNet&) {
                // Net exceptions leave the loop for the outer handler.
                throw;
            } catch (const Exception& e) {
                // A command that cannot be read is told; the journal ends there.
                Chainer(CreerRef<TErreur>(e.Message()), racine, titre);
                // Commands after an unreadable one are not read.
                break;
            }
            // The command's partial result is chained before it is replayed.
            Chainer(partiel, racine, titre);
            // Replayed as it was done; its own outcome is not the file's.
            if (commande) commande->Executer(TComportementLocal::Instance(), 0);
        }
    } catch (Exception& e) {
        // A conversion or an abandon goes out unchanged; anything else becomes a read error with
        // the command errors.
        RelancerEchecLecture<EExceptionLectureCommandesSurConversion, EExceptionAbandonLecture>(e, racine, titre);
    }
    resultat = racine;
}

// ---- writing

void TNetFichier::EcrireEntete(TNetFormatter& formatter, Ref<IResultat>& resultat) {
    formatter.EcrireEnteteFichier(resultat);
}

void TNetFichier::EcrireDonnees(TNetFormatter& formatter, IProgressionNet* progression, Ref<IResultat>& resultat) {
    Ref<IErreur> racine;
    // Every datum is written even after a failure, and each is named in its own error.
    for (TCustomNetDonnee* donnee : std::as_const(FDonnees)) {
        Ref<IResultat> partiel;
        formatter.EcrireNetDonnee(donnee, partiel);
        ChainerResultatFormat(partiel, racine, NetFichier_RS_ErreurEcriture_S.Texte(), {donnee->Nom()});
        if (progression) progression->Avancer();
    }
    resultat = racine;
}

void TNetFichier::Ecrire(IBinaryFormatter* destination, IProgressionNet* progression, Ref<IResultat>& resultat) {
    resultat = nullptr;
    // With no destination, the open file must be valid and is reopened if it is not.
    if (!destination) VerifierFichierOuvert(true);
    TNetFormatterClass classe = FFormats ? FFormats->ClasseEcriture() : nullptr;
    if (!classe) {
        resultat = CreerRef<TErreur>(NetFichier_RS_AucuneClasseEcriture.Texte());
        return;
    }
    const QString titre = Format(NetFichier_RS_ErreurEcriture_S.Texte(), {FChemin});
    Ref<IErreur> racine;
    // The memory stream is declared outside the scope so it outlives the swap. The formatter is
    // destroyed before the open file comes back.
    TMemoryStream memoire;
    {
        // The new content goes to memory, so the stored file is untouched until Remplacer.
        TEchangeFichier echange(*this, Possede<TFichierReseau>(new TFichierReseau(memoire)));
        Possede<TNetFormatter> formatter = FormatterSurFichier(classe);
        Ref<IResultat> partiel;
        EcrireEntete(*formatter, partiel);
        Chainer(partiel, racine, titre);
        partiel = nullptr;
        EcrireDonnees(*formatter, progression, partiel);
        Chainer(partiel, racine, titre);
    }
    if (destination) {
        // A destination gets the memory bytes even when some data reported errors.
        destination->EcrireFlux(memoire);
    } else if (!racine) {
        // A file whose data did not all write keeps its stored bytes: they
        // hold what the new ones would lose.
        try {
            FFichier->Remplacer(memoire);
        } catch (const Exception& e) {
            // A failed replacement comes out as a physical write error, and the file stays as it
            // was.
            throw EExceptionEcritureFichierPhysique(CreerRef<TErreur>(e.Message()));
        }
        // The commands appended before are in the stored file no more.
        if (EstParametres()) Vider();
    }
    resultat = racine;
}

void TNetFichier::EcrireCommandes(const QList<TCommandeModification*>& commandes, Ref<IResultat>& resultat) {
    resultat = nullptr;
    // With no open file this throws rather than filling resultat.
    if (!FFichier)
        throw EExceptionEcritureFichier(
            CreerRef<TErreur>(Format(NetFichier_RS_ErreurEcritureCommandes_S.Texte(), {FChemin})));
    // This mark stays until Vider clears it.
    FCommandesAjoutees = true;
    TNetFormatterClass classe = FFormats ? FFormats->ClasseEcriture() : nullptr;
    if (!classe) {
        resultat = CreerRef<TErreur>(NetFichier_RS_FormatInconnu.Texte());
        return;
    }
    const QString titre = Format(NetFichier_RS_ErreurEcritureCommandes_S.Texte(), {FChemin});
    Ref<IErreur> racine;
    TMemoryStream memoire;
    {
        // The commands are formatted into memory and appended in one step, so a failed append is
        // cut back by Ajouter.
        TEchangeFichier echange(*this, Possede<TFichierReseau>(new TFichierReseau(memoire)));
        Possede<TNetFormatter> formatter = FormatterSurFichier(classe);
        for (TCommandeModification* commande : commandes) {
            Ref<IResultat> partiel;
            formatter->AjouterCommande(*commande, partiel);
            Chainer(partiel, racine, titre);
        }
    }
    // A command that cannot be written keeps the others out too.
    if (racine) {
        // Nothing is appended when any command failed to format.
        resultat = racine;
        return;
    }
    try {
        FFichier->Ajouter(memoire);
    } catch (const Exception& e) {
        // A failed append is a write error of the file, not a physical one as in Ecrire.
        throw EExceptionEcritureFichier(CreerRef<TErreur>(e.Message()));
    }
}
