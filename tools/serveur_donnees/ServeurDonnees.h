#pragma once
// The stand-in data server: the server component standing alone over the
// made-up user base, answering the orders of its clients, with the faults
// a test can ask of it. Before its login a client may only fetch the user
// base, as a relay and its outside clients do to log in; once logged in,
// any order. Each fault that acts on orders starts at the
// echo order of that rank (PanneApres, from 1) and goes on for every later one.

#include "Communication/ClientServeur/Serveur.h"

#include <QObject>

enum class TypePanne { Aucune, Fermer, Silence, TrameMalformee, ReponseEnorme };

struct TOptionsServeurDonnees {
    TypePanne Panne = TypePanne::Aucune;
    qint64 PanneApres = 1;
    qint64 TailleEnorme = 20 * 1024 * 1024;
    // An echo order of exactly this many bytes is answered with TailleEnorme
    // bytes, its own first (-1: none): one client's huge reply among others'.
    qint64 EchoEnorme = -1;
    qint64 RetardConnexionFille = 0;  // ms
    bool RefuserLogins = false;
    bool Trace = false;
    TypeNetVersion Version;  // announced in the host record
};

class TServeurDonnees : public THvServeur {
    ORVO_CLASSE(TServeurDonnees, THvServeur)

public:
    TServeurDonnees(const TServicesTransport& services, const TOptionsServeurDonnees& options);

    // What the control order asks: "diffuser" renames a user and broadcasts
    // the change, "diffuser sauf N" does so to every logged-in client but
    // connection N, "message TEXTE" sends a server message to the asker.
    Ref<IResultat> Piloter(const QString& action, qint32 source);

protected:
    void CommunicationPrete(qint32 ident, qint32 demandeur) override;
    void TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime date) override;
    void ClientDeconnecte(qint32 ident, qint32 identServeur) override;
    void DeciderLogin(TypeClientIP& client, quint32 profil, TypeStatutConnection demande, TypeStatutConnection& statut,
                      TypeResultatReponseLogin& resultat) override;
    void RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                       const TypeCorpsEnvoyerOrdreReseau& requete) override;
    void RecevoirOrdreVolumineux(const TypeCorpsEnvoyerOrdreReseau& requete,
                                 std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                 std::function<void(const QString&)> echec) override;

private:
    // The permission asked of each order a client sends.
    bool OrdreAutorise(qint32 ident, const QString& nomClasse, qint32 interlocuteur);
    // True when the fault takes the order (it is then not executed).
    bool AppliquerPanne(const TypeInfosEchange& infos);
    // An order received, traced and, an echo, counted: true when a fault takes it.
    bool PanneSurOrdre(const TypeInfosEchange& infos, const QString& nomClasse);

    TOptionsServeurDonnees FOptions;
    qint64 FEchos = 0;
    quint32 FDiffusions = 0;
    QObject FContexte;  // the delayed answers die with the server
};
