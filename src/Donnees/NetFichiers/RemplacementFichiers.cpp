#include "Donnees/NetFichiers/RemplacementFichiers.h"

#include "Donnees/NetFichiers/Disque.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

ORVO_CHAINE_RESSOURCE(RemplacementFichiers, EnregistrementEnCours_S, u"Un autre enregistrement de %s est en cours")
ORVO_CHAINE_RESSOURCE(RemplacementFichiers, RepriseImpossible_S,
                      u"L'enregistrement interrompu de %s ne peut être terminé : %s")

namespace {

constexpr off_t kOctetEnregistrement = 2;
constexpr char kEnteteListe[] = "REMPLACEMENT 1";

using Disque::Natif;

QString Dossier(const QString& chemin) { return QFileInfo(chemin).absolutePath(); }

// Takes (or changes to) `type` on the save byte; false when another opening
// holds it.
bool PrendreOctet(int fd, short type) {
    struct flock description {};
    description.l_type = type;
    description.l_whence = SEEK_SET;
    description.l_start = kOctetEnregistrement;
    description.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &description) == 0;
}

// The lock file of `chemin` opened for writing, its save byte held
// exclusively, waiting as `attente` says; invalid when there is no lock
// file to open, or when the wait ran out and `exiger` is false.
TDescripteurFichier TenirEnregistrement(const QString& chemin, const TypeAttenteOuverture& attente, bool exiger) {
    const int fd = ::open(Natif(TFichierReseau::CheminVerrou(chemin)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return {};
    TDescripteurFichier verrou(fd);
    for (qint32 tour = 0; !PrendreOctet(verrou.Fd(), F_WRLCK); ++tour) {
        if (tour >= attente.Essais) {
            if (!exiger) return {};
            throw EWriteError(Format(RemplacementFichiers_RS_EnregistrementEnCours_S.Texte(), {chemin}));
        }
        if (attente.Patienter)
            attente.Patienter(attente.PauseMs);
        else
            QThread::msleep(quint64(qMax(0, attente.PauseMs)));
    }
    return verrou;
}

using Disque::ViderDossier;

// The pairs (new file, file) of a list, names in the list's folder; empty
// when the list is not one this program wrote whole.
QList<QPair<QString, QString>> LireListe(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lignes = fichier.read(1 << 20).split('\n');
    if (lignes.size() < 3 || lignes.first() != kEnteteListe || lignes.last() != QByteArray()) return {};
    QList<QPair<QString, QString>> paires;
    for (qsizetype i = 1; i + 1 < lignes.size(); ++i) {
        const QList<QByteArray> champs = lignes[i].split('\t');
        if (champs.size() != 2) return {};
        const QString provisoire = QString::fromUtf8(champs[0]);
        const QString cible = QString::fromUtf8(champs[1]);
        // Names of this folder only, each new file made for its own file.
        if (cible.isEmpty() || cible.contains(u'/') || provisoire.contains(u'/') ||
            !TFichierReseau::EstProvisoireDe(provisoire, cible))
            return {};
        paires.append({provisoire, cible});
    }
    return paires;
}

// Whether `nom`, in the base's folder, is a new file a cut save of the base
// named `base` left: of one of its files (named after it), or of its list.
bool EstReste(const QString& nom, const QString& base, const QString& liste) {
    if (!nom.endsWith(QStringLiteral(".tmp"))) return false;
    const qsizetype fin = nom.lastIndexOf(u'.', nom.size() - 5);
    if (fin <= 0) return false;
    const QString cible = nom.left(fin);
    if (!TFichierReseau::EstProvisoireDe(nom, cible)) return false;
    return cible == liste || QFileInfo(cible).completeBaseName().compare(base, Qt::CaseInsensitive) == 0;
}

// Finishes the save the list holds, then removes the list and every new
// file of a cut save. Raises EWriteError when a rename of the list fails.
void Terminer(const QString& principal) {
    const QString dossier = Dossier(principal);
    const QString liste = TRemplacementFichiers::CheminListe(principal);
    if (QFileInfo::exists(liste)) {
        for (const auto& [provisoire, cible] : LireListe(liste)) {
            const QByteArray source = Natif(dossier + u'/' + provisoire);
            if (::access(source.constData(), F_OK) != 0) continue;  // already in place
            if (::rename(source.constData(), Natif(dossier + u'/' + cible).constData()) != 0)
                throw EWriteError(Format(RemplacementFichiers_RS_RepriseImpossible_S.Texte(),
                                         {principal, QString::fromLocal8Bit(std::strerror(errno))}));
        }
        ViderDossier(dossier);
        ::unlink(Natif(liste).constData());
    }
    const QString base = QFileInfo(principal).completeBaseName();
    const QString nomListe = QFileInfo(liste).fileName();
    for (const QString& nom : QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (EstReste(nom, base, nomListe)) ::unlink(Natif(dossier + u'/' + nom).constData());
}

}  // namespace

TRemplacementFichiers::TRemplacementFichiers(const QString& cheminPrincipal, const TypeAttenteOuverture& attente)
    : FPrincipal(QDir::cleanPath(QFileInfo(cheminPrincipal).absoluteFilePath())),
      FVerrou(TenirEnregistrement(FPrincipal, attente, true)) {
    if (FVerrou.Valide()) Terminer(FPrincipal);
}

TRemplacementFichiers::~TRemplacementFichiers() {
    for (const Element& element : FElements)
        if (!element.Provisoire.isEmpty()) ::unlink(Natif(element.Provisoire).constData());
}

void TRemplacementFichiers::Preparer(TFichierReseau& fichier, TStream& contenu, std::function<void()> apres) {
    FElements.push_back({&fichier, fichier.Preparer(contenu), std::move(apres)});
}

void TRemplacementFichiers::Valider() {
    const QString liste = CheminListe(FPrincipal);
    if (FElements.size() > 1) {
        TMemoryStream texte;
        QByteArray octets = QByteArray(kEnteteListe) + '\n';
        for (const Element& element : FElements)
            octets += QFileInfo(element.Provisoire).fileName().toUtf8() + '\t' +
                      QFileInfo(element.Fichier->Chemin()).fileName().toUtf8() + '\n';
        texte.WriteBuffer(octets.constData(), octets.size());
        // From here the new files are the base.
        TFichierReseau::EcrireAtomique(liste, texte, true);
    }
    QString echec;
    for (Element& element : FElements) {
        try {
            element.Fichier->Adopter(element.Provisoire);
            element.Provisoire.clear();
            if (element.Apres) element.Apres();
        } catch (const Exception& e) {
            // Past the list, the new file is the base's: the next opening puts it in place.
            if (FElements.size() > 1) element.Provisoire.clear();
            if (echec.isEmpty()) echec = e.Message();
        }
    }
    if (FElements.size() > 1 && echec.isEmpty()) {
        TFichierReseau::PasserPointEcriture();
        ::unlink(Natif(liste).constData());
    }
    // Those left are removed with the save (a single file not put in place).
    if (!echec.isEmpty()) throw EWriteError(echec);
    FElements.clear();
}

TDescripteurFichier TRemplacementFichiers::Reprendre(const QString& cheminPrincipal, const TypeAttenteOuverture& attente) {
    const QString principal = QDir::cleanPath(QFileInfo(cheminPrincipal).absoluteFilePath());
    // No base there: nothing was saved (a save never removes its first file).
    if (!QFileInfo(principal).isFile()) return {};
    TDescripteurFichier verrou = TenirEnregistrement(principal, attente, false);
    if (!verrou.Valide()) return verrou;
    Terminer(principal);
    // Held shared while the base is read: saves wait, readers do not.
    PrendreOctet(verrou.Fd(), F_RDLCK);
    return verrou;
}

QString TRemplacementFichiers::CheminListe(const QString& cheminPrincipal) {
    const QFileInfo info(cheminPrincipal);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".remplacement");
}
