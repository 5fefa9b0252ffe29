#pragma once
// A thin synchronous HTTP and HTTPS client over Qt Network: a connection
// (TClientHttp) per server and port, a request (TRequeteHttp) that sends a
// body with extra header lines and collects the whole answer in memory,
// waiting in a local event loop. Every wait is bounded (no byte for
// DelaiInactivite(): the request fails) and so is the answer
// (TailleMaxReponse()). Every failure raises EExceptionWinhttp, the class
// callers catch whatever carries the request; the status code is no
// failure: callers read it.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

ORVO_CHAINE_RESSOURCE(ClientHttp, EchecRequete, u"Échec de la requête http")
ORVO_CHAINE_RESSOURCE(ClientHttp, EchecRequete_XS, u"Échec de la requête http (0x%0:.8x) : %1:s")
ORVO_CHAINE_RESSOURCE(ClientHttp, EnteteInvalide, u"Entête HTTP invalide.")
ORVO_CHAINE_RESSOURCE(ClientHttp, AucunProxy, u"Auncun proxy n'a pu être localisé pour l'URL spécifiée.")
ORVO_CHAINE_RESSOURCE(ClientHttp, CertificatSansCle,
                      u"Le contexte pour le certificat SSL client ne dispose pas d'une clé privée associée.")
ORVO_CHAINE_RESSOURCE(ClientHttp, CertificatSansPrivilege,
                      u"L'application n'a pas les privilèges requis pour accéder à la clé privée associée au "
                      u"certificat client.")
ORVO_CHAINE_RESSOURCE(ClientHttp, ErreurNonPrecisee, u"Erreur non précisée.")
ORVO_CHAINE_RESSOURCE(ClientHttp, UrlInvalide_S, u"URL invalide : %s")
ORVO_CHAINE_RESSOURCE(ClientHttp, SansBoucle, u"Aucune boucle d'événements pour attendre la réponse")
ORVO_CHAINE_RESSOURCE(ClientHttp, DelaiDepasse, u"Le serveur ne répond plus")
ORVO_CHAINE_RESSOURCE(ClientHttp, ReponseTropGrande, u"La réponse dépasse la taille admise")
ORVO_CHAINE_RESSOURCE(ClientHttp, ReponseTronquee, u"La réponse est incomplète")
ORVO_CHAINE_RESSOURCE(ClientHttp, Annulee, u"La requête http a été annulée")

class EExceptionWinhttp : public Exception {
    ORVO_EXCEPTION(EExceptionWinhttp, Exception)
public:
    // "Échec de la requête http" for code 0; otherwise the code and the text
    // of the failure (a fixed text for the codes that have one when none is given).
    static EExceptionWinhttp DuCode(quint32 code, const QString& texte = {});
};

struct TypeUrlDecomposee {
    bool Https = false;
    QString NomServeur;
    quint16 PortIp = 0;
    QString Identifiant;
    QString MotDePasse;
    QString ParamUrl;   // path
    QString ExtraInfo;  // "?query", empty when none
};

// Only "http" and "https" URLs with a host; anything else raises.
TypeUrlDecomposee DecomposerUrl(const QString& url);
// "Authorization: Basic " and the Base64 of "user:password" (ANSI code
// page) on one line; empty without a user.
QString EnteteAutorisationBasic(const TypeUrlDecomposee& url);

// A wait for an asynchronous request: Attendre is called until it ends,
// Signaler when it ends.
struct IAttenteRetourAsynchrone : virtual IInterface {
    ORVO_GUID("{6D833844-7B19-415A-8A8E-41181CDF1B18}")
    virtual void Attendre() = 0;
    virtual void Signaler() = 0;
};

class TClientHttp {
public:
    // attente nil: synchronous use (a local event loop waits).
    TClientHttp(const Ref<IAttenteRetourAsynchrone>& attente, quint16 port, const QString& serveur);

    const QString& Serveur() const { return FServeur; }
    quint16 Port() const { return FPort; }
    const Ref<IAttenteRetourAsynchrone>& Attente() const { return FAttente; }

    // Bounds of every request (tests shorten them).
    static int DelaiInactivite();  // ms without a byte, 30 s by default
    static void SetDelaiInactivite(int ms);
    static qint64 TailleMaxReponse();  // 256 MiB by default
    static void SetTailleMaxReponse(qint64 octets);

private:
    Ref<IAttenteRetourAsynchrone> FAttente;
    quint16 FPort;
    QString FServeur;
};

// Bytes received and total (-1 when unknown) as the answer arrives.
using TypeProgressionHttp = std::function<void(qint64 recus, qint64 total)>;

// Stops a request from outside its wait (the user's "Fermer" under a
// download): the request then raises EAbort, also when cancelled before it
// starts. A request given one waits with the user's input delivered, so
// that the user can reach what cancels it.
class TAnnulationHttp {
public:
    void Annuler();
    bool Annulee() const { return FAnnulee; }

private:
    friend class TRequeteHttp;
    std::function<void()> FInterrompre;  // set while a request waits
    bool FAnnulee = false;
};

class TRequeteHttp {
public:
    TRequeteHttp(const TClientHttp& client, bool https, const QString& chemin, const QString& verbe);

    // Sends the body with the header lines ("Nom: valeur", CR LF between
    // them) and waits for the whole answer; a request is executed once.
    void Executer(const QByteArray& corps, const QString& entetes);
    void SetProgression(TypeProgressionHttp progression) { FProgression = std::move(progression); }
    // Borrowed; outlives the request's execution.
    void SetAnnulation(TAnnulationHttp* annulation) { FAnnulation = annulation; }

    const QByteArray& Reponse() const { return FReponse; }
    // The address the answer came from, after the redirections followed
    // (never from HTTPS down to HTTP).
    const QUrl& UrlFinale() const { return FUrlFinale; }
    // Level 19: the status code as text ("200"); 20: the status text;
    // empty for another level or without an answer.
    QString LireEntete(int niveau) const;

    static constexpr int kNiveauCodeStatut = 19;
    static constexpr int kNiveauTexteStatut = 20;

private:
    const TClientHttp& FClient;
    QUrl FUrl;
    QString FVerbe;
    TypeProgressionHttp FProgression;
    TAnnulationHttp* FAnnulation = nullptr;
    QByteArray FReponse;
    QUrl FUrlFinale;
    int FStatut = 0;
    QString FTexteStatut;
    bool FExecutee = false;
};

struct TypeReponseHttp {
    QString Statut;  // "200"
    QByteArray Corps;
};

// One request to a whole URL, with the Basic authorisation its user and
// password give (after the other header lines).
TypeReponseHttp EnvoyerRequeteHttp(const QString& adresse, const QString& verbe, const QByteArray& corps = {},
                                   const QString& entetes = {}, const TypeProgressionHttp& progression = {},
                                   TAnnulationHttp* annulation = nullptr);
