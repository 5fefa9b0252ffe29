// The network user base: a base of one article per table written and read
// byte for byte, the conversions of its net tables and their faults, the
// profiles' annexed data, the made-up base fetched partially then wholly and
// queried, and damaged streams.

#include "BasesUtilisateursEssai.h"
#include "FixtureBaseUtilisateurs.h"
#include "OctetsBaseUtilisateurs.h"

#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace octets_uti;

// Every message of a result tree, depth first.
QStringList Messages(const Ref<IResultat>& resultat) {
    QStringList messages;
    if (!resultat) return messages;
    messages << resultat->GetMessage();
    for (const Ref<IResultat>& enfant : resultat->GetTousLesResultats()) messages << Messages(enfant);
    return messages;
}

// ---- the base of one article per table

QByteArray Section(const QString& nom, const char* classe, quint32 compteur, const QList<QByteArray>& articles) {
    return SectionCourante(nom, compteur, articles, QString::fromLatin1(classe));
}

// The stream of the base's file, the sections as the net tables write them.
QByteArray VecteurReseau(const QList<QByteArray>& utilisateurs = {UtilisateurCourant()},
                         const QList<QByteArray>& groupes = {GroupeCourant()},
                         const QList<QByteArray>& affectations = {AffectationCourante()}) {
    return EnteteCourant() + Section(QStringLiteral("ProfilServeur"), "TNetProfilServeur", 1, {ProfilCourant()}) +
           Section(QStringLiteral("Utilisateur"), "TNetUtilisateur", 2, utilisateurs) +
           Section(QStringLiteral("GroupeUtilisateurs"), "TNetGroupeUtilisateurs", 3, groupes) +
           Section(QStringLiteral("AffectationUtilisateur"), "TNetAffectationUtilisateur", 4, affectations);
}

// As the base's file travels: one Int32-sized stream.
QByteArray Dimensionne(const QByteArray& octets) { return Entier32(qint32(octets.size())) + octets; }

void RemplirReseau(TBaseXiUtilisateurs& xi) {
    TypeProfilServeur profil;
    profil.Ident = 1;
    profil.Nom = QStringLiteral("MonoProfil");
    profil.PortTcpEcoute = QStringLiteral("49500");
    profil.BaseAssociee = QStringLiteral("Base");
    profil.PosteHote = QStringLiteral("hôte");
    profil.AdresseHote[4] = 0x7F;
    profil.AdresseHote[7] = 0x01;
    profil.DemarrerEnService = true;
    ASSERT_NE(xi.Profils().Creer(&profil), 0u);
    xi.Profils().FixerCompteurIdents(1);

    TypeUtilisateur utilisateur;
    utilisateur.Ident = 2;
    utilisateur.GenreUtilisateur = GU_Standard;
    utilisateur.NomUtilisateur = QStringLiteral("Dupont");
    std::memcpy(utilisateur.LoginUtilisateur.FValeurCryptee, kLoginDupont.constData(), kLoginDupont.size());
    std::memcpy(utilisateur.MotDePasse.FValeurCryptee, kMotDePasse.constData(), kMotDePasse.size());
    utilisateur.MDPModifiable = true;
    utilisateur.AdminPotentiel = true;
    utilisateur.Email = QStringLiteral("d@ecole.fr");
    ASSERT_NE(xi.Utilisateurs().Creer(&utilisateur), 0u);
    xi.Utilisateurs().FixerCompteurIdents(2);

    TypeGroupeUtilisateurs groupe;
    groupe.Ident = 3;
    groupe.Nom = QStringLiteral("Administration");
    groupe.Autorisations = GA_Admin;
    groupe.Droits = Hexa("010203");
    groupe.DeconnexionAuto = true;
    groupe.DelaiDeconnexion = 900;
    ASSERT_NE(xi.Groupes().Creer(&groupe), 0u);
    xi.Groupes().FixerCompteurIdents(3);

    TypeAffectationUtilisateur affectation;
    affectation.Ident = 4;
    affectation.NumeroProfilServeur = xi.Profils().NumeroDepuisIdent(1);
    affectation.NumeroUtilisateur = xi.Utilisateurs().NumeroDepuisIdent(2);
    affectation.NumeroGroupeUtilisateurs = xi.Groupes().NumeroDepuisIdent(3);
    ASSERT_NE(xi.Affectations().Creer(&affectation), 0u);
    xi.Affectations().FixerCompteurIdents(4);
}

