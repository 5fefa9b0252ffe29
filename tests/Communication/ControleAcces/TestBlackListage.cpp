#include "BlackListageEssai.h"

#include "Objets/Calendrier/Calendrier.h"
#include "Plateforme/Rtl/Exceptions.h"

namespace {

const QString kIp = QStringLiteral("10.1.2.3");
const QString kAuth = QStringLiteral("Authentification");

TEST_F(BlackListage, AnAddressIsBlackListedAtItsLimitUntilItsDelayHasPassed) {
    Echec(kAuth, kIp);
    Echec(kAuth, kIp);
    EXPECT_FALSE(EnBlackList(kIp));
    EXPECT_TRUE(Autorise(kIp));
    Horloge.AvancerSecondes(5);
    Echec(kAuth, kIp);  // 300 points
    EXPECT_TRUE(EnBlackList(kIp));
    EXPECT_EQ(Enregistrement(kIp)->NombreEntreeEnBlackList, 1u);
    ASSERT_EQ(Evenements().size(), 1);
    EXPECT_EQ(Evenements()[0],
              QStringLiteral("Sécurité | Informations | Blacklistage | Raison (ceci concerne le poste  d'adresse IP "
                             "10.1.2.3 | 1"));

    TDateTime sortie;
    for (int i = 0; i < 59; ++i) {
        Horloge.AvancerSecondes(1);
        EXPECT_FALSE(Objet.AutoriserEvenement(kIp, {}, sortie)) << i;
    }
    // The end of the black-listing, as a date the peer can show.
    EXPECT_EQ(DateHeureEnChaineCourte(sortie), QStringLiteral("25/04/2012 10:01:04"));
    Horloge.Avancer(1);
    EXPECT_TRUE(Objet.AutoriserEvenement(kIp, {}, sortie));
    EXPECT_EQ(double(sortie), 0.0);
    EXPECT_FALSE(EnBlackList(kIp));
    EXPECT_EQ(Points(kIp), 200u);
    EXPECT_EQ(Evenements().size(), 1);  // an address record leaves without a word
}

TEST_F(BlackListage, ABlackListedRecordIgnoresEventsUntilItLeaves) {
    Echec(QStringLiteral("EchangeDonnées"), kIp);
    const TDateTime date = Enregistrement(kIp)->DateDeDernierEvenement;
    Horloge.AvancerSecondes(30);
    Echec(kAuth, kIp);
    Succes(kAuth, kIp);
    EXPECT_EQ(Points(kIp), 500u);
    EXPECT_EQ(double(Enregistrement(kIp)->DateDeDernierEvenement), double(date));
    Horloge.AvancerSecondes(30);  // 60 s after the failure that black-listed it
    EXPECT_TRUE(Autorise(kIp));
}

TEST_F(BlackListage, PointsMoveByMalusAndBonusNeverBelowZero) {
    struct Pas {
        bool Echec;
        quint32 Points;
    };
    Succes(kAuth, kIp);  // a new record scored by a success starts at 0
    ASSERT_TRUE(Enregistrement(kIp));
    EXPECT_EQ(Points(kIp), 0u);
    for (const Pas& pas : {Pas{true, 100}, Pas{false, 99}, Pas{false, 98}, Pas{true, 198}}) {
        pas.Echec ? Echec(kAuth, kIp) : Succes(kAuth, kIp);
        EXPECT_EQ(Points(kIp), pas.Points);
    }
    Objet.DeclarerEvenement(QStringLiteral("authentification"), false, true, 0, 1000);
    Succes(QStringLiteral("AUTHENTIFICATION"), kIp);
    EXPECT_EQ(Points(kIp), 0u);
}

TEST_F(BlackListage, EventNamesIgnoreCaseAndUndeclaredOnesAreIgnored) {
    Echec(QStringLiteral("eChAnGedOnNéEs"), kIp);
    EXPECT_EQ(Points(kIp), 500u);
    Echec(QStringLiteral("Inconnu"), QStringLiteral("10.9.9.9"));
    EXPECT_FALSE(Enregistrement(QStringLiteral("10.9.9.9")));
}

TEST_F(BlackListage, MachineIdentifiersMatchWithRegardToCase) {
    Niveau3(true);
    Echec(QStringLiteral("Identification"), kIp, QStringLiteral("Poste"));
    Echec(QStringLiteral("Identification"), kIp, QStringLiteral("POSTE"));
    EXPECT_EQ(Points(kIp, QStringLiteral("Poste")), 100u);
    EXPECT_EQ(Points(kIp, QStringLiteral("POSTE")), 100u);
    EXPECT_EQ(Points(kIp), 200u);
}

TEST_F(BlackListage, WithoutAMachineIdentifierOnlyTheAddressRecordIsScored) {
    Niveau3(true);
    Echec(QStringLiteral("Identification"), kIp);
    EXPECT_EQ(Objet.TableIP().NombreArticles(), 1u);
    EXPECT_EQ(Points(kIp), 100u);
}

TEST_F(BlackListage, MachineModeLetsTheMachineOutAndCreditsItsAddress) {
    Niveau3(true);
    const QString poste = QStringLiteral("POSTE-1");
    for (int i = 0; i < 3; ++i) Echec(kAuth, kIp, poste);
    EXPECT_TRUE(EnBlackList(kIp, poste));
    EXPECT_FALSE(EnBlackList(kIp));
    EXPECT_EQ(Points(kIp), 300u);
    EXPECT_FALSE(Autorise(kIp, poste));
    EXPECT_TRUE(Autorise(kIp, QStringLiteral("POSTE-2")));
    EXPECT_TRUE(Autorise(kIp));
    ASSERT_EQ(Evenements().size(), 1);
    EXPECT_EQ(Evenements()[0], QStringLiteral("Sécurité | Informations | Blacklistage | Raison (ceci concerne le "
                                              "poste POSTE-1 d'adresse IP 10.1.2.3 | 1"));
    Horloge.AvancerSecondes(60);
    EXPECT_TRUE(Autorise(kIp, poste));
    EXPECT_EQ(Points(kIp, poste), 200u);
    EXPECT_EQ(Points(kIp), 200u);  // 300 less the drop of 100
    ASSERT_EQ(Evenements().size(), 2);
    EXPECT_EQ(Evenements()[1], QStringLiteral("Sécurité | Informations | Déblacklistage | Délai de blacklistage "
                                              "dépassé (ceci concerne le poste POSTE-1 d'adresse IP 10.1.2.3 | 1"));
}

TEST_F(BlackListage, DelaysIgnoreChangesOfTheMachinesTime) {
    for (int i = 0; i < 3; ++i) Echec(kAuth, kIp);
    Horloge.ChangerHeureLocale(2 * 3600 * 1000);
    EXPECT_FALSE(Autorise(kIp));
    Horloge.ChangerHeureLocale(-4 * 3600 * 1000);
    Horloge.AvancerSecondes(30);
    EXPECT_FALSE(Autorise(kIp));
    Horloge.AvancerSecondes(30);
    EXPECT_TRUE(Autorise(kIp));
}

TEST_F(BlackListage, PrivilegedAddressesAreAlwaysAdmittedAndNeverScored) {
    Objet.AutorisationIP(kIp, ParametreSecuriteClientServeur_AdressePrivilegiee);
    Objet.AutorisationIP(QStringLiteral("10.1.2.4"), ParametreSecuriteClientServeur_AdresseInderdite);
    Objet.AutorisationIP(kIp, ParametreSecuriteClientServeur_AdresseInderdite);
    for (int i = 0; i < 5; ++i) {
        Echec(QStringLiteral("EchangeDonnées"), kIp);
        EXPECT_EQ(Points(kIp), 0u);
        EXPECT_TRUE(Autorise(kIp));
    }
    EXPECT_FALSE(Autorise(QStringLiteral("10.1.2.4")));
    EXPECT_TRUE(Evenements().isEmpty());
}

// An intermediary may announce anyone's address for its children: their
// failures cost the pair (intermediary, announced address) alone.
TEST_F(BlackListage, AChildsFailuresBlackListOnlyThePairOfItsIntermediaryAndAnnouncedAddress) {
    const QString relais = QStringLiteral("10.0.0.1"), autreRelais = QStringLiteral("10.0.0.2");
    Echec(kAuth, kIp);  // the announced address's own record, apart
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(EnfantAutorise(relais, kIp)) << i;
        EchecEnfant(kAuth, relais, kIp);
    }
    TDateTime sortie;
    EXPECT_FALSE(Objet.AutoriserEnfant(relais, kIp, sortie));
    EXPECT_GT(double(sortie), 0.0);
    ASSERT_EQ(Evenements().size(), 1);
    EXPECT_EQ(Evenements()[0], QStringLiteral("Sécurité | Informations | Blacklistage | Raison (ceci concerne le poste "
                                              "annoncé par l'intermédiaire 10.0.0.1 d'adresse IP 10.1.2.3 | 1"));
    EXPECT_TRUE(Objet.ProduireChainePourAffichageBlackListIP().contains(
        QStringLiteral("En Black-Liste;10.1.2.3;annoncé par l'intermédiaire 10.0.0.1;")));
    // Neither the intermediary, nor the announced address, nor the same
    // address through another intermediary, nor another address through it.
    EXPECT_TRUE(Autorise(relais));
    EXPECT_EQ(Points(relais), 0u);
    EXPECT_TRUE(Autorise(kIp));
    EXPECT_EQ(Points(kIp), 100u);
    EXPECT_TRUE(EnfantAutorise(autreRelais, kIp));
    EXPECT_TRUE(EnfantAutorise(relais, QStringLiteral("10.1.2.4")));
    // Out after the address records' delay.
    Horloge.AvancerSecondes(60);
    EXPECT_TRUE(EnfantAutorise(relais, kIp));
    // A privileged intermediary's children are never scored; a privileged
    // announced address, a mere claim, earns nothing.
    Objet.AutorisationIP(autreRelais, ParametreSecuriteClientServeur_AdressePrivilegiee);
    Objet.AutorisationIP(QStringLiteral("10.1.2.5"), ParametreSecuriteClientServeur_AdressePrivilegiee);
    for (int i = 0; i < 3; ++i) {
        EchecEnfant(kAuth, autreRelais, kIp);
        EchecEnfant(kAuth, relais, QStringLiteral("10.1.2.5"));
    }
    EXPECT_TRUE(EnfantAutorise(autreRelais, kIp));
    EXPECT_FALSE(EnfantAutorise(relais, QStringLiteral("10.1.2.5")));
    EXPECT_FALSE(EnfantAutorise(relais, QStringLiteral("pas une adresse")));
}

