#pragma once
// The order of article numbers, worked out from the table's free numbers
// without storing anything. Not a hook of its table: it owns no state to keep
// in step.

#include "Donnees/Tables/IndexXi.h"

class TIndexCreation_ : public TIndexXi {
    ORVO_CLASSE(TIndexCreation_, TIndexXi)

public:
    explicit TIndexCreation_(TXi_& table);

    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
    void Vider() override {}
    void Suivant(qint32& rang, quint32& numero) override;
    quint32 NumeroAuRang(qint32 rang) override;
    qint32 RangDuNumero(quint32 numero) override;
    QList<quint32> ListeNumeros() override;
    qint32 NombreArticles() override;
};
