#pragma once
// The known data servers: the ones typed in for a direct connection inside
// the school and the two out-of-school establishments. One list lives in the
// process, from the connection window's creation to its destruction.

#include "Donnees/TablesTypees/XiTypee.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Types/ChainesCourtes.h"

// One known data server, 300 bytes in memory and in "Client.cfg".
struct TypeServeursIP {
    bool HorsEtablissement = false;   // 0: a direct entry inside the school
    quint32 NumeroEtablissement = 0;  // 1 or 2 for an establishment, else 0
    TypeChaineCourte60 NomMachine;    // address or host name
    TypeChaineCourte32 NomPort;       // TCP port, a number or a service name
    TypeChaineCourte50 Designation;
};
static_assert(sizeof(TypeServeursIP) == 300);
static_assert(offsetof(TypeServeursIP, NumeroEtablissement) == 4 && offsetof(TypeServeursIP, NomMachine) == 8 &&
              offsetof(TypeServeursIP, NomPort) == 130 && offsetof(TypeServeursIP, Designation) == 196);
ORVO_RECORD(TypeServeursIP, ORVO_CHAMP(HorsEtablissement), ORVO_CHAMP(NumeroEtablissement), ORVO_CHAMP(NomMachine),
            ORVO_CHAMP(NomPort), ORVO_CHAMP(Designation))

// The same, 156 bytes, in files of the older layout (single-byte texts).
struct TypeServeursIPAncien {
    bool HorsEtablissement = false;
    quint32 NumeroEtablissement = 0;
    TypeChaineCourte60Ansi NomMachine;
    TypeChaineCourte32Ansi NomPort;
    TypeChaineCourte50Ansi Designation;
};
static_assert(sizeof(TypeServeursIPAncien) == 156);
static_assert(offsetof(TypeServeursIPAncien, NomMachine) == 8 && offsetof(TypeServeursIPAncien, NomPort) == 69 &&
              offsetof(TypeServeursIPAncien, Designation) == 102);
ORVO_RECORD(TypeServeursIPAncien, ORVO_CHAMP(HorsEtablissement), ORVO_CHAMP(NumeroEtablissement),
            ORVO_CHAMP(NomMachine), ORVO_CHAMP(NomPort), ORVO_CHAMP(Designation))

class TXiServeursIP : public TXi<TypeServeursIP> {
    ORVO_CLASSE(TXiServeursIP, TXi<TypeServeursIP>)

public:
    TXiServeursIP();

    // Sets the current article to the establishment's, when the list has one.
    bool ChercherEtablissement(quint32 numero);
    // The establishment's article modified, or created when it has none;
    // whether the table accepted it.
    bool EnregistrerEtablissement(quint32 numero, const TypeServeursIP& entree);
    // 0 when none.
    quint32 Courant() const { return FCourant; }
    // The articles in order B.
    QList<TypeServeursIP> EnOrdre();

    TIndexComparaison_* FParNom;    // A: NomMachine, without regard to case
    TIndexComparaison_* FParGenre;  // B, unique: in school first, then by establishment, name and port

private:
    quint32 FCourant = 0;
};

// The process's list and the connection window's byte kept with it in
// "Client.cfg".
class TSingletonServeursIP : public TClasseFinalisable {
public:
    // Made empty at first use.
    static TXiServeursIP& Liste();
    // The list replaced by a new empty one.
    static TXiServeursIP& RecreerServeurs();
    static quint8 OctetFenetre();
    static void SetOctetFenetre(quint8 valeur);
    // No "Client.cfg" stood in the program's folder when the connection
    // window was made (true without a window): where the file is saved.
    static bool FichierAbsent();
    static void SetFichierAbsent(bool absent);
    // The list, the byte and the flag go (the connection window is destroyed).
    static void Liberer();

private:
    static void Finaliser();
};
