// The user-base stream formats, read into the network user base: golden
// vectors built by hand from their layouts (the current format written and
// read, the old one read), the application-name check, the choice of the
// reading format, and cut or damaged streams.

#include "OctetsBaseUtilisateurs.h"

#include "Donnees/Utilisateurs/BaseEssaiUtilisateurs.h"
#include "Donnees/NetUtilisateurs/FluxBaseUtilisateurs.h"
#include "Donnees/NetUtilisateurs/NetBaseUtilisateurs.h"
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

// The application name that each BaseLue gives its base and that LireFluxBaseUtilisateurs is
// checked against; NomDApplicationVerifie shows a stream naming "zeb" still matches it.
const QString kApplication = QStringLiteral("ZEB");

// Each section names the net table that wrote it; the bytes differ from an
// earlier writer's only in that class name. `utilisateurs`: the users
// section, one article not written after Dupont unless told.
QByteArray VecteurCourant(const QByteArray& application = "ZEB",
                          const QList<QByteArray>& utilisateurs = {UtilisateurCourant(), {}}) {
    // The four sections follow the header in the order profiles, users, groups, assignments. Each
    // section's counter equals the ident of its single article, so the counters read back as the
    // tables' ident counters. In the default users list, the empty entry makes SectionCourante
    // write the 0x63456E41 marker with no record after it. The section still counts two articles,
    // but the read keeps only Dupont and reports the other slot.
    return EnteteCourant(application) +
           SectionCourante(QStringLiteral("ProfilServeur"), 1, {ProfilCourant()}, QStringLiteral("TNetProfilServeur")) +
           SectionCourante(QStringLiteral("Utilisateur"), 2, utilisateurs, QStringLiteral("TNetUtilisateur")) +
           SectionCourante(QStringLiteral("GroupeUtilisateurs"), 3, {GroupeCourant()},
                           QStringLiteral("TNetGroupeUtilisateurs")) +
           SectionCourante(QStringLiteral("AffectationUtilisateur"), 4, {AffectationCourante()},
                           QStringLiteral("TNetAffectationUtilisateur"));
}

// A relay's user base in memory, without initial articles, as the vectors
// name it.
struct BaseLue {
    // Net is built over Xi, so Xi must be declared before Net: members are initialised in
    // declaration order. DefinirVersion gives the application name that the stream's name must
    // match, and "{UTI}" is the identifier that EnteteCourant writes in the base header.
    explicit BaseLue(const QString& application = kApplication) : Net(Creer<TNetBaseUtilisateurs>(false, Xi)) {
        Net->DefinirVersion(application, 0);
        Net->SetIdentifiant(QStringLiteral("{UTI}"));
    }
    // The base that the net layer reads into; the checks inspect it directly rather than going
    // through Net.
    TBaseXiUtilisateurs Xi{0, 2};
    Possede<TNetBaseUtilisateurs> Net;
};

// The messages of the error that stopped the read; none when it read.
QStringList ErreurDeLecture(const QByteArray& octets) {
    // A fresh base for each call, so a failed read leaves nothing behind for the next case.
    BaseLue base;
    try {
        // Only an EExceptionNet counts as a failure here. A read that returns a result with
        // messages, without throwing, still yields an empty list.
        LireFichierBaseUtilisateurs(*base.Net, octets);
    } catch (EExceptionNet& e) {
        const QStringList messages = Messages(e.GetResultat());
        // An exception whose result carries no message still gives a list with one empty string,
        // so callers can tell a failure from a success with isEmpty alone.
        return messages.isEmpty() ? QStringList{QString()} : messages;
    }
    return {};
}

// ---- the old format

QByteArray TableAncienne(quint32 version, quint32 compteur, const QList<QByteArray>& enregistrements,
                         quint32 fin) {
    // Each old table is its version, its record count, its ident counter, the records back to
    // back, and a closing value. For example, one 808-byte profile gives 12 + 808 + 4 = 824 bytes,
    // the offset of the users table in AncienFluxEndommage.
    QByteArray octets = Cardinal32(version) + Entier32(qint32(enregistrements.size())) + Cardinal32(compteur);
    for (const QByteArray& enregistrement : enregistrements) octets += enregistrement;
    return octets + Cardinal32(fin);
}

// Sixteen bytes stored whole in both old profile layouts and compared whole in VerifierAncien. The
// current format carries only four address bytes, and VerifierCourant finds them at offset 4.
const QByteArray kAdresse = Hexa("0200C15C7F000001") + QByteArray(8, 0);

