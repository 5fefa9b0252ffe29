/*
 * Keeps the table of network orders, unique by code. Enregistrer caps both size bounds before
 * creating the record. Trouver searches the code index and returns a pointer into the table, and
 * Chercher and NomOrdre are built on Trouver.
 */
#include "Communication/Trames/XiOrdreReseau.h"

#include "Communication/Trames/EnteteTrame.h"

TXiOrdreReseau::TXiOrdreReseau() { FParCode = CreerIndex(true, {QStringLiteral("OrdreID")}); }

bool TXiOrdreReseau::Enregistrer(quint32 ordreId, const QString& nom, quint32 tailleMin, quint32 tailleMax,
                                 TypeTraitementOrdre traitement) {
    TypeOrdreReseau ordre{ordreId, nom, qMin(tailleMin, kTailleMaxTrame), qMin(tailleMax, kTailleMaxTrame),
                          traitement};
    return Creer(ordre) != 0;
}

const TypeOrdreReseau* TXiOrdreReseau::Trouver(quint32 ordreId) {
    TypeOrdreReseau cle;
    cle.OrdreID = ordreId;
    // A number of 0 means no record carries the code.
    const quint32 numero = FParCode->ChercherNumero(&cle, 1);
    return numero == 0 ? nullptr : &Donnees(numero);
}

bool TXiOrdreReseau::Chercher(quint32 ordreId, TypeOrdreReseau& ordre) {
    const TypeOrdreReseau* trouve = Trouver(ordreId);
    if (!trouve) return false;
    ordre = *trouve;
    return true;
}

QString TXiOrdreReseau::NomOrdre(quint32 ordreId) {
    const TypeOrdreReseau* trouve = Trouver(ordreId);
    return trouve ? trouve->Nom : QString::number(ordreId, 16);
}
