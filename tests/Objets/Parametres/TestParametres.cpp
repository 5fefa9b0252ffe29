/*
 * Tests the parameter classes end to end: the exact bytes each class writes, reading back by class
 * name in both serialisation forms, reading into an existing parameter, and ownership of object
 * values. The elements form holds the value alone. The complete form puts a header before it, made
 * of a leading byte, the name, the free-value flag and the attribute. Truncated streams, in both
 * error modes, must leave a parameter as it was. Further tests cover Assigner, the links between
 * parameter classes and value types, creation by class name, and tracing.
 */
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Parametres/Parametres.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Objets/Parametres/OutilsParametres.h"
#include "Plateforme/Rtl/Chaines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Serialises the parameter through the given format onto a fresh formatter and returns every byte
// written, so two forms of one parameter can be compared.
QByteArray Ecrire(TCustomParametre& parametre, TCustomFormatSerialisation& format) {
    auto formatter = NouveauFormatter();
    format.Serialiser(static_cast<ICustomParametre*>(&parametre), formatter.get());
    return Contenu(*formatter);
}

// ---- golden vectors

struct CasOctets {
    const char* Nom;
    std::function<Ref<TCustomParametre>()> Creer;
    QByteArray Valeur;  // the elements form
};

TEST(Parametres, EachClassWritesItsValueAsItsTypeSays) {
    const CasOctets cas[] = {
        {"Booleen", [] { return Parametre<TParametreBooleen>("Actif", true); }, Hexa("01")},
        {"Cardinal", [] { return Parametre<TParametreCardinal>("N", 0xFFFFFFFEu); }, Hexa("feffffff")},
        {"Integer", [] { return Parametre<TParametreInteger>("N", -2); }, Hexa("feffffff")},
        {"Int64", [] { return Parametre<TParametreInt64>("N", 0x0102030405060708); }, Hexa("0807060504030201")},
        // Widened to the double 1.5.
        {"Single", [] { return Parametre<TParametreSingle>("N", 1.5f); }, Hexa("000000000000f83f")},
        {"Real", [] { return Parametre<TParametreReal>("N", -2.0); }, Hexa("00000000000000c0")},
        {"DateTime", [] { return Parametre<TParametreDateTime>("N", TDateTime(1.0)); }, Hexa("000000000000f03f")},
        {"Duree", [] { return Parametre<TParametreDuree>("N", TypeDuree(0.5)); }, Hexa("000000000000e03f")},
        // Weeks 1 and 3: bits 1 and 3, the Int64 10.
        {"Domaine", [] { return Parametre<TParametreDomaine>("N", TMethodesDomaine::Int64EnDomaine(10)); },
         Hexa("0a00000000000000")},
        {"String", [] { return Parametre<TParametreString>("N", QStringLiteral("é")); }, Hexa("02000000c3a9")},
        {"Interface nil", [] { return Parametre<TParametreInterface>("N", nullptr); }, TexteBinaire("NIL")},
        {"Object nil", [] { return Parametre<TParametreObject>("N", nullptr); }, TexteBinaire("NIL")},
    };
    // In the elements form each class must write exactly the case's value bytes. In the complete
    // form it must write the header for its name, with the default flag and attribute, followed by
    // those same bytes. Null interface and object values are written as the text NIL.
    for (const CasOctets& c : cas) {
        const Ref<TCustomParametre> parametre = c.Creer();
        EXPECT_EQ(Ecrire(*parametre, TFSElements::Instance()).toHex(), c.Valeur.toHex()) << c.Nom;
        EXPECT_EQ(Ecrire(*parametre, TFSComplet::Instance()).toHex(),
                  (Entete(parametre->Nom().toUtf8()) + c.Valeur).toHex())
            << c.Nom;
    }
    // The complete form, byte by byte: 00 05000000 "Actif" 00 00000000 01.
    const QByteArray actif = Hexa("00" "05000000") + "Actif" + Hexa("00" "00000000" "01");
    EXPECT_EQ(Ecrire(*Parametre<TParametreBooleen>("Actif", true), TFSComplet::Instance()), actif);
}

