// The skeleton of a network-database stream and the copy that leaves tables out.

#include "Donnees/NetFormat/EcritureTablesNetFichier.h"
#include "Donnees/NetFormat/NetBaseEssai.h"

#include "Objets/Parametres/ExceptionNet.h"

#include <gtest/gtest.h>

namespace {

using Article = TNetDonneeEssai::Article;

// The test commands are declared before any file with commands is written.
class SqueletteNetFichier : public ::testing::Test {
protected:
    static void SetUpTestSuite() { essai_commandes::DeclarerCommandesEssai(); }
};

// A base of three tables, or of those of them not left out.
void RemplirBase(TBaseEssai& base, const QStringList& sansTables = {}) {
    // Tables are kept in this order. A name to leave out that no table has, such as "Inconnue",
    // changes nothing.
    const QList<QPair<QString, QList<Article>>> tables = {
        {QStringLiteral("ProfilServeur"), {{1, QStringLiteral("Serveur")}}},
        {QStringLiteral("Utilisateur"), {{2, QStringLiteral("Anne")}, {3, QStringLiteral("Paul")}}},
        {QStringLiteral("GroupeUtilisateurs"), {{4, QStringLiteral("Profs")}}},
    };
    for (const auto& [nom, articles] : tables)
        if (!sansTables.contains(nom)) base.Ajouter(new TNetDonneeEssai(nom, articles));
}

// The base's file, written whole, with the commands (of the values given,
// on its first table) appended.
QByteArray FichierBase(TBaseEssai& base, const QList<qint32>& commandes = {}) {
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base));
    {
        Possede<TNetFormatter> formatter = FormatEssai().CreerSurFichier(*fichier);
        Ref<IResultat> resultat;
        formatter->EcrireEnteteFichier(resultat);
        for (TNetDonneeEssai* donnee : std::as_const(base.Donnees)) formatter->EcrireNetDonnee(donnee, resultat);
        for (qint32 valeur : commandes) {
            const Possede<essai_commandes::TCommandeEssaiValeur> commande(
                Creer<essai_commandes::TCommandeEssaiValeur>(base.Donnees[0], valeur));
            formatter->AjouterCommande(*commande, resultat);
        }
    }
    return fichier->Contenu();
}

// The stream copied from its skeleton.
QByteArray CopieSquelette(const QByteArray& octets, const TypeGenresElementsSquelette& genres,
                          const QStringList& exclues) {
    // The skeleton is built with no cutter, then written with the kinds asked for, leaving out the
    // tables named. The exclusion test shows that an empty kind list copies every kind.
    Possede<TBinaryFormatter> source = NouveauFormatter(octets);
    Possede<TNetFormatter> formatter = FormatEssai().CreerSurFormatter(*source);
    auto& format = dynamic_cast<INetFormatterMonoFichier&>(*formatter);
    Possede<TSqueletteNetFichier> squelette = format.ConstruireSquelette(nullptr);
    Possede<TBinaryFormatter> cible = NouveauFormatter();
    format.EcrireSquelette(*squelette, *cible, genres, exclues);
    return Contenu(*cible);
}

TEST_F(SqueletteNetFichier, ElementsDansLOrdreDuFlux) {
    TBaseEssai base;
    RemplirBase(base);
    const QByteArray octets = FichierBase(base, {1, 2});
    Possede<TBinaryFormatter> source = NouveauFormatter(octets);
    // Building the skeleton must leave the source stream at the position it stood (9).
    source->GetStream()->SetPosition(9);
    Possede<TNetFormatter> formatter = FormatEssai().CreerSurFormatter(*source);
    Possede<TSqueletteNetFichier> squelette =
        dynamic_cast<INetFormatterMonoFichier&>(*formatter).ConstruireSquelette(nullptr);

    EXPECT_EQ(source->GetStream()->Position(), 9);
    // Five elements: the parameters, the three tables, and a single COMMANDES element covering
    // both commands. The two headers are not elements.
    ASSERT_EQ(squelette->GetNombreElements(), 5);
    EXPECT_EQ(squelette->GetNombreElements({GES_NetDonnee}), 3);
    EXPECT_EQ(squelette->GetNombreElements({GES_ParametresBase, GES_Commandes}), 2);
    EXPECT_EQ(squelette->FEnteteNetBase.NombreNetDonnees, 3);
    const QStringList noms = {QStringLiteral("PARAMETRES"), QStringLiteral("ProfilServeur"),
                              QStringLiteral("Utilisateur"), QStringLiteral("GroupeUtilisateurs"),
                              QStringLiteral("COMMANDES")};
    // The first element starts right after the file and base headers. Each later one starts where
    // the one before ends, and the last ends at the stream's end.
    qint64 fin = TypeEnteteNetFichier::Taille + TypeEnteteNetBase::Taille;
    for (qint32 i = 0; i < squelette->GetNombreElements(); ++i) {
        const TElementSquelette& element = squelette->GetElement(i);
        EXPECT_EQ(element.FNom, noms[i]);
        EXPECT_EQ(element.FDebut, fin);  // the elements tile the stream
        fin = element.FDebut + element.FTaille;
    }
    EXPECT_EQ(fin, octets.size());
}

