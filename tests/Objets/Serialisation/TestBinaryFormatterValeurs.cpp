// Simple values written and read one by one on the formatter's memory stream,
// straight in its bytes: the ends of its content and of its room.

#include "Objets/Serialisation/BinaryFormatter.h"

#include "Plateforme/Rtl/Flux.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <functional>

namespace {

using IF = IFormatterTypesSimples;

constexpr TModeErreur kModes[] = {TModeErreur::Exception, TModeErreur::Statut};

// A read of one simple type into a variable holding 7 beforehand; `intacte`
// says whether it still does, after a raised error too.
struct CasLecture {
    const char* Nom;
    qint32 Taille;
    std::function<qint32(IFormatter&, bool& intacte)> Lire;
};

template <class T>
CasLecture Lecture(const char* nom, qint32 (IF::*lire)(T&)) {
    return {nom, qint32(sizeof(T)), [lire](IFormatter& f, bool& intacte) {
                T valeur = T(7);
                struct TApres {
                    const T& Valeur;
                    bool& Intacte;
                    ~TApres() { Intacte = Valeur == T(7); }
                } apres{valeur, intacte};
                return (f.*lire)(valeur);
            }};
}

const CasLecture kLectures[] = {
    Lecture<qint32>("Integer", &IF::ReadInteger),   Lecture<quint32>("Cardinal", &IF::ReadCardinal),
    Lecture<double>("Real", &IF::ReadReal),         Lecture<qint32>("LongInt", &IF::ReadLongInt),
    Lecture<qint16>("SmallInt", &IF::ReadSmallInt), Lecture<quint16>("Word", &IF::ReadWord),
    Lecture<qint64>("Int64", &IF::ReadInt64),       Lecture<double>("Double", &IF::ReadDouble),
    Lecture<float>("Single", &IF::ReadSingle),
};

// A failed read: the read error in raise mode, else -1.
qint32 LireSelonMode(const CasLecture& c, IFormatter& f, TModeErreur mode, bool& intacte) {
    if (mode == TModeErreur::Statut) return c.Lire(f, intacte);
    EXPECT_THROW(c.Lire(f, intacte), EReadError);
    return -1;
}

}  // namespace

// A value that the content holds only in part fails as a short read does:
// the values before it are read, what is left of it is taken, nothing is
// stored, the status says data are missing, and the next read fails too.
TEST(BinaryFormatterValeurs, AValueCutByTheEndOfTheContentFailsAlone) {
    for (const TModeErreur mode : kModes) {
        for (const CasLecture& c : kLectures) {
            for (qint32 reste = 1; reste < c.Taille; ++reste) {
                SCOPED_TRACE(QStringLiteral("%1, %2 octets").arg(QLatin1StringView(c.Nom)).arg(reste).toStdString());
                const QByteArray contenu(2 * c.Taille + reste, '\x11');
                auto f = NouveauFormatter<TBinaryFormatter>(contenu, mode);
                bool intacte = false;
                EXPECT_EQ(c.Lire(*f, intacte), c.Taille);
                EXPECT_EQ(c.Lire(*f, intacte), c.Taille);
                EXPECT_FALSE(intacte);
                EXPECT_EQ(LireSelonMode(c, *f, mode, intacte), -1);
                EXPECT_TRUE(intacte);
                EXPECT_EQ(f->GetStream()->Position(), contenu.size());
                EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesManquantes);
                EXPECT_EQ(LireSelonMode(c, *f, mode, intacte), -1);
                EXPECT_TRUE(intacte);
            }
        }
    }
}

// A position past the end holds nothing to read, and stays where it is.
TEST(BinaryFormatterValeurs, NothingIsReadPastTheEnd) {
    for (const TModeErreur mode : kModes) {
        for (const CasLecture& c : kLectures) {
            SCOPED_TRACE(c.Nom);
            auto f = NouveauFormatter<TBinaryFormatter>(QByteArray(8, '\x11'), mode);
            f->GetStream()->SetPosition(12);
            bool intacte = false;
            EXPECT_EQ(LireSelonMode(c, *f, mode, intacte), -1);
            EXPECT_TRUE(intacte);
            EXPECT_EQ(f->GetStream()->Position(), 12);
            EXPECT_EQ(f->GetStatut(), TStatutLecture::DonneesManquantes);
        }
    }
}

// Values of every width written one by one grow the stream's room as they
// go, and read back one by one; one written after a seek past the end leaves
// zeros in the gap, one written over the content leaves its size alone.
TEST(BinaryFormatterValeurs, ValuesWrittenOneByOneGrowTheStreamAndReadBack) {
    auto f = NouveauFormatter<TBinaryFormatter>();
    QByteArray attendu;
    const auto ajouter = [&attendu](auto valeur) {
        char octets[sizeof valeur];
        qToLittleEndian(valeur, octets);
        attendu.append(octets, sizeof octets);
    };
    for (int i = 0; i < 3000; ++i) {
        const qint32 entier = qint32(quint32(i) * 2654435761u);
        ASSERT_EQ(f->WriteInteger(entier), 4);
        ajouter(entier);
        ASSERT_EQ(f->WriteSmallInt(qint16(i)), 2);
        ajouter(qint16(i));
        ASSERT_EQ(f->WriteReal(i / 4.0), 8);
        ajouter(i / 4.0);
        ASSERT_EQ(f->WriteCardinal(quint32(i)), 4);
        ajouter(quint32(i));
    }
    ASSERT_EQ(Contenu(*f), attendu);
    EXPECT_EQ(f->GetStream()->Position(), attendu.size());

    f->GetStream()->SetPosition(0);
    for (int i = 0; i < 3000; ++i) {
        qint32 entier = 0;
        qint16 court = 0;
        double reel = 0;
        quint32 cardinal = 0;
        ASSERT_EQ(f->ReadInteger(entier), 4);
        ASSERT_EQ(f->ReadSmallInt(court), 2);
        ASSERT_EQ(f->ReadReal(reel), 8);
        ASSERT_EQ(f->ReadCardinal(cardinal), 4);
        ASSERT_EQ(entier, qint32(quint32(i) * 2654435761u));
        ASSERT_EQ(court, qint16(i));
        ASSERT_EQ(reel, i / 4.0);
        ASSERT_EQ(cardinal, quint32(i));
    }
    EXPECT_EQ(f->GetStatut(), TStatutLecture::Ok);

    f->GetStream()->SetPosition(attendu.size() + 3);
    EXPECT_EQ(f->WriteInteger(0x01020304), 4);
    EXPECT_EQ(Contenu(*f), attendu + Hexa("000000 04030201"));
    f->GetStream()->SetPosition(0);
    EXPECT_EQ(f->WriteInteger(-1), 4);
    EXPECT_EQ(Contenu(*f), Hexa("FFFFFFFF") + attendu.mid(4) + Hexa("000000 04030201"));
    EXPECT_EQ(f->GetStream()->Position(), 4);
}
