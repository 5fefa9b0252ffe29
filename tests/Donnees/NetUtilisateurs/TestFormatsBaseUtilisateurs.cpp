// The user-base stream formats: golden vectors built by hand from their
// layouts (the current format written and read, the old one read), the
// application-name check, the choice of the reading format, and cut or
// damaged streams.

#include "OctetsBaseUtilisateurs.h"

#include "Donnees/NetUtilisateurs/FluxBaseUtilisateurs.h"
#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"
#include "Donnees/NetUtilisateurs/NetFormatterBaseUtilisateurs.h"
#include "Donnees/NetUtilisateurs/NetFormatterBaseUtilisateursAncienne.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/OutilsFlux.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Crypto/SourceAleatoire.h"
#include "Plateforme/Rtl/Ansi.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace octets_uti;

const QString kApplication = QStringLiteral("ZEB");

QByteArray VecteurCourant(const QByteArray& application = "ZEB") {
    return EnteteCourant(application) + SectionCourante(QStringLiteral("ProfilServeur"), 1, {ProfilCourant()}) +
           SectionCourante(QStringLiteral("Utilisateur"), 2, {UtilisateurCourant(), {}}) +
           SectionCourante(QStringLiteral("GroupeUtilisateurs"), 3, {GroupeCourant()}) +
           SectionCourante(QStringLiteral("AffectationUtilisateur"), 4, {AffectationCourante()});
}

// The same base as network records, as the sections hold it.
void RemplirCourant(TFluxBaseUtilisateurs& flux) {
    TypeNetProfilServeur profil;
    profil.Ident = 1;
    profil.Nom = QStringLiteral("MonoProfil");
    profil.PortTcpEcoute = QStringLiteral("49500");
    profil.BaseAssociee = QStringLiteral("Base");
    profil.PosteHote = QStringLiteral("hôte");
    profil.AdresseHote = 0x0100007F;
    profil.DemarrerEnService = true;
    flux.Profils().Compteur = 1;
    flux.Profils().Articles = {profil};

    TypeNetUtilisateur utilisateur;
    utilisateur.Ident = 2;
    utilisateur.GenreUtilisateur = GU_Standard;
    utilisateur.NomUtilisateur = QStringLiteral("Dupont");
    utilisateur.LoginUtilisateurHexa = QString::fromLatin1(kLoginDupont.toHex().toUpper());
    utilisateur.MotDePasseHexa = QString::fromLatin1(kMotDePasse.toHex().toUpper());
    utilisateur.MDPModifiable = true;
    utilisateur.AdminPotentiel = true;
    utilisateur.Email = QStringLiteral("d@ecole.fr");
    flux.Utilisateurs().Compteur = 2;
    flux.Utilisateurs().Articles = {utilisateur, std::nullopt};

    TypeNetGroupeUtilisateurs groupe;
    groupe.Ident = 3;
    groupe.Nom = QStringLiteral("Administration");
    groupe.Autorisations = GA_Admin;
    groupe.Droits = Hexa("010203");
    groupe.DeconnexionAuto = true;
    groupe.DelaiDeconnexion = 900;
    flux.Groupes().Compteur = 3;
    flux.Groupes().Articles = {groupe};

    flux.Affectations().Compteur = 4;
    flux.Affectations().Articles = {TypeNetAffectationUtilisateur{4, 1, 2, 3}};
}

// ---- the old format

QByteArray TableAncienne(quint32 version, quint32 compteur, const QList<QByteArray>& enregistrements,
                         quint32 fin) {
    QByteArray octets = Cardinal32(version) + Entier32(qint32(enregistrements.size())) + Cardinal32(compteur);
    for (const QByteArray& enregistrement : enregistrements) octets += enregistrement;
    return octets + Cardinal32(fin);
}

const QByteArray kAdresse = Hexa("0200C15C7F000001") + QByteArray(8, 0);

