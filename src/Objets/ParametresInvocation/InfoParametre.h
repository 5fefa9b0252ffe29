#pragma once
// Descriptions of the parameters of a remotely invocable method: each
// parameter's name, its place in the call frame, its direction, and the
// serialiser of its type; the ordered list of a method's (or a record's)
// parameters; and the dictionary of descriptions by full dotted name.
//
// How a call uses them (the network layer drives it):
// 1. every description registers by full name (DeclarerParametres), then a
//    fresh TGestionnaireConteneurs gives each registered one its container;
// 2. each parameter sent (mode bit 0), in order: ExtraireDuCadre, CopierValeur
//    from GetAdresseValeur(frame) into the container's value (not freeing),
//    EcrireValeur with contenuSeul false;
// 3. after the reply, each parameter returned (mode bit 1), last first:
//    LireValeur with contenuSeul = EstEntreeSortie, CopierValeur from the
//    container into the frame (not freeing), RestituerDansCadre;
// 4. last to first, ReinitialiserConteneur (not freeing); then the manager
//    goes with its containers.
// A reader of a method's description registers every parameter by full name
// and then calls ResoudreParametres on each parameter's serialiser.

#include "Objets/ParametresInvocation/SerialisateurParametre.h"

#include <QHash>
#include <vector>

class TCadreAppel;

class TInfoParametreServiceInvocable : public TObjetInterfacable,
                                       public virtual IFSComplet,
                                       public virtual IFSTraceInfoInvocation {
    ORVO_CLASSE(TInfoParametreServiceInvocable, TObjetInterfacable)

public:
    // FMode bits.
    static constexpr quint8 ModeEnvoye = 1;
    static constexpr quint8 ModeRetourne = 2;
    static constexpr quint8 ModeParAdresse = 4;

    // Not freed at zero: its list, or its array serialiser, owns it.
    TInfoParametreServiceInvocable() : TObjetInterfacable(false) {}
    TInfoParametreServiceInvocable(const QString& nom, const QString& nomComplet, qint32 offset = 0, quint8 mode = 0);

    QString FNom;
    QString FNomComplet;  // "Param", "Param.Champ", "Param.Elements", ...
    qint32 FOffset = 0;  // in the 32-bit call frame, or in the enclosing record
    quint8 FMode = 0;
    // Requests to free replaced or cleared values are not passed on.
    bool FSansLiberation = false;

    const Ref<ISerialisateurParametre>& GetSerialisateur() const { return FSerialisateur; }
    void SetSerialisateur(const Ref<ISerialisateurParametre>& serialisateur) { FSerialisateur = serialisateur; }

    // The address of the value in the frame: its argument's variable.
    // Raises when the frame has no argument for it, or when the argument
    // is not of the type the serialiser is bound to (an unbound serialiser
    // takes no value from a frame).
    void* GetAdresseValeur(const TCadreAppel& cadre) const;
    // Makes its argument the value at that address.
    void SetPointeurValeur(TCadreAppel& cadre, void* pointeur) const;
    bool EstEntreeSortie() const { return FMode == (ModeEnvoye | ModeRetourne); }

    TInfoParametreServiceInvocable* GetSousParametre(const QString& nom);
    // Registers itself under its full name, then its sub-parameters.
    void DeclarerParametres(TInfosParametresParNomComplet& dictionnaire);
    void LierType(PTypeInfo type);
    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire);
    void ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer);
    void ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur);
    void RestituerDansCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur);
    void CopierValeur(const void* source, void* destination, bool liberer);
    void ViderValeur(void* valeur, bool liberer);
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul);
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul);
    qint32 GetTaille();
    // GetTaille rounded up to a multiple of 4.
    qint32 GetTailleAlignee();
    qint32 GetTailleMinimale(bool contenuSeul);

    // FNom, FNomComplet, FOffset (4 bytes), FMode (1 byte), then the
    // serialiser as an interfaced object ("NIL" for none). A read serialiser
    // that is not an ISerialisateurParametre leaves the description without one.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // Blocks "Classe", "Nom", "Mode" (when FMode is neither 1 nor 3: "OUT",
    // "VAR" or "CONST") and "Serialisateur".
    void TracerInvocation(IFormatter* formatter) override;

    // The fewest bytes a description takes on the wire.
    static constexpr qint32 TailleMinimaleFil = 4 + 4 + 4 + 1 + 4;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    ISerialisateurParametre& Serialisateur() const;

    Ref<ISerialisateurParametre> FSerialisateur;
};

// The ordered descriptions of a method's parameters, or of a record's fields;
// it owns them, and its holder owns it.
class TListeInfoParametresServiceInvocable : public TObjetInterfacable,
                                             public virtual IFSComplet,
                                             public virtual IFSTraceInfoInvocation {
    ORVO_CLASSE(TListeInfoParametresServiceInvocable, TObjetInterfacable)

public:
    TListeInfoParametresServiceInvocable() : TObjetInterfacable(false) {}

    qint32 GetNombre() const { return qint32(FParametres.size()); }
    // Frees the descriptions beyond n, creates empty ones up to n.
    void SetNombre(qint32 nombre);
    TInfoParametreServiceInvocable& GetParametre(qint32 indice) const;
    // The part of the name before the first "." matched against FNom, case
    // ignored; the rest, when there is one, through that parameter's
    // sub-parameters. nullptr when nothing matches.
    TInfoParametreServiceInvocable* ChercherParNomComplet(const QString& nom) const;
    void DeclarerParametres(TInfosParametresParNomComplet& dictionnaire);

    // The count (4 bytes), then each description.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // One block "Parametre" per description.
    void TracerInvocation(IFormatter* formatter) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    std::vector<Possede<TInfoParametreServiceInvocable>> FParametres;
};

// Descriptions by exact full name; it does not own them.
class TInfosParametresParNomComplet {
public:
    // A second description under one full name raises EListError.
    void EnregistrerParametre(TInfoParametreServiceInvocable& parametre);
    TInfoParametreServiceInvocable* Chercher(const QString& nomComplet) const { return FParametres.value(nomComplet); }
    qint32 Nombre() const { return qint32(FParametres.size()); }

private:
    QHash<QString, TInfoParametreServiceInvocable*> FParametres;
};
