// "Client.cfg": bytes derived by hand for a direct entry and two
// establishments; the files that are cut, too long, corrupt, ignored or of
// the older layout, in one table; the import from the registry when the
// file is missing; the establishments' search.

#include "Relais/ServeursIP/FichierClientCfg.h"
#include "Relais/ServeursIP/ParametresClient.h"

#include "Communication/ClientServeur/Client.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Outils/RegistreApplication.h"
#include "Plateforme/Registre/RucheIni.h"
#include "Plateforme/Registre/RuchesSysteme.h"
#include "Plateforme/Reseau/SocketsEssai.h"

#include "Communication/ControleAcces/JournauxEssai.h"
#include "Restauration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// ---- bytes written by hand

QByteArray Mot(quint16 valeur) {
    // Builds "Client.cfg" bytes by hand, in little-endian order, and checks saving and loading
    // against them. SauverParametresClient writes the UDP port, connection mode, local port and
    // server list, and ChargerParametresClient reads them back into the client and the
    // TSingletonServeursIP list. An unreadable file is renamed aside as "Client.cfg.<clock
    // time>.bad" with one journal event, keeping whatever was read whole before the fault; other
    // oddities are ignored and the file is left as it is. Without a file the registry is imported
    // and nothing is written. On a remote program folder, the file goes through the temporary
    // folder.
    QByteArray octets;
    octets.append(char(valeur & 0xFF));
    octets.append(char(valeur >> 8));
    return octets;
}
// Two little-endian words, low word first, so 3 becomes 03 00 00 00.
QByteArray Long(quint32 valeur) { return Mot(quint16(valeur & 0xFFFF)) + Mot(quint16(valeur >> 16)); }
// A count, then the capacity's UTF-16LE code units, zeros after the text.
QByteArray Large(const QString& texte, int capacite) {
    // Large("55200", 255) is 2 + 10 + 500 = 512 bytes: the count, five code units, then 250 zero
    // units.
    QByteArray octets = Mot(quint16(texte.size()));
    for (QChar c : texte) octets += Mot(c.unicode());
    return octets + QByteArray(2 * (capacite - texte.size()), '\0');
}
// A count byte, then the capacity's bytes.
QByteArray Etroit(const QByteArray& texte, int capacite) {
    // Etroit("55300", 255) is 1 + 5 + 250 = 256 bytes.
    return char(texte.size()) + texte + QByteArray(capacite - texte.size(), '\0');
}
QByteArray Enregistrement(bool hors, quint32 numero, const QString& machine, const QString& port,
                          const QString& designation) {
    // 300 bytes when each text fits: a flag byte, 3 zeros, a 4-byte number, 122 bytes for the
    // machine, 66 for the port, 102 for the designation, then 2 zeros.
    return char(hors ? 1 : 0) + QByteArray(3, '\0') + Long(numero) + Large(machine, 60) + Large(port, 32) +
           Large(designation, 50) + QByteArray(2, '\0');
}
QByteArray EnregistrementAncien(bool hors, quint32 numero, const QByteArray& machine, const QByteArray& port,
                                const QByteArray& designation) {
    // The older layout with count bytes: 8 + 61 + 33 + 51 + 3 = 156 bytes.
    return char(hors ? 1 : 0) + QByteArray(3, '\0') + Long(numero) + Etroit(machine, 60) + Etroit(port, 32) +
           Etroit(designation, 50) + QByteArray(3, '\0');
}
QByteArray Version(quint16 premier) {
    // Four words then 56 zeros make 64 bytes; only the first word varies, 20 here and 14 for the
    // older layout.
    QByteArray octets = Mot(premier) + Mot(0) + Mot(1) + Mot(11);
    return octets + QByteArray(56, '\0');
}

const QByteArray kDirecte = Enregistrement(false, 0, QStringLiteral("10.0.0.5"), QStringLiteral("49500"),
                                           QStringLiteral("Collège"));
