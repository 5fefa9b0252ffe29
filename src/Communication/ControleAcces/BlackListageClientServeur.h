#pragma once
// The black-listing of a server component: who may act now, which kind of
// program may come from where, and what follows from the result of a
// security event.
//
// Peers are scored in records: one per address and, unless scoring is by
// address only, one per address and machine identifier (slot 0 and slot 1 of
// every setting). A failure adds the event's malus, a success takes its bonus
// off (never below 0); a record whose points reach its slot's limit is
// black-listed, ignores further events, and leaves the black-list once more
// than its slot's exit delay has passed (when the peer next asks, or at a
// purge) with its slot's exit value. A record idle longer than the stay delay
// is dropped, one per question and all at a purge; past the most records
// kept, the oldest that is not black-listed goes. A black-listing always
// lasts its delay: no record is forgotten while it runs, so when every
// record of a full table is black-listed a new peer is neither scored (the
// journal says so once) nor admitted. Delays run on the monotonic clock;
// dates shown and told to peers are local.
//
// Address lists (PrivilegesIP.h): by prohibition every address is admitted
// unless forbidden; by authorisation only privileged and controlled ones are.
// Privileged addresses are always admitted and never scored.
//
// Addresses are dotted texts. An address of the lists that is no address
// raises EConvertError; a peer's address that is no address is refused by
// every question and scores nothing.
//
// A child an intermediary announced is scored under the pair (the
// intermediary's own address, the address announced for it): a record of its
// own, under the address records' settings, that neither address's own
// record shares. Past the limit only that pair's children are refused, the
// new ones and the further handshakes of those already let in: never the
// intermediary's own link, nor the announced address's own connections (an
// intermediary may announce anyone's address). The
// intermediary's privileges count for the pair; the announced address, a
// mere claim, earns none.
//
// Announced addresses cost nothing to make up, so pairs hold a bounded share
// of the table: those of one intermediary an eighth of the most records
// kept, those of all intermediaries half. A new pair's record is made when
// its child is let in; past either share that intermediary's children under
// new addresses are refused until records of its pairs go (idle, or taken by
// peers' own records), while children of its pairs already recorded still
// come. A child already let in whose pair's record went is refused alike at
// its next handshake: what cannot be scored does not try. A pair never
// takes the place of another pair (whose points would start again at 0: a
// fresh try at a password for a new address), only of
// the oldest peer's own record not in a running black-listing; a peer's own
// record takes the place of the oldest record not in one, a pair first while
// pairs hold more than half (a limit lowered since). So peers' own records
// always keep at least half of the table.
//
// Security events go to the event journals, category "Sécurité".
//
// Main thread only.

#include "Communication/Messages/GenresMessages.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Communication/ControleAcces/JournalParSource.h"
#include "Communication/ControleAcces/PrivilegesIP.h"
#include "Communication/ControleAcces/TablesBlackListage.h"
#include "Objets/Outils/Horloge.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <array>
#include <chrono>
#include <optional>

ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, CategorieSecurite, u"Sécurité")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, Blacklistage, u"Blacklistage")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, BlacklistageNonEnregistre, u"Blacklistage non enregistré")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, Deblacklistage, u"Déblacklistage")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, DetailEvenement_SSDDDD,
                      u"%s (ceci concerne le poste %s d'adresse IP %d.%d.%d.%d")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, DelaiDepasse, u"Délai de blacklistage dépassé")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, PurgeBlacklist, u"Purge de la blacklist")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, TablePleine, u"Table de blacklistage pleine")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, PosteIntermediaire_DDDD, u"annoncé par l'intermédiaire %d.%d.%d.%d")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, EnBlackListe, u"En Black-Liste")
ORVO_CHAINE_RESSOURCE(BlackListageClientServeur, PasEnBlackListe, u"No Black-Liste")

class TClassBlackListageClientServeur : public TObject {
    ORVO_CLASSE(TClassBlackListageClientServeur, TObject)

public:
    using TDelai = std::chrono::milliseconds;
    enum TypeSlot { SlotAdresse = 0, SlotMachine = 1 };

    // The clock is borrowed: it outlives the object. Limits and exit values
    // are 0 until set (the security parameters set them from the level
    // before the server starts): a limit of 0 black-lists at the first event.
    explicit TClassBlackListageClientServeur(const IHorloge& horloge = HorlogeSysteme());