// A relay's base in memory, as the vectors name it.
struct BaseReseau : TBasesUtilisateursEssai {
    BaseReseau() { Net->SetIdentifiant(QStringLiteral("{UTI}")); }

    // The file's stream as received, into the base; the results chained.
    Ref<IResultat> Charger(const QByteArray& fichier) {
        Possede<TBinaryFormatter> formatter = NouveauFormatter(Dimensionne(fichier));
        Ref<IResultat> resultat;
        Net->ChargerDepuisFluxAgglomere(*formatter, resultat);
        return resultat;
    }
};

TEST(NetBaseUtilisateurs, UnArticleParTableEcritEtLuOctetPourOctet) {
    BaseReseau source;
    RemplirReseau(source.Xi);
    Possede<TBinaryFormatter> ecrit = NouveauFormatter();
    Ref<IResultat> resultat;
    source.Net->FichierParametres().Ecrire(ecrit.get(), nullptr, resultat);
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(Contenu(*ecrit).toHex().toStdString(), Dimensionne(VecteurReseau()).toHex().toStdString());

    BaseReseau lue;
    EXPECT_EQ(lue.Charger(VecteurReseau()), nullptr);
    TBaseXiUtilisateurs& xi = lue.Xi;
    const TypeProfilServeur& p = xi.Profils().Donnees(xi.Profils().NumeroDepuisIdent(1));
    EXPECT_EQ(p.PosteHote, QStringLiteral("hôte"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p.AdresseHote + 4), 4), Hexa("7F000001"));
    EXPECT_TRUE(p.DemarrerEnService && p.Synchronise);
    const TypeUtilisateur& u = xi.Utilisateurs().Donnees(xi.Utilisateurs().NumeroDepuisIdent(2));
    // The scrambled login and password come back as they were.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(u.LoginUtilisateur.FValeurCryptee), 68), kLoginDupont);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(u.MotDePasse.FValeurCryptee), 28), kMotDePasse);
    EXPECT_EQ(LoginCrypteEnChaine(u.LoginUtilisateur), QStringLiteral("DUPONT"));
    EXPECT_EQ(u.GenreUtilisateur, GU_Standard);
    EXPECT_EQ(u.Email, QStringLiteral("d@ecole.fr"));
    const TypeGroupeUtilisateurs& g = xi.Groupes().Donnees(xi.Groupes().NumeroDepuisIdent(3));
    EXPECT_EQ(g.Droits, Hexa("010203"));
    EXPECT_EQ(g.DelaiDeconnexion, 900u);
    const TypeAffectationUtilisateur& a = xi.Affectations().Donnees(xi.Affectations().NumeroDepuisIdent(4));
    EXPECT_EQ(a.NumeroProfilServeur, xi.Profils().NumeroDepuisIdent(1));
    EXPECT_EQ(a.NumeroUtilisateur, xi.Utilisateurs().NumeroDepuisIdent(2));
    EXPECT_EQ(a.NumeroGroupeUtilisateurs, xi.Groupes().NumeroDepuisIdent(3));
    EXPECT_EQ(xi.Affectations().CompteurIdents(), 4u);
}

// ---- conversions refused, references lost

QByteArray Utilisateur(quint32 ident, quint32 genre, const QByteArray& loginHexa, const QString& nom) {
    return Cardinal32(ident) + Cardinal32(genre) + Texte(nom) + TexteBinaire(loginHexa) +
           TexteBinaire(kMotDePasse.toHex().toUpper()) + Octet(0) + Octet(0) + Texte(QString()) + Texte(QString());
}
QByteArray Groupe(quint32 ident, quint32 autorisations, const QString& nom) {
    return Cardinal32(ident) + Texte(nom) + Cardinal32(autorisations) + Entier32(0) + Octet(0) + Cardinal32(0);
}