const QByteArray kEtab1 = Enregistrement(true, 1, QStringLiteral("relais.exemple.fr"), QStringLiteral("49600"),
                                         QStringLiteral("relais.exemple.fr"));
const QByteArray kEtab2 = Enregistrement(true, 2, QString(), QString(), QString());
// Marker, version, window byte 3, UDP port, mode 1 and local port "0" take 2 + 64 + 1 + 512 + 2 +
// 512 = 1093 bytes before the record count.
const QByteArray kEnteteFixe = QByteArray("\xFE\xFF", 2) + Version(20) + char(3) + Large(QStringLiteral("55200"), 255) +
                               Mot(1) + Large(QStringLiteral("0"), 255);
// The golden file: the direct entry first, then the establishments in order.
const QByteArray kDore = kEnteteFixe + Long(3) + kDirecte + kEtab1 + kEtab2;

// ---- the fixture

struct ParametresClient : ::testing::Test {
    THorlogeManuelle Horloge{QDateTime(QDate(2026, 12, 13), QTime(4, 5, 6))};
    TMinuteursManuels Minuteurs{Horloge};
    TFabriqueSocketsEssai Sockets;
    TServicesTransport Services{&Sockets, &Minuteurs};
    Possede<THvClient> Client{Creer<THvClient>(Services)};
    TJournauxEnregistres Journaux;

    void SetUp() override {
        Nettoyer();
        // The server list is a singleton; it is released so each test starts without the last
        // test's entries.
        TSingletonServeursIP::Liberer();
    }
    void TearDown() override {
        Nettoyer();
        TSingletonServeursIP::Liberer();
    }
    static void Nettoyer() {
        QDir dossier(RepertoireApplicationEssai());
        // Removes Client.cfg and every file named from it, set-aside .bad files included.
        for (const QString& nom : dossier.entryList({QStringLiteral("Client.cfg*")}, QDir::Files)) dossier.remove(nom);
    }
    static QString RepertoireApplicationEssai() { return QFileInfo(CheminClientCfg()).absolutePath(); }
    static void EcrireFichier(const QByteArray& octets) {
        QFile fichier(CheminClientCfg());
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
    }
    static QByteArray LireFichier() {
        QFile fichier(CheminClientCfg());
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }
    static QStringList FichiersDeCote() {
        return QDir(RepertoireApplicationEssai()).entryList({QStringLiteral("Client.cfg.*.bad")}, QDir::Files);
    }
    static QStringList Serveurs() {
        QStringList lignes;
        // One line per entry, in the list's order: flag, number, machine:port, designation.
        for (const TypeServeursIP& s : TSingletonServeursIP::Liste().EnOrdre())
            lignes << QStringLiteral("%1 %2 %3:%4 %5")
                          .arg(int(s.HorsEtablissement))
                          .arg(s.NumeroEtablissement)
                          .arg(s.NomMachine.ToString(), s.NomPort.ToString(), s.Designation.ToString());
        return lignes;
    }
    QString Ports() const {
        return QStringLiteral("%1/%2/%3")
            .arg(Client->PortUdpServeur())
            .arg(Client->TcpClient().ModeConnexion)
            .arg(Client->Tcp()->PortLocal);
    }
};

