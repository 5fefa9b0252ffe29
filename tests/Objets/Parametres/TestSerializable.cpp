/*
 * Tests TSerializable commands whose parameters are built from their declared properties. It
 * covers writing in the complete and elements forms and reading back, the order of inherited
 * properties, and construction failures on an index gap or an unsupported type. It also covers
 * accessor errors, tracing, and the list of published properties. The suite declares
 * TCommandeEssai, TCommandeComplete and TObjetValeur once in SetUpTestSuite. TCommandeTrouee and
 * TCommandeMot are declared only inside the tests that expect their construction to fail. Expected
 * bytes are assembled from TexteBinaire, Entete and Entier32, so each test spells out the stream
 * layout it checks.
 */
#include "Objets/Parametres/ProprietesPubliees.h"
#include "Objets/Parametres/Serializable.h"
#include "Objets/Serialisation/BinaryFormatterWithSize.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/Resultat.h"

#include "Objets/Parametres/OutilsParametres.h"

#include <gtest/gtest.h>

namespace {

// Integer Numero (index 0) and string Nom (index 1).
class TCommandeEssai : public TSerializable {
    ORVO_SERIALISABLE(TCommandeEssai, TSerializable)
    ORVO_PROPRIETES(TCommandeEssai,
        ORVO_PROPRIETE(0, Numero, qint32, true, GetNumero, SetNumero),
        ORVO_PROPRIETE(1, Nom, QString, true, GetParametreString, SetParametreString))

public:
    using TSerializable::TSerializable;
    // Numero goes through the TParametreInteger at index 0. Asking that index for another
    // parameter class raises EInvalidCast, as AccessorsAndPropertiesReachTheParameters shows with
    // GetParametreString(0).
    qint32 GetNumero() const { return GetValeurParametre<TParametreInteger>(0); }
    void SetNumero(qint32 valeur) { SetValeurParametre<TParametreInteger>(0, valeur); }
    QString GetNom() const { return GetParametreString(1); }
    void SetNom(const QString& valeur) { SetParametreString(1, valeur); }
};

// A serialisable class without a parameter class of its own.
class TObjetValeur : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetValeur, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
    // Contenu is the object's whole serialised state: one integer written and read back by the two
    // overrides below.
    qint32 Contenu = 0;
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->WriteInteger(Contenu); }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->ReadInteger(Contenu); }
};

// Adds a property of every other kind after its parent's.
class TCommandeComplete : public TCommandeEssai {
    ORVO_SERIALISABLE(TCommandeComplete, TCommandeEssai)
    ORVO_PROPRIETES(TCommandeComplete,
        ORVO_PROPRIETE(2, Resultat, Ref<IResultat>, true, GetResultat, SetResultat),
        ORVO_PROPRIETE(3, Objet, TObjetValeur*, true, GetObjet, SetObjet),
        ORVO_PROPRIETE(4, Duree, TypeDuree, true, GetDuree, SetDuree),
        ORVO_PROPRIETE(5, Reel, double, true, GetReel, SetReel),
        ORVO_PROPRIETE(6, Date, TDateTime, true, GetDate, SetDate),
        ORVO_PROPRIETE(7, Actif, bool, true, GetActif, SetActif),
        ORVO_PROPRIETE(8, Simple, float, true, GetSimple, SetSimple),
        ORVO_PROPRIETE(9, Cardinal, quint32, true, GetCardinal, SetCardinal),
        ORVO_PROPRIETE(10, Grand, qint64, true, GetGrand, SetGrand))

public:
    using TCommandeEssai::TCommandeEssai;
// ACCES expands to a getter and a setter bound to one parameter class and index. The index must
// match the one given in ORVO_PROPRIETE above, because the accessors find the parameter by index
// and check its class.
#define ACCES(Nom, Type, Parametre, Index)                                 \
    Type Get##Nom() const { return GetValeurParametre<Parametre>(Index); } \
    void Set##Nom(Type valeur) { SetValeurParametre<Parametre>(Index, valeur); }
    ACCES(Duree, TypeDuree, TParametreDuree, 4)
    ACCES(Reel, double, TParametreReal, 5)
    ACCES(Date, TDateTime, TParametreDateTime, 6)
    ACCES(Actif, bool, TParametreBooleen, 7)
    ACCES(Simple, float, TParametreSingle, 8)
    ACCES(Cardinal, quint32, TParametreCardinal, 9)
    ACCES(Grand, qint64, TParametreInt64, 10)
#undef ACCES
    Ref<IResultat> GetResultat() const { return Supports<IResultat>(GetParametreInterface(2)); }
    void SetResultat(const Ref<IResultat>& valeur) { SetParametreInterface(2, valeur); }
    // The stored TObject is cast back, so the result is null when index 3 holds nothing or holds
    // an object of another class.
    TObjetValeur* GetObjet() const { return dynamic_cast<TObjetValeur*>(GetValeurParametre<TParametreObject>(3)); }
    void SetObjet(TObjetValeur* valeur) { SetValeurParametre<TParametreObject>(3, valeur); }
};

