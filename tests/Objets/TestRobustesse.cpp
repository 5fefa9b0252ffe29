// Readers fed with every truncation and a few hundred seeded mutations of
// valid streams: each read succeeds, answers -1 or raises one of the system's
// exceptions; none crashes, leaks or allocates beyond a few MB.

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/BinaryFormatterWithSize.h"
#include "Objets/Types/ChainesCourtes.h"
#include "Objets/Outils/Encodage.h"
#include "Objets/Outils/EntitesSgml.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Outils/Hexadecimal.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Tableaux/ArrayOfString.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <random>
#include <type_traits>

// The sanitizers' allocation hooks; absent (null) from builds without them.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));

namespace {

// ---- allocation watch

std::atomic<bool> gSurveillance{false};
// gPlusGrande keeps the largest single request seen while gSurveillance is true, and gTotal keeps
// the sum of all requests. Frees never subtract, so gTotal counts bytes asked for during a read,
// not bytes still held at its end.
std::atomic<std::size_t> gPlusGrande{0};
std::atomic<std::size_t> gTotal{0};

// Does nothing unless a measurement is running. Otherwise it adds the size to the total and raises
// the maximum with a compare-exchange loop, because hooks may fire on several threads. A failed
// exchange reloads vue, and the loop ends once vue is at least taille. Example: vue 100, taille
// 300 stores 300; with taille 50 the loop is never entered.
void SurAllocation(const volatile void*, std::size_t taille) {
    if (!gSurveillance.load(std::memory_order_relaxed)) return;
    gTotal.fetch_add(taille, std::memory_order_relaxed);
    std::size_t vue = gPlusGrande.load(std::memory_order_relaxed);
    while (taille > vue && !gPlusGrande.compare_exchange_weak(vue, taille, std::memory_order_relaxed)) {
    }
}
// Frees are not tracked: only requested sizes matter to the bounds.
void SurLiberation(const volatile void*) {}

// Installs the hooks once, on the first call, through a function-local static. It answers false
// when the weak symbol is null or the install call returns 0; Mesurer then never turns the watch
// on, and both measures stay 0.
bool SurveillanceDisponible() {
    static const bool installee =
        __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(SurAllocation, SurLiberation);
    return installee;
}

// The largest allocation, and the sum of all, made by one read.
struct Allocations {
    std::size_t PlusGrande = 0;
    std::size_t Total = 0;
};

// Resets both counters, runs the read with the watch on, and returns what the hooks saw. The local
// guard's destructor turns the watch off even if lire throws, so later allocations by gtest's
// failure reporting are not counted against the read.
template <class F>
Allocations Mesurer(F&& lire) {
    gPlusGrande = 0;
    gTotal = 0;
    gSurveillance = SurveillanceDisponible();
    struct Arret {
        ~Arret() { gSurveillance = false; }
    } arret;
    lire();
    return {gPlusGrande.load(), gTotal.load()};
}

// Per-read bounds: 4 << 20 is 4 194 304 bytes for one allocation, and 16 << 20 is 16 777 216 bytes
// in total.
constexpr std::size_t kPlusGrandeAdmise = 4u << 20;
constexpr std::size_t kTotalAdmis = 16u << 20;

// ---- the streams

enum TypeRobustesseEnum : quint8 { erUn, erDeux, erTrois };
ORVO_ENUM(TypeRobustesseEnum, erUn, erDeux, erTrois)

ORVO_INTERVALLE(Robustesse2a13, quint8, 2, 13)
struct TypeEnsembleRobustesse {
    quint8 Octets[2];
};
ORVO_ENSEMBLE(TypeEnsembleRobustesse, TypeInfo_Robustesse2a13())

// An object owned by its reader (not freed at zero), with a little content:
// swapped in for a result's class name, it tests ownership on every path.
class TObjetRobustesse : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetRobustesse, TObjetSerialisable)

