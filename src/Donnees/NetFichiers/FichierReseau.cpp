#include "Donnees/NetFichiers/FichierReseau.h"

#include "Donnees/NetFichiers/Disque.h"

#include "Objets/Outils/FactoryGUID.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ORVO_CHAINE_RESSOURCE(FichierReseau, CreationImpossible_S, u"Impossible de créer le fichier %s")
ORVO_CHAINE_RESSOURCE(FichierReseau, EnCoursDUtilisation_S, u"Le fichier %s est en cours d'utilisation.")
ORVO_CHAINE_RESSOURCE(FichierReseau, EcritureImpossible_S, u"Écriture du fichier %s impossible : %s")

namespace {

QString CheminAbsolu(const QString& chemin) { return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath()); }

using Disque::Natif;

[[noreturn]] void RefuserCreation(const QString& chemin) {
    throw EFCreateError(Format(FichierReseau_RS_CreationImpossible_S.Texte(), {chemin}));
}

[[noreturn]] void RefuserEcriture(const QString& chemin, const QString& raison) {
    throw EWriteError(Format(FichierReseau_RS_EcritureImpossible_S.Texte(), {chemin, raison}));
}

bool AccesEcriture(TypeModeOuvertureFichier mode) {
    return mode == GOF_LectureEcriture || mode == GOF_LectureEcritureExclusive;
}

// The locks of a mode on the reading byte (0) and the writing byte (1).
struct Verrou {
    short Type;
    off_t Octet;
};

QList<Verrou> VerrousDuMode(TypeModeOuvertureFichier mode) {
    switch (mode) {
    case GOF_LectureSeule: return {{F_RDLCK, 0}};
    case GOF_LectureEcriture: return {{F_WRLCK, 1}};
    case GOF_LectureEcritureExclusive: return {{F_WRLCK, 0}, {F_WRLCK, 1}};
    case GOF_Aucun:
    case GOF_LectureSeuleExclusive: break;
    }
    return {{F_RDLCK, 0}, {F_RDLCK, 1}};
}

std::function<void()>& PointEcriture() {
    static std::function<void()> point;
    return point;
}

[[noreturn]] void RefuserSysteme(const QString& chemin, int erreur) {
    throw EFOpenError(chemin + QStringLiteral(" : ") + QString::fromLocal8Bit(std::strerror(erreur)));
}

// Takes the mode's locks on the descriptor; raises EFichierVerrouille when
// another opening holds a conflicting one. Locks taken before a refusal go
// with the descriptor.
void Verrouiller(int fd, TypeModeOuvertureFichier mode, const QString& chemin) {
    for (const Verrou& verrou : VerrousDuMode(mode)) {
        struct flock description {};
        description.l_type = verrou.Type;
        description.l_whence = SEEK_SET;
        description.l_start = verrou.Octet;
        description.l_len = 1;
        if (fcntl(fd, F_OFD_SETLK, &description) == 0) continue;
        const int erreur = errno;
        if (erreur == EAGAIN || erreur == EACCES)
            throw EFichierVerrouille(Format(FichierReseau_RS_EnCoursDUtilisation_S.Texte(), {chemin}));
        RefuserSysteme(chemin, erreur);
    }
}

// The permission bits a file made beside `chemin` takes: those of the file
// when there is one, else the default or the owner's only.
mode_t ModeNouveau(const QString& chemin, bool prive) {
    struct stat info {};
    if (::stat(Natif(chemin).constData(), &info) == 0) return info.st_mode & 07777;
    return prive ? 0600 : 0666;
}

