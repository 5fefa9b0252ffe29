/*
 * Exercises TBinaryFormatter's custom format. Objects and interfaces are written as their
 * class-name text followed by whatever their Serialiser or SerialiserElements writes. They are
 * read back by finding the name's meta-information and its IInstanciateur factory. Before each
 * test the fixture attaches factories to the test classes, gives TEssaiFormatterSansFabrique
 * meta-information without a factory and zeroes the live-instance counter. TearDown then requires
 * every instance to be freed. Tests cover nil, encodings, the choice of view by format, instances
 * that free at zero, unknown names, refused objects, truncated input, settings and aggregation.
 */
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/ContexteSerialisation.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Noyau/Instanciateur.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Sondes.h"

#include "Plateforme/Rtl/Flux.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>


namespace {

// Shared by the encoding table and the aggregation test, so both build UTF-8 formatters.
constexpr auto kUtf8Custom = QStringConverter::Utf8;

// Writes an Integer and a text in its complete view, only the Integer in its
// element view; counts its live instances.
class TEssaiFormatter : public TObjetInterfacable, public virtual IFSComplet, public virtual IAvecMetaInfoClasse {
    ORVO_CLASSE(TEssaiFormatter, TObjetInterfacable)

public:
    // Defaults to false, so Creer gives owned instances. The counter also rises for instances the
    // reader's factory makes, which lets the fixture catch leaks.
    explicit TEssaiFormatter(bool libererAZero = false) : TObjetInterfacable(libererAZero) { ++Vivants; }
    ~TEssaiFormatter() override { --Vivants; }

    // Complete view: the Integer, then the text, in the order Deserialiser reads them back.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) override {
        formatter->WriteInteger(Valeur);
        formatter->WriteString(Texte);
    }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) override {
        formatter->ReadInteger(Valeur);
        formatter->ReadString(Texte);
    }
    // Answers the meta-information registered for the dynamic class, so a subclass is written
    // under its own name.
    Ref<IMetaInfoClasse> GetMetaInfoClasse() override { return TSingletonMetaInfo::GetMetaInfoClasse(ClassType()); }

    // Live instances of this class and of every subclass; reset in SetUp and expected back at zero
    // in TearDown.
    static inline int Vivants = 0;
    qint32 Valeur = 0;
    QString Texte;

protected:
    // Answers the two interfaces listed, then falls back to the base's own list.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFSComplet, IAvecMetaInfoClasse>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class TEssaiFormatterLibere : public TEssaiFormatter {
    ORVO_CLASSE(TEssaiFormatterLibere, TEssaiFormatter)
public:
    // Instances free at zero, so one that is read back is owned by its references.
    TEssaiFormatterLibere() : TEssaiFormatter(true) {}
};

// Gets meta-information in SetUp but never a factory, so reading its name has nothing to
// instantiate.
class TEssaiFormatterSansFabrique : public TEssaiFormatter {
    ORVO_CLASSE(TEssaiFormatterSansFabrique, TEssaiFormatter)
};

class TEssaiFormatterElements : public TEssaiFormatter, public virtual IFSElements {
    ORVO_CLASSE(TEssaiFormatterElements, TEssaiFormatter)
public:
    // Element view: only the Integer, so Texte keeps its default when read through TFSElements.
    void SerialiserElements(IFormatter* formatter, TCustomFormatSerialisation&) override {
        formatter->WriteInteger(Valeur);
    }
    void DeserialiserElements(IFormatter* formatter, TCustomFormatSerialisation&) override {
        formatter->ReadInteger(Valeur);
    }

protected:
    // IFSElements first, then the parent's complete view and meta-information.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFSElements>(this, iid, obj) || TEssaiFormatter::ChercherInterface(iid, obj);
    }
};

template <class T>
void DeclarerFabrique() {
    // Attaches a factory as an IInstanciateur extension of the class's meta-information. SetUp
    // runs before every test, so the Supports check keeps a second factory from being attached.
    Ref<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(T::ClasseStatique());
    if (Supports<IInstanciateur>(meta)) return;
    // Non-capturing lambda returning an owned instance as TObject*. Its closure type is the
    // template argument of TInstanciateurFonction below.
    auto fabrique = [] { return static_cast<TObject*>(Creer<T>()); };
    meta->AjouterExtension(IInstanciateur::IID,
                           Creer<TInstanciateurFonction<decltype(fabrique)>>(T::ClasseStatique(), fabrique));
}

