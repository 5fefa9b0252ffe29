// The control panel's report read back without any widget: what the relay's
// security parameters write is read whole, a malformed record is left out
// and the others kept, and the display tables give the four orders, the
// address grouping and the 20 newest saturations.

#include "RelaisIhm/PanneauControle/CellulesPanneauControle.h"
#include "RelaisIhm/PanneauControle/TablesAffichageSecurite.h"

#include "Objets/Calendrier/ConversionDateHeure.h"

#include "RapportControleEssai.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A record as the black-list writes it.
QString TexteRecuControle(const TypePointeurAffichageIPPosteConnecte& p) {
    // The state text is picked from the suspension flag, so reading a record back and writing it
    // again exercises both state texts.
    const QString etat = p.EnBlackListe ? BlackListageClientServeur_RS_EnBlackListe.Texte()
                                        : BlackListageClientServeur_RS_PasEnBlackListe.Texte();
    return QStringList{etat, AdressePosteConnecte(p), p.IdentifiantMachine, HeureEnChaine(p.Heure),
                       QString::number(p.NombreSuspension), p.PointBlackList}
               .join(u';') +
           u';';
}

TypePointeurAffichageIPPosteConnecte PosteControle(const QString& adresse, const QString& machine, int secondes,
                                                   bool suspendu = false, quint32 suspensions = 0) {
    TypePointeurAffichageIPPosteConnecte p;
    // The address must have four dot-separated parts, since all four are indexed.
    const QStringList octets = adresse.split(u'.');
    p.IP_1 = octets[0].toUInt();
    p.IP_2 = octets[1].toUInt();
    p.IP_3 = octets[2].toUInt();
    p.IP_4 = octets[3].toUInt();
    p.IdentifiantMachine = machine;
    // The time is a fraction of a day, 10:00 plus the given seconds: 7 seconds gives 36007/86400,
    // which the time cell shows as 10:00:07.
    p.Heure = (10 * 3600 + secondes) / 86400.0;
    p.EnBlackListe = suspendu;
    p.NombreSuspension = suspensions;
    return p;
}

// The table's records in an order, each as its address cell shows it.
QStringList LignesControle(const TPostesConnectesAffiches& table, qint32 ordre) {
    QStringList lignes;
    // Walks the record numbers in the order asked; each cell is built with the count of records
    // sharing its address, which decides between one merged row and a bold address with indented
    // machines.
    for (const quint32 numero : table.Ordre(ordre)) {
        const TypePointeurAffichageIPPosteConnecte& p = table.Donnees(numero);
        const TypeTexteCellulePoste cellule = TexteAdressePoste(p, ordre, table.NombreMemeAdresse(p));
        // Bold and italics become text prefixes, "[g]" winning over "[i]", so a style difference
        // shows up in a plain list comparison.
        lignes << (cellule.Gras ? QStringLiteral("[g]") : cellule.Italique ? QStringLiteral("[i]") : QString()) +
                      cellule.Texte;
    }
    return lignes;
}

// Closes the address section, gives an empty PosteConnecteIdentifie section and opens the
// saturation section; callers append the saturation records and a final '?'.
const QString kSectionsControle = QStringLiteral("?PosteConnecteIdentifie??DateHeureSaturation?");

}  // namespace