// The lock file opened and locked in `mode`; an invalid descriptor when no
// lock file can be opened nor made there (the locks then go on the file).
TDescripteurFichier VerrouillerFichierVerrou(const QString& chemin, TypeModeOuvertureFichier mode, bool prive) {
    const QByteArray verrou = Natif(TFichierReseau::CheminVerrou(chemin));
    const int acces = AccesEcriture(mode) ? O_RDWR : O_RDONLY;
    int fd = ::open(verrou.constData(), acces | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // Made with the file's permissions (umask applies), shared by every
        // opener; its owner may always write it, so that a file made writable
        // later still locks there.
        const mode_t droits = (ModeNouveau(chemin, prive) | S_IWUSR) & 0666;
        fd = ::open(verrou.constData(), acces | O_CREAT | O_CLOEXEC, droits);
    }
    if (fd < 0) {
        const int erreur = errno;
        if (erreur == EACCES || erreur == EROFS || erreur == EPERM || erreur == ENOENT) return {};
        RefuserSysteme(chemin, erreur);
    }
    TDescripteurFichier descripteur(fd);
    Verrouiller(descripteur.Fd(), mode, chemin);
    return descripteur;
}

// The file itself, opened in the mode's access; locked when `verrouiller`.
Possede<TFileStream> OuvrirFichier(const QString& chemin, TypeModeOuvertureFichier mode, bool verrouiller) {
    // A file that no one may write is read-only for every process, whatever
    // its privileges.
    constexpr QFile::Permissions kEcriture = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (AccesEcriture(mode) && !(QFile::permissions(chemin) & kEcriture)) RefuserSysteme(chemin, EACCES);
    Possede<TFileStream> flux(new TFileStream(chemin, AccesEcriture(mode) ? fmOpenReadWrite : fmOpenRead));
    if (verrouiller) Verrouiller(flux->Handle(), mode, chemin);
    return flux;
}

// Tries `essai` again while it raises EFOpenError, as `attente` says.
template <class F>
auto EnAttendant(bool attendre, const TypeAttenteOuverture& attente, F&& essai) -> decltype(essai()) {
    for (qint32 tour = 0;; ++tour) {
        try {
            return essai();
        } catch (const EFOpenError&) {
            if (!attendre || tour >= attente.Essais) throw;
        }
        if (attente.Patienter)
            attente.Patienter(attente.PauseMs);
        else
            QThread::msleep(quint64(qMax(0, attente.PauseMs)));
    }
}

// Creates an empty file that did not exist.
bool CreerVide(const QString& chemin, bool prive) {
    const int fd = ::open(Natif(chemin).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, prive ? 0600 : 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool Renommer(const QString& source, const QString& cible) {
    TFichierReseau::PasserPointEcriture();
    return ::rename(Natif(source).constData(), Natif(cible).constData()) == 0;
}

void Effacer(const QString& chemin) { ::unlink(Natif(chemin).constData()); }

// The folder's entries reach the disk (the rename of a new file).
void ViderDossierDe(const QString& chemin) { Disque::ViderDossier(QFileInfo(chemin).absolutePath()); }

// A name beside `chemin` that a cut write leaves recognisable as its own.
QString NomAPart(const QString& chemin) { return chemin + u'.' + THvFactoryGUID::CreateGUID() + QStringLiteral(".tmp"); }

// Copies `taille` bytes in pieces, each passing the write point.
void Copier(TStream& cible, TStream& source, qint64 taille, const QString& chemin) {
    constexpr qint64 kMorceau = 60 * 1024;
    QByteArray tampon(qMin(taille, kMorceau), Qt::Uninitialized);
    while (taille > 0) {
        const qint64 n = qMin(taille, kMorceau);
        source.ReadBuffer(tampon.data(), n);
        TFichierReseau::PasserPointEcriture();
        if (cible.Write(tampon.constData(), n) != n) RefuserEcriture(chemin, QString::fromLocal8Bit(std::strerror(errno)));
        taille -= n;
    }
}

// `contenu` written whole to a new file beside `chemin`, flushed to the
// disk, with the permissions and owner of the file at `chemin` (a new one's
// private when asked); its path. Raises EWriteError, the new file removed.
QString EcrireProvisoire(const QString& chemin, TStream& contenu, bool prive) {
    const QString provisoire = NomAPart(chemin);
    struct stat ancien {};
    const bool existe = ::stat(Natif(chemin).constData(), &ancien) == 0;
    const mode_t droits = existe ? (ancien.st_mode & 07777) : (prive ? 0600 : 0666);
    // Made for its owner alone first when it takes an existing file's mode:
    // the content never lies open to others before that mode is set.
    const int fd = ::open(Natif(provisoire).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, existe ? 0600 : droits);
    if (fd < 0) RefuserEcriture(chemin, QString::fromLocal8Bit(std::strerror(errno)));
    try {
        TDescripteurFichier descripteur(fd);
        if (existe && (ancien.st_uid != ::geteuid() || ancien.st_gid != ::getegid())) {
            // Kept where allowed (a privileged program, or a group of its own).
            if (::fchown(fd, ancien.st_uid, ancien.st_gid) != 0) (void)::fchown(fd, uid_t(-1), ancien.st_gid);
        }
        if (existe && ::fchmod(fd, droits) != 0) RefuserEcriture(chemin, QString::fromLocal8Bit(std::strerror(errno)));
        TFileStream nouveau(provisoire, fmOpenReadWrite);
        const qint64 taille = contenu.Size();
        contenu.SetPosition(0);
        Copier(nouveau, contenu, taille, chemin);
        TFichierReseau::PasserPointEcriture();
        if (::fsync(nouveau.Handle()) != 0) RefuserEcriture(chemin, QString::fromLocal8Bit(std::strerror(errno)));
    } catch (const EWriteError&) {
        Effacer(provisoire);
        throw;
    } catch (const Exception& e) {
        Effacer(provisoire);
        RefuserEcriture(chemin, e.Message());
    }
    return provisoire;
}

// Puts the new file in place of `chemin`; raises EWriteError when the
// rename fails.
void MettreEnPlace(const QString& provisoire, const QString& chemin) {
    if (!Renommer(provisoire, chemin)) RefuserEcriture(chemin, QString::fromLocal8Bit(std::strerror(errno)));
    ViderDossierDe(chemin);
}


Possede<TBinaryFormatter> FormatterSur(Possede<TStream> flux) {
    return Possede<TBinaryFormatter>(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, std::move(flux)));
}

}  // namespace

