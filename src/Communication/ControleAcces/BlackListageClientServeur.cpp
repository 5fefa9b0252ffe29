/*
 * Keeps a scored table of peers, keyed by address, machine identifier and intermediary, and
 * decides from it and from the privilege lists whether a connection event is let through. Events
 * are declared with a malus and a bonus. EnregistrerResultatEvenement and
 * EnregistrerResultatEnfant add or take off points until a slot's limit black-lists the record for
 * that slot's delay; EstEnBlackList or PurgerBlackList then lift it back to an exit value. The
 * table is capped: Place, AOublier and LimiterNombre pick the oldest record not in a running
 * black-listing to forget, and a forgotten machine record takes its points off its address record.
 * Delays use the clock's monotonic time, displayed dates its wall time.
 */
#include "Communication/ControleAcces/BlackListageClientServeur.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <limits>

namespace {

// The record's four address fields back as octets, each cast to quint8.
TypeOctetsIP Octets(const TypeBlackListageCSIP& r) {
    return {quint8(r.IP_1), quint8(r.IP_2), quint8(r.IP_3), quint8(r.IP_4)};
}

// The table's key: the address, the machine identifier (empty for the address slot) and the
// intermediary (0 for a peer connected directly).
TypeBlackListageCSIP Cle(const TypeOctetsIP& adresse, const QString& machine, quint32 intermediaire = 0) {
    TypeBlackListageCSIP cle;
    cle.IP_1 = adresse[0];
    cle.IP_2 = adresse[1];
    cle.IP_3 = adresse[2];
    cle.IP_4 = adresse[3];
    cle.IdentifiantMachine = machine;
    cle.Intermediaire = intermediaire;
    return cle;
}

quint32 ValeurHote(const TypeOctetsIP& adresse) {
    return quint32(adresse[0]) << 24 | quint32(adresse[1]) << 16 | quint32(adresse[2]) << 8 | adresse[3];
}

TypeOctetsIP OctetsHote(quint32 valeur) {
    return {quint8(valeur >> 24), quint8(valeur >> 16), quint8(valeur >> 8), quint8(valeur)};
}

// A record with a machine identifier is in the machine slot, any other in the address slot. Pairs
// carry no identifier, so they always fall in the address slot.
TClassBlackListageClientServeur::TypeSlot SlotDe(const TypeBlackListageCSIP& r) {
    return r.IdentifiantMachine.isEmpty() ? TClassBlackListageClientServeur::SlotAdresse
                                          : TClassBlackListageClientServeur::SlotMachine;
}

// Saturates instead of wrapping: a = 0xFFFFFFF0 and b = 0x20 give 0xFFFFFFFF.
quint32 Ajouter(quint32 a, quint32 b) {
    return b > std::numeric_limits<quint32>::max() - a ? std::numeric_limits<quint32>::max() : a + b;
}
// Floors at zero: 5 minus 8 gives 0.
quint32 Retirer(quint32 a, quint32 b) { return a > b ? a - b : 0; }

}  // namespace

TClassBlackListageClientServeur::TClassBlackListageClientServeur(const IHorloge& horloge)
    : FHorloge(horloge), FJournalParSource(horloge) {}

// ---------------------------------------------------------------------------
// Events and lists.

void TClassBlackListageClientServeur::DeclarerEvenement(const QString& ANomEvenement, bool AMachine, bool AIp,
                                                        quint32 AMalus, quint32 ABonus) {
    TypeBlackListageCSEvenement evenement{ANomEvenement, AMachine, AIp, AMalus, ABonus};
    // Declaring a name the table already finds replaces its flags and points, but keeps the name
    // as it was first stored.
    if (const quint32 numero = FTableBlackListageCSEvenement.Chercher(ANomEvenement)) {
        evenement.NomEvenement = FTableBlackListageCSEvenement.Donnees(numero).NomEvenement;
        FTableBlackListageCSEvenement.Modifier(numero, evenement);
    } else {
        FTableBlackListageCSEvenement.Creer(evenement);
    }
}

std::optional<TypeOctetsIP> TClassBlackListageClientServeur::DecouperAdresseIP(const QString& AIp) const {
    const std::optional<TIPAddress> adresse = TIPAddress::Parse(AIp);
    if (!adresse) return std::nullopt;
    return TypeOctetsIP{adresse->Octet(1), adresse->Octet(2), adresse->Octet(3), adresse->Octet(4)};
}

