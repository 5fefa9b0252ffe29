// The displays of the black-listing: the text the security control panel
// reads and the table of the connection report.

#include "Communication/ControleAcces/BlackListageClientServeur.h"

namespace {

QString Adresse(const TypeBlackListageCSIP& r) {
    return QStringLiteral("%1.%2.%3.%4").arg(r.IP_1).arg(r.IP_2).arg(r.IP_3).arg(r.IP_4);
}

// A peer's text inside the ";" columns of a report whose sections end at "?".
QString ChampTexte(QString texte) {
    // Each ";" or "?" becomes the replacement character, so a machine identifier such as "a;b"
    // cannot open an extra column or close a section early.
    for (QChar& c : texte)
        if (c == u';' || c == u'?') c = QChar::ReplacementCharacter;
    return texte;
}

}  // namespace

// Purges first, so idle records are gone and lapsed black-listings are lifted before they are
// shown. Each record, in the date index's order, gives six columns, each followed by the
// separator, the last one included.
QString TClassBlackListageClientServeur::ProduireChainePourAffichageBlackListIP() {
    PurgerBlackList();
    QString chaine;
    for (quint32 numero : FTableBlackListageCSIP.FParDate->ListeNumeros()) {
        const TypeBlackListageCSIP& r = FTableBlackListageCSIP.Donnees(numero);
        const QString colonnes[] = {
            r.EnBlacklist ? BlackListageClientServeur_RS_EnBlackListe.Texte()
                          : BlackListageClientServeur_RS_PasEnBlackListe.Texte(),
            Adresse(r),
            ChampTexte(Poste(r)),
            HeureEnChaine(r.DateDeDernierEvenement),
            QString::number(r.NombreEntreeEnBlackList),
            QString::number(r.PointBlackList),
        };
        for (const QString& colonne : colonnes) chaine += colonne + FSeparateurPourAffichage;
    }
    return chaine;
}

// Purges first like the plain text. The rows follow the date index's order under one header row;
// an empty table gives the header alone.
QString TClassBlackListageClientServeur::ProduireChainePourAffichageHTMLBlackListIP() {
    PurgerBlackList();
    QString chaine = QStringLiteral(
        "<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR align=center>"
        "<TD class=titre width=74px>Heure</TD><TD class=titre width=240px>IP</TD>"
        "<TD class=titre width=34px>Etat</TD><TD class=titre width=48px>Nb. sus.</TD>"
        "<TD class=titreborddroit width=48px>Points</TD></TR>");
    for (quint32 numero : FTableBlackListageCSIP.FParDate->ListeNumeros()) {
        const TypeBlackListageCSIP& r = FTableBlackListageCSIP.Donnees(numero);
        QString adresse = Adresse(r);
        // Only the post text is HTML-escaped: the address is built from numbers. A record with a
        // post shows "address - post".
        if (const QString poste = Poste(r); !poste.isEmpty()) adresse += QStringLiteral(" - ") + poste.toHtmlEscaped();
        chaine += QStringLiteral("<TR><TD class=contenubordgauche>") + HeureEnChaine(r.DateDeDernierEvenement) +
                  QStringLiteral("</TD><TD class=contenu>") + adresse + QStringLiteral("</TD>") +
                  (r.EnBlacklist ? QStringLiteral("<TD align=\"center\" bgcolor=\"#FF0000\" class=contenu>S</TD>")
                                 : QStringLiteral("<TD class=contenu>&nbsp;</TD>")) +
                  QStringLiteral("<TD align=\"center\" class=contenu>") + QString::number(r.NombreEntreeEnBlackList) +
                  QStringLiteral("</TD><TD align=\"center\" class=contenuborddroit>") +
                  QString::number(r.PointBlackList) + QStringLiteral("</TD></TR>");
    }
    return chaine + QStringLiteral("</TABLE>");
}