class CustomFormatter : public ::testing::Test {
protected:
    void SetUp() override {
        DeclarerFabrique<TEssaiFormatter>();
        DeclarerFabrique<TEssaiFormatterLibere>();
        DeclarerFabrique<TEssaiFormatterElements>();
        // Creates the meta-information without any factory, for the incomplete-name case.
        TSingletonMetaInfo::GetMetaInfoClasse(TEssaiFormatterSansFabrique::ClasseStatique());
        // Zeroed after the factories are declared; TearDown then requires every instance a test
        // created to be gone.
        TEssaiFormatter::Vivants = 0;
    }
    void TearDown() override { EXPECT_EQ(TEssaiFormatter::Vivants, 0); }

    // A fresh writer for each test; by default it raises on errors, as SettingsAndContext checks.
    Possede<TBinaryFormatter> FEcrivain = NouveauFormatter();
};

TEST_F(CustomFormatter, NilIsTheTextNilAndConsumesNothingElse) {
    // Nil writes only the text NIL, a 4-byte length of 3 followed by three bytes, so 4 + 3 = 7 for
    // either kind of reference.
    EXPECT_EQ(FEcrivain->WriteInterface(nullptr, TFSComplet::Instance()), 7);
    EXPECT_EQ(FEcrivain->WriteObject(nullptr, TFSComplet::Instance()), 7);
    EXPECT_EQ(Contenu(*FEcrivain), Hexa("03000000 4E494C 03000000 4E494C"));

    // One extra byte follows NIL; reading nil must stop at position 7 and leave that byte unread.
    auto lecteur = NouveauFormatter(Hexa("03000000 4E494C 01"));
    EXPECT_FALSE(lecteur->ReadInterface(TFSComplet::Instance()));
    EXPECT_EQ(lecteur->GetStream()->Position(), 7);
}

// Class names are texts in the formatter's encoding (in UTF-8, the bytes the
// meta-information keeps ready).
TEST_F(CustomFormatter, ClassNamesFollowTheFormattersEncoding) {
    // The length prefix counts bytes, not characters: NIL becomes 6 bytes behind a length of 6.
    const auto utf16 = [](const QString& texte) {  // little-endian
        QByteArray octets;
        for (const QChar c : texte) octets.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return Entier32(qint32(octets.size())) + octets;
    };
    // Default content: Valeur 0 as four zero bytes, then the empty Texte as a zero length.
    const QByteArray contenu = Hexa("00000000 00000000");
    const struct {
        const char* nom;
        TEncoding encodage;
        QByteArray attendu;
    } cas[] = {
        {"UTF-8", kUtf8Custom, TexteBinaire("TESSAIFORMATTER") + contenu + TexteBinaire("NIL")},
        {"Latin-1", QStringConverter::Latin1, TexteBinaire("TESSAIFORMATTER") + contenu + TexteBinaire("NIL")},
        {"UTF-16", QStringConverter::Utf16LE,
         utf16(QStringLiteral("TESSAIFORMATTER")) + contenu + utf16(QStringLiteral("NIL"))},
    };
    // Each encoding writes one object and a nil, then reads both back from position 0.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Possede<TEssaiFormatter> objet(Creer<TEssaiFormatter>());
        Possede<TBinaryFormatter> f(Creer<TBinaryFormatter>(c.encodage, TModeErreur::Exception));
        f->WriteObject(objet.get(), TFSComplet::Instance());
        f->WriteObject(nullptr, TFSComplet::Instance());
        EXPECT_EQ(Contenu(*f), c.attendu);

        f->GetStream()->SetPosition(0);
        Possede<TObject> lu = f->ReadObject(TFSComplet::Instance());
        ASSERT_TRUE(lu);
        // The name read in the same encoding finds the same class again.
        EXPECT_EQ(lu->ClassType(), TEssaiFormatter::ClasseStatique());
        EXPECT_FALSE(f->ReadObject(TFSComplet::Instance()));
    }
}

