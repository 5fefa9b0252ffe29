// The listening parameters panel over a putting-in-service service that
// records what it is asked: editing only while the relay is stopped, the
// address label and list, the in-place port input, the copy of an address,
// the reset, and the save before the panel goes (journalled when it fails,
// never from the destructor).

#include "RelaisIhm/ParametresConnexion/AdressesLocales.h"
#include "RelaisIhm/ParametresConnexion/FicheParametresConnexion.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinListBox.h"
#include "Ihm/Editeurs/ChampsSaisie.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"
#include "Cadre/Journaux/JournalSystemeEssai.h"
#include "Objets/Services/SansEcran.h"
#include "ServiceEnPlace.h"
#include "Restauration.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fake publication service: it keeps the ports in memory, counts saves and resets, and throws when
// the matching flag is set.
class TPublicationFicheEssai : public TObjetInterfacable, public virtual IAdministrationGestionPublication {
    ORVO_CLASSE(TPublicationFicheEssai, TObjetInterfacable)

public:
    TPublicationFicheEssai() : TObjetInterfacable(true) {}

    // The starting ports are the same ones ReinitialiserPorts restores, so a reset after an edit
    // brings them back.
    QString PortUdp = QStringLiteral("55300"), PortTcp = QStringLiteral("49600");
    int Sauvegardes = 0, Reinitialisations = 0;
    bool SauvegardeEchoue = false, ReinitialisationEchoue = false;

    void ArreterPublication() override {}
    void DemarrerPublication() override {}
    bool EstArreteeParAdministrateur() override { return false; }
    void SauverParametresConnexion() override {
        ++Sauvegardes;
        // The count goes up before the throw, so a failed save still counts as an attempt.
        if (SauvegardeEchoue) throw Exception(QStringLiteral("disque plein"));
    }
    void ReinitialiserPorts() override {
        ++Reinitialisations;
        // On failure the ports are left as they were; the test with 1234 relies on this.
        if (ReinitialisationEchoue) throw Exception(QStringLiteral("refusé"));
        PortUdp = QStringLiteral("55300");
        PortTcp = QStringLiteral("49600");
    }
    void DeconnecterClient(qint32) override {}
    bool GetUdpAutorise() override { return true; }
    void SetUdpAutorise(bool) override {}
    QString GetPortUDP() override { return PortUdp; }
    void SetPortUDP(const QString& port) override { PortUdp = port; }
    QString GetPortTCP() override { return PortTcp; }
    void SetPortTCP(const QString& port) override { PortTcp = port; }
    bool GetChargementAutomatique() override { return false; }
    void SetChargementAutomatique(bool) override {}

protected:
    // Queries for IAdministrationGestionPublication resolve to this object; any other interface
    // falls back to the base class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAdministrationGestionPublication>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The server component, running or not as the test says.
class TServeurFicheEssai : public THvServeur {
public:
    bool Actif = false;
    QString PortUdpEnService, PortTcpEnService;  // the ports it listens on
    // The panel reads Actif to decide whether editing is allowed, so tests flip it and then call
    // Actualiser.
    bool EstActif() override { return Actif; }
    QString GetPortUdpEnService() override { return PortUdpEnService; }
    QString GetPortTcpEnService() override { return PortTcpEnService; }
};

struct FicheParametresConnexion : ::testing::Test {
    Ref<TPublicationFicheEssai> Publication = CreerRef<TPublicationFicheEssai>();
    TJournalSystemeEnPlace Journal;
    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>();
    Possede<TServeurFicheEssai> Serveur{Creer<TServeurFicheEssai>()};
    Possede<TVueServeurRazide> Vue{Creer<TVueServeurRazide>(Ref<IServeur>(Serveur.get()))};
    QStringList Adresses{QStringLiteral("192.168.1.20")};
    // Publication and Ui are set up under their interface IIDs for the fixture's lifetime, so the
    // panel talks to these fakes.
    const TServiceEnPlace PublicationEnPlace{IAdministrationGestionPublication::IID, Publication.get()};
    const TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};
    // The address source returns the member Adresses, so a test sets Adresses before calling
    // Fiche() and each new panel lists them.
    const TValeurEnPlace<TSourceAdressesLocales> SourceEnPlace{SourceAdressesLocales(), [this] { return Adresses; }};

    // Every test must end with no port input still open.
    void TearDown() override { EXPECT_FALSE(ControleDynamiqueSaisie()); }