// Profiles of version 5, users and groups of version 9 (read with the layout
// of 10), two assignments, the second naming a user that is gone.
QByteArray VecteurAncien() {
    // Each UTF-16 short string takes 2 + 2 × capacity bytes. The name (32) fills offsets 4 to 70,
    // the port (30) 70 to 132, the base (255) 132 to 644 and the host (30) 644 to 706; the address
    // starts at 708. The single byte at 806 is what VerifierAncien sees as Iconifier, while
    // DemarrerEnService stays false.
    QByteArray profil(808, 0);
    Poser(profil, 0, Cardinal32(1));
    Poser(profil, 4, Large(QStringLiteral("MonoProfil"), 32));
    Poser(profil, 70, Large(QStringLiteral("49500"), 30));
    Poser(profil, 132, Large(QStringLiteral("Base"), 255));
    Poser(profil, 644, Large(QStringLiteral("hôte"), 30));
    Poser(profil, 708, kAdresse);
    Poser(profil, 806, Octet(1));

    // The name fills offsets 4 to 70. The 68 scrambled login bytes fill 70 to 138 and the 28
    // password bytes fill 138 to 166; both are stored as they stand and compared raw in
    // VerifierAncien. The byte at 166 is the only flag set.
    QByteArray utilisateur(168, 0);
    Poser(utilisateur, 0, Cardinal32(2));
    Poser(utilisateur, 4, Large(QStringLiteral("Dupont"), 32));
    Poser(utilisateur, 70, kLoginDupont);
    Poser(utilisateur, 138, kMotDePasse);
    Poser(utilisateur, 166, Octet(1));

    // The rights are three bytes at 71 inside a 32-byte field (71 to 103), which is why
    // VerifierAncien expects them followed by 29 zeros. Byte 103 gives DeconnexionAuto and the
    // delay of 600 sits at 104.
    QByteArray groupe(108, 0);
    Poser(groupe, 0, Cardinal32(3));
    Poser(groupe, 4, Large(QStringLiteral("Administration"), 32));
    Poser(groupe, 70, Octet(2));  // kept from version 9 on
    Poser(groupe, 71, Hexa("010203"));
    Poser(groupe, 103, Octet(1));
    Poser(groupe, 104, Cardinal32(600));

    // The closing values 555 and 666 must match their table: AncienFluxEndommage changes each one
    // and expects an error. An old assignment reads as ident, profile, group, user. The second
    // names user 99, which is absent, so only one assignment is kept while the counter stays 5.
    return TableAncienne(5, 1, {profil}, 555) + TableAncienne(9, 2, {utilisateur}, 666) +
           TableAncienne(9, 3, {groupe}, 666) +
           TableAncienne(1, 5,
                         {Cardinal32(4) + Cardinal32(1) + Cardinal32(3) + Cardinal32(2),
                          Cardinal32(5) + Cardinal32(1) + Cardinal32(3) + Cardinal32(99)},
                         555);
}

// An old scrambled text of 8-bit characters, with the seed 0x01020304.
QByteArray AncienCrypte(const QString& texte, int taille) {
    // The fixed source makes the scrambled bytes the same on every run, so the vector still equals
    // its corpus file. The replacement lasts only until graine goes out of scope on return.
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
    // The 8-bit short strings take 1 + capacity bytes. The name fills 4 to 37, the port is a
    // 16-bit word at 38, the base fills 40 to 296 and the host 296 to 327. The address spans 328
    // to 344, and the two flags at 368 and 369 read as Iconifier and DemarrerEnService.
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
    // The name is set only so that VerifierAncienV1 can show it is not carried over. The count of
    // two profiles there shows that the record still yields an article.
    Poser(sansIdentProfil, 4, Ansi("Fantome", 32));

    // There is no name, the code "ent" sits at 37 to 41 and the scrambled password at 41 to 57.
    // VerifierAncienV1 expects the name to be taken from the login and the password upper-cased.
    QByteArray ent(80, 0);
    Poser(ent, 0, Cardinal32(1));
    Poser(ent, 37, Ansi("ent", 3));
    Poser(ent, 41, AncienCrypte(QStringLiteral("Clé"), 16));
    Poser(ent, 57, Octet(1));
    Poser(ent, 79, Octet(1));
    // The code "SPR" reads as GU_SuperUtilisateur, and this scrambled password reads back as the
    // empty no-password marker.
    QByteArray spr(80, 0);
    Poser(spr, 0, Cardinal32(2));
    Poser(spr, 4, Ansi("Superviseur", 32));
    Poser(spr, 37, Ansi("SPR", 3));
    Poser(spr, 41, AncienCrypte(QStringLiteral("&bemotalè52%"), 16));

    // Only the ident, the name (4 to 37) and the right byte at 37 are set. The other bytes stay
    // zero, yet VerifierAncienV1 expects a delay of 900, so that value does not come from the
    // record.
    QByteArray profs(72, 0);
    Poser(profs, 0, Cardinal32(1));
    Poser(profs, 4, Ansi("Profs", 32));
    Poser(profs, 37, Octet(2));
    QByteArray sansIdent(72, 0);
    // A group with ident 0 is dropped, unlike the identless profile above.
    Poser(sansIdent, 4, Ansi("Vide", 32));

    // The profiles table keeps a counter of 1 although it holds two records. The one assignment
    // names ident 1 in every field.
    return TableAncienne(1, 1, {profil, sansIdentProfil}, 555) + TableAncienne(1, 2, {ent, spr}, 666) +
           TableAncienne(5, 1, {profs, sansIdent}, 666) +
           TableAncienne(1, 1, {Cardinal32(1) + Cardinal32(1) + Cardinal32(1) + Cardinal32(1)}, 555);
}

