#pragma once
// The network tools run by a test, each a process of its own on 127.0.0.1
// with ephemeral ports: the stand-in data server, the relay program linked
// to it, scripted clients, and frames written by hand for the raw mode.

#include "DossierRelais.h"
#include "ProcessusEssai.h"

#include "Communication/CryptageInternet/CryptageInternet.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include <memory>

struct EssaiOutilsReseau : ::testing::Test {
    std::unique_ptr<TDossierRelais> DossierRelais;  // outlives the relay's process
    std::unique_ptr<TProcessusEssai> Serveur, Relais;
    QString PortTcp, PortUdp;              // the data server's
    QString PortTcpRelais, PortUdpRelais;  // the relay's

    // A data server on ephemeral ports (or that TCP port), with its trace.
    void Demarrer(const QStringList& options = {}, const QString& portTcp = QStringLiteral("0")) {
        Serveur = std::make_unique<TProcessusEssai>(
            QStringLiteral(ORVO_SERVEUR_DONNEES),
            QStringList{QStringLiteral("--adresse"), QStringLiteral("127.0.0.1"), QStringLiteral("--port-udp"),
                        QStringLiteral("0"), QStringLiteral("--port-tcp"), portTcp,
                        QStringLiteral("--utilisateurs"), QStringLiteral("20"), QStringLiteral("--trace")} +
                options);
        const QRegularExpressionMatch ecoute = Serveur->AttendreLigne(QStringLiteral("^écoute udp (\\d+) tcp (\\d+)$"));
        ASSERT_TRUE(ecoute.hasMatch()) << Serveur->Tout().toStdString();
        PortUdp = ecoute.captured(1);
        PortTcp = ecoute.captured(2);
    }
    // The options of a data server behind the relay, which lists the
    // relay's address as privileged (as scripts/run.sh starts it): else it
    // scores the relay's clients under (relay, address) pairs and refuses
    // them past its share of those (62 addresses), which the relay then cuts.
    static QStringList RelaisPrivilegie() {
        return {QStringLiteral("--adresse-privilegiee"), QStringLiteral("127.0.0.1")};
    }
    // How the relay is started: by hand in a terminal (the supervisor's
    // password on its input), or as the service manager starts it (the
    // password enciphered on its command line).
    enum class TypeLancement { PremierPlan, Service };
    static inline const QString kMotDePasseSPR = QStringLiteral("MDP 1");

