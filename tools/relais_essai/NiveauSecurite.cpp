/*
 * Sets a black-listing object and a presence-request limiter to one of four security levels.
 * Switches shared by every level are set first, then the level's own values, then the address slot
 * is copied from the machine slot. Level 1 turns the black list off and gives the limiter a
 * ceiling of 1000 with no pause. Levels 2 to 4 each read one row of kNiveaux and declare five
 * scored events. Any other level gets only the shared switches and the final copy.
 */
#include "NiveauSecurite.h"

#include <array>

namespace {

using namespace std::chrono_literals;
using TDelai = TClassBlackListageClientServeur::TDelai;

// One scored event: whether it counts against the machine, the address or both, the malus it adds
// and the bonus it grants.
struct TEvenementNiveau {
    const char16_t* Nom;
    bool Machine, Ip;
    quint32 Malus, Bonus;
};

// One level's settings: exit delays per slot, time kept in the list, record limit, machine-slot
// limit, exit value for both slots, the malus and bonus fed into the events, and the limiter's
// ceiling and pause.
struct TNiveau {
    TDelai SortieAdresse, SortieMachine, Permanence;
    qint32 Enregistrements;
    quint32 LimiteMachine, ValeurSortie;
    quint32 MalusConnexion, BonusAuthentification;
    quint32 PresencesParSeconde, PauseSecondes;
};

// Levels 2 to 4; level 1 keeps these and switches black-listing off.
constexpr std::array<TNiveau, 3> kNiveaux{{
    {119s, 59s, 31min, 1000, 500, 300, 1, 1, 200, 5},
    {119s, 59s, 31min, 1000, 300, 200, 1, 1, 100, 20},
    {10min, 5min, 11min, 500, 300, 200, 2, 2, 50, 30},
}};

}  // namespace

void AppliquerNiveauSecurite(int niveau, TClassBlackListageClientServeur& b,
                             TClassLimitationDemandeDePresence& limiteur) {
    using S = TClassBlackListageClientServeur;
    b.SetBLackListageUniquementParIP(true);
    b.SetModePasDeBlacklistage(false);
    b.SetGererParInterdiction(true);
    b.SetFiltrageDesApplications(false);
    b.SetDesactiverLaBlackListe(niveau == 1);
    if (niveau == 1) {
        b.SetDelaiDePermanenceDansLaBlackListe(59min);
        limiteur.SetNombreSignalerPresenceParSecondeMaximum(1000);
        limiteur.SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(0);
    } else if (niveau >= 2 && niveau <= 4) {
        // Level 2 reads row 0 and level 4 reads row 2.
        const TNiveau& n = kNiveaux[size_t(niveau - 2)];
        b.SetDelaiSortieBlackList(S::SlotAdresse, n.SortieAdresse);
        b.SetDelaiSortieBlackList(S::SlotMachine, n.SortieMachine);
        b.SetDelaiDePermanenceDansLaBlackListe(n.Permanence);
        b.SetLimiteNombreEnregistrementBlackList(n.Enregistrements);
        b.SetLimiteBlackListage(S::SlotMachine, n.LimiteMachine);
        b.SetValeurSortieBlacklistage(S::SlotAdresse, n.ValeurSortie);
        b.SetValeurSortieBlacklistage(S::SlotMachine, n.ValeurSortie);
        // Only connection, machine identification and authentication vary with the level;
        // identification, authentication and data exchange keep fixed maluses of 100, 100 and 500.
        const TEvenementNiveau evenements[] = {
            {u"Connexion", false, true, n.MalusConnexion, 0},
            {u"IdentificationMachine", true, false, n.MalusConnexion, 0},
            {u"Identification", true, true, 100, 0},
            {u"Authentification", true, true, 100, n.BonusAuthentification},
            {u"EchangeDonnées", true, true, 500, 0},
        };
        for (const TEvenementNiveau& e : evenements)
            b.DeclarerEvenement(QString::fromUtf16(e.Nom), e.Machine, e.Ip, e.Malus, e.Bonus);
        limiteur.SetNombreSignalerPresenceParSecondeMaximum(n.PresencesParSeconde);
        limiteur.SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(n.PauseSecondes);
    }
    // By address only: the address takes the machine slot's settings.
    b.SetLimiteBlackListage(S::SlotAdresse, b.GetLimiteBlackListage(S::SlotMachine));
    b.SetDelaiSortieBlackList(S::SlotAdresse, b.GetDelaiSortieBlackList(S::SlotMachine));
    b.SetValeurSortieBlacklistage(S::SlotAdresse, b.GetValeurSortieBlacklistage(S::SlotMachine));
}