TEST_F(CustomFormatter, ObjectsRoundTripByClassName) {
    Possede<TEssaiFormatter> objet(Creer<TEssaiFormatter>());
    objet->Valeur = 42;
    objet->Texte = QStringLiteral("é");
    // The result counts only the class-name text, 4 + 15 = 19. The ten content bytes after it are
    // not included.
    EXPECT_EQ(FEcrivain->WriteObject(objet.get(), TFSComplet::Instance()), 4 + 15);
    const QByteArray octets = Contenu(*FEcrivain);
    // 42 as a little-endian Integer, then é as a length of 2 followed by its two UTF-8 bytes.
    EXPECT_EQ(octets, TexteBinaire("TESSAIFORMATTER") + Hexa("2A000000 02000000 C3A9"));

    Possede<TObject> lu = NouveauFormatter(octets)->ReadObject(TFSComplet::Instance());
    auto* essai = dynamic_cast<TEssaiFormatter*>(lu.get());
    ASSERT_TRUE(essai);
    EXPECT_EQ(essai->ClassType(), TEssaiFormatter::ClasseStatique());
    EXPECT_EQ(essai->Valeur, 42);
    EXPECT_EQ(essai->Texte, QStringLiteral("é"));
    // An object created by the reader is owned by the caller and does not free at zero.
    EXPECT_FALSE(essai->LibererAZero());
}

TEST_F(CustomFormatter, FormatChoosesTheView) {
    Possede<TEssaiFormatterElements> objet(Creer<TEssaiFormatterElements>());
    objet->Valeur = 3;
    objet->Texte = QStringLiteral("x");
    // The same object is written in each view: first the Integer alone, then the Integer and the
    // text.
    FEcrivain->WriteObject(objet.get(), TFSElements::Instance());
    FEcrivain->WriteObject(objet.get(), TFSComplet::Instance());
    const QByteArray nom = TexteBinaire("TESSAIFORMATTERELEMENTS");
    const QByteArray octets = Contenu(*FEcrivain);
    // Expected: the name and 3, then the name, 3, a length of 1 and the single byte of x.
    EXPECT_EQ(octets, nom + Hexa("03000000") + nom + Hexa("03000000 01000000 78"));

    auto lecteur = NouveauFormatter(octets);
    Possede<TObject> elements = lecteur->ReadObject(TFSElements::Instance());
    Possede<TObject> complet = lecteur->ReadObject(TFSComplet::Instance());
    // The element view never reads Texte, so it stays empty.
    EXPECT_EQ(static_cast<TEssaiFormatter*>(elements.get())->Texte, QString());
    EXPECT_EQ(static_cast<TEssaiFormatter*>(complet.get())->Texte, QStringLiteral("x"));

    // An object without the element view is written whole by TFSElements.
    Possede<TEssaiFormatter> simple(Creer<TEssaiFormatter>());
    auto f = NouveauFormatter();
    // Lacking IFSElements, the object falls back to its complete view.
    f->WriteObject(simple.get(), TFSElements::Instance());
    EXPECT_EQ(Contenu(*f), TexteBinaire("TESSAIFORMATTER") + Hexa("00000000 00000000"));
}

TEST_F(CustomFormatter, ObjectsThatFreeAtZeroAreReadAsInterfaces) {
    Ref<TEssaiFormatterLibere> objet = CreerRef<TEssaiFormatterLibere>();
    objet->Valeur = 9;
    FEcrivain->WriteInterface(static_cast<IFSComplet*>(objet.get()), TFSComplet::Instance());
    // Frees the original before reading, so Vivants counts only what the reader creates.
    objet.Vider();
    const QByteArray octets = Contenu(*FEcrivain);

    // The instance read back frees at zero, so the returned Ref owns it: one live instance, then
    // none after Vider.
    Ref<IInterface> lu = NouveauFormatter(octets)->ReadInterface(TFSComplet::Instance());
    ASSERT_TRUE(lu);
    EXPECT_EQ(TEssaiFormatter::Vivants, 1);
    lu.Vider();
    EXPECT_EQ(TEssaiFormatter::Vivants, 0);

    // ReadObject would hand back an object its own reference freed: it
    // refuses, having freed it once.
    try {
        NouveauFormatter(octets)->ReadObject(TFSComplet::Instance());
        ADD_FAILURE() << "EInvalidCast attendue";
    } catch (const EInvalidCast& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ReadInterface")));
    }
    // The instance built before the refusal is not leaked.
    EXPECT_EQ(TEssaiFormatter::Vivants, 0);
}