public:
    explicit TObjetRobustesse(bool libererAZero = false) : TObjetSerialisable(libererAZero) {}
    // Writes the text, then the integer; Deserialiser reads them back in that same order.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) override {
        formatter->WriteString(FTexte);
        formatter->WriteInteger(FEntier);
    }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) override {
        formatter->ReadString(FTexte);
        formatter->ReadInteger(FEntier);
    }

    // Non-empty defaults, so the object's stream carries a string and an integer after its class
    // name, giving mutations content to damage.
    QString FTexte = QStringLiteral("objet");
    qint32 FEntier = 3;
};

// Class names that a mutation may put in place of another.
const char* const kNomsClasses[] = {"TRESULTAT",         "TERREUR",   "TERREUR_",
                                    "TERREURANNULATION", "ERESULTAT", "ERESULTATANNULATION",
                                    "EEXCEPTIONSERIALISABLE", "NIL", "TOBJETROBUSTESSE",
                                    "TOBJETSERIALISABLE", "TFSCOMPLET", "TARRAYOFSTRING"};

// Builds a name as a 4-byte little-endian length followed by its bytes; "NIL" becomes 3 then N, I,
// L, 7 bytes in all. Muter searches written streams for exactly this form.
QByteArray NomBinaire(const QByteArray& nom) {
    QByteArray octets(4, Qt::Uninitialized);
    qToLittleEndian(qint32(nom.size()), octets.data());
    return octets + nom;
}

// Walks what a read gave, so that a damaged tree shows under the sanitizers.
void Parcourir(const Ref<IResultat>& resultat) {
    // A null result, as when Supports finds no IResultat in what was read, is simply skipped.
    if (!resultat) return;
    (void)resultat->GetMessage();
    // Reads the message of each result GetTousLesResultats returns, so a dangling or half-built
    // node is touched where the sanitizers can see it.
    for (const Ref<IResultat>& r : resultat->GetTousLesResultats()) (void)r->GetMessage();
}

// Builds a root error with three children: a neutral result holding a cancellation, a TErreur_,
// and an error with a non-ASCII message. This gives streams with nested objects and multibyte
// strings.
Ref<IResultat> Arbre() {
    Ref<TErreur> racine = CreerRef<TErreur>(u"racine");
    Ref<TResultat> neutre = CreerRef<TResultat>();
    neutre->AjouterResultat(CreerRef<TErreurAnnulation>(u"annulé"));
    racine->AjouterResultat(neutre);
    racine->AjouterResultat(CreerRef<TErreur_>());
    racine->AjouterResultat(CreerRef<TErreur>(u"é"));
    return racine;
}

// Looks up the registered serialisation function for T by its type info and size. The cases call
// it as (mode, address, formatter), once to write and once to read.
template <class T>
TSerialiseur_ Serialiseur() {
    return TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<T>(), sizeof(T));
}

// A short string read from outside keeps its invariant: count within the
// capacity, zeros after it.
template <class C>
void VerifierChaineCourte(const C& valeur) {
    // ASSERT stops at the first breach. For a capacity of 32 and a length of 5, slots 5 to 31 must
    // all equal the character type's zero value.
    ASSERT_LE(qint32(valeur.FLongueur), C::Capacite);
    using Caractere = std::remove_cvref_t<decltype(valeur.FCaracteres[0])>;
    for (qint32 i = valeur.FLongueur; i < C::Capacite; ++i) ASSERT_EQ(valeur.FCaracteres[i], Caractere());
    (void)valeur.ToString();
}

// Ecrire produces the valid stream once; Lire must read exactly what Ecrire wrote, in the same
// order, and is rerun on every damaged copy. AvecTailles picks the formatter class for both.
struct Cas {
    const char* Nom;
    bool AvecTailles;  // TBinaryFormatterWithSize
    std::function<void(IBinaryFormatter&)> Ecrire;
    std::function<void(IBinaryFormatter&)> Lire;
};