// Indexes 0 and 2: a gap at 1.
class TCommandeTrouee : public TSerializable {
    ORVO_SERIALISABLE(TCommandeTrouee, TSerializable)
    ORVO_PROPRIETES(TCommandeTrouee,
        ORVO_PROPRIETE(0, Numero, qint32, true, GetNumero, SetNumero),
        ORVO_PROPRIETE(2, Nom, QString, true, GetParametreString, SetParametreString))

public:
    using TSerializable::TSerializable;
    // Construction of this class fails because index 1 is missing, so these accessors are never
    // reached through an instance in these tests.
    qint32 GetNumero() const { return 0; }
    void SetNumero(qint32) {}
};

// A Word has no parameter class.
class TCommandeMot : public TSerializable {
    ORVO_SERIALISABLE(TCommandeMot, TSerializable)
    ORVO_PROPRIETES(TCommandeMot, ORVO_PROPRIETE(0, Mot, quint16, true, GetMot, SetMot))

public:
    using TSerializable::TSerializable;
    // A quint16 property has no parameter class, so construction fails with the type name "WORD".
    quint16 GetMot() const { return 0; }
    void SetMot(quint16) {}
};

// Names come back in the order of Parametres(), which is the order the tests compare against the
// property declarations.
QStringList Noms(const TSerializable& objet) {
    QStringList noms;
    for (const Ref<ICustomParametre>& parametre : objet.Parametres()) noms << parametre->GetNom();
    return noms;
}

// Returns the message of an Exception thrown by construire, or a fixed marker text when nothing is
// thrown. Exceptions of any other type propagate to the test.
QString MessageConstruction(const std::function<void()>& construire) {
    try {
        construire();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(pas d'exception)");
}

// The test classes are declared, as their units would declare them.
class Serializable : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so every test can create these three classes by
    // name or by template.
    static void SetUpTestSuite() {
        TCommandeEssai::DeclarerMetaInfoClasse();
        TCommandeComplete::DeclarerMetaInfoClasse();
        TObjetValeur::DeclarerMetaInfoClasse();
    }
};

TEST_F(Serializable, WritesTheCompleteFormOfEachParameterInOrder) {
    const Ref<TCommandeEssai> commande = CreerRef<TCommandeEssai>(true);
    commande->SetNumero(5);
    commande->SetNom(QStringLiteral("Dupont"));
    auto formatter = NouveauFormatter();
    formatter->WriteInterface(static_cast<IFSComplet*>(commande.get()), TFSComplet::Instance());
    // Complete form: the class name as length-prefixed text, then for each parameter an Entete
    // with its name followed by its value. Here that is Numero then 5, Nom then "Dupont".
    const QByteArray attendu =
        TexteBinaire("TCOMMANDEESSAI") + Entete("Numero") + Entier32(5) + Entete("Nom") + TexteBinaire("Dupont");
    EXPECT_EQ(Contenu(*formatter).toHex(), attendu.toHex());
    const auto& parametres = commande->Parametres();
    ASSERT_EQ(parametres.size(), 2);
    // Parameter classes follow the property types: qint32 gives TParametreInteger and QString
    // gives TParametreString.
    EXPECT_EQ(parametres[0]->GetParametre()->ClassType(), TParametreInteger::ClasseStatique());
    EXPECT_EQ(parametres[1]->GetParametre()->ClassType(), TParametreString::ClasseStatique());

    // Read back by its class name, owned; the names read replace the local ones.
    formatter->GetStream()->SetPosition(0);
    // ReadObject creates the instance from the class name at the start of the stream, and Possede
    // takes ownership of the result.
    Possede<TObject> lu = formatter->ReadObject(TFSComplet::Instance());
    auto* relu = dynamic_cast<TCommandeEssai*>(lu.get());
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->GetNumero(), 5);
    EXPECT_EQ(relu->GetNom(), "Dupont");
    EXPECT_EQ(Noms(*relu), (QStringList{"Numero", "Nom"}));
}

