#include "Communication/Tcp/CommunicationTcp.h"

#include "Communication/Adresses/TextesTransport.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Donnees/NetFormat/FluxEmprunte.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Traces/TraceSimple.h"

void DeclarerTraceTempsTransfertFlux() {
    const QString nom = QStringLiteral("TraceTempsTransfertFlux");
    if (!TListeTracesSimples::Chercher(nom))
        new TTraceSimple(nom, NomFichierTrace(QStringLiteral(".TempsTransfertFlux.traces")), true, 2, false);
}

TCommunicationTcp::TCommunicationTcp(const TServicesTransport& services) : TCommunicationIp(TCP, services) {
    FTimerKeepAlive = Minuteurs().CreerMinuteur([this] { EcheanceKeepAlive(); }, true);
    FTraitement = Minuteurs().CreerMinuteur([this] { TraiterReceptionsPostees(); }, true);
    FNettoyage = Minuteurs().CreerMinuteur([this] { Nettoyer(); }, true);
    FEcriture = Minuteurs().CreerMinuteur([this] { EcrireDifferees(); }, true);
    EnregistrerOrdre(CM_ENVOYER_OrdreReseau, TypeTraitementOrdre::De<&TCommunicationTcp::TraiterOrdreReseauRecu>(this));
    EnregistrerOrdre(CM_REPONDRE_OrdreReseau,
                     TypeTraitementOrdre::De<&TCommunicationTcp::TraiterReponseOrdreReseau>(this));
}

TCommunicationTcp::~TCommunicationTcp() {
    // The links are gone: frames the pool lets go resume none.
    if (FBudget) FBudget->SurReprise = nullptr;
    std::erase(FTransportsADifferer, this);
}

void TCommunicationTcp::SetKeepAlive(bool valeur) {
    FKeepAlive = valeur;
    if (valeur) RelancerKeepAlive();
    else ArreterKeepAlive();
}

void TCommunicationTcp::RelancerKeepAlive() {
    if (!FKeepAlive || !EstActif()) {
        ArreterKeepAlive();
        return;
    }
    // Every send counts from now: the timer, left running, looks at the
    // last one when it falls due, instead of being started again per send.
    FDernierEnvoi = Minuteurs().Horloge().Monotone();
    if (!FTimerKeepAlive->EstActif()) FTimerKeepAlive->Demarrer(kDelaiKeepAlive);
}

void TCommunicationTcp::EcheanceKeepAlive() {
    const qint64 ecoule = Minuteurs().Horloge().Monotone() - FDernierEnvoi;
    if (ecoule < kDelaiKeepAlive) {
        FTimerKeepAlive->Demarrer(kDelaiKeepAlive - ecoule);
        return;
    }
    EnvoyerKeepAlive();
    // Nothing sent (no link yet): tried again after the delay.
    if (!FTimerKeepAlive->EstActif()) RelancerKeepAlive();
}

void TCommunicationTcp::ArreterKeepAlive() { FTimerKeepAlive->Arreter(); }

// ---- Activation

bool TCommunicationTcp::ActiverCommunication() {
    TracerReseau(QStringLiteral("TCommunicationTcp(%x).ActiverCommunication (port local = \"%s\", adresse locale = "
                                "\"%s\") --->"),
                 {IdTrace(), PortLocal, AdresseLocale}, 1);
    const bool actif = TCommunicationIp::ActiverCommunication();
    TracerReseau(QStringLiteral("TCommunicationTcp(%x).ActiverCommunication () <---"), {IdTrace()}, 1);
    return actif;
}

bool TCommunicationTcp::DesactiverCommunication(TypeModeDeconnexionApplicatif mode) {
    TracerReseau(QStringLiteral("TCommunicationTcp(%x).DesactiverCommunication (mode = %d) --->"), {IdTrace(), int(mode)},
                 1);
    const bool inactif = TCommunicationIp::DesactiverCommunication(mode);
    ArreterKeepAlive();
    ModifierVerrouModeExclusif(false, GP_Serveur, 0);
    ModifierModeExclusif(false, GP_Serveur, 0);
    TraitementLong = false;
    TracerReseau(QStringLiteral("TCommunicationTcp(%x).DesactiverCommunication () <---"), {IdTrace()}, 1);
    return inactif;
}

