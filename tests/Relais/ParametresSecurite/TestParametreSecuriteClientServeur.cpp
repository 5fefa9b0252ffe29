// The security parameters over a black-listing object, a limiter and a
// settings file of their own, on a manual clock: the parameters text's valid
// and invalid forms with what is applied and stored after each, the levels
// and modes, and the connection report with machine names that HTML and the
// report's separators would misread.

#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"
#include "Relais/ParametresSecurite/TexteParametresSecurite.h"

#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Outils/RepertoireApplication.h"

#include "Communication/ControleAcces/JournauxEssai.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;
using T = TClassBlackListageClientServeur;

// Checks the security parameters object bound to a black-listing object and a presence limiter,
// with its own settings file in a temporary folder and timers on a manual clock. A parameters text
// is either applied whole and stored verbatim, or refused with the field and character it failed
// on and nothing changed. What is applied is read back through Etat, and what the file holds
// through Stocke, which opens the file anew. Level and modes set the black-listing limits, delays
// and stay. The report timer writes a day's HTML connection log and journals a failed write.
const QString kDefaut = QStringLiteral(
    "version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;");
// The state before each case: a privileged range, the defaults otherwise.
const QString kAvant = kDefaut + QStringLiteral(
    "IP:10.0.0.1:10.0.0.9:ParametreSecuriteClientServeur_AdressePrivilegiee:ParametreSecuriteClientServeur_Aucune;");

TypeOctetsIP Octets(quint8 a, quint8 b, quint8 c, quint8 d) { return {a, b, c, d}; }

struct ParametresSecurite : ::testing::Test {
    QTemporaryDir Dossier;
    THorlogeManuelle Horloge{QDateTime(QDate(2026, 12, 13), QTime(4, 0))};
    TMinuteursManuels Minuteurs{Horloge};
    TClassBlackListageClientServeur BlackListage{Horloge};
    TClassLimitationDemandeDePresence Limitation{Horloge};
    TJournauxEnregistres Journaux;
    // Persistance is declared before Parametres because members start in declaration order and
    // Nouveaux reads Persistance.
    Ref<TPersistanceParametresApplicatif> Persistance = NouvellePersistance();
    Ref<TParametreSecuriteClientServeur> Parametres = Nouveaux();

    // Reports go under the application folder, not the temporary one, so its journaux folder is
    // removed after each test.
    void TearDown() override { QDir(RepertoireApplication() + QStringLiteral("journaux")).removeRecursively(); }

