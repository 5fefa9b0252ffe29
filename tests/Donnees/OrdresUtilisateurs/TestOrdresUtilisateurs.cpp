/*
 * Tests the network orders that create, modify and delete users, groups, server profiles and
 * assignments, and the command that fetches the user base from a peer. Reference byte vectors pin
 * the request and reply wire forms. Each change order is written, read back through the request
 * format and executed locally against the base of a registered test service, while a TEcouteur
 * subscribed to the four change registries records what listeners were told. Other tests feed
 * truncated, altered or out-of-range bytes to the readers and check the fuzz seeds against the
 * vectors. The fetch runs over a fake transport whose peer side swaps the registered service for
 * the length of the reply.
 */
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"

#include "Donnees/Interlocuteurs/FauxCommuniquant.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteursEssai.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Donnees/Utilisateurs/BaseEssaiUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"
#include "ServiceEnPlace.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using essai_ordres::TGestionnaireEssai;
using namespace essai_ordres;

namespace {

// Gives the eight little-endian bytes of a double, the form the profile vector expects for
// HeureActivation; Qt::Uninitialized is harmless because qToLittleEndian overwrites all eight
// bytes.
QByteArray Reel64(double valeur) {
    QByteArray octets(8, Qt::Uninitialized);
    qToLittleEndian(valeur, octets.data());
    return octets;
}

// Builds the header shared by every modification order: class name as binary text, a zero byte,
// then kind and ident as Int32. A deletion is this header alone, e.g.
// Tete("TORDREMODIFICATIONUTILISATEUR", 2, 5) is the whole user-deletion vector.
QByteArray Tete(const char* classe, qint32 genre, quint32 ident) {
    return TexteBinaire(classe) + Hexa("00") + Entier32(genre) + Entier32(qint32(ident));
}

// A scrambled login and password, fixed (scrambling draws at random).
constexpr char kLoginHexa[] =
    "D8A8BEDD72900B39B4487BDF1045158B33E0AE1426DE87485DC2D433EE9C2BFC02533EE406DFBFF51F92E79BF7C0D016A25799C581D4C530"
    "451DF23663CC71E0DE1E7FB3";
constexpr char kMotDePasseHexa[] = "B21C7B38554FF6EF7D4933816BA2C9A2B3FD0C067DBAAAE28E7C998A";

// Builds a user whose scrambled login and password are decoded from the fixed hex texts, so the
// vector can expect those same texts on the wire and the read-back test can compare them in hex.
TypeUtilisateur UtilisateurEssai(quint32 ident, const QString& nom) {
    TypeUtilisateur u;
    u.Ident = ident;
    u.NomUtilisateur = nom;
    u.LoginUtilisateur = HexaEnLoginCrypte(QLatin1String(kLoginHexa));
    u.MotDePasse = HexaEnMotDePasseCrypte(QLatin1String(kMotDePasseHexa));
    u.MDPModifiable = true;
    u.GenreUtilisateur = GU_Standard;
    u.Email = QStringLiteral("l@e.fr");
    return u;
}

// Builds a group whose fields map one-to-one onto the vector: GA_Modif as Int32, the two rights
// bytes as a count 2 followed by 0102, auto-disconnection as byte 01 and the delay 600 as Int32.
TypeGroupeUtilisateurs GroupeEssai(quint32 ident, const QString& nom) {
    TypeGroupeUtilisateurs g;
    g.Ident = ident;
    g.Nom = nom;
    g.Autorisations = GA_Modif;
    g.Droits = Hexa("0102");
    g.DeconnexionAuto = true;
    g.DelaiDeconnexion = 600;
    return g;
}

// Builds a profile with each field set, so the vector shows how every one goes on the wire. The
// name is written twice because PortTcpEcoute copies it, and the address goes out as its last four
// bytes and then the port, without the first two bytes.
TypeProfilServeur ProfilEssai(quint32 ident, const QString& nom) {
    TypeProfilServeur p;
    p.Ident = ident;
    p.Nom = nom;
    p.PortTcpEcoute = nom;  // unique, as the name
    p.BaseAssociee = QStringLiteral("Base");
    p.PosteHote = QStringLiteral("hote");
    const QByteArray adresse = Hexa("02001f90c0a8010a");  // family, port 8080, 192.168.1.10
    // Fills the first eight bytes of AdresseHote, the same eight bytes the read-back test later
    // inspects.
    std::memcpy(p.AdresseHote, adresse.constData(), size_t(adresse.size()));
    p.Charge = true;
    p.Iconifier = true;
    p.HeureActivation = 45000.5;
    return p;
}

// Creates an order of type T with no interlocutor, the given kind and ident and a copy of the
// article, owned through its TOrdreReseau base so it can be passed to Ecrire or Transmettre. R is
// deduced from the article.
template <class T, class R>
Possede<TOrdreReseau> Ordre(TypeGenreModif genre, quint32 ident, const R& article) {
    return Possede<TOrdreReseau>(Creer<T>(nullptr, genre, ident, article));
}

// What the registries were told, as "table kind ident" (a wrong table adds "!").
class TEcouteur {
public:
    // With a base, each note checks that the notifier passed that base's own table. With nullptr
    // there is nothing to compare, so "!" never appears.
    explicit TEcouteur(TBaseXiUtilisateurs* base = nullptr) : FBase(base) {}
    // Notes in call order, e.g. "Groupe 0 61" for the creation of group ident 61 on the expected
    // table.
    QStringList Journal;

    void Utilisateurs(TypeGenreModif genre, quint32 ident, TXiUtilisateur* table) {
        Noter("Utilisateur", genre, ident, table, FBase ? &FBase->Utilisateurs() : nullptr);
    }
    void Groupes(TypeGenreModif genre, quint32 ident, TXiGroupeUtilisateurs* table) {
        Noter("Groupe", genre, ident, table, FBase ? &FBase->Groupes() : nullptr);
    }
    void Profils(TypeGenreModif genre, quint32 ident, TXiProfilServeur* table) {
        Noter("Profil", genre, ident, table, FBase ? &FBase->Profils() : nullptr);
    }
    void Affectations(TypeGenreModif genre, quint32 ident, TXiAffectationUtilisateur* table) {
        Noter("Affectation", genre, ident, table, FBase ? &FBase->Affectations() : nullptr);
    }

