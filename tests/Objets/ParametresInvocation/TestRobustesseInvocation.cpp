// Parameter values and method descriptions read from every truncation and
// from seeded mutations of valid streams: each read succeeds, answers -1 or
// raises one of the system's exceptions; none crashes or leaks.

#include "Objets/ParametresInvocation/SerialisateursTableaux.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Types/ChainesCourtes.h"

#include "Objets/ParametresInvocation/OutilsInvocation.h"

#include <QtEndian>
#include <array>
#include <functional>
#include <random>

using namespace essai_invocation;

namespace essai_invocation {

// A record that mixes a boolean, a string, an array of records, an interface, an object pointer, a
// fixed array, a wide short string and nested string arrays, so that one stream goes through many
// serialisers.
struct TypeEssaiComposite {
    bool Actif = false;
    QString Nom;
    QList<TypeEssaiRecord> Points;
    Ref<IResultat> Resultat;
    TObjetParametre* Objet = nullptr;
    std::array<quint16, 3> Mots{};
    TypeChaineCourte32 Court;
    QList<QList<QString>> Textes;
};
ORVO_RECORD(TypeEssaiComposite, ORVO_CHAMP(Actif), ORVO_CHAMP(Nom), ORVO_CHAMP(Points), ORVO_CHAMP(Resultat),
            ORVO_CHAMP(Objet), ORVO_CHAMP(Mots), ORVO_CHAMP(Court), ORVO_CHAMP(Textes))

}  // namespace essai_invocation

namespace {

// One case: its name, a valid stream, and how to read that stream from a formatter.
struct Cas {
    const char* Nom;
    QByteArray Valide;
    std::function<void(IFormatter&)> Lire;
};

// Every field is filled, including a result with a nested detail and an inner list that is not
// empty, so each reader has content to go through. The object is freed by its Possede when the
// function returns, after the write.
QByteArray ValeurComposite(Parametre& p) {
    Possede<TObjetParametre> objet(Creer<TObjetParametre>(7));
    Ref<IResultat> resultat = CreerRef<TErreur>(u"racine");
    resultat->AjouterResultat(CreerRef<TErreur>(u"détail"));
    TypeEssaiComposite valeur{true,
                              QStringLiteral("nom"),
                              {{1, QStringLiteral("un"), 0.5}, {2, QString(), 1.0}},
                              resultat,
                              objet.get(),
                              {1, 2, 3},
                              TypeChaineCourte32(QStringLiteral("court")),
                              {{QStringLiteral("a")}, {}}};
    return p.Ecrire(&valeur);
}

// Reads a composite value and walks it; the object read is ours.
void LireComposite(Parametre& p, IFormatter& f) {
    // Reads into the composite parameter's own container, which is reused by every read of the
    // case.
    auto& valeur = *static_cast<TypeEssaiComposite*>(p.Conteneur->AdresseValeur());
    const qint32 n = p.Description->LireValeur(*p.Conteneur, &f, false);
    // Whatever the outcome, the object pointer that was read is taken out and owned here. A
    // partial read therefore leaks no object, and the next read starts from nullptr.
    Possede<TObjetParametre> objet(std::exchange(valeur.Objet, nullptr));
    // On -1 the value may be partial, so it is not walked.
    if (n < 0) return;
    (void)valeur.Court.TexteBorne();
    for (const TypeEssaiRecord& point : valeur.Points) (void)point.Texte.size();
    if (valeur.Resultat)
        for (const Ref<IResultat>& r : valeur.Resultat->GetTousLesResultats()) (void)r->GetMessage();
}

// Three descriptions with modes 1, 2 and 3 and offsets 0, 4 and 8, serialised as one list.
QByteArray DescriptionMethode() {
    Possede<TListeInfoParametresServiceInvocable> liste(Creer<TListeInfoParametresServiceInvocable>());
    liste->SetNombre(3);
    const PTypeInfo types[] = {TypeInfo<TypeEssaiComposite>(), TypeInfo<QList<Ref<IResultat>>>(), TypeInfo<qint64>()};
    for (qint32 i = 0; i < 3; ++i) {
        TInfoParametreServiceInvocable& p = liste->GetParametre(i);
        p.FNom = p.FNomComplet = QStringLiteral("P%1").arg(i);
        p.FOffset = 4 * i;
        p.FMode = quint8(i + 1);
        p.SetSerialisateur(CreerSerialisateurParametre(p.FNom, types[i]));
    }
    auto f = NouveauFormatter();
    liste->Serialiser(f.get(), TFSComplet::Instance());
    return Contenu(*f);
}

void LireDescription(IFormatter& f) {
    Possede<TListeInfoParametresServiceInvocable> liste(Creer<TListeInfoParametresServiceInvocable>());
    liste->Deserialiser(&f, TFSComplet::Instance());
    (void)Tracer(*liste);
}

// Class names are written in upper case in the TexteBinaire form, so the search matches them that
// way.
QByteArray NomBinaire(const QString& nom) { return TexteBinaire(nom.toUpper().toLatin1()); }

// One class name in place of another: every serialiser, none, and classes
// that are no serialiser.
QByteArray ChangerClasse(const QByteArray& source, std::mt19937& alea) {
    // The candidates are every parameter serialiser class, NIL, and two classes that are not
    // serialisers.
    const QStringList noms =
        NomsClassesSerialisateursParametres() +
        QStringList{QStringLiteral("NIL"), QStringLiteral("TErreur"), QStringLiteral("TObjetParametre")};
    QList<QPair<qsizetype, qsizetype>> places;
    for (const QString& nom : noms)
        for (qsizetype p = source.indexOf(NomBinaire(nom)); p >= 0; p = source.indexOf(NomBinaire(nom), p + 1))
            places.append({p, NomBinaire(nom).size()});
    // A stream that names none of the candidates is returned unchanged.
    if (places.isEmpty()) return source;
    const auto [position, taille] = places[qsizetype(alea() % places.size())];
    QByteArray octets = source;
    // The replacement is a whole TexteBinaire form, like the one it replaces.
    octets.replace(position, taille, NomBinaire(noms[qsizetype(alea() % noms.size())]));
    return octets;
}

// A quarter of the mutations swap a class name; the others make one of four byte edits. The
// edge-value edit needs a source of at least four bytes.
QByteArray Muter(const QByteArray& source, std::mt19937& alea) {
    if (alea() % 4 == 0) return ChangerClasse(source, alea);
    QByteArray octets = source;
    // Gives a uniform index from 0 to n - 1.
    const auto position = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(alea));
    };
    switch (alea() % 4) {
    case 0:  // a few bytes changed
        for (unsigned n = 1 + alea() % 3; n > 0; --n) octets[position(octets.size())] = char(alea());
        break;
    case 1: {  // a count or size replaced by an edge value
        const qint32 valeurs[] = {0, 1, -1, -2, 0x7FFFFFFF, qint32(0x80000000), qint32(source.size()), 256};
        // position(size - 3) keeps the four bytes written inside the array: for a size of 10, the
        // start is at most 6.
        qToLittleEndian(valeurs[alea() % std::size(valeurs)], octets.data() + position(octets.size() - 3));
        break;
    }
    // QByteArray::remove cuts at the end when the length would go past it.
    case 2: octets.remove(position(octets.size()), 1 + qsizetype(alea() % 8)); break;
    default: {
        const qsizetype p = position(octets.size());
        // Inserts a copy of 1 to 8 bytes right where they were taken from, or fewer bytes near the
        // end.
        octets.insert(p, octets.mid(p, 1 + qsizetype(alea() % 8)));
        break;
    }
    }
    return octets;
}