// ---- Exclusive mode, lock and long processing

bool TCommunicationTcp::ChangerSelonGenre(TypeGenreProcess genre, const std::function<bool()>& serveur,
                                          const std::function<bool()>& client, TypeInfosEchange destinationServeur,
                                          TypeInfosEchange destinationClient, TypeInfosEchange& destination) {
    if (genre == GP_Serveur) {
        destination = destinationServeur;
        return serveur();
    }
    if (genre == GP_Client) {
        destination = destinationClient;
        return client();
    }
    return false;
}

bool TCommunicationTcp::ModifierModeExclusif(bool valeur, TypeGenreProcess genre, qint32 ident) {
    TypeInfosEchange destination;
    const bool change = ChangerSelonGenre(
        genre, [&] { return ChangerModeExclusif(valeur); },
        [&] { return ChangerModeExclusifClient(valeur, ident); }, DestinationTousLoguesBasePubliee(ident),
        DestinationUnique(ident), destination);
    if (change) {
        ModeExclusifChange(destination.IdentConnexion, valeur, genre, ValidationModeExclusif, ActionModeExclusif,
                           IdentDemandeurModeExclusif);
        EnvoyerModeExclusifModifie(destination, valeur, genre, ValidationModeExclusif, ActionModeExclusif,
                                   IdentDemandeurModeExclusif);
    }
    return change;
}

bool TCommunicationTcp::ModifierVerrouModeExclusif(bool valeur, TypeGenreProcess genre, qint32 ident) {
    TypeInfosEchange destination;
    const bool change = ChangerSelonGenre(
        genre, [&] { return ChangerVerrouModeExclusif(valeur); },
        [&] { return ChangerVerrouModeExclusifClients(valeur, ident); }, DestinationTousLoguesBasePubliee(ident),
        ident != 0 ? DestinationUnique(ident) : DestinationParDefaut(), destination);
    if (change) {
        VerrouModeExclusifChange(valeur, genre, destination.IdentConnexion);
        EnvoyerVerrouModeExclusifModifie(destination, valeur, genre);
    }
    return change;
}

bool TCommunicationTcp::ModifierTraitementLong(bool valeur, TypeGenreProcess genre, qint32 ident) {
    TypeInfosEchange destination;
    const bool change = ChangerSelonGenre(
        genre, [&] { return ChangerTraitementLong(valeur); },
        [&] { return ChangerTraitementLongClient(valeur, ident); }, DestinationTousLogues(ident),
        ident != 0 ? DestinationUnique(ident) : DestinationParDefaut(), destination);
    if (change) {
        TraitementLongChange(valeur, genre, destination.IdentConnexion);
        EnvoyerTraitementLongModifie(destination, valeur, genre);
    }
    return change;
}

void TCommunicationTcp::ModeExclusifChange(qint32 ident, bool valeur, TypeGenreProcess genre, bool validation,
                                           TypeActionExclusive action, qint32 demandeur) {
    if (SurChangementModeExclusif) SurChangementModeExclusif(*this, valeur, genre, ident, validation, action, demandeur);
}

void TCommunicationTcp::VerrouModeExclusifChange(bool valeur, TypeGenreProcess genre, qint32 ident) {
    if (SurChangementVerrouModeExclusif) SurChangementVerrouModeExclusif(*this, valeur, genre, ident);
}

void TCommunicationTcp::TraitementLongChange(bool valeur, TypeGenreProcess genre, qint32 ident) {
    if (SurChangementTraitementLongEnCours) SurChangementTraitementLongEnCours(*this, valeur, genre, ident);
}

// ---- Senders

