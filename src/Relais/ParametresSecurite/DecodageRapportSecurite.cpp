/*
 * Parses the security report text into display rows. DecoderRapportSecurite first splits the text
 * into named sections, keeping the saturation and black-list sections and the identified-machine
 * text as is. DecoderSaturations then reads one date and time per item, and DecoderPostesConnectes
 * reads six items per record. Each field goes through the strict readers NombreRapport,
 * HeureRapport and DateHeureRapport, and a record any of them refuses lands in Rejets as text
 * rather than stopping the parse. The two address helpers turn a decoded record's octets back into
 * text or a sortable number.
 */
#include "Relais/ParametresSecurite/DecodageRapportSecurite.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Relais/Formats/HttpChaine.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <optional>

namespace {

// Items per black-list record: DecoderPostesConnectes groups by it, and PosteRapport indexes items
// 0 to 5.
constexpr int kItemsParPosteRapport = 6;

// The items of a section, each ended by ";" (the last may lack it).
QList<QStringView> ItemsSectionRapport(QStringView section) {
    if (section.isEmpty()) return {};
    QList<QStringView> items = section.split(u';');
    // Drops the empty piece after a closing ';': "a;b;" gives a and b, as does "a;b", while "a;;"
    // keeps a and one empty item.
    if (section.endsWith(u';')) items.removeLast();
    return items;
}

// Decimal digits only, at most `chiffresMax` of them (10 at most).
std::optional<qint64> NombreRapport(QStringView texte, int chiffresMax) {
    // The length cap keeps the value well within qint64, and only digits are accepted, so signs,
    // spaces and "007" with a cap of 2 are all refused.
    if (texte.isEmpty() || texte.size() > chiffresMax) return std::nullopt;
    qint64 valeur = 0;
    for (const QChar c : texte) {
        if (c < u'0' || c > u'9') return std::nullopt;
        valeur = valeur * 10 + (c.unicode() - u'0');
    }
    return valeur;
}

QString TexteItemsRapport(const QList<QStringView>& items) {
    QString texte;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) texte += u';';
        texte += items[i];
    }
    return texte;
}

// "hh:mm:ss", the long time format.
std::optional<QTime> HeureRapport(QStringView texte) {
    const QList<QStringView> parties = texte.split(u':');
    if (parties.size() != 3) return std::nullopt;
    const std::optional<qint64> h = NombreRapport(parties[0], 2), m = NombreRapport(parties[1], 2),
                                s = NombreRapport(parties[2], 2);
    // One-digit parts are allowed, so "9:5:30" reads as 9, 5 and 30; "24:00:00" fails
    // QTime::isValid.
    if (!h || !m || !s || !QTime::isValid(int(*h), int(*m), int(*s))) return std::nullopt;
    return QTime(int(*h), int(*m), int(*s));
}

// "dd/mm/yyyy hh:mm:ss", the short date and long time formats.
std::optional<TDateTime> DateHeureRapport(QStringView texte) {
    const qsizetype blanc = texte.indexOf(u' ');
    // The date is what comes before the first space, and the time is everything after it.
    if (blanc < 0) return std::nullopt;
    const QList<QStringView> parties = texte.left(blanc).split(u'/');
    const std::optional<QTime> heure = HeureRapport(texte.mid(blanc + 1));
    if (parties.size() != 3 || !heure) return std::nullopt;
    const std::optional<qint64> j = NombreRapport(parties[0], 2), m = NombreRapport(parties[1], 2),
                                a = NombreRapport(parties[2], 4);
    // The year has at most four digits and is at least 1, and a day that does not exist in its
    // month and year fails QDate::isValid; the fields are taken as UTC and passed to
    // DateHeureLocale.
    if (!j || !m || !a || *a < 1 || !QDate::isValid(int(*a), int(*m), int(*j))) return std::nullopt;
    return DateHeureLocale(QDateTime(QDate(int(*a), int(*m), int(*j)), *heure, Qt::UTC));
}

