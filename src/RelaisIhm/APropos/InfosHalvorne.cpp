/*
 * Builds the contact record for a distribution country.
 */
#include "RelaisIhm/APropos/InfosHalvorne.h"

TypeInfosHalvorne RemplirInfosHalvorne(quint8 pays) {
    // Shared download page for country 0, countries 3 to 7 and every unknown country.
    const QString telechargement = QStringLiteral("https://www.halvorne.fr/telechargements");
    switch (pays) {
        case 0:
            // The braces follow the struct's field order: name, two address lines, web site,
            // e-mail, phone, fax, fax code, download page, contract code.
            return {QStringLiteral("Halvorne"), QStringLiteral("12 rue des Écoles"), QStringLiteral("75005 Paris"),
                    QStringLiteral("www.halvorne.fr"), QStringLiteral("assistance@halvorne.fr"),
                    QStringLiteral("01 40 00 12 34"), QStringLiteral("01 40 00 12 35"), QStringLiteral("0140001235"),
                    telechargement, QStringLiteral("fr")};
        case 1:
            return {QStringLiteral("Halvorne Italia"), QStringLiteral("Via delle Scuole 8"),
                    QStringLiteral("00184 Roma"), QStringLiteral("www.halvorne.it"),
                    QStringLiteral("assistenza@halvorne.it"), QStringLiteral("06 4000 1234"),
                    QStringLiteral("06 4000 1235"), QStringLiteral("0640001235"),
                    QStringLiteral("https://www.halvorne.it/download"), QStringLiteral("it")};
        case 2:
            return {QStringLiteral("Halvorne Belgique"), QStringLiteral("Rue des Écoles 5"),
                    QStringLiteral("1000 Bruxelles"), QStringLiteral("www.halvorne.be"),
                    QStringLiteral("assistance@halvorne.be"), QStringLiteral("02 400 12 34"),
                    QStringLiteral("02 400 12 35"), QStringLiteral("024001235"),
                    QStringLiteral("https://www.halvorne.be/telechargements"), QStringLiteral("be")};
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            // Countries 3 to 7 share one record written with international phone numbers.
            return {QStringLiteral("Halvorne"), QStringLiteral("12 rue des Écoles"),
                    QStringLiteral("75005 Paris - France"), QStringLiteral("www.halvorne.fr"),
                    QStringLiteral("assistance@halvorne.fr"), QStringLiteral("+33 1 40 00 12 34"),
                    QStringLiteral("+33 1 40 00 12 35"), QStringLiteral("33140001235"), telechargement,
                    QStringLiteral("int")};
        default: {
            // Any other country gets empty fields except the download page; the about window then
            // hides both address lines and shows empty values.
            TypeInfosHalvorne infos;
            infos.AdresseTelechargement = telechargement;
            return infos;
        }
    }
}