// A child already let in is asked again at each handshake: refused while
// its pair's black-listing runs, for that pair alone.
TEST_F(BlackListage, AChildAlreadyLetInIsRefusedWhileItsPairsBlackListingRuns) {
    const QString relais = QStringLiteral("10.0.0.1");
    TDateTime sortie;
    ASSERT_TRUE(EnfantAutorise(relais, kIp));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Objet.AutoriserEnfant(relais, kIp, sortie)) << i;
        EchecEnfant(kAuth, relais, kIp);
    }
    EXPECT_FALSE(Objet.AutoriserEnfant(relais, kIp, sortie));
    EXPECT_GT(double(sortie), 0.0);
    EXPECT_TRUE(EnfantAutorise(relais, QStringLiteral("10.1.2.4")));
    EXPECT_TRUE(EnfantAutorise(QStringLiteral("10.0.0.2"), kIp));
    EXPECT_TRUE(Autorise(relais) && Autorise(kIp));
    // Out after the address records' delay.
    Horloge.AvancerSecondes(60);
    EXPECT_TRUE(Objet.AutoriserEnfant(relais, kIp, sortie));
    EXPECT_EQ(double(sortie), 0.0);
}

// What cannot be scored does not try: a child let in whose pair's record
// went (pushed out by peers' own records, or idle past the stay delay while
// its intermediary keeps its other pairs alive) takes a record again at its
// next handshake, and is refused when its intermediary's share is spent;
// its failures then score nothing and journal nothing. Shares of 2 and 8 in
// a table of 16.
TEST_F(BlackListage, AChildWhosePairsRecordWentTriesOnlyIfItCanTakeOneAtOnce) {
    const QString relais = QStringLiteral("10.0.0.1"), premier = QStringLiteral("10.1.0.1"),
                  second = QStringLiteral("10.1.0.2");
    const struct {
        const char* Nom;
        bool Inactif;  // else pushed out
        bool PartEpuisee;
    } cas[] = {
        {"pushed out, share spent again", false, true},
        {"pushed out, share free", false, false},
        {"idle, share spent again", true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Objet.EffacerBlacklist();
        Objet.SetLimiteNombreEnregistrementBlackList(16);
        ASSERT_TRUE(EnfantAutorise(relais, premier));
        ASSERT_TRUE(EnfantAutorise(relais, second));
        if (c.Inactif) {
            Horloge.AvancerSecondes(20 * 60);
            Objet.EnregistrerResultatEnfant(kAuth, relais, second, false, QStringLiteral("Raison"));  // kept alive
            Horloge.AvancerSecondes(11 * 60 + 1);  // the first idle for more than 31 minutes
            ASSERT_TRUE(Autorise(QStringLiteral("10.9.9.9")));  // each question drops one idle record
            ASSERT_EQ(Paires(relais), 1);
        } else {
            // The two pairs are the oldest of a full table.
            for (int i = 0; i < 16; ++i) Echec(QStringLiteral("Connexion"), QStringLiteral("10.5.0.%1").arg(i + 1));
            ASSERT_EQ(Paires(relais), 0);
        }
        if (c.PartEpuisee) {
            for (const QString& nouvelle : {QStringLiteral("10.2.0.1"), QStringLiteral("10.2.0.2")}) {
                if (Paires(relais) < 2) {
                    ASSERT_TRUE(EnfantAutorise(relais, nouvelle));
                }
            }
        }
        ASSERT_EQ(Paires(relais), c.PartEpuisee ? 2 : 0);
        const qsizetype evenements = Evenements().size();
        for (int essai = 0; essai < 5; ++essai) {
            // Admitted while scored: three refused passwords black-list it.
            EXPECT_EQ(EnfantAutorise(relais, premier), !c.PartEpuisee && essai < 3) << essai;
            EchecEnfant(kAuth, relais, premier);
        }
        EXPECT_EQ(Paires(relais), c.PartEpuisee ? 2 : 1);
        EXPECT_EQ(Evenements().size(), evenements + (c.PartEpuisee ? 0 : 1));
    }
}

// The journal says what was kept: a black-listing whose record could not be
// stored (a pair past its share, a new peer in a table full of
// black-listings) is said as such, once a minute per source with a count.
TEST_F(BlackListage, ABlackListingThatCouldNotBeStoredIsSaidAsSuchOnceAMinutePerSource) {
    const QString echange = QStringLiteral("EchangeDonnées");  // black-lists at once
    const QString relais = QStringLiteral("10.0.0.1");
    Objet.SetLimiteNombreEnregistrementBlackList(16);  // shares of 2 and 8
    for (const QString& ip : {QStringLiteral("10.1.0.1"), QStringLiteral("10.1.0.2")}) ASSERT_TRUE(EnfantAutorise(relais, ip));
    const qsizetype evenements = Evenements().size();
    for (int i = 0; i < 50; ++i) EchecEnfant(echange, relais, QStringLiteral("10.2.0.%1").arg(i + 1));
    EchecEnfant(echange, QStringLiteral("10.0.0.2"), kIp);  // another intermediary: stored
    Horloge.AvancerSecondes(60);
    EchecEnfant(echange, relais, QStringLiteral("10.3.0.1"));
    const QStringList lignes = Evenements().mid(evenements);
    ASSERT_EQ(lignes.size(), 3) << lignes.join(u'\n').toStdString();
    EXPECT_EQ(lignes[0], QStringLiteral("Sécurité | Informations | Blacklistage non enregistré | Raison (ceci concerne "
                                        "le poste annoncé par l'intermédiaire 10.0.0.1 d'adresse IP 10.2.0.1 | 1"));
    EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("Sécurité | Informations | Blacklistage | ")));
    EXPECT_EQ(lignes[2], QStringLiteral("Sécurité | Informations | Blacklistage non enregistré | Raison (ceci concerne "
                                        "le poste annoncé par l'intermédiaire 10.0.0.1 d'adresse IP 10.3.0.1 (et 49 "
                                        "semblables non journalisées depuis la précédente) | 1"));
    EXPECT_EQ(Paires(relais), 2);
    // The count is told once the minute has passed, though the source falls silent.
    EchecEnfant(echange, relais, QStringLiteral("10.3.0.2"));
    Horloge.AvancerSecondes(60);
    Objet.EcheancesJournal();
    EXPECT_TRUE(Evenements().last().endsWith(QStringLiteral("10.3.0.2 (et 1 semblables non journalisées depuis la "
                                                            "précédente) | 1")))
        << Evenements().last().toStdString();
    // A peer's own, in a table full of black-listings: said as such, and the
    // table's filling once.
    Objet.EffacerBlacklist();
    Objet.SetLimiteNombreEnregistrementBlackList(1);
    Echec(echange, QStringLiteral("10.5.0.1"));
    ASSERT_TRUE(EnBlackList(QStringLiteral("10.5.0.1")));
    const qsizetype avant = Evenements().size();
    Echec(echange, kIp);
    ASSERT_EQ(Evenements().size(), avant + 2);
    EXPECT_TRUE(Evenements()[avant].contains(QStringLiteral("| Blacklistage non enregistré |")));
    EXPECT_TRUE(Evenements()[avant + 1].contains(QStringLiteral("| Table de blacklistage pleine |")));
    EXPECT_FALSE(Enregistrement(kIp));
}

