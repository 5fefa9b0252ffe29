// A copy of a network base under another name, with the files that go with
// it, and the deletion of a base from disk.

#include "Donnees/NetBase/NetBase.h"

#include "Donnees/NetBase/DossierEcriture.h"

#include "Donnees/NetFichiers/FichierReseau.h"
#include "Donnees/NetFichiers/FichiersUtilisateurs.h"
#include "Donnees/NetFichiers/File.h"
#include "Donnees/NetFichiers/NetFichier.h"

#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>

ORVO_CHAINE_RESSOURCE(NetBaseCopie, MemeFichier, u"Appel EnregistrerUneCopieSous avec même fichier que la base source")
ORVO_CHAINE_RESSOURCE(NetBaseCopie, SuppressionAvantEcriture,
                      u"Impossible de supprimer les fichiers de meme nom avant écriture")
ORVO_CHAINE_RESSOURCE(NetBaseCopie, ErreurCopieAnnexe_SS, u"Erreur de copie du fichier %s en %s")

namespace {

QString AvecExtension(const QString& chemin, const QString& extension) {
    const QFileInfo info(chemin);
    return info.absolutePath() + u'/' + info.completeBaseName() + extension;
}

// One file, whatever the path says of it: case, "..", links.
bool MemeFichier(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    if (infoA.absoluteFilePath().compare(infoB.absoluteFilePath(), Qt::CaseInsensitive) == 0) return true;
    return infoA.exists() && infoB.exists() && infoA.canonicalFilePath() == infoB.canonicalFilePath();
}

QString DossierUtilisateurs(const QString& cheminBase) {
    return QFileInfo(FichiersUtilisateurs::Masque(cheminBase)).absolutePath();
}

QStringList FichiersDe(const QString& dossier) {
    QStringList chemins;
    for (const QString& nom : QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System))
        chemins << QDir(dossier).filePath(nom);
    return chemins;
}

// Stops at the first file that cannot be deleted; then the base's users'
// folder is emptied.
bool SupprimerBase(const QStringList& chemins, const QString& cheminBase) {
    for (const QString& chemin : chemins)
        if (TFile::Exists(chemin) && !TFile::Delete(chemin)) return false;
    if (!cheminBase.isEmpty())
        for (const QString& chemin : FichiersDe(DossierUtilisateurs(cheminBase))) TFile::Delete(chemin);
    return true;
}

// The file's whole content, built from the base's data as its own write does.
QByteArray ContenuEcrit(INetFichier& fichier, Ref<IResultat>& resultat) {
    TMemoryStream taille;
    {
        Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, taille));
        fichier.Ecrire(formatter.get(), nullptr, resultat);
    }
    if (resultat) return {};
    taille.SetPosition(0);
    TMemoryStream contenu;
    Possede<TBinaryFormatter> lecteur(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, taille));
    lecteur->LireFlux(contenu);
    return QByteArray(static_cast<const char*>(contenu.Memory()), qsizetype(contenu.Size()));
}

}  // namespace

QStringList TNetBase::CheminsFichiers() const {
    QStringList chemins;
    for (const auto& fichier : FFichiers) chemins << fichier.Fichier->GetChemin();
    return chemins;
}