    Ref<TPersistanceParametresApplicatif> NouvellePersistance() {
        // Each call opens the same file again, so a new object sees only what was saved.
        return CreerRef<TPersistanceParametresApplicatif>(Dossier.filePath(QStringLiteral("relais.xcfg")), Horloge);
    }
    Ref<TParametreSecuriteClientServeur> Nouveaux() {
        Ref<TParametreSecuriteClientServeur> p = CreerRef<TParametreSecuriteClientServeur>(Persistance, Minuteurs);
        // Texts applied later act on these two objects.
        p->LierSecurite(&BlackListage, &Limitation);
        return p;
    }
    // The element as stored in the file, read again.
    QString Stocke() {
        const Ref<TPersistanceParametresApplicatif> relue = NouvellePersistance();
        const QDomElement element = relue->GetRacine().firstChildElement(QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR"));
        // The texts of TOUSPARAMETRES, MODEPASDEBLACKLISTAGE and MODEMACHINE are joined by '|'; an
        // absent element gives an empty part, as in "…;||".
        return QStringLiteral("%1|%2|%3")
            .arg(element.firstChildElement(QStringLiteral("TOUSPARAMETRES")).text(),
                 element.firstChildElement(QStringLiteral("MODEPASDEBLACKLISTAGE")).text(),
                 element.firstChildElement(QStringLiteral("MODEMACHINE")).text());
    }
    bool Privilegiee(quint8 d) {
        // Privileges() is const, so Contient is called through a const_cast. d is the last byte,
        // so 1 and 9 test the two ends of kAvant's range.
        return const_cast<TPrivilegesIP&>(BlackListage.Privileges())
            .Contient(Octets(10, 0, 0, d), ParametreSecuriteClientServeur_AdressePrivilegiee);
    }
    // Level, limiter, report timer, the range's ends, the flags.
    QString Etat() {
        // "plage 11" means both ends of the range are privileged; "rapport non" means the report
        // timer is stopped.
        return QStringLiteral("niveau %1 limite %2/%3s rapport %4 plage %5%6 interdiction %7 filtrage %8")
            .arg(Parametres->NiveauSecurite())
            .arg(Limitation.NombreSignalerPresenceParSecondeMaximum())
            .arg(Limitation.DelaiLimitationPourLesDemandesDePresenceEnSecondes())
            .arg(Parametres->TimerRapport().EstActif() ? QString::number(Parametres->IntervalleRapport()) : QStringLiteral("non"))
            .arg(int(Privilegiee(1)))
            .arg(int(Privilegiee(9)))
            .arg(int(BlackListage.GererParInterdiction()))
            .arg(int(BlackListage.FiltrageDesApplications()));
    }
    QString JournalConnexions() {
        // Reads the log of the clock's day; the result is empty when the log cannot be opened.
        QFile fichier(Parametres->CheminFichierJournal(Horloge.Maintenant().date()));
        return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
    }
};

TEST_F(ParametresSecurite, LObjetParDefautEcritLeTexteParDefautEtLeRelitDansLeMemeEtat) {
    EXPECT_EQ(Parametres->GetParametres(), kDefaut);
    EXPECT_EQ(TexteParametresSecurite::ProduireTexteParDefaut(3, true, false), kDefaut);
    // With no stored element, loading applies and stores the default text with both modes false.
    ASSERT_EQ(Parametres->ChargerEtAppliquer(), nullptr);
    EXPECT_EQ(Stocke(), kDefaut + QStringLiteral("|false|false"));
    const QString etat = Etat();
    // Level 3 gives the limiter 100 and 20 and the report interval 1800000; kDefaut has no IP
    // field, so no address is privileged.
    EXPECT_EQ(etat, QStringLiteral("niveau 3 limite 100/20s rapport 1800000 plage 00 interdiction 1 filtrage 0"));

    // A new file object and a new parameters object read back the same text and state.
    Persistance = NouvellePersistance();
    Parametres = Nouveaux();
    ASSERT_EQ(Parametres->ChargerEtAppliquer(), nullptr);
    EXPECT_EQ(Parametres->GetParametres(), kDefaut);
    EXPECT_EQ(Etat(), etat);
}

TEST_F(ParametresSecurite, ChaqueTexteEstAppliqueEtStockeEntierOuRefuseAvecSaPositionSansRienChanger) {
    const QString avant = QStringLiteral("niveau 3 limite 100/20s rapport 1800000 plage 11 interdiction 1 filtrage 0");
    // Every case starts from kAvant. An applied text replaces the whole state, so NiveauSecurite:4
    // alone drops the range and gives 50/30s with report 600000. After an empty field or without
    // the "version 1.0" header, nothing more is applied and the defaults hold, yet the text is
    // stored. Unknown fields and BOOLEAN:Autre:zz pass. A refusal names its field, counted from 1,
    // and its character: in "version 1.0;NiveauSecurite:4;NiveauSecurite:x;" field 3 follows 29
    // characters, so it starts at character 30.
    const struct {
        const char* Nom;
        QString Texte;
        QString Erreur;  // what the refusal names; empty: applied
        QString Etat;    // after
    } cas[] = {
        {"niveau 4 seul", QStringLiteral("version 1.0;NiveauSecurite:4;"), QString(),
         QStringLiteral("niveau 4 limite 50/30s rapport 600000 plage 00 interdiction 1 filtrage 0")},
        {"arret au champ vide", QStringLiteral("version 1.0;;NiveauSecurite:2;"), QString(),
         QStringLiteral("niveau 3 limite 100/20s rapport 1800000 plage 00 interdiction 1 filtrage 0")},
        {"niveau 1", QStringLiteral("version 1.0;NiveauSecurite:1;"), QString(),
         QStringLiteral("niveau 1 limite 1000/0s rapport non plage 00 interdiction 1 filtrage 0")},
        {"plage et drapeaux",
         QStringLiteral("version 1.0;NiveauSecurite:2;BOOLEAN:GererParInterdiction:0;BOOLEAN:FiltrageDesApplications:1;"
                        "IP:10.0.0.5:10.0.0.9:ParametreSecuriteClientServeur_AdressePrivilegiee:"
                        "ParametreSecuriteClientServeur_Aucune;BOOLEAN:Autre:zz;Inconnu:1;;"),
         QString(), QStringLiteral("niveau 2 limite 200/5s rapport 1800000 plage 01 interdiction 0 filtrage 1")},
        {"sans entete", QStringLiteral("autre;NiveauSecurite:4;"), QString(),
         QStringLiteral("niveau 3 limite 100/20s rapport 1800000 plage 00 interdiction 1 filtrage 0")},
        {"niveau non entier", QStringLiteral("version 1.0;NiveauSecurite:4;NiveauSecurite:x;"),
         QStringLiteral("champ 3 (caractère 30)"), avant},
        {"niveau hors 1 a 4", QStringLiteral("version 1.0;NiveauSecurite:9;"), QStringLiteral("champ 2"), avant},
        {"drapeau ni 0 ni 1", QStringLiteral("version 1.0;BOOLEAN:GererParInterdiction:2;"),
         QStringLiteral("champ 2"), avant},
        {"adresse invalide",
         QStringLiteral("version 1.0;NiveauSecurite:4;IP:10.0.0.1:300.1.1.1:"
                        "ParametreSecuriteClientServeur_AdressePrivilegiee:ParametreSecuriteClientServeur_Aucune;"),
         QStringLiteral("champ 3 (caractère 30)"), avant},
        {"borne vide",
         QStringLiteral("version 1.0;IP::10.0.0.1:ParametreSecuriteClientServeur_AdressePrivilegiee:"
                        "ParametreSecuriteClientServeur_Aucune;"),
         QStringLiteral("adresse IP invalide «  »"), avant},
        {"liste inconnue", QStringLiteral("version 1.0;IP:10.0.0.1:10.0.0.2:Inconnue:Aucune;"),
         QStringLiteral("liste inconnue"), avant},
        {"sous-champs manquants", QStringLiteral("version 1.0;IP:10.0.0.1;"), QStringLiteral("champ 2"), avant},
        // What the settings file cannot carry would make it unreadable at the next start.
        {"caractère de contrôle", QStringLiteral("version 1.0;NiveauSecurite:4;\u0001;"),
         QStringLiteral("ne peut pas enregistrer"), avant},
        {"U+FFFE", QStringLiteral("version 1.0;NiveauSecurite:4;") + QChar(0xFFFE) + u';',
         QStringLiteral("ne peut pas enregistrer"), avant},
        {"demi-caractère seul", QStringLiteral("version 1.0;NiveauSecurite:4;") + QChar(0xDC00) + u';',
         QStringLiteral("ne peut pas enregistrer"), avant},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The state is reset to kAvant and checked before each case, so each outcome is compared
        // with the same starting state.
        ASSERT_EQ(Parametres->SetParametres(kAvant), nullptr);
        ASSERT_EQ(Etat(), avant);
        const Ref<IResultat> erreur = Parametres->SetParametres(c.Texte);
        EXPECT_EQ(Etat(), c.Etat);
        if (c.Erreur.isEmpty()) {
            EXPECT_EQ(erreur, nullptr);
            // The text is kept as written, not rebuilt from the applied state.
            EXPECT_EQ(Parametres->GetParametres(), c.Texte);
            EXPECT_EQ(Stocke(), c.Texte + QStringLiteral("|false|false"));
        } else {
            ASSERT_NE(erreur, nullptr);
            EXPECT_TRUE(erreur->GetMessage().contains(c.Erreur)) << erreur->GetMessage().toStdString();
            // A refusal keeps the previous text both in memory and in the file.
            EXPECT_EQ(Parametres->GetParametres(), kAvant);
            EXPECT_EQ(Stocke(), kAvant + QStringLiteral("|false|false"));
        }
    }
}

TEST_F(ParametresSecurite, UneInterdictionDApplicationSePasseDeBornes) {
    // Both bounds may be empty when the IP field forbids one list to another: here the
    // AdresseRazide list is forbidden to AdresseClient.
    ASSERT_EQ(Parametres->SetParametres(
                  QStringLiteral("version 1.0;BOOLEAN:FiltrageDesApplications:1;IP:::ParametreSecuriteClientServeur_"
                                 "AdresseRazide:ParametreSecuriteClientServeur_AdresseClient;")),
              nullptr);
    EXPECT_EQ(BlackListage.Privileges().ListesInterdites(ParametreSecuriteClientServeur_AdresseClient),
              QList<quint32>{ParametreSecuriteClientServeur_AdresseRazide});
}

// Limites, Sorties and Valeurs hold one value per slot, indexed by the slot's value. Machine mode
// raises only the first entry: at level 3 the limit goes from 300 to 30000 and the exit delay from
// 59s to 1min 59s. With both modes at level 4, the limits become 30000000 and 300000.
TEST_F(ParametresSecurite, ChaqueNiveauEtModeRegleLeBlackListage) {
    const struct {
        qint32 Niveau;
        bool Machine;
        bool PasDeBlackListage;
        quint32 Limites[2];
        T::TDelai Sorties[2];
        quint32 Valeurs[2];
        T::TDelai Permanence;
    } cas[] = {
        {2, false, false, {500, 500}, {59s, 59s}, {300, 300}, 31min},
        {3, false, false, {300, 300}, {59s, 59s}, {200, 200}, 31min},
        {3, true, false, {30000, 300}, {1min + 59s, 59s}, {200, 200}, 31min},
        {4, false, false, {300, 300}, {5min, 5min}, {200, 200}, 11min},
        {4, true, true, {30000000, 300000}, {10min, 5min}, {200, 200}, 11min},
        // Level 1 keeps level 4's settings but the stay.
        {1, false, false, {300, 300}, {5min, 5min}, {200, 200}, 59min},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Niveau);
        Parametres->SetModeMachine(c.Machine);
        Parametres->SetModePasDeBlackListage(c.PasDeBlackListage);
        ASSERT_EQ(Parametres->SetParametres(QStringLiteral("version 1.0;NiveauSecurite:%1;").arg(c.Niveau)), nullptr);
        // The blacklist is switched off at level 1 only, and it matches by IP alone unless machine
        // mode is on.
        EXPECT_EQ(BlackListage.DesactiverLaBlackListe(), c.Niveau == 1);
        EXPECT_EQ(BlackListage.BLackListageUniquementParIP(), !c.Machine);
        for (T::TypeSlot slot : {T::SlotAdresse, T::SlotMachine}) {
            EXPECT_EQ(BlackListage.GetLimiteBlackListage(slot), c.Limites[slot]);
            EXPECT_EQ(BlackListage.GetDelaiSortieBlackList(slot), c.Sorties[slot]);
            EXPECT_EQ(BlackListage.GetValeurSortieBlacklistage(slot), c.Valeurs[slot]);
        }
        EXPECT_EQ(BlackListage.DelaiDePermanenceDansLaBlackListe(), c.Permanence);
    }
}