    // Each registry entry is this object together with one of its methods, so Desabonner must run
    // before the object goes away. The fixture calls it in TearDown.
    void Abonner() {
        AjouterNotifierChangementUtilisateurs(Methode(this, &TEcouteur::Utilisateurs));
        AjouterNotifierChangementGroupesUtilisateurs(Methode(this, &TEcouteur::Groupes));
        AjouterNotifierChangementProfilsServeurs(Methode(this, &TEcouteur::Profils));
        AjouterNotifierChangementAffectationsUtilisateurs(Methode(this, &TEcouteur::Affectations));
    }
    void Desabonner() {
        SupprimerNotifierChangementUtilisateurs(Methode(this, &TEcouteur::Utilisateurs));
        SupprimerNotifierChangementGroupesUtilisateurs(Methode(this, &TEcouteur::Groupes));
        SupprimerNotifierChangementProfilsServeurs(Methode(this, &TEcouteur::Profils));
        SupprimerNotifierChangementAffectationsUtilisateurs(Methode(this, &TEcouteur::Affectations));
    }

private:
    // Formats the note as name, kind as an integer, ident and a "!" suffix. For example, a user
    // modification of ident 50 on another table than the base's gives "Utilisateur 1 50!"; a null
    // attendue never adds the suffix.
    void Noter(const char* nom, TypeGenreModif genre, quint32 ident, const void* table, const void* attendue) {
        Journal << QStringLiteral("%1 %2 %3%4")
                       .arg(QLatin1String(nom))
                       .arg(qint32(genre))
                       .arg(ident)
                       .arg(attendue && table != attendue ? QStringLiteral("!") : QString());
    }
    // Not owned; the base belongs to the fixture's service.
    TBaseXiUtilisateurs* FBase;
};

// The request read back by the receiving side and treated there.
Possede<TOrdreReseau> Recevoir(const QByteArray& requete) {
    // Reads the bytes as the receiving side would, with the request format. It expects every byte
    // consumed and the object to be a TOrdreReseau.
    auto formatter = NouveauFormatter(requete);
    Possede<TObject> lu = formatter->ReadObject(TFSModeRequete::Instance());
    EXPECT_EQ(formatter->GetStream()->Position(), requete.size());
    auto* ordre = dynamic_cast<TOrdreReseau*>(lu.get());
    EXPECT_NE(ordre, nullptr);
    // Ownership moves from the TObject holder to the returned one, so exactly one owner deletes
    // the order. A failed cast leaves ordre null, and the EXPECT_NE above records it.
    lu.release();
    return Possede<TOrdreReseau>(ordre);
}

// Sends an order through a full write-read cycle and executes it locally, the way a broadcast
// change is applied on arrival. A change returns no result whether applied or refused, so tests
// judge it by the base and the journal.
void Transmettre(TOrdreReseau& ordre) {
    Possede<TOrdreReseau> recu = Recevoir(Ecrire(&ordre, TFSModeRequete::Instance()));
    EXPECT_FALSE(recu->ExecuterLocalement());  // a change gives no result, done or not
}

// Fixture with a registered service whose base holds one profile, one user and groups A and B. The
// fields keep record numbers, while the idents 100 to 103 are what orders carry on the wire.
class OrdresUtilisateurs : public ::testing::Test {
protected:
    void SetUp() override {
        Ecouteur.Abonner();
        // Subscribing first does not fill the journal. Tests such as the refused-change one never
        // clear it and still expect it empty after these creations.
        Profil = essai_uti::Profil(Base(), QStringLiteral("P"), QStringLiteral("1"), 100);
        Utilisateur = essai_uti::Utilisateur(Base(), QStringLiteral("U"), QStringLiteral("u"), GU_Standard, 101);
        GroupeA = essai_uti::Groupe(Base(), QStringLiteral("A"), GA_Modif, 102);
        GroupeB = essai_uti::Groupe(Base(), QStringLiteral("B"), GA_Consult, 103);
    }
    void TearDown() override { Ecouteur.Desabonner(); }

    TBaseXiUtilisateurs& Base() { return Local.Service->Base(); }