// Announced addresses cost nothing to make up: one intermediary's pairs hold
// an eighth of the table and all intermediaries' half. Past a share, its
// children under new addresses are refused and score nothing, until records
// of its pairs go; peers keep the other half.
TEST_F(BlackListage, PairsHoldAnEighthOfTheTableForOneIntermediaryAndHalfForAll) {
    Objet.SetLimiteNombreEnregistrementBlackList(80);  // shares of 10 and 40
    const auto relais = [](int i) { return QStringLiteral("10.0.0.%1").arg(i + 1); };
    int annonces = 0;
    const auto nouvelle = [&] {
        ++annonces;
        return QStringLiteral("10.9.%1.%2").arg(annonces / 250).arg(annonces % 250 + 1);
    };
    const struct {
        int Relais, Annonces, Accordes;
    } cas[] = {
        {0, 12, 10},                         // its eighth
        {1, 10, 10}, {2, 10, 10}, {3, 10, 10},  // half the table
        {4, 3, 0},                           // past half, under its own share
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Relais);
        int accordes = 0;
        for (int i = 0; i < c.Annonces; ++i) {
            const QString annoncee = nouvelle();
            if (EnfantAutorise(relais(c.Relais), annoncee)) ++accordes;
            for (int essai = 0; essai < 3; ++essai) EchecEnfant(kAuth, relais(c.Relais), annoncee);
        }
        EXPECT_EQ(accordes, c.Accordes);
        EXPECT_EQ(Paires(relais(c.Relais)), c.Accordes);
    }
    EXPECT_EQ(Paires(), 40);
    // Peers' own addresses have the other half, then take the oldest
    // record not black-listed.
    for (int i = 0; i < 41; ++i) {
        const QString ip = QStringLiteral("10.5.0.%1").arg(i + 1);
        ASSERT_TRUE(Autorise(ip)) << i;
        Echec(kAuth, ip);
        ASSERT_EQ(Points(ip), 100u) << i;
    }
    EXPECT_EQ(Paires(), 40);
    EXPECT_FALSE(Enregistrement(QStringLiteral("10.5.0.1")));
    // Out of the black-list, the pairs stay until they are idle.
    Horloge.AvancerSecondes(60);
    EXPECT_FALSE(EnfantAutorise(relais(0), nouvelle()));
    EXPECT_FALSE(EnfantAutorise(relais(4), nouvelle()));
    EXPECT_TRUE(Evenements().filter(QStringLiteral("Table de blacklistage pleine")).isEmpty());  // no filling
    Horloge.AvancerSecondes(31 * 60);
    Objet.PurgerBlackList();
    EXPECT_EQ(Paires(), 0);
    EXPECT_TRUE(EnfantAutorise(relais(0), nouvelle()));
}