TEST_F(CustomFormatter, UnknownOrIncompleteNamesRaise) {
    // %1 receives the class name exactly as read from the stream, in upper case.
    const QString attendu = QStringLiteral("Les méta-informations de nom \"%1\" sont incomplètes ou manquantes.");
    struct {
        QByteArray octets;
        QString nom;
    } const cas[] = {
        {TexteBinaire("TCLASSEINCONNUE"), QStringLiteral("TCLASSEINCONNUE")},
        // Known but without a factory: its content would stay unread.
        {TexteBinaire("TESSAIFORMATTERSANSFABRIQUE") + Hexa("00000000 00000000"), QStringLiteral("TESSAIFORMATTERSANSFABRIQUE")},
    };
    for (const auto& c : cas) {
        try {
            // Both cases raise the same message, whether the name is unknown or known without a
            // factory.
            NouveauFormatter(c.octets)->ReadInterface(TFSComplet::Instance());
            ADD_FAILURE() << "exception attendue";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), attendu.arg(c.nom));
        }
    }
}

TEST_F(CustomFormatter, ObjectsWithoutClassMetaInformationAreRefused) {
    int detruits = 0;
    // A counted probe that has no class meta-information.
    Ref<TSonde> sonde = CreerRef<TSonde>(true, &detruits);
    EXPECT_THROW(FEcrivain->WriteInterface(static_cast<ISonde*>(sonde.get()), TFSComplet::Instance()), Exception);
    TMemoryStream pasInterfacable;
    EXPECT_THROW(FEcrivain->WriteObject(&pasInterfacable, TFSComplet::Instance()), Exception);
    // Both refusals happen before anything reaches the stream.
    EXPECT_EQ(Contenu(*FEcrivain), QByteArray());
}

TEST_F(CustomFormatter, ContentErrorsFreeTheObjectRead) {
    Possede<TEssaiFormatter> objet(Creer<TEssaiFormatter>());
    objet->Texte = QStringLiteral("abc");
    FEcrivain->WriteObject(objet.get(), TFSComplet::Instance());
    // Frees the written object, so only instances made by reads are counted.
    objet.reset();
    const QByteArray octets = Contenu(*FEcrivain);
    // Every truncation raises, and whatever was created is freed (the
    // fixture checks that no instance is left).
    for (qsizetype longueur = 0; longueur < octets.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        // Every cut from 0 bytes up to one byte short, whether inside the name, the Integer or the
        // text, must raise EReadError.
        EXPECT_THROW(NouveauFormatter(octets.left(longueur))->ReadObject(TFSComplet::Instance()), EReadError);
    }
    // Without raise mode a name that cannot be read still raises: ReadObject
    // has no -1 to give.
    auto f = NouveauFormatter(Hexa("030000"), TModeErreur::Statut);
    // Three bytes cannot hold the 4-byte name length.
    EXPECT_THROW(f->ReadObject(TFSComplet::Instance()), EReadError);
}

TEST_F(CustomFormatter, SettingsAndContext) {
    EXPECT_TRUE(FEcrivain->GetExceptionSurErreur());
    // Switches the error mode; the write below behaves the same either way.
    FEcrivain->SetExceptionSurErreur(false);
    EXPECT_FALSE(FEcrivain->GetExceptionSurErreur());
    FEcrivain->SetEncoding(QStringConverter::Latin1);
    FEcrivain->WriteString(QStringLiteral("é"));
    // Latin-1 stores é in one byte: a length of 1 and one byte.
    EXPECT_EQ(Contenu(*FEcrivain), Hexa("01000000 E9"));
    EXPECT_FALSE(FEcrivain->GetContexte());
    Ref<TContexteSerialisation> contexte = CreerRef<TContexteSerialisation>();
    // Passed as a raw pointer and handed back as an interface reference to the same object.
    FEcrivain->SetContexte(contexte.get());
    EXPECT_EQ(FEcrivain->GetContexte().get(), static_cast<IContexteSerialisation*>(contexte.get()));
    // Clears the context before the local reference goes out of scope.
    FEcrivain->SetContexte(nullptr);
}

TEST_F(CustomFormatter, AggregatedIntoAContainer) {
    int detruits = 0;
    Ref<TSonde> conteneur = CreerRef<TSonde>(true, &detruits);
    {
        // The third argument aggregates the formatter into the container.
        Possede<TBinaryFormatter> f(
            Creer<TBinaryFormatter>(kUtf8Custom, TModeErreur::Exception, static_cast<ISonde*>(conteneur.get())));
        // Its queries go to the container.
        EXPECT_TRUE(Supports<ISonde>(static_cast<IFormatter*>(f.get())));
    }
    // Destroying the formatter leaves the container's destruction counter untouched while the test
    // still holds it.
    EXPECT_EQ(detruits, 0);
}

}  // namespace