TEST_F(ParametresClient, UneEntreeDirecteEtDeuxEtablissementsSontEcritsCommeDeriveesALaMainDansLOrdreB) {
    TXiServeursIP& liste = TSingletonServeursIP::Liste();
    // Created in the reverse of order B.
    ASSERT_NE(liste.Creer(DecoderEnregistrement<TypeServeursIP>(kEtab2)), 0u);
    ASSERT_NE(liste.Creer(DecoderEnregistrement<TypeServeursIP>(kEtab1)), 0u);
    ASSERT_NE(liste.Creer(DecoderEnregistrement<TypeServeursIP>(kDirecte)), 0u);
    // These values match kEnteteFixe: window byte 3, UDP port 55200, mode 1, local port "0".
    TSingletonServeursIP::SetOctetFenetre(3);
    Client->SetPortUdpServeur(QStringLiteral("55200"));
    Client->TcpClient().ModeConnexion = 1;
    Client->Tcp()->PortLocal = QStringLiteral("0");

    // 0x80 | 0x05 is 0x85; once masked, 5 lands at offset 10, which kDore leaves at zero.
    ASSERT_TRUE(SauverParametresClient(*Client, 0x80 | 0x05));
    // The header code is masked with 0x7F into word 4.
    QByteArray attendu = kDore;
    attendu[2 + 8] = char(5);
    EXPECT_EQ(LireFichier().toHex().toStdString(), attendu.toHex().toStdString());
    // 1097 bytes of header and count, plus three 300-byte records.
    EXPECT_EQ(attendu.size(), 1097 + 3 * 300);
    EXPECT_TRUE(attendu.startsWith(QByteArray::fromHex("FEFF140000000100" "0B00")));
}

