// The format registry: the reading format chosen by signature, and the
// version read from a file without loading it.

#include "Donnees/NetFormat/ListeNetFormatterClass.h"
#include "Donnees/NetFormat/NetBaseEssai.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two formats share signature 341 and differ only in the second value, which LireVersionFichier
// hands back as the format version (5 for kFormat341). kFormat0 is the one with signature 0.
const TClasseFormatEssai kFormat341(341, 5);
const TClasseFormatEssai kAutreFormat341(341, 6);
const TClasseFormatEssai kFormat0(0, 1);

// Registry over a fixed list. The writing class is the list's first entry, and the reading classes
// are the whole list in the order given, which the choice by signature depends on.
class TListeEssai : public TListeNetFormatterClass {
public:
    explicit TListeEssai(QList<TNetFormatterClass> lecture) : FLecture(std::move(lecture)) {}

protected:
    void DeclarerClasses(TNetFormatterClass& ecriture, QList<TNetFormatterClass>& lecture) override {
        // On an empty list, value(0) gives a default-constructed class rather than failing.
        ecriture = FLecture.value(0);
        lecture = FLecture;
    }

private:
    QList<TNetFormatterClass> FLecture;
};

// Two little-endian bytes: 341 is 0x0155, so the stream starts 55 01.
QByteArray Signature(quint16 signature) {
    QByteArray octets(2, Qt::Uninitialized);
    qToLittleEndian(signature, octets.data());
    return octets;
}

TEST(ListeNetFormatterClass, ChoixParSignaturePremierDeclareGagne) {
    Ref<IListeNetFormatterClass> liste =
        CreerRef<TListeEssai>(QList<TNetFormatterClass>{&kFormat341, &kAutreFormat341, &kFormat0});
    struct Cas {
        QByteArray Octets;
        TNetFormatterClass Attendu;
    };
    // 341 picks kFormat341 even though kAutreFormat341 has the same signature, because it is
    // declared first. Fewer than two bytes, even the lone first byte of 341, pick the signature-0
    // format. Signature 7 matches nothing and gives nullptr.
    for (const Cas& cas : {Cas{Signature(341) + "abc", &kFormat341}, Cas{Signature(0) + "abc", &kFormat0},
                           Cas{QByteArray(1, char(0x55)), &kFormat0}, Cas{QByteArray(), &kFormat0},
                           Cas{Signature(7) + "abc", nullptr}}) {
        SCOPED_TRACE(cas.Octets.toHex().toStdString());
        Possede<TBinaryFormatter> formatter = NouveauFormatter(cas.Octets);
        // With Signature(341) + "abc" the stream stands at 2, on "ab", yet kFormat341 is expected.
        // So the signature is read from the start, and the position is put back afterwards.
        formatter->GetStream()->SetPosition(cas.Octets.size() / 2);
        EXPECT_EQ(liste->ClasseLectureFormatter(*formatter, QStringLiteral(".profils")), cas.Attendu);
        EXPECT_EQ(formatter->GetStream()->Position(), cas.Octets.size() / 2);
    }
    EXPECT_EQ(liste->ClasseEcriture(), &kFormat341);
}

TEST(ListeNetFormatterClass, LireVersionFichier) {
    Ref<IListeNetFormatterClass> liste = CreerRef<TListeEssai>(QList<TNetFormatterClass>{&kFormat341});
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto ecrire = [&](const QString& nom, const QByteArray& octets) {
        QFile fichier(dossier.filePath(nom));
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
        return fichier.fileName();
    };
    TypeEnteteNetFichier entete;
    entete.Signature = 341;
    entete.VersionBase = VersionVersNetVersion(TypeVersion::Creer({2, 0, 1, 9}, QStringLiteral("Utilisateurs")));

    struct Cas {
        QString Chemin;
        qint32 Statut;
    };
    for (const Cas& cas : {Cas{ecrire(QStringLiteral("base.profils"), EncoderEnregistrement(entete)), 1},
                           Cas{ecrire(QStringLiteral("courte.profils"), Signature(341) + "ab"), -1},
                           Cas{ecrire(QStringLiteral("autre.profils"), Signature(2) + "ab"), -1},
                           Cas{dossier.filePath(QStringLiteral("absente.profils")), -3}}) {
        SCOPED_TRACE(cas.Chemin.toStdString());
        // The outputs start non-empty so that the test can see what each status does to them. A
        // missing file (-3) clears the class and the version; a short header or an unknown
        // signature (-1) is checked only by its status.
        TNetFormatterClass classe = &kFormat0;
        quint8 versionFormat = 0;
        TypeVersion version = TypeVersion::Creer({9}, QStringLiteral("x"));
        EXPECT_EQ(liste->LireVersionFichier(cas.Chemin, classe, versionFormat, version), cas.Statut);
        if (cas.Statut == 1) {
            EXPECT_EQ(classe, &kFormat341);
            EXPECT_EQ(versionFormat, 5);
            // The version compares equal to one with no application name, so equality leaves the
            // name out, and the name is checked on its own.
            EXPECT_EQ(version, TypeVersion::Creer({2, 0, 1, 9}, {}));
            EXPECT_EQ(version.NomApplication, QStringLiteral("Utilisateurs"));
        }
        if (cas.Statut == -3) {
            EXPECT_EQ(classe, nullptr);
            EXPECT_TRUE(version.Numeros.isEmpty() && version.NomApplication.isEmpty());
        }
    }
}

}  // namespace