    std::unique_ptr<TFicheParametresConnexion> Fiche() {
        return std::make_unique<TFicheParametresConnexion>(nullptr, TContextePanneau{Ref<IVueServeurRazide>(Vue.get())});
    }
    // A click on the field starts the input once it is over; the keys are
    // typed in it, then `fin` ends it.
    static void Saisir(TFicheParametresConnexion& fiche, THvLabel* champ, const QString& frappe, Qt::Key fin) {
        QTest::mouseClick(champ, Qt::LeftButton, {}, champ->rect().center());
        QMetaObject::invokeMethod(
            &fiche,
            [&] {
                auto* editeur = champ->findChild<QLineEdit*>();
                ASSERT_NE(editeur, nullptr);
                editeur->selectAll();
                QTest::keyClicks(editeur, frappe);
                QTest::keyClick(editeur, fin);
            },
            Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }
    // Editable means both port fields and the reset button are enabled; the tests check all three
    // together.
    static bool Modifiable(const TFicheParametresConnexion& fiche) {
        return fiche.PanelSaisiePortDEcouteUDP()->isEnabled() && fiche.PanelSaisiePortDEcouteTCP()->isEnabled() &&
               fiche.BtnDefaut()->isEnabled();
    }
};

TEST_F(FicheParametresConnexion, EnServiceRienNEstModifiable) {
    Serveur->Actif = true;
    const auto fiche = Fiche();
    fiche->show();
    EXPECT_FALSE(fiche->PanelSaisiePortDEcouteUDP()->isEnabled());
    EXPECT_FALSE(fiche->PanelSaisiePortDEcouteTCP()->isEnabled());
    EXPECT_FALSE(fiche->BtnDefaut()->isEnabled());
    // While the server runs, a message says the relay must be stopped first.
    EXPECT_TRUE(fiche->LabelMessage()->isVisible());
    EXPECT_EQ(fiche->LabelMessage()->text(),
              QStringLiteral("La modification des paramètres de connexion nécessite l'arrêt du razide."));
    // The message must be this red, not the default text colour.
    EXPECT_EQ(fiche->LabelMessage()->palette().color(QPalette::WindowText), QColor(0xE3, 0, 0));  // red, readable on the panel
    EXPECT_EQ(fiche->PanelSaisiePortDEcouteUDP()->text(), QStringLiteral("55300"));
    EXPECT_EQ(fiche->PanelSaisiePortDEcouteTCP()->text(), QStringLiteral("49600"));
    // The TCP value label shows the same port as its field.
    EXPECT_EQ(fiche->LabelValeurPortTCP()->text(), QStringLiteral("49600"));
    EXPECT_TRUE(fiche->GroupBoxOptions()->isHidden());
    // No input starts while it runs, even asked directly.
    fiche->SaisirPortChamp(TFicheParametresConnexion::kChampUdp);
    EXPECT_FALSE(ControleDynamiqueSaisie());

    Serveur->Actif = false;
    // Actualiser reads the server state again and enables the fields once it is stopped.
    fiche->Actualiser();
    EXPECT_TRUE(Modifiable(*fiche));
    EXPECT_FALSE(fiche->LabelMessage()->isVisible());
    // The reset button stays right, 10 pixels from the top, on a resize.
    for (const int largeur : {560, 800}) {
        fiche->resize(largeur, fiche->height());
        const QRect bouton = fiche->BtnDefaut()->geometry();
        EXPECT_EQ(bouton.top(), 10);
        // QRect::right() is left + width − 1, so the right margin is width − right − 1; it must
        // stay 10 at both widths.
        EXPECT_EQ(fiche->BtnDefaut()->parentWidget()->width() - bouton.right() - 1, 10) << largeur;
    }
}

TEST_F(FicheParametresConnexion, LibelleEtListeDesAdresses) {
    const struct {
        QStringList Adresses;
        const char* Libelle;
    } cas[] = {
        {{}, "Adresse IP :"},
        {{QStringLiteral("192.168.1.20")}, "Adresse IP :"},
        {{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")}, "Adresses IP :"},
        {{QStringLiteral("10.0.0.9"), QStringLiteral("10.0.0.5"), QStringLiteral("172.16.0.1")}, "Adresses IP :"},
    };
    for (const auto& c : cas) {
        Adresses = c.Adresses;
        const auto fiche = Fiche();
        EXPECT_EQ(fiche->LabelAdresseIP()->text(), QString::fromUtf8(c.Libelle));
        QStringList listees;
        for (int i = 0; i < fiche->ListAdressesIp()->count(); ++i) listees << fiche->ListAdressesIp()->item(i)->text();
        // The addresses are listed in the order the source gives them, unsorted.
        EXPECT_EQ(listees, c.Adresses);
        // The list lies 4 pixels right of its label.
        EXPECT_EQ(fiche->ListAdressesIp()->x(), fiche->LabelAdresseIP()->geometry().right() + 1 + 4);
    }
}

TEST_F(FicheParametresConnexion, UnClicSurUneAdresseLaCopie) {
    Adresses = {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")};
    const auto fiche = Fiche();
    fiche->show();
    // The clipboard is filled first so the check proves that the click replaced its content.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    THvbsSkinListBox& liste = *fiche->ListAdressesIp();
    const QRect ligne = liste.visualItemRect(liste.item(1));
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, ligne.center());
    // Clicking the second row copies its address, 10.0.0.5.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("10.0.0.5"));
}

TEST_F(FicheParametresConnexion, SaisieDesPortsEnPlace) {
    const auto fiche = Fiche();
    fiche->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche.get()));
    const struct {
        int Champ;
        const char* Frappe;
        bool Valider;
        const char* Udp;
        const char* Tcp;
    } cas[] = {
        {TFicheParametresConnexion::kChampUdp, "55000", true, "55000", "49600"},
        {TFicheParametresConnexion::kChampTcp, "50123", true, "55000", "50123"},
        {TFicheParametresConnexion::kChampTcp, "51000", false, "55000", "50123"},  // Escape
    };
    for (const auto& c : cas) {
        THvLabel* champ = c.Champ == TFicheParametresConnexion::kChampUdp ? fiche->PanelSaisiePortDEcouteUDP()
                                                                         : fiche->PanelSaisiePortDEcouteTCP();
        Saisir(*fiche, champ, QString::fromUtf8(c.Frappe), c.Valider ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(ControleDynamiqueSaisie());
        // Confirmed input goes straight to the publication service, with no separate save step.
        EXPECT_EQ(Publication->PortUdp, QString::fromUtf8(c.Udp));
        EXPECT_EQ(Publication->PortTcp, QString::fromUtf8(c.Tcp));
        EXPECT_EQ(fiche->PanelSaisiePortDEcouteUDP()->text(), QString::fromUtf8(c.Udp));
        EXPECT_EQ(fiche->LabelValeurPortTCP()->text(), QString::fromUtf8(c.Tcp));
    }
}

// Enter or Escape ends the input and leaves the focus on its field: a second
// Enter presses no button, the reset least of all. A Tab moves it on purpose.
TEST_F(FicheParametresConnexion, UneSecondeEntreeGardeLesPortsSaisis) {
    const auto fiche = Fiche();
    fiche->show();
    fiche->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fiche.get()));
    const auto saisir = [&](THvLabel* champ, const QString& frappe, Qt::Key fin) {
        Saisir(*fiche, champ, frappe, fin);
        ASSERT_FALSE(ControleDynamiqueSaisie());
    };
    const struct {
        Qt::Key Fin;
        const char* Udp;
        const char* Tcp;
    } cas[] = {
        {Qt::Key_Return, "55000", "50123"},
        {Qt::Key_Escape, "55000", "50123"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Fin);
        for (THvLabel* champ : {fiche->PanelSaisiePortDEcouteUDP(), fiche->PanelSaisiePortDEcouteTCP()}) {
            const QString frappe = champ == fiche->PanelSaisiePortDEcouteUDP() ? QStringLiteral("55000")
                                                                              : QStringLiteral("50123");
            // With Escape the test types "51000" and drops it, so the ports are still 55000 and
            // 50123 from the Return round.
            ASSERT_NO_FATAL_FAILURE(saisir(champ, c.Fin == Qt::Key_Escape ? QStringLiteral("51000") : frappe, c.Fin));
            // After the input ends, the focus must be back on its field.
            EXPECT_EQ(QApplication::focusWidget(), champ);
            // The second Return goes to the focused widget, or to the panel if nothing has focus;
            // it must not set off the reset button.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fiche.get(), Qt::Key_Return);
        }
        // No reset in either round means the second Return never reached the reset button.
        EXPECT_EQ(Publication->Reinitialisations, 0);
        EXPECT_EQ(Publication->PortUdp, QString::fromUtf8(c.Udp));
        EXPECT_EQ(Publication->PortTcp, QString::fromUtf8(c.Tcp));
        EXPECT_EQ(fiche->PanelSaisiePortDEcouteUDP()->text(), QString::fromUtf8(c.Udp));
    }
    // Tab also confirms the input, so the port becomes 56000, but it moves the focus away.
    ASSERT_NO_FATAL_FAILURE(saisir(fiche->PanelSaisiePortDEcouteUDP(), QStringLiteral("56000"), Qt::Key_Tab));
    EXPECT_EQ(Publication->PortUdp, QStringLiteral("56000"));
    EXPECT_NE(QApplication::focusWidget(), fiche->PanelSaisiePortDEcouteUDP());
}