// The lists' configuration throws EConvertError on an unreadable address; the decision paths only
// refuse it.
TypeOctetsIP TClassBlackListageClientServeur::AdresseListe(const QString& AIp) const {
    const std::optional<TypeOctetsIP> adresse = DecouperAdresseIP(AIp);
    if (!adresse) throw EConvertError(Format(HvIPAddress_RS_HvIPAddress_TryParse.Texte(), {AIp}));
    return *adresse;
}

void TClassBlackListageClientServeur::AutorisationIP(const QString& AIp, quint32 APrivilege) {
    FPrivileges.AjouterAdresse(AdresseListe(AIp), APrivilege);
}

void TClassBlackListageClientServeur::AutorisationPlageIP(const QString& AIPDebut, const QString& AIPFin,
                                                          quint32 APrivilege) {
    const TypeOctetsIP debut = AdresseListe(AIPDebut);
    FPrivileges.AjouterPlage(debut, AdresseListe(AIPFin), APrivilege);
}

void TClassBlackListageClientServeur::InterdictionApplication(quint32 APrivilege, quint32 AInterdiction) {
    FPrivileges.AjouterInterdictionApplication(APrivilege, AInterdiction);
}

void TClassBlackListageClientServeur::EffacerIP() { FPrivileges.Effacer(); }

bool TClassBlackListageClientServeur::PossedePrivilege(const TypeOctetsIP& adresse, quint32 liste) {
    // Every address is controlled by prohibition, and forbidden by
    // authorisation, where only the lists admit.
    if (liste == ParametreSecuriteClientServeur_AdresseControlee && FGererParInterdiction) return true;
    if (liste == ParametreSecuriteClientServeur_AdresseInderdite && !FGererParInterdiction) return true;
    return FPrivileges.Contient(adresse, liste);
}

// Refuses an unreadable address. With application filtering off, every readable address passes. An
// HTTP server needs its own list. A client is refused when the address is in any list forbidden to
// that genre. Every other genre passes.
bool TClassBlackListageClientServeur::EstUneIPAutoriseePourApplication(const QString& AIp, quint32 genre) {
    const std::optional<TypeOctetsIP> adresse = DecouperAdresseIP(AIp);
    if (!adresse) return false;
    if (!FFiltrageDesApplications) return true;
    switch (genre) {
    case ParametreSecuriteClientServeur_AdresseServeurHttp:
        return PossedePrivilege(*adresse, ParametreSecuriteClientServeur_AdresseServeurHttp);
    case ParametreSecuriteClientServeur_AdresseClient:
        for (quint32 liste : FPrivileges.ListesInterdites(genre))
            if (PossedePrivilege(*adresse, liste)) return false;
        return true;
    default: return true;
    }
}

bool TClassBlackListageClientServeur::EstUneIPServeurAutorise(const QString& AIp) {
    return EstUneIPAutoriseePourApplication(AIp, ParametreSecuriteClientServeur_AdresseServeur);
}
bool TClassBlackListageClientServeur::EstUneIPServeurHttpAutorise(const QString& AIp) {
    return EstUneIPAutoriseePourApplication(AIp, ParametreSecuriteClientServeur_AdresseServeurHttp);
}
bool TClassBlackListageClientServeur::EstUneIPRazideAutorise(const QString& AIp) {
    return EstUneIPAutoriseePourApplication(AIp, ParametreSecuriteClientServeur_AdresseRazide);
}
bool TClassBlackListageClientServeur::EstUneIPServiceWebAutorise(const QString& AIp) {
    return EstUneIPAutoriseePourApplication(AIp, ParametreSecuriteClientServeur_AdresseServiceWeb);
}
bool TClassBlackListageClientServeur::EstUneIPClientAutorise(const QString& AIp) {
    return EstUneIPAutoriseePourApplication(AIp, ParametreSecuriteClientServeur_AdresseClient);
}

