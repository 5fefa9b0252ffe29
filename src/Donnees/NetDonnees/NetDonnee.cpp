/*
 * Runs a network datum's serialisation and deserialisation, each as four steps in a fixed order.
 * Every step's result is chained under one root error named after the datum, and one exception is
 * raised at the end. The partial-sending switch calls its start or end hook only on a real change.
 * OnDelete is raised before the base class's destruction work.
 */
#include "Donnees/NetDonnees/NetDonnee.h"

#include "Objets/Parametres/ExceptionNet.h"

#include <functional>

TCustomNetDonnee::TCustomNetDonnee(TObject* base, const TypeVersion& version, const QString& nom)
    : TObjetSerialisable(false), FBase(base), FVersion(version), FNom(nom) {}

bool TCustomNetDonnee::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<INetEnvoiPartiel, INetDonneeCommandee>(this, iid, obj) ||
           TObjetSerialisable::ChercherInterface(iid, obj);
}

void TCustomNetDonnee::AvantDestruction() {
    // Listeners hear of the datum while it is still whole.
    OnDelete.Invoquer(this);
    TObjetSerialisable::AvantDestruction();
}

void TCustomNetDonnee::SetEnvoiPartiel(bool valeur) {
    // Setting the current value again calls no hook.
    if (valeur == FEnvoiPartiel) return;
    FEnvoiPartiel = valeur;
    if (valeur)
        DebutEnvoiPartiel();
    else
        FinEnvoiPartiel();
}

namespace {
// Runs every step, each result chained under one root named after the datum.
Ref<IErreur> ExecuterEtapes(const TChaineRessource& racine, const QString& nom,
                            std::initializer_list<std::function<void(Ref<IResultat>&)>> etapes) {
    Ref<IErreur> erreur;
    for (const auto& etape : etapes) {
        // Each step starts from an empty result of its own.
        Ref<IResultat> resultat;
        // Every step runs, whatever the earlier ones gave.
        etape(resultat);
        ChainerResultatFormat(resultat, erreur, racine.Texte(), {nom});
    }
    // Null when no step left a result in the chain.
    return erreur;
}
}  // namespace

void TCustomNetDonnee::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    Q_UNUSED(format);
    const Ref<IErreur> erreur = ExecuterEtapes(
        NetDonnee_RS_ErreurSerialisation_S, FNom,
        {[&](Ref<IResultat>& r) { AvantSerialisation(r); }, [&](Ref<IResultat>& r) { EcrireEntete(formatter, r); },
         [&](Ref<IResultat>& r) { EcrireContenu(formatter, r); }, [&](Ref<IResultat>& r) { ApresSerialisation(r); }});
    // One exception carries the failures of all four steps.
    if (erreur) throw EExceptionSerializationNetDonnee(erreur);
}

void TCustomNetDonnee::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    Q_UNUSED(format);
    const Ref<IErreur> erreur = ExecuterEtapes(
        NetDonnee_RS_ErreurDeserialisation_S, FNom,
        {[&](Ref<IResultat>& r) { AvantDeserialisation(r); }, [&](Ref<IResultat>& r) { LireEntete(formatter, r); },
         [&](Ref<IResultat>& r) { LireContenu(formatter, r); }, [&](Ref<IResultat>& r) { ApresDeserialisation(r); }});
    if (erreur) throw EExceptionDeserializationNetDonnee(erreur);
}