void TCommunicationTcp::EnvoyerMessageReseau(const TypeInfosEchange& destination, const QByteArray& message) {
    EnvoyerOrdre(destination, CM_ENVOYER_MESSAGE, message);
}

void TCommunicationTcp::EnvoyerReponseOrdreUtil(qint32 ident, quint8 code, quint32 valeur) {
    TypeCorpsRepondreOrdreUtil corps;
    corps.Code = code;
    corps.Valeur = valeur;
    EnvoyerOrdre(DestinationUnique(ident), CM_REPONDRE_ORDRE_UTIL, corps.Ecrire());
}

// ---- Writing

void TCommunicationTcp::EnvoyerSurSocket(TConnexionTcp& connexion, QByteArrayView trame, qint32 tour) {
    if (AttendreTourFlux(connexion, trame, tour)) return;
    // Gathered up to one pass's worth per link: a pass never holds a link
    // back by what it gathers (SeuilLecture).
    if (FPassesEnCours > 0 && trame.size() < TBufferDynamique::kTaillePasseEcriture &&
        connexion.Emission->GetSize() < kOctetsParPasse && !connexion.Coupee && connexion.Socket) {
        DiffererEcriture(connexion, trame);
    } else if (!connexion.Coupee && connexion.Socket) {
        ISocketTcp& socket = *connexion.Socket;
        const Ref<TBufferDynamique> file = connexion.Emission;
        bool echec = false;
        if (!file->EstVide()) {
            TSocketTampon tampon(socket);
            echec = !file->EcrireSocket(tampon);
        }
        qint64 ecrits = 0;
        // Directly, in pieces, only behind an empty queue: bytes keep their
        // order. Every piece but the last tells that more follows.
        while (!echec && file->EstVide() && ecrits < trame.size() && socket.EstConnecte()) {
            const qint64 piece = qMin<qint64>(TBufferDynamique::kTaillePasseEcriture, trame.size() - ecrits);
            const qint64 pris = ecrits + piece < trame.size() ? socket.EnvoyerAvantSuite(trame.data() + ecrits, piece)
                                                              : socket.Envoyer(trame.data() + ecrits, piece);
            if (pris < 0) {
                echec = true;
                break;
            }
            ecrits += pris;
            if (pris < piece) break;
        }
        if ((ecrits > 0 || !file->EstVide()) && ecrits < trame.size() && (echec || !socket.EstConnecte())) {
            // The peer's stream may hold a cut frame: nothing after it can be read.
            CouperConnexion(connexion, MDA_Aucun);
        } else if (ecrits < trame.size() && socket.EstConnecte()) {
            MettreEnFile(connexion, trame.sliced(ecrits));
        }
        CompterOctets(connexion);
    }
    RelancerKeepAlive();
}

void TCommunicationTcp::MettreEnFile(TConnexionTcp& connexion, QByteArrayView octets) {
    connexion.Emission->Put(octets);
    // The link's own cap is looked up only past the common one.
    const qint64 nonEnvoyes = OctetsNonEnvoyes(connexion);
    if (nonEnvoyes <= OctetsNonEnvoyesMax) return;
    if (nonEnvoyes > PlafondsLien(connexion).OctetsNonEnvoyes) CouperConnexion(connexion, MDA_Aucun);
}

bool TCommunicationTcp::EcrireFile(TConnexionTcp& connexion) {
    TSocketTampon tampon(*connexion.Socket);
    if (!connexion.Emission->EcrireSocket(tampon)) {
        // The peer's stream may hold a cut frame: nothing after it can be read.
        CouperConnexion(connexion, MDA_Aucun);
        return false;
    }
    if (connexion.FermerApresEnvoi && connexion.Emission->EstVide()) connexion.Socket->Fermer();
    return true;
}

void TCommunicationTcp::EcrireFileAttente(TConnexionTcp& connexion) {
    if (!connexion.Socket) return;
    if (EcrireFile(connexion) && !connexion.FermerApresEnvoi && !Retenue(connexion) &&
        (connexion.Socket->OctetsEnAttente() > 0 || !connexion.Reception->EstVide())) {
        // Held back while the peer did not read: what waits is taken up again.
        LireSocket(connexion);
    }
    CompterOctets(connexion);
    RelancerKeepAlive();
}

