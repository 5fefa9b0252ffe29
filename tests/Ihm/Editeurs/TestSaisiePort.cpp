// Ports: their verdicts, what the user is told, and the port input with
// and without service names.

#include "EssaiSaisies.h"

#include "Ihm/Editeurs/SaisiePort.h"
#include "Objets/Services/BoitesMessage.h"

namespace {

using SaisiePort = EssaiSaisies;

// A service name that the tables expect AnalyserPort to report as kPortServiceInconnu with the
// port output at -1, and that VerifierPort accepts with a message.
const QString kServiceInconnu = QStringLiteral("service-que-personne-ne-declare");

// Builds the warning expected for a reserved port: the tables use it for 80, 49151 and 12345,
// while 49152, 55000 and 65535 pass silently.
QString Reserve(const char* port) {
    return QString::fromUtf8(port) +
           QStringLiteral(" est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de "
                          "compatibilité avec d'autres applications.");
}

}  // namespace

TEST_F(SaisiePort, VerdictsEtMessages) {
    const struct {
        QString texte;
        TVerdictPort verdict;
        qint32 port;
        bool accepte;
        QString message;  // empty: accepted silently
    } cas[] = {
        {QStringLiteral("0"), kPortInvalide, 0, false, QStringLiteral("0 n'est pas un numéro de port valide.")},
        {QStringLiteral("65536"), kPortInvalide, 65536, false,
         QStringLiteral("65536 n'est pas un numéro de port valide.")},
        {QStringLiteral("-3"), kPortInvalide, -3, false, QStringLiteral("-3 n'est pas un numéro de port valide.")},
        {QStringLiteral("80"), kPortReserve, 80, true, Reserve("80")},
        {QStringLiteral("49151"), kPortReserve, 49151, true, Reserve("49151")},
        {QStringLiteral("49152"), kPortValide, 49152, true, {}},
        {QStringLiteral("55000"), kPortValide, 55000, true, {}},
        {QStringLiteral("65535"), kPortValide, 65535, true, {}},
        {kServiceInconnu, kPortServiceInconnu, -1, true,
         QStringLiteral("Impossible de trouver le service ") + kServiceInconnu +
             QStringLiteral(". Vérifier l'orthographe ou définir le service.")},
    };
    for (const auto& c : cas) {
        // The verdict and port must not depend on the protocol: UDP, TCP and the plain value 2 all
        // give the same result for each text.
        for (const int protocole : {kProtocolePortUdp, kProtocolePortTcp, 2}) {
            // A number is written out even when refused, as "-3" gives -3 with kPortInvalide; the
            // name case expects -1.
            qint32 port = -1;
            EXPECT_EQ(AnalyserPort(c.texte, protocole, port), c.verdict) << c.texte.toStdString();
            EXPECT_EQ(port, c.port) << c.texte.toStdString();
        }
        // Clears the boxes recorded so far, so Messages() holds only what this VerifierPort call
        // showed.
        Boites->OublierBoites();
        // Verification refuses only the invalid numbers; reserved ports and the unknown name are
        // accepted, each with its single message.
        EXPECT_EQ(VerifierPort(c.texte, kProtocolePortTcp, true), c.accepte) << c.texte.toStdString();
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Every box shown is an untitled information box with only a close button.
        for (const auto& boite : Boites->Boites()) {
            EXPECT_EQ(boite.Titre, QString());
            EXPECT_EQ(boite.Type, quint32(BM_Information));
            EXPECT_EQ(boite.Boutons, quint32(kBoutonFermer));
        }
    }
}

TEST_F(SaisiePort, SaisieDUnNumero) {
    const struct {
        const char* nom;
        const char* depart;
        const char* frappe;
        bool accepte;
        const char* port;
        QStringList messages;
    } cas[] = {
        {"un sixième chiffre est refusé", "49500", "123456", true, "12345", {Reserve("12345")}},
        {"port dynamique: en silence", "abc", "55000", true, "55000", {}},
        {"hors des ports", "49500", "65536", false, "49500",
         {QStringLiteral("65536 n'est pas un numéro de port valide.")}},
    };
    // Each case types over the start text in the editor that SaisirPort opens and validates with
    // Enter. "123456" keeps five digits, giving the reserved 12345; "65536" fits the editor but is
    // no port, so the input fails and the start port stays.
    for (const auto& c : cas) {
        Boites->OublierBoites();
        Pendant([&c](QLineEdit& editeur) {
            QTest::keyClicks(&editeur, QString::fromUtf8(c.frappe));
            QTest::keyClick(&editeur, Qt::Key_Return);
        });
        QString port = QString::fromUtf8(c.depart);
        TypeToucheDeValidation touche = tvAucune;
        EXPECT_EQ(SaisirPort(port, kProtocolePortTcp, Fenetre, Rectangle, touche, false), c.accepte) << c.nom;
        EXPECT_EQ(port, QString::fromUtf8(c.port)) << c.nom;
        EXPECT_EQ(Messages(), c.messages) << c.nom;
    }

    // 0 is out of the editor's limits: reported, then Escape.
    Boites->OublierBoites();
    // "0" is below the editor's own limit of 1, so the editor reports it before any port check and
    // the input stays open.
    Pendant([](QLineEdit& editeur) {
        EXPECT_EQ(editeur.text(), QStringLiteral("49500"));  // not a number: the start value
        QTest::keyClicks(&editeur, QStringLiteral("0"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    // When that report is shown, Escape is queued to cancel the still-running input, leaving
    // "http?" as it was.
    Boites->SurMessage = [this] {
        Pendant([](QLineEdit& editeur) { QTest::keyClick(&editeur, Qt::Key_Escape); });
    };
    QString port = QStringLiteral("http?");
    TypeToucheDeValidation touche = tvAucune;
    EXPECT_FALSE(SaisirPort(port, kProtocolePortUdp, Fenetre, Rectangle, touche, false));
    EXPECT_EQ(port, QStringLiteral("http?"));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Le nombre saisi doit être compris entre 1 et 99999.")});
}

TEST_F(SaisiePort, SaisieDUnNomDeService) {
    // A name the services database does not hold: told, then accepted as
    // typed, without its blanks.
    Pendant([](QLineEdit& editeur) {
        // The blanks are removed, the inner one included: " mon service " comes back as
        // "monservice".
        QTest::keyClicks(&editeur, QStringLiteral(" mon service "));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    QString port = QStringLiteral("80");
    TypeToucheDeValidation touche = tvAucune;
    // With true as the last argument a name gets through: unknown, it is reported yet accepted,
    // with Enter as the validating key.
    EXPECT_TRUE(SaisirPort(port, kProtocolePortTcp, Fenetre, Rectangle, touche, true));
    EXPECT_EQ(port, QStringLiteral("monservice"));
    EXPECT_EQ(touche, tvRetour);
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral(
                  "Impossible de trouver le service monservice. Vérifier l'orthographe ou définir le service.")});

    // Required: an empty name cannot be validated.
    Pendant([](QLineEdit& editeur) {
        // Delete empties the selected name; Enter then leaves the input running, as FinSaisie()
        // still 0 shows, and Escape cancels it.
        QTest::keyClick(&editeur, Qt::Key_Delete);
        QTest::keyClick(&editeur, Qt::Key_Return);
        EXPECT_EQ(FinSaisie(), 0);
        QTest::keyClick(&editeur, Qt::Key_Escape);
    });
    EXPECT_FALSE(SaisirPort(port, kProtocolePortTcp, Fenetre, Rectangle, touche, true));
    EXPECT_EQ(port, QStringLiteral("monservice"));
}