TEST(DecodageRapportSecurite, CeQueLeRelaisEcritEstLuEntierBalisesEtSeparateursDesNomsCompris) {
    TRapportControleEssai essai(true);
    essai.Machines();
    essai.Saturer();
    // The second saturation comes after the first one's 21-second wait, so the report holds two
    // separate saturation times.
    essai.Saturer();

    const QString texte = essai.Rapport();
    const TypeRapportSecurite rapport = DecoderRapportSecurite(texte);
    EXPECT_TRUE(rapport.Rejets.isEmpty()) << rapport.Rejets.join(u'|').toStdString();
    // Written again from what was read, the report comes back as it was.
    QString postes, saturations;
    for (const TypePointeurAffichageIPPosteConnecte& p : rapport.PostesConnectes) postes += TexteRecuControle(p);
    for (const TypePointeurAffichageDateHeureSaturation& s : rapport.Saturations)
        saturations += DateHeureEnChaineCourte(s.DateHeureSaturation) + u';';
    // The rewritten text must equal the original character for character, so every field, machine
    // names included, survives the decoding.
    EXPECT_EQ(texte, QStringLiteral("IPPosteConnecte?") + postes + kSectionsControle + saturations + u'?');
    ASSERT_EQ(rapport.Saturations.size(), 2);

    // Machine mode: an address record beside each machine's.
    QStringList lus;
    for (const TypePointeurAffichageIPPosteConnecte& p : rapport.PostesConnectes)
        lus << QStringLiteral("%1 %2 %3 %4").arg(AdressePosteConnecte(p), p.IdentifiantMachine).arg(int(p.EnBlackListe)).arg(p.NombreSuspension);
    lus.sort();
    // The three failed authentications suspend PIRATE once while its address record stays clear;
    // the marked-up name keeps its markup and '&' but comes back with U+FFFD where the report's
    // separators ';' and '?' stood.
    EXPECT_EQ(lus, (QStringList{QStringLiteral("10.0.0.5  0 0"), QStringLiteral("10.0.0.5 SALLE-3 0 0"),
                                QStringLiteral("172.16.4.7  0 0"), QStringLiteral("172.16.4.7 PIRATE 1 1"),
                                QStringLiteral("192.168.1.20  0 0"),
                                QStringLiteral("192.168.1.20 <b>Poste & Cie\uFFFDx\uFFFD</b> 0 0"),
                                QStringLiteral("192.168.1.20 POSTE-A 0 0")}));
}

TEST(DecodageRapportSecurite, UnEnregistrementMalFormeEstEcarteEtLesAutresGardes) {
    const QString avant = QStringLiteral("No Black-Liste;10.0.0.1;;10:00:01;0;5;");
    const QString apres = QStringLiteral("En Black-Liste;10.0.0.3;M;10:00:03;2;300;");
    const struct {
        const char* Cas;
        QString Milieu;
    } cas[] = {
        {"count not a number", QStringLiteral("No Black-Liste;10.0.0.2;;10:00:02;x;5;")},
        {"negative count", QStringLiteral("No Black-Liste;10.0.0.2;;10:00:02;-1;5;")},
        {"count beyond 32 bits", QStringLiteral("No Black-Liste;10.0.0.2;;10:00:02;4294967296;5;")},
        {"count with a sign", QStringLiteral("No Black-Liste;10.0.0.2;;10:00:02;+1;5;")},
        {"address of three octets", QStringLiteral("No Black-Liste;10.0.0;;10:00:02;0;5;")},
        {"octet beyond 255", QStringLiteral("No Black-Liste;10.0.0.256;;10:00:02;0;5;")},
        {"hour beyond 23", QStringLiteral("No Black-Liste;10.0.0.2;;25:00:02;0;5;")},
        {"time without its seconds", QStringLiteral("No Black-Liste;10.0.0.2;;10:00;0;5;")},
    };
    // Each bad record sits between two good ones: both neighbours must survive intact, which shows
    // the decoder resynchronises on the next record.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        const TypeRapportSecurite rapport =
            DecoderRapportSecurite(QStringLiteral("IPPosteConnecte?") + avant + c.Milieu + apres + kSectionsControle + u'?');
        ASSERT_EQ(rapport.PostesConnectes.size(), 2);
        EXPECT_EQ(TexteRecuControle(rapport.PostesConnectes[0]), avant);
        EXPECT_EQ(TexteRecuControle(rapport.PostesConnectes[1]), apres);
        // The reject is the bad record without its trailing separator.
        EXPECT_EQ(rapport.Rejets, QStringList{c.Milieu.chopped(1)});
    }

    // A record cut short at the end of its section.
    TypeRapportSecurite rapport = DecoderRapportSecurite(QStringLiteral("IPPosteConnecte?") + avant +
                                                         QStringLiteral("No Black-Liste;10.0.0.2;") + kSectionsControle + u'?');
    ASSERT_EQ(rapport.PostesConnectes.size(), 1);
    // A record cut short by the section's end is rejected as the fragment read so far, without its
    // trailing ';'.
    EXPECT_EQ(rapport.Rejets, QStringList{QStringLiteral("No Black-Liste;10.0.0.2")});

    // Saturations: an impossible date, a date without its time.
    rapport = DecoderRapportSecurite(QStringLiteral("DateHeureSaturation?14/12/2026 10:00:00;31/02/2026 10:00:00;"
                                                    "14/12/2026;14/12/2026 09:00:00;?"));
    ASSERT_EQ(rapport.Saturations.size(), 2);
    // The kept saturations stay in the order read: the 09:00 one comes after the 10:00 one.
    EXPECT_EQ(DateHeureEnChaineCourte(rapport.Saturations[1].DateHeureSaturation), QStringLiteral("14/12/2026 09:00:00"));
    EXPECT_EQ(rapport.Rejets, (QStringList{QStringLiteral("31/02/2026 10:00:00"), QStringLiteral("14/12/2026")}));
}

