#include "RelaisIhm/FenetreParametresSecurite/EnregistrementParametreSecuriteClientServeur.h"

TXiEnregistrementParametreSecuriteClientServeur::TXiEnregistrementParametreSecuriteClientServeur() {
    FParType = CreerIndex(false, {QStringLiteral("TypeAdresse")});
    FUnique = CreerIndex(true, {QStringLiteral("IP1"), QStringLiteral("IP2"), QStringLiteral("TypeAdresse"),
                                QStringLiteral("Interdiction")});
}

QList<quint32> TXiEnregistrementParametreSecuriteClientServeur::PlagesDuType(quint32 typeAdresse) {
    QList<quint32> plages;
    for (const quint32 numero : FParType->ListeNumeros()) {
        const TypeEnregistrementParametreSecuriteClientServeur& e = Donnees(numero);
        if (e.TypeAdresse == typeAdresse && e.Interdiction == ParametreSecuriteClientServeur_Aucune) plages << numero;
    }
    return plages;
}

QString TXiEnregistrementParametreSecuriteClientServeur::ProduireTexteAdresses() {
    QString texte;
    for (const quint32 numero : FParType->ListeNumeros()) {
        const TypeEnregistrementParametreSecuriteClientServeur& e = Donnees(numero);
        if (e.IP1.isEmpty() || e.IP2.isEmpty()) continue;
        texte += QStringLiteral("IP:%1:%2:%3:%4;")
                     .arg(e.IP1, e.IP2, NomParametreSecurite(e.TypeAdresse), NomParametreSecurite(e.Interdiction));
    }
    return texte;
}

QString NomParametreSecurite(quint32 valeur) {
    return TypeInfo<TypeParametreSecuriteClientServeur>()->NomsValeurs.value(qsizetype(valeur));
}