void TCommunicationTcp::FermerApresEnvoi(TConnexionTcp& connexion) {
    if (!connexion.Socket || connexion.FermerApresEnvoi) return;
    connexion.FermerApresEnvoi = true;
    if (OctetsNonEnvoyes(connexion) > 0) {
        // The socket's close waits for its own unsent bytes without limit:
        // a peer that does not read is abandoned after the delay.
        const qint32 cle = connexion.Cle;
        connexion.DelaiFermeture = RoueLiens().CreerMinuteur(
            [this, cle] {
                if (TConnexionTcp* c = Connexion(cle); c && c->Socket) c->Socket->Abandonner();
            },
            true);
        connexion.DelaiFermeture->Demarrer(kDelaiFermeture);
    }
    if (connexion.Emission->EstVide()) connexion.Socket->Fermer();
}

void TCommunicationTcp::LibererPlusTard(std::unique_ptr<ISocketTcp> socket) {
    if (!socket) return;
    socket->DefinirEvenements({});
    FSocketsALiberer.push_back(std::move(socket));
    FNettoyage->Demarrer(0);
}

void TCommunicationTcp::Nettoyer() { FSocketsALiberer.clear(); }

TRoueMinuteurs& TCommunicationTcp::RoueLiens() {
    if (!FRoueLiens) FRoueLiens = std::make_unique<TRoueMinuteurs>(Minuteurs());
    return *FRoueLiens;
}

bool TCommunicationTcp::AEcrire(const TConnexionTcp& connexion) {
    return connexion.Socket && connexion.Socket->EstConnecte() && OctetsNonEnvoyes(connexion) > 0;
}

// ---- Reading

bool TCommunicationTcp::ContexteLien(const TConnexionTcp& connexion, TypeContexteReception& contexte) {
    contexte.Cle = connexion.Cle;
    return ActualiserContexte(contexte);
}

void TCommunicationTcp::LireSocket(TConnexionTcp& connexion) {
    if (connexion.Coupee || !connexion.Socket) return;
    TypeContexteReception contexte;
    if (!ContexteLien(connexion, contexte) || !AccepterPair(connexion, contexte)) return;
    // Resumed by EcrireFileAttente once the peer has read enough, or by
    // LibererOrdresEnVol.
    if (Retenue(connexion)) return;
    // Past one frame of the largest body the peer may send now, bytes wait in
    // the socket (which then stops taking them from the peer) until the
    // processing has consumed what is queued. A pass already posted with
    // its share queued reads on when it ends (VerifierReception).
    const qint64 file = connexion.Reception->GetSize();
    if (file <= LimiteReception(contexte) && !(connexion.TraitementPoste && file >= kOctetsParPasse)) {
        // Within what the budget leaves; at none, the socket stops reading
        // (the queue is processed already) until the budget resumes the link.
        const qint64 permis =
            FBudget ? FBudget->LecturePermise(connexion.Cle) : std::numeric_limits<qint64>::max();
        if (permis == 0) {
            connexion.SuspendueParBudget = true;
            connexion.Socket->SuspendreLecture(true);
            return;
        }
        TSocketTampon tampon(*connexion.Socket, qMin(permis, kOctetsParPasse));
        connexion.Reception->LireSocket(tampon);
        CompterOctets(connexion);
    }
    PosterTraitement(connexion);
}

void TCommunicationTcp::ActiverBudget(qint64 borne) {
    FBudget = std::make_unique<TBudgetMemoire>(borne);
    // Resumed from the event loop: the pass reads what waits in the socket.
    FBudget->SurReprise = [this](qint32 cle) {
        TConnexionTcp* connexion = Connexion(cle);
        if (!connexion) return;
        if (connexion->SuspendueParBudget && connexion->Socket) connexion->Socket->SuspendreLecture(false);
        connexion->SuspendueParBudget = false;
        PosterTraitement(*connexion);
    };
}