// Where a new record goes in a full table: a peer's own takes the oldest
// record not black-listed, a pair the oldest peer's own (never a pair, whose
// points would start again), and while pairs hold more than half (a limit
// lowered since) peers' own records make room from the pairs first.
TEST_F(BlackListage, AFullTableMakesRoomForPeersFromAnyRecordAndForPairsFromPeersOnly) {
    const struct {
        const char* Nom;
        int Paires;  // of the 16 records; the others are peers' own, made after
        bool PairesBlackListees, AdressesBlackListees;
        bool NouvellePaire;
        bool Admis;
        int PairesApres;
    } cas[] = {
        {"a peer, pairs not black-listed", 8, false, true, false, true, 7},
        {"a peer, peers not black-listed", 8, true, false, false, true, 8},
        {"a pair, peers not black-listed", 6, true, false, true, true, 7},
        {"a pair, only pairs not black-listed", 6, false, true, true, false, 6},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Objet.EffacerBlacklist();
        Objet.SetLimiteNombreEnregistrementBlackList(16);  // shares of 2 and 8
        for (int i = 0; i < 16; ++i) {
            const bool paire = i < c.Paires;
            const QString relais = QStringLiteral("10.0.0.%1").arg(i / 2 + 1), ip = QStringLiteral("10.1.0.%1").arg(i + 1);
            ASSERT_TRUE(paire ? EnfantAutorise(relais, ip) : Autorise(ip)) << i;
            for (int essai = 0; essai < ((paire ? c.PairesBlackListees : c.AdressesBlackListees) ? 3 : 2); ++essai)
                paire ? EchecEnfant(kAuth, relais, ip) : Echec(kAuth, ip);
        }
        ASSERT_EQ(Objet.TableIP().NombreArticles(), 16u);
        const QString ip = QStringLiteral("10.2.0.1");
        EXPECT_EQ(c.NouvellePaire ? EnfantAutorise(QStringLiteral("10.0.0.9"), ip) : Autorise(ip), c.Admis);
        if (!c.NouvellePaire) {
            Echec(kAuth, ip);
            EXPECT_EQ(Points(ip), 100u);
        }
        EXPECT_EQ(Paires(), c.PairesApres);
        EXPECT_EQ(Objet.TableIP().NombreArticles(), 16u);
    }
    // Peers first, then pairs; the limit then halved.
    Objet.EffacerBlacklist();
    Objet.SetLimiteNombreEnregistrementBlackList(16);
    for (int i = 0; i < 8; ++i) Echec(kAuth, QStringLiteral("10.1.0.%1").arg(i + 1));
    for (int i = 0; i < 8; ++i) EnfantAutorise(QStringLiteral("10.0.0.%1").arg(i / 2 + 1), QStringLiteral("10.2.0.%1").arg(i + 1));
    Objet.SetLimiteNombreEnregistrementBlackList(8);
    Echec(kAuth, kIp);
    EXPECT_EQ(Paires(), 4);
    EXPECT_EQ(Objet.TableIP().NombreArticles(), 8u);
    EXPECT_TRUE(Enregistrement(kIp));
}