QList<Cas> LesCas() {
    return {
        {"arbre de résultats", false,
         [](IBinaryFormatter& f) {
             Ref<IResultat> arbre = Arbre();
             f.WriteInterface(arbre.get(), TFSComplet::Instance());
             // Written after the tree, so the stream also holds TOBJETROBUSTESSE's name, which
             // Muter may swap with a result class name.
             Possede<TObjetRobustesse> objet(Creer<TObjetRobustesse>());
             f.WriteObject(objet.get(), TFSComplet::Instance());
         },
         [](IBinaryFormatter& f) {
             Ref<IInterface> lu = f.ReadInterface(TFSComplet::Instance());
             Parcourir(Supports<IResultat>(lu));
             AbandonnerObjetLu(std::move(lu));
             // The second read starts where the interface ended, so damage in the tree also shifts
             // this read.
             Possede<TObject> objet(f.ReadObject(TFSComplet::Instance()));
         }},
        {"EResultat portant une erreur", false,
         [](IBinaryFormatter& f) {
             Ref<IResultat> cause = CreerRef<TErreur>(u"cause");
             cause->AjouterResultat(CreerRef<TErreur>(u"détail"));
             // The exception carries a two-level cause, so reading it rebuilds a result tree
             // inside another object.
             EResultat exception(cause);
             f.WriteObject(&exception, TFSComplet::Instance());
         },
         [](IBinaryFormatter& f) {
             Possede<TObject> lu(f.ReadObject(TFSComplet::Instance()));
             // The cast gives null when a mutation named another class; Possede still frees
             // whatever was read.
             if (auto* exception = dynamic_cast<EResultat*>(lu.get())) {
                 (void)exception->Message();
                 Parcourir(exception->GetResultat());
             }
         }},
        {"chaînes courtes", false,
         [](IBinaryFormatter& f) {
             // Three shapes: a wide string with non-Latin-1 characters, an Ansi string with
             // accents, and an empty string of capacity 200.
             TypeChaineCourte32 large(QStringLiteral("Zoé et €"));
             TypeChaineCourte31Ansi ansi(QStringLiteral("été"));
             TypeChaineCourte200 vide;
             Serialiseur<TypeChaineCourte32>()(mSerialise, &large, &f);
             Serialiseur<TypeChaineCourte31Ansi>()(mSerialise, &ansi, &f);
             Serialiseur<TypeChaineCourte200>()(mSerialise, &vide, &f);
         },
         [](IBinaryFormatter& f) {
             TypeChaineCourte32 large;
             TypeChaineCourte31Ansi ansi;
             TypeChaineCourte200 vide;
             Serialiseur<TypeChaineCourte32>()(mDeserialise, &large, &f);
             Serialiseur<TypeChaineCourte31Ansi>()(mDeserialise, &ansi, &f);
             Serialiseur<TypeChaineCourte200>()(mDeserialise, &vide, &f);
             VerifierChaineCourte(large);
             VerifierChaineCourte(ansi);
             VerifierChaineCourte(vide);
         }},
        {"tableau de textes", false,
         [](IBinaryFormatter& f) {
             // Written twice, first without a comparison parameter and then with a
             // TObjetRobustesse set, so the second copy carries one more object. The read loops
             // twice to match.
             Possede<TArrayOfString> tableau(Creer<TArrayOfString>(0, 100));
             tableau->SetToujoursTrie(true);
             for (const char* texte : {"un", "deux", "", "trois"}) tableau->Ajouter(QString::fromUtf8(texte));
             f.WriteObject(tableau.get(), TFSComplet::Instance());
             Possede<TObjetRobustesse> param(Creer<TObjetRobustesse>());
             tableau->SetParamComparaison(param.get());
             f.WriteObject(tableau.get(), TFSComplet::Instance());
         },
         [](IBinaryFormatter& f) {
             for (int i = 0; i < 2; ++i) {
                 Possede<TObject> lu(f.ReadObject(TFSComplet::Instance()));
                 if (auto* tableau = dynamic_cast<TArrayOfString*>(lu.get())) {
                     // Adding after the read works on the read array's storage and on whatever
                     // ordering state it came back with.
                     tableau->Ajouter(QStringLiteral("quatre"));
                     (void)tableau->ToString();
                 }
             }
         }},
        {"bloc dimensionné", true,
         [](IBinaryFormatter& f) {
             // Builds an outer block holding an integer, a string, an inner block (GUID and
             // boolean) and a result tree, followed by a double outside it. The reader mirrors
             // each Debut/Fin pair, so a damaged size in either block desynchronises everything
             // after it.
             f.DebutEcritureBloc(QStringLiteral("externe"));
             f.WriteInteger(7);
             f.WriteString(QStringLiteral("bloc"));
             f.DebutEcritureBloc(QStringLiteral("interne"));
             f.WriteGUID(IResultat::IID);
             f.WriteBoolean(true);
             f.FinEcritureBloc();
             f.WriteInterface(Arbre().get(), TFSComplet::Instance());
             f.FinEcritureBloc();
             f.WriteDouble(1.5);
         },
         [](IBinaryFormatter& f) {
             qint32 entier = 0;
             QString texte;
             TGUID guid;
             bool booleen = false;
             double reel = 0;
             f.DebutLectureBloc();
             f.ReadInteger(entier);
             f.ReadString(texte);
             f.DebutLectureBloc();
             f.ReadGUID(guid);
             f.ReadBoolean(booleen);
             f.FinLectureBloc();
             Ref<IInterface> lu = f.ReadInterface(TFSComplet::Instance());
             Parcourir(Supports<IResultat>(lu));
             AbandonnerObjetLu(std::move(lu));
             f.FinLectureBloc();
             f.ReadDouble(reel);
         }},
    };
}

