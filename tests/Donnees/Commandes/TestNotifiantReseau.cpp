/*
 * Tests how TNetNotifiantReseau groups modification commands into notifications sent
 * asynchronously to the client registered under kIdentInterlocuteurNotifications. The fixture
 * registers that client with a sender that records each send and moves a manual clock 5 ms. Lire
 * reads each recorded request back through a context holding Fiches and reduces it to "N:" with a
 * notification's values, or "C:" for a lone command. The cases cover batching by threshold and
 * batch size, treatments that gather several calls, limits on the settings, timing traces, and
 * sends that go nowhere or fail.
 */
#include "Donnees/Commandes/NotifiantReseau.h"

#include "Donnees/Commandes/CommandesEssai.h"
#include "Donnees/Interlocuteurs/FauxCommuniquant.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteursEssai.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Ordres/CommandeReseauComposee.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Traces/TraceSimple.h"
#include "ServiceEnPlace.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using essai_ordres::TGestionnaireEssai;
using namespace essai_commandes;
using essai_ordres::TEnvoi;
using essai_ordres::TFauxCommuniquant;

namespace {

// A sender whose asynchronous sends take 5 ms of the clock.
class TCommuniquantLent : public TFauxCommuniquant {
public:
    explicit TCommuniquantLent(THorlogeManuelle& horloge) : FHorloge(horloge) {}
    Ref<IResultat> EnvoyerOrdreReseauAsynchrone(TypeTransport transport, TypeInfosEchange destination,
                                                TOrdreReseau& ordre, qint32 autorisationsSpeciales) override {
        // The clock moves before the send, so each send counts 5 ms in the notifier's timing.
        FHorloge.Avancer(5);
        return TFauxCommuniquant::EnvoyerOrdreReseauAsynchrone(transport, destination, ordre, autorisationsSpeciales);
    }

private:
    THorlogeManuelle& FHorloge;
};

// A sender whose asynchronous sends fail.
class TCommuniquantEnPanne : public TFauxCommuniquant {
public:
    Ref<IResultat> EnvoyerOrdreReseauAsynchrone(TypeTransport, TypeInfosEchange, TOrdreReseau&, qint32) override {
        // Every asynchronous send throws, so the test can check what the notifier does when
        // sending fails.
        throw Exception(QStringLiteral("lien rompu"));
    }
};

class NotifiantReseau : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DeclarerCommandesEssai(); }

    void SetUp() override {
        Contexte->Ajouter(*Fiches);
        // The client's connection is 42, which Lire checks on every send.
        Gestionnaire->Ajouter({TNetNotifiantReseau::kIdentInterlocuteurNotifications},
                              CreerInterlocuteurClientUnique(1, Communiquant, TypeTransport::Tcp, 42));
    }

    // A notifier on the test clock, which each send moves 5 ms.
    Possede<TNetNotifiantReseau> Notifiant(qint32 seuil, qint32 nbNotifications) {
        // 77 is the special-authorisation value that every send must carry, as Lire checks.
        return Possede<TNetNotifiantReseau>(new TNetNotifiantReseau(seuil, nbNotifications, 77, Horloge));
    }

    // Commands on Fiches numbered from `premiere` to `derniere`.
    std::vector<Possede<TCommandeReseau>> Commandes(qint32 premiere, qint32 derniere) {
        std::vector<Possede<TCommandeReseau>> commandes;
        // Both ends are included, and each command's value is its number, so the order of the
        // commands can be read back.
        for (qint32 i = premiere; i <= derniere; ++i)
            commandes.emplace_back(Creer<TCommandeEssaiValeur>(Fiches.get(), i));
        return commandes;
    }

    // What a client reads of a send: "N:1,2,3" for a notification and the
    // values of its commands in order, "C:4" for a command alone.
    QString Lire(const TEnvoi& envoi) {
        EXPECT_FALSE(envoi.Synchrone);
        EXPECT_EQ(envoi.AutorisationsSpeciales, 77);
        // Copied out first because EXPECT_EQ takes its arguments by reference, which a packed
        // field cannot bind.
        const qint32 destination = envoi.Destination.IdentConnexion;  // a packed field
        EXPECT_EQ(destination, 42);
        auto formatter = NouveauFormatter(envoi.Requete);
        formatter->SetContexte(Contexte.get());
        const Possede<TObject> lu = formatter->ReadObject(TFSModeRequete::Instance());
        // The request must be read to its last byte.
        EXPECT_EQ(formatter->GetStream()->Position(), envoi.Requete.size());
        if (auto* commande = dynamic_cast<TCommandeEssaiValeur*>(lu.get())) {
            EXPECT_EQ(commande->GetNetDonnee(), static_cast<INetDonneeCommandee*>(Fiches.get()));
            return QStringLiteral("C:%1").arg(commande->Valeur);
        }
        auto* notification = dynamic_cast<TNotificationsReseau*>(lu.get());
        // Anything that is neither a lone command nor a notification reads as "?", which no case
        // expects.
        if (!notification) return QStringLiteral("?");
        QStringList valeurs;
        for (qint32 i = 0; i < notification->Nombre(); ++i) {
            auto& commande = dynamic_cast<TCommandeEssaiValeur&>(notification->Commande(i));
            EXPECT_EQ(commande.GetNetDonnee(), static_cast<INetDonneeCommandee*>(Fiches.get()));
            valeurs << QString::number(commande.Valeur);
        }
        return QStringLiteral("N:") + valeurs.join(u',');
    }

    QStringList Envois() {
        QStringList envois;
        for (const TEnvoi& envoi : Communiquant->Envois) envois << Lire(envoi);
        return envois;
    }

    THorlogeManuelle Horloge;
    const Possede<TNetDonneeEssai> Fiches{Creer<TNetDonneeEssai>(QStringLiteral("Fiches"))};
    const Ref<TContexteEssai> Contexte = CreerRef<TContexteEssai>();
    const Ref<TFauxCommuniquant> Communiquant = CreerRef<TCommuniquantLent>(Horloge);
    const Ref<TGestionnaireEssai> Gestionnaire = CreerRef<TGestionnaireEssai>();
    const TServiceEnPlace GestionnaireEnPlace{IGestionnaireInterlocuteurs::IID, Gestionnaire.get()};
};