TEST_F(BlackListage, SwitchedOffNothingIsBlackListedAndEveryEventResets) {
    Echec(QStringLiteral("Identification"), kIp);
    Objet.SetDesactiverLaBlackListe(true);
    Echec(QStringLiteral("EchangeDonnées"), kIp);
    EXPECT_EQ(Points(kIp), 0u);
    Echec(QStringLiteral("EchangeDonnées"), kIp);
    EXPECT_FALSE(EnBlackList(kIp));
    EXPECT_TRUE(Autorise(kIp));
}

// By prohibition every address not forbidden is admitted; by authorisation
// only the privileged and the controlled ones, even with an empty black-list.
TEST_F(BlackListage, ManagementByProhibitionOrByAuthorisation) {
    Objet.AutorisationIP(QStringLiteral("10.0.0.1"), ParametreSecuriteClientServeur_AdressePrivilegiee);
    Objet.AutorisationPlageIP(QStringLiteral("10.0.1.0"), QStringLiteral("10.0.1.255"),
                              ParametreSecuriteClientServeur_AdresseControlee);
    Objet.AutorisationPlageIP(QStringLiteral("10.0.2.0"), QStringLiteral("10.0.2.255"),
                              ParametreSecuriteClientServeur_AdresseInderdite);
    struct Cas {
        const char* Adresse;
        bool ParInterdiction;
        bool ParAutorisation;
    };
    const Cas cas[] = {
        {"10.0.0.1", true, true},    // privileged
        {"10.0.1.7", true, true},    // controlled
        {"10.0.2.7", false, false},  // forbidden
        {"10.0.3.7", true, false},   // in no list
    };
    for (const Cas& c : cas) {
        const QString adresse = QString::fromLatin1(c.Adresse);
        Objet.SetGererParInterdiction(true);
        EXPECT_EQ(Autorise(adresse), c.ParInterdiction) << c.Adresse;
        Objet.SetGererParInterdiction(false);
        EXPECT_EQ(Autorise(adresse), c.ParAutorisation) << c.Adresse;
    }
    // A controlled address is black-listed like any other.
    for (int i = 0; i < 3; ++i) Echec(kAuth, QStringLiteral("10.0.1.7"));
    EXPECT_FALSE(Autorise(QStringLiteral("10.0.1.7")));
}