TEST_F(SqueletteNetFichier, CopieSansUneTableEgaleLeFichierEcritSansElle) {
    for (const QStringList& exclues : {QStringList{}, QStringList{QStringLiteral("Utilisateur")},
                                       QStringList{QStringLiteral("Utilisateur"), QStringLiteral("GroupeUtilisateurs"),
                                                   QStringLiteral("Inconnue")}}) {
        SCOPED_TRACE(exclues.join(u',').toStdString());
        TBaseEssai entiere;
        RemplirBase(entiere);
        TBaseEssai partielle;
        RemplirBase(partielle, exclues);
        const QList<qint32> commandes = {1};
        // Copying without the tables named must equal the file of a base that never had them, base
        // header count included.
        EXPECT_EQ(CopieSquelette(FichierBase(entiere, commandes), {}, exclues).toHex().toStdString(),
                  FichierBase(partielle, commandes).toHex().toStdString());
    }
}

TEST_F(SqueletteNetFichier, CopieDesGenresDemandes) {
    TBaseEssai base;
    RemplirBase(base);
    const QByteArray octets = FichierBase(base, {1});
    // The file header alone is the stream's first bytes, unchanged.
    EXPECT_EQ(CopieSquelette(octets, {GES_EnteteNetFichier}, {}), octets.left(TypeEnteteNetFichier::Taille));
    // Without the DATA kind, the base header counts no table.
    const QByteArray entete = CopieSquelette(octets, {GES_EnteteNetBase}, {});
    ASSERT_EQ(entete.size(), TypeEnteteNetBase::Taille);
    EXPECT_EQ(entete.left(4), Entier32(0));
    // Only the commands kind gives the single CMD section, with its command on "ProfilServeur" of
    // value 1.
    EXPECT_EQ(CopieSquelette(octets, {GES_Commandes}, {}),
              Section(TexteBinaire("CMD"), TexteBinaire("XN") + TexteBinaire("ProfilServeur") + Entier32(1)));
}

// Cuts each element's bytes whole, to show what the cutter is given.
class TDecoupeurEntier : public TObjetInterfacable, public virtual IDecoupeurDonneesBrutes {
    ORVO_CLASSE(TDecoupeurEntier, TObjetInterfacable)
public:
    TDecoupeurEntier() : TObjetInterfacable(true) {}
    quint32 TailleEmpreinte() override { return 4; }
    QList<TypeInfosDonneesBrute> Decouper(TypeGenreElementSquelette, const QByteArray& octets) override {
        // One piece per element: the element's first four bytes, matching TailleEmpreinte, with
        // its size set to the element's whole length.
        return {{0, octets.left(4), 0, octets.size()}};
    }

protected:
    // The object answers for IDecoupeurDonneesBrutes, and leaves every other interface to the base
    // class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IDecoupeurDonneesBrutes>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST_F(SqueletteNetFichier, DecoupeurRecoitLesOctetsDesParametresEtDesTables) {
    TBaseEssai base;
    RemplirBase(base);
    Possede<TBinaryFormatter> source = NouveauFormatter(FichierBase(base, {1}));
    Possede<TNetFormatter> formatter = FormatEssai().CreerSurFormatter(*source);
    Ref<IDecoupeurDonneesBrutes> decoupeur = CreerRef<TDecoupeurEntier>();
    Possede<TSqueletteNetFichier> squelette =
        dynamic_cast<INetFormatterMonoFichier&>(*formatter).ConstruireSquelette(decoupeur.get());
    EXPECT_EQ(squelette->FTailleEmpreinte, 4u);
    for (qint32 i = 0; i < squelette->GetNombreElements(); ++i) {
        const TElementSquelette& element = squelette->GetElement(i);
        SCOPED_TRACE(element.FNom.toStdString());
        // The cutter is given the parameters and each table, but not the commands. Each piece's
        // size equals its element's size, so the cutter received exactly that element's bytes.
        if (element.FGenre == GES_Commandes) {
            EXPECT_EQ(element.GetNombreEmpreintes(), 0);
        } else {
            ASSERT_EQ(element.GetNombreEmpreintes(), 1);
            EXPECT_EQ(element.FInfosDonneesBrute[0].Taille, element.FTaille);
        }
    }
}