TEST_F(ParametresClient, FichiersLusEntiersCoupesLongsCorrompusOuIgnores) {
    const QStringList troisServeurs{
        QStringLiteral("0 0 10.0.0.5:49500 Collège"),
        QStringLiteral("1 1 relais.exemple.fr:49600 relais.exemple.fr"),
        QStringLiteral("1 2 : "),
    };
    QByteArray booleenInvalide = kEtab1;
    // A flag byte of 7 is neither 0 nor 1.
    booleenInvalide[0] = char(7);
    QByteArray texteTropLong = kEtab1;
    // Offset 8 is the machine's count; 61 exceeds its 60 units.
    texteTropLong[8] = char(61);
    // The older layout: version 14, with narrow texts whose designation bytes 0xE9 are read as
    // 'é'.
    const QByteArray ancien = QByteArray("\xFE\xFF", 2) + Version(14) + char(0) + Etroit("55300", 255) + Mot(0) +
                              Etroit("49700", 255) + Long(2) +
                              EnregistrementAncien(true, 1, "etab.fr", "49600", "Etab \xE9t\xE9") +
                              EnregistrementAncien(false, 0, "192.168.0.1", "49500", "Salle");
    const QString defaut = QStringLiteral("55200/0/0");
    // Cuts keep the records read whole before them. A cut in the third record keeps two entries. A
    // count of 1000 over one record keeps one. A cut at 600, inside the local port that starts at
    // 581, keeps the UDP port and mode. A duplicate direct entry is dropped without setting the
    // file aside; trailing bytes, another marker and an empty file leave it untouched.
    const struct {
        const char* Nom;
        QByteArray Octets;
        QStringList Serveurs;  // the list after loading
        QString Ports;         // UDP port / mode / local port
        bool MisDeCote;
    } cas[] = {
        {"dore", kDore, troisServeurs, QStringLiteral("55200/1/0"), false},
        {"long", kDore + "reste", troisServeurs, QStringLiteral("55200/1/0"), false},
        {"coupe dans le troisieme serveur", kDore.left(kDore.size() - 10), troisServeurs.mid(0, 2),
         QStringLiteral("55200/1/0"), true},
        {"nombre au-dela des octets", kEnteteFixe + Long(1000) + kDirecte, troisServeurs.mid(0, 1),
         QStringLiteral("55200/1/0"), true},
        {"coupe dans le port local", kDore.left(600), {}, QStringLiteral("55200/1/") + QStringLiteral("0"), true},
        {"coupe dans la version", kDore.left(10), {}, defaut, true},
        {"booleen invalide", kEnteteFixe + Long(2) + kDirecte + booleenInvalide, troisServeurs.mid(0, 1),
         QStringLiteral("55200/1/0"), true},
        {"texte trop long", kEnteteFixe + Long(2) + kDirecte + texteTropLong, troisServeurs.mid(0, 1),
         QStringLiteral("55200/1/0"), true},
        {"port trop long", QByteArray("\xFE\xFF", 2) + Version(20) + char(0) + Mot(256) + QByteArray(600, '\0'), {},
         defaut, true},
        {"doublon", kEnteteFixe + Long(2) + kDirecte + kDirecte, troisServeurs.mid(0, 1), QStringLiteral("55200/1/0"),
         false},
        {"marqueur autre", QByteArray("\xFD\xFF", 2) + kDore.mid(2), {}, defaut, false},
        {"vide", QByteArray(), {}, defaut, false},
        {"ancien format", ancien,
         {QStringLiteral("0 0 192.168.0.1:49500 Salle"), QStringLiteral("1 1 etab.fr:49600 Etab été")},
         QStringLiteral("55300/0/49700"), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // SetUp runs again for each case to clear files and the list; the ports are reset and
        // 55200 set, so "55200/0/0" is what loading nothing leaves.
        SetUp();
        Client->ReinitialiserPorts();
        Client->SetPortUdpServeur(QStringLiteral("55200"));
        Journaux.Journaux->Evenements.clear();
        EcrireFichier(c.Octets);
        ChargerParametresClient(*Client, Horloge);
        EXPECT_EQ(Serveurs(), c.Serveurs);
        EXPECT_EQ(Ports(), c.Ports);
        if (c.MisDeCote) {
            // Set aside under its date, never deleted, and journalled.
            EXPECT_FALSE(QFile::exists(CheminClientCfg()));
            EXPECT_EQ(FichiersDeCote(), QStringList{QStringLiteral("Client.cfg.20261213_040506.bad")});
            ASSERT_EQ(Journaux.Journaux->Evenements.size(), 1);
            EXPECT_TRUE(Journaux.Journaux->Evenements.front().contains(QStringLiteral("Fichier Client.cfg illisible")));
        } else {
            // Files read whole or ignored stay byte for byte, with no side file and no journal
            // event.
            EXPECT_EQ(LireFichier(), c.Octets);
            EXPECT_EQ(FichiersDeCote(), QStringList());
            EXPECT_EQ(Journaux.Journaux->Evenements, QStringList());
        }
    }
}

TEST_F(ParametresClient, LeCasDuPortLocalCoupeGardeCeQuiAEteLuEntier) {
    // The UDP port and the mode stand before the cut: they are taken.
    EcrireFichier(QByteArray("\xFE\xFF", 2) + Version(20) + char(9) + Large(QStringLiteral("55555"), 255) + Mot(1) +
                  QByteArray(100, '\0'));
    ChargerParametresClient(*Client, Horloge);
    EXPECT_EQ(Client->PortUdpServeur(), QStringLiteral("55555"));
    EXPECT_EQ(Client->TcpClient().ModeConnexion, 1);
    // The window byte 9, read before the cut, is kept too; only 100 of the local port's 512 bytes
    // follow the mode.
    EXPECT_EQ(TSingletonServeursIP::OctetFenetre(), 9);
}

TEST_F(ParametresClient, SansLeFichierLeRegistreEstImporteEtRienNEstEcrit) {
    QTemporaryDir dossier;
    InitialiserRegistre(TypeVersion::Creer({20, 0, 1, 11}, QStringLiteral("ZEB")), 5);
    const QString cle = RacineRegistre() + QStringLiteral("Client");
    // Numbered servers are read until a blank address, so server 4 after the blank third is
    // dropped. A server without PortTCP keeps an empty port, and an establishment's designation
    // defaults to its machine. Two establishment entries, numbered 1 and 2, appear in every case.
    // The fixed local address becomes a direct entry on port 49300 only in the case with no
    // numbered server.
    const struct {
        const char* Nom;
        QList<std::pair<QString, QString>> Valeurs;
        QStringList Serveurs;
        QString PortUdp;  // empty: the component's first port, as reset
    } cas[] = {
        {"rien", {}, {QStringLiteral("1 1 : "), QStringLiteral("1 2 : ")}, QString()},
        {"deux serveurs puis un blanc",
         {{QStringLiteral("Port UDP Envoi"), QStringLiteral("55222")},
          {QStringLiteral("Serveur 1 AdresseIP"), QStringLiteral("10.1.1.1")},
          {QStringLiteral("Serveur 1 PortTCP"), QStringLiteral("49501")},
          {QStringLiteral("Serveur 1 Desc"), QStringLiteral("Un")},
          {QStringLiteral("Serveur 2 AdresseIP"), QStringLiteral("10.1.1.2")},
          {QStringLiteral("Serveur 3 AdresseIP"), QStringLiteral(" ")},
          {QStringLiteral("Serveur 4 AdresseIP"), QStringLiteral("10.1.1.4")},
          {QStringLiteral("Parametres Ip Local Fixe"), QStringLiteral("192.168.9.9")},
          {QStringLiteral("Serveur Etab1 AdresseIP"), QStringLiteral("etab1.fr")},
          {QStringLiteral("Serveur Etab1 PortTCP"), QStringLiteral("49601")}},
         {QStringLiteral("0 0 10.1.1.1:49501 Un"), QStringLiteral("0 0 10.1.1.2: "),
          QStringLiteral("1 1 etab1.fr:49601 etab1.fr"), QStringLiteral("1 2 : ")},
         QStringLiteral("55222")},
        {"adresse locale fixe",
         {{QStringLiteral("Parametres Ip Local Fixe"), QStringLiteral("192.168.9.9")}},
         {QStringLiteral("0 0 192.168.9.9:49300 Serveur local"), QStringLiteral("1 1 : "), QStringLiteral("1 2 : ")},
         QString()},
    };
    // The component's first port, which resetting the ports gives back.
    Client->SetPortUdpServeur(QStringLiteral("55200"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        SetUp();
        // A hive of the case's values alone.
        std::unique_ptr<IRuche> avant = RemplacerRuche(
            TypeRuche::Utilisateur, std::make_unique<TRucheIni>(dossier.filePath(QString::fromLatin1(c.Nom) + ".ini")));
        // TRestauration puts the previous user hive back when the case's scope ends, a failed
        // ASSERT included.
        const TRestauration remise([&avant] { RemplacerRuche(TypeRuche::Utilisateur, std::move(avant)); });
        for (const auto& [nom, valeur] : c.Valeurs)
            ASSERT_TRUE(RucheSysteme(TypeRuche::Utilisateur).Ecrire(cle, nom, valeur).Ok());
        // Setting 1234 before loading shows that a missing "Port UDP Envoi" resets the port to
        // 55200 rather than keeping it.
        Client->SetPortUdpServeur(QStringLiteral("1234"));
        ChargerParametresClient(*Client, Horloge);
        EXPECT_EQ(Serveurs(), c.Serveurs);
        EXPECT_EQ(Client->PortUdpServeur(), c.PortUdp.isEmpty() ? QStringLiteral("55200") : c.PortUdp);
        // The import writes no file.
        EXPECT_FALSE(QFile::exists(CheminClientCfg()));
    }
}

// A program folder that is not on a local fixed disk: read from the
// temporary folder; written there when a file stood in the program's folder
// as the connection window was made, else in the program's folder, from
// which it is read back while the temporary folder has none.
TEST_F(ParametresClient, SurUnDisqueDistantLeFichierPasseParLeDossierTemporaire) {
    QTemporaryDir temporaire;
    const TSourceEmplacementProgramme avant = SourceEmplacementProgramme();
    // The program's location is reported as remote, with the temporary folder's path.
    SourceEmplacementProgramme() = [&temporaire] { return TEmplacementProgramme{true, temporaire.path()}; };
    const QString cheminTemporaire = QDir(temporaire.path()).filePath(QStringLiteral("Client.cfg"));
    const auto entree = [](const QString& machine) {
        TypeServeursIP serveur;
        serveur.NomMachine = TypeChaineCourte60(machine);
        serveur.NomPort = TypeChaineCourte32(QStringLiteral("49500"));
        return serveur;
    };
    // Recreates the list with one entry, then saves.
    const auto sauver = [&](const QString& machine) {
        TSingletonServeursIP::RecreerServeurs().Creer(entree(machine));
        return SauverParametresClient(*Client, 0);
    };
    // Recreates the list empty, loads, and returns the first entry's line.
    const auto charger = [&] {
        TSingletonServeursIP::RecreerServeurs();
        ChargerParametresClient(*Client, Horloge);
        return Serveurs().value(0);
    };

    // A file in the program's folder when the window was made.
    ASSERT_TRUE(sauver(QStringLiteral("10.0.0.1")));  // no flag yet: the program's folder
    EXPECT_TRUE(QFile::exists(CheminClientCfg()));
    EXPECT_EQ(charger(), QStringLiteral("0 0 10.0.0.1:49500 "));
    // With the file-absent flag false, saving goes to the temporary folder.
    TSingletonServeursIP::SetFichierAbsent(false);
    ASSERT_TRUE(sauver(QStringLiteral("10.0.0.2")));
    EXPECT_EQ(CheminEcritureClientCfg(), cheminTemporaire);
    EXPECT_EQ(charger(), QStringLiteral("0 0 10.0.0.2:49500 "));
    // Turning the flag back on still reads the temporary folder's file while one exists there.
    TSingletonServeursIP::SetFichierAbsent(true);
    EXPECT_EQ(charger(), QStringLiteral("0 0 10.0.0.2:49500 ")) << "the temporary folder's, once there";

    // None there: saved and read back in the program's folder.
    QFile::remove(cheminTemporaire);
    Nettoyer();
    ASSERT_TRUE(sauver(QStringLiteral("10.0.0.3")));
    // With the flag on and no temporary file, saving goes to the program's folder and is read back
    // from it.
    EXPECT_FALSE(QFile::exists(cheminTemporaire));
    EXPECT_EQ(charger(), QStringLiteral("0 0 10.0.0.3:49500 "));

    // On a local disk, the program's folder whatever the flag.
    SourceEmplacementProgramme() = [] { return TEmplacementProgramme{}; };
    TSingletonServeursIP::SetFichierAbsent(false);
    EXPECT_EQ(CheminLectureClientCfg(), CheminClientCfg());
    EXPECT_EQ(CheminEcritureClientCfg(), CheminClientCfg());
    SourceEmplacementProgramme() = avant;
}

TEST_F(ParametresClient, UnEtablissementEstTrouveModifieOuCree) {
    TXiServeursIP& liste = TSingletonServeursIP::Liste();
    liste.Creer(DecoderEnregistrement<TypeServeursIP>(kDirecte));
    // Only the direct entry exists, so establishment 1 is not found.
    EXPECT_FALSE(liste.ChercherEtablissement(1));
    TypeServeursIP entree = DecoderEnregistrement<TypeServeursIP>(kEtab1);
    ASSERT_TRUE(liste.EnregistrerEtablissement(1, entree));
    ASSERT_TRUE(liste.ChercherEtablissement(1));
    EXPECT_FALSE(liste.ChercherEtablissement(2));
    entree.NomMachine = TypeChaineCourte60(QStringLiteral("autre.fr"));
    // Recording number 1 again changes the found entry in place: there are still two entries, and
    // the current one carries the new machine.
    ASSERT_TRUE(liste.EnregistrerEtablissement(1, entree));
    EXPECT_EQ(liste.NombreArticles(), 2);
    EXPECT_EQ(liste.Donnees(liste.Courant()).NomMachine.ToString(), QStringLiteral("autre.fr"));
}

}  // namespace