TEST(Parametres, ReadBackByClassNameInEitherForm) {
    // Each parameter goes through WriteInterface and ReadInterface. The read creates its parameter
    // from the class name written after a 4-byte length.
    const std::function<Ref<TCustomParametre>()> creations[] = {
        [] { return Parametre<TParametreBooleen>("Actif", true); },
        [] { return Parametre<TParametreCardinal>("Cardinal", 4000000000u); },
        [] { return Parametre<TParametreInteger>("Entier", -7); },
        [] { return Parametre<TParametreInt64>("Grand", -(qint64(1) << 40)); },
        [] { return Parametre<TParametreSingle>("Simple", 1.5f); },
        [] { return Parametre<TParametreReal>("Reel", 3.25); },
        [] { return Parametre<TParametreDateTime>("Date", TDateTime(45000.5)); },
        [] { return Parametre<TParametreDuree>("Duree", TypeDuree(1.0 / 24)); },
        [] { return Parametre<TParametreDomaine>("Semaines", TMethodesDomaine::Int64EnDomaine(10)); },
        [] { return Parametre<TParametreString>("Texte", QStringLiteral("Nom de paramètres")); },
    };
    for (TCustomFormatSerialisation* format : {static_cast<TCustomFormatSerialisation*>(&TFSComplet::Instance()),
                                               static_cast<TCustomFormatSerialisation*>(&TFSElements::Instance())}) {
        for (const auto& creer : creations) {
            const Ref<TCustomParametre> parametre = creer();
            auto formatter = NouveauFormatter();
            formatter->WriteInterface(static_cast<ICustomParametre*>(parametre.get()), *format);
            const QByteArray octets = Contenu(*formatter);
            // The bytes after the 4-byte count begin with the class name in ASCII capitals, such
            // as TPARAMETREBOOLEEN.
            EXPECT_TRUE(octets.mid(4).startsWith(MajusculesAscii(parametre->ClassName()).toLatin1()));

            formatter->GetStream()->SetPosition(0);
            const Ref<ICustomParametre> lu = Caster<ICustomParametre>(formatter->ReadInterface(*format));
            ASSERT_TRUE(lu);
            TCustomParametre* relu = lu->GetParametre();
            EXPECT_EQ(relu->ClassType(), parametre->ClassType());
            // The parameter the read creates is freed at zero references, and the read stops
            // exactly at the end of what was written.
            EXPECT_TRUE(relu->LibererAZero());
            EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
            // The complete form names it; the elements form leaves it unnamed.
            EXPECT_EQ(relu->Nom(), format == &TFSComplet::Instance() ? parametre->Nom() : QString());
            // The values are compared through the bytes each writes in the elements form, and the
            // label names the failing parameter.
            EXPECT_EQ(Ecrire(*relu, TFSElements::Instance()), Ecrire(*parametre, TFSElements::Instance()))
                << qPrintable(parametre->Nom());
        }
    }
    // DeserialiserValeur reads an elements form, with no header, straight into an existing
    // parameter.
    const Ref<TParametreSingle> simple = Parametre<TParametreSingle>("S", 1.5f);
    const Ref<TParametreSingle> relu = CreerRef<TParametreSingle>(true);
    auto formatter = NouveauFormatter(Ecrire(*simple, TFSElements::Instance()));
    relu->DeserialiserValeur(formatter.get(), TFSElements::Instance());
    EXPECT_EQ(relu->GetValeur(), 1.5f);
}