    TServiceEnregistre Local;
    // Declared after Local, so Local is built first and its service exists when this base address
    // is taken; the members are initialised in declaration order.
    TEcouteur Ecouteur{&Local.Service->Base()};
    quint32 Profil = 0, Utilisateur = 0, GroupeA = 0, GroupeB = 0;
};

// ---- wire content

struct TCasVecteur {
    // A name ending in "reponse" makes the tests read the vector with the reply format instead of
    // the request format.
    const char* Nom;  // also the seed's file name
    // Builds the bytes afresh on each call, so writing is tested again every time.
    std::function<QByteArray()> Ecrire;
    QByteArray Attendu;
};

// The assignment is given record numbers, which the order writes as the idents 100, 102 and 101.
// The vector thus checks the number-to-ident translation as well as the layout.
QList<TCasVecteur> Vecteurs(quint32 profil, quint32 groupe, quint32 utilisateur) {
    // A non-ASCII name checks UTF-8 on the wire. In the vector, "L\xc3\xa9" "a" is split into two
    // literals so that the hex escape does not also swallow the hex digit a.
    const TypeUtilisateur u = UtilisateurEssai(5, QString::fromUtf8("Léa"));
    TypeAffectationUtilisateur a;
    a.Ident = 3;
    a.NumeroProfilServeur = profil;
    a.NumeroGroupeUtilisateurs = groupe;
    a.NumeroUtilisateur = utilisateur;
    // Creations and modifications carry the ident again and then the article; a deletion carries
    // the header only; the fetch request is class name, zero byte and flag. The fetch reply is
    // class name, result parameter, flag, Int32 size and stream bytes.
    return {
        {"ModificationUtilisateur_creation",
         [u] { return Ecrire(Ordre<TOrdreModificationUtilisateur>(GM_Creation, 5, u).get(), TFSModeRequete::Instance()); },
         Tete("TORDREMODIFICATIONUTILISATEUR", 0, 5) + Entier32(5) + TexteBinaire("L\xc3\xa9" "a") +
             TexteBinaire(kLoginHexa) + TexteBinaire(kMotDePasseHexa) + Hexa("0100") + Entier32(GU_Standard) +
             TexteBinaire("l@e.fr") + TexteBinaire("")},
        {"ModificationGroupeUtilisateurs_creation",
         [] {
             return Ecrire(Ordre<TOrdreModificationGroupeUtilisateurs>(GM_Creation, 9, GroupeEssai(9, "Profs")).get(),
                           TFSModeRequete::Instance());
         },
         Tete("TORDREMODIFICATIONGROUPEUTILISATEURS", 0, 9) + Entier32(9) + TexteBinaire("Profs") +
             Entier32(GA_Modif) + Entier32(2) + Hexa("0102") + Hexa("01") + Entier32(600)},
        {"ModificationAffectationUtilisateur_creation",
         [a] {
             return Ecrire(Ordre<TOrdreModificationAffectationUtilisateur>(GM_Creation, 3, a).get(),
                           TFSModeRequete::Instance());
         },
         // idents: profile, group, user
         Tete("TORDREMODIFICATIONAFFECTATIONUTILISATEUR", 0, 3) + Entier32(3) + Entier32(100) + Entier32(102) +
             Entier32(101)},
        {"ModificationProfilServeur_creation",
         [] {
             return Ecrire(Ordre<TOrdreModificationProfilServeur>(GM_Creation, 4, ProfilEssai(4, "Principal")).get(),
                           TFSModeRequete::Instance());
         },
         Tete("TORDREMODIFICATIONPROFILSERVEUR", 0, 4) + Entier32(4) + TexteBinaire("Principal") +
             TexteBinaire("Principal") + TexteBinaire("Base") + TexteBinaire("hote") + Hexa("c0a8010a") +
             Hexa("1f90") + Hexa("01000100") + Reel64(45000.5)},
        {"ModificationUtilisateur_suppression",
         [u] {
             // A deletion is given a full article, yet only its header reaches the wire.
             return Ecrire(Ordre<TOrdreModificationUtilisateur>(GM_Suppression, 5, u).get(),
                           TFSModeRequete::Instance());
         },
         Tete("TORDREMODIFICATIONUTILISATEUR", 2, 5)},
        {"ModificationGroupeUtilisateurs_modification",
         [] {
             // Same group as the creation apart from kind 1 and name "P", so only the header kind
             // and the name differ in the bytes.
             return Ecrire(
                 Ordre<TOrdreModificationGroupeUtilisateurs>(GM_Modification, 9, GroupeEssai(9, "P")).get(),
                 TFSModeRequete::Instance());
         },
         Tete("TORDREMODIFICATIONGROUPEUTILISATEURS", 1, 9) + Entier32(9) + TexteBinaire("P") + Entier32(GA_Modif) +
             Entier32(2) + Hexa("0102") + Hexa("01") + Entier32(600)},
        {"RecupererBaseUtilisateurs_requete",
         [] {
             // A request-side fetch built with flag true, which is the final 01 of its vector.
             Possede<TCommandeRecupererBaseUtilisateurs> ordre(
                 Creer<TCommandeRecupererBaseUtilisateurs>(nullptr, true));
             return Ecrire(ordre.get(), TFSModeRequete::Instance());
         },
         TexteBinaire("TCOMMANDERECUPERERBASEUTILISATEURS") + Hexa("00") + Hexa("01")},
        {"RecupererBaseUtilisateurs_reponse",
         [] {
             Possede<TCommandeRecupererBaseUtilisateurs> ordre(
                 Creer<TCommandeRecupererBaseUtilisateurs>(nullptr, false));
             // Three bytes placed in the stream show up as the Int32 size 3 followed by "abc" in
             // the reply.
             ordre->FluxBase().Write("abc", 3);
             return Ecrire(ordre.get(), TFSModeReponse::Instance());
         },
         TexteBinaire("TCOMMANDERECUPERERBASEUTILISATEURS") + ParametreResultat(Nil()) + Hexa("00") + Entier32(3) +
             QByteArray("abc")},
    };
}

// Compares hex strings so that a failure prints the differing bytes readably. It then reads the
// expected bytes, expects all of them consumed, and writes the result again: the second write
// matching proves that reading lost nothing.
TEST_F(OrdresUtilisateurs, VecteursDeReferenceEcritsEtRelus) {
    for (const TCasVecteur& cas : Vecteurs(Profil, GroupeA, Utilisateur)) {
        SCOPED_TRACE(cas.Nom);
        EXPECT_EQ(cas.Ecrire().toHex().toStdString(), cas.Attendu.toHex().toStdString());
        const bool reponse = QByteArray(cas.Nom).endsWith("reponse");
        TCustomFormatSerialisation& format =
            reponse ? static_cast<TCustomFormatSerialisation&>(TFSModeReponse::Instance()) : TFSModeRequete::Instance();
        auto formatter = NouveauFormatter(cas.Attendu);
        Possede<TObject> lu = formatter->ReadObject(format);
        EXPECT_EQ(formatter->GetStream()->Position(), cas.Attendu.size());
        // The cast is not checked here; a read that is not an order fails the position check above
        // first.
        EXPECT_EQ(Ecrire(dynamic_cast<TOrdreReseau*>(lu.get()), format).toHex().toStdString(), cas.Attendu.toHex().toStdString());
    }
}

// Checks field by field what the receiving side holds after a user modification and a profile
// creation.
TEST_F(OrdresUtilisateurs, UnEnregistrementReluEstLEnregistrementEnvoye) {
    const TypeUtilisateur u = UtilisateurEssai(5, QStringLiteral("Zoé"));
    Possede<TOrdreReseau> utilisateur =
        Recevoir(Ecrire(Ordre<TOrdreModificationUtilisateur>(GM_Modification, 5, u).get(), TFSModeRequete::Instance()));
    const auto& lu = dynamic_cast<TOrdreModificationUtilisateur&>(*utilisateur);
    EXPECT_EQ(lu.GetGenre(), GM_Modification);
    EXPECT_EQ(lu.GetIdent(), 5u);
    // The modification kind reads back as operation 1, matching the header value written for
    // GM_Modification.
    EXPECT_EQ(lu.GenreOperation(), 1);
    EXPECT_EQ(lu.Article().NomUtilisateur, u.NomUtilisateur);
    // Scrambled values are compared through their hex form, the same form the wire carries.
    EXPECT_EQ(LoginCrypteEnHexa(lu.Article().LoginUtilisateur), LoginCrypteEnHexa(u.LoginUtilisateur));
    EXPECT_EQ(MotDePasseCrypteEnHexa(lu.Article().MotDePasse), MotDePasseCrypteEnHexa(u.MotDePasse));
    EXPECT_EQ(lu.Article().GenreUtilisateur, GU_Standard);

    const TypeProfilServeur p = ProfilEssai(4, QStringLiteral("Principal"));
    Possede<TOrdreReseau> profil =
        Recevoir(Ecrire(Ordre<TOrdreModificationProfilServeur>(GM_Creation, 4, p).get(), TFSModeRequete::Instance()));
    const TypeProfilServeur& pl = dynamic_cast<TOrdreModificationProfilServeur&>(*profil).Article();
    // The family stays behind; port and address come through.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pl.AdresseHote), 8).toHex(), "00001f90c0a8010a");
    // The double crosses the wire exactly, so exact equality holds.
    EXPECT_EQ(pl.HeureActivation.Valeur, 45000.5);
    EXPECT_TRUE(pl.Charge);
    // EnService is never set by ProfilEssai and reads back false.
    EXPECT_FALSE(pl.EnService);
}

// ---- treatment on the receiving side

struct TCasGenre {
    const char* Nom;
    // Builds an order of the given kind and ident whose article is identified by a short name.
    std::function<Possede<TOrdreReseau>(TypeGenreModif, quint32, const QString&)> Ordre;
    // The name held by the article of that ident, empty when there is none.
    std::function<QString(TBaseXiUtilisateurs&, quint32)> Lire;
    // The table seen through its common base, to reach its ident counter.
    std::function<TXiClientServeur_&(TBaseXiUtilisateurs&)> Table;
};

// For each of the four kinds, runs a create, modify and delete cycle on ident 50. It first checks
// that modifying or deleting an absent ident is silent, then checks the three notes and the ident
// counter after a foreign ident arrives.
TEST_F(OrdresUtilisateurs, ChaqueGenreCreeModifieSupprimeEtNotifie) {
    TBaseXiUtilisateurs& base = Base();
    // Copied into locals because the assignment lambda captures by reference inside this test
    // only.
    const quint32 profil = Profil, utilisateur = Utilisateur;
    // Maps the name an assignment case is given to the group it should point to, so "A" or "B"
    // selects group A or B.
    const QHash<QString, quint32> groupes = {{QStringLiteral("A"), GroupeA}, {QStringLiteral("B"), GroupeB}};
    const TCasGenre cas[] = {
        {"Utilisateur",
         [](TypeGenreModif g, quint32 i, const QString& n) {
             return Ordre<TOrdreModificationUtilisateur>(g, i, UtilisateurEssai(i, n));
         },
         [](TBaseXiUtilisateurs& b, quint32 i) {
             const quint32 n = b.Utilisateurs().NumeroDepuisIdent(i);
             return n ? b.Utilisateurs().Donnees(n).NomUtilisateur : QString();
         },
         [](TBaseXiUtilisateurs& b) -> TXiClientServeur_& { return b.Utilisateurs(); }},
        {"Groupe",
         [](TypeGenreModif g, quint32 i, const QString& n) {
             // The name is doubled, e.g. "A" becomes "AA", so it does not clash with the fixture's
             // groups named "A" and "B" in the unique name index; Lire keeps only the first
             // letter.
             return Ordre<TOrdreModificationGroupeUtilisateurs>(g, i, GroupeEssai(i, n + n));
         },
         [](TBaseXiUtilisateurs& b, quint32 i) {
             const quint32 n = b.Groupes().NumeroDepuisIdent(i);
             return n ? b.Groupes().Donnees(n).Nom.left(1) : QString();
         },
         [](TBaseXiUtilisateurs& b) -> TXiClientServeur_& { return b.Groupes(); }},
        {"Profil",
         [](TypeGenreModif g, quint32 i, const QString& n) {
             return Ordre<TOrdreModificationProfilServeur>(g, i, ProfilEssai(i, n));
         },
         [](TBaseXiUtilisateurs& b, quint32 i) {
             const quint32 n = b.Profils().NumeroDepuisIdent(i);
             return n ? b.Profils().Donnees(n).Nom : QString();
         },
         [](TBaseXiUtilisateurs& b) -> TXiClientServeur_& { return b.Profils(); }},
        // The name is the assignment's group's.
        {"Affectation",
         [&](TypeGenreModif g, quint32 i, const QString& n) {
             TypeAffectationUtilisateur a;
             a.Ident = i;
             a.NumeroProfilServeur = profil;
             a.NumeroUtilisateur = utilisateur;
             // Only "A" and "B" are ever passed, so the lookup always finds a group.
             a.NumeroGroupeUtilisateurs = groupes.value(n);
             return Ordre<TOrdreModificationAffectationUtilisateur>(g, i, a);
         },
         [](TBaseXiUtilisateurs& b, quint32 i) {
             const quint32 n = b.Affectations().NumeroDepuisIdent(i);
             // Goes from the assignment to its group number and then to the group's name, so it
             // reads "A" or "B" just like the other cases.
             return n ? b.Groupes().Donnees(b.Affectations().Donnees(n).NumeroGroupeUtilisateurs).Nom : QString();
         },
         [](TBaseXiUtilisateurs& b) -> TXiClientServeur_& { return b.Affectations(); }},
    };
    for (const TCasGenre& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Cleared for each kind so the expected notes below concern that kind alone.
        Ecouteur.Journal.clear();
        const QString nom = QLatin1String(c.Nom);
        // A modification or a deletion of an ident the base lacks changes
        // nothing and tells nobody.
        Transmettre(*c.Ordre(GM_Modification, 50, QStringLiteral("A")));
        Transmettre(*c.Ordre(GM_Suppression, 50, QStringLiteral("A")));
        EXPECT_EQ(c.Lire(base, 50), QString());
        EXPECT_EQ(Ecouteur.Journal, QStringList());

        Transmettre(*c.Ordre(GM_Creation, 50, QStringLiteral("A")));
        EXPECT_EQ(c.Lire(base, 50), "A");
        Transmettre(*c.Ordre(GM_Modification, 50, QStringLiteral("B")));
        EXPECT_EQ(c.Lire(base, 50), "B");
        Transmettre(*c.Ordre(GM_Suppression, 50, QStringLiteral("B")));
        EXPECT_EQ(c.Lire(base, 50), QString());
        // Exactly one note per applied change: kind 0, 1 and 2 for ident 50, and none for the two
        // silent attempts before the creation.
        EXPECT_EQ(Ecouteur.Journal,
                  QStringList({nom + " 0 50", nom + " 1 50", nom + " 2 50"}));

        // An ident made here later passes the one that came in.
        TXiClientServeur_& table = c.Table(base);
        // For example, with a counter of 120, an ident of 127 arrives and the next local ident
        // must be 128. The ident received is thus never handed out again here.
        const quint32 venu = table.CompteurIdents() + 7;
        Transmettre(*c.Ordre(GM_Creation, venu, QStringLiteral("A")));
        EXPECT_EQ(c.Lire(base, venu), "A");
        EXPECT_EQ(table.NouvelIdent(), venu + 1);
    }
}

TEST_F(OrdresUtilisateurs, UneCreationDeGroupeEstNotifieeAvecLIdentDeLEnregistrement) {
    // The order's ident 60 and the article's ident 61 differ, so the journal shows which one is
    // used: the record is stored and announced under 61.
    Transmettre(*Ordre<TOrdreModificationGroupeUtilisateurs>(GM_Creation, 60, GroupeEssai(61, "C")));
    EXPECT_EQ(Ecouteur.Journal, QStringList({"Groupe 0 61"}));
    EXPECT_NE(Base().Groupes().NumeroDepuisIdent(61), 0u);
}

TEST_F(OrdresUtilisateurs, UnChangementRefuseEstSilencieux) {
    // A name that the unique index already holds.
    Transmettre(*Ordre<TOrdreModificationGroupeUtilisateurs>(GM_Creation, 70, GroupeEssai(70, "A")));
    // Renaming group B to "A" is refused for the same reason, and B keeps its name.
    Transmettre(*Ordre<TOrdreModificationGroupeUtilisateurs>(GM_Modification, 103, GroupeEssai(103, "A")));
    EXPECT_EQ(Base().Groupes().NumeroDepuisIdent(70), 0u);
    EXPECT_EQ(Base().Groupes().Donnees(GroupeB).Nom, "B");
    EXPECT_EQ(Ecouteur.Journal, QStringList());
}

// The order reads the unknown profile as number 0; the assignments table,
// whose references are never null, refuses it: nothing is created, nobody
// is told.
TEST_F(OrdresUtilisateurs, UneAffectationNommantUnProfilInconnuRecoitLeProfilZeroEtEstRefusee) {
    // References profile ident 999, which is absent, and idents 102 and 101, which are group A and
    // the user.
    const QByteArray requete = Tete("TORDREMODIFICATIONAFFECTATIONUTILISATEUR", 0, 8) + Entier32(8) +
                               Entier32(999) + Entier32(102) + Entier32(101);
    Possede<TOrdreReseau> ordre = Recevoir(requete);
    const TypeAffectationUtilisateur& lu = dynamic_cast<TOrdreModificationAffectationUtilisateur&>(*ordre).Article();
    // Reading does not fail on the unknown ident; it maps it to number 0, while the known idents
    // become the fixture's numbers.
    EXPECT_EQ(lu.NumeroProfilServeur, 0u);
    EXPECT_EQ(lu.NumeroGroupeUtilisateurs, GroupeA);
    EXPECT_EQ(lu.NumeroUtilisateur, Utilisateur);
    EXPECT_FALSE(ordre->ExecuterLocalement());
    EXPECT_EQ(Base().Affectations().NumeroDepuisIdent(8), 0u);
    // The table stays empty: nothing is created under ident 8 or under any other.
    EXPECT_EQ(Base().Affectations().NombreArticles(), 0);
    EXPECT_EQ(Ecouteur.Journal, QStringList());
}

// Deleting a user or a profile also clears the special number that pointed at it and deletes the
// assignments naming it, yet only the deletion itself is notified.
TEST_F(OrdresUtilisateurs, UneSuppressionEffaceLesNumerosGardesEtLesAffectationsQuiNommentLArticle) {
    TBaseXiUtilisateurs& base = Base();
    const quint32 affectation = essai_uti::Affectation(base, Profil, Utilisateur, GroupeA, 110);
    ASSERT_NE(affectation, 0u);
    // Marks the fixture user as the SPR user and the profile as the single profile, so both
    // deletions below have a number to clear.
    base.Utilisateurs().FixerNumeroSPR(Utilisateur);
    base.Profils().FixerNumeroMonoProfil(Profil);

    // An empty article is enough, since a deletion uses only the ident, here 101, the fixture
    // user.
    Transmettre(*Ordre<TOrdreModificationUtilisateur>(GM_Suppression, 101, TypeUtilisateur{}));
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), 0u);
    EXPECT_EQ(base.Affectations().NumeroDepuisIdent(110), 0u);

    // A second user, ident 120, with its own assignment 111 gives the profile deletion an
    // assignment to remove.
    essai_uti::Affectation(base, Profil, essai_uti::Utilisateur(base, "V", "v", GU_Standard, 120), GroupeA, 111);
    Transmettre(*Ordre<TOrdreModificationProfilServeur>(GM_Suppression, 100, TypeProfilServeur{}));
    EXPECT_EQ(base.Profils().NumeroMonoProfil(), 0u);
    EXPECT_EQ(base.Affectations().NumeroDepuisIdent(111), 0u);
    EXPECT_EQ(base.Affectations().NombreArticles(), 0);
    // No "Affectation 2 ..." note: the assignments removed along with the user and the profile
    // reach no listener.
    EXPECT_EQ(Ecouteur.Journal, QStringList({"Utilisateur 2 101", "Profil 2 100"}));
}

