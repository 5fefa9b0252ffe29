// What the connected-users list shows of a row, and the table it reads:
// the cell texts by kind of peer, the transfer bar, the durations, the
// disconnection question, and the fill from the server component.

#include "EssaiUtilisateursConnectes.h"

#include "RelaisIhm/UtilisateursConnectes/AffichageListeUtilisateurConnecte.h"
#include "RelaisIhm/UtilisateursConnectes/TextesUtilisateurConnecte.h"

#include "Relais/Identite/InformationApplicationZEB.h"
#include "ServiceEnPlace.h"

namespace {

// The application named "ZEB".
struct TInformationUtilisateursEssai : TInformationApplication {
    // The application name set here is the one the HTTP server row's expected text "ZEB.net" in
    // the first test is built on.
    TInformationUtilisateursEssai()
        : TInformationApplication(QStringLiteral("ZEB"), TypeVersion::Creer({20, 0, 1, 11}, QStringLiteral("ZEB"))) {
        FNom = QStringLiteral("ZEB");
    }
};

// A row's link: a UDP presence or a TCP connection.
constexpr bool kPresence = true, kConnexion = false;

// Builds a logged-in client-style row that tests then alter field by field: by default a TCP
// connection with modification rights, identity "DUPONT Marie", base "Collège" and a published
// base.
TypeAffUtilisateurConnecte LigneTexte(TypeGenreProcess genre, bool present = kConnexion,
                                      TypeStatutConnection statut = AutoriseModif) {
    TypeAffUtilisateurConnecte ligne;
    // The row is its own parent with id 4, so passing 4 as the program's own connection to
    // PeutEtreDeconnecte below makes it refuse this row.
    ligne.IdentConnexion = ligne.IdentConnexionParent = 4;
    ligne.GenreClient = genre;
    ligne.Present = present;
    ligne.Statut = statut;
    ligne.StrIdentite = QStringLiteral("DUPONT Marie");
    ligne.StrBase = QStringLiteral("Collège");
    ligne.GenreBaseDemandee = BDV_Publiee;
    return ligne;
}

}  // namespace

// One table of rows checked against the three cell texts; the user's name, the base and the mode
// change with the kind of peer, its link and the kind of base asked for.
TEST(TextesUtilisateurConnecte, NomBaseEtModeSelonLePair) {
    const Ref<TInformationUtilisateursEssai> information = CreerRef<TInformationUtilisateursEssai>();
    // The test's application information stays registered as the IInformationApplication service
    // while this object lives, which is the whole test.
    const TServiceEnPlace informationEnPlace(IInformationApplication::IID, information.get());
    struct Cas {
        const char* Nom;
        TypeAffUtilisateurConnecte Ligne;
        qsizetype Enfants;
        QString NomUtil, Base, Mode;
    };
    // With identity and base both empty, both cells are expected to read "Non disponible", and
    // user kind 7 is expected to give an empty mode.
    TypeAffUtilisateurConnecte sansIdentite = LigneTexte(GP_Client);
    sansIdentite.StrIdentite.clear();
    sansIdentite.StrBase.clear();
    sansIdentite.GenreUtilisateur = 7;
    TypeAffUtilisateurConnecte balise = LigneTexte(GP_Client);
    // Markup in the identity is expected back exactly as typed, with no escaping and no rendering.
    balise.StrIdentite = QStringLiteral("<b>A</b> & &B");
    balise.GenreUtilisateur = 2;
    // Same row with only the kind of base changed and user kind 1, which expects "Enseignant"; the
    // base name gets a prefix by kind, for example "Archive du Collège".
    auto base = [](TypeBaseDemandeeVue genre) {
        TypeAffUtilisateurConnecte l = LigneTexte(GP_Client);
        l.GenreBaseDemandee = genre;
        l.GenreUtilisateur = 1;
        return l;
    };
    const Cas cas[] = {
        {"utilisateur", LigneTexte(GP_Client), 0, QStringLiteral("DUPONT Marie"), QStringLiteral("Collège"),
         QStringLiteral("Administratif")},
        {"identité et base vides", sansIdentite, 0, QStringLiteral("Non disponible"), QStringLiteral("Non disponible"),
         QString()},
        {"texte brut", balise, 0, QStringLiteral("<b>A</b> & &B"), QStringLiteral("Collège"),
         QStringLiteral("Vie scolaire")},
        {"année précédente", base(BDV_AnneePrecedente), 0, QStringLiteral("DUPONT Marie"),
         QStringLiteral("Année Collège"), QStringLiteral("Enseignant")},
        {"archive", base(BDV_Archive), 0, QStringLiteral("DUPONT Marie"), QStringLiteral("Archive du Collège"),
         QStringLiteral("Enseignant")},
        {"sauvegarde", base(BDV_Sauvegarde), 0, QStringLiteral("DUPONT Marie"),
         QStringLiteral("Sauvegarde du Collège"), QStringLiteral("Enseignant")},
        {"relais sans connexion", LigneTexte(GP_Razide), 0, QStringLiteral("Razide (aucune connexion)"),
         QStringLiteral("-"), QStringLiteral("-")},
        {"relais, une connexion", LigneTexte(GP_Razide), 1, QStringLiteral("Razide (1 connexion)"), QStringLiteral("-"),
         QStringLiteral("-")},
        {"relais, trois connexions", LigneTexte(GP_Razide), 3, QStringLiteral("Razide (3 connexions)"),
         QStringLiteral("-"), QStringLiteral("-")},
        {"serveur HTTP", LigneTexte(GP_ServeurHttp), 0, QStringLiteral("ZEB.net"), QStringLiteral("Collège"),
         QStringLiteral("-")},
        {"client présent", LigneTexte(GP_Client, kPresence), 0, QStringLiteral("DUPONT Marie"), QStringLiteral("-"),
         QStringLiteral("-")},
    };
    // SCOPED_TRACE puts the case's name on any failure inside the loop.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The child count only shows on a relay row: 0 reads "aucune connexion", 1 the singular
        // and 3 the plural.
        EXPECT_EQ(TexteNomUtilisateur(c.Ligne, c.Enfants), c.NomUtil);
        EXPECT_EQ(TexteBase(c.Ligne), c.Base);
        EXPECT_EQ(TexteMode(c.Ligne), c.Mode);
    }
}