TEST(Parametres, ReadingTheCompleteFormTakesNameFlagAndAttribute) {
    const Ref<TParametreInteger> parametre = CreerRef<TParametreInteger>(QStringLiteral("Local"), true);
    // Byte 01 comes first, where Entete puts 00. Then come the name Lu, the flag byte 01, the
    // attribute -3 and the value 42, and the name given at creation is replaced.
    auto formatter = NouveauFormatter(Hexa("01") + TexteBinaire("Lu") + Hexa("01") + Entier32(-3) + Entier32(42));
    parametre->Deserialiser(formatter.get(), TFSComplet::Instance());
    EXPECT_EQ(parametre->Nom(), "Lu");
    EXPECT_TRUE(parametre->LibererValeur());
    EXPECT_EQ(parametre->Attribut(), -3);
    EXPECT_EQ(parametre->GetValeur(), 42);
}

TEST(Parametres, ATruncatedReadLeavesTheParameterAsItWas) {
    // The complete stream is 16 bytes: 1, then 4 + 2 for the name, 1 for the flag, 4 for the
    // attribute 9 and 4 for the value 42. Every shorter prefix, from 0 to 15 bytes, is read in
    // both modes.
    const QByteArray complet = Entete("Lu", true, 9) + Entier32(42);
    for (qsizetype longueur = 0; longueur < complet.size(); ++longueur) {
        for (bool exceptionSurErreur : {false, true}) {
            const Ref<TParametreInteger> parametre = Parametre<TParametreInteger>("Local", 5);
            auto formatter = NouveauFormatter(complet.left(longueur), exceptionSurErreur ? TModeErreur::Exception : TModeErreur::Statut);
            // A text count beyond the stream raises in either mode.
            bool leve = false;
            try {
                parametre->Deserialiser(formatter.get(), TFSComplet::Instance());
            } catch (const EReadError&) {
                leve = true;
            }
            // Exception mode must raise, while Statut mode may raise or fail quietly. Either way
            // the name, the value, the default flag false and the attribute 0 stay as they were.
            EXPECT_TRUE(leve || !exceptionSurErreur) << longueur;
            EXPECT_EQ(parametre->Nom(), "Local") << longueur;
            EXPECT_EQ(parametre->GetValeur(), 5) << longueur;
            EXPECT_FALSE(parametre->LibererValeur()) << longueur;
            EXPECT_EQ(parametre->Attribut(), 0) << longueur;
        }
    }
}

// ---- object values and their owner

