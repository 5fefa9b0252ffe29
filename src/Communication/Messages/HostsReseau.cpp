/*
 * Reads and writes the body of CM_ENVOYER_HOST in every layout its senders have used. The older
 * packed layouts are declared here, with their sizes and offsets pinned by static_asserts and
 * their fields registered with ORVO_RECORD, so each one can be decoded from its length alone.
 * LireClient accepts 305 or 53 bytes, and ConvertirHostServeur accepts 402, 361, 360, 109 or 108.
 * Both bring the body to the current record after checking each short string's announced length
 * against its capacity. The writers encode the current records whole, or the 109-byte form.
 */
#include "Communication/Messages/HostsReseau.h"

// The older forms, as their senders laid them out. A version of the oldest
// forms is its four numbers behind 4 bytes that are written as zero and never
// read; its name does not travel.
namespace {

#pragma pack(push, 1)

struct TypeNetVersionAncienne {
    quint8 NonLu[4] = {};
    quint32 NoVersion = 0;
    quint32 NoSousVersion = 0;
    quint32 NoRelease = 0;
    quint32 NoSousRelease = 0;
};

struct TypeEnvoiHostClient53 {
    quint8 Genre = GP_Inconnu;
    TypeChaineCourte31Ansi Host;
    TypeNetVersionAncienne Version;
};

struct TypeEnvoiHostServeur361 {
    TypeChaineCourte50Ansi NomFichier;
    TypeChaineCourte31Ansi Host;
    quint16 PortTCP = 0;
    TNonAligne<TypeNetVersion> VersionBase;
    quint32 IdentProfilServeur = 0;
};

// Aligned as its sender's compiler laid it out.
struct TypeEnvoiHostServeur360 {
    TypeChaineCourte50Ansi NomFichier;
    TypeChaineCourte31Ansi Host;
    quint8 Alignement1 = 0;
    quint16 PortTCP = 0;
    quint8 Alignement2[2] = {};
    TNonAligne<TypeNetVersion> VersionBase;
};

struct TypeEnvoiHostServeur109 {
    TypeChaineCourte50Ansi NomFichier;
    TypeChaineCourte31Ansi Host;
    quint16 PortTCP = 0;
    TypeNetVersionAncienne VersionBase;
    quint32 IdentProfilServeur = 0;
};

struct TypeEnvoiHostServeur108 {
    TypeChaineCourte50Ansi NomFichier;
    TypeChaineCourte31Ansi Host;
    quint8 Alignement1 = 0;
    quint16 PortTCP = 0;
    quint8 Alignement2[2] = {};
    TypeNetVersionAncienne VersionBase;
};

#pragma pack(pop)

static_assert(sizeof(TypeNetVersionAncienne) == 20 && offsetof(TypeNetVersionAncienne, NoVersion) == 4);
// 33 is 1 byte of Genre plus 32 of Host, and the 20-byte version ends the form at 53.
static_assert(sizeof(TypeEnvoiHostClient53) == 53 && offsetof(TypeEnvoiHostClient53, Version) == 33);
// NomFichier takes 51 bytes and Host 32, so the port sits at 83 and the version at 85. The version
// fills 272 bytes, which puts the profile ident at 357 and the end at 361.
static_assert(sizeof(TypeEnvoiHostServeur361) == 361 && offsetof(TypeEnvoiHostServeur361, PortTCP) == 83 &&
              offsetof(TypeEnvoiHostServeur361, VersionBase) == 85 &&
              offsetof(TypeEnvoiHostServeur361, IdentProfilServeur) == 357);
// The port moves to 84 because of one alignment byte after Host, and two more bytes after the port
// put the version at 88: 88 + 272 = 360.
static_assert(sizeof(TypeEnvoiHostServeur360) == 360 && offsetof(TypeEnvoiHostServeur360, PortTCP) == 84 &&
              offsetof(TypeEnvoiHostServeur360, VersionBase) == 88);
static_assert(sizeof(TypeEnvoiHostServeur109) == 109 && offsetof(TypeEnvoiHostServeur109, PortTCP) == 83 &&
              offsetof(TypeEnvoiHostServeur109, VersionBase) == 85 &&
              offsetof(TypeEnvoiHostServeur109, IdentProfilServeur) == 105);
// This is the 360-byte layout with the 20-byte version instead: 88 + 20 = 108.
static_assert(sizeof(TypeEnvoiHostServeur108) == 108 && offsetof(TypeEnvoiHostServeur108, PortTCP) == 84 &&
              offsetof(TypeEnvoiHostServeur108, VersionBase) == 88);

}  // namespace