// Profiles of version 5, users and groups of version 9 (read with the layout
// of 10), two assignments, the second naming a user that is gone.
QByteArray VecteurAncien() {
    QByteArray profil(808, 0);
    Poser(profil, 0, Cardinal32(1));
    Poser(profil, 4, Large(QStringLiteral("MonoProfil"), 32));
    Poser(profil, 70, Large(QStringLiteral("49500"), 30));
    Poser(profil, 132, Large(QStringLiteral("Base"), 255));
    Poser(profil, 644, Large(QStringLiteral("hôte"), 30));
    Poser(profil, 708, kAdresse);
    Poser(profil, 806, Octet(1));

    QByteArray utilisateur(168, 0);
    Poser(utilisateur, 0, Cardinal32(2));
    Poser(utilisateur, 4, Large(QStringLiteral("Dupont"), 32));
    Poser(utilisateur, 70, kLoginDupont);
    Poser(utilisateur, 138, kMotDePasse);
    Poser(utilisateur, 166, Octet(1));

    QByteArray groupe(108, 0);
    Poser(groupe, 0, Cardinal32(3));
    Poser(groupe, 4, Large(QStringLiteral("Administration"), 32));
    Poser(groupe, 70, Octet(2));  // kept from version 9 on
    Poser(groupe, 71, Hexa("010203"));
    Poser(groupe, 103, Octet(1));
    Poser(groupe, 104, Cardinal32(600));

    return TableAncienne(5, 1, {profil}, 555) + TableAncienne(9, 2, {utilisateur}, 666) +
           TableAncienne(9, 3, {groupe}, 666) +
           TableAncienne(1, 5,
                         {Cardinal32(4) + Cardinal32(1) + Cardinal32(3) + Cardinal32(2),
                          Cardinal32(5) + Cardinal32(1) + Cardinal32(3) + Cardinal32(99)},
                         555);
}

// An old scrambled text of 8-bit characters, with the seed 0x01020304.
QByteArray AncienCrypte(const QString& texte, int taille) {
    TSourceAleatoireTemporaire graine(std::make_unique<TSourceAleatoireFixe>(Hexa("04030201")));
    QByteArray octets(taille, 0);
    const QByteArray ansi = TexteVersAnsi(texte);
    CrypterEnregistrement(ansi.constData(), ansi.size(), octets.data(), true, taille);
    return octets;
}

// The oldest versions: profiles 1 (the port a Word), users 1 (3-character
// codes, "ent" in lower case), groups 5 (right 2 becomes GA_Modif, a record
// without ident skipped).
QByteArray VecteurAncienV1() {
    QByteArray profil(372, 0);
    Poser(profil, 0, Cardinal32(1));
    Poser(profil, 4, Ansi("Profil", 32));
    Poser(profil, 38, Mot16(49500));
    Poser(profil, 40, Ansi("Base", 255));
    Poser(profil, 296, Ansi("poste", 30));
    Poser(profil, 328, kAdresse);
    Poser(profil, 368, Octet(1));
    Poser(profil, 369, Octet(1));
    QByteArray sansIdentProfil(372, 0);  // taken as a new article's defaults
    Poser(sansIdentProfil, 4, Ansi("Fantome", 32));

    QByteArray ent(80, 0);
    Poser(ent, 0, Cardinal32(1));
    Poser(ent, 37, Ansi("ent", 3));
    Poser(ent, 41, AncienCrypte(QStringLiteral("Clé"), 16));
    Poser(ent, 57, Octet(1));
    Poser(ent, 79, Octet(1));
    QByteArray spr(80, 0);
    Poser(spr, 0, Cardinal32(2));
    Poser(spr, 4, Ansi("Superviseur", 32));
    Poser(spr, 37, Ansi("SPR", 3));
    Poser(spr, 41, AncienCrypte(QStringLiteral("&bemotalè52%"), 16));

    QByteArray profs(72, 0);
    Poser(profs, 0, Cardinal32(1));
    Poser(profs, 4, Ansi("Profs", 32));
    Poser(profs, 37, Octet(2));
    QByteArray sansIdent(72, 0);
    Poser(sansIdent, 4, Ansi("Vide", 32));

    return TableAncienne(1, 1, {profil, sansIdentProfil}, 555) + TableAncienne(1, 2, {ent, spr}, 666) +
           TableAncienne(5, 1, {profs, sansIdent}, 666) +
           TableAncienne(1, 1, {Cardinal32(1) + Cardinal32(1) + Cardinal32(1) + Cardinal32(1)}, 555);
}