struct TCasLots {
    const char* Nom;
    qint32 Seuil;
    qint32 NbNotifications;
    bool EnTraitement;
    qint32 Nombre;                 // commands 1 to Nombre, in one call
    QStringList EnvoisAvantFin;    // before the end of the treatment
    qint32 EnAttenteAvantFin;
    QStringList EnvoisAlaFin;      // after it (or after the call, outside one)
};

TEST_F(NotifiantReseau, LesCommandesPartentParLotsQueLesClientsRelisentDansLOrdre) {
    // In the second case, with threshold 10 and batch 4, the eleventh command queued sends the
    // five oldest as one notification and leaves six, which go at the end of the treatment.
    const TCasLots cas[] = {
        {"outside a treatment, a call goes as one notification", 10, 4, false, 3, {}, 0, {"N:1,2,3"}},
        {"threshold 10, batch 4: the eleventh queued sends the five oldest", 10, 4, true, 11, {"N:1,2,3,4,5"}, 6,
         {"N:1,2,3,4,5", "N:6,7,8,9,10,11"}},
        {"outside a treatment the threshold holds too, the call's end sends the rest", 3, 2, false, 8, {}, 0,
         {"N:1,2,3", "N:4,5,6", "N:7,8"}},
        {"a batch of 1 sends the oldest alone, where the batches go", 2, 1, true, 4, {"C:1", "C:2"}, 2,
         {"C:1", "C:2", "N:3,4"}},
        {"a treatment that stays under the threshold sends once at its end", 10, 4, true, 10, {}, 10,
         {"N:1,2,3,4,5,6,7,8,9,10"}},
    };
    for (const TCasLots& c : cas) {
        SCOPED_TRACE(c.Nom);
        Communiquant->Envois.clear();
        const Possede<TNetNotifiantReseau> notifiant = Notifiant(c.Seuil, c.NbNotifications);
        if (c.EnTraitement) {
            notifiant->CommencerTraitementReseau();
            notifiant->AjouterCommandesModif(Commandes(1, c.Nombre));
            EXPECT_EQ(Envois(), c.EnvoisAvantFin);
            EXPECT_EQ(notifiant->NombreEnAttente(), c.EnAttenteAvantFin);
            notifiant->TerminerTraitementReseau();
        } else {
            notifiant->AjouterCommandesModif(Commandes(1, c.Nombre));
        }
        // Outside a treatment every expected send is made by the end of the call. In every case
        // nothing stays queued and no treatment is left open.
        EXPECT_EQ(Envois(), c.EnvoisAlaFin);
        EXPECT_EQ(notifiant->NombreEnAttente(), 0);
        EXPECT_FALSE(notifiant->TraitementReseauEnCours());
    }
}

TEST_F(NotifiantReseau, UnTraitementRassemblePlusieursAppels) {
    const Possede<TNetNotifiantReseau> notifiant = Notifiant(10, 4);
    notifiant->CommencerTraitementReseau();
    notifiant->AjouterCommandesModif(Commandes(1, 2));
    // An empty call adds nothing and sends nothing.
    notifiant->AjouterCommandesModif({});
    notifiant->AjouterCommandesModif(Commandes(3, 4));
    // Within a treatment, calls that stay under the threshold send nothing until it ends.
    EXPECT_TRUE(Communiquant->Envois.isEmpty());
    notifiant->TerminerTraitementReseau();
    EXPECT_EQ(Envois(), QStringList{QStringLiteral("N:1,2,3,4")});
}

