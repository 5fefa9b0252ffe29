// The name of a network base, its data made again for a version, and an
// empty base in memory.

#include "Donnees/NetBase/NetBase.h"

#include "Donnees/NetFichiers/FichiersUtilisateurs.h"
#include "Donnees/NetFichiers/File.h"
#include "Donnees/NetFichiers/NetFichier.h"

// With garder, only FNomFichier changes. Otherwise the first file takes the path, with true as its
// second argument, and the other files follow with false. If the first file fails, it gets its old
// path back. If a later file fails, false is returned with the earlier files already moved and
// FNomFichier unchanged.
bool TNetBase::SetNomFichier(const QString& nom, bool garder) {
    // An empty name stays empty rather than being expanded.
    const QString nouveau = nom.isEmpty() ? QString() : TFile::ExpandName(nom);
    const QString ancien = FNomFichier;
    if (garder) {
        FNomFichier = nouveau;
    } else {
        INetFichier& parametres = FichierParametres();
        const QString ancienChemin = parametres.GetChemin();
        Ref<IResultat> resultat;
        parametres.SetChemin(nouveau, true, resultat);
        if (resultat) {
            parametres.SetChemin(ancienChemin, false, resultat);
            return false;
        }
        for (size_t i = 1; i < FFichiers.size(); ++i) {
            FFichiers[i].Fichier->SetChemin(nouveau, false, resultat);
            if (resultat) return false;
        }
        // FNomFichier takes the path as the parameters file holds it after SetChemin, not the
        // expanded name.
        FNomFichier = nouveau.isEmpty() ? nouveau : parametres.GetChemin();
    }
    if (FNomFichier != ancien) {
        // The files a conversion left are those of the base that was open:
        // never deleted on behalf of another name.
        FNomsASupprimer.clear();
        Declencher(evt_NomBaseChange);
    }
    return true;
}

// On any exception, the base is closed and the exception goes on. With chargee, the fresh base is
// marked as loaded and fires the same events as a base read from disk.
void TNetBase::Initialiser(const TCrochetInitialisation& crochet, bool chargee, Ref<IResultat>& resultat) {
    resultat = nullptr;
    try {
        const Ref<IListeNetFormatterClass> formats = ListeFormatters();
        // The format indicator comes from the class used for writing, if there is one.
        if (TNetFormatterClass classe = formats ? formats->ClasseEcriture() : nullptr)
            FIndicateurFormat = classe->VersionFormat();
        FVersionBase = VersionCourante();
        FVersionFichier = FVersionBase;
        Reinitialiser();
        if (crochet) crochet(*this);
        NouvelIdentifiant();
        if (FBaseXi) {
            FBaseXi->AppliquerArticlesInitiaux(nullptr, false);
            FBaseXi->ApresLectureTables();
        }
        LireParametresUtilisateurDefaut();
        if (chargee) {
            AjouterEtat(ENB_Chargee);
            Declencher(evt_ChargementBaseChange);
            Declencher(evt_FinLectureBase);
            Declencher(evt_FinLectureParametresUtilisateurs);
        }
    } catch (...) {
        Fermer();
        throw;
    }
}

// Only a parameters file that is a TNetFichier has a formatter list. Any other kind gives null,
// which the callers treat as files with no version to read.
Ref<IListeNetFormatterClass> TNetBase::ListeFormatters() const {
    auto* parametres = dynamic_cast<TNetFichier*>(&FichierParametres());
    return parametres ? parametres->ListeFormatters() : nullptr;
}

void TNetBase::ViderNetDonnees() {
    // Each datum leaves its file and its table as it goes.
    FNetTables.clear();
    // Each datum's object is set to null in the context before the maps are emptied.
    for (auto it = FDonnees.cbegin(); it != FDonnees.cend(); ++it) FContexte->SetObjet(it.key(), nullptr);
    FDonnees.clear();
    // The owned data are destroyed only after FDonneesPossedees is already empty.
    auto donnees = std::move(FDonneesPossedees);
    FDonneesPossedees.clear();
    donnees.clear();
}

void TNetBase::SupprimerFichiersApres(qint32 n) {
    // When n is at or beyond the size, nothing happens. For example, n = 1 keeps only the first
    // file.
    if (qint32(FFichiers.size()) <= n) return;
    // Each file forgets itself in a list it is no longer in.
    std::vector<TFichierBase> apres(std::make_move_iterator(FFichiers.begin() + n),
                                    std::make_move_iterator(FFichiers.end()));
    // The removed files are erased from FFichiers before `apres` destroys them.
    FFichiers.erase(FFichiers.begin() + n, FFichiers.end());
    apres.clear();
}

void TNetBase::FermerFichiers() {
    for (const auto& fichier : FFichiers) fichier.Fichier->Fermer();
}

QString TNetBase::NomFichierParametresUtilisateur(quint8 genre, quint32 numero) const {
    return FichiersUtilisateurs::FichierUtilisateur(FNomFichier, genre, numero);
}

QString TNetBase::NomFichierParametresUtilisateurCommun(quint8 genre, quint32 numero) const {
    return FichiersUtilisateurs::FichierImport(FNomFichier, genre, numero);
}
