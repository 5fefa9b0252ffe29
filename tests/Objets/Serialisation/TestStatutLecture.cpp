// Reading input: the formatter's status keeps the first failed read, as one
// of two outcomes, and no object whose content failed to read is handed out.

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/BinaryFormatterWithSize.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/TypeInfo/TypeInfo.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An object that holds the next one: a chain on the stream is read by
// nested calls, as results, orders and parameters are.
class TMaillon : public TObjetSerialisable {
    ORVO_SERIALISABLE(TMaillon, TObjetSerialisable)

public:
    explicit TMaillon(bool = true) : TObjetSerialisable(true) { ++Vivants; }
    ~TMaillon() override { --Vivants; }

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        formatter->WriteInterface(FSuivant.get(), format);
    }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        FSuivant = formatter->ReadInterface(format);
    }

    static inline int Vivants = 0;

private:
    Ref<IInterface> FSuivant;
};

QByteArray Chaine(int longueur) {
    QByteArray octets;
    for (int i = 0; i < longueur; ++i) octets += TexteBinaire("TMAILLON");
    return octets + TexteBinaire("NIL");
}

Possede<TBinaryFormatter> LecteurStatut(const QByteArray& octets, TModeErreur mode, bool avecTailles = false) {
    if (avecTailles) return NouveauFormatter<TBinaryFormatterWithSize>(octets, mode);
    return NouveauFormatter(octets, mode);
}

QByteArray EcritAvecTailles(const std::function<void(IFormatter&)>& ecrire) {
    auto f = NouveauFormatter<TBinaryFormatterWithSize>();
    ecrire(*f);
    return Contenu(*f);
}

class StatutLecture : public ::testing::Test {
protected:
    void SetUp() override {
        TMaillon::DeclarerMetaInfoClasse();
        TMaillon::Vivants = 0;
    }
    void TearDown() override { EXPECT_EQ(TMaillon::Vivants, 0); }
};

// Without raise mode every truncation of an error tree gives no object and
// "not enough bytes". A cut inside a count of fixed size answers nil; a cut
// in a class name, or a count beyond the bytes left, still raises: what
// follows could not be found.
TEST_F(StatutLecture, ATruncatedErrorYieldsNoObjectAndAFailedStatus) {
    Ref<IResultat> erreur = CreerRef<TErreur>(u"message");
    erreur->AjouterResultat(CreerRef<TErreur>(u"cause"));
    auto ecrivain = NouveauFormatter();
    ecrivain->WriteInterface(erreur.get(), TFSComplet::Instance());
    const QByteArray complet = Contenu(*ecrivain);
    const qsizetype nombreEnfants = TexteBinaire("TERREUR").size();
    const qsizetype nombreMessage = complet.size() - TexteBinaire("message").size();

    for (qsizetype longueur = 0; longueur < complet.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        const bool dansUnCompte = (longueur >= nombreEnfants && longueur < nombreEnfants + 4) ||
                                  (longueur >= nombreMessage && longueur < nombreMessage + 4);
        for (const TModeErreur mode : kModesErreur) {
            auto f = LecteurStatut(complet.left(longueur), mode);
            Ref<IInterface> lu;
            bool leve = false;
            try {
                lu = f->ReadInterface(TFSComplet::Instance());
            } catch (const EReadError&) {
                leve = true;
            }
            EXPECT_FALSE(lu);
            EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesManquantes);
            if (mode == TModeErreur::Exception) {
                EXPECT_TRUE(leve);
            } else if (dansUnCompte) {
                EXPECT_FALSE(leve);
            }
        }
    }
    auto f = LecteurStatut(complet, TModeErreur::Statut);
    EXPECT_TRUE(f->ReadInterface(TFSComplet::Instance()));
    EXPECT_EQ(f->GetStatut(), TStatutLecture::Ok);
}

// Bytes that cannot be what the reader expects: "malformed" in both modes,
// whether the read raised or answered -1.
TEST_F(StatutLecture, MalformedStreams) {
    using Lire = std::function<qint32(IFormatter&)>;
    const Lire texte = [](IFormatter& f) {
        QString t;
        return f.ReadString(t);
    };
    const struct {
        const char* Nom;
        QByteArray Octets;
        bool AvecTailles;
        Lire Lecture;
    } cas[] = {
        {"compte de texte négatif", Hexa("FFFFFFFF 41"), false, texte},
        {"classe inconnue", TexteBinaire("TCLASSEINCONNUE"), false,
         [](IFormatter& f) { return f.ReadInterface(TFSComplet::Instance()) ? 0 : -1; }},
        {"valeur d'une autre taille", Hexa("04000000 05000000"), true,
         [](IFormatter& f) {
             quint16 mot = 0;
             return f.ReadWord(mot);
         }},
        {"énumération hors de son domaine", Hexa("02000000"), false,
         [](IFormatter& f) {
             bool booleen = false;
             return f.Read(&booleen, TypeInfo<bool>());
         }},
        {"tableau de longueur négative", Hexa("FFFFFFFF"), false,
         [](IFormatter& f) {
             QList<qint32> tableau;
             return f.Read(&tableau, TypeInfo<QList<qint32>>());
         }},
        {"objets imbriqués trop profond", Chaine(TCustomFormatter::kProfondeurObjetsMax + 1), false,
         [](IFormatter& f) { return f.ReadInterface(TFSComplet::Instance()) ? 0 : -1; }},
    };
    for (const auto& c : cas) {
        for (const TModeErreur mode : kModesErreur) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromUtf8(c.Nom)).arg(int(mode)).toStdString());
            auto f = LecteurStatut(c.Octets, mode, c.AvecTailles);
            try {
                EXPECT_EQ(c.Lecture(*f), -1);
                EXPECT_EQ(mode, TModeErreur::Statut);
            } catch (const Exception&) {
            }
            EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesInvalides);
        }
    }
}

