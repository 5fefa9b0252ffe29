// Article references in remote calls: numbers travel as idents and come
// back as the reading copy's numbers, whole articles through their network
// table; the serialisers travel in the method's description, naming their
// tables by network name.

#include "Donnees/Tables/ExceptionsXi.h"
#include "Objets/ParametresInvocation/CadreAppel.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Donnees/NetReferences/OutilsReferences.h"
#include "Objets/ParametresInvocation/OutilsInvocation.h"

#include <QtEndian>

using namespace essai_refs;

namespace {

QByteArray Cardinal(quint32 valeur) {
    QByteArray octets(4, Qt::Uninitialized);
    qToLittleEndian(valeur, octets.data());
    return octets;
}

QByteArray Nom(const char* classe) { return TexteBinaire(QByteArray(classe).toUpper()); }

class SerialisateursReferences : public ::testing::Test, public DeuxCopies {
protected:
    // Writes the value (after its kind) on the client, then reads the
    // bytes on the server through the description the client sent.
    QByteArray Ecrire(MethodeEssai& client, quint8 genre, const std::function<void(void*)>& remplir) {
        *static_cast<quint8*>(client.ConteneurGenre().AdresseValeur()) = genre;
        remplir(client.ConteneurValeur().AdresseValeur());
        auto f = NouveauFormatter();
        EXPECT_GE(client.Valeur().EcrireValeur(client.ConteneurValeur(), f.get(), false), 0);
        return Contenu(*f);
    }
    void Lire(MethodeEssai& serveur, const QByteArray& octets) {
        auto f = NouveauFormatter(octets);
        EXPECT_GE(serveur.Valeur().LireValeur(serveur.ConteneurValeur(), f.get(), false), 0);
        EXPECT_EQ(f->GetStream()->Position(), octets.size());
    }
};

// Golden vectors written from the layouts: the description of the value's
// serialiser (its class name and content, inside the method's description),
// then the value: an ident (4 bytes), a kind then an ident or number, or the
// network record of a user (ident, name, group's ident).
TEST_F(SerialisateursReferences, LesReferencesVoyagentEnIdentsEtReviennentEnNumerosDuLecteur) {
    struct Cas {
        const char* Nom;
        std::function<Ref<ISerialisateurParametre>(TBaseRef&)> Serialisateur;
        QByteArray Description;
        quint8 Genre;
        std::function<void(void*)> Remplir;  // on the client
        QByteArray Valeur;
        std::function<void(const void*)> Verifier;  // on the server
    };
    const auto numero = [](TXiClientServeur_* table, quint32 ident) {
        return [=](void* v) { *static_cast<quint32*>(v) = table->NumeroDepuisIdent(ident); };
    };
    const auto attendu = [](TXiClientServeur_* table, quint32 ident) {
        return [=](const void* v) { EXPECT_EQ(*static_cast<const quint32*>(v), table->NumeroDepuisIdent(ident)); };
    };
    const QByteArray descriptionGenre = Nom("TSerialisateurNumeroEtGenreArticle") + TexteBinaire("Genre") +
                                        Entier32(3) + TexteBinaire("Utilisateurs") + TexteBinaire("Groupes") +
                                        TexteBinaire("");
    const QList<Cas> cas = {
        {"numéro d'utilisateur", NumeroUtilisateur,
         Nom("TSerialisateurNumeroArticle") + TexteBinaire("Utilisateurs"), 0, numero(Client.Utilisateurs, kBob),
         Cardinal(kBob), attendu(Serveur.Utilisateurs, kBob)},
        {"numéro nul", NumeroUtilisateur, Nom("TSerialisateurNumeroArticle") + TexteBinaire("Utilisateurs"), 0,
         [](void* v) { *static_cast<quint32*>(v) = 0; }, Cardinal(0),
         [](const void* v) { EXPECT_EQ(*static_cast<const quint32*>(v), 0u); }},
        {"genre groupe", NumeroEtGenre, descriptionGenre, GR_Groupe, numero(Client.Groupes, kEleves),
         QByteArray(1, GR_Groupe) + Cardinal(kEleves), attendu(Serveur.Groupes, kEleves)},
        {"genre utilisateur", NumeroEtGenre, descriptionGenre, GR_Utilisateur, numero(Client.Utilisateurs, kAlice),
         QByteArray(1, GR_Utilisateur) + Cardinal(kAlice), attendu(Serveur.Utilisateurs, kAlice)},
        {"genre sans table", NumeroEtGenre, descriptionGenre, GR_Libre,
         [](void* v) { *static_cast<quint32*>(v) = 1234; }, QByteArray(1, GR_Libre) + Cardinal(1234),
         [](const void* v) { EXPECT_EQ(*static_cast<const quint32*>(v), 1234u); }},
        // The 32-bit record: ident 4, string 4, group 4.
        {"article", ArticleUtilisateur, Nom("TSerialisateurArticle") + Entier32(12) + TexteBinaire("Utilisateurs"), 0,
         [&](void* v) { *static_cast<TypeUtilisateur*>(v) = Client.UtilisateurParIdent(kBob); },
         Cardinal(kBob) + TexteBinaire("Bob") + Cardinal(kEleves),
         [&](const void* v) {
             const auto& u = *static_cast<const TypeUtilisateur*>(v);
             EXPECT_EQ(u.Ident, kBob);
             EXPECT_EQ(u.Nom, "Bob");
             EXPECT_EQ(u.Groupe, Serveur.Groupes->NumeroDepuisIdent(kEleves));
         }},
    };
    // The kind parameter's description, as it precedes the value's.
    const QByteArray debut = Entier32(2) + TexteBinaire("Genre") + TexteBinaire("Genre") + Entier32(0) +
                             QByteArray(1, 1) + Nom("TSerialisateurParametreRaw") + Entier32(1) +
                             TexteBinaire("Valeur") + TexteBinaire("Valeur") + Entier32(4) + QByteArray(1, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto client = MethodeClient(c.Serialisateur(Client));
        const QByteArray description = client->Description();
        EXPECT_EQ(description.toHex().toStdString(), (debut + c.Description).toHex().toStdString());

        const QByteArray valeur = Ecrire(*client, c.Genre, c.Remplir);
        EXPECT_EQ(valeur.toHex().toStdString(), c.Valeur.toHex().toStdString());

        auto serveur = MethodeLue(description, Serveur);
        Lire(*serveur, valeur);
        c.Verifier(serveur->ConteneurValeur().AdresseValeur());
        // And back, the kind being read by its own parameter: the same bytes.
        *static_cast<quint8*>(serveur->ConteneurGenre().AdresseValeur()) = c.Genre;
        auto f = NouveauFormatter();
        ASSERT_GE(serveur->Valeur().EcrireValeur(serveur->ConteneurValeur(), f.get(), false), 0);
        EXPECT_EQ(Contenu(*f).toHex().toStdString(), valeur.toHex().toStdString());
    }
}

// No ident, nor number, is ever taken for an article it does not name: the
// read raises and leaves 0 (or a cleared record), never a stale value.
TEST_F(SerialisateursReferences, UnIdentQuiNeNommeAucunArticleEstRefuseEtNeLaissePasDeValeurPerimee) {
    struct Cas {
        const char* Nom;
        std::function<Ref<ISerialisateurParametre>(TBaseRef&)> Serialisateur;
        QByteArray Valeur;
    };
    const QList<Cas> cas = {
        {"ident inconnu", NumeroUtilisateur, Cardinal(77)},
        {"ident d'un groupe lu comme utilisateur", NumeroUtilisateur, Cardinal(kEleves)},
        {"genre utilisateur, ident d'un groupe", NumeroEtGenre, QByteArray(1, GR_Utilisateur) + Cardinal(kEleves)},
        {"genre groupe, ident inconnu", NumeroEtGenre, QByteArray(1, GR_Groupe) + Cardinal(3)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto serveur = MethodeLue(MethodeClient(c.Serialisateur(Client))->Description(), Serveur);
        Numero(serveur->ConteneurValeur()) = Serveur.Utilisateurs->NumeroDepuisIdent(kAlice);
        for (const TModeErreur mode : kModesErreur) {
            auto f = NouveauFormatter(c.Valeur, mode);
            EXPECT_THROW(serveur->Valeur().LireValeur(serveur->ConteneurValeur(), f.get(), false),
                         EExceptionArticleInexistant);
            EXPECT_EQ(Numero(serveur->ConteneurValeur()), 0u);
        }
    }

    // A user whose group the server does not know: the record is cleared.
    auto serveur = MethodeLue(MethodeClient(ArticleUtilisateur(Client))->Description(), Serveur);
    auto f = NouveauFormatter(Cardinal(kBob) + TexteBinaire("Bob") + Cardinal(44));
    EXPECT_THROW(serveur->Valeur().LireValeur(serveur->ConteneurValeur(), f.get(), false), Exception);
    const auto& u = *static_cast<const TypeUtilisateur*>(serveur->ConteneurValeur().AdresseValeur());
    EXPECT_EQ(u.Ident, 0u);
    EXPECT_TRUE(u.Nom.isEmpty());

    // Writing a number that names no article raises too.
    auto client = MethodeClient(NumeroUtilisateur(Client));
    Numero(client->ConteneurValeur()) = 999;
    auto g = NouveauFormatter();
    EXPECT_THROW(client->Valeur().EcrireValeur(client->ConteneurValeur(), g.get(), false), EExceptionArticleInexistant);
}

// A description names tables the reading side must hold as network tables.
// One it does not hold is read all the same (the rest of the description
// with it), but says so and has no table: only the method that uses it is
// refused.
TEST_F(SerialisateursReferences, UneDescriptionQuiNeNommeAucuneTableReseauDuLecteurLeDitEtNaPasDeTable) {
    const auto description = [](const QByteArray& serialisateur) {
        return Entier32(1) + TexteBinaire("Valeur") + TexteBinaire("Valeur") + Entier32(0) + QByteArray(1, 1) +
               serialisateur;
    };
    const QByteArray numero = Nom("TSerialisateurNumeroArticle");
    const QByteArray article = Nom("TSerialisateurArticle");
    const QByteArray genre = Nom("TSerialisateurNumeroEtGenreArticle") + TexteBinaire("Genre") + Entier32(2) +
                             TexteBinaire("Groupes");
    IContexteSerialisation* contexte = Serveur.Contexte.get();
    // A peer's name as long as a frame: the text shows its first 64
    // characters only.
    const QByteArray longue(100000, 'T');
    const QByteArray inconnueLongue = "La table " + longue.left(64) + "… n'est pas connue du contexte de lecture";
    const struct {
        const char* Nom;
        QByteArray Octets;
        IContexteSerialisation* Contexte;
        const char* NonResolu;
    } cas[] = {
        {"a name the context does not know", numero + TexteBinaire("Absente"), contexte,
         "La table Absente n'est pas connue du contexte de lecture"},
        {"an object that is no network table", numero + TexteBinaire("BaseXi"), contexte,
         "La table BaseXi n'est pas connue du contexte de lecture"},
        {"no context", numero + TexteBinaire("Utilisateurs"), nullptr,
         "La table Utilisateurs n'est pas connue du contexte de lecture"},
        // Not a kind without table, whose numbers would travel unconverted.
        {"a kind's table unknown", genre + TexteBinaire("Absente"), contexte,
         "La table Absente n'est pas connue du contexte de lecture"},
        {"an article of another size than the table's record", article + Entier32(16) + TexteBinaire("Utilisateurs"),
         contexte, "La table Utilisateurs n'a pas d'articles de 16 octets"},
        {"a name of 100,000 characters", numero + TexteBinaire(longue), contexte, inconnueLongue.constData()},
        {"a kind's table of 100,000 characters", genre + TexteBinaire(longue), contexte, inconnueLongue.constData()},
        {"no table named", numero + TexteBinaire(""), contexte,
         "Le sérialiseur TSerialisateurNumeroArticle n'est lié à aucune table."},
        {"a number of a table known", numero + TexteBinaire("Utilisateurs"), contexte, ""},
        {"an article of a table known", article + Entier32(12) + TexteBinaire("Utilisateurs"), contexte, ""},
        {"kinds of tables known", genre + TexteBinaire(""), contexte, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Possede<TListeInfoParametresServiceInvocable> liste(Creer<TListeInfoParametresServiceInvocable>());
        auto f = NouveauFormatter(description(c.Octets));
        f->SetContexte(c.Contexte);
        liste->Deserialiser(f.get(), TFSComplet::Instance());
        ASSERT_TRUE(LectureReussie(f.get()));
        EXPECT_EQ(f->GetStream()->Position(), f->GetStream()->Size());
        const auto* lu = dynamic_cast<const TSerialisateurParametre*>(liste->GetParametre(0).GetSerialisateur().get());
        ASSERT_TRUE(lu);
        EXPECT_EQ(lu->NonResolu(), QString::fromUtf8(c.NonResolu));
    }
    // Unresolved, a number takes no value.
    auto inconnue = MethodeLue(description(numero + TexteBinaire("Absente")), Serveur);
    auto g = NouveauFormatter(Cardinal(kBob));
    EXPECT_THROW(inconnue->Liste->GetParametre(0).LireValeur(
                     inconnue->Gestionnaire.GetOrCreate(inconnue->Liste->GetParametre(0)), g.get(), false),
                 Exception);

    // A serialiser without table refuses values.
    auto sansTable = MethodeLue(description(numero + TexteBinaire("")), Serveur);
    auto f = NouveauFormatter(Cardinal(kBob));
    EXPECT_THROW(sansTable->Liste->GetParametre(0).LireValeur(
                     sansTable->Gestionnaire.GetOrCreate(sansTable->Liste->GetParametre(0)), f.get(), false),
                 Exception);
}

TEST_F(SerialisateursReferences, LeParametreDeGenreDoitEtreUnOctetDeLaMemeMethode) {
    // The name as the message shows it; a peer's long one cut to 64.
    const QString longue(100000, u'G');
    const struct {
        QString Nom;
        QString Montre;
    } cas[] = {
        {QStringLiteral("Absent"), QStringLiteral("Absent")},
        {QStringLiteral("Valeur"), QStringLiteral("Valeur")},
        {longue, longue.left(64) + u'…'},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Montre.toStdString());
        try {
            MethodeClient(CreerRef<TSerialisateurNumeroEtGenreArticle>(c.Nom, QList<TXiClientServeur_*>{}));
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            const QString attendu = QStringLiteral("Le paramètre ") + c.Montre +
                                    QStringLiteral(" ne peut pas donner le genre d'un article : il est absent ou "
                                                   "n'est pas d'un octet.");
            EXPECT_EQ(e.Message().toStdString(), attendu.toStdString());
        }
    }
}

// Kinds declared when the description was made: ExtraireDuCadre takes the
// kind from the frame before the number is written.
TEST_F(SerialisateursReferences, LeGenreEstPrisDuCadreAvantQueLeNumeroSoitEcrit) {
    auto client = MethodeClient(NumeroEtGenre(Client));
    TypeGenreRef genre = GR_Groupe;
    quint32 numeroEleves = Client.Groupes->NumeroDepuisIdent(kEleves);
    client->Genre().LierType(TypeInfo<TypeGenreRef>());
    client->Valeur().LierType(TypeInfo<quint32>());
    TCadreAppel cadre;
    cadre.Placer(client->Genre(), genre);
    cadre.Placer(client->Valeur(), numeroEleves);
    client->Valeur().ExtraireDuCadre(cadre, 0, client->ConteneurValeur());
    client->Valeur().CopierValeur(client->Valeur().GetAdresseValeur(cadre), client->ConteneurValeur().AdresseValeur(),
                                  false);
    auto f = NouveauFormatter();
    client->Valeur().EcrireValeur(client->ConteneurValeur(), f.get(), false);
    EXPECT_EQ(Contenu(*f).toHex().toStdString(), (QByteArray(1, GR_Groupe) + Cardinal(kEleves)).toHex().toStdString());
}

TEST_F(SerialisateursReferences, LesTracesNommentLesTables) {
    const auto trace = [](const Ref<ISerialisateurParametre>& s) {
        Possede<essai_invocation::TFormatterTrace> f(Creer<essai_invocation::TFormatterTrace>());
        Supports<IFSTraceInfoInvocation>(s)->TracerInvocation(f.get());
        return f->Trace;
    };
    EXPECT_EQ(trace(NumeroUtilisateur(Client)), "Classe{TSerialisateurNumeroArticle}NomTable{Utilisateurs}");
    EXPECT_EQ(trace(NumeroEtGenre(Client)),
              "Classe{TSerialisateurNumeroEtGenreArticle}InfoParametreGenre{Genre}"
              "Tables{Table{Utilisateurs}Table{Groupes}Table{NIL}}");
    EXPECT_EQ(trace(ArticleUtilisateur(Client)), "Classe{TSerialisateurArticle}Taille{12}NomNetTable{Utilisateurs}");
}

}  // namespace