// Orders arriving without a base, and then without any registered service, are dropped without a
// note and without raising.
TEST_F(OrdresUtilisateurs, SansServiceBaseNiTableReseauUnChangementNeFaitRien) {
    Local.Service->LibererBases();
    Transmettre(*Ordre<TOrdreModificationUtilisateur>(GM_Creation, 5, UtilisateurEssai(5, "X")));
    TServiceEnregistre::Retirer();
    Transmettre(*Ordre<TOrdreModificationUtilisateur>(GM_Creation, 5, UtilisateurEssai(5, "X")));
    EXPECT_EQ(Ecouteur.Journal, QStringList());
}

// ---- values a reader refuses

struct TCasRefus {
    const char* Nom;
    QByteArray Requete;
    TStatutLecture Statut;
};

TEST_F(OrdresUtilisateurs, LesValeursEtNombresHorsLimitesSontRefuses) {
    const TypeUtilisateur u = UtilisateurEssai(5, "U");
    // The user's login and password as the binary hex texts the reader expects, so each case can
    // break exactly one field.
    const QByteArray login = TexteBinaire(LoginCrypteEnHexa(u.LoginUtilisateur).toLatin1());
    const QByteArray mdp = TexteBinaire(MotDePasseCrypteEnHexa(u.MotDePasse).toLatin1());
    // Request prefix up to the user's name; each case appends what follows.
    const QByteArray utilisateur = Tete("TORDREMODIFICATIONUTILISATEUR", 0, 5) + Entier32(5) + TexteBinaire("U");
    // Request prefix up to the group's name.
    const QByteArray groupe = Tete("TORDREMODIFICATIONGROUPEUTILISATEURS", 0, 9) + Entier32(9) + TexteBinaire("G");
    const TCasRefus cas[] = {
        {"a kind whose low byte is a creation", Tete("TORDREMODIFICATIONUTILISATEUR", 256, 5),
         TStatutLecture::DonneesInvalides},
        {"a negative kind", Tete("TORDREMODIFICATIONUTILISATEUR", -1, 5), TStatutLecture::DonneesInvalides},
        {"a user kind beyond the last", utilisateur + login + mdp + Hexa("0000") + Entier32(5),
         TStatutLecture::DonneesInvalides},
        {"a login that is not hexadecimal", utilisateur + TexteBinaire("zz") + mdp, TStatutLecture::DonneesInvalides},
        {"a password of the wrong length", utilisateur + login + TexteBinaire("00"), TStatutLecture::DonneesInvalides},
        {"rights 256, not GA_Admin", groupe + Entier32(256), TStatutLecture::DonneesInvalides},
        {"a count of rights beyond the bytes", groupe + Entier32(0) + Entier32(1000000),
         TStatutLecture::DonneesManquantes},
        {"a negative count of rights", groupe + Entier32(0) + Entier32(-1), TStatutLecture::DonneesInvalides},
    };
    for (const TCasRefus& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Every error mode must raise Exception and leave the same status in the formatter.
        for (TModeErreur mode : kModesErreur) {
            auto formatter = NouveauFormatter(c.Requete, mode);
            EXPECT_THROW(formatter->ReadObject(TFSModeRequete::Instance()), Exception);
            EXPECT_EQ(formatter->GetStatut(), c.Statut);
        }
    }
}