enum class Issue { Reussite, Exception };

// Runs a case in raise mode or in status mode. The system's Exception counts as an outcome, while
// any other std::exception is recorded as a failure, together with the bytes in hex.
Issue Lire(const Cas& c, const QByteArray& octets, bool exceptionSurErreur) {
    try {
        auto f = NouveauFormatter(octets, exceptionSurErreur ? TModeErreur::Exception : TModeErreur::Statut);
        c.Lire(*f);
        return Issue::Reussite;
    } catch (const Exception&) {
        return Issue::Exception;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception étrangère " << e.what() << " : " << octets.toHex().toStdString();
    }
    return Issue::Exception;
}

TEST(RobustesseInvocation, TruncatedAndMutatedStreamsFailCleanly) {
    // Registers the class before any stream that names it is read.
    TObjetParametre::DeclarerMetaInfoClasse();
    Parametre composite(TypeInfo<TypeEssaiComposite>());
    Parametre ouvert(CreerSerialisateurTableauOuvert(QStringLiteral("O"), TypeInfo<TypeEssaiRecord>()),
                     QStringLiteral("O"));
    TypeEssaiRecord points[] = {{1, QStringLiteral("a"), 2.0}, {3, QStringLiteral("bé"), 4.0}};
    // TailleMoinsUn is 1, so the open array holds two records.
    const TypeTableauOuvert tableau{points, 1};

    const QList<Cas> cas = {
        {"valeur composite", ValeurComposite(composite), [&](IFormatter& f) { LireComposite(composite, f); }},
        {"tableau ouvert", ouvert.Ecrire(&tableau),
         [&](IFormatter& f) { ouvert.Description->LireValeur(*ouvert.Conteneur, &f, false); }},
        {"description de méthode", DescriptionMethode(), LireDescription},
    };
    for (qsizetype i = 0; i < cas.size(); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.Nom);
        // The valid bytes read without error in both modes.
        for (const bool exception : {true, false}) EXPECT_EQ(Lire(c, c.Valide, exception), Issue::Reussite);
        for (qsizetype longueur = 0; longueur < c.Valide.size(); ++longueur) {
            // Every strict prefix must raise in raise mode; in status mode the read only has to
            // return.
            EXPECT_EQ(Lire(c, c.Valide.left(longueur), true), Issue::Exception) << longueur;
            Lire(c, c.Valide.left(longueur), false);
        }
        // The seed depends only on the case index, so each run repeats the same 400 mutations for
        // each case.
        std::mt19937 alea(1136u + unsigned(i));
        for (int n = 0; n < 400; ++n) {
            const QByteArray mute = Muter(c.Valide, alea);
            Lire(c, mute, true);
            Lire(c, mute, false);
        }
    }
}

}  // namespace
