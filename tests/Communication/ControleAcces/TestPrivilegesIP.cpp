/*
 * Checks the IP privilege lists: ranges and single addresses are stored per list, and membership
 * is answered by an exact check and by a cheaper pre-filter. It also checks the black-listing
 * object's authorisation for each kind of program, with application filtering on and off. Two
 * helpers turn four octets into one 32-bit value, most significant octet first, and back again.
 * This lets the expected answers come from plain numeric comparison.
 */
#include "BlackListageEssai.h"

#include <QRandomGenerator>

namespace {

// For example, {192, 168, 0, 250} gives 0xC0A800FA.
quint32 Valeur(const TypeOctetsIP& o) { return quint32(o[0]) << 24 | quint32(o[1]) << 16 | quint32(o[2]) << 8 | o[3]; }
// Each quint8 cast keeps only the low 8 bits of the shifted value, which undoes Valeur.
TypeOctetsIP Octets(quint32 v) { return {quint8(v >> 24), quint8(v >> 16), quint8(v >> 8), quint8(v)}; }

// The pre-filter may only skip work: over many ranges (octets that wrap,
// bounds reversed, single addresses, ranges inside others) and the addresses
// around their bounds, the pre-filtered check answers as the exact check,
// and both as the plain numeric comparison with the bounds.
TEST(PrivilegesIP, ThePreFilterNeverRefusesWhatTheExactCheckAdmits) {
    struct Plage {
        // Debut may be above Fin; the expected answer takes the min and max, so a reversed range
        // covers the same addresses.
        quint32 Debut, Fin;
    };
    const Plage fixes[] = {
        {Valeur({192, 168, 0, 250}), Valeur({192, 168, 1, 5})},
        {Valeur({10, 255, 255, 255}), Valeur({11, 0, 0, 0})},
        {Valeur({1, 2, 3, 4}), Valeur({1, 2, 3, 4})},
        {Valeur({9, 0, 0, 0}), Valeur({8, 255, 0, 1})},  // reversed
        {Valeur({0, 0, 0, 0}), Valeur({0, 0, 0, 1})},
        {Valeur({255, 255, 255, 254}), Valeur({255, 255, 255, 255})},
        {Valeur({172, 16, 200, 9}), Valeur({172, 17, 3, 1})},
    };
    // A fixed seed replays the same ranges on each run, so the trial number printed on failure
    // finds the case again.
    QRandomGenerator aleatoire(18);
    for (int essai = 0; essai < 60; ++essai) {
        QList<Plage> plages(std::begin(fixes), std::end(fixes));
        // Random ranges, short and long, around a few bases so that they overlap.
        const int nombre = int(aleatoire.bounded(1, 6));
        for (int i = 0; i < nombre; ++i) {
            // The first octet is 60, 120 or 180, so the random ranges cluster under three bases
            // and often overlap.
            const quint32 base = Valeur({quint8(aleatoire.bounded(1, 4) * 60), quint8(aleatoire.bounded(256)),
                                         quint8(aleatoire.bounded(256)), quint8(aleatoire.bounded(256))});
            const quint32 longueur = aleatoire.bounded(2) ? aleatoire.bounded(600u) : aleatoire.bounded(1u << 20);
            // Half of the random ranges are added with their bounds reversed.
            plages.append(aleatoire.bounded(2) ? Plage{base, base + longueur} : Plage{base + longueur, base});
        }
        TPrivilegesIP privileges;
        const quint32 liste = ParametreSecuriteClientServeur_AdresseRazide;
        for (const Plage& p : plages) {
            // A single address goes in either through AjouterAdresse or as a one-address range, so
            // both paths are checked.
            if (p.Debut == p.Fin && aleatoire.bounded(2))
                privileges.AjouterAdresse(Octets(p.Debut), liste);
            else
                privileges.AjouterPlage(Octets(p.Debut), Octets(p.Fin), liste);
        }
        // This range belongs to a different list. It never counts toward the expected answer for
        // liste, and it gives the pre-filter check below a second list to test.
        privileges.AjouterPlage(Octets(Valeur({50, 0, 0, 0})), Octets(Valeur({50, 0, 0, 9})),
                                ParametreSecuriteClientServeur_AdresseServeur);  // another list
        QList<quint32> adresses;
        for (const Plage& p : plages)
            for (const quint32 bord : {p.Debut, p.Fin})
                for (qint64 ecart = -2; ecart <= 2; ++ecart) adresses.append(quint32(qint64(bord) + ecart));
        for (int i = 0; i < 200; ++i) adresses.append(aleatoire.generate());
        for (const quint32 v : adresses) {
            bool attendu = false;
            // The expected answer is plain inclusion in any range of the list, computed apart from
            // TPrivilegesIP.
            for (const Plage& p : plages) attendu |= v >= qMin(p.Debut, p.Fin) && v <= qMax(p.Debut, p.Fin);
            const TypeOctetsIP adresse = Octets(v);
            const bool exact = privileges.VerifierPrivilegeExact(adresse, liste);
            ASSERT_EQ(exact, attendu) << essai << ' ' << v;
            ASSERT_EQ(privileges.Contient(adresse, liste), exact) << essai << ' ' << v;
            // The pre-filter may let through an address that is not in the list, but a refusal
            // must mean the exact check refuses too.
            if (!privileges.PreFiltre(adresse, ParametreSecuriteClientServeur_AdresseServeur)) {
                ASSERT_FALSE(privileges.VerifierPrivilegeExact(adresse, ParametreSecuriteClientServeur_AdresseServeur));
            }
        }
    }
}

TEST(PrivilegesIP, ThePreFilterStillSkipsAddressesFarFromEveryEntry) {
    TPrivilegesIP privileges;
    const quint32 liste = ParametreSecuriteClientServeur_AdressePrivilegiee;
    privileges.AjouterPlage({192, 168, 0, 250}, {192, 168, 1, 5}, liste);
    privileges.AjouterAdresse({10, 0, 0, 1}, liste);
    EXPECT_TRUE(privileges.PreFiltre({192, 168, 0, 251}, liste));
    EXPECT_FALSE(privileges.PreFiltre({192, 168, 2, 1}, liste));
    EXPECT_FALSE(privileges.PreFiltre({10, 0, 5, 2}, liste));
    EXPECT_FALSE(privileges.PreFiltre({11, 0, 0, 1}, liste));
    // Entries of one list are not seen by the pre-filter of another.
    EXPECT_FALSE(privileges.PreFiltre({192, 168, 0, 251}, ParametreSecuriteClientServeur_AdresseRazide));
    privileges.Effacer();
    EXPECT_FALSE(privileges.PreFiltre({192, 168, 0, 251}, liste));
    EXPECT_EQ(privileges.Table().NombreArticles(), 0u);
}

// Each kind of program, with application filtering on and off.
TEST_F(BlackListage, ApplicationFilteringForEachKindOfProgram) {
    Objet.AutorisationIP(QStringLiteral("10.0.0.6"), ParametreSecuriteClientServeur_AdresseServeurHttp);
    Objet.AutorisationPlageIP(QStringLiteral("10.0.7.0"), QStringLiteral("10.0.7.9"),
                              ParametreSecuriteClientServeur_AdresseRazide);
    // Addresses of the relay list are forbidden to act as clients.
    Objet.InterdictionApplication(ParametreSecuriteClientServeur_AdresseRazide,
                                  ParametreSecuriteClientServeur_AdresseClient);
    using Question = bool (TClassBlackListageClientServeur::*)(const QString&);
    struct Cas {
        const char* Nom;
        // A pointer to a member function lets every case call its question the same way.
        Question Fonction;
        const char* Adresse;
        bool Filtre;  // answer with filtering on; off, every address is allowed
    };
    const Cas cas[] = {
        {"server", &TClassBlackListageClientServeur::EstUneIPServeurAutorise, "10.9.9.9", true},
        {"HTTP server in its list", &TClassBlackListageClientServeur::EstUneIPServeurHttpAutorise, "10.0.0.6", true},
        {"HTTP server elsewhere", &TClassBlackListageClientServeur::EstUneIPServeurHttpAutorise, "10.0.0.7", false},
        {"relay", &TClassBlackListageClientServeur::EstUneIPRazideAutorise, "10.9.9.9", true},
        {"web service", &TClassBlackListageClientServeur::EstUneIPServiceWebAutorise, "10.9.9.9", true},
        {"client from a relay address", &TClassBlackListageClientServeur::EstUneIPClientAutorise, "10.0.7.5", false},
        {"client elsewhere", &TClassBlackListageClientServeur::EstUneIPClientAutorise, "10.0.8.5", true},
        {"client from an HTTP server", &TClassBlackListageClientServeur::EstUneIPClientAutorise, "10.0.0.6", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString adresse = QString::fromLatin1(c.Adresse);
        Objet.SetFiltrageDesApplications(false);
        // With filtering off, every address is allowed whatever its list.
        EXPECT_TRUE((Objet.*c.Fonction)(adresse));
        Objet.SetFiltrageDesApplications(true);
        EXPECT_EQ((Objet.*c.Fonction)(adresse), c.Filtre);
    }
    // Prohibitions of clients from the HTTP servers too.
    Objet.InterdictionApplication(ParametreSecuriteClientServeur_AdresseServeurHttp,
                                  ParametreSecuriteClientServeur_AdresseClient);
    EXPECT_FALSE(Objet.EstUneIPClientAutorise(QStringLiteral("10.0.0.6")));
}

}  // namespace
