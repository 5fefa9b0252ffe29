/*
 * Decodes and encodes the bytes of "Client.cfg" without touching disk. Lire walks the layout with
 * one TLecteurClientCfg that holds the read position and writes any cut or corruption, with its
 * offset, into the TypeContenuClientCfg being filled. Each field is stored as soon as it is whole,
 * so a fault leaves the fields before it set and the later ones empty. Ecrire always produces the
 * new layout, and its version word 0 of 20 is read back as new. Records of the older layout are
 * widened into TypeServeursIP as they are read.
 */
#include "Relais/ServeursIP/FichierClientCfg.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <QtEndian>

namespace {

// The file read field by field; a field whose bytes are not all there ends
// the read as a cut file.
class TLecteurClientCfg {
public:
    TLecteurClientCfg(QByteArrayView octets, TypeContenuClientCfg& contenu) : FOctets(octets), FContenu(contenu) {}

    // The next `taille` bytes, or none (the file is cut).
    std::optional<QByteArrayView> Prendre(qsizetype taille, const char* champ) {
        // FPosition never passes the size, so this difference is the bytes left and is never
        // negative. On failure the position stays where the field began.
        if (FOctets.size() - FPosition < taille) {
            Arreter(TypeContenuClientCfg::Coupe,
                    QStringLiteral("fichier coupé dans %1 (octet %2, %3 octets attendus, %4 restants)")
                        .arg(QLatin1StringView(champ))
                        .arg(FPosition)
                        .arg(taille)
                        .arg(FOctets.size() - FPosition));
            return std::nullopt;
        }
        // Only the position moves: the view returned points into the caller's bytes, which must
        // outlive it.
        const QByteArrayView champOctets = FOctets.sliced(FPosition, taille);
        FPosition += taille;
        return champOctets;
    }
    // A port text of the layout; none when cut or longer than its capacity.
    std::optional<QString> Port(bool ancien, const char* champ);
    // Sets the state to Corrompu with `debut`, which callers pass as the offset where the faulty
    // field began, not the current position.
    void Corrompu(const QString& raison, qsizetype debut) {
        Arreter(TypeContenuClientCfg::Corrompu, QStringLiteral("%1 (octet %2)").arg(raison).arg(debut));
    }
    qsizetype Position() const { return FPosition; }
    qsizetype Restants() const { return FOctets.size() - FPosition; }

private:
    // A later call overwrites an earlier state and reason. Lire returns at the first fault, so
    // only one is recorded.
    void Arreter(TypeContenuClientCfg::TypeEtat etat, const QString& raison) {
        FContenu.Etat = etat;
        FContenu.Raison = raison;
    }

    QByteArrayView FOctets;
    TypeContenuClientCfg& FContenu;
    qsizetype FPosition = 0;
};

template <class T>
T EntierCfg(QByteArrayView octets) {
    return qFromLittleEndian<T>(octets.data());
}

// A text of the layout's port form; none when its count exceeds its capacity.
std::optional<QString> TextePortCfg(QByteArrayView octets, bool ancien) {
    // Both branches decode the same number of bytes that Port took for the layout.
    if (ancien) {
        const auto texte = DecoderEnregistrement<TypeChaineCourte255Ansi>(octets);
        return texte.ToString();
    }
    const auto texte = DecoderEnregistrement<TypeChaineCourte255>(octets);
    // A count above the capacity cannot be turned into text, so the caller reports it as corrupt.
    if (texte.FLongueur > TypeChaineCourte255::Capacite) return std::nullopt;
    return texte.ToString();
}

std::optional<QString> TLecteurClientCfg::Port(bool ancien, const char* champ) {
    const qsizetype debut = FPosition;
    // 'debut' is kept so a too-long text is reported at the start of its field, not after it.
    const auto octets = Prendre(ancien ? TypeChaineCourte255Ansi::Taille : TypeChaineCourte255::Taille, champ);
    if (!octets) return std::nullopt;
    std::optional<QString> texte = TextePortCfg(*octets, ancien);
    if (!texte) Corrompu(QStringLiteral("%1 trop long").arg(QLatin1StringView(champ)), debut);
    return texte;
}

template <class Chaine>
bool BorneCfg(const Chaine& chaine) {
    return chaine.FLongueur <= Chaine::Capacite;
}

// A record of the layout; none when a field holds what it cannot hold.
std::optional<TypeServeursIP> ServeurCfg(QByteArrayView octets, bool ancien) {
    try {
        if (!ancien) {
            const auto serveur = DecoderEnregistrement<TypeServeursIP>(octets);
            // Any one of the three texts over its capacity rejects the whole record, and Lire then
            // reports it as corrupt.
            if (!BorneCfg(serveur.NomMachine) || !BorneCfg(serveur.NomPort) || !BorneCfg(serveur.Designation))
                return std::nullopt;
            return serveur;
        }
        const auto ancienServeur = DecoderEnregistrement<TypeServeursIPAncien>(octets);
        if (!BorneCfg(ancienServeur.NomMachine) || !BorneCfg(ancienServeur.NomPort) || !BorneCfg(ancienServeur.Designation))
            return std::nullopt;
        TypeServeursIP serveur;
        serveur.HorsEtablissement = ancienServeur.HorsEtablissement;
        serveur.NumeroEtablissement = ancienServeur.NumeroEtablissement;
        // The single-byte texts go through QString into the wider text types of the new record.
        serveur.NomMachine = TypeChaineCourte60(ancienServeur.NomMachine.ToString());
        serveur.NomPort = TypeChaineCourte32(ancienServeur.NomPort.ToString());
        serveur.Designation = TypeChaineCourte50(ancienServeur.Designation.ToString());
        return serveur;
    } catch (const Exception&) {
        // A Boolean other than 0 and 1.
        return std::nullopt;
    }
}

template <class T>
void AjouterEntierCfg(QByteArray& octets, T valeur) {
    char brut[sizeof(T)];
    // Writes the value into the local buffer in little-endian order, whatever the host's order.
    qToLittleEndian(valeur, brut);
    octets.append(brut, sizeof(T));
}

}  // namespace

