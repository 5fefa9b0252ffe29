#pragma once
// Transports over fake sockets and manual timers, and a peer that writes the
// frames a remote program would send and reads back what was written to it.

#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Communication/Tcp/CommunicationTcpClient.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Services/SansEcran.h"
#include "Plateforme/Reseau/SocketsEssai.h"

#include "Communication/ControleAcces/JournauxEssai.h"
#include "Communication/Trames/HoteEssai.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

inline sockaddr_in AdresseEssai(quint8 dernier, quint16 port = 50000) {
    return AdresseSocket((192u << 24) | (168u << 16) | (1u << 8) | dernier, port);
}

// The remote end of a link: encodes what it sends, decodes what it was sent.
class TPairEssai {
public:
    TPairEssai() {
        for (const TypeDefinitionOrdre& ordre : DefinitionsOrdres()) FCodec.EnregistrerOrdre(ordre.OrdreID, FHote.Traitement());
    }
    QByteArray Trame(qint32 ident, quint32 ordreId, const QByteArray& corps = {}, TypeGenreEchange genre = GE_Unique) {
        return FCodec.EncoderTrame({ident, genre}, ordreId, corps).toByteArray();
    }
    // The messages in the bytes a socket was given (each read once).
    QList<TypeMessageTraite> Lire(TSocketEssai& socket) {
        TBufferDynamique& tampon = FTampons[socket.Numero];
        tampon.Put(socket.Ecrits.mid(FLus[socket.Numero]));
        FLus[socket.Numero] = socket.Ecrits.size();
        QList<TypeMessageTraite> messages;
        TypeContexteReception contexte;
        TypeMessageRecu message;
        while (FCodec.DecoderTrame(tampon, contexte, FHote.FReception, message))
            messages.append({message.InfosEchange, message.OrdreId, message.Corps.toByteArray()});
        return messages;
    }
    QList<quint32> Ordres(TSocketEssai& socket) {
        QList<quint32> ordres;
        for (const TypeMessageTraite& m : Lire(socket)) ordres.append(m.OrdreId);
        return ordres;
    }

private:
    THoteEssai FHote;
    TCodecTrames FCodec{FHote};
    // By socket number: a socket freed may leave its address to a new one.
    std::map<quint64, TBufferDynamique> FTampons;
    std::map<quint64, qsizetype> FLus;
};

struct EssaiTransport : ::testing::Test {
    // Large frames' codec work runs at once, its delivery on the timers.
    EssaiTransport() { TCommunicationTcp::TravailleursCodec = 0; }
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    TFabriqueSocketsEssai Sockets;
    TServicesTransport Services{&Sockets, &Minuteurs};
    TJournauxEnregistres Journaux;
    TPairEssai Pair;

    // Runs what the event loop would: posted work, then the closes it caused.
    void Executer() {
        do {
            Minuteurs.Executer();
        } while (Sockets.Livrer());
    }
    const QStringList& Evenements() const { return Journaux.Journaux->Evenements; }
};

// A server listening on a fake port, with the black-listing set as at level 3.
struct EssaiServeur : EssaiTransport {
    TClassBlackListageClientServeur BlackListage{Horloge};
    Possede<TCommunicationTcpServeur> Serveur{Creer<TCommunicationTcpServeur>(Services)};

    void SetUp() override {
        using S = TClassBlackListageClientServeur;
        BlackListage.SetLimiteBlackListage(S::SlotAdresse, 300);
        BlackListage.SetLimiteBlackListage(S::SlotMachine, 300);
        BlackListage.DeclarerEvenement(QStringLiteral("Connexion"), false, true, 1, 0);
        BlackListage.DeclarerEvenement(QStringLiteral("IdentificationMachine"), true, false, 1, 0);
        BlackListage.DeclarerEvenement(QStringLiteral("EchangeDonnées"), true, true, 100, 0);
        Serveur->BlackListage = &BlackListage;
        ASSERT_TRUE(Serveur->Activer());
    }
    void TearDown() override {
        Serveur.reset();
        Executer();
    }

    TSocketEssai* Accepter(quint8 dernier) {
        TSocketEssai* socket = Sockets.DernierServeur()->Accepter(AdresseEssai(dernier));
        Executer();
        return socket;
    }
    void Envoyer(TSocketEssai& socket, qint32 ident, quint32 ordreId, const QByteArray& corps = {},
                 TypeGenreEchange genre = GE_Unique) {
        // Closes it causes wait for Executer: the socket can still be read.
        socket.Arriver(Pair.Trame(ident, ordreId, corps, genre));
        Minuteurs.Executer();
    }
    TypeClientIP Client(qint32 ident) {
        quint32 numero = 0;
        TypeClientIP client;
        Serveur->LireClient(ident, numero, client);
        return client;
    }
    // Logs a record in as the components would, with a kind of program.
    void Loguer(qint32 ident, TypeGenreProcess genre, TypeGenreBaseDemandee base = GBD_BasePubliee) {
        quint32 numero = 0;
        TypeClientIP client;
        ASSERT_TRUE(Serveur->LireClient(ident, numero, client));
        client.Statut = AutoriseModif;
        client.GenreClient = genre;
        client.GenreBaseDemandee = base;
        Serveur->EcrireClient(numero, client, false);
    }
    quint32 Points(quint8 dernier) {
        for (quint32 numero : BlackListage.TableIP().ListeNumeros()) {
            const TypeBlackListageCSIP& r = BlackListage.TableIP().Donnees(numero);
            if (r.IP_4 == dernier && r.IdentifiantMachine.isEmpty()) return r.PointBlackList;
        }
        return 0;
    }
};