void TCommunicationTcp::CompterOctets(const TConnexionTcp& connexion) {
    if (FBudget) FBudget->Actualiser(connexion.Cle, connexion.Reception->GetSize() + OctetsNonEnvoyes(connexion));
}

qint64 TCommunicationTcp::OctetsNonEnvoyes(const TConnexionTcp& connexion) {
    return connexion.Emission->GetSize() + (connexion.Socket ? connexion.Socket->OctetsNonEcrits() : 0);
}

bool TCommunicationTcp::Retenue(const TConnexionTcp& connexion) {
    // The link's own cap is looked up only past the common one.
    return OctetsNonEnvoyes(connexion) > SeuilLecture ||
           (connexion.OrdresEnVol >= OrdresEnVolMax && connexion.OrdresEnVol >= PlafondsLien(connexion).OrdresEnVol) ||
           (FBudget && !FBudget->TraitementPermis(connexion.Cle));
}

void TCommunicationTcp::CompterOrdreEnVol(const TypeContexteReception& contexte, bool attendReponse) {
    if (OrdresEnVolMax == std::numeric_limits<qint32>::max()) return;
    TConnexionTcp* connexion = Connexion(contexte.Cle);
    if (!connexion || !attendReponse) return;
    ++connexion->OrdresEnVol;
    if (!connexion->DelaiOrdresEnVol) {
        const qint32 cle = connexion->Cle;
        connexion->DelaiOrdresEnVol = RoueLiens().CreerMinuteur(
            [this, cle] {
                if (TConnexionTcp* c = Connexion(cle)) LibererOrdresEnVol(*c, c->OrdresEnVol);
            },
            true);
    }
    connexion->DelaiOrdresEnVol->Demarrer(kDelaiOrdresEnVol);
}

void TCommunicationTcp::LibererOrdresEnVol(TConnexionTcp& connexion, qint32 nombre) {
    if (connexion.OrdresEnVol <= 0) return;
    const bool retenue = Retenue(connexion);
    connexion.OrdresEnVol = qMax(0, connexion.OrdresEnVol - nombre);
    if (connexion.OrdresEnVol == 0 && connexion.DelaiOrdresEnVol) connexion.DelaiOrdresEnVol->Arreter();
    // Its next frames wait in our queue or in the socket: taken up from the
    // event loop, since we may be inside the processing of that queue.
    if (retenue && !Retenue(connexion)) PosterTraitement(connexion);
}

qint64 TCommunicationTcp::LimiteReception(const TypeContexteReception& contexte) {
    return qint64(TCodecTrames::LongueurMaxTrame(contexte.TailleMaxCorps)) + kTailleEnteteTrame;
}

void TCommunicationTcp::PosterTraitement(TConnexionTcp& connexion) {
    if (connexion.TraitementPoste) return;
    connexion.TraitementPoste = true;
    FReceptionsPostees.push_back(connexion.Cle);
    if (!FTraitement->EstActif()) FTraitement->Demarrer(0);
}

void TCommunicationTcp::TraiterReceptionsPostees() {
    std::vector<qint32> cles;
    cles.swap(FReceptionsPostees);
    // What the handlers write meanwhile leaves when the outermost pass ends
    // (EcrituresDifferees.cpp); on an exception, from the event loop.
    ++FPassesEnCours;
    try {
        for (const qint32 cle : cles) TraiterReception(cle);
    } catch (...) {
        --FPassesEnCours;
        throw;
    }
    // The list keeps its room for the next turn unless a pass was posted meanwhile.
    if (FReceptionsPostees.empty()) {
        cles.clear();
        FReceptionsPostees.swap(cles);
    }
    FinirPasse();
}

