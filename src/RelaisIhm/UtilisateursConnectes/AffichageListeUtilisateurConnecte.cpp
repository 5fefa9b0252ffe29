#include "RelaisIhm/UtilisateursConnectes/AffichageListeUtilisateurConnecte.h"

TAffichageListeUtilisateurConnecte::TAffichageListeUtilisateurConnecte() {
    FAffichage = CreerIndex(
        {QStringLiteral("!Protocole"), QStringLiteral("IdentConnexionParent"), QStringLiteral("IdentConnexion"),
         QStringLiteral("GenreUtilisateur"), QStringLiteral("StrIdentite")},
        DeclModeIndexFiltre(QStringLiteral("Affiche"), false));
    FRecherche = CreerIndex(false, {QStringLiteral("!Protocole"), QStringLiteral("IdentConnexionParent")});
}

quint32 TAffichageListeUtilisateurConnecte::Ajouter(TypeAffUtilisateurConnecte ligne) {
    ligne.Affiche = true;
    ligne.Deploye = true;
    return Creer(ligne);
}

bool TAffichageListeUtilisateurConnecte::LireLigneAffichee(qint32 rang, quint32& numero,
                                                           TypeAffUtilisateurConnecte& ligne) {
    numero = FAffichage->NumeroAuRang(rang);
    return numero != 0 && Lire(numero, ligne);
}

qint32 TAffichageListeUtilisateurConnecte::NombreLignesAffichees() { return FAffichage->NombreArticles(); }

QList<quint32> TAffichageListeUtilisateurConnecte::Enfants(quint32 numero) {
    TypeAffUtilisateurConnecte cle;
    if (!Lire(numero, cle) || cle.Protocole == UDP) return {};
    QList<quint32> enfants = FRecherche->ChercherNumeros(&cle);
    enfants.removeIf([&](quint32 n) { return !Donnees(n).EstEnfant(); });
    return enfants;
}

void TAffichageListeUtilisateurConnecte::SetDeploye(quint32 numero, bool valeur) {
    TypeAffUtilisateurConnecte ligne;
    if (!Lire(numero, ligne)) return;
    ligne.Deploye = valeur;
    Modifier(numero, ligne);
}

void TAffichageListeUtilisateurConnecte::SetAffiche(quint32 numero, bool valeur) {
    TypeAffUtilisateurConnecte ligne;
    if (!Lire(numero, ligne)) return;
    ligne.Affiche = valeur;
    Modifier(numero, ligne);
}
