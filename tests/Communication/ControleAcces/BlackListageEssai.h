/*
 * Provides a Google Test fixture that gives each test a black-listing object driven by a manual
 * clock, with journals that record every event it writes. SetUp applies the level-3 settings in
 * address-only mode before each test, and a test may call Niveau3(true) to switch to machine mode.
 * The helpers wrap the object's admission and scoring calls for peers and for children. The rest
 * scan its IP table to read one record's points and black-listed state, or to count the records of
 * children's pairs.
 */
#pragma once
// A black-listing object set as the security parameters set it at level 3,
// on a clock of the test's own, with journals that keep their events.

#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Objets/Outils/HorlogeManuelle.h"

#include "JournauxEssai.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

struct BlackListage : ::testing::Test {
    THorlogeManuelle Horloge;
    TJournauxEnregistres Journaux;
    // Members are built in declaration order, so the clock and the journals exist before the
    // object that is given the clock.
    TClassBlackListageClientServeur Objet{Horloge};

    void SetUp() override { Niveau3(false); }

    // Level 3; machine mode scores addresses and machines apart.
    void Niveau3(bool modeMachine) {
        using S = TClassBlackListageClientServeur;
        // Address-only mode is on exactly when machine mode is off.
        Objet.SetBLackListageUniquementParIP(!modeMachine);
        Objet.SetDelaiSortieBlackList(S::SlotAdresse, 119s);
        Objet.SetDelaiSortieBlackList(S::SlotMachine, 59s);
        Objet.SetDelaiDePermanenceDansLaBlackListe(31min);
        Objet.SetLimiteNombreEnregistrementBlackList(1000);
        Objet.SetLimiteBlackListage(S::SlotMachine, 300);
        Objet.SetValeurSortieBlacklistage(S::SlotAdresse, 200);
        Objet.SetValeurSortieBlacklistage(S::SlotMachine, 200);
        Objet.DeclarerEvenement(QStringLiteral("Connexion"), false, true, 1, 0);
        Objet.DeclarerEvenement(QStringLiteral("IdentificationMachine"), true, false, 1, 0);
        Objet.DeclarerEvenement(QStringLiteral("Identification"), true, true, 100, 0);
        Objet.DeclarerEvenement(QStringLiteral("Authentification"), true, true, 100, 1);
        Objet.DeclarerEvenement(QStringLiteral("EchangeDonnées"), true, true, 500, 0);
        // The limits are set after the events are declared. In address mode, the 300 limit equals
        // three Authentification failures at 100 each, and the 59 s delay replaces the 119 s set
        // above.
        if (modeMachine) {
            Objet.SetLimiteBlackListage(S::SlotAdresse, 300 * 100);
        } else {
            Objet.SetLimiteBlackListage(S::SlotAdresse, 300);
            Objet.SetDelaiSortieBlackList(S::SlotAdresse, 59s);
        }
    }

    bool Autorise(const QString& ip, const QString& machine = {}) {
        // The exit date is discarded, and only the yes or no is returned.
        TDateTime sortie;
        return Objet.AutoriserEvenement(ip, machine, sortie);
    }
    void Echec(const QString& evenement, const QString& ip, const QString& machine = {}) {
        Objet.EnregistrerResultatEvenement(evenement, ip, machine, true, QStringLiteral("Raison"));
    }
    void Succes(const QString& evenement, const QString& ip, const QString& machine = {}) {
        Objet.EnregistrerResultatEvenement(evenement, ip, machine, false, QStringLiteral("Raison"));
    }

    // The peer's own record of an address and identifier (not a child's
    // pair); nullptr when none.
    const TypeBlackListageCSIP* Enregistrement(const QString& ip, const QString& machine = {}) {
        for (quint32 numero : Objet.TableIP().ListeNumeros()) {
            const TypeBlackListageCSIP& r = Objet.TableIP().Donnees(numero);
            // The record keeps the address as four octets, rebuilt as dotted text for an exact
            // text match. The identifier compares case-sensitively, and a non-zero intermediary
            // marks a pair, which is skipped.
            if (QStringLiteral("%1.%2.%3.%4").arg(r.IP_1).arg(r.IP_2).arg(r.IP_3).arg(r.IP_4) == ip &&
                r.IdentifiantMachine == machine && r.Intermediaire == 0)
                return &r;
        }
        return nullptr;
    }
    quint32 Points(const QString& ip, const QString& machine = {}) {
        const TypeBlackListageCSIP* r = Enregistrement(ip, machine);
        // A missing record reads as 0, the same as a record at zero points.
        return r ? r->PointBlackList : 0;
    }
    bool EnBlackList(const QString& ip, const QString& machine = {}) {
        const TypeBlackListageCSIP* r = Enregistrement(ip, machine);
        return r && r->EnBlacklist;
    }
    bool EnfantAutorise(const QString& intermediaire, const QString& annoncee) {
        TDateTime sortie;
        return Objet.AutoriserEnfant(intermediaire, annoncee, sortie);
    }
    void EchecEnfant(const QString& evenement, const QString& intermediaire, const QString& annoncee) {
        Objet.EnregistrerResultatEnfant(evenement, intermediaire, annoncee, true, QStringLiteral("Raison"));
    }
    // Records of children's pairs: of that intermediary, or of all.
    int Paires(const QString& intermediaire = {}) const {
        int nombre = 0;
        for (quint32 numero : Objet.TableIP().ListeNumeros()) {
            const quint32 i = Objet.TableIP().Donnees(numero).Intermediaire;
            if (i != 0 && (intermediaire.isEmpty() || QStringLiteral("%1.%2.%3.%4").arg(i >> 24).arg(i >> 16 & 255)
                                                                  .arg(i >> 8 & 255).arg(i & 255) == intermediaire))
                ++nombre;
        }
        return nombre;
    }
    const QStringList& Evenements() const { return Journaux.Journaux->Evenements; }
};