// Ports "0" in the settings: in service the ports the system chose, stopped
// the settings; after a reset, "0" can be typed back.
TEST_F(FicheParametresConnexion, PortsZeroEnServiceEtSaisisDeNouveau) {
    // With "0" saved, the running server shows the ports it reports in service rather than 0.
    Publication->PortUdp = Publication->PortTcp = QStringLiteral("0");
    Serveur->Actif = true;
    Serveur->PortUdpEnService = QStringLiteral("51234");
    Serveur->PortTcpEnService = QStringLiteral("52345");
    const auto fiche = Fiche();
    fiche->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche.get()));
    EXPECT_EQ(fiche->PanelSaisiePortDEcouteUDP()->text(), QStringLiteral("51234"));
    EXPECT_EQ(fiche->PanelSaisiePortDEcouteTCP()->text(), QStringLiteral("52345"));
    EXPECT_EQ(fiche->LabelValeurPortTCP()->text(), QStringLiteral("52345"));

    Serveur->Actif = false;
    Serveur->PortUdpEnService.clear();
    Serveur->PortTcpEnService.clear();
    // Once stopped, with no ports in service, the fields show the saved "0" again.
    fiche->Actualiser();
    EXPECT_EQ(fiche->PanelSaisiePortDEcouteUDP()->text(), QStringLiteral("0"));
    EXPECT_EQ(fiche->LabelValeurPortTCP()->text(), QStringLiteral("0"));

    fiche->BtnDefaut()->CliquerBouton();
    // The reset changes the saved ports, so the fields now show 55300 and 49600.
    EXPECT_EQ(fiche->PanelSaisiePortDEcouteTCP()->text(), QStringLiteral("49600"));
    for (THvLabel* champ : {fiche->PanelSaisiePortDEcouteUDP(), fiche->PanelSaisiePortDEcouteTCP()}) {
        QTest::mouseClick(champ, Qt::LeftButton, {}, champ->rect().center());
        QMetaObject::invokeMethod(
            fiche.get(),
            [champ] {
                auto* editeur = champ->findChild<QLineEdit*>();
                ASSERT_NE(editeur, nullptr);
                // setText replaces the whole content, unlike the selectAll and typing used in
                // Saisir.
                editeur->setText(QStringLiteral("0"));
                QTest::keyClick(editeur, Qt::Key_Return);
            },
            Qt::QueuedConnection);
        QCoreApplication::processEvents();
        EXPECT_FALSE(ControleDynamiqueSaisie());
    }
    EXPECT_EQ(Publication->PortUdp, QStringLiteral("0"));
    EXPECT_EQ(Publication->PortTcp, QStringLiteral("0"));
    EXPECT_EQ(fiche->LabelValeurPortTCP()->text(), QStringLiteral("0"));
    // Typing "0" raises no user message.
    EXPECT_EQ(Ui->NombreMessages(), 0);
}

