#pragma once
// What the connected-users list shows of a row, without any widget: the
// cell texts, the state column's transfer bar, the disconnection rules, the
// confirmation question and the popup menu's caption. Identities, host and
// base names come from the network: they are returned as plain text, for
// plain-text drawing only.

#include "RelaisIhm/UtilisateursConnectes/AffichageListeUtilisateurConnecte.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QList>
#include <QString>

ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitreListe, u"Liste des utilisateurs connectés")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitreConnexion, u"Connexion")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitrePoste, u"Poste")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitreEtat, u"État")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitreBase, u"Base")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitreMode, u"Mode")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitreUtilisateur, u"Utilisateur")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, TitreDuree, u"Durée")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, RazideSansConnexion, u"Razide (aucune connexion)")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, RazideUneConnexion, u"Razide (1 connexion)")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, RazideConnexions_D, u"Razide (%d connexions)")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Razide, u"Razide")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, NonDisponible, u"Non disponible")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Annee_S, u"Année %s")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Archive_S, u"Archive du %s")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Sauvegarde_S, u"Sauvegarde du %s")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Administratif, u"Administratif")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Enseignant, u"Enseignant")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, VieScolaire, u"Vie scolaire")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, ChoixBase, u"Choix d'une base")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Connecte, u"Connecté")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, ConnecteExclusif, u"Connecté en mode exclusif")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, ConsultationTemporaire, u"En consultation temporaire")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Jours_D, u"%0:d jours")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, Jour_D, u"%0:d jour")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, HintVerrou,
                      u"L'état de la connexion de ce client empêche le passage en mode exclusif")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, QuestionUtilisateur, u"Voulez-vous vraiment déconnecter l'utilisateur")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, QuestionServeurHttp, u"Voulez-vous vraiment déconnecter le Serveur HTTP ?")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, QuestionRazide, u"Voulez-vous vraiment déconnecter le Razide ?")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, QuestionSelection,
                      u"Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, MenuDeconnecter, u"déconnecter ")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, MenuLe, u"le ")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, MenuUtilisateur, u"l'utilisateur ")
ORVO_CHAINE_RESSOURCE(UtilisateursConnectes, MenuSelection, u"déconnecter les utilisateurs sélectionnés")

// Who the row's peer is: the web server by the application's name + ".net",
// a relay, else the identity sent ("Non disponible" when empty).
QString TexteIdentite(const TypeAffUtilisateurConnecte& ligne);
// The "NomUtil" column: a relay row counts its connections.
QString TexteNomUtilisateur(const TypeAffUtilisateurConnecte& ligne, qsizetype nombreEnfants);
QString TexteBase(const TypeAffUtilisateurConnecte& ligne);
QString TexteMode(const TypeAffUtilisateurConnecte& ligne);

// The "EtatCnx" column: a transfer bar (Recu of Totale bytes sent) while a
// logged peer receives its base, else a text.
struct TEtatConnexionAffiche {
    bool Barre = false;
    qint64 Recu = 0, Totale = 0;
    QString Texte;
};
TEtatConnexionAffiche EtatConnexion(const TypeAffUtilisateurConnecte& ligne, bool modeExclusifServeur);
// The width of the bar's filled part in a cell that wide.
int LargeurRemplie(const TEtatConnexionAffiche& etat, int largeur);

// The "DureeCnx" column at that moment: whole days, then the elapsed time
// of day.
QString TexteDuree(const TypeAffUtilisateurConnecte& ligne, TDateTime maintenant);

// A row may be disconnected in that mode (1: disconnection allowed) by a
// program whose own connection has that ident.
bool PeutEtreDeconnecte(const TypeAffUtilisateurConnecte& ligne, qint32 modeDeconnexion, qint32 identPropre);

// A selected row as the disconnection takes it before asking: the idents
// are kept, since the table may be refilled before the question is answered
// and between two disconnections.
struct TLigneADeconnecter {
    qint32 Ident = 0;
    TypeGenreProcess Genre = GP_Inconnu;
    QString Identite;
    bool Deconnectable = false;
};
// The confirmation question; empty: nothing to ask nor to disconnect.
QString QuestionDeconnexion(const QList<TLigneADeconnecter>& selection);
// The popup menu's item for one selected row, or for several.
QString LibelleMenuDeconnexion(const TypeAffUtilisateurConnecte& ligne);
