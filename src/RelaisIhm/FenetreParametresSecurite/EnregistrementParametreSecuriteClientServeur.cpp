/*
 * Keeps the panel's address records in a map ordered by number. Creer refuses a record equal to
 * one already there and otherwise gives it the lowest free number. The lists read their ranges by
 * list type, and the panel writes the whole table as text sorted by list, then by number.
 */
#include "RelaisIhm/FenetreParametresSecurite/EnregistrementParametreSecuriteClientServeur.h"

#include <algorithm>

quint32 TAdressesSecurite::Creer(const TypeEnregistrementParametreSecuriteClientServeur& enregistrement) {
    // The map runs in ascending order, so libre moves only past a run with no gap: numbers 1, 2
    // and 4 raise it to 3, which the new record takes.
    quint32 libre = 1;  // the first gap in the numbers, else the next one
    for (const auto& [numero, present] : FEnregistrements) {
        // All four fields must match. The loop does not stop at a gap, so a duplicate further on
        // is still found.
        if (present == enregistrement) return 0;
        if (numero == libre) ++libre;
    }
    FEnregistrements.emplace(libre, enregistrement);
    return libre;
}

QList<quint32> TAdressesSecurite::PlagesDuType(quint32 typeAdresse) const {
    QList<quint32> plages;
    for (const auto& [numero, e] : FEnregistrements)
        if (e.TypeAdresse == typeAdresse && e.Interdiction == ParametreSecuriteClientServeur_Aucune) plages << numero;
    return plages;
}

QString TAdressesSecurite::ProduireTexteAdresses() const {
    QList<quint32> numeros;
    for (const auto& [numero, e] : FEnregistrements) numeros << numero;
    // The numbers were collected in ascending order and the sort is stable, so within one list the
    // records stay in number order.
    std::stable_sort(numeros.begin(), numeros.end(),
                     [this](quint32 a, quint32 b) { return Donnees(a).TypeAdresse < Donnees(b).TypeAdresse; });
    QString texte;
    for (const quint32 numero : numeros) {
        const TypeEnregistrementParametreSecuriteClientServeur& e = Donnees(numero);
        // Records without both addresses are skipped. This covers every prohibition, whose
        // addresses are empty, and any range whose address could not be normalised.
        if (e.IP1.isEmpty() || e.IP2.isEmpty()) continue;
        texte += QStringLiteral("IP:%1:%2:%3:%4;")
                     .arg(e.IP1, e.IP2, NomParametreSecurite(e.TypeAdresse), NomParametreSecurite(e.Interdiction));
    }
    return texte;
}

QString NomParametreSecurite(quint32 valeur) {
    // A value with no name gives an empty text.
    return TypeInfo<TypeParametreSecuriteClientServeur>()->NomsValeurs.value(qsizetype(valeur));
}