TEST_F(NotifiantReseau, LaTailleDesLotsRestePositiveEtSousLeSeuil) {
    // A batch size above the threshold is brought down to it, here to 0.
    TNetNotifiantReseau notifiant(0, 3, 0);
    EXPECT_EQ(notifiant.GetSeuil(), 0);
    EXPECT_EQ(notifiant.GetNbNotifications(), 0);  // above a threshold of 0
    notifiant.SetSeuil(10);
    notifiant.SetNbNotifications(4);
    // A batch size above the threshold, a batch size of 0 and a negative threshold are all
    // ignored, leaving 10 and 4.
    notifiant.SetNbNotifications(11);  // above the threshold: ignored
    notifiant.SetNbNotifications(0);
    notifiant.SetSeuil(-1);
    EXPECT_EQ(notifiant.GetSeuil(), 10);
    EXPECT_EQ(notifiant.GetNbNotifications(), 4);
    // Lowering the threshold below the batch size lowers the batch size too; raising the threshold
    // again leaves it at 3.
    notifiant.SetSeuil(3);  // below the batch size: lowers it
    EXPECT_EQ(notifiant.GetNbNotifications(), 3);
    notifiant.SetSeuil(20);
    EXPECT_EQ(notifiant.GetNbNotifications(), 3);
}

TEST_F(NotifiantReseau, LeTempsPasseAEnvoyerEstTraceUneFoisParPeriode) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("Lenteurs.traces"));
    // The trace starts off, so the first call writes no file.
    TTraceSimple trace(QStringLiteral("LenteursImportZeB"), fichier, false, 1, false);
    const Possede<TNetNotifiantReseau> notifiant = Notifiant(10, 4);

    notifiant->AjouterCommandesModif(Commandes(1, 3));  // the trace is off: nothing written
    EXPECT_FALSE(QFile::exists(fichier));

    trace.Activer(1);
    // Outside a treatment one call is one period: three modifications, one send, 5 ms, one line.
    notifiant->AjouterCommandesModif(Commandes(1, 3));  // one send of 5 ms
    notifiant->CommencerTraitementReseau();
    notifiant->AjouterCommandesModif(Commandes(1, 6));
    notifiant->AjouterCommandesModif(Commandes(7, 11));  // the eleventh sends five
    // Inside the treatment the counters add up until it ends: after the first send they hold 5
    // modifications and 5 ms. The end adds six modifications and one more send, writes one line
    // for 11 modifications and 10 ms, then resets both counters.
    EXPECT_EQ(notifiant->NbModifications(), 5u);
    EXPECT_EQ(notifiant->TempsNotification(), 5u);
    notifiant->TerminerTraitementReseau();  // the six others
    EXPECT_EQ(notifiant->NbModifications(), 0u);
    EXPECT_EQ(notifiant->TempsNotification(), 0u);

    QFile lecture(fichier);
    ASSERT_TRUE(lecture.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(lecture.readAll()),
              QStringLiteral("Temps passé à notifier les clients de 3 modifications : 5 ms\r\n"
                             "Temps passé à notifier les clients de 11 modifications : 10 ms\r\n"));
}

TEST_F(NotifiantReseau, SansInterlocuteurLeLotNeVaNullePartEtRienNEstGarde) {
    // With no interlocutor registered, the commands are sent nowhere and dropped rather than kept
    // queued.
    Gestionnaire->Vider();
    const Possede<TNetNotifiantReseau> notifiant = Notifiant(2, 1);
    notifiant->AjouterCommandesModif(Commandes(1, 4));
    EXPECT_TRUE(Communiquant->Envois.isEmpty());
    EXPECT_EQ(notifiant->NombreEnAttente(), 0);
}

TEST_F(NotifiantReseau, UnEnvoiQuiLeveTermineQuandMemeLeTraitementSansPerdreDeMemoire) {
    Gestionnaire->Vider();
    Gestionnaire->Ajouter({TNetNotifiantReseau::kIdentInterlocuteurNotifications},
                          CreerInterlocuteurClientUnique(1, CreerRef<TCommuniquantEnPanne>(), TypeTransport::Tcp, 42));
    const Possede<TNetNotifiantReseau> notifiant = Notifiant(10, 4);
    notifiant->CommencerTraitementReseau();
    notifiant->AjouterCommandesModif(Commandes(1, 3));
    // The failing send at the end of the treatment propagates, yet the treatment still ends and
    // the queue is emptied.
    EXPECT_THROW(notifiant->TerminerTraitementReseau(), Exception);
    EXPECT_FALSE(notifiant->TraitementReseauEnCours());
    EXPECT_EQ(notifiant->NombreEnAttente(), 0);
}

}  // namespace