void TNetBase::EnregistrerUneCopieSous(const QString& nouveauNom, Ref<IResultat>& resultat, bool supprimerAvant,
                                       const TypeSelectionAnnexes& annexes) {
    resultat = nullptr;
    const QString cible = QFileInfo(TFile::ExpandName(nouveauNom)).absoluteFilePath();
    const QStringList sources = CheminsFichiers();
    // The files of the copy: the parameters file with the name's extension,
    // the others with their own.
    QStringList cibles;
    const QString suffixe = QFileInfo(cible).suffix();
    for (size_t i = 0; i < FFichiers.size(); ++i)
        cibles << AvecExtension(cible, i == 0 && !suffixe.isEmpty() ? u'.' + suffixe : FFichiers[i].Fichier->GetExtension());
    for (const QString& chemin : std::as_const(cibles))
        for (const QString& source : sources + QStringList{FNomFichier})
            if (MemeFichier(chemin, source)) {
                resultat = CreerRef<TErreur>(NetBaseCopie_RS_MemeFichier.Texte());
                return;
            }
    resultat = ErreurDossierEcriture(QFileInfo(cible).absolutePath(), false);
    if (resultat) return;
    // Every content is built before anything is deleted or written.
    QList<QByteArray> contenus;
    for (const auto& fichier : FFichiers) {
        contenus << ContenuEcrit(*fichier.Fichier, resultat);
        if (resultat) return;
    }
    // A base in use elsewhere is not overwritten: its existing files are
    // held exclusively until the copy is written.
    std::vector<Possede<TFichierReseau>> tenus;
    for (const QString& chemin : std::as_const(cibles)) {
        if (!TFile::Exists(chemin)) continue;
        try {
            tenus.push_back(Possede<TFichierReseau>(new TFichierReseau(chemin, GOF_LectureEcritureExclusive, {})));
        } catch (const Exception& e) {
            resultat = CreerRef<TErreur>(e.Message());
            return;
        }
    }
    if (supprimerAvant && !SupprimerBase(cibles, cibles.front())) {
        resultat = CreerRef<TErreur>(NetBaseCopie_RS_SuppressionAvantEcriture.Texte());
        return;
    }
    QStringList ecrits;
    for (qsizetype i = 0; i < cibles.size(); ++i) {
        const bool existait = TFile::Exists(cibles[i]);
        try {
            TMemoryStream flux;
            flux.Write(contenus[i].constData(), contenus[i].size());
            TFichierReseau::EcrireAtomique(cibles[i], flux, FichiersPrives());
        } catch (const Exception&) {
            for (const QString& ecrit : std::as_const(ecrits)) TFile::Delete(ecrit);
            resultat = CreerRef<TErreur>(Format(NetFichier_RS_CopieImpossible_SS.Texte(), {sources[i], cibles[i]}));
            return;
        }
        if (!existait) ecrits << cibles[i];
    }
    if (FNomFichier.isEmpty() || !TFile::Exists(FNomFichier) || MemeFichier(AvecExtension(cible, u'.' + QFileInfo(FNomFichier).suffix()), FNomFichier))
        return;
    CopierAnnexes(cible, annexes);
}

void TNetBase::CopierAnnexes(const QString& cible, const TypeSelectionAnnexes& annexes) {
    // Named as the base, beside it, of the extensions asked for.
    const QFileInfo base(FNomFichier);
    const QStringList propres = CheminsFichiers();
    QList<std::pair<QString, QString>> copies;
    for (const QString& chemin : FichiersDe(base.absolutePath())) {
        const QFileInfo info(chemin);
        if (info.completeBaseName() != base.completeBaseName()) continue;
        bool liste = false;
        for (const QString& extension : annexes.Extensions)
            liste = liste || info.suffix().compare(extension.mid(extension.startsWith(u'.') ? 1 : 0), Qt::CaseInsensitive) == 0;
        if (liste != annexes.Inclure) continue;
        if (std::any_of(propres.cbegin(), propres.cend(), [&](const QString& p) { return MemeFichier(p, chemin); }))
            continue;
        copies.append({chemin, AvecExtension(cible, info.suffix().isEmpty() ? QString() : u'.' + info.suffix())});
    }
    if (annexes.DossierUtilisateurs) {
        const QString dossierCible = DossierUtilisateurs(cible);
        for (const QString& chemin : FichiersDe(DossierUtilisateurs(FNomFichier)))
            copies.append({chemin, QDir(dossierCible).filePath(QFileInfo(chemin).fileName())});
    }
    for (const auto& [source, copie] : std::as_const(copies)) {
        // A companion that cannot be copied does not undo the copy of the base.
        if (!QDir().mkpath(QFileInfo(copie).absolutePath()) || !CopierFichier(source, copie, true))
            JournaliserAnomalie(Format(NetBaseCopie_RS_ErreurCopieAnnexe_SS.Texte(), {source, copie}), QString());
    }
}

// The files keep their paths once the base is closed, and its name is gone.
// A base in memory has nothing on disk (its files' names are not paths).
bool TNetBase::SupprimerFichiersDisque() {
    const QString parametres = FichierParametres().GetChemin();
    return parametres.isEmpty() || SupprimerBase(CheminsFichiers(), parametres);
}