TEST_F(Serializable, AGapInTheIndexesFailsEveryConstructionWithAnEmptyTypeName) {
    TCommandeTrouee::DeclarerMetaInfoClasse();
    TCommandeMot::DeclarerMetaInfoClasse();
    const QString attendu = QStringLiteral("Les méta-informations de nom \"\" sont incomplètes ou manquantes.");
    // The reference-counted and owned construction paths must raise the same message; with a gap
    // the type name in it is empty.
    EXPECT_EQ(MessageConstruction([] { CreerRef<TCommandeTrouee>(true); }), attendu);
    EXPECT_EQ(MessageConstruction([] { Possede<TCommandeTrouee>(Creer<TCommandeTrouee>(false)); }), attendu);
    // The meta-info returned for a class with an index gap does not support
    // IInstanciateurParametres.
    EXPECT_FALSE(Supports<IInstanciateurParametres>(TCommandeTrouee::DeclarerMetaInfoClasse()));
    EXPECT_EQ(MessageConstruction([] { CreerRef<TCommandeMot>(true); }),
              QStringLiteral("Les méta-informations de nom \"WORD\" sont incomplètes ou manquantes."));
}

TEST_F(Serializable, InheritedPropertiesComeFirst) {
    const Ref<TCommandeComplete> commande = CreerRef<TCommandeComplete>(true);
    // The parent's properties at indexes 0 and 1 come before the child's at 2 through 10.
    EXPECT_EQ(Noms(*commande), (QStringList{"Numero", "Nom", "Resultat", "Objet", "Duree", "Reel", "Date", "Actif",
                                            "Simple", "Cardinal", "Grand"}));
    // A serialisable class without a parameter class of its own is held as an object.
    EXPECT_EQ(commande->Parametres()[3]->GetParametre()->ClassType(), TParametreObject::ClasseStatique());
    // A Ref<IResultat> property is held by a TParametreInterface.
    EXPECT_EQ(commande->Parametres()[2]->GetParametre()->ClassType(), TParametreInterface::ClasseStatique());
    // Each object has parameters of its own.
    const Ref<TCommandeComplete> autre = CreerRef<TCommandeComplete>(true);
    // The Refs at index 0 differ, so two instances never share a parameter object.
    EXPECT_NE(autre->Parametres()[0], commande->Parametres()[0]);
}

