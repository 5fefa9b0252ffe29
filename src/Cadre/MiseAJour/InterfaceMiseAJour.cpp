/*
 * Gives the update code an interface to talk through: the registered IInterfaceMiseAJour service
 * when there is one, otherwise a windowless one that only writes what it is told to the event
 * journals.
 */
#include "Cadre/MiseAJour/InterfaceMiseAJour.h"

#include "Objets/Services/JournauxEvenements.h"

namespace {

void JournaliserMiseAJour(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    // Without an event journal service, the message is dropped.
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(QStringLiteral("Mise à jour"), I_JournalEvenements_RS_PrioriteInfo.Texte(),
                                   information, detail, 1);
}

}  // namespace

Ref<IInterfaceMiseAJour> GetInterfaceMiseAJour() {
    Ref<IInterfaceMiseAJour> interface;
    if (TryGetService(interface)) return interface;
    // A new windowless object is made on each call when no interface is registered.
    return CreerRef<TInterfaceMiseAJourSansFenetre>();
}

bool TInterfaceMiseAJourSansFenetre::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInterfaceMiseAJour>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TInterfaceMiseAJourSansFenetre::AfficherMessage(const QString& texte) {
    JournaliserMiseAJour(QStringLiteral("Mise à jour automatique"), texte);
}

// The version text and the installer's address with its date are journalled, and the offer is
// refused, so no download or installation follows through this interface.
bool TInterfaceMiseAJourSansFenetre::ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion) {
    JournaliserMiseAJour(texteVersion, offre.Url + QStringLiteral(" (") + offre.Date + u')');
    return false;
}

void TInterfaceMiseAJourSansFenetre::AfficherAJour(const QString& texte) {
    JournaliserMiseAJour(QStringLiteral("Mise à jour automatique"), texte);
}