// Each early return keeps what was set before it. A file with only the marker and 30 version bytes
// is left Coupe with no fields set.
TypeContenuClientCfg FichierClientCfg::Lire(QByteArrayView octets) {
    TypeContenuClientCfg contenu;
    TLecteurClientCfg lecteur(octets, contenu);
    const auto marqueur = lecteur.Prendre(2, "le marqueur");
    // A missing or different marker gives Ignore with no reason, and the caller neither applies
    // nor sets aside anything.
    if (!marqueur || EntierCfg<qint16>(*marqueur) != kMarqueur) {
        contenu.Etat = TypeContenuClientCfg::Ignore;
        return contenu;
    }
    // Set before the fields are read, so Complet survives only when no later Prendre or Corrompu
    // overrides it.
    contenu.Etat = TypeContenuClientCfg::Complet;
    const auto version = lecteur.Prendre(64, "la version");
    if (!version) return contenu;
    // The low byte of word 0 decides: a shorter version that is a prefix of
    // the other is the smaller.
    contenu.AncienFormat = quint8(version->at(0)) < kPremiereVersionUnicode;
    // The window byte follows the 64 version bytes, whatever the layout.
    const auto octet = lecteur.Prendre(1, "l'octet de la fenêtre");
    if (!octet) return contenu;
    contenu.OctetFenetre = quint8(octet->at(0));
    contenu.PortUdpServeur = lecteur.Port(contenu.AncienFormat, "le port UDP");
    if (!contenu.PortUdpServeur) return contenu;
    const auto mode = lecteur.Prendre(2, "le mode de connexion");
    if (!mode) return contenu;
    // Only the low byte of the 2-byte mode word is kept, matching the 0x7F mask Ecrire applies.
    contenu.ModeConnexion = quint8(mode->at(0));
    contenu.PortTcpLocal = lecteur.Port(contenu.AncienFormat, "le port TCP local");
    if (!contenu.PortTcpLocal) return contenu;

    // Set before the count is read: even when the count is cut, the caller replaces the list,
    // leaving it empty.
    contenu.ListeLue = true;
    const auto nombreOctets = lecteur.Prendre(4, "le nombre de serveurs");
    if (!nombreOctets) return contenu;
    const quint32 nombre = EntierCfg<quint32>(*nombreOctets);
    const qsizetype tailleServeur = contenu.AncienFormat ? qsizetype(sizeof(TypeServeursIPAncien))
                                                          : qsizetype(sizeof(TypeServeursIP));
    // Never more records than the bytes left hold: the count is not trusted.
    const quint32 entiers = quint32(qMin<qsizetype>(lecteur.Restants() / tailleServeur, nombre));
    for (quint32 i = 0; i < entiers; ++i) {
        const qsizetype debut = lecteur.Position();
        // The dereference cannot fail because 'entiers' never exceeds the records the remaining
        // bytes hold.
        const auto serveur = ServeurCfg(*lecteur.Prendre(tailleServeur, "un serveur"), contenu.AncienFormat);
        if (!serveur) {
            lecteur.Corrompu(QStringLiteral("serveur %1 invalide").arg(i + 1), debut);
            return contenu;
        }
        contenu.Serveurs << *serveur;
    }
    // Example: a count of 5 with 600 bytes left in the new layout gives 2 records, and this extra
    // Prendre then fails, marking the file Coupe.
    if (entiers < nombre) lecteur.Prendre(tailleServeur, "un serveur");
    return contenu;
}

QByteArray FichierClientCfg::Ecrire(quint8 octetFenetre, const QString& portUdpServeur, quint8 modeConnexion,
                                    const QString& portTcpLocal, const QList<TypeServeursIP>& serveurs,
                                    qint32 codeEnTete) {
    QByteArray octets;
    // Sized for the new layout, the only one written: 1097 header bytes plus 300 per record.
    octets.reserve(kTailleEntete + serveurs.size() * qsizetype(sizeof(TypeServeursIP)));
    AjouterEntierCfg<qint16>(octets, kMarqueur);
    // The remaining 27 words are zero. The low byte of word 0 is 20, at least
    // kPremiereVersionUnicode, so Lire reads the file back in the new layout.
    quint16 version[32] = {20, 0, 1, 11, quint16(codeEnTete & 0x7F)};
    for (quint16 mot : version) AjouterEntierCfg<quint16>(octets, mot);
    octets.append(char(octetFenetre));
    octets.append(EncoderEnregistrement(TypeChaineCourte255(portUdpServeur)));
    // The mode goes in a 16-bit word with only its 7 low bits, which Lire reads back as the low
    // byte.
    AjouterEntierCfg<quint16>(octets, quint16(modeConnexion & 0x7F));
    octets.append(EncoderEnregistrement(TypeChaineCourte255(portTcpLocal)));
    AjouterEntierCfg<quint32>(octets, quint32(serveurs.size()));
    for (const TypeServeursIP& serveur : serveurs) octets.append(EncoderEnregistrement(serveur));
    return octets;
}
