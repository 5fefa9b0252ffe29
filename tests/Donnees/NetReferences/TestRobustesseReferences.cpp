// Descriptions and values of article references read from every truncation
// and from seeded mutations: each read succeeds or raises one of the
// system's exceptions; none crashes, leaks or reads out of bounds.

#include "Donnees/NetReferences/OutilsReferences.h"

#include <QtEndian>
#include <random>

using namespace essai_refs;

namespace {

// One of four mutations is chosen: overwrite 1 to 3 random bytes, write a boundary 32-bit value in
// little-endian, remove 1 to 8 bytes, or insert a copy of 1 to 8 bytes at the same position.
QByteArray Muter(const QByteArray& source, std::mt19937& alea) {
    QByteArray octets = source;
    const auto position = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(alea));
    };
    switch (alea() % 4) {
    case 0:
        for (unsigned n = 1 + alea() % 3; n > 0; --n) octets[position(octets.size())] = char(alea());
        break;
    case 1: {
        // The candidates include signed extremes, small counts and the valid stream's own length,
        // each as it would look to a 32-bit field.
        const qint32 valeurs[] = {0, 1, -1, 3, 255, 0x7FFFFFFF, qint32(0x80000000), qint32(source.size())};
        if (octets.size() >= 4)
            qToLittleEndian(valeurs[alea() % std::size(valeurs)], octets.data() + position(octets.size() - 3));
        break;
    }
    case 2: octets.remove(position(octets.size()), 1 + qsizetype(alea() % 8)); break;
    default: {
        const qsizetype p = position(octets.size());
        octets.insert(p, octets.mid(p, 1 + qsizetype(alea() % 8)));
        break;
    }
    }
    return octets;
}

struct Cas {
    const char* Nom;
    QByteArray Valide;
    std::function<void(const QByteArray&, TModeErreur)> Lire;
};

// Raises only the system's exceptions.
bool Lire(const Cas& c, const QByteArray& octets, TModeErreur mode) {
    try {
        c.Lire(octets, mode);
        return true;
    } catch (const Exception&) {
        return false;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception étrangère " << e.what() << " : " << octets.toHex().toStdString();
    }
    return false;
}

TEST(RobustesseReferences, LesFluxTronquesEtAlteresEchouentProprement) {
    DeuxCopies copies;
    auto numeroEtGenre = MethodeClient(NumeroEtGenre(copies.Client));
    auto article = MethodeClient(ArticleUtilisateur(copies.Client));
    // The kind byte is set first and then the value, matching the layout the value serialiser
    // writes.
    const auto valeur = [&](MethodeEssai& m, quint8 genre, const std::function<void(void*)>& remplir) {
        *static_cast<quint8*>(m.ConteneurGenre().AdresseValeur()) = genre;
        remplir(m.ConteneurValeur().AdresseValeur());
        auto f = NouveauFormatter();
        m.Valeur().EcrireValeur(m.ConteneurValeur(), f.get(), false);
        return Contenu(*f);
    };
    const QByteArray valeurGenre = valeur(*numeroEtGenre, GR_Groupe, [&](void* v) {
        *static_cast<quint32*>(v) = copies.Client.Groupes->NumeroDepuisIdent(DeuxCopies::kProfs);
    });
    const QByteArray valeurArticle = valeur(*article, 0, [&](void* v) {
        *static_cast<TypeUtilisateur*>(v) = copies.Client.UtilisateurParIdent(DeuxCopies::kAlice);
    });
    const auto lireValeur = [&](MethodeEssai& client) {
        // Each read rebuilds the server's method from the client's description, so the value is
        // read through the server copy's tables just as in a real call.
        return [&copies, description = client.Description()](const QByteArray& octets, TModeErreur mode) {
            auto serveur = MethodeLue(description, copies.Serveur);
            auto f = NouveauFormatter(octets, mode);
            // In status mode a failing read must not also report a value: a non-negative result
            // together with a failed formatter is an error.
            if (serveur->Valeur().LireValeur(serveur->ConteneurValeur(), f.get(), false) >= 0 &&
                !LectureReussie(f.get()))
                ADD_FAILURE() << "une lecture en échec a donné une valeur";
        };
    };
    const auto lireDescription = [&](const QByteArray& octets, TModeErreur mode) {
        auto serveur = MethodeLue(octets, copies.Serveur, mode);
        (void)serveur->ConteneurValeur();
    };

    const QList<Cas> cas = {
        {"description numéro et genre", numeroEtGenre->Description(), lireDescription},
        {"description article", article->Description(), lireDescription},
        {"valeur numéro et genre", valeurGenre, lireValeur(*numeroEtGenre)},
        {"valeur article", valeurArticle, lireValeur(*article)},
    };
    for (qsizetype i = 0; i < cas.size(); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.Nom);
        // The unaltered bytes must read successfully in every error mode.
        for (const TModeErreur mode : kModesErreur) EXPECT_TRUE(Lire(c, c.Valide, mode));
        for (qsizetype longueur = 0; longueur < c.Valide.size(); ++longueur) {
            // Every strict prefix must fail in exception mode; in status mode the read only has to
            // end without crashing or raising a foreign exception.
            EXPECT_FALSE(Lire(c, c.Valide.left(longueur), TModeErreur::Exception)) << longueur;
            Lire(c, c.Valide.left(longueur), TModeErreur::Statut);
        }
        // Each case gets its own fixed seed, so the 400 mutations are the same on every run and a
        // failure can be reproduced.
        std::mt19937 alea(2110u + unsigned(i));
        for (int n = 0; n < 400; ++n) {
            const QByteArray mute = Muter(c.Valide, alea);
            for (const TModeErreur mode : kModesErreur) Lire(c, mute, mode);
        }
    }
}

}  // namespace
