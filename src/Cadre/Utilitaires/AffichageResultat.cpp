/*
 * Builds a result's display text with its detail lines and shows it in the message box.
 */
#include "Cadre/Utilitaires/AffichageResultat.h"

QString TexteResultat(IResultat* resultat) {
    QString texte = resultat->GetMessage();
    const TableauResultats detail = resultat->GetTousLesResultats();
    if (detail.isEmpty()) return texte;
    texte += QStringLiteral("\r\n\r\n") + AffichageResultat_RS_Detail.Texte() + QStringLiteral("\r\n");
    // For example, message "M" with sub-results "A" and "B" gives M, CRLF CRLF, "Détail :", CRLF,
    // then CRLF A and CRLF B.
    for (const Ref<IResultat>& sousResultat : detail) texte += QStringLiteral("\r\n") + sousResultat->GetMessage();
    return texte;
}

qint32 AfficherResultat(IResultat* resultat, const QString& titre, bool ignorerAnnulation) {
    if (ignorerAnnulation && resultat->EstAnnulation()) return kReponseValider;
    return AfficherMessage(TexteResultat(resultat), titre, resultat->EstErreur() ? BM_Information : BM_Erreur,
                           kBoutonFermer);
}
