#pragma once
// What the connected-users tests share: a server component whose tables the
// test fills and whose disconnections it observes, read through the relay's
// door, peers built by their
// fields, and the message boxes answered as told.

#include "RelaisIhm/UtilisateursConnectes/ActionUtilisateursConnectesServeur.h"

#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Services/BoitesMessage.h"
#include "Objets/Services/SansEcran.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

// Records each disconnection; SurDeconnexion runs after it (a refill, say).
class TServeurUtilisateursEssai : public THvServeur {
public:
    std::vector<qint32> Deconnectes;  // (QList compares empty lists through memcmp of a null pointer)
    std::function<void(qint32 ident)> SurDeconnexion;

    void DeconnecterClient(qint32 ident, TypeModeDeconnexionApplicatif cause) override {
        EXPECT_EQ(cause, MDA_DeconnexionParAdministrateur);
        Deconnectes.push_back(ident);
        if (SurDeconnexion) SurDeconnexion(ident);
    }
    void Notifier(TypeEvenementServeur evenement) { NotifierEvenementServeur(evenement, nullptr); }
};

// Answers every box as told, and keeps the texts asked.
class TReponsesUtilisateursEssai : public TServicesInterfaceUtilisateurSansEcran {
public:
    qint32 Reponse = kReponseOui;
    QStringList Questions;
    // Runs while the question waits (the panel freed, say).
    std::function<void()> PendantQuestion;

    qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 typeMessage, quint32 boutons) override {
        TServicesInterfaceUtilisateurSansEcran::AfficherMessage(texte, titre, typeMessage, boutons);
        EXPECT_EQ(typeMessage, quint32(BM_Confirmation));
        EXPECT_EQ(boutons, quint32(kBoutonOui | kBoutonNon));
        Questions << texte;
        if (PendantQuestion) PendantQuestion();
        return Reponse;
    }
};

// A peer by the fields the list shows, set one by one:
// TPairUtilisateursEssai(3).Genre(GP_Razide).Host("relais"). A logged user of the
// address 10.0.0.<ident>:<50000 + ident> unless told otherwise.
class TPairUtilisateursEssai {
public:
    explicit TPairUtilisateursEssai(qint32 ident) : FIdent(ident), FParent(ident) {}

    TPairUtilisateursEssai& Parent(qint32 parent) { return FParent = parent, *this; }
    TPairUtilisateursEssai& Genre(TypeGenreProcess genre) { return FGenre = genre, *this; }
    // A present client, not logged in.
    TPairUtilisateursEssai& Present() { return FProto = UDP, FStatut = NonAutorise, *this; }
    TPairUtilisateursEssai& Identite(const QString& identite) { return FIdentite = identite, *this; }
    TPairUtilisateursEssai& Host(const QString& host) { return FHost = host, *this; }
    TPairUtilisateursEssai& Envoi(qint32 taille, qint32 recu) { return FTaille = taille, FRecu = recu, *this; }
    TPairUtilisateursEssai& Verrouille() { return FVerrouille = true, *this; }

    TypeDefinitionProtocole Proto() const { return FProto; }
    TypeClientIP Client() const {
        TypeAdresseSocket adresse;
        adresse.Famille = 2;
        const quint16 port = quint16(50000 + FIdent);
        adresse.Port[0] = quint8(port >> 8);
        adresse.Port[1] = quint8(port);
        adresse.Adresse[0] = 10;
        adresse.Adresse[3] = quint8(FIdent);
        TypeClientIP client = NouveauClientIP(FIdent, FParent, adresse, TDateTime(41000.5));
        client.GenreClient = FGenre;
        client.Proto = FProto;
        client.Statut = FStatut;
        client.StrIdentiteClient = FIdentite;
        client.Host = FHost;
        client.ModeExclusifVerrouille = FVerrouille;
        const QByteArray fichier = EncoderEnregistrement(TypeInfosFichierEmis{FTaille, FRecu});
        std::memcpy(client.InfosEmissionFichier, fichier.constData(), sizeof client.InfosEmissionFichier);
        return client;
    }

private:
    qint32 FIdent, FParent;
    TypeGenreProcess FGenre = GP_Client;
    TypeDefinitionProtocole FProto = TCP;
    TypeStatutConnection FStatut = AutoriseModif;
    QString FIdentite = QStringLiteral("DUPONT");
    QString FHost;
    qint32 FTaille = 0, FRecu = 0;
    bool FVerrouille = false;
};

struct EssaiUtilisateursConnectes : ::testing::Test {
    Possede<TServeurUtilisateursEssai> Serveur{Creer<TServeurUtilisateursEssai>()};
    Possede<TVueServeurRazide> Vue{Creer<TVueServeurRazide>(Ref<IServeur>(Serveur.get()))};
    Ref<TReponsesUtilisateursEssai> Reponses = CreerRef<TReponsesUtilisateursEssai>();
    const TServiceEnPlace ReponsesEnPlace{IServicesInterfaceUtilisateur::IID, Reponses.get()};

    Ref<IVueServeurRazide> VueRef() { return Ref<IVueServeurRazide>(Vue.get()); }
    void Ajouter(const TPairUtilisateursEssai& pair) {
        if (pair.Proto() == UDP)
            Serveur->GetClientsPresents().Creer(pair.Client());
        else
            Serveur->GetClientsConnectes().Creer(pair.Client());
    }
    void Retirer(qint32 ident) {
        TXiClientConnecte& connectes = Serveur->GetClientsConnectes();
        connectes.Supprimer(connectes.NumeroDepuisIdent(ident));
    }
};