TEST_F(StatutLecture, TheFirstFailureIsKeptUntilReset) {
    auto f = LecteurStatut(Hexa("04000000 05000000 0200"), TModeErreur::Statut, true);
    quint16 mot = 7;
    EXPECT_EQ(f->ReadWord(mot), -1);  // another size: skipped
    EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesInvalides);
    EXPECT_EQ(f->ReadWord(mot), -1);  // then the stream ends too soon
    EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesInvalides);
    EXPECT_EQ(mot, 7);
    f->ReinitialiserStatut();
    EXPECT_EQ(f->GetStatut(), TStatutLecture::Ok);
}

// Once a read failed the stream may be out of step: no object is built from
// it until the status is reset.
TEST_F(StatutLecture, NoObjectIsReadFromAStreamThatFailed) {
    const QByteArray octets = EcritAvecTailles([](IFormatter& f) {
        f.WriteBoolean(true);
        f.WriteInterface(CreerRef<TErreur>(u"x").get(), TFSComplet::Instance());
    });
    auto f = LecteurStatut(octets, TModeErreur::Statut, true);
    quint16 mot = 0;
    EXPECT_EQ(f->ReadWord(mot), -1);  // the Boolean skipped
    const qint64 position = f->GetStream()->Position();
    EXPECT_FALSE(f->ReadInterface(TFSComplet::Instance()));
    EXPECT_FALSE(f->ReadObject(TFSComplet::Instance()));
    f->SetExceptionSurErreur(true);
    EXPECT_THROW(f->ReadInterface(TFSComplet::Instance()), EReadError);
    EXPECT_EQ(f->GetStream()->Position(), position);

    f->ReinitialiserStatut();
    Ref<IResultat> lu = Supports<IResultat>(f->ReadInterface(TFSComplet::Instance()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetMessage(), QStringLiteral("x"));
}

// A child that fails without raising drops the whole tree, and the
// exception that carries it: nothing half-read comes out, nothing leaks.
TEST_F(StatutLecture, AFailedChildDropsTheWholeTree) {
    // The sized format answers -1 for a value of another size: here the
    // count of the grandchild's children, stored on 2 bytes.
    const QByteArray enfantFautif = TexteBinaire("TRESULTAT") + Hexa("02000000 0000");
    const QByteArray arbre = TexteBinaire("TERREUR") + Hexa("04000000 02000000") + TexteBinaire("TERREUR") +
                             Hexa("04000000 01000000") + enfantFautif + TexteBinaire("a") + TexteBinaire("TRESULTAT") +
                             Hexa("04000000 00000000") + TexteBinaire("racine");
    auto f = LecteurStatut(arbre, TModeErreur::Statut, true);
    EXPECT_FALSE(f->ReadInterface(TFSComplet::Instance()));
    EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesInvalides);

    auto g = LecteurStatut(TexteBinaire("ERESULTAT") + TexteBinaire("m") + enfantFautif, TModeErreur::Statut, true);
    EXPECT_FALSE(g->ReadObject(TFSComplet::Instance()));
    EXPECT_EQ(g->GetStatut(), TStatutLecture::DonneesInvalides);

    // The same tree, whole, reads back.
    QByteArray intact = arbre;
    intact.replace(enfantFautif, TexteBinaire("TRESULTAT") + Hexa("04000000 00000000"));
    auto h = LecteurStatut(intact, TModeErreur::Statut, true);
    Ref<IResultat> lu = Supports<IResultat>(h->ReadInterface(TFSComplet::Instance()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetTousLesResultats().size(), 3);
}

// The bound is the formatter's, whatever the classes: a chain of any class
// nested deeper than it raises in both modes, without exhausting the stack.
TEST_F(StatutLecture, NestingIsBoundedForEveryClass) {
    const int limite = TCustomFormatter::kProfondeurObjetsMax;
    const QByteArray tropProfond = Chaine(100000);
    const QByteArray auPlusProfond = Chaine(limite - 1);  // with the "NIL" at the end: `limite` objects read
    for (const TModeErreur mode : kModesErreur) {
        auto f = LecteurStatut(tropProfond + auPlusProfond, mode);
        EXPECT_THROW(f->ReadInterface(TFSComplet::Instance()), EReadError);
        EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesInvalides);
        EXPECT_EQ(TMaillon::Vivants, 0);
        // The failed read left no level behind: the deepest allowed chain reads.
        f->ReinitialiserStatut();
        f->GetStream()->SetPosition(tropProfond.size());
        EXPECT_TRUE(f->ReadInterface(TFSComplet::Instance()));
        EXPECT_EQ(f->GetStatut(), TStatutLecture::Ok);
    }
}

}  // namespace