// Every truncation and a few hundred seeded one-byte changes of the golden
// vectors: each read gives an order or raises, the sanitizers see nothing.
TEST_F(OrdresUtilisateurs, LesOrdresCoupesOuAlteresSontLusProprement) {
    // A fixed seed makes the altered inputs the same on every run.
    std::mt19937 hasard(16);
    for (const TCasVecteur& cas : Vecteurs(Profil, GroupeA, Utilisateur)) {
        SCOPED_TRACE(cas.Nom);
        const bool reponse = QByteArray(cas.Nom).endsWith("reponse");
        // Reads the bytes in each error mode, executing a request or loading a reply as the real
        // paths do. Raised exceptions are accepted; the test only requires that no read crashes or
        // triggers a sanitizer report.
        const auto lire = [&](const QByteArray& octets) {
            for (TModeErreur mode : kModesErreur) {
                auto formatter = NouveauFormatter(octets, mode);
                try {
                    if (reponse) {
                        // Read into a waiting order, which loads what it got.
                        Possede<TCommandeRecupererBaseUtilisateurs> ordre(
                            Creer<TCommandeRecupererBaseUtilisateurs>(nullptr, false));
                        QString classe;
                        // The class name is read first, because DeserialiserObjet fills an
                        // existing object from the fields that follow it.
                        formatter->ReadString(classe);
                        TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), ordre.get(),
                                                                      formatter.get());
                        ordre->ChargerBase();
                    } else {
                        Possede<TObject> lu = formatter->ReadObject(TFSModeRequete::Instance());
                        // Executing applies changes to the fixture's base too, so later altered
                        // inputs meet a base already changed by earlier ones.
                        if (auto* ordre = dynamic_cast<TOrdreReseau*>(lu.get())) ordre->ExecuterLocalement();
                    }
                } catch (const Exception&) {
                }
            }
        };
        // Every prefix, from empty up to one byte short of the vector.
        for (qsizetype taille = 0; taille < cas.Attendu.size(); ++taille) lire(cas.Attendu.left(taille));
        for (int essai = 0; essai < 200; ++essai) {
            QByteArray altere = cas.Attendu;
            // Writes one random byte at one random position; the new byte may equal the old one,
            // leaving the vector intact.
            altere[hasard() % altere.size()] = char(hasard());
            lire(altere);
        }
    }
}