TEST_F(Serializable, TheElementsFormRestoresEveryValue) {
    TObjetValeur::DeclarerMetaInfoClasse();
    // Possede keeps ownership of the object; the command is given only objet.get().
    Possede<TObjetValeur> objet(Creer<TObjetValeur>(false));
    objet->Contenu = 77;
    const Ref<TCommandeComplete> commande = CreerRef<TCommandeComplete>(true);
    commande->SetNumero(-5);
    commande->SetNom(QStringLiteral("Éric"));
    commande->SetResultat(CreerRef<TErreur>(QStringLiteral("échec")));
    commande->SetObjet(objet.get());
    commande->SetDuree(TypeDuree(0.75));
    commande->SetReel(-1.25);
    commande->SetDate(TDateTime(45123.5));
    commande->SetActif(true);
    commande->SetSimple(0.5f);
    commande->SetCardinal(4000000000u);
    commande->SetGrand(-(qint64(1) << 50));

    auto formatter = NouveauFormatter();
    // Elements form writes the parameter values without the class name. The reading command must
    // therefore be created beforehand with the same class.
    TFSElements::Instance().Serialiser(static_cast<IFSComplet*>(commande.get()), formatter.get());
    formatter->GetStream()->SetPosition(0);
    const Ref<TCommandeComplete> relu = CreerRef<TCommandeComplete>(true);
    TFSElements::Instance().Deserialiser(static_cast<IFSComplet*>(relu.get()), formatter.get());
    // Deserialising must consume the stream exactly, with no bytes left unread.
    EXPECT_EQ(formatter->GetStream()->Position(), formatter->GetStream()->Size());

    EXPECT_EQ(relu->GetNumero(), -5);
    EXPECT_EQ(relu->GetNom(), QStringLiteral("Éric"));
    ASSERT_TRUE(relu->GetResultat());
    EXPECT_EQ(relu->GetResultat()->GetMessage(), QStringLiteral("échec"));
    ASSERT_NE(relu->GetObjet(), nullptr);
    // The read object is a new instance rebuilt from the stream, not the original pointer; its
    // Contenu is still 77.
    EXPECT_NE(relu->GetObjet(), objet.get());
    EXPECT_EQ(relu->GetObjet()->Contenu, 77);
    EXPECT_EQ(relu->GetDuree().FValeur, 0.75);
    EXPECT_EQ(relu->GetReel(), -1.25);
    EXPECT_EQ(relu->GetDate().Valeur, 45123.5);
    EXPECT_TRUE(relu->GetActif());
    EXPECT_EQ(relu->GetSimple(), 0.5f);
    EXPECT_EQ(relu->GetCardinal(), 4000000000u);
    EXPECT_EQ(relu->GetGrand(), -(qint64(1) << 50));
    EXPECT_EQ(Noms(*relu), Noms(*commande));
}

// Once a parameter fails to read, the stream is out of step: the parameters
// after it are not read and keep their values.
TEST_F(Serializable, ReadingStopsAtTheFirstParameterThatFails) {
    const Ref<TCommandeEssai> commande = CreerRef<TCommandeEssai>(true);
    commande->SetNumero(5);
    commande->SetNom(QStringLiteral("Dupont"));
    auto ecrivain = NouveauFormatter<TBinaryFormatterWithSize>();
    TFSElements::Instance().Serialiser(static_cast<IFSComplet*>(commande.get()), ecrivain.get());
    // With sizes, each value is preceded by its byte count: Entier32(4), then the integer 5.
    ASSERT_EQ(Contenu(*ecrivain).left(8), Entier32(4) + Entier32(5));
    // A 2-byte value where the Integer's 4 are expected: without raise mode it
    // is stepped over, and the status fails.
    const QByteArray octets = Entier32(2) + Hexa("0500") + Contenu(*ecrivain).mid(8);
    auto lecteur = NouveauFormatter<TBinaryFormatterWithSize>(octets, TModeErreur::Statut);
    const Ref<TCommandeEssai> relu = CreerRef<TCommandeEssai>(true);
    TFSElements::Instance().Deserialiser(static_cast<IFSComplet*>(relu.get()), lecteur.get());
    // Reading stops at Numero: it keeps 0, and Nom is never read so it stays empty. Position 6 is
    // the 4 size bytes plus the 2 skipped value bytes.
    EXPECT_EQ(lecteur->GetStatut(), TStatutLecture::DonneesInvalides);
    EXPECT_EQ(relu->GetNumero(), 0);
    EXPECT_EQ(relu->GetNom(), QString());
    EXPECT_EQ(lecteur->GetStream()->Position(), 6);
}

TEST_F(Serializable, AccessorsAndPropertiesReachTheParameters) {
    const Ref<TCommandeEssai> commande = CreerRef<TCommandeEssai>(true);
    // Index 0 is an Integer, so a string request raises EInvalidCast. Indexes 2 and -1 lie outside
    // the two parameters and raise EListError.
    EXPECT_THROW(commande->GetParametreString(0), EInvalidCast);
    EXPECT_THROW(commande->GetValeurParametre<TParametreInteger>(2), EListError);
    EXPECT_THROW(commande->GetValeurParametre<TParametreInteger>(-1), EListError);

    // The descriptor's accessors are the class's.
    const QList<TInfoPropriete> proprietes = TypeInfo<TCommandeEssai*>()->ToutesProprietes();
    const QString nom = QStringLiteral("Martin");
    // Ecrire takes a pointer to the value and goes through the accessor declared for Nom,
    // SetParametreString at index 1.
    proprietes[1].Ecrire(commande.get(), &nom);
    EXPECT_EQ(commande->GetNom(), nom);
}

