// Parameters and serializable objects read from every truncation and a few
// hundred seeded mutations of valid streams: each read succeeds or raises one
// of the system's exceptions; none crashes or leaks.

#include "Objets/Parametres/Serializable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/Resultat.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A serialisable object whose stream content is a single string, "valeur" by default.
class TValeurRobustesse : public TObjetSerialisable {
    ORVO_SERIALISABLE(TValeurRobustesse, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->WriteString(FTexte); }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->ReadString(FTexte); }
    QString FTexte = QStringLiteral("valeur");
};

// A command whose four properties, at indexes 0 to 3, are an interface, a string, an object and a
// week domain.
class TCommandeRobustesse : public TSerializable {
    ORVO_SERIALISABLE(TCommandeRobustesse, TSerializable)
    ORVO_PROPRIETES(TCommandeRobustesse,
        ORVO_PROPRIETE(0, Resultat, Ref<IInterface>, true, GetParametreInterface, SetParametreInterface),
        ORVO_PROPRIETE(1, Nom, QString, true, GetParametreString, SetParametreString),
        ORVO_PROPRIETE(2, Objet, TValeurRobustesse*, true, GetObjet, SetObjet),
        ORVO_PROPRIETE(3, Semaines, TypeDomaine, true, GetSemaines, SetSemaines))

public:
    using TSerializable::TSerializable;
    // The Objet accessors return null and ignore their argument. Valide fills index 2 through
    // SetValeurParametre instead.
    TValeurRobustesse* GetObjet() const { return nullptr; }
    void SetObjet(TValeurRobustesse*) {}
    TypeDomaine GetSemaines() const { return GetValeurParametre<TParametreDomaine>(3); }
    void SetSemaines(TypeDomaine valeur) { SetValeurParametre<TParametreDomaine>(3, valeur); }
};

// Upper-cased class names that Muter searches for in the valid stream. One occurrence found is
// overwritten with a name drawn from this same list.
const char* const kNomsClasses[] = {"TPARAMETRESTRING",
                                    "TPARAMETREOBJECT",
                                    "TPARAMETREINTERFACE",
                                    "TCOMMANDEROBUSTESSE",
                                    "TVALEURROBUSTESSE",
                                    "TERREUR",
                                    "NIL",
                                    "EEXCEPTIONLECTUREFICHIER",
                                    "TPARAMETREDOMAINE"};

// A command holding a result, a text, an owned object and week sets, then
// one parameter of each class by name, in both forms.
QByteArray Valide() {
    auto formatter = NouveauFormatter();
    // Possede keeps the object for the whole function, and the parameter at index 2 is given
    // objet.get().
    Possede<TValeurRobustesse> objet(Creer<TValeurRobustesse>(false));
    const Ref<TCommandeRobustesse> commande = CreerRef<TCommandeRobustesse>(true);
    commande->SetParametreInterface(0, CreerRef<TErreur>(QStringLiteral("échec")));
    commande->SetParametreString(1, QStringLiteral("nom"));
    commande->SetValeurParametre<TParametreObject>(2, objet.get());
    commande->SetSemaines(TMethodesDomaine::Int64EnDomaine(10));
    // Three records are written one after another. First comes the command in complete form, then
    // the same command as an interface in elements form. Last comes an interface parameter holding
    // a fresh command. Lire reads them back in this order with the same formats.
    formatter->WriteObject(commande.get(), TFSComplet::Instance());
    formatter->WriteInterface(static_cast<IFSComplet*>(commande.get()), TFSElements::Instance());
    const Ref<TParametreInterface> parametre = CreerRef<TParametreInterface>(QStringLiteral("p"), true);
    parametre->SetValeur(Ref<IInterface>(static_cast<IFSComplet*>(CreerRef<TCommandeRobustesse>(true).get())));
    formatter->WriteInterface(static_cast<ICustomParametre*>(parametre.get()), TFSComplet::Instance());
    return Contenu(*formatter);
}

// An object read by interface, let go of however the read ends.
struct TLu {
    Ref<IInterface> Objet;
    // The destructor hands the object to AbandonnerObjetLu even when an exception unwinds Lire
    // partway.
    ~TLu() { AbandonnerObjetLu(std::move(Objet)); }
};