TEST_F(ParametresSecurite, ChangerDeModeVideLaListeNoireEtEstStockeEtRelu) {
    // An identification result fills the IP table; switching to machine mode empties it and saves
    // the mode at once, hence "|false|true".
    ASSERT_EQ(Parametres->SetParametres(kDefaut), nullptr);
    BlackListage.EnregistrerResultatEvenement(QStringLiteral("Identification"), QStringLiteral("10.1.1.1"),
                                              QStringLiteral("poste"), true, QStringLiteral("essai"));
    ASSERT_GT(BlackListage.TableIP().NombreArticles(), 0);
    Parametres->SetModeMachine(true);
    EXPECT_EQ(BlackListage.TableIP().NombreArticles(), 0);
    EXPECT_EQ(Stocke(), kDefaut + QStringLiteral("|false|true"));

    // Read back at start; "TRUE" in any case, an empty element keeps the default.
    QDomElement element = Persistance->GetRacine().firstChildElement(QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR"));
    // "TRUE" in capitals reads as true, and MODEPASDEBLACKLISTAGE loses its text node, leaving an
    // empty element.
    element.firstChildElement(QStringLiteral("MODEMACHINE")).firstChild().setNodeValue(QStringLiteral("TRUE"));
    QDomElement pas = element.firstChildElement(QStringLiteral("MODEPASDEBLACKLISTAGE"));
    pas.removeChild(pas.firstChild());
    ASSERT_TRUE(Persistance->Sauver());
    Persistance = NouvellePersistance();
    // Only the constructor runs here: it reads the modes without ChargerEtAppliquer.
    const Ref<TParametreSecuriteClientServeur> relus = CreerRef<TParametreSecuriteClientServeur>(Persistance, Minuteurs);
    EXPECT_TRUE(relus->GetModeMachine());
    EXPECT_FALSE(relus->GetModePasDeBlackListage());
}

// Each start reads the stored element and each stop saves the settings
// file: neither rewrites the administrator's text, whatever modes it holds.
TEST_F(ParametresSecurite, LesDemarragesEtArretsGardentLeTexteStockeTelQuIlAEteEcrit) {
    const QString texte = QStringLiteral(
        "version 1.0;NiveauSecurite:4;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;"
        "IP:127.0.0.50:127.0.0.60:ParametreSecuriteClientServeur_AdresseInderdite:ParametreSecuriteClientServeur_Aucune;");
    // The three stored files differ only in MODEMACHINE (absent, false, true), and each is started
    // three times.
    for (const char* machine : {"", "<MODEMACHINE>false</MODEMACHINE>", "<MODEMACHINE>true</MODEMACHINE>"}) {
        SCOPED_TRACE(machine);
        const QByteArray fichier = "<ROOT><PARAMETRESSECURITECLIENTSERVEUR><TOUSPARAMETRES>" + texte.toUtf8() +
                                   "</TOUSPARAMETRES>" + machine + "</PARAMETRESSECURITECLIENTSERVEUR></ROOT>";
        {
            QFile f(Dossier.filePath(QStringLiteral("relais.xcfg")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(fichier);
        }
        for (int demarrage = 0; demarrage < 3; ++demarrage) {
            Parametres = nullptr;
            Persistance = NouvellePersistance();
            Parametres = Nouveaux();
            ASSERT_EQ(Parametres->ChargerEtAppliquer(), nullptr);
            EXPECT_EQ(Parametres->NiveauSecurite(), 4);
            // The .55 address lies inside the stored range from .50 to .60.
            EXPECT_TRUE(const_cast<TPrivilegesIP&>(BlackListage.Privileges())
                            .Contient(Octets(127, 0, 0, 55), ParametreSecuriteClientServeur_AdresseInderdite));
            // Saving after loading keeps the stored text, IP range included, at the start of
            // TOUSPARAMETRES.
            ASSERT_TRUE(Persistance->Sauver());  // as the stop does
            EXPECT_TRUE(Stocke().startsWith(texte + u'|')) << Stocke().toStdString();
        }
        // Only the file holding "true" yields machine mode.
        EXPECT_EQ(Parametres->GetModeMachine(), QByteArray(machine).contains("true"));
    }
}

TEST_F(ParametresSecurite, UnTexteStockeInapplicableEstJournaliseEtLesDefautsSAppliquent) {
    QDomElement racine = Persistance->GetRacine();
    QDomDocument document = racine.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR"));
    QDomElement tous = document.createElement(QStringLiteral("TOUSPARAMETRES"));
    // The second NiveauSecurite is not an integer, so the stored text cannot be applied.
    tous.appendChild(document.createTextNode(QStringLiteral("version 1.0;NiveauSecurite:4;NiveauSecurite:quatre;")));
    element.appendChild(tous);
    racine.appendChild(element);
    ASSERT_TRUE(Persistance->Sauver());
    Persistance = NouvellePersistance();
    Parametres = Nouveaux();
    // Loading reports the error, applies the default text at level 3, and journals one security
    // anomaly.
    EXPECT_NE(Parametres->ChargerEtAppliquer(), nullptr);
    EXPECT_EQ(Parametres->GetParametres(), kDefaut);
    EXPECT_EQ(Parametres->NiveauSecurite(), 3);
    // The administrator's text stays in the file, to be mended there.
    EXPECT_EQ(Stocke(), QStringLiteral("version 1.0;NiveauSecurite:4;NiveauSecurite:quatre;||"));
    ASSERT_EQ(Journaux.Journaux->Evenements.size(), 1);
    EXPECT_TRUE(Journaux.Journaux->Evenements.front().startsWith(QStringLiteral("Sécurité | Anomalie | ")));
}

TEST_F(ParametresSecurite, LeRapportEchappeLesNomsDeMachinesEtLeJournalDuJourCroitDUnRapportParTop) {
    Parametres->SetModeMachine(true);
    ASSERT_EQ(Parametres->SetParametres(QStringLiteral("version 1.0;NiveauSecurite:4;")), nullptr);
    // The name holds HTML markup, '&' and both of the report's separators, ';' and '?'.
    const QString machine = QStringLiteral("<b>Poste & Cie;x?</b>");
    BlackListage.EnregistrerResultatEvenement(QStringLiteral("Identification"), QStringLiteral("10.2.2.2"), machine,
                                              true, QStringLiteral("essai"));

    // The control panel's text: the separators of the report never come from a name.
    const QString rapport = Parametres->GetRapport();
    EXPECT_TRUE(rapport.startsWith(QStringLiteral("IPPosteConnecte?")));
    EXPECT_TRUE(rapport.endsWith(QStringLiteral("?PosteConnecteIdentifie??DateHeureSaturation??")));
    // Inside the name, ';' and '?' become U+FFFD, so the six '?' counted below all belong to the
    // fixed layout.
    EXPECT_TRUE(rapport.contains(QStringLiteral("<b>Poste & Cie\uFFFDx\uFFFD</b>;")));
    EXPECT_EQ(rapport.count(u'?'), 6);

    // Nothing before the first tick of level 4 (10 minutes).
    Minuteurs.Avancer(TParametreSecuriteClientServeur::kIntervalleRapportNiveau4 - 1);
    EXPECT_EQ(JournalConnexions(), QString());
    // One more step reaches the tick and writes the day's log.
    Minuteurs.Avancer(1);
    const QString premier = JournalConnexions();
    // The byte order mark first.
    QFile fichier(Parametres->CheminFichierJournal(Horloge.Maintenant().date()));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readAll().startsWith("\xEF\xBB\xBF<HTML>\r\n<head>\r\n<style>\r\n"));
    // The heading dates the log from the manual clock.
    EXPECT_TRUE(premier.contains(QStringLiteral("<BODY class=body>\r\nSuivi des connexions du 13/12/2026<BR><BR>\r\n")));
    // In the HTML file the name is escaped, while ';' and '?' stay as they are.
    EXPECT_TRUE(premier.contains(QStringLiteral("10.2.2.2 - &lt;b&gt;Poste &amp; Cie;x?&lt;/b&gt;")));
    EXPECT_FALSE(premier.contains(machine));
    // Each report opens with a rule and its time; 04:10:00 is the clock's 04:00 start plus the
    // 10-minute interval.
    EXPECT_TRUE(premier.contains(QStringLiteral("<br><hr align=\"left\" width=\"800px\">04:10:00<br>\r\n")));
    EXPECT_TRUE(premier.endsWith(QStringLiteral("Postes connectés identifiés\r\n</td></tr></table>\r\n")));

    // A second tick appends to the same file, so there is one HTML header and two rules.
    Minuteurs.Avancer(TParametreSecuriteClientServeur::kIntervalleRapportNiveau4);
    const QString second = JournalConnexions();
    EXPECT_TRUE(second.startsWith(premier));
    EXPECT_EQ(second.count(QStringLiteral("<HTML>")), 1);
    EXPECT_EQ(second.count(QStringLiteral("<hr align")), 2);
    // CheminLogVeille names the log of the day before the clock's date.
    EXPECT_EQ(Parametres->CheminLogVeille(),
              RepertoireApplication() + QStringLiteral("journaux/connexions_razide/2026-12-12.log"));
}

TEST_F(ParametresSecurite, UnRapportImpossibleAEcrireEstJournaliseUneFoisEtNeSortJamaisDuMinuteur) {
    // A file where the log's folder should be.
    QDir(RepertoireApplication() + QStringLiteral("journaux")).removeRecursively();
    // A file named journaux where the folder should be makes every report write fail.
    QFile bloquant(RepertoireApplication() + QStringLiteral("journaux"));
    ASSERT_TRUE(bloquant.open(QIODevice::WriteOnly));
    bloquant.close();
    ASSERT_EQ(Parametres->SetParametres(kDefaut), nullptr);
    // Three intervals fail three times, yet the journal gets a single event.
    Minuteurs.Avancer(3 * TParametreSecuriteClientServeur::kIntervalleRapport);
    ASSERT_EQ(Journaux.Journaux->Evenements.size(), 1);
    EXPECT_TRUE(Journaux.Journaux->Evenements.front().contains(QStringLiteral("Rapport de sécurité non écrit")));

    // Written again once the folder can be made; a later failure is told again.
    ASSERT_TRUE(QFile::remove(bloquant.fileName()));
    // With the blocking file gone a direct write succeeds; after that, a new failure is journalled
    // again as a second event.
    EXPECT_TRUE(Parametres->EcrireRapport());
    QDir(RepertoireApplication() + QStringLiteral("journaux")).removeRecursively();
    ASSERT_TRUE(bloquant.open(QIODevice::WriteOnly));
    bloquant.close();
    EXPECT_FALSE(Parametres->EcrireRapport());
    EXPECT_EQ(Journaux.Journaux->Evenements.size(), 2);
    QFile::remove(bloquant.fileName());
}

}  // namespace