// Dynamic arrays and sets through the typed reads, in both formats.
QList<Cas> CasTypes() {
    QList<Cas> cas;
    // The same data goes through both the plain and the sized formatter.
    for (const bool avecTailles : {false, true}) {
        cas.append({avecTailles ? "tableaux dimensionnés" : "tableaux", avecTailles,
                    [](IBinaryFormatter& f) {
                        QList<QString> textes{QStringLiteral("un"), QStringLiteral("deux"), QString()};
                        QList<TypeRobustesseEnum> valeurs{erTrois, erUn, erDeux};
                        QList<QList<qint32>> imbrique{{1, 2}, {}, {3}};
                        // 0x0C sets bits 2 and 3, and 0x21 sets bits 8 and 13 across the two
                        // bytes, all inside 2..13.
                        TypeEnsembleRobustesse ensemble{{0x0C, 0x21}};
                        f.Write(&textes, TypeInfo<QList<QString>>());
                        f.Write(&valeurs, TypeInfo<QList<TypeRobustesseEnum>>());
                        f.Write(&imbrique, TypeInfo<QList<QList<qint32>>>());
                        f.Write(&ensemble, TypeInfo<TypeEnsembleRobustesse>());
                    },
                    [](IBinaryFormatter& f) {
                        QList<QString> textes;
                        QList<TypeRobustesseEnum> valeurs;
                        QList<QList<qint32>> imbrique;
                        TypeEnsembleRobustesse ensemble{};
                        f.Read(&textes, TypeInfo<QList<QString>>());
                        f.Read(&valeurs, TypeInfo<QList<TypeRobustesseEnum>>());
                        f.Read(&imbrique, TypeInfo<QList<QList<qint32>>>());
                        f.Read(&ensemble, TypeInfo<TypeEnsembleRobustesse>());
                        // The enum's only values are 0, 1 and 2, so a read value above erTrois
                        // would mean an unchecked byte was stored.
                        for (const TypeRobustesseEnum v : valeurs) ASSERT_LE(quint8(v), quint8(erTrois));
                        // Bits 0–1 of the first byte and bits 14–15 of the second lie outside
                        // 2..13, so a read set must leave them clear.
                        ASSERT_EQ(ensemble.Octets[0] & 0x03, 0);
                        ASSERT_EQ(ensemble.Octets[1] & 0xC0, 0);
                    }});
    }
    return cas;
}

// For writing, octets is empty; for reading, it is the stream to parse, with mode deciding between
// throwing and returning -1.
Possede<TBinaryFormatter> Formatter(bool avecTailles, const QByteArray& octets, TModeErreur mode) {
    if (avecTailles) return NouveauFormatter<TBinaryFormatterWithSize>(octets, mode);
    return NouveauFormatter(octets, mode);
}

QByteArray Ecrit(const Cas& c) {
    // Writes in exception mode, so a failing write escapes to gtest and fails the test instead of
    // producing a short stream.
    auto f = Formatter(c.AvecTailles, {}, TModeErreur::Exception);
    c.Ecrire(*f);
    return Contenu(*f);
}

