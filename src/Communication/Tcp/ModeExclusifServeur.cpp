// The server's exclusive mode, its lock and long processing: the global
// states computed from the clients' own, the journal of every change, and
// what the clients are told.

#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/CorpsTraitementLong.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/Rtl/Format.h"

namespace {

QString TexteGenre(TypeGenreProcess genre) {
    static const char16_t* const kNoms[] = {u"Inconnu",     u"Controleur", u"Serveur",   u"Client",
                                            u"ServeurHttp", u"Razide",     u"ServiceWeb"};
    return genre < std::size(kNoms) ? QString::fromUtf16(kNoms[genre]) : QString::number(genre);
}

QString TexteBooleen(bool valeur) { return valeur ? QStringLiteral("VRAI") : QStringLiteral("FAUX"); }

QString TexteAction(TypeActionExclusive action) {
    return action == AE_ChangementConnexion ? QStringLiteral("ChangementConnexion") : QStringLiteral("ChangementManuel");
}

}  // namespace

// Changes one client's own exclusive flag in the connected-client table. It returns false without
// writing when the client is not found, already has that value, or the global lock is set, so true
// means the record was rewritten.
bool TCommunicationTcpServeur::ChangerModeExclusifClient(bool valeur, qint32 ident) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!LireClient(ident, numero, client) || client.ModeExclusif == valeur || VerrouModeExclusif) return false;
    client.ModeExclusif = valeur;
    ClientsConnectes().Modifier(numero, client);
    return true;
}

// The lock is tested first, so ChangerEtat is never reached while VerrouModeExclusif is set.
bool TCommunicationTcpServeur::ChangerModeExclusif(bool valeur) {
    return !VerrouModeExclusif && ChangerEtat(ModeExclusif, valeur);
}

// Every change is journaled under "Sécurité" before the base class handles it. For example, a
// client's change reads "GenreProcess = Client, IdentConnexion = 12, Valeur = VRAI, Validation =
// FAUX, Action = ChangementManuel, IdentDemandeur = 0".
void TCommunicationTcpServeur::ModeExclusifChange(qint32 ident, bool valeur, TypeGenreProcess genre, bool validation,
                                                  TypeActionExclusive action, qint32 demandeur) {
    Journaliser(QStringLiteral("Sécurité"), I_JournalEvenements_RS_PrioriteInfo.Texte(),
                QStringLiteral("Changement mode exclusif"),
                Format(QStringLiteral("GenreProcess = %s, IdentConnexion = %d, Valeur = %s, Validation = %s, "
                                      "Action = %s, IdentDemandeur = %d"),
                       {TexteGenre(genre), ident, TexteBooleen(valeur), TexteBooleen(validation),
                        TexteAction(action), demandeur}));
    TCommunicationTcp::ModeExclusifChange(ident, valeur, genre, validation, action, demandeur);
}

void TCommunicationTcpServeur::EnvoyerModeExclusifModifie(const TypeInfosEchange& destination, bool valeur,
                                                          TypeGenreProcess genre, bool validation,
                                                          TypeActionExclusive action, qint32 demandeur) {
    // Nothing is sent while the server is not active.
    if (!EstActif()) return;
    TypeCorpsModeExclusifModifie corps;
    corps.Genre = genre;
    corps.Valeur = valeur;
    corps.Validation = validation;
    corps.Action = action;
    corps.IdentDemandeur = demandeur;
    EnvoyerOrdre(destination, CM_MODE_EXCLUSIF_MODIFIE, corps.Ecrire());
}