std::optional<TypePointeurAffichageIPPosteConnecte> PosteRapport(const QList<QStringView>& items) {
    TypePointeurAffichageIPPosteConnecte poste;
    // Any state text other than the black-listed one reads as not black-listed rather than
    // rejecting the record.
    poste.EnBlackListe = items[0] == BlackListageClientServeur_RS_EnBlackListe.Texte();
    quint8 octets[4];
    if (!TIPAddress::Parse(items[1].toString(), octets[0], octets[1], octets[2], octets[3])) return std::nullopt;
    poste.IP_1 = octets[0];
    poste.IP_2 = octets[1];
    poste.IP_3 = octets[2];
    poste.IP_4 = octets[3];
    poste.IdentifiantMachine = items[2].toString();
    const std::optional<QTime> heure = HeureRapport(items[3]);
    if (!heure) return std::nullopt;
    // Stored as a fraction: the time's milliseconds since midnight divided by
    // kMillisecondesParJour.
    poste.Heure = double(heure->msecsSinceStartOfDay()) / kMillisecondesParJour;
    const std::optional<qint64> nombre = NombreRapport(items[4], 10);
    // Ten digits can exceed 32 bits, as 9999999999 does, so a count over UINT32_MAX rejects the
    // record instead of wrapping.
    if (!nombre || *nombre > qint64(UINT32_MAX)) return std::nullopt;
    poste.NombreSuspension = quint32(*nombre);
    poste.PointBlackList = items[5].toString();
    return poste;
}

void DecoderPostesConnectes(QStringView section, TypeRapportSecurite& rapport) {
    const QList<QStringView> items = ItemsSectionRapport(section);
    // Groups are fixed at six from the start and do not resync after a bad one: 14 items give
    // records 0-5 and 6-11, then items 12 and 13 as one rejected text "x;y".
    for (qsizetype debut = 0; debut < items.size(); debut += kItemsParPosteRapport) {
        const QList<QStringView> poste = items.mid(debut, kItemsParPosteRapport);
        const std::optional<TypePointeurAffichageIPPosteConnecte> lu =
            poste.size() == kItemsParPosteRapport ? PosteRapport(poste) : std::nullopt;
        if (lu)
            rapport.PostesConnectes.append(*lu);
        else
            rapport.Rejets.append(TexteItemsRapport(poste));
    }
}

void DecoderSaturations(QStringView section, TypeRapportSecurite& rapport) {
    for (const QStringView item : ItemsSectionRapport(section)) {
        if (const std::optional<TDateTime> date = DateHeureRapport(item))
            rapport.Saturations.append(TypePointeurAffichageDateHeureSaturation{*date});
        else
            rapport.Rejets.append(item.toString());
    }
}

}  // namespace

TypeRapportSecurite DecoderRapportSecurite(const QString& texte) {
    TypeRapportSecurite rapport;
    QString reste = texte, saturations, postes;
    const QString separateur = QStringLiteral("?");
    // A section named twice keeps its last value; unknown names are passed over.
    while (!reste.isEmpty()) {
        const QString nom = _THttpChaine::DecodageInformation(reste, separateur);
        QString valeur = _THttpChaine::DecodageInformation(reste, separateur);
        if (nom == u"DateHeureSaturation")
            saturations = std::move(valeur);
        else if (nom == u"IPPosteConnecte")
            postes = std::move(valeur);
        else if (nom == u"PosteConnecteIdentifie")
            rapport.PostesIdentifies = std::move(valeur);
    }
    // Saturations are decoded first, so their rejects come before the black-list ones in Rejets; a
    // missing section stays empty and adds nothing.
    DecoderSaturations(saturations, rapport);
    DecoderPostesConnectes(postes, rapport);
    return rapport;
}

QString AdressePosteConnecte(const TypePointeurAffichageIPPosteConnecte& poste) {
    return QStringLiteral("%1.%2.%3.%4").arg(poste.IP_1).arg(poste.IP_2).arg(poste.IP_3).arg(poste.IP_4);
}

quint32 ValeurAdressePosteConnecte(const TypePointeurAffichageIPPosteConnecte& poste) {
    // Each field is a quint32, so only its low byte is kept: octets 1, 2, 3 and 4 give 0x01020304,
    // that is 16909060.
    return (poste.IP_1 & 0xFF) << 24 | (poste.IP_2 & 0xFF) << 16 | (poste.IP_3 & 0xFF) << 8 | (poste.IP_4 & 0xFF);
}