// ---- checks of what was read

void VerifierCourant(BaseLue& lue) {
    TBaseXiUtilisateurs& base = lue.Xi;
    ASSERT_EQ(base.Profils().NombreArticles(), 1);
    const TypeProfilServeur& profil = base.Profils().Donnees(base.Profils().NumeroDepuisIdent(1));
    EXPECT_EQ(profil.Nom, QStringLiteral("MonoProfil"));
    EXPECT_EQ(profil.PosteHote, QStringLiteral("hôte"));
    // The four address bytes of the current profile land at offset 4 of AdresseHote.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(profil.AdresseHote + 4), 4), Hexa("7F000001"));
    EXPECT_TRUE(profil.DemarrerEnService);
    // The article not written is not read.
    ASSERT_EQ(base.Utilisateurs().NombreArticles(), 1);
    // The counter comes from the section header, not from the number of articles actually read.
    EXPECT_EQ(base.Utilisateurs().CompteurIdents(), 2u);
    const TypeUtilisateur& utilisateur = base.Utilisateurs().Donnees(base.Utilisateurs().NumeroDepuisIdent(2));
    EXPECT_EQ(utilisateur.NomUtilisateur, QStringLiteral("Dupont"));
    EXPECT_EQ(LoginCrypteEnChaine(utilisateur.LoginUtilisateur), QStringLiteral("DUPONT"));
    EXPECT_EQ(utilisateur.Email, QStringLiteral("d@ecole.fr"));
    ASSERT_EQ(base.Groupes().NombreArticles(), 1);
    const TypeGroupeUtilisateurs& groupe = base.Groupes().Donnees(base.Groupes().NumeroDepuisIdent(3));
    EXPECT_EQ(groupe.Droits, Hexa("010203"));
    EXPECT_EQ(groupe.DelaiDeconnexion, 900u);
    ASSERT_EQ(base.Affectations().NombreArticles(), 1);
    const TypeAffectationUtilisateur& a = base.Affectations().Donnees(base.Affectations().NumeroDepuisIdent(4));
    // An assignment stores the group's number, not its ident; IdentDepuisNumero maps the number
    // back to 3.
    EXPECT_EQ(base.Groupes().IdentDepuisNumero(a.NumeroGroupeUtilisateurs), 3u);
    // The version is the Entier32(3) of the file header, with the application name from the
    // stream.
    EXPECT_EQ(lue.Net->VersionFichier(), TypeVersion::Creer({3, 0, 0, 0}, kApplication));
}

void VerifierAncien(BaseLue& lue) {
    TBaseXiUtilisateurs& base = lue.Xi;
    // The old format carries no application name, so the version's name is empty.
    EXPECT_EQ(lue.Net->VersionFichier(), TypeVersion::Creer({1, 0, 0, 0}, QString()));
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
    // These values come from record bytes left at zero.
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

    // The assignment naming the absent user 99 is dropped, but the counter keeps the table's 5.
    EXPECT_EQ(base.Affectations().NombreArticles(), 1);
    const TypeAffectationUtilisateur& a =
        base.Affectations().Donnees(base.Affectations().NumeroDepuisIdent(4));
    EXPECT_EQ(a.NumeroProfilServeur, profil);
    EXPECT_EQ(a.NumeroUtilisateur, utilisateur);
    EXPECT_EQ(a.NumeroGroupeUtilisateurs, groupe);
    EXPECT_EQ(base.Affectations().CompteurIdents(), 5u);
}