ORVO_RECORD(TypeNetVersionAncienne, ORVO_CHAMP(NoVersion), ORVO_CHAMP(NoSousVersion), ORVO_CHAMP(NoRelease),
            ORVO_CHAMP(NoSousRelease))
ORVO_RECORD(TypeEnvoiHostClient53, ORVO_CHAMP(Genre), ORVO_CHAMP(Host), ORVO_CHAMP(Version))
ORVO_RECORD(TypeEnvoiHostServeur361, ORVO_CHAMP(NomFichier), ORVO_CHAMP(Host), ORVO_CHAMP(PortTCP),
            ORVO_CHAMP(VersionBase), ORVO_CHAMP(IdentProfilServeur))
ORVO_RECORD(TypeEnvoiHostServeur360, ORVO_CHAMP(NomFichier), ORVO_CHAMP(Host), ORVO_CHAMP(PortTCP),
            ORVO_CHAMP(VersionBase))
ORVO_RECORD(TypeEnvoiHostServeur109, ORVO_CHAMP(NomFichier), ORVO_CHAMP(Host), ORVO_CHAMP(PortTCP),
            ORVO_CHAMP(VersionBase), ORVO_CHAMP(IdentProfilServeur))
ORVO_RECORD(TypeEnvoiHostServeur108, ORVO_CHAMP(NomFichier), ORVO_CHAMP(Host), ORVO_CHAMP(PortTCP),
            ORVO_CHAMP(VersionBase))

namespace {

// The body name passed to every length check and refusal in this file.
const QString kCorpsHost = QStringLiteral("CM_ENVOYER_HOST");

// Only the four numbers are copied; the name keeps whatever TypeNetVersion's default construction
// gives.
TypeNetVersion VersionSansNom(const TypeNetVersionAncienne& ancienne) {
    TypeNetVersion version;
    version.NoVersion = ancienne.NoVersion;
    version.NoSousVersion = ancienne.NoSousVersion;
    version.NoRelease = ancienne.NoRelease;
    version.NoSousRelease = ancienne.NoSousRelease;
    return version;
}

// Every form holds the name of its file and its host; most their version's name.
template <class F>
void VerifierNomsServeur(const F& forme) {
    CorpsMessage::VerifierLongueur(kCorpsHost, QStringLiteral("NomFichier"), forme.NomFichier.FLongueur,
                                   forme.NomFichier.Capacite);
    CorpsMessage::VerifierLongueur(kCorpsHost, QStringLiteral("Host"), forme.Host.FLongueur, forme.Host.Capacite);
}

// The fields that every server form shares, checked.
template <class F>
TypeEnvoiHostServeur ChampsCommuns(const F& forme) {
    // The checks run before any field is copied out, so a form announcing a string longer than its
    // capacity yields no record.
    VerifierNomsServeur(forme);
    TypeEnvoiHostServeur host;
    host.NomFichier = forme.NomFichier;
    host.Host = forme.Host;
    host.PortTCP = forme.PortTCP;
    return host;
}

}  // namespace

QByteArray CorpsEnvoyerHost::EcrireClient(const TypeEnvoiHostClient& host) {
    return EncoderEnregistrement(host);
}

QByteArray CorpsEnvoyerHost::EcrireServeur(const TypeEnvoiHostServeur& host) {
    return EncoderEnregistrement(host);
}

// The 109-byte form has no IdentifiantBase and no version name. Each version number is copied out
// of the unaligned record one at a time.
QByteArray CorpsEnvoyerHost::EcrireServeurAncien(const TypeEnvoiHostServeur& host) {
    TypeEnvoiHostServeur109 ancien;
    ancien.NomFichier = host.NomFichier;
    ancien.Host = host.Host;
    ancien.PortTCP = host.PortTCP;
    const TypeNetVersion version = host.VersionBase.Valeur();
    ancien.VersionBase.NoVersion = version.NoVersion;
    ancien.VersionBase.NoSousVersion = version.NoSousVersion;
    ancien.VersionBase.NoRelease = version.NoRelease;
    ancien.VersionBase.NoSousRelease = version.NoSousRelease;
    ancien.IdentProfilServeur = host.IdentProfilServeur;
    return EncoderEnregistrement(ancien);
}