enum class Issue { Reussite, Exception };

// One read of damaged bytes: success or a system exception, within the
// allocation bounds; anything else fails the test with the bytes.
Issue Lire(const Cas& c, const QByteArray& octets, TModeErreur mode) {
    // Built lazily: gtest evaluates a streamed message only when its assertion fails, so the hex
    // dump is made only for failing reads.
    const auto contexte = [&] {
        return QStringLiteral("%1, %2, %3")
            .arg(QString::fromUtf8(c.Nom), mode == TModeErreur::Exception ? u"levée" : u"-1",
                 QString::fromLatin1(octets.toHex()))
            .toStdString();
    };
    Issue issue = Issue::Reussite;
    const Allocations allocations = Mesurer([&] {
        // Any Exception counts as a clean failure; a read in status mode that answers -1 without
        // throwing counts as Reussite. Foreign or unknown exceptions fail the test.
        try {
            auto f = Formatter(c.AvecTailles, octets, mode);
            c.Lire(*f);
        } catch (const Exception&) {
            issue = Issue::Exception;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception étrangère " << e.what() << " : " << contexte();
        } catch (...) {
            ADD_FAILURE() << "exception inconnue : " << contexte();
        }
    });
    // Checked whatever the outcome, since a read that throws may still have allocated past the
    // bound first.
    EXPECT_LE(allocations.PlusGrande, kPlusGrandeAdmise) << contexte();
    EXPECT_LE(allocations.Total, kTotalAdmis) << contexte();
    return issue;
}

// Applies one mutation per call. With probability 1/4 it first tries a class-name swap; if the
// stream holds no known name, or that draw misses, one of four byte mutations is picked, each with
// probability 1/4.
QByteArray Muter(const QByteArray& source, std::mt19937& alea) {
    QByteArray octets = source;
    // Draws a position in [0, n-1]. n must be at least 1, which holds because every valid stream
    // has at least 8 bytes.
    const auto position = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(alea)); };
    if (alea() % 4 == 0) {  // a class name in place of another
        QList<qsizetype> positions;
        for (const char* nom : kNomsClasses)
            for (qsizetype p = source.indexOf(NomBinaire(nom)); p >= 0; p = source.indexOf(NomBinaire(nom), p + 1))
                positions.append(p);
        if (!positions.isEmpty()) {
            const qsizetype p = positions[qsizetype(alea() % positions.size())];
            // The length at p matches the found name, so the replace covers the whole field (4 +
            // length bytes). The stream can grow or shrink: swapping NIL (7 bytes) for TERREUR
            // (11) adds 4.
            const qint32 longueur = qFromLittleEndian<qint32>(octets.constData() + p);
            octets.replace(p, 4 + longueur, NomBinaire(kNomsClasses[alea() % std::size(kNomsClasses)]));
            return octets;
        }
    }
    switch (alea() % 4) {
    case 0:  // a few bytes changed
        // Overwrites 1 to 3 random bytes; the same position may be drawn twice.
        for (unsigned n = 1 + alea() % 3; n > 0; --n) octets[position(octets.size())] = char(alea());
        break;
    case 1: {  // a count or size replaced by an edge value
        const qint32 valeurs[] = {0, 1, -1, 0x7FFFFFFF, std::numeric_limits<qint32>::min(), qint32(source.size()), 256,
                                  0xFFFF};
        // position(size - 3) gives p from 0 to size - 4, so the 4-byte write always fits. For a
        // 20-byte stream, p ranges over 0..16 and bytes p..p+3 change.
        const qsizetype p = position(octets.size() - 3);
        qToLittleEndian(valeurs[alea() % std::size(valeurs)], octets.data() + p);
        break;
    }
    case 2: {  // a run removed
        const qsizetype p = position(octets.size());
        // Removes 1 to 8 bytes; QByteArray::remove clips a run that passes the end.
        octets.remove(p, 1 + qsizetype(alea() % 8));
        break;
    }
    default: {  // a run repeated
        const qsizetype p = position(octets.size());
        // The copy, clipped at the end by mid, goes in just before the bytes it was taken from, so
        // that run appears twice in a row.
        octets.insert(p, octets.mid(p, 1 + qsizetype(alea() % 8)));
        break;
    }
    }
    return octets;
}