void VerifierAncienV1(BaseLue& lue) {
    TBaseXiUtilisateurs& base = lue.Xi;
    const TypeProfilServeur& p = base.Profils().Donnees(base.Profils().NumeroDepuisIdent(1));
    EXPECT_EQ(p.Nom, QStringLiteral("Profil"));
    EXPECT_EQ(p.PortTcpEcoute, QStringLiteral("49500"));
    EXPECT_EQ(p.BaseAssociee, QStringLiteral("Base"));
    EXPECT_TRUE(p.Iconifier && p.DemarrerEnService);
    ASSERT_EQ(base.Profils().NombreArticles(), 2);
    // The identless record gives an article, but not with its own name.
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

// One golden vector. Its name also names its corpus file in CorpusEgalAuxVecteurs and selects the
// old cases in UnAncienFichierRecritSeRelitEgal.
struct CasVecteur {
    QString Nom;
    QByteArray Octets;
    QByteArray Ecrit;  // the base read, written again in the current format; empty: not checked
    QString Erreur;    // chained in the read's result; empty: none
    std::function<void(BaseLue&)> Verifier;
};

// The current vector is expected to write back without the unwritten slot, hence a users section
// holding Dupont alone.
QList<CasVecteur> Vecteurs() {
    return {
        {QStringLiteral("Courant"), VecteurCourant(), VecteurCourant("ZEB", {UtilisateurCourant()}),
         QStringLiteral("Utilisateur - Article non écrit"), VerifierCourant},
        {QStringLiteral("Ancien"), VecteurAncien(), {}, {}, VerifierAncien},
        {QStringLiteral("AncienV1"), VecteurAncienV1(), {}, {}, VerifierAncienV1},
    };
}

TEST(FormatsBaseUtilisateurs, VecteursLusEtEcrits) {
    for (const CasVecteur& cas : Vecteurs()) {
        SCOPED_TRACE(cas.Nom.toStdString());
        BaseLue lue;
        Ref<IResultat> resultat;
        ASSERT_NO_THROW(resultat = LireFichierBaseUtilisateurs(*lue.Net, cas.Octets));
        // An article not written is told; the others are read all the same.
        const QStringList messages = Messages(resultat);
        // Messages are expected exactly when the case names an error.
        EXPECT_EQ(messages.isEmpty(), cas.Erreur.isEmpty()) << messages.join('\n').toStdString();
        if (!cas.Erreur.isEmpty()) {
            EXPECT_TRUE(messages.contains(cas.Erreur)) << messages.join('\n').toStdString();
        }
        cas.Verifier(lue);
        if (cas.Ecrit.isEmpty()) continue;
        Possede<TBinaryFormatter> ecrit = NouveauFormatter();
        // Ecrire reports through this reference, so it is cleared first; the next line then sees
        // only what the write reported.
        resultat = nullptr;
        lue.Net->FichierParametres().Ecrire(ecrit.get(), nullptr, resultat);
        EXPECT_EQ(resultat, nullptr);
        // The written parameter file is prefixed with its 32-bit size, so the expected bytes are
        // that size followed by the vector.
        EXPECT_EQ(Contenu(*ecrit).toHex().toStdString(),
                  (Entier32(qint32(cas.Ecrit.size())) + cas.Ecrit).toHex().toStdString());
    }
}

// A base read in the old format and written in the current one reads back
// whole and equal: an old record without ident got a fresh one.
TEST(FormatsBaseUtilisateurs, UnAncienFichierRecritSeRelitEgal) {
    for (const CasVecteur& cas : Vecteurs()) {
        if (!cas.Nom.startsWith(QStringLiteral("Ancien"))) continue;
        SCOPED_TRACE(cas.Nom.toStdString());
        BaseLue ancienne;
        // The old vectors must read with no result at all, not even a note.
        ASSERT_EQ(LireFichierBaseUtilisateurs(*ancienne.Net, cas.Octets), nullptr);
        const QStringList articles = essai_uti::Articles(ancienne.Xi);
        // The second space-separated field of each article line must not be "0": every old record
        // ends up with a real ident.
        for (const QString& ligne : articles) EXPECT_FALSE(ligne.section(u' ', 1, 1) == QStringLiteral("0")) << ligne.toStdString();
        Possede<TBinaryFormatter> ecrit = NouveauFormatter();
        Ref<IResultat> resultat;
        ancienne.Net->FichierParametres().Ecrire(ecrit.get(), nullptr, resultat);
        ASSERT_EQ(resultat, nullptr);

        BaseLue relue;
        // mid(4) skips the 32-bit size that the write puts before the stream.
        EXPECT_EQ(Messages(LireFichierBaseUtilisateurs(*relue.Net, Contenu(*ecrit).mid(4))), QStringList());
        EXPECT_EQ(essai_uti::Articles(relue.Xi), articles);
    }
}

// The seed corpus of the user-base stream's fuzz target is these vectors.
TEST(FormatsBaseUtilisateurs, CorpusEgalAuxVecteurs) {
    for (const CasVecteur& cas : Vecteurs()) {
        SCOPED_TRACE(cas.Nom.toStdString());
        // The path is formed from the case name, for example "Ancien" gives corpus/Ancien.bin.
        QFile fichier(QStringLiteral(ORVO_DOSSIER_TESTS_DONNEES "/NetUtilisateurs/corpus/%1.bin").arg(cas.Nom));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_EQ(fichier.readAll().toHex().toStdString(), cas.Octets.toHex().toStdString());
        // The stream entry point refuses the current vector because its read reports the unwritten
        // article; it accepts only the old vectors.
        EXPECT_EQ(LireFluxBaseUtilisateurs(cas.Octets.constData(), cas.Octets.size(), kApplication),
                  cas.Erreur.isEmpty());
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
        // The base always expects kApplication, so only the name in the stream varies.
        const QStringList erreur = ErreurDeLecture(VecteurCourant(c.application));
        if (c.accepte) {
            EXPECT_TRUE(erreur.isEmpty()) << erreur.join('\n').toStdString();
            continue;
        }
        EXPECT_TRUE(erreur.contains(QStringLiteral("Fichier profils avec mauvais nom de produit")))
            << erreur.join('\n').toStdString();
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
    // Writing always uses the current format, whatever format was read.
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
        // Every prefix, from empty up to one byte short of the whole vector, must be refused; the
        // full vector itself is not tried here.
        for (qsizetype n = 0; n < cas.Octets.size(); ++n)
            ASSERT_FALSE(LireFluxBaseUtilisateurs(cas.Octets.constData(), n, kApplication)) << n;
    }
}

TEST(FormatsBaseUtilisateurs, AncienFluxEndommage) {
    // Offsets in VecteurAncien: the profiles' three values, then their record.
    const qsizetype utilisateurs = 12 + 808 + 4;
    // 824 + 12 + 168 + 4 = 1008 for the groups table, then 1008 + 124 = 1132 for the assignments.
    const qsizetype groupes = utilisateurs + 12 + 168 + 4;
    const qsizetype affectations = groupes + 12 + 108 + 4;
    struct Cas {
        const char* nom;
        qsizetype position;
        QByteArray octets;
        QString message;  // empty: the stream read error, whatever its text
    };
    // "fin des profils" hits the closing value at 820. "droit hors de l'énumération" hits byte 70
    // of the group record. "nombre d'affectations démesuré" claims three records where two follow.
    // "fin des affectations" skips the 12-byte table head and two 16-byte records.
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
        // Each patch keeps its bytes' size, so every later offset stays where the case expects it.
        octets.replace(c.position, c.octets.size(), c.octets);
        const QStringList erreur = ErreurDeLecture(octets);
        ASSERT_FALSE(erreur.isEmpty()) << "flux accepté";
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(erreur.contains(c.message)) << erreur.join('\n').toStdString();
        }
    }
}

TEST(FormatsBaseUtilisateurs, FluxCourantEndommage) {
    const QByteArray vecteur = VecteurCourant();
    // The header ends with the 32-bit parameter count, so the bytes at premiereSection − 4 are
    // that count.
    const qsizetype premiereSection = EnteteCourant().size();
    // Each text is a 32-bit length followed by its bytes: "DATA" takes 4 + 4, "ProfilServeur" 4 +
    // 13 and "TNetProfilServeur" 4 + 17. The next value is the section's size.
    const qsizetype taille = premiereSection + 4 + 4 + 4 + 13 + 4 + 17;  // the profiles section's size
    struct Cas {
        const char* nom;
        qsizetype position;
        QByteArray octets;
    };
    // 276 is the end of the file header, where the base header's table count starts. Past taille
    // come the counter (+4), the article count (+8), the first marker (+12), the ident (+16) and
    // the length of "MonoProfil" (+20).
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