// ---- checks of what was read

void VerifierCourant(TFluxBaseUtilisateurs& flux) {
    ASSERT_EQ(flux.Profils().Articles.size(), 1);
    const TypeNetProfilServeur profil = *flux.Profils().Articles[0];
    EXPECT_EQ(profil.Nom, QStringLiteral("MonoProfil"));
    EXPECT_EQ(profil.PosteHote, QStringLiteral("hôte"));
    EXPECT_EQ(profil.AdresseHote, 0x0100007F);
    EXPECT_TRUE(profil.DemarrerEnService);
    ASSERT_EQ(flux.Utilisateurs().Articles.size(), 2);
    const TypeNetUtilisateur utilisateur = *flux.Utilisateurs().Articles[0];
    EXPECT_EQ(flux.Utilisateurs().Compteur, 2u);
    EXPECT_FALSE(flux.Utilisateurs().Articles[1].has_value());
    EXPECT_EQ(utilisateur.NomUtilisateur, QStringLiteral("Dupont"));
    EXPECT_EQ(LoginCrypteEnChaine(HexaEnLoginCrypte(utilisateur.LoginUtilisateurHexa)), QStringLiteral("DUPONT"));
    EXPECT_EQ(utilisateur.Email, QStringLiteral("d@ecole.fr"));
    ASSERT_EQ(flux.Groupes().Articles.size(), 1);
    EXPECT_EQ(flux.Groupes().Articles[0]->Droits, Hexa("010203"));
    EXPECT_EQ(flux.Groupes().Articles[0]->DelaiDeconnexion, 900u);
    ASSERT_EQ(flux.Affectations().Articles.size(), 1);
    EXPECT_EQ(flux.Affectations().Articles[0]->IdentGroupeUtilisateurs, 3u);
    EXPECT_EQ(flux.Tables().Utilisateurs().NombreArticles(), 0);  // the sections are the net tables'
    EXPECT_EQ(flux.VersionLue(), TypeVersion::Creer({3, 0, 0, 0}, kApplication));
}

void VerifierAncien(TFluxBaseUtilisateurs& flux) {
    TBaseXiUtilisateurs& base = flux.Tables();
    EXPECT_EQ(flux.VersionLue(), TypeVersion::Creer({1, 0, 0, 0}, QString()));
    const quint32 profil = base.Profils().NumeroDepuisIdent(1);
    ASSERT_NE(profil, 0u);
    const TypeProfilServeur& p = base.Profils().Donnees(profil);
    EXPECT_EQ(p.Nom, QStringLiteral("MonoProfil"));
    EXPECT_EQ(p.PortTcpEcoute, QStringLiteral("49500"));
    EXPECT_EQ(p.PosteHote, QStringLiteral("hôte"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p.AdresseHote), 16), kAdresse);
    EXPECT_TRUE(p.Iconifier);
    EXPECT_FALSE(p.DemarrerEnService);

    const quint32 utilisateur = base.Utilisateurs().NumeroDepuisIdent(2);
    ASSERT_NE(utilisateur, 0u);
    const TypeUtilisateur& u = base.Utilisateurs().Donnees(utilisateur);
    EXPECT_EQ(u.NomUtilisateur, QStringLiteral("Dupont"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(u.LoginUtilisateur.FValeurCryptee), 68), kLoginDupont);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(u.MotDePasse.FValeurCryptee), 28), kMotDePasse);
    EXPECT_EQ(u.GenreUtilisateur, GU_Standard);
    EXPECT_TRUE(u.MDPModifiable);
    EXPECT_FALSE(u.AdminPotentiel);

    const quint32 groupe = base.Groupes().NumeroDepuisIdent(3);
    ASSERT_NE(groupe, 0u);
    const TypeGroupeUtilisateurs& g = base.Groupes().Donnees(groupe);
    EXPECT_EQ(g.Autorisations, GA_ModifRestreinte);
    EXPECT_EQ(g.Droits, Hexa("010203") + QByteArray(29, 0));
    EXPECT_TRUE(g.DeconnexionAuto);
    EXPECT_EQ(g.DelaiDeconnexion, 600u);

    EXPECT_EQ(base.Affectations().NombreArticles(), 1);
    const TypeAffectationUtilisateur& a =
        base.Affectations().Donnees(base.Affectations().NumeroDepuisIdent(4));
    EXPECT_EQ(a.NumeroProfilServeur, profil);
    EXPECT_EQ(a.NumeroUtilisateur, utilisateur);
    EXPECT_EQ(a.NumeroGroupeUtilisateurs, groupe);
    EXPECT_EQ(base.Affectations().CompteurIdents(), 5u);
}