TEST(Robustesse, TruncatedAndMutatedStreamsFailCleanly) {
    // Declared before any read, since the streams name TOBJETROBUSTESSE.
    TObjetRobustesse::DeclarerMetaInfoClasse();
    QList<Cas> cas = LesCas() + CasTypes();
    for (qsizetype i = 0; i < cas.size(); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.Nom);
        const QByteArray valide = Ecrit(c);
        // At least 8 bytes, so Muter's position draws, including position(size - 3), always have a
        // non-empty range.
        ASSERT_GE(valide.size(), 8);
        for (const TModeErreur mode : {TModeErreur::Exception, TModeErreur::Statut})
            EXPECT_EQ(Lire(c, valide, mode), Issue::Reussite);

        // Every stream is self-delimited: each truncation must raise.
        for (qsizetype longueur = 0; longueur < valide.size(); ++longueur) {
            // Covers every proper prefix, the empty one included. Exception mode must throw.
            // Status mode is only checked for crashes, foreign exceptions and allocations; its
            // outcome is ignored.
            EXPECT_EQ(Lire(c, valide.left(longueur), TModeErreur::Exception), Issue::Exception) << longueur;
            Lire(c, valide.left(longueur), TModeErreur::Statut);
        }

        // The seed differs for each case index, so each case gets its own fixed sequence and a
        // failure reproduces. Each of the 300 mutations is read in both modes.
        std::mt19937 alea(20240611u + unsigned(i));
        for (int n = 0; n < 300; ++n) {
            const QByteArray mute = Muter(valide, alea);
            Lire(c, mute, TModeErreur::Exception);
            Lire(c, mute, TModeErreur::Statut);
        }
    }
}

// The text readers on random input: a result or their own error.
TEST(Robustesse, TextReadersOnRandomInput) {
    // A fixed seed, so a failing string comes back on every run.
    std::mt19937 alea(1168u);
    // Built from entity fragments, so random strings often come near forms like "&#12;" or "&amp"
    // and reach the decoders' partial and malformed paths.
    const QString alphabet = QStringLiteral("&#;0123456789amplgtquos;&#");
    const TEntitesXml xml;
    for (int n = 0; n < 2000; ++n) {
        QString texte;
        // Strings of 0 to 15 characters.
        for (unsigned k = alea() % 16; k > 0; --k) texte += alphabet[qsizetype(alea() % alphabet.size())];
        SCOPED_TRACE(texte.toStdString());
        for (const bool garderAscii : {false, true}) {
            // Decodes with garderAscii both false and true. EConvertError is accepted; any other
            // exception escapes and fails the test.
            try {
                (void)DecoderEntitesXml(texte, xml, garderAscii);
            } catch (const EConvertError&) {
            }
        }
        try {
            (void)xml.RemplacerCodesEntitesParNoms(texte);
        } catch (const EConvertError&) {
        }
        // Strings are at most 15 characters, so texte.size() / 2 is at most 7, within the 8-byte
        // buffer.
        quint8 octets[8];
        (void)TryDecoderHexa(texte, octets, texte.size() / 2);
    }
    for (int n = 0; n < 500; ++n) {
        QByteArray octets;
        // 0 to 11 bytes. About one in four is 0xFE or 0xFF, the bytes of UTF-16 byte-order marks,
        // so detection often meets whole or partial marks.
        for (unsigned k = alea() % 12; k > 0; --k) octets += char(alea() % 4 == 0 ? 0xFE + alea() % 2 : alea());
        for (const TEncodage defaut : {TEncodage::Default(), TEncodage::UTF8(), TEncodage::Unicode()}) {
            TEncodage encodage;
            const int marque = DetecterEncodage(octets, encodage, defaut);
            // The mark length must lie within the data for sliced(marque) to be valid.
            ASSERT_LE(marque, octets.size());
            (void)encodage.GetString(QByteArrayView(octets).sliced(marque));
        }
    }
}

}  // namespace