    // ---- Settings, from the security parameters.
    quint32 GetLimiteBlackListage(TypeSlot slot) const { return FLimiteBlackListage.at(slot); }
    void SetLimiteBlackListage(TypeSlot slot, quint32 points) { FLimiteBlackListage.at(slot) = points; }
    quint32 GetValeurSortieBlacklistage(TypeSlot slot) const { return FValeurSortieBlacklistage.at(slot); }
    void SetValeurSortieBlacklistage(TypeSlot slot, quint32 points) { FValeurSortieBlacklistage.at(slot) = points; }
    TDelai GetDelaiSortieBlackList(TypeSlot slot) const { return FDelaiSortieBlackList.at(slot); }
    void SetDelaiSortieBlackList(TypeSlot slot, TDelai delai) { FDelaiSortieBlackList.at(slot) = delai; }
    TDelai DelaiDePermanenceDansLaBlackListe() const { return FDelaiDePermanenceDansLaBlackListe; }
    void SetDelaiDePermanenceDansLaBlackListe(TDelai delai) { FDelaiDePermanenceDansLaBlackListe = delai; }
    // Most score records kept (at least 1).
    qint32 LimiteNombreEnregistrementBlackList() const { return FLimiteNombreEnregistrementBlackList; }
    void SetLimiteNombreEnregistrementBlackList(qint32 nombre) {
        FLimiteNombreEnregistrementBlackList = qMax(1, nombre);
    }
    // Machine identifiers ignored everywhere.
    bool BLackListageUniquementParIP() const { return FBLackListageUniquementParIP; }
    void SetBLackListageUniquementParIP(bool valeur) { FBLackListageUniquementParIP = valeur; }
    // Only recorded here: the security parameters multiply the limits.
    bool ModePasDeBlacklistage() const { return FModePasDeBlacklistage; }
    void SetModePasDeBlacklistage(bool valeur) { FModePasDeBlacklistage = valeur; }
    // True: by prohibition; false: by authorisation.
    bool GererParInterdiction() const { return FGererParInterdiction; }
    void SetGererParInterdiction(bool valeur) { FGererParInterdiction = valeur; }
    bool FiltrageDesApplications() const { return FFiltrageDesApplications; }
    void SetFiltrageDesApplications(bool valeur) { FFiltrageDesApplications = valeur; }
    // Nothing is black-listed, no child is refused for the pairs' shares,
    // and every event resets its record's points.
    bool DesactiverLaBlackListe() const { return FDesactiverLaBlackListe; }
    void SetDesactiverLaBlackListe(bool valeur) { FDesactiverLaBlackListe = valeur; }

    // Tells the counts of journal lines left out whose minute has passed;
    // from the server's periodic tick.
    void EcheancesJournal() { FJournalParSource.Echeances(); }

    // Creates the event, or replaces its values (names compare without
    // regard to case).
    void DeclarerEvenement(const QString& ANomEvenement, bool AMachine, bool AIp, quint32 AMalus, quint32 ABonus);

    // ---- Address lists. A text that is no address raises EConvertError and
    // adds nothing.
    void AutorisationIP(const QString& AIp, quint32 APrivilege);
    void AutorisationPlageIP(const QString& AIPDebut, const QString& AIPFin, quint32 APrivilege);
    // A program of kind AInterdiction may not come from the list APrivilege.
    void InterdictionApplication(quint32 APrivilege, quint32 AInterdiction);
    void EffacerIP();

    // Whether the address may run that kind of program.
    bool EstUneIPServeurAutorise(const QString& AIp);
    bool EstUneIPServeurHttpAutorise(const QString& AIp);
    bool EstUneIPRazideAutorise(const QString& AIp);
    bool EstUneIPServiceWebAutorise(const QString& AIp);
    bool EstUneIPClientAutorise(const QString& AIp);
    // The check above of a peer's kind of program (a TypeGenreProcess as
    // sent); any other kind, known or not, is refused.
    bool EstUneIPAutoriseePourGenre(const QString& AIp, quint8 AGenre);

    // ---- Scoring.
    // Whether the peer may act now (not while the table is full of
    // black-listings and the peer has no record). When a black-listing refuses it,
    // ADateSortie is the local date at which that black-listing ends (the
    // record's date plus its exit delay); otherwise 0.
    bool AutoriserEvenement(const QString& AIp, const QString& AIdentifiantMachine, TDateTime& ADateSortie);
    // The same for an address already in octets (a link's peer, asked at
    // every read: no text made and parsed again).
    bool AutoriserEvenement(const TypeOctetsIP& adresse, const QString& AIdentifiantMachine, TDateTime& ADateSortie);
    // Scores one result of a declared event (others are ignored). ARaison
    // goes to the journal when a record becomes black-listed. Without a
    // machine identifier only the address record is scored.
    void EnregistrerResultatEvenement(const QString& ANomEvenement, const QString& AIp,
                                      const QString& AIdentifiantMachine, bool AEchec, const QString& ARaison);
    // The same two for a child, under the pair (its intermediary's own
    // address, the address announced for it), asked when it is announced
    // and again at each of its identifications and authentications: it
    // tries only while its pair holds a record or can take one at once, so
    // a pair without one (new, pushed out of the table, or forgotten when
    // idle) takes one now, and none is made past the pairs' shares: the
    // child is refused. Refused too while the pair's black-listing runs
    // (ADateSortie as above), and an address text that is no address,
    // which scores nothing.
    bool AutoriserEnfant(const QString& AIntermediaire, const QString& AIpAnnoncee, TDateTime& ADateSortie);
    void EnregistrerResultatEnfant(const QString& ANomEvenement, const QString& AIntermediaire,
                                   const QString& AIpAnnoncee, bool AEchec, const QString& ARaison);
    // Who a record is about beyond its address: the machine identifier, or
    // the intermediary that announced the address.
    static QString Poste(const TypeBlackListageCSIP& enregistrement);
    // Every score record goes; lists and events stay.
    void EffacerBlacklist();
    // Drops the idle records and lets out those whose delay has passed.
    void PurgerBlackList();

