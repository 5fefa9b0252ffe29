#pragma once
// The description of one method of a remotely invocable service: its name,
// the bytes of its 32-bit argument block (the object pointer included),
// whether its result comes back in a register, the special authorisations
// its calls carry, and its parameters in order.
//
// On the wire: the name (string), the argument-block size (Word), the
// register-result flag (Byte, 0 or 1), the rights (Int32), then the
// parameter list.

#include "Objets/ParametresInvocation/InfoParametre.h"

class TInfoMethodeServiceInvocable : public TObjetInterfacable,
                                     public virtual IFSComplet,
                                     public virtual IFSTraceInfoInvocation {
    ORVO_CLASSE(TInfoMethodeServiceInvocable, TObjetInterfacable)

public:
    // Not freed at zero: its proxy owns it.
    TInfoMethodeServiceInvocable();
    TInfoMethodeServiceInvocable(const QString& nom, quint16 tailleArguments);

    QString FNom;
    quint16 FTailleArguments = 0;
    bool FResultatRegistre = false;
    qint32 FDroits = 0;

    // Where the object pointer lies in the 32-bit call frame.
    qint32 OffsetObjet() const { return qint32(FTailleArguments) + 8; }
    TListeInfoParametresServiceInvocable& Parametres() const { return *FParametres; }

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // Blocks "Classe", "Nom" and "Parametres".
    void TracerInvocation(IFormatter* formatter) override;

    // The fewest bytes a description takes on the wire.
    static constexpr qint32 TailleMinimaleFil = 4 + 2 + 1 + 4 + 4;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Possede<TListeInfoParametresServiceInvocable> FParametres;
};
