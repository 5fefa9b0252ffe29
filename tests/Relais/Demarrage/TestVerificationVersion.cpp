// The data server's version against the relay's: equal numbers whatever the
// names, the automatic update when the relay is older (once at a time), the
// self-closing box of a mismatch; and the product's window title.

#include "EssaiDemarrage.h"

#include "Relais/Identite/InformationApplicationZEB.h"

using namespace EssaiDemarrage;

namespace {

struct VerificationVersion : Demarrage {
    // Members are initialised in declaration order, so Information exists before the two
    // registrations below take its raw pointer; the same object is placed under both interface
    // ids.
    Ref<TInformationApplicationZEB> Information =
        CreerRef<TInformationApplicationZEB>(QStringLiteral("ZEB"), QStringLiteral("Razide ZEB"), 3,
                                             QStringLiteral("RAZIDE"));
    TServiceEnPlace EnregistrementInformation{IInformationApplication::IID,
                                              static_cast<IInformationApplication*>(Information.get())};
    TServiceEnPlace EnregistrementInformationZEB{IInformationApplicationZEB::IID,
                                                 static_cast<IInformationApplicationZEB*>(Information.get())};
};

// Expected box text when the server's version is {21, 0, 0, 1} and the relay is older; the relay's
// line is identical in every mismatch case.
const QString kTexteServeurPlusRecent =
    QStringLiteral("Version du razide :  ZEB 2011 - 0.1.11\r\nVersion du serveur :  ZEB 2012 - 0.0.1");

// Each case starts the machine afresh, plants an update stub, calls the check once and compares
// the answer, the update calls, the journalled box, termination and exit code. The expected texts
// show the first number 20 written as 2011 and 21 as 2012, followed by the remaining numbers
// dotted.
TEST_F(VerificationVersion, VersionDuServeur) {
    // One above the relay in the first number, so the relay counts as older and an update is
    // attempted.
    const TypeVersion plusRecente = TypeVersion::Creer({21, 0, 0, 1}, QStringLiteral("ZEB"));
    const struct {
        const char* Cas;
        TypeVersion Serveur;
        // Starting value of the flag passed by reference; it must be unchanged after the call.
        bool MiseAJourEnCours;
        // What the update stub reports: true means the update started.
        bool MiseAJourLancee;
        bool Acceptee;
        // Expected number of calls to the update stub, which records each version it is given.
        qint32 MisesAJour;
        QString Message;  // the journalled box: title | text
        bool Termine;
    } cas[] = {
        {"equal numbers, another name", TypeVersion::Creer({20, 0, 1, 11}, QStringLiteral("SRV")), false, false, true,
         0, {}, false},
        {"relay older: the update tried, not started", plusRecente, false, false, false, 1,
         "Versions du serveur et du razide incompatibles, version du razide inférieure à celle du serveur. | " +
             kTexteServeurPlusRecent,
         false},
        {"relay older: the update started ends the program", plusRecente, false, true, false, 1, {}, true},
        {"relay older while an update runs: nothing shown", plusRecente, true, false, false, 0, {}, false},
        {"relay newer", TypeVersion::Creer({19, 5, 2, 3}, QStringLiteral("ZEB")), false, false, false, 0,
         "Versions du serveur et du razide incompatibles, version du razide supérieure à celle du serveur. | "
         "Version du razide :  ZEB 2011 - 0.1.11\r\nVersion du serveur :  ZEB 2010 - 5.2.3",
         false},
        {"one number more counts as newer", TypeVersion::Creer({20, 0, 1, 11, 0}, QStringLiteral("ZEB")), false,
         false, false, 1,
         "Versions du serveur et du razide incompatibles, version du razide inférieure à celle du serveur. | "
         "Version du razide :  ZEB 2011 - 0.1.11\r\nVersion du serveur :  ZEB 2011 - 0.1.11",
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // Reset per case, so one case's machine state cannot leak into the next.
        Recommencer();
        MisesAJour.clear();
        // Emptied so the journal check below sees only this case's box.
        Journaux.Journaux->Evenements.clear();
        bool enCours = c.MiseAJourEnCours;
        bool drapeauPendant = false;
        // Records the flag as it stands while the update runs; its return value decides whether
        // the machine ends the program.
        MiseAJour = [&](const TypeVersion&) {
            drapeauPendant = enCours;
            return c.MiseAJourLancee;
        };
        EXPECT_EQ(Machine->VerifierVersionServeur(c.Serveur, enCours), c.Acceptee);
        EXPECT_EQ(MisesAJour.size(), c.MisesAJour);
        if (c.MisesAJour > 0) {
            EXPECT_EQ(MisesAJour[0], c.Serveur);
            EXPECT_TRUE(drapeauPendant);  // set while the update runs
        }
        EXPECT_EQ(enCours, c.MiseAJourEnCours);
        // A journalled box reads "Message | Informations | title | text | 1"; cases with no
        // expected message must journal nothing.
        EXPECT_EQ(EvenementsJournal(), c.Message.isEmpty() ? QStringList{}
                                                            : QStringList{"Message | Informations | " + c.Message +
                                                                          " | 1"});
        EXPECT_EQ(Application->Plateforme().Terminated(), c.Termine);
        // Even when the started update ends the program, the exit status stays normal.
        EXPECT_EQ(Application->CodeSortie(), kSortieNormale);
    }
}

// The stub calls the check again from inside the update, while the flag is set: that second check
// must refuse, call no update and show no box.
TEST_F(VerificationVersion, UnSecondEcartPendantLaMiseAJourNeMontreRien) {
    const TypeVersion plusRecente = TypeVersion::Creer({21, 0, 0, 1}, QStringLiteral("ZEB"));
    bool enCours = false;
    bool secondeReponse = true;
    MiseAJour = [&](const TypeVersion& version) {
        // The update's nested loop lets the client half check a version again.
        secondeReponse = Machine->VerifierVersionServeur(version, enCours);
        // Nothing is journalled yet inside the update, so the first mismatch's box only comes
        // after the update returns.
        EXPECT_TRUE(Journaux.Journaux->Evenements.isEmpty());
        return false;
    };
    EXPECT_FALSE(Machine->VerifierVersionServeur(plusRecente, enCours));
    EXPECT_FALSE(secondeReponse);
    EXPECT_EQ(MisesAJour.size(), 1);
    EXPECT_FALSE(enCours);
    EXPECT_EQ(EvenementsJournal().size(), 1);  // the first mismatch's box alone
}

// The title combines the information object's long name with the relay's version text; the About
// action only forwards one call to the windows.
TEST_F(VerificationVersion, TitreEtAPropos) {
    EXPECT_EQ(Machine->GetTitreFenetre(), QStringLiteral("Razide ZEB - be 2011 - 0.1.11"));
    Machine->AfficherAPropos();
    EXPECT_EQ(Fenetres->Appels(), QStringList{"APropos.Afficher"});
}

}  // namespace