TEST_F(BlackListage, RangesHoldBothBoundsInEitherOrder) {
    Objet.AutorisationPlageIP(QStringLiteral("192.168.1.5"), QStringLiteral("192.168.0.250"),
                              ParametreSecuriteClientServeur_AdresseInderdite);
    const std::pair<const char*, bool> cas[] = {
        {"192.168.0.249", true}, {"192.168.0.250", false}, {"192.168.0.251", false},
        {"192.168.1.1", false},  {"192.168.1.5", false},   {"192.168.1.6", true},
    };
    for (const auto& [adresse, admis] : cas) EXPECT_EQ(Autorise(QString::fromLatin1(adresse)), admis) << adresse;
}

TEST_F(BlackListage, TextsThatAreNoAddressesAreRefusedNeverReadAsZero) {
    for (const QString& texte :
         {QString(), QStringLiteral("poste"), QStringLiteral("10.1"), QStringLiteral("1.2.3.999")}) {
        SCOPED_TRACE(texte.toStdString());
        try {
            Objet.AutorisationIP(texte, ParametreSecuriteClientServeur_AdressePrivilegiee);
            ADD_FAILURE();
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("la chaîne %1 n'est pas une adresse valide").arg(texte));
        }
        EXPECT_THROW(Objet.AutorisationPlageIP(texte, QStringLiteral("1.2.3.4"),
                                               ParametreSecuriteClientServeur_AdressePrivilegiee),
                     EConvertError);
        EXPECT_THROW(Objet.AutorisationPlageIP(QStringLiteral("1.2.3.4"), texte,
                                               ParametreSecuriteClientServeur_AdressePrivilegiee),
                     EConvertError);
        EXPECT_FALSE(Autorise(texte));
        EXPECT_FALSE(Objet.EstUneIPClientAutorise(texte));
        Echec(kAuth, texte);
    }
    EXPECT_EQ(Objet.Privileges().Table().NombreArticles(), 0u);
    EXPECT_EQ(Objet.TableIP().NombreArticles(), 0u);
    EXPECT_TRUE(Autorise(QStringLiteral("0.0.0.0")));  // which nothing above made privileged
}

TEST_F(BlackListage, IdleRecordsGoAfterTheStayDelay) {
    Echec(kAuth, QStringLiteral("10.0.0.1"));
    Horloge.AvancerSecondes(20 * 60);
    Echec(kAuth, QStringLiteral("10.0.0.2"));
    Horloge.AvancerSecondes(11 * 60 + 1);               // the first is idle for more than 31 minutes
    EXPECT_TRUE(Autorise(QStringLiteral("10.0.0.3")));  // each question drops one idle record
    EXPECT_FALSE(Enregistrement(QStringLiteral("10.0.0.1")));
    EXPECT_TRUE(Enregistrement(QStringLiteral("10.0.0.2")));
    Horloge.AvancerSecondes(20 * 60);
    Objet.PurgerBlackList();
    EXPECT_EQ(Objet.TableIP().NombreArticles(), 0u);
}

