/*
 * Builds the indexes of the two black-listing tables: events by name, and score records by address
 * key, by age and by intermediary. The Chercher methods look up through these indexes.
 * NombrePaires counts one intermediary's pair records from two ranks instead of walking them.
 */
#include "Communication/ControleAcces/TablesBlackListage.h"

#include "Donnees/Index/ModeIndex.h"
#include "Objets/Outils/Comparaisons.h"

#include <limits>

namespace {

// ComparerTexte reports its result through the out parameter.
qint32 ComparerNoms(const void*, const void* a, const void* b, qint32) {
    int resultat = 0;
    ComparerTexte(static_cast<const TypeBlackListageCSEvenement*>(a)->NomEvenement,
                  static_cast<const TypeBlackListageCSEvenement*>(b)->NomEvenement, resultat);
    return resultat;
}

quint32 Valeur(const TypeBlackListageCSIP& r) { return r.IP_1 << 24 | r.IP_2 << 16 | r.IP_3 << 8 | r.IP_4; }

qint32 ComparerAdresses(const void*, const void* a, const void* b, qint32) {
    const auto& p = *static_cast<const TypeBlackListageCSIP*>(a);
    const auto& q = *static_cast<const TypeBlackListageCSIP*>(b);
    if (const qint32 r = ComparerValeurs(Valeur(p), Valeur(q))) return r;
    // Comparing QString::compare's result with 0 gives it the same -1, 0 or 1 shape as the other
    // comparisons.
    if (const qint32 r =
            ComparerValeurs(QString::compare(p.IdentifiantMachine, q.IdentifiantMachine, Qt::CaseSensitive), 0))
        return r;
    return ComparerValeurs(p.Intermediaire, q.Intermediaire);
}

qint32 ComparerAges(const void*, const void* a, const void* b, qint32) {
    // This index is unique, so no two records may share an OrdreDernierEvenement.
    return ComparerValeurs(static_cast<const TypeBlackListageCSIP*>(a)->OrdreDernierEvenement,
                 static_cast<const TypeBlackListageCSIP*>(b)->OrdreDernierEvenement);
}

qint32 ComparerIntermediaires(const void*, const void* a, const void* b, qint32) {
    return ComparerValeurs(static_cast<const TypeBlackListageCSIP*>(a)->Intermediaire,
                           static_cast<const TypeBlackListageCSIP*>(b)->Intermediaire);
}

// Only pair records, those with Intermediaire not 0, enter FParIntermediaire, and there several
// records may share an intermediary.
quint8 ModePaire(const void*, const void* article) {
    return static_cast<const TypeBlackListageCSIP*>(article)->Intermediaire != 0 ? modeNonUnique : modeNonIndexe;
}

}  // namespace

TXiBlackListageCSEvenement::TXiBlackListageCSEvenement() {
    FParNom = CreerIndex(TFonctionComparaison{&ComparerNoms, nullptr}, DeclModeIndex(true));
}

quint32 TXiBlackListageCSEvenement::Chercher(const QString& nom) {
    TypeBlackListageCSEvenement cle;
    cle.NomEvenement = nom;
    return FParNom->ChercherNumero(&cle);
}

TXiBlackListageCSIP::TXiBlackListageCSIP() {
    FParAdresse = CreerIndex(TFonctionComparaison{&ComparerAdresses, nullptr}, DeclModeIndex(true));
    FParDate = CreerIndex(TFonctionComparaison{&ComparerAges, nullptr}, DeclModeIndex(true));
    FParIntermediaire =
        CreerIndex(TFonctionComparaison{&ComparerIntermediaires, nullptr}, TModeIndex{TFonctionMode{&ModePaire, nullptr}, {}});
}

quint32 TXiBlackListageCSIP::Chercher(const TypeBlackListageCSIP& cle) { return FParAdresse->ChercherNumero(&cle); }

quint32 TXiBlackListageCSIP::NombrePaires(quint32 intermediaire) {
    TypeBlackListageCSIP cle;
    cle.Intermediaire = intermediaire;
    bool trouve = false;
    const qint32 debut = FParIntermediaire->RangCle(&cle, 0, trouve);
    // Records with intermediary 0 are never indexed, so asking for 0 yields 0 here.
    if (!trouve) return 0;
    qint32 fin = FParIntermediaire->NombreArticles() + 1;
    // For the greatest intermediary, adding 1 would wrap to 0, so the end is taken as one past the
    // last rank.
    if (intermediaire != std::numeric_limits<quint32>::max()) {
        cle.Intermediaire = intermediaire + 1;
        // The end is the rank that RangCle gives for intermediary + 1. Example: pair records with
        // intermediaries 5, 5, 5 and 9 take ranks 1 to 4; for 5 the start is 1, the key 6 gives 4,
        // and the count is 3.
        fin = FParIntermediaire->RangCle(&cle, 0, trouve);
    }
    return quint32(fin - debut);
}