TEST(DecodageRapportSecurite, LesSectionsVidesEtInconnuesNeDonnentRien) {
    // No text, three empty sections, and a well-formed record under an unknown section name all
    // yield no record and no reject.
    for (const QString& texte : {QString(), QStringLiteral("IPPosteConnecte??PosteConnecteIdentifie??DateHeureSaturation??"),
                                 QStringLiteral("Autre?No Black-Liste;10.0.0.1;;10:00:01;0;5;?")}) {
        SCOPED_TRACE(texte.toStdString());
        const TypeRapportSecurite rapport = DecoderRapportSecurite(texte);
        EXPECT_TRUE(rapport.PostesConnectes.isEmpty());
        EXPECT_TRUE(rapport.Saturations.isEmpty());
        EXPECT_TRUE(rapport.Rejets.isEmpty());
    }
}

TEST(TablesAffichageSecurite, ChaqueColonneDeTriASonOrdre) {
    TPostesConnectesAffiches table;
    table.Remplir({PosteControle(QStringLiteral("10.0.0.9"), {}, 5),
                   PosteControle(QStringLiteral("10.0.0.10"), QStringLiteral("b"), 7, true, 2),
                   PosteControle(QStringLiteral("10.0.0.10"), QStringLiteral("B"), 7, false, 1),
                   PosteControle(QStringLiteral("9.255.0.1"), {}, 1, true, 1)});
    // An address shown alone is just the address; a machine outside the address order shows as
    // "address - machine".
    const QString a = QStringLiteral("9.255.0.1"), b = QStringLiteral("10.0.0.9"),
                  cM = QStringLiteral("10.0.0.10 - B"), cm = QStringLiteral("10.0.0.10 - b");
    // Addresses compare as numbers, octet by octet; identifiers with regard to case.
    EXPECT_EQ(LignesControle(table, opcHeure), (QStringList{cM, cm, b, a}));
    // The two suspended rows come first, then the two others.
    EXPECT_EQ(LignesControle(table, opcEtat), (QStringList{a, cm, b, cM}));
    // More suspensions first: b with 2, then the rows with 1, then 9 with 0.
    EXPECT_EQ(LignesControle(table, opcSuspensions), (QStringList{cm, a, cM, b}));
    EXPECT_EQ(LignesControle(table, opcAdresse),
              (QStringList{QStringLiteral("[g]") + a, QStringLiteral("[g]") + b,
                           QStringLiteral("[i]   B (10.0.0.10)"), QStringLiteral("[i]   b (10.0.0.10)")}));
    // Any other order is the first.
    EXPECT_EQ(&table.Ordre(0), &table.Ordre(opcHeure));
}

TEST(TablesAffichageSecurite, TrieeParAdresseUneAdresseParaitUneFoisAvecSesMachines) {
    const QString ip = QStringLiteral("192.168.1.20");
    const struct {
        const char* Cas;
        QList<TypePointeurAffichageIPPosteConnecte> Postes;
        QStringList ParAdresse;
        QStringList ParHeure;
    } cas[] = {
        {"addresses only: none indented",
         {PosteControle(ip, {}, 1), PosteControle(QStringLiteral("10.0.0.5"), {}, 2)},
         {QStringLiteral("[g]10.0.0.5"), QStringLiteral("[g]") + ip},
         {QStringLiteral("10.0.0.5"), ip}},
        {"one machine: one row, address and machine",
         {PosteControle(ip, {}, 1), PosteControle(ip, QStringLiteral("POSTE-A"), 1)},
         {ip + QStringLiteral(" - POSTE-A")},
         {ip + QStringLiteral(" - POSTE-A")}},
        {"two machines: the address in bold, the machines indented in italics",
         {PosteControle(ip, {}, 2), PosteControle(ip, QStringLiteral("POSTE-B"), 2), PosteControle(ip, QStringLiteral("POSTE-A"), 1)},
         {QStringLiteral("[g]") + ip, QStringLiteral("[i]   POSTE-A (192.168.1.20)"), QStringLiteral("[i]   POSTE-B (192.168.1.20)")},
         {ip, ip + QStringLiteral(" - POSTE-B"), ip + QStringLiteral(" - POSTE-A")}},
    };
    // With one machine, its address record and it merge into one row; with two, the address row is
    // bold and the machines follow in name order, while the time order keeps every record apart,
    // newest first.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        TPostesConnectesAffiches table;
        table.Remplir(c.Postes);
        EXPECT_EQ(LignesControle(table, opcAdresse), c.ParAdresse);
        EXPECT_EQ(LignesControle(table, opcHeure), c.ParHeure);
    }
}