void VerifierAncienV1(TFluxBaseUtilisateurs& flux) {
    TBaseXiUtilisateurs& base = flux.Tables();
    const TypeProfilServeur& p = base.Profils().Donnees(base.Profils().NumeroDepuisIdent(1));
    EXPECT_EQ(p.Nom, QStringLiteral("Profil"));
    EXPECT_EQ(p.PortTcpEcoute, QStringLiteral("49500"));
    EXPECT_EQ(p.BaseAssociee, QStringLiteral("Base"));
    EXPECT_TRUE(p.Iconifier && p.DemarrerEnService);
    ASSERT_EQ(base.Profils().NombreArticles(), 2);
    for (quint32 numero : base.Profils().ListeNumeros())
        EXPECT_NE(base.Profils().Donnees(numero).Nom, QStringLiteral("Fantome"));

    const TypeUtilisateur& ent = base.Utilisateurs().Donnees(base.Utilisateurs().NumeroDepuisIdent(1));
    EXPECT_EQ(LoginCrypteEnChaine(ent.LoginUtilisateur), QStringLiteral("ENT"));
    EXPECT_EQ(ent.NomUtilisateur, QStringLiteral("ENT"));  // no name: the login's text
    EXPECT_EQ(ent.GenreUtilisateur, GU_ENT);
    EXPECT_EQ(MotDePasseCrypteEnChaine(ent.MotDePasse), QStringLiteral("CLÉ"));  // "ent" is not "ENT"
    const TypeUtilisateur& spr = base.Utilisateurs().Donnees(base.Utilisateurs().NumeroDepuisIdent(2));
    EXPECT_EQ(spr.GenreUtilisateur, GU_SuperUtilisateur);
    EXPECT_EQ(MotDePasseCrypteEnChaine(spr.MotDePasse), QString());  // the marker of no password

    EXPECT_EQ(base.Groupes().NombreArticles(), 1);
    const TypeGroupeUtilisateurs& g = base.Groupes().Donnees(base.Groupes().NumeroDepuisIdent(1));
    EXPECT_EQ(g.Autorisations, GA_Modif);
    EXPECT_FALSE(g.DeconnexionAuto);
    EXPECT_EQ(g.DelaiDeconnexion, 900u);
    EXPECT_EQ(base.Affectations().NombreArticles(), 1);
}

struct CasVecteur {
    QString Nom;
    QByteArray Octets;
    bool Courant;  // written by the current format too
    std::function<void(TFluxBaseUtilisateurs&)> Verifier;
};

QList<CasVecteur> Vecteurs() {
    return {
        {QStringLiteral("Courant"), VecteurCourant(), true, VerifierCourant},
        {QStringLiteral("Ancien"), VecteurAncien(), false, VerifierAncien},
        {QStringLiteral("AncienV1"), VecteurAncienV1(), false, VerifierAncienV1},
    };
}

Possede<TFluxBaseUtilisateurs> NouveauFlux(const QString& application = kApplication) {
    return Possede<TFluxBaseUtilisateurs>(
        Creer<TFluxBaseUtilisateurs>(TypeVersion::Creer({3, 0, 0, 0}, application), QStringLiteral("{UTI}")));
}