TEST_F(FicheParametresConnexion, ReinitialiserRevientAuxPremiersPorts) {
    const auto fiche = Fiche();
    for (const bool echec : {false, true}) {
        Publication->PortUdp = QStringLiteral("1234");
        Publication->ReinitialisationEchoue = echec;
        fiche->Actualiser();
        // A reset that throws is not passed on: the field keeps 1234, yet the attempt is still
        // counted.
        fiche->BtnDefaut()->CliquerBouton();  // a failure is ignored
        EXPECT_EQ(fiche->PanelSaisiePortDEcouteUDP()->text(), echec ? QStringLiteral("1234") : QStringLiteral("55300"));
    }
    // One successful and one failed reset both count.
    EXPECT_EQ(Publication->Reinitialisations, 2);
}

TEST_F(FicheParametresConnexion, SauveAvantLiberationJamaisEnDestruction) {
    {
        const auto fiche = Fiche();
        // AvantLiberation saves even when nothing changed.
        fiche->AvantLiberation();  // nothing changed: saved all the same
        EXPECT_EQ(Publication->Sauvegardes, 1);
    }
    // Destroying the panel does not save a second time.
    EXPECT_EQ(Publication->Sauvegardes, 1);
    EXPECT_TRUE(Journal.Evenements().isEmpty());

    Publication->SauvegardeEchoue = true;
    const auto fiche = Fiche();
    // The save error is caught and journalled, not raised.
    fiche->AvantLiberation();  // never raises
    EXPECT_EQ(Publication->Sauvegardes, 2);
    ASSERT_EQ(Journal.Evenements().size(), 1);
    EXPECT_EQ(Journal.Evenements()[0].Priorite, TPrioriteSysteme::Erreur);
    // The journal text joins the panel's message and the exception text with " : ".
    EXPECT_EQ(Journal.Evenements()[0].Texte,
              QStringLiteral("Les paramètres de connexion n'ont pas pu être enregistrés. : disque plein"));
}

}  // namespace
