/*
 * Tests the field reflection built from ORVO_RECORD declarations, which flattens a record into one
 * list of named fields with offsets, sizes and kinds, including nested records and
 * enumeration-indexed arrays. The same TInfosChamps then serves name lookups with wildcards and
 * multi-field comparers with '!' for descending order. It also serves field-by-field difference
 * lists, text dumps and filtered stream dumps. A second record checks comparers and serialisers
 * chosen per field kind or declared on a field. A last test checks the length-prefixed
 * TDebugStream format and where its decoder stops on bad input.
 */
#include "Objets/Types/InfosChamps.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace champs {

enum TypeLettre : quint8 { A, B, C };
ORVO_ENUM(TypeLettre, A, B, C)

enum TypeLarge : quint16 { l0, l1 };  // two bytes: no comparer
ORVO_ENUM(TypeLarge, l0, l1)

struct TypeAdresse {
    QString Rue;
    qint32 Numero = 0;
};
ORVO_RECORD(TypeAdresse, ORVO_CHAMP(Rue), ORVO_CHAMP(Numero))

struct TypeMesure {
    quint8 Octet = 0;
    qint16 Valeur = 0;
};
ORVO_RECORD(TypeMesure, ORVO_CHAMP(Octet), ORVO_CHAMP(Valeur))

// A nested record shown by its own text.
class TDeclReprPoint : public TStringReprDecl {
public:
    // Gives TypePoint its own text "(X;Y)"; as the record's default text form, it makes dumps show
    // Point as one value.
    QString ToStringRepr(const void* AContenu) const override;
};
class TDeclReprFautive : public TStringReprDecl {
public:
    // Always throws, so the dumps must catch a failing text form and show a fixed placeholder for
    // that field.
    QString ToStringRepr(const void*) const override { throw Exception(QStringLiteral("illisible")); }
};
struct TypePoint {
    qint32 X = 0;
    qint32 Y = 0;
};
// DefaultStringRepr attaches the text form to the record type; GetInfoChamp("Point") later reports
// it as FStringRepr.
ORVO_RECORD(TypePoint, ORVO_CHAMP(X), ORVO_CHAMP(Y), DefaultStringRepr(Decl<TDeclReprPoint>()))
QString TDeclReprPoint::ToStringRepr(const void* AContenu) const {
    const auto* p = static_cast<const TypePoint*>(AContenu);
    return QStringLiteral("(%1;%2)").arg(p->X).arg(p->Y);
}
struct TypeFautif {
    qint32 Z = 0;
};
ORVO_RECORD(TypeFautif, ORVO_CHAMP(Z), DefaultStringRepr(Decl<TDeclReprFautive>()))

struct TypeFiche {
    QString Nom;
    TypeAdresse Adresse;
    TTableauEnum<TypeLettre, qint32> Tab;
    TTableauEnum<TypeLettre, TypeMesure> Mesures;
    TDateTime Date;
    quint8 Age = 0;
    TypeLarge Large = l0;
    QList<qint32> Liste;
    TypePoint Point;
    TypeFautif Fautif;
};
// The declaration order is the order of the flattened list, and the index-based checks below
// (liste[8], textes[18]) depend on it.
ORVO_RECORD(TypeFiche, ORVO_CHAMP(Nom), ORVO_CHAMP(Adresse), ORVO_CHAMP(Tab), ORVO_CHAMP(Mesures), ORVO_CHAMP(Date),
            ORVO_CHAMP(Age), ORVO_CHAMP(Large), ORVO_CHAMP(Liste), ORVO_CHAMP(Point), ORVO_CHAMP(Fautif))

TypeFiche Fiche(const QString& nom, double date, qint32 tabB = 0) {
    // Value-initialised so that every field not set here starts at zero; tabB goes to the B
    // element of Tab.
    TypeFiche f{};
    f.Nom = nom;
    f.Date = date;
    f.Tab[B] = tabB;
    return f;
}

// A connection record: an object outside the object model by address, a
// socket address compared byte by byte, a text compared with regard to case
// where the others are not, and a byte array of rights.
class TSocketEssai {
public:
    int Descripteur = 0;
};
// Lets a TSocketEssai* field be described without describing the class; the tests expect it to be
// compared by address and given no serialiser.
ORVO_POINTEUR_OPAQUE(TSocketEssai)