TEST_F(Serializable, TracedAsItsClassAroundItsParameters) {
    const Ref<TCommandeEssai> commande = CreerRef<TCommandeEssai>(true);
    commande->SetNumero(3);
    TCustomTraceur traceur;
    // The trace gives the class name, then each parameter indented by two spaces, and its type and
    // values by two more per level. Every line ends in CRLF.
    const QString trace = commande->Tracer(false, &traceur);
    EXPECT_TRUE(
        trace.startsWith(QStringLiteral("TCommandeEssai\r\n  TParametreInteger\r\n    INTEGER\r\n"
                                        "      Valeur = 3\r\n  TParametreString\r\n")));
    EXPECT_FALSE(commande->TracerTexte().isEmpty());
    // With tracing off, TracerTexte returns an empty string even though the parameters still hold
    // values.
    commande->SetTraceActive(false);
    EXPECT_TRUE(commande->TracerTexte().isEmpty());
}

TEST(ProprietesPubliees, OneElementPerPositionWithFillers) {
    TCommandeTrouee::DeclarerMetaInfoClasse();
    const TListeProprietesPubliees liste(TCommandeTrouee::ClasseStatique());
    // There is one element per index from 0 to 2. The gap at 1 gets a filler with an empty label,
    // an empty type name and tkUnknown.
    ASSERT_EQ(liste.Nombre(), 3);
    EXPECT_EQ(liste.Element(0).Libelle(), "Numero");
    EXPECT_EQ(liste.Element(0).NomDuType(), "INTEGER");
    EXPECT_EQ(liste.Element(0).Genre(), tkInteger);
    // A non-class property reports TObject as its Classe, and ClasseParente is the class that
    // declares it.
    EXPECT_EQ(liste.Element(0).Classe(), TObject::ClasseStatique());
    EXPECT_EQ(liste.Element(0).ClasseParente(), TCommandeTrouee::ClasseStatique());
    EXPECT_TRUE(liste.Element(1).Libelle().isEmpty());
    EXPECT_TRUE(liste.Element(1).NomDuType().isEmpty());
    EXPECT_EQ(liste.Element(1).Genre(), tkUnknown);
    EXPECT_EQ(liste.Element(2).NomDuType(), "STRING");
    EXPECT_EQ(liste.Element(2).Genre(), tkUString);

    TCommandeComplete::DeclarerMetaInfoClasse();
    const TListeProprietesPubliees complete(TCommandeComplete::ClasseStatique());
    // Element 3 is the TObjetValeur* property, whose kind is tkClass and whose Classe is the
    // pointed-to class.
    TProprietePubliee& objet = complete.Element(3);
    EXPECT_EQ(objet.Genre(), tkClass);
    EXPECT_EQ(objet.Classe(), TObjetValeur::ClasseStatique());
    TCustomTraceur traceur;
    EXPECT_EQ(objet.Tracer(false, &traceur),
              QStringLiteral("TProprietePubliee\r\n  Libelle = Objet\r\n  NomDuType = TOBJETVALEUR\r\n"
                             "  Type = tkClass\r\n  Classe = TObjetValeur\r\n"));
}

// DeclarerMetaInfoClasse is never called for this class in these tests, so it has no property
// descriptor.
class TJamaisDeclaree : public TObject {
    ORVO_CLASSE(TJamaisDeclaree, TObject)
};

TEST(ProprietesPubliees, AClassWithoutDescriptorIsRefused) {
    // Building the published list for a class without a descriptor throws Exception.
    EXPECT_THROW(TListeProprietesPubliees{TJamaisDeclaree::ClasseStatique()}, Exception);
}

}  // namespace