int gDetruits = 0;
// Counts its destructions in gDetruits, which SetUp resets, so a test can tell whether a parameter
// freed it.
class TValeurObjet : public TObjetSerialisable {
    ORVO_SERIALISABLE(TValeurObjet, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
    ~TValeurObjet() override { ++gDetruits; }
};

class ParametresObjets : public ::testing::Test {
protected:
    void SetUp() override {
        TValeurObjet::DeclarerMetaInfoClasse();
        gDetruits = 0;
    }
    // A TParametreObject read from its complete form, holding a new object.
    static Ref<TParametreObject> Lire(bool libererValeur) {
        // Created to be freed at zero references. After the header, the stream holds only the
        // class name of the value.
        const Ref<TParametreObject> parametre = CreerRef<TParametreObject>(true);
        auto formatter = NouveauFormatter(Entete("Objet", libererValeur) + TexteBinaire("TVALEUROBJET"));
        parametre->Deserialiser(formatter.get(), TFSComplet::Instance());
        return parametre;
    }
};

// Whatever flag the stream gives, the parameter owns the object it created. Clearing the value
// destroys that object, and so does dropping the parameter's last reference.
TEST_F(ParametresObjets, AnObjectReadBelongsToItsParameter) {
    for (bool libererValeur : {true, false}) {
        Ref<TParametreObject> parametre = Lire(libererValeur);
        ASSERT_NE(dynamic_cast<TValeurObjet*>(parametre->GetValeur()), nullptr);
        EXPECT_TRUE(parametre->LibererValeur());
        parametre->SetValeur(nullptr);
        EXPECT_EQ(gDetruits, 1);
        gDetruits = 0;
    }
    Ref<TParametreObject> parametre = Lire(false);
    parametre.Vider();
    EXPECT_EQ(gDetruits, 1);
}

// A NIL value leaves nothing to own, so the flag read as true is dropped. An object the caller
// sets afterwards is not freed when the value is cleared.
TEST_F(ParametresObjets, NilReadOwnsNothingWhateverTheStreamSays) {
    const Ref<TParametreObject> parametre = CreerRef<TParametreObject>(true);
    auto formatter = NouveauFormatter(Entete("Objet", true) + TexteBinaire("NIL"));
    parametre->Deserialiser(formatter.get(), TFSComplet::Instance());
    EXPECT_FALSE(parametre->LibererValeur());
    Possede<TValeurObjet> local(Creer<TValeurObjet>(false));
    parametre->SetValeur(local.get());
    parametre->SetValeur(nullptr);
    EXPECT_EQ(gDetruits, 0);
}

// Reading a value again destroys the object owned until then before holding the new one.
TEST_F(ParametresObjets, ReadingAgainFreesTheOwnedObjectFirst) {
    const Ref<TParametreObject> parametre = Lire(true);
    TObject* premier = parametre->GetValeur();
    auto formatter = NouveauFormatter(TexteBinaire("TVALEUROBJET"));
    parametre->DeserialiserValeur(formatter.get(), TFSElements::Instance());
    EXPECT_EQ(gDetruits, 1);
    EXPECT_NE(parametre->GetValeur(), nullptr);
    EXPECT_NE(parametre->GetValeur(), premier);
}

// An object given through SetValeur is not owned, so destroying the parameter leaves it. Setting
// the owned object again does not free it.
TEST_F(ParametresObjets, AnObjectSetByItsOwnerStaysItsOwners) {
    Possede<TValeurObjet> objet(Creer<TValeurObjet>(false));
    {
        const Ref<TParametreObject> parametre = Parametre<TParametreObject>("Objet", objet.get());
        EXPECT_FALSE(parametre->LibererValeur());
    }
    EXPECT_EQ(gDetruits, 0);
    // Setting the owned object again keeps it.
    const Ref<TParametreObject> parametre = Lire(true);
    parametre->SetValeur(parametre->GetValeur());
    EXPECT_EQ(gDetruits, 0);
    EXPECT_NE(parametre->GetValeur(), nullptr);
}

// Assigner copies the name and the value but not the ownership. Only the source frees the object,
// and destroying the copy frees nothing.
TEST_F(ParametresObjets, ACopyNeverOwnsTheObject) {
    const Ref<TParametreObject> source = Lire(true);
    {
        const Ref<TParametreObject> copie = CreerRef<TParametreObject>(true);
        copie->Assigner(*source);
        EXPECT_EQ(copie->Nom(), "Objet");
        EXPECT_EQ(copie->GetValeur(), source->GetValeur());
        EXPECT_FALSE(copie->LibererValeur());
    }
    EXPECT_EQ(gDetruits, 0);
    EXPECT_TRUE(source->LibererValeur());
}

// An object value whose read failed, in either mode, leaves the value and its
// owner as they were.
TEST_F(ParametresObjets, AnObjectCutOffLeavesTheValueAsItWas) {
    // Every parameter that tenu builds holds local without owning it. The final count shows that
    // no failed read freed it.
    Possede<TValeurObjet> local(Creer<TValeurObjet>(false));
    // Writes ecrit in the elements form, then cuts the bytes from just after the whole class name
    // up to one byte short. Each cut is read into a fresh parameter from tenu in both modes, so
    // the failure falls inside the object's own data. The status must not be Ok, the held value
    // must stay, and nothing may become owned.
    const auto verifier = [&](auto ecrit, auto tenu, const char* classe) {
        const QByteArray complet = Ecrire(*ecrit, TFSElements::Instance());
        for (qsizetype longueur = TexteBinaire(classe).size(); longueur < complet.size(); ++longueur)
            for (const TModeErreur mode : kModesErreur) {
                SCOPED_TRACE(longueur);
                const auto parametre = tenu();
                const auto avant = parametre->GetValeur();
                auto formatter = NouveauFormatter(complet.left(longueur), mode);
                try {
                    parametre->DeserialiserValeur(formatter.get(), TFSElements::Instance());
                } catch (const EReadError&) {
                }
                EXPECT_NE(formatter->GetStatut(), TStatutLecture::Ok);
                EXPECT_EQ(parametre->GetValeur(), avant);
                EXPECT_FALSE(parametre->LibererValeur());
            }
    };
    // An exception object serves as the object value written. The cuts start at the size of its
    // class name text, ERESULTAT here and TERREUR for the interface.
    EResultat exception(CreerRef<TErreur>(u"cause"));
    verifier(Parametre<TParametreObject>("Objet", &exception),
             [&] { return Parametre<TParametreObject>("Objet", local.get()); }, "ERESULTAT");
    verifier(Parametre<TParametreInterface>("Interface", CreerRef<TErreur>(u"écrite")),
             [] { return Parametre<TParametreInterface>("Interface", CreerRef<TErreur>(u"tenue")); }, "TERREUR");
    EXPECT_EQ(gDetruits, 0);
}

TEST(Parametres, AssignerCopiesNameAndValueButNotTheAttribute) {
    const Ref<TParametreInteger> source = Parametre<TParametreInteger>("Source", 12);
    const Ref<TParametreInteger> cible = CreerRef<TParametreInteger>(true);
    // cible first reads a header that sets its flag to true and its attribute to 7. Assigner then
    // brings Source's name and value, clears the flag and keeps the 7.
    auto formatter = NouveauFormatter(Entete("Cible", true, 7) + Entier32(1));
    cible->Deserialiser(formatter.get(), TFSComplet::Instance());
    cible->Assigner(*source);
    EXPECT_EQ(cible->Nom(), "Source");
    EXPECT_EQ(cible->GetValeur(), 12);
    EXPECT_FALSE(cible->LibererValeur());
    EXPECT_EQ(cible->Attribut(), 7);

    const Ref<TParametreString> autre = Parametre<TParametreString>("Autre", "x");
    // A String source is of another class, so EInvalidCast is raised and the name is still Source.
    EXPECT_THROW(cible->Assigner(*autre), EInvalidCast);
    EXPECT_EQ(cible->Nom(), "Source");
}

// ---- declarations

class TParametreEntierEssai : public TParametre_<qint32, TMethodesInteger> {
    // A second parameter class over qint32 values with the Integer operations, used to check that
    // the Integer type keeps its first class.
    ORVO_SERIALISABLE(TParametreEntierEssai, TCustomParametre)

public:
    using TParametre_::TParametre_;
};

// Declaring a class links it to its value type both ways and gives it a factory. Declaring it
// again returns the same class and the same factory.
TEST(Parametres, ClassesAndValueTypesAreLinkedOnce) {
    const Ref<IMetaInfoClasse> classe = TParametreString::DeclarerMetaInfoClasse();
    const Ref<IMetaInfo> type = TMethodesString::DeclarerMetaInfo();
    ASSERT_TRUE(Supports<IAvecMetaInfoTypeDonnee>(classe));
    EXPECT_EQ(Supports<IAvecMetaInfoTypeDonnee>(classe)->GetMetaInfoTypeDonnee(), type);
    EXPECT_EQ(Supports<IAvecClasseParametre>(type)->GetClasseParametre(), classe);
    const Ref<IInstanciateurParametre> fabrique = Supports<IInstanciateurParametre>(classe);
    EXPECT_EQ(TParametreString::DeclarerMetaInfoClasse(), classe);
    EXPECT_EQ(Supports<IInstanciateurParametre>(classe), fabrique);

    // A second class for Integer values: linked to the type, which keeps its first class.
    const Ref<IMetaInfoClasse> essai = TParametreEntierEssai::DeclarerMetaInfoClasse();
    EXPECT_EQ(Supports<IAvecMetaInfoTypeDonnee>(essai)->GetMetaInfoTypeDonnee(), TMethodesInteger::DeclarerMetaInfo());
    EXPECT_EQ(Supports<IAvecClasseParametre>(TMethodesInteger::DeclarerMetaInfo())->GetClasseParametre(),
              TParametreInteger::DeclarerMetaInfoClasse());

    // The factory makes a String parameter with the given name, freed at zero references.
    const Ref<ICustomParametre> cree = fabrique->CreerParametre(QStringLiteral("Nom"));
    EXPECT_EQ(cree->GetNom(), "Nom");
    EXPECT_EQ(cree->GetParametre()->ClassType(), TParametreString::ClasseStatique());
    EXPECT_TRUE(cree->GetParametre()->LibererAZero());
}

// The type's link does not keep its class alive: once the last reference to the class goes, the
// type answers null.
TEST(Parametres, TheTypeForgetsAClassWhoseMetaInformationGoes) {
    // Outside the registry, so that it can go.
    Ref<IMetaInfo> type(Creer<TMetaInfo>(TGUID::Depuis("{7A0C7F52-3E0B-4B8C-9C55-0D8E7A3F6B21}"), true, "ESSAI"));
    Ref<IMetaInfoClasse> classe(Creer<TMetaInfoClasse>(TParametreEntierEssai::ClasseStatique(), nullptr));
    LierTypeEtClasseParametre(classe.get(), type);
    const Ref<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(type);
    ASSERT_TRUE(lien);
    EXPECT_EQ(lien->GetClasseParametre(), classe);
    classe.Vider();
    EXPECT_FALSE(lien->GetClasseParametre());
}

TEST(Parametres, EveryDeclaredClassIsCreatedByItsName) {
    // The 12 parameter class names and the net exception names each lead, through the registry, to
    // a factory whose instance bears that name in capitals.
    const QStringList parametres = NomsClassesParametres();
    EXPECT_EQ(parametres.size(), 12);
    EXPECT_TRUE(parametres.contains("TPARAMETREDOMAINE"));
    for (const QString& nom : parametres + NomsClassesExceptionsNet()) {
        const Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(nom));
        ASSERT_TRUE(instanciateur) << qPrintable(nom);
        TObject* instance = instanciateur->CreerInstance();
        ASSERT_NE(instance, nullptr) << qPrintable(nom);
        EXPECT_EQ(MajusculesAscii(instance->ClassName()), nom);
        // Parameters are freed at zero references, so a temporary Ref frees one. Any other
        // instance is freed with Liberer.
        if (auto* parametre = dynamic_cast<TCustomParametre*>(instance))
            Ref<ICustomParametre>{parametre};  // freed at zero references
        else
            Liberer(instance);
    }
}

// ---- trace

TEST(Parametres, TracedAsItsClassAroundItsValue) {
    const Ref<TParametreInteger> parametre = Parametre<TParametreInteger>("N", 5);
    TCustomTraceur traceur;
    // The trace shows the class name, as written, above the value's paragraph, which is indented
    // one level further. With tracing off, Tracer and TracerTexte both give an empty text.
    EXPECT_EQ(parametre->Tracer(false, &traceur),
              QStringLiteral("TParametreInteger\r\n  INTEGER\r\n    Valeur = 5\r\n"));
    EXPECT_FALSE(parametre->TracerTexte().isEmpty());
    parametre->SetTraceActive(false);
    EXPECT_TRUE(parametre->Tracer(false, &traceur).isEmpty());
    EXPECT_TRUE(parametre->TracerTexte().isEmpty());
}

}  // namespace
