/*
 * AutoriserSignalerPresence makes the rate decision from the current whole second and its count,
 * or, once limited, from the second the limitation began. The datagram that starts a limitation
 * calls EnregistrerSaturation, which files a ranked, locally dated event and trims the table to
 * the newest kNombreEvenementsGardes. Evenements reads that table newest first for both display
 * strings.
 */
#include "Communication/ControleAcces/LimitationDemandeDePresence.h"

#include "Objets/Calendrier/Calendrier.h"

namespace {

// Descending rank puts the latest saturation first; no two ranks are equal, since each comes from
// an increment of FNombreLimitations.
qint32 ComparerPlusRecentDAbord(const void*, const void* a, const void* b, qint32) {
    const quint64 ordreA = static_cast<const TypeEvenementLimitationDemandeDePresence*>(a)->Ordre;
    const quint64 ordreB = static_cast<const TypeEvenementLimitationDemandeDePresence*>(b)->Ordre;
    return ordreA > ordreB ? -1 : (ordreA < ordreB ? 1 : 0);
}

// Whole seconds of the monotonic clock; the clock never goes back.
qint64 Seconde(const IHorloge& horloge) { return horloge.Monotone() / 1000; }

}  // namespace

TXiEvenementLimitationDemandeDePresence::TXiEvenementLimitationDemandeDePresence() {
    FParHeure = CreerIndex(TFonctionComparaison{&ComparerPlusRecentDAbord, nullptr}, DeclModeIndex(true));
}

TClassLimitationDemandeDePresence::TClassLimitationDemandeDePresence(const IHorloge& horloge) : FHorloge(horloge) {}

bool TClassLimitationDemandeDePresence::AutoriserSignalerPresence() {
    const qint64 seconde = Seconde(FHorloge);
    if (FSignalerPresenceEnLimitation) {
        // Refused through the second that lies the delay past the start: with a delay of 10 and a
        // start at second 100, seconds 100 to 110 refuse and the first datagram of 111 passes.
        if (seconde - FSecondeDebutLimitation <= qint64(FDelaiLimitationPourLesDemandesDePresenceEnSecondes))
            return false;
        // The first datagram after the delay starts a fresh count.
        FSignalerPresenceEnLimitation = false;
        FSecondeCourantePourSignalerPresence = seconde;
        FNombreSignalerPresenceDansSecondeCourante = 0;
        return true;
    }
    // The first datagram of each new second resets the count and is not counted itself.
    if (seconde != FSecondeCourantePourSignalerPresence) {
        FSecondeCourantePourSignalerPresence = seconde;
        FNombreSignalerPresenceDansSecondeCourante = 0;
        return true;
    }
    // With a maximum of 5, one second handles the uncounted first datagram, counts 1 to 5, and
    // count 6, which also starts the limitation: seven pass before any refusal.
    if (++FNombreSignalerPresenceDansSecondeCourante <= FNombreSignalerPresenceParSecondeMaximum) return true;
    FSignalerPresenceEnLimitation = true;
    FSecondeDebutLimitation = seconde;
    EnregistrerSaturation();
    return true;
}

void TClassLimitationDemandeDePresence::EnregistrerSaturation() {
    TXiEvenementLimitationDemandeDePresence& table = FTableEvenementLimitationDemandeDePresence;
    TypeEvenementLimitationDemandeDePresence evenement;
    evenement.HeureEvenement = DateHeureLocale(FHorloge.Maintenant());
    evenement.Ordre = ++FNombreLimitations;
    table.Creer(evenement);
    // Ranks run from 1 for the newest to NombreArticles for the oldest: at the 21st saturation,
    // rank 21 holds Ordre 1 and is removed.
    while (table.NombreArticles() > quint32(kNombreEvenementsGardes))
        table.Supprimer(table.FParHeure->NumeroAuRang(table.FParHeure->NombreArticles()));
}

QList<TypeEvenementLimitationDemandeDePresence> TClassLimitationDemandeDePresence::Evenements() {
    QList<TypeEvenementLimitationDemandeDePresence> evenements;
    for (quint32 numero : FTableEvenementLimitationDemandeDePresence.FParHeure->ListeNumeros())
        evenements.append(FTableEvenementLimitationDemandeDePresence.Donnees(numero));
    return evenements;
}

QString TClassLimitationDemandeDePresence::ProduireChainePourAffichageEvenementLimitationDemandeDePresence() {
    QString chaine;
    for (const TypeEvenementLimitationDemandeDePresence& evenement : Evenements())
        chaine += DateHeureEnChaineCourte(evenement.HeureEvenement) + u';';
    return chaine;
}

QString TClassLimitationDemandeDePresence::ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence() {
    const QList<TypeEvenementLimitationDemandeDePresence> evenements = Evenements();
    if (evenements.isEmpty()) return {};
    QString chaine = QStringLiteral(
        "<BR><TABLE cellspacing=\"0\" cellpadding=\"0\" width=300px>"
        "<TR><TD COLSPAN=2 class=titreborddroit>Saturation du serveur sur le réseau local</TD></TR>");
    for (const TypeEvenementLimitationDemandeDePresence& evenement : evenements)
        chaine += QStringLiteral("<TR><TD class=contenubordgauche >") + DateEnChaine(evenement.HeureEvenement) +
                  QStringLiteral("</TD><TD class=contenuborddroit>") + HeureEnChaine(evenement.HeureEvenement) +
                  QStringLiteral("</TD></TR>");
    return chaine + QStringLiteral("</TABLE><BR>");
}