TFichierReseau::TFichierReseau(const QString& chemin, TypeModeOuvertureFichier mode,
                               const TypeOptionsOuverture& options, const TypeAttenteOuverture& attente)
    : FChemin(CheminAbsolu(chemin)), FMode(mode) {
    const bool existait = QFileInfo::exists(FChemin);
    if (!existait && (!options.CreerSiAbsent || !CreerVide(FChemin, options.Prive))) RefuserCreation(FChemin);
    FVerrou = EnAttendant(options.Attendre, attente,
                          [&] { return VerrouillerFichierVerrou(FChemin, mode, options.Prive); });
    QString aPart;
    if (existait && options.Recreer) {
        // Held in this mode, the file is free to be set aside: held by
        // another opening, it would not have been taken from it.
        if (!FVerrou.Valide()) OuvrirFichier(FChemin, mode, true);
        aPart = NomAPart(FChemin);
        if (!Renommer(FChemin, aPart)) RefuserCreation(FChemin);
        if (!CreerVide(FChemin, options.Prive)) {
            Renommer(aPart, FChemin);
            RefuserCreation(FChemin);
        }
    }
    Possede<TFileStream> flux;
    try {
        flux = EnAttendant(options.Attendre, attente, [&] { return OuvrirFichier(FChemin, mode, !FVerrou.Valide()); });
    } catch (...) {
        if (!aPart.isEmpty() && Renommer(aPart, FChemin)) aPart.clear();
        throw;
    }
    if (!aPart.isEmpty() && ::unlink(Natif(aPart).constData()) != 0) {
        flux.reset();
        Renommer(aPart, FChemin);
        RefuserCreation(FChemin);
    }
    FFormatter = FormatterSur(std::move(flux));
}

TFichierReseau::TFichierReseau(Possede<TStream> flux) : FFormatter(FormatterSur(std::move(flux))) {}

TFichierReseau::TFichierReseau(TStream& flux)
    : FFormatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, flux)) {}

TFichierReseau::~TFichierReseau() = default;