// An unknown genre is refused.
bool TClassBlackListageClientServeur::EstUneIPAutoriseePourGenre(const QString& AIp, quint8 AGenre) {
    switch (AGenre) {
    case GP_Serveur: return EstUneIPServeurAutorise(AIp);
    case GP_Client: return EstUneIPClientAutorise(AIp);
    case GP_ServeurHttp: return EstUneIPServeurHttpAutorise(AIp);
    case GP_Razide: return EstUneIPRazideAutorise(AIp);
    case GP_ServiceWeb: return EstUneIPServiceWebAutorise(AIp);
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Decision.

bool TClassBlackListageClientServeur::AutoriserEvenement(const QString& AIp, const QString& AIdentifiantMachine,
                                                         TDateTime& ADateSortie) {
    // The exit date is cleared first, so a refusal of an unreadable address carries no date.
    ADateSortie = TDateTime();
    const std::optional<TypeOctetsIP> adresse = DecouperAdresseIP(AIp);
    return adresse && AutoriserEvenement(*adresse, AIdentifiantMachine, ADateSortie);
}

bool TClassBlackListageClientServeur::AutoriserEvenement(const TypeOctetsIP& adresse,
                                                         const QString& AIdentifiantMachine, TDateTime& ADateSortie) {
    ADateSortie = TDateTime();
    // The checks run in order: a privileged address, then the prohibition or control lists, then
    // the address slot, then the machine slot, then whether the peer can be scored.
    if (PossedePrivilege(adresse, ParametreSecuriteClientServeur_AdressePrivilegiee)) return true;
    if (FGererParInterdiction ? PossedePrivilege(adresse, ParametreSecuriteClientServeur_AdresseInderdite)
                              : !PossedePrivilege(adresse, ParametreSecuriteClientServeur_AdresseControlee))
        return false;
    if (EstEnBlackList(adresse, SlotAdresse, QString(), ADateSortie)) return false;
    // In IP-only mode the machine identifier is ignored throughout the decision.
    const QString machine = FBLackListageUniquementParIP ? QString() : AIdentifiantMachine;
    if (!machine.isEmpty() && EstEnBlackList(adresse, SlotMachine, machine, ADateSortie)) return false;
    // A peer that could not be scored is not let in unscored.
    return PeutEtreScore(adresse, machine);
}

// True when the records the peer would score already exist (its address record, and its machine
// record when it has one). Otherwise the peer passes only if Place(0) finds room, since Place
// returning 0 still counts as a value.
bool TClassBlackListageClientServeur::PeutEtreScore(const TypeOctetsIP& adresse, const QString& machine) {
    TXiBlackListageCSIP& table = FTableBlackListageCSIP;
    if (table.Chercher(Cle(adresse, QString())) != 0 &&
        (machine.isEmpty() || table.Chercher(Cle(adresse, machine)) != 0))
        return true;
    return Place(0).has_value();
}

// Returns 0 when there is room without forgetting, the number of the record to forget, or nothing.
// With a cap of 100, pairs may fill 50 records and one intermediary 12; with a cap of 4, one
// intermediary still gets 1. A full table lets a pair displace only a direct peer's record, never
// another pair.
std::optional<quint32> TClassBlackListageClientServeur::Place(quint32 intermediaire) {
    TXiBlackListageCSIP& table = FTableBlackListageCSIP;
    const quint32 plafond = quint32(FLimiteNombreEnregistrementBlackList);
    const bool pleine = table.NombreArticles() >= plafond;
    // Pairs cost what their intermediary announces: the table is never made
    // to forget a pair (its points would start again at 0) for another; they
    // take back their half from the peers' own records.
    if (intermediaire != 0) {
        if (table.NombrePaires() >= plafond / 2 || table.NombrePaires(intermediaire) >= qMax(1u, plafond / 8))
            return std::nullopt;
        if (!pleine) return 0;
        if (const quint32 numero = PlusAncienOubliable(TGenreEnregistrement::Adresses)) return numero;
        return std::nullopt;
    }
    if (!pleine) return 0;
    if (const quint32 numero = AOublier()) return numero;
    return std::nullopt;
}

// While pairs hold more than half the cap, the oldest forgettable pair goes first. Otherwise, or
// when no pair can go, the oldest forgettable record of any kind goes. Returns 0 when every record
// is in a running black-listing.
quint32 TClassBlackListageClientServeur::AOublier() {
    quint32 numero = 0;
    if (FTableBlackListageCSIP.NombrePaires() > quint32(FLimiteNombreEnregistrementBlackList) / 2)
        numero = PlusAncienOubliable(TGenreEnregistrement::Paires);
    return numero != 0 ? numero : PlusAncienOubliable(TGenreEnregistrement::Tous);
}

// A successful insertion clears the "table full" flag, so the next filling is journalled again.
// LimiterNombre then trims anything above a cap that was lowered since.
bool TClassBlackListageClientServeur::Inserer(const TypeBlackListageCSIP& enregistrement) {
    const std::optional<quint32> place = Place(enregistrement.Intermediaire);
    if (!place) return false;
    FTablePleineJournalisee = false;
    FTableBlackListageCSIP.Creer(enregistrement);
    if (*place != 0) Oublier(*place);
    LimiterNombre();  // a limit lowered since
    return true;
}

// ---------------------------------------------------------------------------
// Children of intermediaries.

bool TClassBlackListageClientServeur::AutoriserEnfant(const QString& AIntermediaire, const QString& AIpAnnoncee,
                                                      TDateTime& ADateSortie) {
    // Both addresses must parse. The privilege is judged on the intermediary and the black-listing
    // on the pair. A pair that already has a record, or a disabled black-list, lets the child in.
    // Otherwise the child enters only if a fresh dated record for the pair fits within the shares.
    ADateSortie = TDateTime();
    const std::optional<TypeOctetsIP> parent = DecouperAdresseIP(AIntermediaire);
    const std::optional<TypeOctetsIP> annoncee = DecouperAdresseIP(AIpAnnoncee);
    if (!parent || !annoncee) return false;
    const quint32 intermediaire = ValeurHote(*parent);
    if (PossedePrivilege(*parent, ParametreSecuriteClientServeur_AdressePrivilegiee)) return true;
    if (EstEnBlackList(*annoncee, SlotAdresse, QString(), ADateSortie, intermediaire)) return false;
    if (FDesactiverLaBlackListe || FTableBlackListageCSIP.Chercher(Cle(*annoncee, QString(), intermediaire)) != 0)
        return true;
    // What cannot be scored does not try: a pair without a record takes one
    // now, a new one as one whose record went (pushed out, or idle). The
    // shares count the pairs let in, not only those already scored.
    TypeBlackListageCSIP enregistrement = Cle(*annoncee, QString(), intermediaire);
    Dater(enregistrement);
    return Inserer(enregistrement);
}

void TClassBlackListageClientServeur::EnregistrerResultatEnfant(const QString& ANomEvenement,
                                                                const QString& AIntermediaire,
                                                                const QString& AIpAnnoncee, bool AEchec,
                                                                const QString& ARaison) {
    // An unknown event or an unreadable address is ignored.
    const quint32 numero = FTableBlackListageCSEvenement.Chercher(ANomEvenement);
    if (numero == 0) return;
    const std::optional<TypeOctetsIP> intermediaire = DecouperAdresseIP(AIntermediaire);
    const std::optional<TypeOctetsIP> annoncee = DecouperAdresseIP(AIpAnnoncee);
    if (!intermediaire || !annoncee) return;
    const TypeBlackListageCSEvenement evenement = FTableBlackListageCSEvenement.Donnees(numero);
    // The pair stands for the child whatever the event scores of a peer.
    if (!evenement.Ip && !evenement.Machine) return;
    // Whichever of its flags the event sets, the points go to the pair's address-slot record,
    // under the intermediary's value.
    EnregistrerPoints(*annoncee, SlotAdresse, QString(), AEchec ? evenement.Malus : evenement.Bonus, AEchec, true,
                      ARaison, ValeurHote(*intermediaire));
}

// A direct peer's post is its machine identifier. A pair's post is a text made from its
// intermediary's four octets.
QString TClassBlackListageClientServeur::Poste(const TypeBlackListageCSIP& enregistrement) {
    if (enregistrement.Intermediaire == 0) return enregistrement.IdentifiantMachine;
    const TypeOctetsIP octets = OctetsHote(enregistrement.Intermediaire);
    return Format(BlackListageClientServeur_RS_PosteIntermediaire_DDDD.Texte(),
                  {qint32(octets[0]), qint32(octets[1]), qint32(octets[2]), qint32(octets[3])});
}

// Walks the date index from rank 1 and keeps only records of the kind asked: Paires means records
// with an intermediary, Adresses records without one. Returns the first such record not in a
// running black-listing, or 0 when the index runs out.
quint32 TClassBlackListageClientServeur::PlusAncienOubliable(TGenreEnregistrement genre) {
    TXiBlackListageCSIP& table = FTableBlackListageCSIP;
    for (qint32 rang = 1;; ++rang) {
        const quint32 numero = table.FParDate->NumeroAuRang(rang);
        if (numero == 0) return 0;
        const TypeBlackListageCSIP& enregistrement = table.Donnees(numero);
        if (genre != TGenreEnregistrement::Tous &&
            (enregistrement.Intermediaire != 0) != (genre == TGenreEnregistrement::Paires))
            continue;
        if (!BlackListageEnCours(enregistrement)) return numero;
    }
}

// Black-listed, and its slot's exit delay has not yet passed since its last dated event.
bool TClassBlackListageClientServeur::BlackListageEnCours(const TypeBlackListageCSIP& enregistrement) const {
    return enregistrement.EnBlacklist && !DelaiPasse(enregistrement, FDelaiSortieBlackList[SlotDe(enregistrement)]);
}

// Strictly greater: an event exactly one delay ago has not yet passed its delay.
bool TClassBlackListageClientServeur::DelaiPasse(const TypeBlackListageCSIP& enregistrement, TDelai delai) const {
    return FHorloge.Monotone() - enregistrement.InstantDernierEvenement > delai.count();
}

// The wall date is shown and used to work out the exit date. The monotonic instant drives the
// delays, so a change of the wall clock does not move them. The counter numbers each dating in
// turn.
void TClassBlackListageClientServeur::Dater(TypeBlackListageCSIP& enregistrement) {
    enregistrement.DateDeDernierEvenement = DateHeureLocale(FHorloge.Maintenant());
    enregistrement.InstantDernierEvenement = FHorloge.Monotone();
    enregistrement.OrdreDernierEvenement = ++FNombreEvenementsDates;
}

// Each call may also forget the oldest record when it is idle. The exit date is the last event's
// date plus the delay in days: a delay of 3600000 gives 1/24 day later. Once the delay has passed,
// the record is lifted, set to its slot's exit value and dated again. For a machine record, the
// points dropped are taken off its address record: going from 120 to an exit value of 20 takes 100
// off.
bool TClassBlackListageClientServeur::EstEnBlackList(const TypeOctetsIP& adresse, TypeSlot slot, const QString& machine,
                                                     TDateTime& ADateSortie, quint32 intermediaire) {
    if (FDesactiverLaBlackListe) return false;
    OublierPlusAncienInactif();
    TXiBlackListageCSIP& table = FTableBlackListageCSIP;
    const quint32 numero = table.Chercher(Cle(adresse, machine, intermediaire));
    if (numero == 0) return false;
    TypeBlackListageCSIP enregistrement = table.Donnees(numero);
    if (!enregistrement.EnBlacklist) return false;
    if (!DelaiPasse(enregistrement, FDelaiSortieBlackList[slot])) {
        ADateSortie = TDateTime(double(enregistrement.DateDeDernierEvenement) +
                                double(FDelaiSortieBlackList[slot].count()) / kMillisecondesParJour);
        return true;
    }
    const quint32 anciens = enregistrement.PointBlackList;
    enregistrement.EnBlacklist = false;
    enregistrement.PointBlackList = FValeurSortieBlacklistage[slot];
    Dater(enregistrement);
    table.Modifier(numero, enregistrement);
    if (slot == SlotMachine) {
        const QString raison = BlackListageClientServeur_RS_DelaiDepasse.Texte();
        EnregistrerPoints(adresse, SlotAdresse, QString(), Retirer(anciens, enregistrement.PointBlackList), false, true,
                          raison);
        JournaliserEvenementSecurite(BlackListageClientServeur_RS_Deblacklistage.Texte(), raison, enregistrement);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Scoring.

void TClassBlackListageClientServeur::EnregistrerResultatEvenement(const QString& ANomEvenement, const QString& AIp,
                                                                   const QString& AIdentifiantMachine, bool AEchec,
                                                                   const QString& ARaison) {
    const quint32 numero = FTableBlackListageCSEvenement.Chercher(ANomEvenement);
    if (numero == 0) return;
    const std::optional<TypeOctetsIP> adresse = DecouperAdresseIP(AIp);
    if (!adresse) return;
    const TypeBlackListageCSEvenement evenement = FTableBlackListageCSEvenement.Donnees(numero);
    // One result can score both records: a failed event with both flags adds its malus to the
    // machine record and to the address record.
    const quint32 points = AEchec ? evenement.Malus : evenement.Bonus;
    if (evenement.Machine && !FBLackListageUniquementParIP && !AIdentifiantMachine.isEmpty())
        EnregistrerPoints(*adresse, SlotMachine, AIdentifiantMachine, points, AEchec, true, ARaison);
    if (evenement.Ip) EnregistrerPoints(*adresse, SlotAdresse, QString(), points, AEchec, true, ARaison);
}

void TClassBlackListageClientServeur::EnregistrerPoints(const TypeOctetsIP& adresse, TypeSlot slot, QString machine,
                                                        quint32 points, bool ajouter, bool dater,
                                                        const QString& raison, quint32 intermediaire) {
    // IP-only mode folds every event onto the address slot, and that slot's key carries no machine
    // identifier.
    if (FBLackListageUniquementParIP) slot = SlotAdresse;
    if (slot == SlotAdresse) machine.clear();
    TXiBlackListageCSIP& table = FTableBlackListageCSIP;
    const quint32 numero = table.Chercher(Cle(adresse, machine, intermediaire));
    // Only a dated event makes a record: a credit has nothing to credit.
    if (numero == 0 && !dater) return;
    TypeBlackListageCSIP enregistrement = numero ? table.Donnees(numero) : Cle(adresse, machine, intermediaire);
    // A pair's privileges are its intermediary's: the announced address is a claim.
    const TypeOctetsIP verifiee = intermediaire != 0 ? OctetsHote(intermediaire) : adresse;
    bool blackListe = false;
    if (PossedePrivilege(verifiee, ParametreSecuriteClientServeur_AdressePrivilegiee) || FDesactiverLaBlackListe) {
        enregistrement.PointBlackList = 0;
        enregistrement.EnBlacklist = false;
    } else {
        // A black-listed record is left as it is, not even dated, so its exit delay still counts
        // from the event that black-listed it.
        if (enregistrement.EnBlacklist) return;
        enregistrement.PointBlackList =
            ajouter ? Ajouter(enregistrement.PointBlackList, points) : Retirer(enregistrement.PointBlackList, points);
        // Reaching the slot's limit black-lists the record. With a limit of 100, 90 points and a
        // malus of 15, the total is 105: black-listed, and its count of entries goes up by one.
        if (enregistrement.PointBlackList >= FLimiteBlackListage[slot]) {
            enregistrement.EnBlacklist = true;
            ++enregistrement.NombreEntreeEnBlackList;
            blackListe = true;
        }
    }
    if (dater) Dater(enregistrement);
    // The journal says what was kept.
    if (numero != 0) {
        table.Modifier(numero, enregistrement);
    } else if (!Inserer(enregistrement)) {
        NonEnregistre(enregistrement, blackListe, raison);
        return;
    }
    if (blackListe)
        JournaliserEvenementSecurite(BlackListageClientServeur_RS_Blacklistage.Texte(), raison, enregistrement);
}

void TClassBlackListageClientServeur::NonEnregistre(const TypeBlackListageCSIP& enregistrement, bool blackListe,
                                                    const QString& raison) {
    // A black-listing that could not be stored is said as such, once a
    // minute per source: its peer's address, or a pair's intermediary.
    if (blackListe)
        FJournalParSource.Journaliser(
            enregistrement.Intermediaire != 0 ? enregistrement.Intermediaire : ValeurHote(Octets(enregistrement)),
            BlackListageClientServeur_RS_BlacklistageNonEnregistre.Texte(),
            BlackListageClientServeur_RS_CategorieSecurite.Texte(), I_JournalEvenements_RS_PrioriteInfo.Texte(),
            BlackListageClientServeur_RS_BlacklistageNonEnregistre.Texte(), DetailEvenement(raison, enregistrement));
    // Forgetting a black-listed record would lift its black-listing: when
    // the table is full and none other may go, the new peer's event is
    // refused, told once per filling (a pair past its share is no filling).
    if (FTablePleineJournalisee || Place(0)) return;
    JournaliserEvenementSecurite(BlackListageClientServeur_RS_TablePleine.Texte(), raison, enregistrement);
    FTablePleineJournalisee = true;
}

// Only a machine record credits: its points are taken off the address-slot record of the same
// address, which is neither dated nor created.
void TClassBlackListageClientServeur::CrediterAdresse(const TypeBlackListageCSIP& enregistrement, quint32 points) {
    if (SlotDe(enregistrement) == SlotMachine)
        EnregistrerPoints(Octets(enregistrement), SlotAdresse, QString(), points, false, false, QString());
}

// Forgets until the table is back within the cap, or stops when nothing may be forgotten.
void TClassBlackListageClientServeur::LimiterNombre() {
    while (FTableBlackListageCSIP.NombreArticles() > quint32(FLimiteNombreEnregistrementBlackList)) {
        const quint32 numero = AOublier();
        if (numero == 0) return;  // every record black-listed
        Oublier(numero);
    }
}

// Looks only at rank 1, so one call forgets at most one record that has been idle past the
// permanence delay and is not in a running black-listing.
void TClassBlackListageClientServeur::OublierPlusAncienInactif() {
    const quint32 numero = FTableBlackListageCSIP.FParDate->NumeroAuRang(1);
    if (numero == 0) return;
    const TypeBlackListageCSIP& enregistrement = FTableBlackListageCSIP.Donnees(numero);
    if (DelaiPasse(enregistrement, FDelaiDePermanenceDansLaBlackListe) && !BlackListageEnCours(enregistrement))
        Oublier(numero);
}

void TClassBlackListageClientServeur::Oublier(quint32 numero) {
    // Copied before deletion, so its points can still be credited after the record is gone.
    const TypeBlackListageCSIP enregistrement = FTableBlackListageCSIP.Donnees(numero);
    FTableBlackListageCSIP.Supprimer(numero);
    CrediterAdresse(enregistrement, enregistrement.PointBlackList);
}

void TClassBlackListageClientServeur::EffacerBlacklist() { FTableBlackListageCSIP.Vider(); }

void TClassBlackListageClientServeur::PurgerBlackList() {
    TXiBlackListageCSIP& table = FTableBlackListageCSIP;
    // Walks a list of numbers taken before the loop and skips any number no longer in the table.
    for (quint32 numero : table.FParDate->ListeNumeros()) {
        if (!table.Existe(numero)) continue;
        TypeBlackListageCSIP enregistrement = table.Donnees(numero);
        const TypeSlot slot = SlotDe(enregistrement);
        if (DelaiPasse(enregistrement, FDelaiDePermanenceDansLaBlackListe) && !BlackListageEnCours(enregistrement)) {
            Oublier(numero);
            continue;
        }
        // Lifted here without a new date, unlike in EstEnBlackList. The machine slot's points are
        // credited back to its address, and only a machine record's lifting is journalled.
        if (!enregistrement.EnBlacklist || !DelaiPasse(enregistrement, FDelaiSortieBlackList[slot])) continue;
        const quint32 anciens = enregistrement.PointBlackList;
        enregistrement.EnBlacklist = false;
        enregistrement.PointBlackList = FValeurSortieBlacklistage[slot];
        table.Modifier(numero, enregistrement);
        if (slot == SlotMachine) {
            CrediterAdresse(enregistrement, Retirer(anciens, enregistrement.PointBlackList));
            JournaliserEvenementSecurite(BlackListageClientServeur_RS_Deblacklistage.Texte(),
                                         BlackListageClientServeur_RS_PurgeBlacklist.Texte(), enregistrement);
        }
    }
}

void TClassBlackListageClientServeur::JournaliserEvenementSecurite(const QString& evenement, const QString& raison,
                                                                   const TypeBlackListageCSIP& enregistrement) const {
    Ref<IJournauxEvenements> journaux;
    // Nothing is journalled when no event-journal service is found.
    if (!TryGetJournauxEvenements(journaux)) return;
    journaux->AjouterEvenement(BlackListageClientServeur_RS_CategorieSecurite.Texte(),
                               I_JournalEvenements_RS_PrioriteInfo.Texte(), evenement,
                               DetailEvenement(raison, enregistrement), 1);
}

QString TClassBlackListageClientServeur::DetailEvenement(const QString& raison,
                                                         const TypeBlackListageCSIP& enregistrement) {
    // The reason, the post text and the four octets fill the detail text.
    return Format(BlackListageClientServeur_RS_DetailEvenement_SSDDDD.Texte(),
                  {raison, Poste(enregistrement), enregistrement.IP_1, enregistrement.IP_2, enregistrement.IP_3,
                   enregistrement.IP_4});
}
