#include "Donnees/Tables/IndexCreation.h"

#include "Donnees/Tables/Xi.h"

namespace {

qint32 ComparerRien(const void*, const void*, const void*, qint32) { return 0; }

}  // namespace

TIndexCreation_::TIndexCreation_(TXi_& table) : TIndexXi(table, TFonctionComparaison{&ComparerRien, nullptr}) {}

// The number at rank r is r + k, k being how many free numbers lie below it:
// with F ascending, F[i] - i does not decrease, and k counts the i where
// F[i] - i <= r.
quint32 TIndexCreation_::NumeroAuRang(qint32 rang) {
    const TEnsembleArbre_Transactionnel& libres = Table().NumerosLibres();
    if (rang <= 0 || quint32(rang) > Table().NombreArticles()) return 0;
    const qint32 f = libres.Count();
    if (f == 0) return quint32(rang);
    if (quint32(rang) >= libres.GetItemDirect(f - 1)) return quint32(rang) + quint32(f);
    const qint32 k =
        libres.PremierNonDessous([rang](quint32 libre, qint32 i) { return libre - quint32(i) <= quint32(rang); });
    return quint32(rang) + quint32(k);
}

qint32 TIndexCreation_::RangDuNumero(quint32 numero) {
    if (!Table().Existe(numero)) return 0;
    return qint32(numero) - Table().NumerosLibres().NombreAuDessous(numero);
}

void TIndexCreation_::Suivant(qint32& rang, quint32& numero) {
    ++rang;
    numero = NumeroAuRang(rang);
}

QList<quint32> TIndexCreation_::ListeNumeros() { return Table().ListeNumeros(); }

qint32 TIndexCreation_::NombreArticles() { return qint32(Table().NombreArticles()); }
