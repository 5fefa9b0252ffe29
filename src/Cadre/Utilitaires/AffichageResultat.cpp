#include "Cadre/Utilitaires/AffichageResultat.h"

#include "Objets/Services/JournauxEvenements.h"

namespace {

TAfficheurMessage& Afficheur() {
    static TAfficheurMessage afficheur;
    return afficheur;
}

constexpr qint32 kTypeErreur = 0;
constexpr qint32 kTypeTitre = 3;
constexpr qint32 kBoutonsOk = 8;

}  // namespace

TAfficheurMessage InstallerAfficheurMessage(TAfficheurMessage afficheur) {
    return std::exchange(Afficheur(), std::move(afficheur));
}

QString TexteResultat(IResultat* resultat) {
    QString texte = resultat->GetMessage();
    const TableauResultats detail = resultat->GetTousLesResultats();
    if (detail.isEmpty()) return texte;
    texte += QStringLiteral("\r\n\r\n") + AffichageResultat_RS_Detail.Texte() + QStringLiteral("\r\n");
    for (const Ref<IResultat>& sousResultat : detail) texte += QStringLiteral("\r\n") + sousResultat->GetMessage();
    return texte;
}

qint32 AfficherMessage(const QString& texte, const QString& titre, qint32 typeMessage, qint32 boutons) {
    if (const TAfficheurMessage& afficheur = Afficheur()) return afficheur(texte, titre, typeMessage, boutons);
    const bool erreur = typeMessage == kTypeErreur;
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(
            QStringLiteral("Divers"),
            erreur ? I_JournalEvenements_RS_PrioriteErreur.Texte() : I_JournalEvenements_RS_PrioriteInfo.Texte(), titre,
            texte, 1);
    return erreur ? 6 : 1;
}

qint32 AfficherResultat(IResultat* resultat, const QString& titre, bool ignorerAnnulation) {
    if (ignorerAnnulation && resultat->EstAnnulation()) return 1;
    return AfficherMessage(TexteResultat(resultat), titre, resultat->EstErreur() ? kTypeErreur : kTypeTitre,
                           kBoutonsOk);
}
