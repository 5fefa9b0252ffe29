#include "Donnees/NetFichiers/FichierReseau.h"

#include "Objets/Outils/FactoryGUID.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>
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

QByteArray Natif(const QString& chemin) { return QFile::encodeName(chemin); }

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

// Takes the mode's locks on the opening; raises EFichierVerrouille when
// another opening holds a conflicting one. Locks taken before a refusal go
// with the opening.
void Verrouiller(TFileStream& flux, TypeModeOuvertureFichier mode, const QString& chemin) {
    for (const Verrou& verrou : VerrousDuMode(mode)) {
        struct flock description {};
        description.l_type = verrou.Type;
        description.l_whence = SEEK_SET;
        description.l_start = verrou.Octet;
        description.l_len = 1;
        if (fcntl(flux.Handle(), F_OFD_SETLK, &description) == 0) continue;
        const int erreur = errno;
        if (erreur == EAGAIN || erreur == EACCES)
            throw EFichierVerrouille(Format(FichierReseau_RS_EnCoursDUtilisation_S.Texte(), {chemin}));
        throw EFOpenError(chemin + QStringLiteral(" : ") + QString::fromLocal8Bit(std::strerror(erreur)));
    }
}

Possede<TFileStream> OuvrirVerrouille(const QString& chemin, TypeModeOuvertureFichier mode) {
    // A file that no one may write is read-only for every process, whatever
    // its privileges.
    constexpr QFile::Permissions kEcriture = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (AccesEcriture(mode) && !(QFile::permissions(chemin) & kEcriture))
        throw EFOpenError(chemin + QStringLiteral(" : ") + QString::fromLocal8Bit(std::strerror(EACCES)));
    Possede<TFileStream> flux(new TFileStream(chemin, AccesEcriture(mode) ? fmOpenReadWrite : fmOpenRead));
    Verrouiller(*flux, mode, chemin);
    return flux;
}

// Tries again while the file cannot be opened, as `attente` says.
Possede<TFileStream> OuvrirEnAttendant(const QString& chemin, TypeModeOuvertureFichier mode, bool attendre,
                                       const TypeAttenteOuverture& attente) {
    for (qint32 essai = 0;; ++essai) {
        try {
            return OuvrirVerrouille(chemin, mode);
        } catch (const EFOpenError&) {
            if (!attendre || essai >= attente.Essais) throw;
        }
        if (attente.Patienter)
            attente.Patienter(attente.PauseMs);
        else
            QThread::msleep(quint64(qMax(0, attente.PauseMs)));
    }
}

// Creates an empty file that did not exist.
bool CreerVide(const QString& chemin) {
    const int fd = ::open(Natif(chemin).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool Renommer(const QString& source, const QString& cible) {
    return ::rename(Natif(source).constData(), Natif(cible).constData()) == 0;
}

void Effacer(const QString& chemin) { ::unlink(Natif(chemin).constData()); }

// The folder's entries reach the disk (the rename of a new file).
void ViderDossier(const QString& chemin) {
    const int fd = ::open(Natif(QFileInfo(chemin).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QString NomAPart(const QString& chemin, const QString& suffixe) {
    const QFileInfo info(chemin);
    return info.absolutePath() + u'/' + THvFactoryGUID::CreateGUID() + suffixe;
}

// `contenu` written whole as a new file renamed to `chemin`, flushed to the
// disk; the open stream of the new file, locked in `mode` before the rename
// when one is given. Raises EWriteError, nothing changed at `chemin`.
Possede<TFileStream> EcrireNouveau(const QString& chemin, TStream& contenu, const TypeModeOuvertureFichier* mode) {
    const QString provisoire = NomAPart(chemin, QStringLiteral(".tmp"));
    Possede<TFileStream> nouveau;
    try {
        nouveau.reset(new TFileStream(provisoire, fmCreate));
        if (mode) Verrouiller(*nouveau, *mode, chemin);
        const qint64 taille = contenu.Size();
        contenu.SetPosition(0);
        if (taille > 0 && nouveau->CopyFrom(contenu, taille) != taille)
            RefuserEcriture(chemin, QString::fromLocal8Bit(std::strerror(errno)));
        if (::fsync(nouveau->Handle()) != 0 || !Renommer(provisoire, chemin))
            RefuserEcriture(chemin, QString::fromLocal8Bit(std::strerror(errno)));
    } catch (const EWriteError&) {
        nouveau.reset();
        Effacer(provisoire);
        throw;
    } catch (const Exception& e) {
        nouveau.reset();
        Effacer(provisoire);
        RefuserEcriture(chemin, e.Message());
    }
    ViderDossier(chemin);
    nouveau->SetPosition(0);
    return nouveau;
}

Possede<TBinaryFormatter> FormatterSur(Possede<TStream> flux) {
    return Possede<TBinaryFormatter>(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, std::move(flux)));
}

}  // namespace

TFichierReseau::TFichierReseau(const QString& chemin, TypeModeOuvertureFichier mode,
                               const TypeOptionsOuverture& options, const TypeAttenteOuverture& attente)
    : FChemin(CheminAbsolu(chemin)), FMode(mode) {
    QString aPart;
    if (!QFileInfo::exists(FChemin)) {
        if (!options.CreerSiAbsent || !CreerVide(FChemin)) RefuserCreation(FChemin);
    } else if (options.Recreer) {
        // The file must be free in this mode before it is set aside: held by
        // another opening, it is not taken from it.
        Possede<TFileStream> ancien = OuvrirEnAttendant(FChemin, mode, options.Attendre, attente);
        const QString suffixe = QFileInfo(FChemin).suffix();
        aPart = NomAPart(FChemin, suffixe.isEmpty() ? QString() : u'.' + suffixe);
        if (!Renommer(FChemin, aPart)) RefuserCreation(FChemin);
        if (!CreerVide(FChemin)) {
            Renommer(aPart, FChemin);
            RefuserCreation(FChemin);
        }
    }
    Possede<TFileStream> flux;
    try {
        flux = OuvrirEnAttendant(FChemin, mode, options.Attendre, attente);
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
    if (!AccesEcriture(FMode)) RefuserEcriture(FChemin, QString::fromLocal8Bit(std::strerror(EBADF)));
    const TEncoding encodage = FFormatter->GetEncoding();
    Possede<TFileStream> nouveau = EcrireNouveau(FChemin, contenu, &FMode);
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
        if (taille > 0 && flux.CopyFrom(contenu, taille) != taille) RefuserEcriture(FChemin, QString());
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

void TFichierReseau::EcrireAtomique(const QString& chemin, TStream& contenu) {
    EcrireNouveau(CheminAbsolu(chemin), contenu, nullptr);
}