bool CorpsEnvoyerHost::EstFormeClient(qsizetype taille) {
    return taille == qsizetype(sizeof(TypeEnvoiHostClient)) || taille == qsizetype(sizeof(TypeEnvoiHostClient53));
}

bool CorpsEnvoyerHost::EstFormeServeur(qsizetype taille) {
    // The five sizes must stay distinct, or the case labels would clash and the build would fail.
    // The static_asserts fix each size.
    switch (taille) {
    case sizeof(TypeEnvoiHostServeur):
    case sizeof(TypeEnvoiHostServeur361):
    case sizeof(TypeEnvoiHostServeur360):
    case sizeof(TypeEnvoiHostServeur109):
    case sizeof(TypeEnvoiHostServeur108):
        return true;
    default:
        return false;
    }
}

TypeEnvoiHostClient CorpsEnvoyerHost::LireClient(QByteArrayView corps) {
    TypeEnvoiHostClient host;
    // A 305-byte body is the current record. A 53-byte body carries the version without its name.
    if (corps.size() == qsizetype(sizeof(TypeEnvoiHostClient))) {
        host = CorpsMessage::Decoder<TypeEnvoiHostClient>(corps);
    } else if (corps.size() == qsizetype(sizeof(TypeEnvoiHostClient53))) {
        const auto ancien = CorpsMessage::Decoder<TypeEnvoiHostClient53>(corps);
        host.Genre = ancien.Genre;
        host.Host = ancien.Host;
        host.Version = VersionSansNom(ancien.Version);
    } else {
        // Any other size is refused. Should RefuserForme return, the default record goes on
        // through the check below.
        CorpsMessage::RefuserForme(kCorpsHost, corps.size());
    }
    // Host is checked after decoding, for whichever form was read.
    CorpsMessage::VerifierLongueur(kCorpsHost, QStringLiteral("Host"), host.Host.FLongueur, host.Host.Capacite);
    return host;
}

TypeEnvoiHostServeur ConvertirHostServeur(QByteArrayView corps) {
    switch (corps.size()) {
    case sizeof(TypeEnvoiHostServeur): {
        const auto host = CorpsMessage::Decoder<TypeEnvoiHostServeur>(corps);
        VerifierNomsServeur(host);
        // Only the 402-byte form carries IdentifiantBase, so only it checks that string. Every
        // other form leaves it empty.
        CorpsMessage::VerifierLongueur(kCorpsHost, QStringLiteral("IdentifiantBase"), host.IdentifiantBase.FLongueur,
                                       host.IdentifiantBase.Capacite);
        return host;
    }
    // The 361-byte form keeps the named version and the profile ident but has no IdentifiantBase.
    case sizeof(TypeEnvoiHostServeur361): {
        const auto forme = CorpsMessage::Decoder<TypeEnvoiHostServeur361>(corps);
        TypeEnvoiHostServeur host = ChampsCommuns(forme);
        host.VersionBase = forme.VersionBase;
        host.IdentProfilServeur = forme.IdentProfilServeur;
        return host;
    }
    // The padding bytes are not registered fields, so they are skipped. IdentProfilServeur stays
    // 0.
    case sizeof(TypeEnvoiHostServeur360): {
        const auto forme = CorpsMessage::Decoder<TypeEnvoiHostServeur360>(corps);
        TypeEnvoiHostServeur host = ChampsCommuns(forme);
        host.VersionBase = forme.VersionBase;
        return host;
    }
    // The version arrives in the old 20-byte layout, so its name is lost.
    case sizeof(TypeEnvoiHostServeur109): {
        const auto forme = CorpsMessage::Decoder<TypeEnvoiHostServeur109>(corps);
        TypeEnvoiHostServeur host = ChampsCommuns(forme);
        host.VersionBase = VersionSansNom(forme.VersionBase);
        host.IdentProfilServeur = forme.IdentProfilServeur;
        return host;
    }
    case sizeof(TypeEnvoiHostServeur108): {
        const auto forme = CorpsMessage::Decoder<TypeEnvoiHostServeur108>(corps);
        TypeEnvoiHostServeur host = ChampsCommuns(forme);
        host.VersionBase = VersionSansNom(forme.VersionBase);
        return host;
    }
    // Unlike LireClient, an unknown size raises nothing here. EstFormeServeur accepts exactly the
    // five sizes above, so it tells an empty result from a refused one.
    default: return {};
    }
}