void TCommunicationTcp::TraiterReception(qint32 cle) {
    TConnexionTcp* connexion = Connexion(cle);
    if (!connexion) return;
    connexion->TraitementPoste = false;
    if (connexion->Coupee || Retenue(*connexion)) return;
    // The pass's context: filled by the codec before each frame, handed to
    // every handler (a nested pass, in a handler's wait, has its own).
    TypeContexteReception contexte;
    contexte.Cle = cle;
    const Ref<TBufferDynamique> file = connexion->Reception;
    QString classe;
    QString message;
    try {
        const bool interrompu = Codec().TraiterDonneesRecues(*file, contexte);
        VerifierReception(contexte, interrompu);
        return;
    } catch (const Exception& e) {
        classe = e.ClassName();
        message = e.Message();
    } catch (const std::bad_alloc&) {
        classe = QStringLiteral("EOutOfMemory");
    } catch (const std::exception& e) {
        classe = QStringLiteral("Exception");
        message = QString::fromUtf8(e.what());
    }
    if (TConnexionTcp* encore = Connexion(cle)) GestionExceptionErreurCommunication(*encore, classe, message);
}

void TCommunicationTcp::VerifierReception(TypeContexteReception& contexte, bool interrompu) {
    // The handlers may have changed the link's state, or cut it.
    TConnexionTcp* connexion = Connexion(contexte.Cle);
    if (connexion) CompterOctets(*connexion);
    if (!connexion || connexion->Coupee || !connexion->Socket || !ActualiserContexte(contexte)) return;
    // What the handlers left unprocessed (they answered false) never exceeds
    // one frame: a peer piling frames up is cut. Frames held back while the
    // link waits for its peer to read or for replies are not: nothing more
    // is read meanwhile, so they stay within one read.
    const qint64 restants = connexion->Reception->GetSize();
    if (restants > LimiteReception(contexte) && !Retenue(*connexion)) {
        SignalerEchangeMalforme(contexte, Format(CommunicationTcp_RS_FileReceptionPleine_D.Texte(), {restants}));
        CouperConnexion(*connexion, MDA_Aucun);
        return;
    }
    // A handler's false ends this pass only. The frames after it may be all
    // the peer sends for a while (on an intermediary's link, the next
    // client's request right behind another's disconnection): they get a
    // pass of their own rather than wait for bytes that may never come. A
    // link that is closing is left as it is.
    if (interrompu && restants > 0 && !connexion->FermerApresEnvoi && connexion->Socket->EstConnecte())
        PosterTraitement(*connexion);
    if (connexion->Socket->OctetsEnAttente() > 0) LireSocket(*connexion);
}

void TCommunicationTcp::GestionExceptionErreurCommunication(TConnexionTcp& connexion, const QString&, const QString&) {
    CouperConnexion(connexion, MDA_Aucun);
}

// ---- Socket events

void TCommunicationTcp::LierEvenements(TConnexionTcp& connexion) {
    const qint32 cle = connexion.Cle;
    // The link may be gone when an event arrives. An exception stops at the
    // socket's call (ExecuterDepuisBoucle), which journals it.
    auto lier = [this, cle](void (TCommunicationTcp::*action)(TConnexionTcp&)) {
        return [this, cle, action] {
            if (TConnexionTcp* c = Connexion(cle)) (this->*action)(*c);
        };
    };
    TEvenementsSocket evenements;
    evenements.Connecte = lier(&TCommunicationTcp::ConnexionSocket);
    evenements.Lisible = lier(&TCommunicationTcp::LireSocket);
    evenements.Ecrivable = lier(&TCommunicationTcp::EcrireFileAttente);
    evenements.Ferme = lier(&TCommunicationTcp::DeconnexionSocket);
    evenements.Erreur = [this, cle](TypeErreurSocket type, qint32 code) {
        if (TConnexionTcp* c = Connexion(cle)) TraiterErreurSocket(*c, type, code);
    };
    connexion.Socket->DefinirEvenements(std::move(evenements));
}