TEST(FormatsBaseUtilisateurs, VecteursLusEtEcrits) {
    for (const CasVecteur& cas : Vecteurs()) {
        SCOPED_TRACE(cas.Nom.toStdString());
        Possede<TFluxBaseUtilisateurs> lu = NouveauFlux();
        QList<Ref<IResultat>> resultats;
        ASSERT_NO_THROW(lu->Lire(cas.Octets, &resultats));
        EXPECT_TRUE(resultats.isEmpty());
        cas.Verifier(*lu);
        if (!cas.Courant) continue;
        Possede<TFluxBaseUtilisateurs> source = NouveauFlux();
        RemplirCourant(*source);
        EXPECT_EQ(source->Ecrire().toHex().toStdString(), cas.Octets.toHex().toStdString());
    }
}

// The seed corpus of the user-base stream's fuzz target is these vectors.
TEST(FormatsBaseUtilisateurs, CorpusEgalAuxVecteurs) {
    for (const CasVecteur& cas : Vecteurs()) {
        SCOPED_TRACE(cas.Nom.toStdString());
        QFile fichier(QStringLiteral(ORVO_DOSSIER_TESTS_DONNEES "/NetUtilisateurs/corpus/%1.bin").arg(cas.Nom));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_EQ(fichier.readAll().toHex().toStdString(), cas.Octets.toHex().toStdString());
        EXPECT_TRUE(LireFluxBaseUtilisateurs(cas.Octets.constData(), cas.Octets.size(), kApplication));
    }
}

TEST(FormatsBaseUtilisateurs, NomDApplicationVerifie) {
    struct Cas {
        const char* nom;
        QByteArray application;  // in the stream
        bool accepte;
    };
    const Cas cas[] = {
        {"le même", "ZEB", true},
        {"à la casse près", "zeb", true},
        {"un autre", "EDT", false},
        {"aucun", "", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Possede<TFluxBaseUtilisateurs> flux = NouveauFlux();
        if (c.accepte) {
            EXPECT_NO_THROW(flux->Lire(VecteurCourant(c.application)));
            continue;
        }
        try {
            flux->Lire(VecteurCourant(c.application));
            ADD_FAILURE() << "flux accepté";
        } catch (EExceptionLectureStream& e) {
            EXPECT_EQ(e.GetResultat()->GetMessage(), QStringLiteral("Fichier profils avec mauvais nom de produit"));
        }
    }
}

TEST(FormatsBaseUtilisateurs, FormatDeLectureChoisiParLaSignature) {
    struct Cas {
        const char* nom;
        QByteArray octets;
        const TClasseNetFormatter* classe;
    };
    const Cas cas[] = {
        {"signature 341", Mot16(341) + QByteArray(10, 0), &TNetFormatterBaseUtilisateurs::ClasseFormat()},
        {"autre signature", Mot16(340) + QByteArray(10, 0), &TNetFormatterBaseUtilisateursAncienne::ClasseFormat()},
        {"vide", QByteArray(), &TNetFormatterBaseUtilisateursAncienne::ClasseFormat()},
        {"un octet", Hexa("55"), &TNetFormatterBaseUtilisateursAncienne::ClasseFormat()},
    };
    Ref<IListeNetFormatterClass> liste = CreerRef<TListeNetFormatterClassBaseUtilisateurs>();
    EXPECT_EQ(liste->ClasseEcriture(), &TNetFormatterBaseUtilisateurs::ClasseFormat());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Possede<TBinaryFormatter> formatter = NouveauFormatter(c.octets);
        EXPECT_EQ(liste->ClasseLectureFormatter(*formatter, QStringLiteral(".profils")), c.classe);
    }
    // The old format's version is read from nothing.
    Possede<TBinaryFormatter> formatter = NouveauFormatter(VecteurAncien());
    TNetFormatterClass classe = nullptr;
    quint8 versionFormat = 0;
    TypeVersion version;
    EXPECT_EQ(liste->LireVersionFormatter(*formatter, QString(), versionFormat, version, classe), 1);
    EXPECT_EQ(versionFormat, 5);
    EXPECT_EQ(version, TypeVersion::Creer({1, 0, 0, 0}, QString()));
}