    // The relay installed with those settings, started on that data server,
    // in service.
    void DemarrerRelais(const TParametresRelais& parametres = {}, TypeLancement mode = TypeLancement::PremierPlan) {
        DossierRelais = std::make_unique<TDossierRelais>(parametres);
        ASSERT_TRUE(DossierRelais->Pret());
        Relais = LancerRelais(mode);
        ASSERT_NO_FATAL_FAILURE(AttendreEnService());
    }
    std::unique_ptr<TProcessusEssai> LancerRelais(TypeLancement mode = TypeLancement::PremierPlan) {
        if (mode == TypeLancement::Service)
            return DossierRelais->Lancer({QStringLiteral("127.0.0.1"), PortTcp,
                                          TCryptageInternet::CryptageStringService(kMotDePasseSPR, true),
                                          QStringLiteral("-svc")});
        return DossierRelais->Lancer({QStringLiteral("--terminal"), QStringLiteral("127.0.0.1"), PortTcp}, (kMotDePasseSPR + u'\n').toUtf8());
    }
    // The relay's next putting in service, and the ports it listens on (the
    // line may follow the password's prompt, which ends no line).
    void AttendreEnService(int attente = TProcessusEssai::kAttenteMax) {
        const QRegularExpressionMatch m =
            Relais->AttendreLigne(QStringLiteral("En service : port TCP (\\d+), port UDP (\\d+|aucun)$"), attente);
        ASSERT_TRUE(m.hasMatch()) << Relais->Tout().toStdString();
        PortTcpRelais = m.captured(1);
        PortUdpRelais = m.captured(2);
    }
    // The end of a service case: the relay, started as the unit says, stops
    // cleanly; then the service is uninstalled, and its unit and its
    // credential file are gone.
    void ArreterEtDesinstaller(const QString& identifiant, const QString& unite, const QString& credential) {
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
        auto suppression = DossierRelais->Lancer({QStringLiteral("-DesinstallerServiceNT"), QStringLiteral("-Identifiant"), identifiant});
        EXPECT_EQ(suppression->Terminer(), 0) << suppression->Tout().toStdString();
        EXPECT_FALSE(QFile::exists(unite));
        EXPECT_FALSE(QFile::exists(credential));
    }
    // A client connected straight to that TCP port (the data server's by default).
    std::unique_ptr<TProcessusEssai> Client(const QStringList& options, bool direct = true, const QString& port = {}) {
        QStringList arguments{QStringLiteral("--attente"), QStringLiteral("5000")};
        if (direct)
            arguments << QStringLiteral("--adresse") << QStringLiteral("127.0.0.1") << QStringLiteral("--port")
                      << (port.isEmpty() ? PortTcp : port);
        return std::make_unique<TProcessusEssai>(QStringLiteral(ORVO_CLIENT_ESSAI), arguments + options);
    }
    std::unique_ptr<TProcessusEssai> ClientRelais(const QStringList& options) { return Client(options, true, PortTcpRelais); }
    // A raw client of the relay from that local address, writing these bytes
    // (hexadecimal).
    std::unique_ptr<TProcessusEssai> Brut(const QString& adresseLocale, const QStringList& ecritures,
                                          bool parOctet = false) {
        QStringList arguments{QStringLiteral("--attente"), QStringLiteral("1000"), QStringLiteral("--adresse-locale"),
                              adresseLocale};
        for (const QString& hex : ecritures) arguments << QStringLiteral("--brut-hex") << hex;
        if (parOctet) arguments << QStringLiteral("--brut-par-octet");
        return ClientRelais(arguments);
    }
    // Whether a new connection to the relay from that address is cut on arrival.
    bool Refuse(const QString& adresseLocale) {
        auto brut = Brut(adresseLocale, {QStringLiteral("00")});
        QString sortie;
        Executer(*brut, sortie);
        return sortie.contains(QStringLiteral("brut coupé par le serveur"));
    }
    static QStringList Login(int utilisateur, const QString& motDePasse = {}) {
        return {QStringLiteral("--login"), QStringLiteral("LOGIN %1").arg(utilisateur), QStringLiteral("--mot-de-passe"),
                motDePasse.isEmpty() ? QStringLiteral("MDP %1").arg(utilisateur) : motDePasse};
    }
    // A witness waiting for `nombre` broadcasts: it waits on the steps the
    // test runs before the broadcast, so its bound is the whole test's (a
    // broadcast that never comes is then caught by Terminer's own bound).
    static QStringList AttendreDiffusions(int nombre = 1) {
        return {QStringLiteral("--attendre-diffusions"), QString::number(nombre), QStringLiteral("--attente"),
                QStringLiteral("300000")};
    }
    // Runs a client to its end; its code and its lines.
    static int Executer(TProcessusEssai& client, QString& sortie) {
        const int code = client.Terminer();
        sortie = client.Tout();
        return code;
    }

    // Presence requests on that UDP port: the exact application name is
    // answered (and the client connects), another case or a name over 10
    // characters is not.
    void VerifierDecouverte(const QString& portUdp) {
    const struct {
        const char* application;
        bool trouve;
    } cas[] = {{"ZEB", true}, {"zeb", false}, {"ZEBZEBZEBZEB", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.application);
        auto client = Client({QStringLiteral("--port-udp"), portUdp, QStringLiteral("--application"),
                              QString::fromLatin1(c.application), QStringLiteral("--attente"), QStringLiteral("1500")},
                             false);
        QString sortie;
        EXPECT_EQ(Executer(*client, sortie), c.trouve ? 0 : 1) << sortie.toStdString();
        EXPECT_EQ(sortie.contains(QStringLiteral("connecté #")), c.trouve) << sortie.toStdString();
    }
    }

    // A clear frame (format 1) of one message, in hexadecimal for the raw mode.
    static QString Trame(quint32 ordreId, qint32 ident, const QByteArray& corps, quint8 genre = 0) {
        QByteArray message(15, '\0');
        message[0] = 1;
        qToLittleEndian(ordreId, message.data() + 2);
        qToLittleEndian(ident, message.data() + 6);
        message[10] = char(genre);
        qToLittleEndian(quint32(corps.size()), message.data() + 11);
        message += corps;
        const QByteArray zlib = qCompress(message).mid(4);  // without Qt's length prefix
        QByteArray trame(6, '\0');
        trame[0] = 1;
        trame[1] = 1;
        qToLittleEndian(quint32(zlib.size()), trame.data() + 2);
        return QString::fromLatin1((trame + zlib).toHex());
    }
};