struct TypeAdresseIP {
    quint8 Octets[16] = {};
};
// The 16 bytes are compared as one block in order, so the first differing byte decides, whatever
// follows.
ORVO_RECORD(TypeAdresseIP, ORVO_CHAMP(Octets),
            DefaultComparer(&TBaseComparer::ComparerOctetsFixes<sizeof(TypeAdresseIP)>))

struct TypeConnexion {
    TSocketEssai* Socket = nullptr;
    qint32 Ident = 0;
    TypeAdresseIP Adresse;
    QString Machine;
    QString Evenement;
    QByteArray Droits;
};
// Machine gets ComparerString on the field alone; Evenement, also a QString, keeps the registry's
// default.
ORVO_RECORD(TypeConnexion, ORVO_CHAMP(Socket), ORVO_CHAMP(Ident), ORVO_CHAMP(Adresse),
            ORVO_CHAMP(Machine, DefaultComparer(&TBaseComparer::ComparerString)), ORVO_CHAMP(Evenement),
            ORVO_CHAMP(Droits))

QStringList Noms(const QList<TInfoChamp*>& liste) {
    // Writes "(nil)" for null entries, so tests can see where a lookup found nothing.
    QStringList noms;
    for (const TInfoChamp* champ : liste) noms << (champ ? champ->FNomChamp : QStringLiteral("(nil)"));
    return noms;
}

}  // namespace champs

using namespace champs;

class InfosChamps : public ::testing::Test {
protected:
    // Rebuilt for each test from TypeFiche's declaration; the flattened list holds 27 entries.
    std::unique_ptr<TInfosChamps> FInfos = CreerInfosChamps<TypeFiche>();
};

