/*
 * Picks the address cell's text and style from whether the record names a machine, the sort order
 * and how many records share the address.
 */
#include "RelaisIhm/PanneauControle/CellulesPanneauControle.h"

#include "RelaisIhm/PanneauControle/TablesAffichageSecurite.h"

TypeTexteCellulePoste TexteAdressePoste(const TypePointeurAffichageIPPosteConnecte& poste, qint32 ordre,
                                        quint32 memeAdresse) {
    const QString adresse = AdressePosteConnecte(poste);
    if (poste.IdentifiantMachine.isEmpty()) return {adresse, ordre == opcAdresse, false};
    // For example, two machine records on one address under the address sort each read "   machine
    // (address)" in italics.
    if (ordre == opcAdresse && memeAdresse > 1)
        return {QStringLiteral("   ") + poste.IdentifiantMachine + QStringLiteral(" (") + adresse + u')', false, true};
    return {adresse + QStringLiteral(" - ") + poste.IdentifiantMachine, false, false};
}
