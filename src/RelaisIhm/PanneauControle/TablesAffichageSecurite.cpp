/*
 * Fills the two display tables from rows already decoded from the security report. Saturations are
 * copied, stable-sorted newest first and cut to the maximum. Connected records are filtered,
 * counted by address, then numbered from 1 and sorted once into each of the four orders, so the
 * panel only reads a list that is already built. Every Remplir rebuilds the counts and the orders
 * after the filter, so both describe only the rows that were kept.
 */
#include "RelaisIhm/PanneauControle/TablesAffichageSecurite.h"

#include "Objets/Outils/Comparaisons.h"

#include <algorithm>

namespace {

using TypePosteAffiche = TypePointeurAffichageIPPosteConnecte;

// The address value decides first. The identifier decides only on a tie, compared
// case-sensitively; its compare result is measured against 0, so only its sign matters.
qint32 ComparerAdressesAffichees(const TypePosteAffiche& p, const TypePosteAffiche& q) {
    if (const qint32 r = ComparerValeurs(ValeurAdressePosteConnecte(p), ValeurAdressePosteConnecte(q))) return r;
    return ComparerValeurs(QString::compare(p.IdentifiantMachine, q.IdentifiantMachine, Qt::CaseSensitive), 0);
}

// The comparison of each order, from opcHeure.
qint32 ComparerPostesAffiches(qint32 ordre, const TypePosteAffiche& p, const TypePosteAffiche& q) {
    qint32 r = 0;
    // Each case puts q before p to reverse the order: the later Heure, a true EnBlackListe or the
    // larger NombreSuspension comes first. opcAdresse has no case and leaves r at 0, so only the
    // address comparison decides.
    switch (ordre) {
        case opcHeure: r = ComparerValeurs(double(q.Heure), double(p.Heure)); break;
        case opcEtat: r = ComparerValeurs(q.EnBlackListe, p.EnBlackListe); break;
        case opcSuspensions: r = ComparerValeurs(q.NombreSuspension, p.NombreSuspension); break;
        default: break;
    }
    // Any tie falls back on address, then identifier. Records equal on both keep the report's
    // order because the caller uses stable_sort.
    return r ? r : ComparerAdressesAffichees(p, q);
}

}  // namespace

void TSaturationsAffichees::Remplir(const QList<TypePointeurAffichageDateHeureSaturation>& saturations) {
    FSaturations = saturations;
    std::stable_sort(FSaturations.begin(), FSaturations.end(),
                     [](const TypePointeurAffichageDateHeureSaturation& a,
                        const TypePointeurAffichageDateHeureSaturation& b) {
                         return double(a.DateHeureSaturation) > double(b.DateHeureSaturation);
                     });
    // The cut comes after the sort, so the newest are kept: with 25 saturations, the 5 oldest are
    // dropped.
    if (FSaturations.size() > kNombreMaxSaturations) FSaturations.resize(kNombreMaxSaturations);
}

void TPostesConnectesAffiches::Remplir(const QList<TypePointeurAffichageIPPosteConnecte>& postes) {
    // Counts, per address, only the records that carry a machine identifier.
    QHash<quint32, quint32> machines;  // machine records by address
    FNombreParAdresse.clear();
    for (const TypePosteAffiche& poste : postes) {
        ++FNombreParAdresse[ValeurAdressePosteConnecte(poste)];
        if (!poste.IdentifiantMachine.isEmpty()) ++machines[ValeurAdressePosteConnecte(poste)];
    }
    FPostes.clear();
    for (const TypePosteAffiche& poste : postes) {
        const quint32 adresse = ValeurAdressePosteConnecte(poste);
        // An address with one bare record and one machine record has total 2 and machines 1, so
        // the bare record is skipped. With two machine records plus a bare one, the total is 3 and
        // the bare record stays. Two bare records give machines 0, and both stay.
        if (poste.IdentifiantMachine.isEmpty() && FNombreParAdresse.value(adresse) == 2 &&
            machines.value(adresse) == 1)
            continue;
        FPostes.append(poste);
    }
    // The address records left out no longer count.
    FNombreParAdresse.clear();
    for (const TypePosteAffiche& poste : FPostes) ++FNombreParAdresse[ValeurAdressePosteConnecte(poste)];
    for (qint32 ordre = opcHeure; ordre <= opcSuspensions; ++ordre) {
        QList<quint32>& numeros = FOrdres[size_t(ordre - opcHeure)];
        numeros.clear();
        // The numbers start at 1 to match Donnees, which reads index numero − 1. An empty table
        // leaves every order empty.
        for (quint32 numero = 1; numero <= quint32(FPostes.size()); ++numero) numeros.append(numero);
        // The comparator reads rows through Donnees, so FPostes must already hold the filtered
        // rows at this point.
        std::stable_sort(numeros.begin(), numeros.end(), [this, ordre](quint32 a, quint32 b) {
            return ComparerPostesAffiches(ordre, Donnees(a), Donnees(b)) < 0;
        });
    }
}

const QList<quint32>& TPostesConnectesAffiches::Ordre(qint32 ordre) const {
    // An order out of range reads the first list: 0 or 7 both give the opcHeure order.
    return FOrdres[size_t(ordre >= opcHeure && ordre <= opcSuspensions ? ordre - opcHeure : 0)];
}

quint32 TPostesConnectesAffiches::NombreMemeAdresse(const TypePointeurAffichageIPPosteConnecte& poste) const {
    // value() gives 0 for an address the table doesn't hold.
    return FNombreParAdresse.value(ValeurAdressePosteConnecte(poste));
}