// Each row gives either a text or a transfer bar, and for a bar a width filled out of 160 pixels;
// the server's exclusive flag picks among the connected texts.
TEST(TextesUtilisateurConnecte, EtatDeLaConnexion) {
    struct Cas {
        const char* Nom;
        TypeAffUtilisateurConnecte Ligne;
        bool ModeExclusifServeur;
        QString Texte;  // empty: the bar
        int Rempli;     // of 160 pixels
    };
    TypeAffUtilisateurConnecte envoi = LigneTexte(GP_Client);
    // 1 MiB received of 4 MiB is a quarter, so 160 × 1 / 4 gives the 40 filled pixels expected
    // below.
    envoi.TailleRecu = 1 << 20;
    envoi.TailleTotale = 4 << 20;
    TypeAffUtilisateurConnecte debutEnvoi = envoi;
    // With nothing received yet the row still expects a bar, only with 0 pixels filled.
    debutEnvoi.TailleRecu = 0;
    TypeAffUtilisateurConnecte envoiNonLogue = envoi;
    // Before login the same transfer is expected to give the text "Connexion en cours" instead of
    // the bar.
    envoiNonLogue.Statut = NonAutorise;
    TypeAffUtilisateurConnecte exclusif = LigneTexte(GP_Client);
    exclusif.ModeExclusif = true;
    // A client with modification rights reads "En consultation temporaire" when the server is
    // exclusive but the row is not, and "Connecté en modification" when the server is not.
    const Cas cas[] = {
        {"client présent", LigneTexte(GP_Client, kPresence), false, QStringLiteral("Choix d'une base"), 0},
        {"relais", LigneTexte(GP_Razide), true, QStringLiteral("Connecté"), 0},
        {"serveur HTTP", LigneTexte(GP_ServeurHttp), false, QStringLiteral("Connecté"), 0},
        {"un quart de la base", envoi, false, {}, 40},
        {"envoi commencé", debutEnvoi, false, {}, 0},
        {"envoi avant login", envoiNonLogue, false, QStringLiteral("Connexion en cours"), 0},
        {"mode exclusif", exclusif, true, QStringLiteral("Connecté en mode exclusif"), 0},
        {"consultation temporaire", LigneTexte(GP_Client), true, QStringLiteral("En consultation temporaire"), 0},
        {"consultation", LigneTexte(GP_Client, kConnexion, AutoriseConsult), true, QStringLiteral("Connecté en consultation"),
         0},
        {"modification", LigneTexte(GP_Client), false, QStringLiteral("Connecté en modification"), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TEtatConnexionAffiche etat = EtatConnexion(c.Ligne, c.ModeExclusifServeur);
        // A bar is expected exactly when the expected text is empty.
        EXPECT_EQ(etat.Barre, c.Texte.isEmpty());
        EXPECT_EQ(etat.Texte, c.Texte);
        // States shown as text are expected to fill 0 pixels.
        EXPECT_EQ(LargeurRemplie(etat, 160), c.Rempli);
    }
}

// Now is 25 April 10:00. From 24 April 08:00 that is 26 h, so "1 jour" then "02:00:00" with no
// separator; under a day only the clock shows.
TEST(TextesUtilisateurConnecte, DureeEnJoursPuisHeure) {
    const TDateTime maintenant = DateHeureLocale(QDateTime(QDate(2012, 4, 25), QTime(10, 0)));
    struct Cas {
        const char* Nom;
        QDateTime Connexion;
        TypeStatutConnection Statut;
        QString Texte;
    };
    const Cas cas[] = {
        {"un jour et deux heures", QDateTime(QDate(2012, 4, 24), QTime(8, 0)), AutoriseModif,
         QStringLiteral("1 jour02:00:00")},
        {"trois jours", QDateTime(QDate(2012, 4, 22), QTime(9, 30, 15)), AutoriseConsult,
         QStringLiteral("3 jours00:29:45")},
        {"moins d'un jour", QDateTime(QDate(2012, 4, 25), QTime(9, 25)), AutoriseModif, QStringLiteral("00:35:00")},
        {"pas encore logué", QDateTime(QDate(2012, 4, 25), QTime(9, 25)), NonAutorise, QString()},
        {"heure inconnue", QDateTime(), AutoriseModif, QStringLiteral("-")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeAffUtilisateurConnecte ligne = LigneTexte(GP_Client, kConnexion, c.Statut);
        // An invalid connection time is stored as TDateTime(0), and that case expects "-".
        ligne.HeureConnexion = c.Connexion.isValid() ? DateHeureLocale(c.Connexion) : TDateTime(0);
        EXPECT_EQ(TexteDuree(ligne, maintenant), c.Texte);
    }
}

// The question by selection: one row named by its kind, several rows, rows that cannot be
// disconnected and no selection.
TEST(TextesUtilisateurConnecte, QuestionDeDeconnexion) {
    struct Cas {
        const char* Nom;
        QList<TLigneADeconnecter> Selection;
        QString Question;
    };
    // The last field false makes a row not disconnectable, as the "non déconnectable" case shows;
    // the name is quoted as given, markup included.
    const TLigneADeconnecter utilisateur{3, GP_Client, QStringLiteral("<i>Dupont</i> & Cie"), true};
    const Cas cas[] = {
        {"un utilisateur",
         {utilisateur},
         QStringLiteral("Voulez-vous vraiment déconnecter l'utilisateur '<i>Dupont</i> & Cie' ?")},
        {"serveur HTTP",
         {{4, GP_ServeurHttp, QStringLiteral("ZEB.net"), true}},
         QStringLiteral("Voulez-vous vraiment déconnecter le Serveur HTTP ?")},
        {"relais",
         {{5, GP_Razide, QStringLiteral("Razide"), true}},
         QStringLiteral("Voulez-vous vraiment déconnecter le Razide ?")},
        {"autre genre", {{6, GP_Serveur, QStringLiteral("X"), true}}, QString()},
        {"non déconnectable", {{7, GP_Client, QStringLiteral("X"), false}}, QString()},
        {"plusieurs",
         {utilisateur, {8, GP_Client, QStringLiteral("Y"), false}},
         QStringLiteral("Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?")},
        {"plusieurs, aucun déconnectable",
         {{7, GP_Client, QStringLiteral("X"), false}, {8, GP_Client, {}, false}},
         QString()},
        {"aucun", {}, QString()},
    };
    // Any case that expects an empty question means no question is asked.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(QuestionDeconnexion(c.Selection), c.Question);
    }
    // Only logged TCP peers other than the program's own connection, in mode 1.
    EXPECT_TRUE(PeutEtreDeconnecte(LigneTexte(GP_Client), 1, 0));
    EXPECT_FALSE(PeutEtreDeconnecte(LigneTexte(GP_Client), 0, 0));
    // The row's own id from LigneTexte is 4, so giving 4 as the program's connection refuses it.
    EXPECT_FALSE(PeutEtreDeconnecte(LigneTexte(GP_Client), 1, 4));
    EXPECT_FALSE(PeutEtreDeconnecte(LigneTexte(GP_Client, kPresence), 1, 0));
    // DemandeModif is expected to be refused even on a TCP client.
    EXPECT_FALSE(PeutEtreDeconnecte(LigneTexte(GP_Client, kConnexion, DemandeModif), 1, 0));
}

using RemplissageUtilisateursConnectes = EssaiUtilisateursConnectes;

// Connected then present peers; the machine text by host name or address,
// cut before its port under a relay; the transfer from the emission bytes.
TEST_F(RemplissageUtilisateursConnectes, LignesDepuisLeServeur) {
    Ajouter(TPairUtilisateursEssai(2).Genre(GP_Razide).Identite(QString()).Host(QStringLiteral("relais")));
    Ajouter(TPairUtilisateursEssai(5).Parent(2).Identite(QStringLiteral("ENFANT")));
    Ajouter(TPairUtilisateursEssai(6).Parent(2).Identite(QStringLiteral("ENFANT2")).Host(QStringLiteral("cdi")));
    // Envoi takes the total then the received bytes; the row for 3 is checked against them at the
    // end of the loop.
    Ajouter(TPairUtilisateursEssai(3).Identite(QStringLiteral("MARTIN")).Envoi(4 << 20, 1 << 20));
    // A UDP presence with no identity, expected last with "-" for identity and base.
    Ajouter(TPairUtilisateursEssai(9).Present().Identite(QString()));
    // The server's exclusive flag is expected to be copied into the table.
    Serveur->TcpServeur().ModeExclusif = true;

    // The second argument false asks for every peer; the action at the end passes true for
    // connected peers only.
    const Ref<TActionUtilisateursConnectesServeur> action =
        CreerRef<TActionUtilisateursConnectesServeur>(VueRef(), false);
    TAffichageListeUtilisateurConnecte table;
    action->Remplir(table);
    EXPECT_TRUE(table.ModeExclusifServeur);
    struct Attendu {
        qint32 Ident;
        QString Poste, Identite, Base;
        qsizetype Enfants;
    };
    // Expected order: the relay, its children, the other connection, then the present peer; the
    // children expect the relay's count of 2.
    const Attendu attendus[] = {
        {2, QStringLiteral("relais : 50002"), QString(), QString(), 2},
        {5, QStringLiteral("10.0.0.5"), QStringLiteral("ENFANT"), QString(), 2},
        {6, QStringLiteral("cdi "), QStringLiteral("ENFANT2"), QString(), 2},
        {3, QStringLiteral("10.0.0.3:50003"), QStringLiteral("MARTIN"), QString(), 0},
        {9, QStringLiteral("10.0.0.9:50009"), QStringLiteral("-"), QStringLiteral("-"), 0},
    };
    ASSERT_EQ(table.NombreLignesAffichees(), qint32(std::size(attendus)));
    // Displayed rows are numbered from 1 to NombreLignesAffichees.
    for (qint32 rang = 1; rang <= table.NombreLignesAffichees(); ++rang) {
        SCOPED_TRACE(rang);
        quint32 numero;
        TypeAffUtilisateurConnecte ligne;
        ASSERT_TRUE(table.LireLigneAffichee(rang, numero, ligne));
        const Attendu& a = attendus[rang - 1];
        EXPECT_EQ(ligne.IdentConnexion, a.Ident);
        EXPECT_EQ(ligne.Poste, a.Poste);
        EXPECT_EQ(ligne.StrIdentite, a.Identite);
        EXPECT_EQ(ligne.StrBase, a.Base);
        EXPECT_EQ(table.Enfants(numero).size(), a.Enfants);
        if (a.Ident == 3) {
            EXPECT_EQ(ligne.TailleTotale, 4 << 20);
            EXPECT_EQ(ligne.TailleRecu, 1 << 20);
        }
    }
    quint32 numero;
    TypeAffUtilisateurConnecte ligne;
    // Row 6 is past the five rows, so reading it must fail.
    EXPECT_FALSE(table.LireLigneAffichee(6, numero, ligne));

    // Connected only: the present client is left out.
    const Ref<TActionUtilisateursConnectesServeur> connectes =
        CreerRef<TActionUtilisateursConnectesServeur>(VueRef(), true);
    connectes->Remplir(table);
    // The same table refilled holds 4 rows, so a fill replaces earlier rows rather than adding to
    // them.
    EXPECT_EQ(table.NombreLignesAffichees(), 4);
}