// ---- sending a base without some tables

class TListeSquelette : public TListeNetFormatterClass {
protected:
    void DeclarerClasses(TNetFormatterClass& ecriture, QList<TNetFormatterClass>& lecture) override {
        // FormatEssai is both the writing format and the only reading format.
        ecriture = &FormatEssai();
        lecture = {&FormatEssai()};
    }
};

struct EnvoiTables {
    QByteArray Envoye;
    // Set only when the send calls back to ask for the whole base instead.
    bool BaseEntiere = false;
};

EnvoiTables Envoyer(TBaseEssai& base, const QByteArray& fichierBase, IListeNetFormatterClass& formats,
                    const QStringList& exclues) {
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base, fichierBase));
    Possede<TBinaryFormatter> destination = NouveauFormatter();
    EnvoiTables envoi;
    // The callback records the fallback to the whole base; the destination gets whatever was
    // written without it.
    EcrireTablesNetFichier(*fichier, formats, exclues, *destination, [&] { envoi.BaseEntiere = true; });
    envoi.Envoye = Contenu(*destination);
    return envoi;
}

TEST(EcrireTablesNetFichier, EnvoieLeFichierSansLesTablesEnUnFluxTaille) {
    TBaseEssai base;
    RemplirBase(base);
    TBaseEssai partielle;
    RemplirBase(partielle, {QStringLiteral("Utilisateur")});
    const QByteArray attendu = FichierBase(partielle);
    Ref<IListeNetFormatterClass> formats = CreerRef<TListeSquelette>();
    const EnvoiTables envoi = Envoyer(base, FichierBase(base), *formats, {QStringLiteral("Utilisateur")});
    EXPECT_FALSE(envoi.BaseEntiere);
    // What is sent is the 32-bit length of the file without "Utilisateur", followed by that file.
    EXPECT_EQ(envoi.Envoye.toHex().toStdString(), (Entier32(qint32(attendu.size())) + attendu).toHex().toStdString());
}

TEST(EcrireTablesNetFichier, FluxIllisibleEnvoieLaBaseEntiere) {
    TBaseEssai base;
    RemplirBase(base);
    Ref<IListeNetFormatterClass> formats = CreerRef<TListeSquelette>();
    // Dropping the last byte makes the stream unreadable: the callback asks for the whole base,
    // and nothing is written to the destination.
    const EnvoiTables envoi = Envoyer(base, FichierBase(base).chopped(1), *formats, {QStringLiteral("Utilisateur")});
    EXPECT_TRUE(envoi.BaseEntiere);
    EXPECT_TRUE(envoi.Envoye.isEmpty());
}

TEST(EcrireTablesNetFichier, SansFormatDeLectureLeve) {
    TBaseEssai base;
    RemplirBase(base);
    QByteArray octets = FichierBase(base);
    // The written stream starts with signature bytes 00 00, so setting the first one to 1 gives
    // signature 1.
    octets[0] = 1;  // a signature no format of the list reads
    Ref<IListeNetFormatterClass> formats = CreerRef<TListeSquelette>();
    EXPECT_THROW(Envoyer(base, octets, *formats, {}), EExceptionFormatFichierInconnu);
}

}  // namespace