// The seeds of the object-reading fuzz target: the requests, behind the
// byte that chooses the request form in raise mode.
TEST_F(OrdresUtilisateurs, LesGrainesDuFuzzSontLesVecteursDesRequetes) {
    for (const TCasVecteur& cas : Vecteurs(Profil, GroupeA, Utilisateur)) {
        SCOPED_TRACE(cas.Nom);
        const bool reponse = QByteArray(cas.Nom).endsWith("reponse");
        // Seed files are named after the vector case, in the fuzz corpus folder reached from the
        // test data folder.
        QFile fichier(QStringLiteral(ORVO_DOSSIER_TESTS_DONNEES "/../../fuzz/corpus/fuzz_LectureObjet/%1")
                          .arg(QLatin1String(cas.Nom)));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_EQ(fichier.readAll().toHex().toStdString(),
                  (QByteArray(1, reponse ? 12 : 8) + cas.Attendu).toHex().toStdString());
    }
}

// ---- registries

TEST(RegistresNotification, LeRetraitGardeLesAutresDansLOrdre) {
    // Has no base, so its notes never get the "!" check.
    TEcouteur groupes;
    QStringList appels;
    // Appends its own name on each call, so the list shows who was called and in what order.
    struct TAppel {
        QStringList& Appels;
        QString Nom;
        void Noter(TypeGenreModif, quint32, TXiUtilisateur*) { Appels << Nom; }
    } a{appels, "a"}, b{appels, "b"}, c{appels, "c"}, d{appels, "d"};
    // One method on four objects: an entry is its object and its method.
    AjouterNotifierChangementUtilisateurs(Methode(&a, &TAppel::Noter));
    AjouterNotifierChangementUtilisateurs(Methode(&b, &TAppel::Noter));
    AjouterNotifierChangementUtilisateurs(Methode(&c, &TAppel::Noter));
    // Removing an entry that was never added leaves the others in place.
    SupprimerNotifierChangementUtilisateurs(Methode(&d, &TAppel::Noter));  // never added
    NotifierChangementUtilisateurs(nullptr, GM_Creation, 1);
    EXPECT_EQ(appels, QStringList({"a", "b", "c"}));
    appels.clear();
    // Removing the middle entry keeps a and c in their original order.
    SupprimerNotifierChangementUtilisateurs(Methode(&b, &TAppel::Noter));
    NotifierChangementUtilisateurs(nullptr, GM_Creation, 1);
    EXPECT_EQ(appels, QStringList({"a", "c"}));
    // Empties the registry so that no entry pointing at these local objects outlives the test.
    SupprimerNotifierChangementUtilisateurs(Methode(&a, &TAppel::Noter));
    SupprimerNotifierChangementUtilisateurs(Methode(&c, &TAppel::Noter));
    // Another kind's registry is another list.
    appels.clear();
    AjouterNotifierChangementGroupesUtilisateurs(Methode(&groupes, &TEcouteur::Groupes));
    // Reaches nobody: the user registry is empty again, and the group listener sits in another
    // list.
    NotifierChangementUtilisateurs(nullptr, GM_Suppression, 2);
    NotifierChangementGroupesUtilisateurs(nullptr, GM_Suppression, 2);
    SupprimerNotifierChangementGroupesUtilisateurs(Methode(&groupes, &TEcouteur::Groupes));
    EXPECT_EQ(appels, QStringList());
    EXPECT_EQ(groupes.Journal, QStringList({"Groupe 2 2"}));
}

// ---- the fetch

TEST(RecupererBaseUtilisateurs, SonInterlocuteurEstCeluiDuGestionnaireSousHuitEtSansLuiLEnvoiEchoue) {
    // No interlocutor manager is registered, so the command has no interlocutor, and sending it
    // fails with a result instead of raising.
    Possede<TCommandeRecupererBaseUtilisateurs> sansGestionnaire = TCommandeRecupererBaseUtilisateurs::Nouvelle(true);
    EXPECT_FALSE(sansGestionnaire->GetInterlocuteur());
    const Ref<IResultat> resultat = sansGestionnaire->Executer(TComportementSynchrone::Instance(), 0);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Tentative d'envoi sur connexion close");

    const Ref<TGestionnaireEssai> gestionnaire = CreerRef<TGestionnaireEssai>();
    const Ref<IInterlocuteur> partie =
        CreerInterlocuteurClientUnique(8, CreerRef<TFauxCommuniquant>(), TypeTransport::Tcp, 7);
    gestionnaire->Ajouter({8}, partie);
    // Registers the manager, which holds the interlocutor under key 8, only while the command is
    // built.
    TServiceEnPlace gestionnaireEnPlace(IGestionnaireInterlocuteurs::IID, gestionnaire.get());
    Possede<TCommandeRecupererBaseUtilisateurs> avecGestionnaire = TCommandeRecupererBaseUtilisateurs::Nouvelle(false);
    // Withdrawn before the check, which shows that the interlocutor is picked up when the command
    // is created, not when it is used.
    gestionnaireEnPlace.Retirer();
    EXPECT_EQ(avecGestionnaire->GetInterlocuteur().get(), partie.get());
    EXPECT_TRUE(avecGestionnaire->GetReponseAttendue());
    EXPECT_FALSE(avecGestionnaire->GetPartielle());
}

