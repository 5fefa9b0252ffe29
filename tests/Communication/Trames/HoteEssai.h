/*
 * A test double for the transport the codec talks to. The codec pulls the reception entry through
 * ActualiserContexte and pushes frames and malformed-exchange reasons into the public lists, where
 * tests read them. Traiter is bound to this host through Traitement and registered for each order,
 * so every handled message lands in FMessages.
 */
#pragma once
// A transport as the codec sees it: it keeps the frames sent and the
// malformed exchanges reported, gives its reception entry, and records the
// messages its handler receives (answering as told).

#include "Communication/Trames/CodecTrames.h"

#include <QList>
#include <QStringList>
#include <functional>

struct TypeMessageTraite {
    TypeInfosEchange Infos;
    quint32 OrdreId = 0;
    QByteArray Corps;
};

class THoteEssai : public IHoteCodec {
public:
    bool Actif() override { return FActif; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        contexte.Reception = FReception;
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) override {
        FDestinations.append(destination);
        FTrames.append(trame.toByteArray());
    }
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString& raison) override {
        FRaisons.append(raison);
    }

    bool Traiter(const TypeContexteReception&, const TypeInfosEchange& infos, quint32 ordreId, QByteArrayView corps) {
        FMessages.append({infos, ordreId, corps.toByteArray()});
        // The message is recorded before FReponse runs, so it stays recorded even if FReponse
        // throws. Without FReponse the handler returns true, and reading goes on.
        return FReponse ? FReponse(FMessages.last()) : true;
    }
    // The binding keeps this host's address, so the host must outlive every registration made with
    // it.
    TypeTraitementOrdre Traitement() { return TypeTraitementOrdre::De<&THoteEssai::Traiter>(this); }

    bool FActif = true;
    TypeEntreeFluxDonnees FReception;
    QList<TypeInfosEchange> FDestinations;
    QList<QByteArray> FTrames;
    QStringList FRaisons;
    QList<TypeMessageTraite> FMessages;
    std::function<bool(const TypeMessageTraite&)> FReponse;
};

inline TypeEntreeFluxDonnees EntreeFlux(TypeFormatTrame format, const QString& cle = {}) {
    TypeEntreeFluxDonnees entree;
    entree.Format = format;
    entree.SetTexteCle(cle);
    return entree;
}