// Every cut of every vector is a clean error.
TEST(FormatsBaseUtilisateurs, FluxTronquesRefuses) {
    for (const CasVecteur& cas : Vecteurs()) {
        SCOPED_TRACE(cas.Nom.toStdString());
        for (qsizetype n = 0; n < cas.Octets.size(); ++n)
            ASSERT_FALSE(LireFluxBaseUtilisateurs(cas.Octets.constData(), n, kApplication)) << n;
    }
}

TEST(FormatsBaseUtilisateurs, AncienFluxEndommage) {
    // Offsets in VecteurAncien: the profiles' three values, then their record.
    const qsizetype utilisateurs = 12 + 808 + 4;
    const qsizetype groupes = utilisateurs + 12 + 168 + 4;
    const qsizetype affectations = groupes + 12 + 108 + 4;
    struct Cas {
        const char* nom;
        qsizetype position;
        QByteArray octets;
        QString message;  // empty: the stream read error
    };
    const Cas cas[] = {
        {"version de profils inconnue", 0, Cardinal32(6), QStringLiteral("Version ProfilServeur inconnue")},
        {"nombre de profils démesuré", 4, Entier32(0x7FFFFFFF), {}},
        {"nombre de profils négatif", 4, Entier32(-1), {}},
        {"fin des profils", 12 + 808, Cardinal32(556),
         QStringLiteral("Un problème est survenu lors de la lecture des profils serveur !")},
        {"version d'utilisateurs inconnue", utilisateurs, Cardinal32(8),
         QStringLiteral("Version Utilisateurs inconnue")},
        {"nombre d'utilisateurs démesuré", utilisateurs + 4, Entier32(1 << 24), {}},
        {"fin des utilisateurs", groupes - 4, Cardinal32(555),
         QStringLiteral("Un problème est survenu lors de la lecture des utilisateurs !")},
        {"version de groupes inconnue", groupes, Cardinal32(11), QStringLiteral("Version groupe utilisateurs inconnue")},
        {"droit hors de l'énumération", groupes + 12 + 70, Octet(4),
         QStringLiteral("Problème de lecture des groupes utilisateurs")},
        {"fin des groupes", affectations - 4, Cardinal32(0), QStringLiteral("Problème de lecture des groupes utilisateurs")},
        {"nombre d'affectations démesuré", affectations + 4, Entier32(3), {}},
        {"fin des affectations", affectations + 12 + 32, Cardinal32(666),
         QStringLiteral("Problème de lecture de l'affectation utilisateur")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray octets = VecteurAncien();
        octets.replace(c.position, c.octets.size(), c.octets);
        Possede<TFluxBaseUtilisateurs> flux = NouveauFlux();
        try {
            flux->Lire(octets);
            ADD_FAILURE() << "flux accepté";
        } catch (const EReadError&) {
            EXPECT_TRUE(c.message.isEmpty());
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(FormatsBaseUtilisateurs, FluxCourantEndommage) {
    const QByteArray vecteur = VecteurCourant();
    const qsizetype premiereSection = EnteteCourant().size();
    const qsizetype taille = premiereSection + 4 + 4 + 4 + 13 + 4 + 25;  // the profiles section's size
    struct Cas {
        const char* nom;
        qsizetype position;
        QByteArray octets;
    };
    const Cas cas[] = {
        {"taille des paramètres", premiereSection - 4, Entier32(4)},
        {"nombre de tables", 276, Entier32(5)},
        {"taille de section démesurée", taille, Entier32(0x7FFFFFFF)},
        {"taille de section courte", taille, Entier32(20)},
        {"nombre d'articles démesuré", taille + 8, Entier32(0x10000000)},
        {"nombre d'articles négatif", taille + 8, Entier32(-2)},
        {"marqueur d'article", taille + 12, Cardinal32(0x12345678)},
        {"longueur du nom démesurée", taille + 20, Entier32(0x7FFFFFF0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray octets = vecteur;
        octets.replace(c.position, c.octets.size(), c.octets);
        EXPECT_FALSE(LireFluxBaseUtilisateurs(octets.constData(), octets.size(), kApplication));
    }
}

}  // namespace