// The relay's base fetched from a peer whose service holds the made-up
// base: ten users (1 the supervisor, 2 the guest), two groups (1 the
// administrators, 2 of restricted changes), the single profile; user i is
// in group 1 when i is odd, else in group 2.
class FetchBase : public ::testing::Test {
protected:
    // Fills the peer's base with the fixture's data. The fake transport runs the peer's half of
    // each exchange with Pair registered and then registers Local again, so the reply comes from
    // Pair's base and the load lands in Local's.
    void SetUp() override {
        RemplirBaseUtilisateurs(Pair->Base(), TOptionsFixtureUtilisateurs{});
        Communiquant->CotePair = [this](const std::function<void()>& pair) {
            TServiceEnregistre::Enregistrer(Pair.get());
            pair();
            TServiceEnregistre::Enregistrer(Local.Service.get());
        };
    }

    // Something a whole fetch does not hold.
    void AjouterAncien() { essai_uti::Utilisateur(Base(), "Ancien", "ancien", GU_Standard, 40); }

    // Runs the fetch synchronously through the fake transport. A null result means the request was
    // sent, answered and read without error.
    Possede<TCommandeRecupererBaseUtilisateurs> Recuperer(bool partielle) {
        Possede<TCommandeRecupererBaseUtilisateurs> ordre(
            Creer<TCommandeRecupererBaseUtilisateurs>(Partie, partielle));
        EXPECT_FALSE(ordre->Executer(TComportementSynchrone::Instance(), 2));
        return ordre;
    }

    TBaseXiUtilisateurs& Base() { return Local.Service->Base(); }

    TServiceEnregistre Local;
    const Ref<TServiceBaseUtilisateursEssai> Pair = CreerRef<TServiceBaseUtilisateursEssai>();
    const Ref<TFauxCommuniquant> Communiquant = CreerRef<TFauxCommuniquant>();
    // Declared after Communiquant, which must already exist when this interlocutor is built from
    // it.
    const Ref<IInterlocuteur> Partie = CreerInterlocuteurClientUnique(8, Communiquant, TypeTransport::Tcp, 7);
};

// Each query of the base in memory, as an ident (0: none) or a value, after
// the partial fetch and after the whole one.
struct TCasRequete {
    const char* Nom;
    std::function<qint64(TBaseXiUtilisateurs&)> Requete;
    qint64 Partielle;
    qint64 Entiere;
};

// Number 0 stands for "none" and maps to ident 0 without asking the table.
qint64 Ident(TXiClientServeur_& table, quint32 numero) { return numero == 0 ? 0 : table.IdentDepuisNumero(numero); }

// Expected values follow the peer's data: user 1 is the supervisor and user 2 the guest, odd users
// are in group 1 and even users in group 2. After a partial fetch there are no users, groups or
// assignments, so most queries give 0 or GA_Consult.
QList<TCasRequete> RequetesFixture() {
    const auto mono = [](TBaseXiUtilisateurs& b) { return b.Profils().NumeroMonoProfil(); };
    const auto u = [](TBaseXiUtilisateurs& b, quint32 ident) { return b.Utilisateurs().NumeroDepuisIdent(ident); };
    const auto login = [](TBaseXiUtilisateurs& b, const char* texte) {
        TypeUtilisateur lu;
        // ChercherParLogin returns a record number, turned into an ident so it can be compared
        // with the user idents 7 or 0.
        return Ident(b.Utilisateurs(), b.Utilisateurs().ChercherParLogin(ChaineEnLoginCrypte(QLatin1String(texte)), lu));
    };
    return {
        {"NumeroMonoProfil", [=](TBaseXiUtilisateurs& b) { return Ident(b.Profils(), mono(b)); }, 1, 1},
        {"NumeroSPR", [](TBaseXiUtilisateurs& b) { return Ident(b.Utilisateurs(), b.Utilisateurs().NumeroSPR()); }, 0, 1},
        {"NumeroINV", [](TBaseXiUtilisateurs& b) { return Ident(b.Utilisateurs(), b.Utilisateurs().NumeroINV()); }, 0, 2},
        {"ChercherParLogin, case and blanks aside", [=](TBaseXiUtilisateurs& b) { return login(b, " login 7 "); }, 0, 7},
        {"ChercherParLogin unknown", [=](TBaseXiUtilisateurs& b) { return login(b, "LOGIN 11"); }, 0, 0},
        {"ChercherAffectation",
         [=](TBaseXiUtilisateurs& b) {
             TypeAffectationUtilisateur a;
             // User 4's assignment under the single profile, which is ident 4 after the whole
             // fetch.
             return Ident(b.Affectations(), b.Affectations().ChercherAffectation(u(b, 4), mono(b), a));
         },
         0, 4},
        {"GroupeUtilisateur",
         [=](TBaseXiUtilisateurs& b) { return Ident(b.Groupes(), b.Affectations().GroupeUtilisateur(u(b, 6), mono(b))); },
         0, 2},
        {"LireGroupeUtilisateur",
         [=](TBaseXiUtilisateurs& b) {
             TypeGroupeUtilisateurs g;
             // User 3 is odd, so its group is 1, whose name is compared with "Administration".
             b.Affectations().LireGroupeUtilisateur(u(b, 3), mono(b), g);
             return qint64(g.Nom == QStringLiteral("Administration"));
         },
         0, 1},
        {"AutorisationUtilisateur of an administrator",
         [=](TBaseXiUtilisateurs& b) { return qint64(b.Affectations().AutorisationUtilisateur(u(b, 3), mono(b))); },
         GA_Consult, GA_Admin},
        {"AutorisationUtilisateur of a restricted user",
         [=](TBaseXiUtilisateurs& b) { return qint64(b.Affectations().AutorisationUtilisateur(u(b, 4), mono(b))); },
         GA_Consult, GA_ModifRestreinte},
        {"EstAdministrateur of the supervisor",
         [=](TBaseXiUtilisateurs& b) { return qint64(b.Affectations().EstAdministrateur(u(b, 1), mono(b))); }, 0, 1},
        {"EstAdministrateur of the guest",
         [=](TBaseXiUtilisateurs& b) { return qint64(b.Affectations().EstAdministrateur(u(b, 2), mono(b))); }, 0, 0},
    };
}