// A record is followed by its own fields, and an array by each element, then each record element's
// fields. Mesures[A] sits at the array's offset and Mesures[B] one sizeof(TypeMesure) further. Tab
// holds three qint32 indexed A, B, C, hence 12 bytes with Tab[B] at +4.
TEST_F(InfosChamps, FlattenedListInOrderWithOffsets) {
    const qint32 mesures = qint32(offsetof(TypeFiche, Mesures));
    const qint32 s = qint32(sizeof(TypeMesure));
    struct Attendu {
        const char* nom;
        qint32 offset;
        qint32 taille;
        TTypeKind genre;
    };
    const Attendu attendus[] = {
        {"Nom", qint32(offsetof(TypeFiche, Nom)), qint32(sizeof(QString)), tkUString},
        {"Adresse", qint32(offsetof(TypeFiche, Adresse)), qint32(sizeof(TypeAdresse)), tkRecord},
        {"Adresse.Rue", qint32(offsetof(TypeFiche, Adresse) + offsetof(TypeAdresse, Rue)), qint32(sizeof(QString)), tkUString},
        {"Adresse.Numero", qint32(offsetof(TypeFiche, Adresse) + offsetof(TypeAdresse, Numero)), 4, tkInteger},
        {"Tab", qint32(offsetof(TypeFiche, Tab)), 12, tkArray},
        {"Tab[A]", qint32(offsetof(TypeFiche, Tab)), 4, tkInteger},
        {"Tab[B]", qint32(offsetof(TypeFiche, Tab)) + 4, 4, tkInteger},
        {"Tab[C]", qint32(offsetof(TypeFiche, Tab)) + 8, 4, tkInteger},
        {"Mesures", mesures, 3 * s, tkArray},
        {"Mesures[A]", mesures, s, tkRecord},
        {"Mesures[A].Octet", mesures, 1, tkInteger},
        {"Mesures[A].Valeur", mesures + qint32(offsetof(TypeMesure, Valeur)), 2, tkInteger},
        {"Mesures[B]", mesures + s, s, tkRecord},
        {"Mesures[B].Octet", mesures + s, 1, tkInteger},
        {"Mesures[B].Valeur", mesures + s + qint32(offsetof(TypeMesure, Valeur)), 2, tkInteger},
        {"Mesures[C]", mesures + 2 * s, s, tkRecord},
        {"Mesures[C].Octet", mesures + 2 * s, 1, tkInteger},
        {"Mesures[C].Valeur", mesures + 2 * s + qint32(offsetof(TypeMesure, Valeur)), 2, tkInteger},
        {"Date", qint32(offsetof(TypeFiche, Date)), 8, tkFloat},
        {"Age", qint32(offsetof(TypeFiche, Age)), 1, tkInteger},
        {"Large", qint32(offsetof(TypeFiche, Large)), 2, tkEnumeration},
        {"Liste", qint32(offsetof(TypeFiche, Liste)), qint32(sizeof(QList<qint32>)), tkDynArray},
        {"Point", qint32(offsetof(TypeFiche, Point)), 8, tkRecord},
        {"Point.X", qint32(offsetof(TypeFiche, Point)), 4, tkInteger},
        {"Point.Y", qint32(offsetof(TypeFiche, Point)) + 4, 4, tkInteger},
        {"Fautif", qint32(offsetof(TypeFiche, Fautif)), 4, tkRecord},
        {"Fautif.Z", qint32(offsetof(TypeFiche, Fautif)), 4, tkInteger},
    };
    const QList<TInfoChamp*> liste = FInfos->GetListeChamps();
    // ASSERT so the indexed loop never reads past either list.
    ASSERT_EQ(liste.size(), std::size(attendus));
    for (qsizetype i = 0; i < liste.size(); ++i) {
        SCOPED_TRACE(attendus[i].nom);
        EXPECT_EQ(liste[i]->FNomChamp, attendus[i].nom);
        EXPECT_EQ(liste[i]->FOffset, attendus[i].offset);
        EXPECT_EQ(liste[i]->FSize, attendus[i].taille);
        EXPECT_EQ(liste[i]->FTypeKind, attendus[i].genre);
    }
    // Index 1 is Adresse, 2 Adresse.Rue, 8 Mesures, 9 Mesures[A], 10 Mesures[A].Octet; each child
    // points to its parent, and only the array carries the enumeration names.
    EXPECT_EQ(liste[2]->FParent, liste[1]);
    EXPECT_EQ(liste[10]->FParent, liste[9]);
    EXPECT_EQ(liste[9]->FParent, liste[8]);
    EXPECT_EQ(liste[8]->FValeursEnum, (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(liste[9]->FValeursEnum.isEmpty());

    // What the registries gave.
    EXPECT_EQ(FInfos->GetInfoChamp("Nom")->FComparateur, &TBaseComparer::ComparerTexte);
    EXPECT_EQ(FInfos->GetInfoChamp("Date")->FComparateur, &TBaseComparer::ComparerDate);
    EXPECT_EQ(FInfos->GetInfoChamp("Age")->FSerialiseur, &TBaseSerialiseur::SerialiserByte);
    // Large, a two-byte enumeration, gets no comparer from the registry.
    EXPECT_EQ(FInfos->GetInfoChamp("Large")->FComparateur, nullptr);
    EXPECT_EQ(FInfos->GetInfoChamp("Point")->FStringRepr, Decl<TDeclReprPoint>());

    // A field's text is its name, "@" and offset, then its kind; the whole list joins these with
    // "; ".
    EXPECT_EQ(FInfos->GetInfoChamp("Tab[B]")->ToString(), QStringLiteral("Tab[B] @%1 : tkInteger").arg(liste[6]->FOffset));
    EXPECT_TRUE(FInfos->ToString().startsWith(
        QStringLiteral("Nom @0 : tkUString; Adresse @%1 : tkRecord; ").arg(offsetof(TypeFiche, Adresse))));
}

// Lookups ignore case and return the stored spelling. "[*]" expands to one name per index value,
// with null entries where the rest of the path is absent, and gives an empty list when the field
// is not an indexed array or is unknown. A plain name gives one entry, null if unknown.
TEST_F(InfosChamps, LookupsByName) {
    EXPECT_EQ(FInfos->GetInfoChamp("ADRESSE.rue"), FInfos->GetListeChamps()[2]);
    EXPECT_EQ(FInfos->GetInfoChamp("mesures[c].valeur")->FNomChamp, "Mesures[C].Valeur");
    EXPECT_EQ(FInfos->GetInfoChamp("Inconnu"), nullptr);

    EXPECT_EQ(Noms(FInfos->GetChamps("Tab[*]")), (QStringList{"Tab[A]", "Tab[B]", "Tab[C]"}));
    EXPECT_EQ(Noms(FInfos->GetChamps("Mesures[*].Valeur")),
              (QStringList{"Mesures[A].Valeur", "Mesures[B].Valeur", "Mesures[C].Valeur"}));
    EXPECT_EQ(Noms(FInfos->GetChamps("Mesures[*].Absent")), (QStringList{"(nil)", "(nil)", "(nil)"}));
    EXPECT_TRUE(FInfos->GetChamps("Nom[*]").isEmpty());  // not an indexed array
    EXPECT_TRUE(FInfos->GetChamps("Absent[*]").isEmpty());
    EXPECT_EQ(Noms(FInfos->GetChamps("Age")), QStringList{"Age"});
    EXPECT_EQ(Noms(FInfos->GetChamps("Absent")), QStringList{"(nil)"});

    EXPECT_TRUE(CreerInfosChamps(TypeInfo<qint32>())->GetListeChamps().isEmpty());
    EXPECT_TRUE(CreerInfosChamps(nullptr)->GetListeChamps().isEmpty());
}

// Nom ascending then Date descending: "abel" and "Abel" tie on the name, so the later date (2)
// comes first and abel1 compares greater.
TEST_F(InfosChamps, AscendingThenDescendingComparer) {
    auto comparateur = TComparateurChamps::CreerDepuisChamps({"Nom", "!Date"}, *FInfos);
    EXPECT_EQ(comparateur->ToString(), "[Nom, !Date]");
    EXPECT_EQ(comparateur->NbChamps(), 2);
    EXPECT_EQ(Noms(comparateur->GetChamps()), (QStringList{"Nom", "Date"}));

    const TypeFiche abel1 = Fiche("abel", 1), abel2 = Fiche("Abel", 2), bea = Fiche("Béa", 0);
    EXPECT_LT(comparateur->ComparerArticles(&abel1, &bea), 0);  // by name first
    EXPECT_GT(comparateur->ComparerArticles(&bea, &abel2), 0);
    EXPECT_GT(comparateur->ComparerArticles(&abel1, &abel2), 0);  // same name: the later date first
    EXPECT_EQ(comparateur->ComparerArticles(&abel1, &abel2, 1), 0);  // level 1: the date is ignored
    EXPECT_EQ(comparateur->ComparerArticles(&abel1, &abel1), 0);

    // CompareContenus lists only the keys whose values differ: the names tie once case is ignored,
    // so only Date appears.
    EXPECT_EQ(Noms(comparateur->CompareContenus(&abel1, &abel2)), QStringList{"Date"});
    EXPECT_EQ(Noms(comparateur->CompareContenusGaranti(&abel1, &bea)), (QStringList{"Nom", "Date"}));

    // Elements of an enumeration-indexed array, descending.
    auto parTab = TComparateurChamps::CreerDepuisChamps({"!tab[b]", "Mesures[A].Valeur"}, *FInfos);
    const TypeFiche petit = Fiche("x", 0, -5), grand = Fiche("x", 0, 7);
    // Tab[B] descending: -5 against 7 gives a positive result.
    EXPECT_GT(parTab->ComparerArticles(&petit, &grand), 0);
    EXPECT_EQ(parTab->ToString(), "[!Tab[B], Mesures[A].Valeur]");

    auto depuisInfos = TComparateurChamps::CreerDepuisInfosChamps(FInfos->GetChamps("Tab[*]"));
    // Built from the expanded "Tab[*]" list, ascending: Tab[A] ties at 0, so Tab[B] decides with
    // -5 < 7.
    EXPECT_LT(depuisInfos->ComparerArticles(&petit, &grand), 0);
    EXPECT_EQ(depuisInfos->ToString(), "[Tab[A], Tab[B], Tab[C]]");
}

// An unknown name and a field with no comparer (a two-byte enumeration, a dynamic array) both
// throw EExceptionErreurCreationIndex, and the message names the field without its '!'.
TEST_F(InfosChamps, IndexCreationErrors) {
    struct Cas {
        QStringList noms;
        QString message;
    };
    const Cas cas[] = {
        {{"Nom", "!Inconnu"},
         QString::fromUtf8("Erreur lors de la création de l'index : Champ \"Inconnu\" inexistant ou infos RTTI non "
                           "renseignées ! : ")},
        {{"!Large"}, QString::fromUtf8("Erreur lors de la création de l'index : par de comparateur pour le champ \"Large\"")},
        {{"Liste"}, QString::fromUtf8("Erreur lors de la création de l'index : par de comparateur pour le champ \"Liste\"")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.noms.join(',').toStdString());
        try {
            TComparateurChamps::CreerDepuisChamps(c.noms, *FInfos);
            ADD_FAILURE() << "pas d'exception";
        } catch (const EExceptionErreurCreationIndex& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }

    // A list of descriptions refuses at once what it could never compare.
    EXPECT_THROW(TComparateurChamps::CreerDepuisInfosChamps({FInfos->GetInfoChamp("Nom"), FInfos->GetInfoChamp("Large")}),
                 EExceptionErreurCreationIndex);
    // GetChamps("Absent") gives one null entry, which is refused too.
    EXPECT_THROW(TComparateurChamps::CreerDepuisInfosChamps(FInfos->GetChamps("Absent")), EExceptionErreurCreationIndex);
}

// Each differing field is reported with its enclosing record or array, in list order: Adresse and
// Adresse.Numero (12 against 13), Tab and Tab[C] (0 against 1).
TEST_F(InfosChamps, ContentsAndTexts) {
    TypeFiche a = Fiche("Jean", 45000.5, 3);
    a.Adresse.Numero = 12;
    a.Point = {1, 2};
    a.Large = l1;
    TypeFiche b = a;
    // Only padding can differ from a once the elements are copied back, and Mesures must not
    // appear in the list.
    std::memset(static_cast<void*>(&b.Mesures), 0x55, sizeof(b.Mesures));  // padding included
    b.Mesures = a.Mesures;
    b.Adresse.Numero = 13;
    b.Tab[C] = 1;
    EXPECT_EQ(Noms(FInfos->CompareContenus(&a, &b)), (QStringList{"Adresse", "Adresse.Numero", "Tab", "Tab[C]"}));
    EXPECT_TRUE(FInfos->CompareContenus(&a, &a).isEmpty());

    // With true each entry is "name:value", one per field in list order: 18 is Date, 20 Large, 22
    // Point by its own text and 25 the placeholder for the throwing text form; with false only the
    // value.
    const QStringList textes = FInfos->StrContenu(&a, true);
    EXPECT_EQ(textes[0], "Nom:Jean");
    EXPECT_EQ(textes[3], "Adresse.Numero:12");
    EXPECT_EQ(textes[6], "Tab[B]:3");
    EXPECT_EQ(textes[18], "Date:15/03/2023 12:00:00");
    EXPECT_EQ(textes[20], "Large:l1");
    EXPECT_EQ(textes[22], "Point:(1;2)");
    EXPECT_EQ(textes[25], "Fautif:<Invalide, exception dans TInfoChamp.StrContenuChamp>");
    EXPECT_EQ(FInfos->StrContenu(&a, false)[0], "Jean");
}

TEST_F(InfosChamps, FilteredDumps) {
    TypeFiche a = Fiche("Jean", 0);
    a.Point = {4, 5};

    TDebugStream brut, standard, inexistant;
    // mfRaw writes one description per field, 27 in all; mfStd writes the 20 values checked below.
    FInfos->AjouterNomsChamps(brut, mfRaw);
    FInfos->AjouterStrContenu(&a, standard, mfStd);
    FInfos->AjouterContenuInexistant(inexistant, mfStd);

    const QStringList noms = TDebugStream::Decoder(brut.Memory(), brut.Size());
    EXPECT_EQ(noms.size(), FInfos->GetListeChamps().size());
    EXPECT_EQ(noms[1], QStringLiteral("Adresse @%1 : tkRecord").arg(offsetof(TypeFiche, Adresse)));

    // Records without a text show as their inner fields, one with a text as itself.
    const QStringList valeurs = TDebugStream::Decoder(standard.Memory(), standard.Size());
    // In order: Nom, Adresse.Rue, Adresse.Numero, Tab and its three elements, Mesures and the six
    // element fields, Date, Age, Large, Liste, Point, Fautif. The Adresse record and the Mesures
    // elements are left out, and Point.X, Point.Y and Fautif.Z are left out too.
    const QStringList attendu{"Jean", "", "0", "(array)", "0", "0", "0", "(array)", "0", "0", "0", "0", "0", "0",
                              "30/12/1899", "0", "l0", "(dynamic array)", "(4;5)",
                              "<Invalide, exception dans TInfoChamp.StrContenuChamp>"};
    EXPECT_EQ(valeurs, attendu);
    // AjouterContenuInexistant writes "<>" at each of the same 20 positions.
    EXPECT_EQ(TDebugStream::Decoder(inexistant.Memory(), inexistant.Size()), QStringList(attendu.size(), "<>"));
}

// The comparer and serialiser come from the field kind unless the declaration sets one: the
// pointer and the 16-byte address get no serialiser, Machine its own comparer, and QByteArray the
// byte-array pair.
TEST(ChampsConnexion, DeclaredAndPerKindAnswers) {
    const auto infos = CreerInfosChamps<TypeConnexion>();
    using C = TBaseComparer;
    struct Cas {
        const char* champ;
        TTypeKind genre;
        TComparateur_ comparateur;
        TSerialiseur_ serialiseur;
    };
    const Cas cas[] = {
        {"Socket", tkPointer, &C::ComparerPointer, nullptr},  // never written
        {"Adresse", tkRecord, &C::ComparerOctetsFixes<16>, nullptr},
        {"Machine", tkUString, &C::ComparerString, &TBaseSerialiseur::SerialiserString},  // the field's own
        {"Evenement", tkUString, &C::ComparerTexte, &TBaseSerialiseur::SerialiserString},
        {"Droits", tkDynArray, &C::ComparerTBytes, &TBaseSerialiseur::SerialiserTBytes},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.champ);
        const TInfoChamp* champ = infos->GetInfoChamp(c.champ);
        ASSERT_NE(champ, nullptr);
        EXPECT_EQ(champ->FTypeKind, c.genre);
        EXPECT_EQ(champ->FComparateur, c.comparateur);
        EXPECT_EQ(champ->FSerialiseur, c.serialiseur);
    }
    // The field's comparer is its own: the registry still answers for QString.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<QString>(), sizeof(QString)), &C::ComparerTexte);
}

// Each case also runs with the operands swapped, which must negate the result. A null socket sorts
// before any address. For Droits a prefix sorts first, and bytes compare unsigned: 0xFF is above
// 0x01, so the descending key gives -1.
TEST(ChampsConnexion, Index) {
    TSocketEssai sockets[2];
    TSocketEssai* const s0 = &sockets[0];
    TSocketEssai* const s1 = &sockets[1];
    auto connexion = [](TSocketEssai* socket, qint32 ident, quint8 premier = 0, quint8 dernier = 0,
                        const char* machine = "", const char* evenement = "", QByteArray droits = {}) {
        TypeConnexion c;
        c.Socket = socket;
        c.Ident = ident;
        c.Adresse.Octets[0] = premier;
        c.Adresse.Octets[15] = dernier;
        c.Machine = QString::fromUtf8(machine);
        c.Evenement = QString::fromUtf8(evenement);
        c.Droits = droits;
        return c;
    };
    struct Cas {
        const char* nom;
        QStringList cle;
        TypeConnexion a, b;
        qint32 resultat;
    };
    const Cas cas[] = {
        {"socket d'abord", {"Socket", "Ident"}, connexion(s0, 9), connexion(s1, 1), -1},
        {"puis ident", {"Socket", "Ident"}, connexion(s1, 2), connexion(s1, 1), 1},
        {"sans socket", {"Socket", "Ident"}, connexion(nullptr, 9), connexion(s0, 0), -1},
        {"même socket, même ident", {"Socket", "Ident"}, connexion(s0, 3), connexion(s0, 3), 0},
        {"adresse: dernier octet", {"Adresse"}, connexion(s0, 0, 1, 0x80), connexion(s0, 0, 1, 0x01), 1},
        {"adresse: le premier décide", {"Adresse"}, connexion(s0, 0, 1, 0x80), connexion(s0, 0, 2, 0x01), -1},
        {"machine: la casse compte", {"Machine"}, connexion(s0, 0, 0, 0, "poste"), connexion(s0, 0, 0, 0, "POSTE"), -1},
        {"événement: la casse ne compte pas", {"Evenement"}, connexion(s0, 0, 0, 0, "", "Connexion"),
         connexion(s0, 0, 0, 0, "", "CONNEXION"), 0},
        {"droits: préfixe d'abord", {"Droits"}, connexion(s0, 0, 0, 0, "", "", "\x01"),
         connexion(s0, 0, 0, 0, "", "", QByteArray("\x01\x00", 2)), -1},
        {"droits: octets non signés", {"!Droits"}, connexion(s0, 0, 0, 0, "", "", "\xFF"),
         connexion(s0, 0, 0, 0, "", "", "\x01\x02"), -1},
    };
    const auto infos = CreerInfosChamps<TypeConnexion>();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto comparateur = TComparateurChamps::CreerDepuisChamps(c.cle, *infos);
        EXPECT_EQ(comparateur->ComparerArticles(&c.a, &c.b), c.resultat);
        EXPECT_EQ(comparateur->ComparerArticles(&c.b, &c.a), -c.resultat);
    }
}

TEST(ChampsConnexion, Texts) {
    const auto infos = CreerInfosChamps<TypeConnexion>();
    TSocketEssai socket;
    TypeConnexion c;
    const TInfoChamp* champ = infos->GetInfoChamp("Socket");
    // A null pointer shows as "(empty)", a set one as the upper-cased type name with its namespace
    // and the address in 16 hex digits.
    EXPECT_EQ(champ->StrContenuChamp(&c), "(empty)");
    c.Socket = &socket;
    EXPECT_EQ(champ->StrContenuChamp(&c),
              QStringLiteral("(CHAMPS::TSOCKETESSAI @ %1)").arg(quintptr(&socket), 16, 16, QChar(u'0')).toUpper());
    c.Droits = "ab";
    EXPECT_EQ(infos->GetInfoChamp("Droits")->StrContenuChamp(&c), "(dynamic array)");
}

// Each entry is a 4-byte little-endian byte count then UTF-8: an empty string is four zero bytes,
// and "é" is 02000000 then its two bytes.
TEST(DebugStream, EntriesAndDecoding) {
    TDebugStream flux;
    flux.AjouterChaine(QString());
    EXPECT_EQ(flux.Bytes(), QByteArray(4, '\0'));
    flux.AjouterChaine(QStringLiteral("é"));
    EXPECT_EQ(flux.Bytes(), QByteArray::fromHex("0000000002000000C3A9"));
    EXPECT_EQ(TDebugStream::Decoder(flux.Memory(), flux.Size()), (QStringList{"", "é"}));

    // Bad input stops the decoding, never reads past the end.
    struct Cas {
        const char* nom;
        QByteArray octets;
        QStringList attendu;
    };
    // Each bad input follows a valid entry "a", which must still come back: a count of -1, a count
    // of 5 with two bytes left, and a header of two bytes where four are needed.
    const Cas cas[] = {
        {"negatif", QByteArray::fromHex("0100000061FFFFFFFF0100000062"), {"a"}},
        {"trop long", QByteArray::fromHex("0100000061050000006263"), {"a"}},
        {"entete tronque", QByteArray::fromHex("01000000610200"), {"a"}},
        {"vide", QByteArray(), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TDebugStream::Decoder(c.octets.constData(), c.octets.size()), c.attendu);
    }
}