TEST_F(BlackListage, PastTheMostRecordsKeptTheOldestGo) {
    Objet.SetLimiteNombreEnregistrementBlackList(500);
    for (int i = 0; i < 600; ++i) {
        Echec(QStringLiteral("Connexion"), QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256));
        ASSERT_LE(Objet.TableIP().NombreArticles(), 500u);
    }
    EXPECT_FALSE(Enregistrement(QStringLiteral("10.0.0.99")));
    EXPECT_TRUE(Enregistrement(QStringLiteral("10.0.0.100")));
    // The oldest, not the one just scored, even when every date is the same.
    Echec(QStringLiteral("Connexion"), QStringLiteral("10.0.0.100"));
    Echec(QStringLiteral("Connexion"), QStringLiteral("10.9.9.9"));
    EXPECT_TRUE(Enregistrement(QStringLiteral("10.0.0.100")));
    EXPECT_TRUE(Enregistrement(QStringLiteral("10.9.9.9")));
    EXPECT_FALSE(Enregistrement(QStringLiteral("10.0.0.101")));
    // A lower cap applies at the next new record.
    Objet.SetLimiteNombreEnregistrementBlackList(100);
    Echec(QStringLiteral("Connexion"), QStringLiteral("10.9.9.10"));
    EXPECT_EQ(Objet.TableIP().NombreArticles(), 100u);
}

// Filling the table with other records never lifts a black-listing: the
// oldest record that is not black-listed goes instead, in either mode.
TEST_F(BlackListage, AFullTableKeepsItsBlackListings) {
    const struct {
        const char* Nom;
        bool ModeMachine;
        QString Poste;  // the black-listed record's identifier; empty: the address's
    } cas[] = {{"address", false, {}}, {"machine", true, QStringLiteral("POSTE-1")}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Objet.EffacerBlacklist();
        Niveau3(c.ModeMachine);
        for (int i = 0; i < 3; ++i) Echec(kAuth, kIp, c.Poste);
        ASSERT_TRUE(EnBlackList(kIp, c.Poste));
        Echec(QStringLiteral("Connexion"), kIp);  // the address's record is the newest
        const quint32 pointsAdresse = Points(kIp);
        Horloge.AvancerSecondes(10);
        // 1,000 other addresses, or 998 new host names from the same address.
        for (int i = 0; i < 1000; ++i) {
            // The address's own record kept among the newest (ignored while black-listed).
            if (i % 100 == 0) Echec(QStringLiteral("Connexion"), kIp);
            if (c.ModeMachine)
                Echec(QStringLiteral("IdentificationMachine"), kIp, QStringLiteral("H%1").arg(i));
            else
                Echec(QStringLiteral("Connexion"), QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256));
            ASSERT_LE(Objet.TableIP().NombreArticles(), 1000u);
        }
        EXPECT_TRUE(EnBlackList(kIp, c.Poste));
        // Not credited with the black-listed record's points (an evicted
        // host name's single point is).
        EXPECT_GE(Points(kIp), pointsAdresse);
        EXPECT_FALSE(Autorise(kIp, c.Poste));
        Horloge.AvancerSecondes(48);
        EXPECT_FALSE(Autorise(kIp, c.Poste));  // 58 s into a 59 s black-listing
        Horloge.AvancerSecondes(2);
        EXPECT_TRUE(Autorise(kIp, c.Poste));
    }
}

// When every record of a full table is black-listed, a new peer is neither
// scored nor admitted (said once) until a black-listing has run its delay.
TEST_F(BlackListage, ATableFullOfBlackListingsRefusesNewPeers) {
    Objet.SetLimiteNombreEnregistrementBlackList(2);
    for (const QString& ip : {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")})
        for (int i = 0; i < 3; ++i) Echec(kAuth, ip);
    const qsizetype evenements = Evenements().size();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Autorise(kIp));
        Echec(kAuth, kIp);
    }
    EXPECT_FALSE(Enregistrement(kIp));
    EXPECT_TRUE(EnBlackList(QStringLiteral("10.0.0.1")));
    EXPECT_TRUE(EnBlackList(QStringLiteral("10.0.0.2")));
    ASSERT_EQ(Evenements().size(), evenements + 1);
    EXPECT_EQ(Evenements().last(), QStringLiteral("Sécurité | Informations | Table de blacklistage pleine | Raison "
                                                  "(ceci concerne le poste  d'adresse IP 10.1.2.3 | 1"));
    Horloge.AvancerSecondes(60);
    EXPECT_TRUE(Autorise(kIp));
    Echec(kAuth, kIp);
    EXPECT_EQ(Points(kIp), 100u);
    EXPECT_EQ(Objet.TableIP().NombreArticles(), 2u);
}

// A kind of program is checked against its list; a kind this system does
// not know (read as sent) is refused.
TEST_F(BlackListage, ProgramKindsAreCheckedAndUnknownOnesRefused) {
    Objet.SetFiltrageDesApplications(true);
    Objet.AutorisationIP(QStringLiteral("10.0.0.8"), ParametreSecuriteClientServeur_AdresseServeurHttp);
    const struct {
        quint8 Genre;
        bool Autorise;
    } cas[] = {{GP_Serveur, true}, {GP_Client, true},       {GP_ServeurHttp, false}, {GP_Razide, true},
               {GP_ServiceWeb, true}, {GP_Inconnu, false}, {GP_Controleur, false}, {99, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Genre);
        EXPECT_EQ(Objet.EstUneIPAutoriseePourGenre(kIp, c.Genre), c.Autorise);
    }
    EXPECT_TRUE(Objet.EstUneIPAutoriseePourGenre(QStringLiteral("10.0.0.8"), GP_ServeurHttp));
}