TEST(TablesAffichageSecurite, LesVingtSaturationsLesPlusRecentesDAbord) {
    // i*7 mod 25 takes each value from 0 to 24 exactly once, as 7 and 25 share no factor (i=1
    // gives 7, i=4 gives 3), so every minute of day 46000 appears once, shuffled.
    QList<TypePointeurAffichageDateHeureSaturation> saturations;
    // 25 minutes, out of order.
    for (int i = 0; i < 25; ++i) saturations.append(TypePointeurAffichageDateHeureSaturation{TDateTime(46000 + ((i * 7) % 25) / 1440.0)});
    TSaturationsAffichees table;
    table.Remplir(saturations);
    QList<int> minutes;
    // Each rank's time is turned back into minutes by removing the day and scaling by 1440,
    // rounded.
    for (qint32 rang = 1; rang <= table.NombreArticles(); ++rang)
        minutes << qRound((double(table.Donnees(table.NumeroAuRang(rang)).DateHeureSaturation) - 46000) * 1440);
    QList<int> attendues;
    // Only the 20 newest are kept, newest first: minutes 24 down to 5, minutes 0 to 4 dropped.
    for (int m = 24; m >= 5; --m) attendues << m;
    EXPECT_EQ(minutes, attendues);
}

// The fuzz target's seeds are reports the relay writes (rewritten with
// ORVO_REFERENCES_ECRIRE=1, then reviewed and committed).
TEST(DecodageRapportSecurite, LesGrainesDuFuzzSontDesRapportsQueLeRelaisEcrit) {
    const struct {
        const char* Nom;
        bool ModeMachine;
        std::function<void(TRapportControleEssai&)> Remplir;
    } cas[] = {
        {"vide", false, [](TRapportControleEssai&) {}},
        {"adresses", false,
         [](TRapportControleEssai& e) {
             e.Evenement(QStringLiteral("Connexion"), QStringLiteral("10.0.0.5"), {}, false);
             for (int i = 0; i < 3; ++i)
                 e.Evenement(QStringLiteral("Authentification"), QStringLiteral("172.16.4.7"), {}, true);
             e.Saturer();
         }},
        {"machines", true, [](TRapportControleEssai& e) { e.Machines(); }},
        {"saturations", false,
         [](TRapportControleEssai& e) {
             // Twenty-one saturations, one more than the display table keeps, each followed by the
             // limiter's pause so each is recorded apart.
             for (int i = 0; i < 21; ++i) e.Saturer();
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TRapportControleEssai essai(c.ModeMachine);
        c.Remplir(essai);
        const QByteArray rapport = essai.Rapport().toUtf8();
        QFile fichier(QStringLiteral(ORVO_CORPUS_RAPPORT_SECURITE "/%1").arg(QLatin1String(c.Nom)));
        // When set, the report is written as the new seed and the comparison is skipped for that
        // case.
        if (qgetenv("ORVO_REFERENCES_ECRIRE") == "1") {
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
            fichier.write(rapport);
            continue;
        }
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        // Compares bytes, the report encoded as UTF-8, so a seed that drifts from what the relay
        // now writes fails here.
        EXPECT_EQ(fichier.readAll().toStdString(), rapport.toStdString());
        // Every seed must also decode without a reject.
        EXPECT_TRUE(DecoderRapportSecurite(essai.Rapport()).Rejets.isEmpty());
    }
}