void TFichierReseau::Remplacer(TStream& contenu) {
    if (!EstFichier()) {
        TStream& flux = Flux();
        flux.SetSize(0);
        contenu.SetPosition(0);
        if (contenu.Size() > 0 && flux.CopyFrom(contenu, contenu.Size()) != contenu.Size())
            RefuserEcriture(QString(), QString());
        flux.SetPosition(0);
        return;
    }
    const QString provisoire = Preparer(contenu);
    try {
        Adopter(provisoire);
    } catch (...) {
        Effacer(provisoire);
        throw;
    }
}

QString TFichierReseau::Preparer(TStream& contenu) {
    if (!EstFichier() || !AccesEcriture(FMode))
        RefuserEcriture(FChemin, QString::fromLocal8Bit(std::strerror(EBADF)));
    return EcrireProvisoire(FChemin, contenu, false);
}

void TFichierReseau::Adopter(const QString& provisoire) {
    Possede<TFileStream> nouveau;
    try {
        nouveau.reset(new TFileStream(provisoire, fmOpenReadWrite));
    } catch (const Exception& e) {
        RefuserEcriture(FChemin, e.Message());
    }
    MettreEnPlace(provisoire, FChemin);
    const TEncoding encodage = FFormatter->GetEncoding();
    FFormatter = FormatterSur(std::move(nouveau));
    FFormatter->SetEncoding(encodage);
}

void TFichierReseau::Ajouter(TStream& contenu) {
    TStream& flux = Flux();
    const qint64 fin = flux.Size();
    const qint64 taille = contenu.Size();
    try {
        flux.Seek(0, soEnd);
        contenu.SetPosition(0);
        Copier(flux, contenu, taille, FChemin);
    } catch (const Exception& e) {
        // Only whole appends stay.
        try {
            flux.SetSize(fin);
        } catch (const Exception&) {
        }
        if (dynamic_cast<const EWriteError*>(&e)) throw;
        RefuserEcriture(FChemin, e.Message());
    }
}

void TFichierReseau::Couper(qint64 taille) {
    try {
        Flux().SetSize(taille);
    } catch (const EWriteError&) {
        throw;
    } catch (const Exception& e) {
        RefuserEcriture(FChemin, e.Message());
    }
}

void TFichierReseau::Vider() {
    auto* fichier = dynamic_cast<TFileStream*>(&Flux());
    if (fichier && ::fsync(fichier->Handle()) != 0)
        RefuserEcriture(FChemin, QString::fromLocal8Bit(std::strerror(errno)));
}

bool TFichierReseau::EstValide() {
    auto* fichier = dynamic_cast<TFileStream*>(&Flux());
    if (!fichier) return true;
    struct stat ouvert {};
    struct stat surDisque {};
    if (::fstat(fichier->Handle(), &ouvert) != 0 || ::stat(Natif(FChemin).constData(), &surDisque) != 0) return false;
    return ouvert.st_dev == surDisque.st_dev && ouvert.st_ino == surDisque.st_ino;
}

void TFichierReseau::EcrireAtomique(const QString& chemin, TStream& contenu, bool prive) {
    const QString absolu = CheminAbsolu(chemin);
    const QString provisoire = EcrireProvisoire(absolu, contenu, prive);
    try {
        MettreEnPlace(provisoire, absolu);
    } catch (...) {
        Effacer(provisoire);
        throw;
    }
}

QString TFichierReseau::CheminVerrou(const QString& chemin) {
    const QFileInfo info(chemin);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".verrou");
}

bool TFichierReseau::EstProvisoireDe(const QString& nom, const QString& cible) {
    const QString prefixe = QFileInfo(cible).fileName() + u'.';
    if (!nom.startsWith(prefixe) || !nom.endsWith(QStringLiteral(".tmp"))) return false;
    const QString guid = nom.mid(prefixe.size(), nom.size() - prefixe.size() - 4);
    static const QRegularExpression kGuid(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return kGuid.match(guid).hasMatch();
}

void TFichierReseau::SetPointEcriture(std::function<void()> point) { PointEcriture() = std::move(point); }

void TFichierReseau::PasserPointEcriture() {
    if (PointEcriture()) PointEcriture()();
}

TDescripteurFichier::~TDescripteurFichier() {
    if (FFd >= 0) ::close(FFd);
}
