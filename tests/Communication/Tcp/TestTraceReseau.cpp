// The network trace "Reseau": what each level writes, activations indented
// between their entry and exit lines.

#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Objets/Traces/TraceSimple.h"

#include "EssaiTcp.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Checks what the network trace writes at each activation level, on top of the server fixture
// EssaiServeur. The fixture finds the trace by its name and keeps its level on entry. TearDown
// runs the server's own teardown first, then puts that level back and clears the file, so later
// tests find the trace as it was. After each exchange, Lignes reads the trace file back, and the
// test matches its lines against patterns that must be present or absent at that level.
struct TraceReseau : EssaiServeur {
    TTraceSimple* Trace = TListeTracesSimples::Chercher(kNomTraceReseau);
    int Precedent = Trace ? Trace->NiveauActivation() : 0;

    void TearDown() override {
        EssaiServeur::TearDown();
        // With no trace found there is nothing to restore; the test itself then fails on
        // ASSERT_TRUE(Trace).
        if (!Trace) return;
        Trace->Activer(Precedent);
        Trace->Effacer();
    }
    // The lines written, their dates taken off.
    QStringList Lignes() const {
        QFile fichier(Trace->GetNomFichier());
        // An absent or unreadable file gives no lines, so every expected pattern fails and every
        // forbidden one passes.
        if (!fichier.open(QIODevice::ReadOnly)) return {};
        QStringList lignes;
        for (const QString& ligne : QString::fromUtf8(fichier.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lignes << ligne.mid(ligne.indexOf(QStringLiteral(" : ")) + 3);
        return lignes;
    }
};

TEST_F(TraceReseau, EachLevelAddsItsLines) {
    ASSERT_TRUE(Trace);
    const QString activation = QStringLiteral("^( *)TCommunicationIp\\([0-9A-Fa-f]+ TCP\\)\\.Activer \\(\\) --->$");
    const QString connexion = QStringLiteral("Connexion tcp acceptée \\(cnx #\\d+, adresse:192\\.168\\.1\\.\\d+\\)$");
    const QString envoi =
        QStringLiteral("^ *TCommunicationIp\\([0-9A-Fa-f]+, TCP/#\\d+\\)\\.EnvoyerOrdreReseau \\(OrdreReseau : TOrdreEssai\\)$");
    const QString traitement = QStringLiteral("TraiterOrdreReseau \\(Ordre : CM_DEMANDER_HOST\\([0-9A-Fa-f]+\\)\\) !$");
    const struct {
        int niveau;
        QStringList presentes, absentes;
    } cas[] = {
        {0, {}, {activation, connexion, envoi, traitement}},
        {1, {activation}, {connexion, envoi, traitement}},
        {3, {activation, connexion, envoi}, {traitement}},
        {4, {activation, connexion, envoi, traitement}, {}},
    };
    // Each level accepts a fresh client numbered one past the last, so the four cases use 1 to 4.
    quint8 dernier = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.niveau);
        // The file is emptied and the level set before the server is deactivated and reactivated,
        // so each pass records its own activation from a clean file.
        Trace->Effacer();
        Trace->Activer(c.niveau);
        Serveur->Desactiver(MDA_Aucun, true);
        ASSERT_TRUE(Serveur->Activer());
        TSocketEssai* socket = Accepter(++dernier);
        ASSERT_TRUE(socket);
        // The connection just accepted holds the identifier before the server's next one.
        const qint32 ident = Serveur->ProchainIdent() - 1;
        Envoyer(*socket, ident, CM_DEMANDER_HOST);
        TypeCorpsEnvoyerOrdreReseau requete;
        requete.Destination = {ident, GE_Unique};
        requete.NomClasse = QStringLiteral("TOrdreEssai");
        requete.IdentifiantInterlocuteur = 8;
        requete.Ordre = QByteArrayView("x");
        Serveur->EnvoyerOrdreReseau(requete);
        const QStringList lignes = Lignes();
        for (const QString& motif : c.presentes)
            EXPECT_FALSE(lignes.filter(QRegularExpression(motif)).isEmpty()) << motif.toStdString() << "\n"
                                                                            << lignes.join(u'\n').toStdString();
        for (const QString& motif : c.absentes)
            EXPECT_TRUE(lignes.filter(QRegularExpression(motif)).isEmpty()) << motif.toStdString();
        // Between an activation's entry and exit lines, one more indent.
        if (c.niveau > 0) {
            const qsizetype entree = lignes.indexOf(QRegularExpression(activation));
            ASSERT_GE(entree, 0);
            ASSERT_LT(entree + 1, lignes.size());
            // Captures the entry line's leading spaces and adds two; the following line must start
            // with that indent and then 'T'.
            const QString retrait = QRegularExpression(activation).match(lignes[entree]).captured(1) + QStringLiteral("  ");
            EXPECT_TRUE(lignes[entree + 1].startsWith(retrait + u'T')) << lignes[entree + 1].toStdString();
        }
    }
}

}  // namespace