void Lire(IFormatter& formatter) {
    Possede<TObject> commande(formatter.ReadObject(TFSComplet::Instance()));
    const TLu elements{formatter.ReadInterface(TFSElements::Instance())};
    const TLu parametre{formatter.ReadInterface(TFSComplet::Instance())};
    // After a read that did not raise, each parameter is traced, so values read from a mutated
    // stream are used and not only parsed.
    if (auto* lue = dynamic_cast<TSerializable*>(commande.get()))
        for (const Ref<ICustomParametre>& p : lue->Parametres()) (void)p->GetParametre()->TracerTexte();
}

enum class Issue { Reussite, Exception };

// Each call gets a fresh formatter over the bytes. In exception mode errors must surface as
// Exception. An exception of any other type is recorded as a failure with the bytes in hex, and
// the call then returns Reussite.
Issue Essayer(const QByteArray& octets, bool exceptionSurErreur) {
    auto formatter = NouveauFormatter(octets, exceptionSurErreur ? TModeErreur::Exception : TModeErreur::Statut);
    try {
        Lire(*formatter);
    } catch (const Exception&) {
        return Issue::Exception;
    } catch (...) {
        ADD_FAILURE() << "exception étrangère : " << octets.toHex().constData();
    }
    return Issue::Reussite;
}

// In one call out of three a class name is swapped. Otherwise one of three edits is made: 1 to 3
// random bytes are overwritten, a 32-bit value is written little-endian, or 1 to 8 bytes are
// removed.
QByteArray Muter(const QByteArray& source, std::mt19937& alea) {
    QByteArray octets = source;
    const auto position = [&](qsizetype n) { return qsizetype(alea() % quint32(n)); };
    if (alea() % 3 == 0) {  // a class name in place of another
        QList<qsizetype> positions;
        for (const char* nom : kNomsClasses)
            for (qsizetype p = source.indexOf(TexteBinaire(nom)); p >= 0; p = source.indexOf(TexteBinaire(nom), p + 1))
                positions.append(p);
        const qsizetype p = positions[qsizetype(alea() % positions.size())];
        // A name is a 4-byte little-endian length followed by its bytes, so 4 plus that length
        // covers the whole old name; a length of 9 replaces 13 bytes.
        octets.replace(p, 4 + qFromLittleEndian<qint32>(octets.constData() + p),
                       TexteBinaire(kNomsClasses[alea() % std::size(kNomsClasses)]));
        return octets;
    }
    switch (alea() % 3) {
    case 0:
        for (unsigned n = 1 + alea() % 3; n > 0; --n) octets[position(octets.size())] = char(alea());
        break;
    case 1: {
        const qint32 valeurs[] = {0, 1, -1, 0x7FFFFFFF, qint32(source.size())};
        // Offsets are drawn from [0, size-4], so the 4 bytes written always end inside the stream.
        qToLittleEndian(valeurs[alea() % std::size(valeurs)], octets.data() + position(octets.size() - 3));
        break;
    }
    default: octets.remove(position(octets.size()), 1 + qsizetype(alea() % 8)); break;
    }
    return octets;
}

TEST(RobustesseParametres, TruncatedAndMutatedStreamsFailCleanly) {
    TValeurRobustesse::DeclarerMetaInfoClasse();
    TCommandeRobustesse::DeclarerMetaInfoClasse();
    const QByteArray valide = Valide();
    for (const bool exception : {true, false}) ASSERT_EQ(Essayer(valide, exception), Issue::Reussite);
    for (qsizetype longueur = 0; longueur < valide.size(); ++longueur) {
        // Every strict prefix, from empty up to one byte short, must raise in exception mode. In
        // status mode only the absence of a crash or a foreign exception is checked.
        EXPECT_EQ(Essayer(valide.left(longueur), true), Issue::Exception) << longueur;
        Essayer(valide.left(longueur), false);
    }
    // A fixed seed yields the same 400 mutations on every run. For mutated streams either outcome
    // is accepted in both modes.
    std::mt19937 alea(1160u);
    for (int n = 0; n < 400; ++n) {
        const QByteArray mute = Muter(valide, alea);
        Essayer(mute, true);
        Essayer(mute, false);
    }
}

}  // namespace