TEST_F(BlackListage, ThePurgeLetsOutAndSaysSoForMachines) {
    Niveau3(true);
    const QString poste = QStringLiteral("POSTE");
    for (int i = 0; i < 3; ++i) Echec(kAuth, kIp, poste);
    const TDateTime date = Enregistrement(kIp, poste)->DateDeDernierEvenement;
    Horloge.AvancerSecondes(60);
    EXPECT_FALSE(Objet.ProduireChainePourAffichageBlackListIP().isEmpty());
    EXPECT_FALSE(EnBlackList(kIp, poste));
    EXPECT_EQ(Points(kIp, poste), 200u);
    EXPECT_EQ(double(Enregistrement(kIp, poste)->DateDeDernierEvenement), double(date));
    EXPECT_EQ(Points(kIp), 200u);
    ASSERT_EQ(Evenements().size(), 2);
    EXPECT_EQ(Evenements()[1], QStringLiteral("Sécurité | Informations | Déblacklistage | Purge de la blacklist "
                                              "(ceci concerne le poste POSTE d'adresse IP 10.1.2.3 | 1"));
    // Dropping a machine record takes its points off its address record.
    Horloge.AvancerSecondes(31 * 60);
    Echec(QStringLiteral("Connexion"), kIp);
    Objet.PurgerBlackList();
    EXPECT_FALSE(Enregistrement(kIp, poste));
    EXPECT_EQ(Points(kIp), 1u);
}

TEST_F(BlackListage, EmptyDisplays) {
    EXPECT_EQ(Objet.ProduireChainePourAffichageBlackListIP(), QString());
    EXPECT_EQ(Objet.ProduireChainePourAffichageHTMLBlackListIP(),
              QStringLiteral("<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR align=center>"
                             "<TD class=titre width=74px>Heure</TD><TD class=titre width=240px>IP</TD>"
                             "<TD class=titre width=34px>Etat</TD><TD class=titre width=48px>Nb. sus.</TD>"
                             "<TD class=titreborddroit width=48px>Points</TD></TR></TABLE>"));
}

TEST_F(BlackListage, DisplaysKeepTheirColumnsWhateverThePeerSends) {
    Niveau3(true);
    const QString poste = QStringLiteral("<b>x</b>;a?b&c");
    Echec(QStringLiteral("Identification"), kIp, poste);
    Horloge.AvancerSecondes(1);
    Echec(QStringLiteral("EchangeDonnées"), QStringLiteral("10.1.2.4"), QStringLiteral("P"));
    const QString texte = Objet.ProduireChainePourAffichageBlackListIP();
    EXPECT_EQ(texte, QStringLiteral("No Black-Liste;10.1.2.3;<b>x</b>\uFFFDa\uFFFDb&c;10:00:00;0;100;"
                                    "No Black-Liste;10.1.2.3;;10:00:00;0;100;"
                                    "En Black-Liste;10.1.2.4;P;10:00:01;1;500;"
                                    "No Black-Liste;10.1.2.4;;10:00:01;0;500;"));
    EXPECT_FALSE(texte.contains(u'?'));
    const QString html = Objet.ProduireChainePourAffichageHTMLBlackListIP();
    EXPECT_TRUE(
        html.contains(QStringLiteral("<TR><TD class=contenubordgauche>10:00:00</TD><TD class=contenu>10.1.2.3 - "
                                     "&lt;b&gt;x&lt;/b&gt;;a?b&amp;c</TD><TD class=contenu>&nbsp;</TD>"
                                     "<TD align=\"center\" class=contenu>0</TD>"
                                     "<TD align=\"center\" class=contenuborddroit>100</TD></TR>")))
        << html.toStdString();
    EXPECT_TRUE(
        html.contains(QStringLiteral("<TD class=contenu>10.1.2.4 - P</TD><TD align=\"center\" "
                                     "bgcolor=\"#FF0000\" class=contenu>S</TD><TD align=\"center\" "
                                     "class=contenu>1</TD>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

TEST_F(BlackListage, EmptyingTheBlackListKeepsListsAndEvents) {
    Objet.AutorisationIP(QStringLiteral("10.0.2.7"), ParametreSecuriteClientServeur_AdresseInderdite);
    for (int i = 0; i < 3; ++i) Echec(kAuth, kIp);
    Objet.EffacerBlacklist();
    EXPECT_EQ(Objet.TableIP().NombreArticles(), 0u);
    EXPECT_TRUE(Autorise(kIp));
    EXPECT_FALSE(Autorise(QStringLiteral("10.0.2.7")));
    Echec(kAuth, kIp);
    EXPECT_EQ(Points(kIp), 100u);
    Objet.EffacerIP();
    EXPECT_TRUE(Autorise(QStringLiteral("10.0.2.7")));
}

}  // namespace