void TCommunicationTcp::TraiterErreurSocket(TConnexionTcp& connexion, TypeErreurSocket type, qint32 code) {
    if (!SocketsCrees) return;
    FCodeErreur = code;
    FErreurEvenement = type;
    if (SurErreurSocket) {
        SurErreurSocket(*this, *connexion.Socket, type, code);
        return;
    }
    FCodeErreur = 0;
    if (type != TypeErreurSocket::Envoi && connexion.Socket && connexion.Socket->EstConnecte())
        connexion.Socket->Fermer();
    SignalerErreurSocket(connexion, type, code);
}

QString TCommunicationTcp::TexteErreur(TypeErreurSocket type) {
    switch (type) {
    case TypeErreurSocket::Generale:
        return Type_CommIp_RS_ErreurGenerale.Texte();
    case TypeErreurSocket::Envoi:
        return Type_CommIp_RS_ErreurEnvoi.Texte();
    case TypeErreurSocket::Lecture:
        return Type_CommIp_RS_ErreurLecture.Texte();
    case TypeErreurSocket::Connexion:
        return Type_CommIp_RS_ErreurConnexion.Texte();
    case TypeErreurSocket::Deconnexion:
        return Type_CommIp_RS_ErreurFermetureConnexion.Texte();
    case TypeErreurSocket::Acceptation:
        return Type_CommIp_RS_ErreurAcceptationConnexion.Texte();
    case TypeErreurSocket::Inconnue:
        break;
    }
    return Type_CommIp_RS_ErreurInconnue.Texte();
}

// ---- Handlers

// Only the head is read: nothing is built from a stranger's bytes. No
// object has an empty class name.
std::optional<bool> TCommunicationTcp::AttendReponse(QByteArrayView ordre) {
    try {
        const Possede<TBinaryFormatter> lecture = FormatterSurOctetsRecus(ordre);
        QString classe;
        bool synchrone = false;
        if (lecture->ReadString(classe) >= 0 && !classe.isEmpty() && lecture->ReadBoolean(synchrone) >= 0)
            return synchrone;
    } catch (const Exception&) {
    }
    return std::nullopt;
}

bool TCommunicationTcp::TraiterOrdreReseauRecu(const TypeContexteReception& contexte, const TypeInfosEchange& infos,
                                               quint32, QByteArrayView corps) {
    TypeCorpsEnvoyerOrdreReseau requete = TypeCorpsEnvoyerOrdreReseau::Lire(corps);
    requete.Destination = infos;
    // Counted before it is handled: a reply given at once frees it at once.
    CompterOrdreEnVol(contexte, AttendReponse(requete.Ordre).value_or(false));
    if (OrdreReseauAutorise(contexte, requete)) {
        if (SurOrdreReseau) SurOrdreReseau(*this, contexte.AdresseDistant, requete);
    } else {
        TracerReseau(QStringLiteral("TCommunicationTcp(%x/#%d) : ordre réseau %s non autorisé"),
                     {IdTrace(), infos.IdentConnexion, requete.NomClasse}, 2);
        RefuserOrdreReseau(infos, requete.Ordre);
    }
    // The link's next frames wait while it is held.
    const TConnexionTcp* lien = Connexion(contexte.Cle);
    return !lien || !Retenue(*lien);
}

bool TCommunicationTcp::TraiterReponseOrdreReseau(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                  QByteArrayView corps) {
    const TypeCorpsRepondreOrdreReseau reponse = TypeCorpsRepondreOrdreReseau::Lire(corps);
    if (SurReponseOrdreReseau) SurReponseOrdreReseau(infos, reponse.NomClasse, reponse.Ordre);
    return true;
}

bool TCommunicationTcp::TraiterDeconnexion(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                           QByteArrayView corps) {
    const TypeCorpsDeconnexion deconnexion = TypeCorpsDeconnexion::Lire(corps);
    if (OnDeconnexionApplicatif) OnDeconnexionApplicatif(*this, infos.IdentConnexion, deconnexion.Cause, deconnexion.FinBlacklistage);
    return false;
}
