// A network datum's four steps, their results chained under one root, and
// partial sending.

#include "Donnees/NetDonnees/NetDonnee.h"
#include "Objets/OutilsFlux.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include <gtest/gtest.h>

namespace {

// Each step gives an error when asked.
class TDonneeEtapes : public TCustomNetDonnee {
    ORVO_CLASSE(TDonneeEtapes, TCustomNetDonnee)
public:
    // Version {1} with no other parts; the name Etapes is what the root error message carries in
    // the deserialisation test.
    TDonneeEtapes() : TCustomNetDonnee(nullptr, TypeVersion::Creer({1}, {}), QStringLiteral("Etapes")) {}

    QStringList Echecs;  // the steps that fail
    QStringList Appels;  // the steps run, in order
    // Counts of DebutEnvoiPartiel and FinEnvoiPartiel calls, used to check that partial sending
    // only switches on a change.
    int Debuts = 0;
    int Fins = 0;

    void DebutEnvoiPartiel() override { ++Debuts; }
    void FinEnvoiPartiel() override { ++Fins; }

protected:
    // The step is logged before the error is set, so Appels also lists failing steps; the error's
    // message is the step name, which lets the test compare result messages directly with Echecs.
    void Etape(const QString& nom, Ref<IResultat>& resultat) {
        Appels << nom;
        if (Echecs.contains(nom)) resultat = CreerRef<TErreur>(nom);
    }
    void LireEntete(IFormatter*, Ref<IResultat>& r) override { Etape(QStringLiteral("LireEntete"), r); }
    void LireContenu(IFormatter*, Ref<IResultat>& r) override { Etape(QStringLiteral("LireContenu"), r); }
    void AvantDeserialisation(Ref<IResultat>& r) override { Etape(QStringLiteral("AvantDeserialisation"), r); }
    void ApresDeserialisation(Ref<IResultat>& r) override { Etape(QStringLiteral("ApresDeserialisation"), r); }
    void EcrireEntete(IFormatter*, Ref<IResultat>& r) override { Etape(QStringLiteral("EcrireEntete"), r); }
    void EcrireContenu(IFormatter*, Ref<IResultat>& r) override { Etape(QStringLiteral("EcrireContenu"), r); }
    void AvantSerialisation(Ref<IResultat>& r) override { Etape(QStringLiteral("AvantSerialisation"), r); }
    void ApresSerialisation(Ref<IResultat>& r) override { Etape(QStringLiteral("ApresSerialisation"), r); }
};

// Collects the messages of one level of results only, in their order.
QStringList Messages(const TableauResultats& resultats) {
    QStringList messages;
    for (const Ref<IResultat>& resultat : resultats) messages << resultat->GetMessage();
    return messages;
}

// Both read steps fail, yet the run goes on through ApresDeserialisation and throws once, at the
// end.
TEST(NetDonnee, DeserialisationChaineLesEchecsSousUneRacine) {
    Possede<TDonneeEtapes> donnee(Creer<TDonneeEtapes>());
    donnee->Echecs = {QStringLiteral("LireEntete"), QStringLiteral("LireContenu")};
    Possede<TBinaryFormatter> formatter = NouveauFormatter();
    try {
        donnee->Deserialiser(formatter.get(), TFSComplet::Instance());
        FAIL() << "aucune exception";
    } catch (const EExceptionDeserializationNetDonnee& e) {
        // The root's own message names the datum, and its direct children are the two step errors
        // in the order the steps ran.
        Ref<IResultat> racine = const_cast<EExceptionDeserializationNetDonnee&>(e).GetResultat();
        EXPECT_EQ(racine->GetMessage(), QStringLiteral("Erreur de désérialisation NetDonnee Etapes"));
        EXPECT_EQ(Messages(racine->GetResultats()), donnee->Echecs);
    }
    // AvantDeserialisation runs before the header is read, and ApresDeserialisation still runs
    // after the failures.
    EXPECT_EQ(donnee->Appels, (QStringList{QStringLiteral("AvantDeserialisation"), QStringLiteral("LireEntete"),
                                           QStringLiteral("LireContenu"), QStringLiteral("ApresDeserialisation")}));
}

TEST(NetDonnee, SerialisationSansEchecNeLevePas) {
    Possede<TDonneeEtapes> donnee(Creer<TDonneeEtapes>());
    Possede<TBinaryFormatter> formatter = NouveauFormatter();
    // With no failing step this returns normally, and the four steps run in the mirror order of
    // reading.
    donnee->Serialiser(formatter.get(), TFSComplet::Instance());
    EXPECT_EQ(donnee->Appels, (QStringList{QStringLiteral("AvantSerialisation"), QStringLiteral("EcrireEntete"),
                                           QStringLiteral("EcrireContenu"), QStringLiteral("ApresSerialisation")}));
    donnee->Echecs = {QStringLiteral("ApresSerialisation")};
    // A failure in the last step alone is enough to raise the serialisation exception.
    EXPECT_THROW(donnee->Serialiser(formatter.get(), TFSComplet::Instance()), EExceptionSerializationNetDonnee);
}

// SetEnvoiPartiel calls DebutEnvoiPartiel or FinEnvoiPartiel only when the flag changes: two calls
// with true give one start, two with false give one end.
TEST(NetDonnee, EnvoiPartielNeBasculeQueSurChangement) {
    Possede<TDonneeEtapes> donnee(Creer<TDonneeEtapes>());
    donnee->SetEnvoiPartiel(true);
    donnee->SetEnvoiPartiel(true);
    EXPECT_EQ(donnee->Debuts, 1);
    donnee->SetEnvoiPartiel(false);
    donnee->SetEnvoiPartiel(false);
    EXPECT_EQ(donnee->Fins, 1);
    EXPECT_FALSE(donnee->GetEnvoiPartiel());
}

struct Abonne {
    // Only the pointers are kept; they are compared, never dereferenced, since the datum is gone
    // by then.
    QList<TCustomNetDonnee*> Detruites;
    void SurDestruction(TCustomNetDonnee* donnee) { Detruites << donnee; }
};

TEST(NetDonnee, DestructionAnnonceeAuxAbonnes) {
    Abonne abonne;
    Possede<TDonneeEtapes> donnee(Creer<TDonneeEtapes>());
    // Kept before reset because the owning pointer is empty afterwards; it serves only as the
    // value to compare.
    TCustomNetDonnee* adresse = donnee.get();
    donnee->OnDelete.Add(Methode(&abonne, &Abonne::SurDestruction));
    // Destroying the datum fires OnDelete with the datum itself as argument, once.
    donnee.reset();
    EXPECT_EQ(abonne.Detruites, QList<TCustomNetDonnee*>{adresse});
}

}  // namespace