TEST_F(FetchBase, PartiellePuisCompleteParLExpediteurRepondentAChaqueQuestion) {
    // As the relay does at each connection: fresh bases, then the partial fetch.
    Local.Service->LibererBases();
    Local.Service->CreerBases();
    Possede<TCommandeRecupererBaseUtilisateurs> partielle = Recuperer(true);
    // Exactly one request went out, and its bytes are checked below.
    ASSERT_EQ(Communiquant->Envois.size(), 1);
    EXPECT_EQ(Communiquant->Envois[0].Requete.toHex().toStdString(),
              (TexteBinaire("TCOMMANDERECUPERERBASEUTILISATEURS") + Hexa("01") + Hexa("01")).toHex().toStdString());
    // Already loaded: the reply was loaded as it was read, so the later ChargerBase call has
    // nothing left that could raise.
    EXPECT_TRUE(partielle->BaseChargee());
    EXPECT_NO_THROW(partielle->ChargerBase());
    EXPECT_FALSE(Local.Service->DernierResultat);
    // The profile and its run-time values only.
    EXPECT_EQ(Base().Profils().NombreArticles(), 1);
    EXPECT_EQ(Base().Utilisateurs().NombreArticles(), 0);
    EXPECT_EQ(Base().Groupes().NombreArticles(), 0);
    EXPECT_EQ(Base().Affectations().NombreArticles(), 0);
    const TypeProfilServeur& profil = Base().Profils().Donnees(Base().Profils().NumeroMonoProfil());
    EXPECT_TRUE(profil.Charge && profil.EnService);
    // The run-time value comes from the peer's profile and replaces the local one.
    EXPECT_EQ(double(profil.HeureActivation), 45000.125);
    for (const TCasRequete& c : RequetesFixture()) EXPECT_EQ(c.Requete(Base()), c.Partielle) << c.Nom << " (partial)";

    AjouterAncien();
    Possede<TCommandeRecupererBaseUtilisateurs> entiere = Recuperer(false);
    EXPECT_TRUE(entiere->BaseChargee());
    // Starts as an error, so that the null after Finaliser proves it cleared the result on
    // success.
    Ref<IResultat> resultat = CreerRef<TErreur>(QStringLiteral("avant"));
    EXPECT_NO_THROW(entiere->Finaliser(resultat));
    EXPECT_FALSE(resultat);
    EXPECT_FALSE(Local.Service->DernierResultat);
    // Merged: what the peer lacks is gone.
    EXPECT_EQ(Base().Utilisateurs().NumeroDepuisIdent(40), 0u);
    EXPECT_EQ(Base().Utilisateurs().NombreArticles(), 10);
    EXPECT_EQ(Base().Groupes().NombreArticles(), 2);
    EXPECT_EQ(Base().Affectations().NombreArticles(), 10);
    for (const TCasRequete& c : RequetesFixture()) EXPECT_EQ(c.Requete(Base()), c.Entiere) << c.Nom << " (whole)";
}

// The fixture's reply is the serving order's own: its class name, its
// result (none), the flag, then the stream as one Int32-sized stream. Read
// into a waiting order, it loads the base at once.
TEST_F(FetchBase, LaReponseDeLaFixtureALaFormeDeLOrdreEtChargeASaLecture) {
    const TOptionsFixtureUtilisateurs options;
    for (bool partielle : {true, false}) {
        SCOPED_TRACE(partielle ? "partial" : "whole");
        const QByteArray flux = FluxBaseUtilisateurs(options, partielle);
        const QByteArray reponse = ReponseRecupererBaseUtilisateurs(options, partielle);
        EXPECT_EQ(reponse.toHex().toStdString(),
                  (TexteBinaire("TCOMMANDERECUPERERBASEUTILISATEURS") + ParametreResultat(Nil()) +
                   Hexa(partielle ? "01" : "00") + Entier32(qint32(flux.size())) + flux)
                      .toHex()
                      .toStdString());

        // Built with the opposite flag, so GetPartielle below shows that the reply's flag wins.
        Possede<TCommandeRecupererBaseUtilisateurs> ordre(Creer<TCommandeRecupererBaseUtilisateurs>(Partie, !partielle));
        auto formatter = NouveauFormatter(reponse);
        QString classe;
        formatter->ReadString(classe);
        TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), ordre.get(), formatter.get());
        // Every byte of the reply is consumed.
        EXPECT_EQ(formatter->GetStream()->Position(), reponse.size());
        EXPECT_EQ(ordre->GetPartielle(), partielle);  // the reply's flag rules
        EXPECT_TRUE(ordre->BaseChargee());
        // Loading happens as the reply is read: a whole reply gives ten users, a partial one none.
        EXPECT_EQ(Base().Utilisateurs().NombreArticles(), partielle ? 0 : 10);
    }
}

TEST_F(FetchBase, UnChangementArriveEntreReponseEtChargementEstGarde) {
    for (bool partielle : {true, false}) {
        SCOPED_TRACE(partielle ? "partial" : "whole");
        Possede<TCommandeRecupererBaseUtilisateurs> ordre = Recuperer(partielle);
        // Broadcast by the peer after its reply, before the caller loads.
        Transmettre(*Ordre<TOrdreModificationUtilisateur>(GM_Creation, 77, UtilisateurEssai(77, "Nouveau")));
        Transmettre(*Ordre<TOrdreModificationProfilServeur>(GM_Modification, 1, ProfilEssai(1, "Renommé")));
        // Loading the fetched base must not undo the two changes made since the reply.
        ordre->ChargerBase();
        EXPECT_NE(Base().Utilisateurs().NumeroDepuisIdent(77), 0u);
        EXPECT_EQ(Base().Profils().Donnees(Base().Profils().NumeroDepuisIdent(1)).Nom, "Renommé");
    }
}

TEST_F(FetchBase, UnChargementEchoueALaReponseEstLeveParChargerBase) {
    // A whole reply whose three stream bytes do not form a loadable base.
    const QByteArray reponse = TexteBinaire("TCOMMANDERECUPERERBASEUTILISATEURS") + ParametreResultat(Nil()) +
                               Hexa("00") + Entier32(3) + QByteArray("xyz");
    AjouterAncien();
    Possede<TCommandeRecupererBaseUtilisateurs> ordre(Creer<TCommandeRecupererBaseUtilisateurs>(Partie, false));
    auto formatter = NouveauFormatter(reponse);
    QString classe;
    formatter->ReadString(classe);
    // Reading the reply does not raise; the failure is kept and raised by ChargerBase.
    EXPECT_NO_THROW(
        TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), ordre.get(), formatter.get()));
    EXPECT_THROW(ordre->ChargerBase(), Exception);
    // The failed load leaves the base untouched, so user 40 is still there.
    EXPECT_NE(Base().Utilisateurs().NumeroDepuisIdent(40), 0u);  // the base as it was

    // A reply carrying an error loads nothing.
    Possede<TCommandeRecupererBaseUtilisateurs> refusee(Creer<TCommandeRecupererBaseUtilisateurs>(Partie, false));
    // An error result with an empty stream: nothing is loaded, and the error remains available for
    // treatment.
    auto erreur = NouveauFormatter(TexteBinaire("TCOMMANDERECUPERERBASEUTILISATEURS") +
                                   ParametreResultat(Erreur("refus")) + Hexa("00") + Entier32(0));
    erreur->ReadString(classe);
    TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), refusee.get(), erreur.get());
    EXPECT_FALSE(refusee->BaseChargee());
    ASSERT_TRUE(refusee->GetResultatTraiter());
}

TEST_F(FetchBase, LeCoteServeurSansServiceRepondUneErreur) {
    // With no service registered, the serving side answers with an error result instead of
    // raising.
    TServiceEnregistre::Retirer();
    Possede<TCommandeRecupererBaseUtilisateurs> ordre(Creer<TCommandeRecupererBaseUtilisateurs>(nullptr, true));
    const Ref<IResultat> resultat = ordre->ExecuterLocalement();
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Service de la base utilisateurs absent");
}

}  // namespace