// Sets the lock on the matching clients (ident 0 matches every client) and, in the same loop,
// works out whether any listed record ends up locked. The server-wide lock is set from that
// result, not from valeur. Example: unlocking client 7 while client 9 stays locked gives unVerrou
// true, so the server's lock stays on.
bool TCommunicationTcpServeur::ChangerVerrouModeExclusifClients(bool valeur, qint32 ident) {
    bool change = false;
    bool unVerrou = false;
    for (const quint32 numero : ClientsConnectes().ListeNumeros()) {
        TypeClientIP client = ClientsConnectes().Donnees(numero);
        // Only connected clients of genre Client, ServeurHttp or ServiceWeb that asked for the
        // published base, and whose lock differs from valeur, are changed.
        const bool eligible =
            (ident == 0 || client.IdentConnexion == ident) && client.ModeExclusifVerrouille != valeur &&
            client.EstConnecte() &&
            (client.GenreClient == GP_Client || client.GenreClient == GP_ServeurHttp ||
             client.GenreClient == GP_ServiceWeb) &&
            client.GenreBaseDemandee == GBD_BasePubliee;
        if (eligible) {
            client.ModeExclusifVerrouille = valeur;
            ClientsConnectes().Modifier(numero, client);
            change = true;
        }
        // This is read after any change and for every record, eligible or not, so locks that were
        // already set still count.
        unVerrou = unVerrou || client.ModeExclusifVerrouille;
    }
    // This is called on every pass, even when no record changed, and always reports GP_Serveur
    // with ident 0.
    ModifierVerrouModeExclusif(unVerrou, GP_Serveur, 0);
    return change;
}

bool TCommunicationTcpServeur::ChangerVerrouModeExclusif(bool valeur) { return ChangerEtat(VerrouModeExclusif, valeur); }

void TCommunicationTcpServeur::VerrouModeExclusifChange(bool valeur, TypeGenreProcess genre, qint32 ident) {
    Journaliser(QStringLiteral("Sécurité"), I_JournalEvenements_RS_PrioriteInfo.Texte(),
                QStringLiteral("Changement de verrou mode exclusif"),
                Format(QStringLiteral("GenreProcess = %s, IdentConnexion = %d, Valeur = %s"),
                       {TexteGenre(genre), ident, TexteBooleen(valeur)}));
    TCommunicationTcp::VerrouModeExclusifChange(valeur, genre, ident);
}

void TCommunicationTcpServeur::EnvoyerVerrouModeExclusifModifie(const TypeInfosEchange& destination, bool valeur,
                                                                TypeGenreProcess genre) {
    TypeCorpsVerrouModeExclusifModifie corps;
    corps.Genre = genre;
    corps.Valeur = valeur;
    EnvoyerOrdre(destination, CM_VERROU_MODE_EXCLUSIF_MODIFIE, corps.Ecrire());
}

// This works like ChangerModeExclusifClient, but no lock blocks it.
bool TCommunicationTcpServeur::ChangerTraitementLongClient(bool valeur, qint32 ident) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!LireClient(ident, numero, client) || client.TraitementLongEnCours == valeur) return false;
    client.TraitementLongEnCours = valeur;
    ClientsConnectes().Modifier(numero, client);
    return true;
}

bool TCommunicationTcpServeur::ChangerTraitementLong(bool valeur) { return ChangerEtat(TraitementLong, valeur); }

// Only a client's change triggers the recount. The recount reports with GP_Serveur, which does not
// take this branch again.
void TCommunicationTcpServeur::TraitementLongChange(bool valeur, TypeGenreProcess genre, qint32 ident) {
    TCommunicationTcp::TraitementLongChange(valeur, genre, ident);
    if (genre == GP_Client) RecalculerTraitementLong();
}

void TCommunicationTcpServeur::EnvoyerTraitementLongModifie(const TypeInfosEchange& destination, bool valeur,
                                                            TypeGenreProcess genre) {
    // Only the server-wide state is sent to clients; per-client changes send nothing.
    if (genre != GP_Serveur) return;
    TypeEtatTraitementLong corps;
    corps.Active = valeur;
    EnvoyerOrdre(destination, CM_TRAITEMENT_LONG_MODIFIE, corps.Ecrire());
}

// The server's long processing is on when at least one record in the FTraitementsLongs index is
// still connected. For example, two entries that have both disconnected give false.
void TCommunicationTcpServeur::RecalculerTraitementLong() {
    bool enCours = false;
    for (const quint32 numero : ClientsConnectes().FTraitementsLongs->ListeNumeros())
        enCours = enCours || ClientsConnectes().Donnees(numero).EstConnecte();
    ModifierTraitementLong(enCours, GP_Serveur, 0);
}
