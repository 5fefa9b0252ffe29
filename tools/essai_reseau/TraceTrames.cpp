/*
 * Prints one line for each frame or order received. BrancherTraceTrames installs a single tracing
 * lambda as SurTrame on a component's UDP and TCP transports. Every line goes out through
 * EcrireLigne.
 */
#include "TraceTrames.h"

#include <QTextStream>

void EcrireLigne(const QString& ligne) {
    // One stream for the whole process, made at the first call; Qt::endl flushes each line.
    static QTextStream sortie(stdout);
    sortie << ligne << Qt::endl;
}

void BrancherTraceTrames(THvClientServeur& composant, const QString& prefixe) {
    // The prefix is captured by value, so it outlives the caller's string.
    const auto tracer = [prefixe](TCommunicationIp& transport, const TypeContexteReception& contexte,
                           const TypeMessageRecu* message, const QString& raison) {
        const QString protocole = transport.NomProtocole().toLower();
        // A null message is a frame refused as malformed; its connection number then comes from
        // the reception context.
        if (!message) {
            EcrireLigne(prefixe + QStringLiteral("malformée %1 #%2 : %3").arg(protocole).arg(contexte.IdentConnexion).arg(raison));
            return;
        }
        // A frame read while its connection's entry is enciphered was one.
        const bool chiffree = contexte.Reception.Format == FT_Chiffre;
        EcrireLigne(prefixe + QStringLiteral("trame %1 #%2 %3(0x%4) %5 octets%6")
                        .arg(protocole)
                        .arg(message->InfosEchange.IdentConnexion)
                        .arg(transport.NomOrdre(message->OrdreId))
                        .arg(message->OrdreId, 0, 16)
                        .arg(message->TailleCorps)
                        .arg(chiffree ? QStringLiteral(" chiffrée") : QString()));
    };
    // An absent transport is skipped; assigning replaces any earlier SurTrame.
    if (composant.Udp()) composant.Udp()->SurTrame = tracer;
    if (composant.Tcp()) composant.Tcp()->SurTrame = tracer;
}

void TracerOrdre(qint32 ident, const QString& nomClasse) {
    EcrireLigne(QStringLiteral("ordre #%1 %2").arg(ident).arg(nomClasse));
}