    // ---- Displays; each purges first. Records by age, oldest first.
    // Six columns per record, each followed by ";": state, address, machine
    // identifier, time, times black-listed, points. In the identifier, ";"
    // and "?" (the report's separators) become U+FFFD.
    QString ProduireChainePourAffichageBlackListIP();
    // The table of the connection report; the identifier is escaped.
    QString ProduireChainePourAffichageHTMLBlackListIP();

    const TXiBlackListageCSIP& TableIP() const { return FTableBlackListageCSIP; }
    const TPrivilegesIP& Privileges() const { return FPrivileges; }

private:
    std::optional<TypeOctetsIP> DecouperAdresseIP(const QString& AIp) const;
    TypeOctetsIP AdresseListe(const QString& AIp) const;
    bool PossedePrivilege(const TypeOctetsIP& adresse, quint32 liste);
    bool EstUneIPAutoriseePourApplication(const QString& AIp, quint32 genre);
    // `intermediaire` (host order) names a child's pair record; 0 a peer's own.
    bool EstEnBlackList(const TypeOctetsIP& adresse, TypeSlot slot, const QString& machine, TDateTime& ADateSortie,
                        quint32 intermediaire = 0);
    void EnregistrerPoints(const TypeOctetsIP& adresse, TypeSlot slot, QString machine, quint32 points, bool ajouter,
                           bool dater, const QString& raison, quint32 intermediaire = 0);
    enum class TGenreEnregistrement { Tous, Adresses, Paires };
    // Where a new record goes, for a child's pair of that intermediary (host
    // order) or, with 0, for a peer's own: 0 when the table has room, else
    // the record it takes the place of; none when it may not be made.
    std::optional<quint32> Place(quint32 intermediaire);
    // Makes the record where Place says; false when it may not be made.
    bool Inserer(const TypeBlackListageCSIP& enregistrement);
    // The address record of a machine record loses points, its date kept.
    void CrediterAdresse(const TypeBlackListageCSIP& enregistrement, quint32 points);
    // The oldest record goes when idle past the stay delay and not in a
    // running black-listing.
    void OublierPlusAncienInactif();
    // Past the most records kept, those AOublier names go.
    void LimiterNombre();
    // The record that goes to make room for a peer's own: the oldest pair
    // while pairs hold more than half, else the oldest record, not in a
    // running black-listing; 0 when none.
    quint32 AOublier();
    // Deletes a record, crediting its address record.
    void Oublier(quint32 numero);
    // Black-listed and its exit delay not passed.
    bool BlackListageEnCours(const TypeBlackListageCSIP& enregistrement) const;
    // The oldest record of that kind not in a running black-listing; 0 when none.
    quint32 PlusAncienOubliable(TGenreEnregistrement genre);
    // The peer's records exist or could be made: the table has room, or a
    // record it may forget.
    bool PeutEtreScore(const TypeOctetsIP& adresse, const QString& machine);
    void Dater(TypeBlackListageCSIP& enregistrement);
    bool DelaiPasse(const TypeBlackListageCSIP& enregistrement, TDelai delai) const;
    // A new record Inserer refused: journalled as such.
    void NonEnregistre(const TypeBlackListageCSIP& enregistrement, bool blackListe, const QString& raison);
    void JournaliserEvenementSecurite(const QString& evenement, const QString& raison,
                                      const TypeBlackListageCSIP& enregistrement) const;
    static QString DetailEvenement(const QString& raison, const TypeBlackListageCSIP& enregistrement);

    const IHorloge& FHorloge;
    bool FBLackListageUniquementParIP = false;
    bool FModePasDeBlacklistage = false;
    bool FGererParInterdiction = true;
    bool FFiltrageDesApplications = false;
    qint32 FLimiteNombreEnregistrementBlackList = 500;
    std::array<quint32, 2> FLimiteBlackListage{};
    std::array<quint32, 2> FValeurSortieBlacklistage{};
    std::array<TDelai, 2> FDelaiSortieBlackList{std::chrono::minutes(2), std::chrono::minutes(1)};
    TDelai FDelaiDePermanenceDansLaBlackListe = std::chrono::minutes(10);
    bool FDesactiverLaBlackListe = false;
    QString FSeparateurPourAffichage = QStringLiteral(";");
    quint64 FNombreEvenementsDates = 0;
    bool FTablePleineJournalisee = false;
    TJournalParSource FJournalParSource;
    TXiBlackListageCSEvenement FTableBlackListageCSEvenement;
    TPrivilegesIP FPrivileges;
    TXiBlackListageCSIP FTableBlackListageCSIP;
};
