#pragma once
// The commands by which a server learns which base a client has loaded, or
// that it has unloaded it. Both are treated by the server that receives
// them, through its registered IServeur; without one they do nothing.
//
// TCommandeModificationChargementBase, request after the order's: the
// connection concerned (Int32), the text naming the base (string), the kind
// of base (Int32, a TypeGenreBaseDemandee). A server sends it about a client
// connected through an intermediary, to that intermediary.
// TCommandeSignalerDechargementBase carries nothing of its own: it concerns
// the connection it comes from.

#include "Donnees/Interlocuteurs/ChargementBase.h"
#include "Donnees/Ordres/OrdreReseau.h"

class TCommandeModificationChargementBase : public TCommandeReseau {
    ORVO_SERIALISABLE(TCommandeModificationChargementBase, TCommandeReseau)

public:
    explicit TCommandeModificationChargementBase(bool libererAZero) : TCommandeReseau(libererAZero) {}
    TCommandeModificationChargementBase(const Ref<IInterlocuteur>& interlocuteur, qint32 identConnexion,
                                        TypeGenreBaseDemandee etat, const QString& texte = {});

    qint32 GetIdentConnexion() const { return FIdentConnexion; }
    QString GetTexte() const { return FTexte; }
    TypeGenreBaseDemandee GetEtat() const { return FEtat; }

    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // A kind of base out of its range is refused as a value out of range.
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    Ref<IResultat> Traiter() override;

private:
    qint32 FIdentConnexion = 0;
    QString FTexte;
    TypeGenreBaseDemandee FEtat = GBD_Nul;
};

class TCommandeSignalerDechargementBase : public TCommandeReseau {
    ORVO_SERIALISABLE(TCommandeSignalerDechargementBase, TCommandeReseau)

public:
    using TCommandeReseau::TCommandeReseau;

protected:
    Ref<IResultat> Traiter() override;
};

void DeclarerCommandeModificationChargementBase();
void DeclarerCommandeSignalerDechargementBase();