TEST(NetBaseUtilisateurs, ArticlesRefusesOuReferencesPerdues) {
    const QByteArray login = kLoginDupont.toHex().toUpper();
    const QByteArray autreLogin = LoginCrypteEnHexa(ChaineEnLoginCrypte(QStringLiteral("MARTIN"))).toLatin1();
    struct Cas {
        const char* nom;
        QByteArray fichier;
        QList<quint32> utilisateurs;  // idents read
        QList<quint32> groupes;
        QList<quint32> references;  // of assignment 4: profile, user, group idents; none: not read
        QStringList erreurs;        // texts expected among the result's
    };
    const Cas cas[] = {
        {"profil inconnu", VecteurReseau({UtilisateurCourant()}, {GroupeCourant()}, {Cardinal32(4) + Cardinal32(9) + Cardinal32(2) + Cardinal32(3)}),
         {2}, {3}, {},
         {"LireArticle AffectationUtilisateur : Erreur de convertion", "Erreur conversion déserialisation TXiAffectationUtilisateur", "Article inexistant TXiProfilServeur - IDENT = 9"}},
        {"utilisateur et groupe nuls", VecteurReseau({UtilisateurCourant()}, {GroupeCourant()}, {Cardinal32(4) + Cardinal32(1) + Cardinal32(0) + Cardinal32(0)}),
         {2}, {3}, {},
         {"Article inexistant TXiUtilisateur - IDENT = 0", "Article inexistant TXiGroupeUtilisateurs - IDENT = 0"}},
        {"login hexadécimal invalide entre deux valides",
         VecteurReseau({Utilisateur(5, GU_Standard, autreLogin, "Martin"), Utilisateur(6, GU_Standard, "ZZ" + login.mid(2), "Faux"),
                        UtilisateurCourant()}),
         {5, 2}, {3}, {1, 2, 3}, {"LireArticle Utilisateur : Erreur de convertion", "Valeur héxadécimale incorrecte"}},
        {"genre hors de son étendue", VecteurReseau({UtilisateurCourant(), Utilisateur(7, 256, autreLogin, "Hors")}), {2}, {3},
         {1, 2, 3}, {"Valeur hors étendue : GenreUtilisateur = 256"}},
        {"autorisations hors de leur étendue", VecteurReseau({UtilisateurCourant()}, {Groupe(8, 256, "Hors"), GroupeCourant()}),
         {2}, {3}, {1, 2, 3}, {"Valeur hors étendue : Autorisations = 256"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BaseReseau base;
        const QStringList messages = Messages(base.Charger(c.fichier));
        for (const QString& erreur : c.erreurs) EXPECT_TRUE(messages.contains(erreur)) << messages.join('\n').toStdString();
        TBaseXiUtilisateurs& xi = base.Xi;
        QList<quint32> utilisateurs, groupes;
        for (quint32 n : xi.Utilisateurs().ListeNumeros()) utilisateurs << xi.Utilisateurs().IdentDepuisNumero(n);
        for (quint32 n : xi.Groupes().ListeNumeros()) groupes << xi.Groupes().IdentDepuisNumero(n);
        EXPECT_EQ(utilisateurs, c.utilisateurs);
        EXPECT_EQ(groupes, c.groupes);
        const quint32 numero = xi.Affectations().NumeroDepuisIdent(4);
        EXPECT_EQ(numero != 0, !c.references.isEmpty());
        if (numero == 0) continue;
        const TypeAffectationUtilisateur& a = xi.Affectations().Donnees(numero);
        const auto ident = [](TXiClientServeur_& table, quint32 n) { return n == 0 ? 0u : table.IdentDepuisNumero(n); };
        EXPECT_EQ((QList<quint32>{ident(xi.Profils(), a.NumeroProfilServeur), ident(xi.Utilisateurs(), a.NumeroUtilisateur),
                                  ident(xi.Groupes(), a.NumeroGroupeUtilisateurs)}),
                  c.references);
    }
}

}  // namespace
