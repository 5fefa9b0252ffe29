// The connection window: the listening mode followed at the first showing,
// a display click during a cell input, closing during an input, hiding,
// Enter once more after each in-place input.

#include "RelaisIhm/CadresConnexion/EssaiConnexion.h"

#include "RelaisIhm/CadresConnexion/FrameParamConnexionDansEtab.h"
#include "RelaisIhm/CadresConnexion/FrameParamConnexionHorsEtab.h"
#include "RelaisIhm/EcranClient/EcranClient.h"
#include "Relais/ServeursIP/FichierClientCfg.h"
#include "Relais/ServeursIP/ParametresClient.h"

#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Ihm/ControlesSkin/HvbsSkinPanel.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Onglets/FlatBoutonImageOptim.h"
#include "Ihm/Onglets/ControleOngletsEtAffichages.h"
#include "Ihm/Listes/StringList.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

// The window is held through a QPointer, so when a test deletes it itself, the later delete of
// Ecran.data() acts on a null pointer and does nothing.
class EcranClientEssai : public EssaiConnexion {
protected:
    void TearDown() override {
        // The window is deleted before the base fixture's own teardown runs.
        delete Ecran.data();
        EssaiConnexion::TearDown();
    }

    TEcranClient& CreerEcran() {
        // The window gets the fixture's clock and manual timers, and a termination callback that
        // only counts calls in Terminaisons; the client management is attached afterwards.
        Ecran = new TEcranClient(nullptr, TServicesEcranClient{&Horloge, &Minuteurs, [this] { ++Terminaisons; }});
        Ecran->SetGestionClient(Gestion.get());
        return *Ecran;
    }
    // Shown, its frame made (the display's activation is posted).
    void Montrer() {
        Ecran->show();
        // The first pass delivers the show and the posted activation. Advancing the manual timers
        // by 100 fires the delayed work, and the second pass delivers what those timers posted.
        QCoreApplication::processEvents();
        Minuteurs.Avancer(100);
        QCoreApplication::processEvents();
    }

    // Shown over one direct entry: its in-school frame.
    TFrameParamConnexionDansEtab* CadreSurUneEntree() {
        CreerEcran();
        // Loaded once the window exists, as at start.
        AjouterDirect(QStringLiteral("10.0.0.5"), QStringLiteral("49500"), QStringLiteral("Lycée"));
        Montrer();
        // Null when the shown frame is not the in-school one; callers assert on that.
        return dynamic_cast<TFrameParamConnexionDansEtab*>(Ecran->Frame());
    }

    QPointer<TEcranClient> Ecran;
    qint32 Terminaisons = 0;
};

}  // namespace

// Runs with a nonzero local port and with "0". UDP is active before the window exists; showing the
// window enters listening mode, which turns UDP off and turns TCP on only for "49400". Each pass
// deletes the window, deactivates both transports and restores ModeConnexion to 0, so the next
// pass starts from the same state.
TEST_F(EcranClientEssai, ModeEcouteALaPremiereApparition) {
    for (const QString& portLocal : {QStringLiteral("49400"), QStringLiteral("0")}) {
        SCOPED_TRACE(portLocal.toStdString());
        Client->TcpClient().ModeConnexion = 1;
        Client->Tcp()->PortLocal = portLocal;
        Client->Activer(kTransportUdp);
        ASSERT_TRUE(Client->UdpActif());
        TEcranClient& ecran = CreerEcran();
        EXPECT_TRUE(ecran.ModeRecherche());
        Montrer();
        EXPECT_FALSE(ecran.ModeRecherche());
        EXPECT_FALSE(Client->UdpActif());
        EXPECT_EQ(Client->TcpActif(), portLocal != QStringLiteral("0"));
        auto* cadre = dynamic_cast<TFrameParamConnexionDansEtab*>(ecran.Frame());
        ASSERT_NE(cadre, nullptr);
        EXPECT_FALSE(cadre->PanelPrincipal()->isEnabled());
        EXPECT_FALSE(ecran.CmdConnexion()->isEnabled());
        EXPECT_EQ(ecran.CmdActiverClient()->text(), QStringLiteral("Activer le client"));
        delete Ecran.data();
        Client->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Client->TcpClient().ModeConnexion = 0;
    }
}

TEST_F(EcranClientEssai, MasqueeElleNeChercheplusDeServeur) {
    TEcranClient& ecran = CreerEcran();
    Montrer();
    EXPECT_TRUE(ecran.ModeRecherche());
    // Entering search mode turns UDP on and shows only the connect command.
    ecran.PasserEnModeRecherche();
    EXPECT_TRUE(Client->UdpActif());
    EXPECT_EQ(ecran.CmdActiverClient()->text(), QStringLiteral("Désactiver le client"));
    EXPECT_TRUE(ecran.CmdConnexion()->isVisible());
    EXPECT_FALSE(ecran.CmdModifierLesParametresDeConnexion()->isVisible());
    EXPECT_FALSE(ecran.CmdActiverClient()->isVisible());
    EXPECT_EQ(ecran.LabelTitre()->text(), QStringLiteral("Razide ZEB"));
    EXPECT_EQ(ecran.Skin()->SkinJeuxCouleurs().Nom, JeuxCouleursPredefinis()[TEcranClient::kJeuViolette].Nom);
    // The window must cross-cast to ISkinnable.
    EXPECT_NE(dynamic_cast<ISkinnable*>(static_cast<QWidget*>(&ecran)), nullptr);
    // Hiding turns UDP off without calling the termination callback.
    ecran.hide();
    EXPECT_FALSE(Client->UdpActif());
    EXPECT_EQ(Terminaisons, 0);
}

TEST_F(EcranClientEssai, ClicSurUnAffichagePendantUneSaisieLaValide) {
    TFrameParamConnexionDansEtab* cadre = CadreSurUneEntree();
    ASSERT_NE(cadre, nullptr);
    TEcranClient& ecran = *Ecran;
    // The text is typed inside the open input, and then the second display button is clicked while
    // that input is still active.
    PendantSaisieConnexion(*cadre, [&ecran](QLineEdit& editeur) {
        editeur.setText(QStringLiteral("Lycée Victor Hugo"));
        const auto boutons = ecran.ControleOnglets()->Boutons();
        ASSERT_EQ(boutons.size(), 2u);
        boutons[1]->SurClic();
    });
    EXPECT_FALSE(EditerCelluleDirecte(*cadre, 3, 1));
    // The typed designation reaches the first server and is saved once.
    EXPECT_EQ(TSingletonServeursIP::Liste().EnOrdre().value(0).Designation.ToString(),
              QStringLiteral("Lycée Victor Hugo"));
    EXPECT_EQ(Gestion->Sauvegardes, 1);
    // The frame changes once the input has returned, on a later pass.
    for (int i = 0; i < 100 && !dynamic_cast<TFrameParamConnexionHorsEtab*>(ecran.Frame()); ++i)
        QCoreApplication::processEvents();
    EXPECT_NE(dynamic_cast<TFrameParamConnexionHorsEtab*>(ecran.Frame()), nullptr);
}

TEST_F(EcranClientEssai, FermerPendantUneSaisieLAnnule) {
    TFrameParamConnexionDansEtab* cadre = CadreSurUneEntree();
    ASSERT_NE(cadre, nullptr);
    TEcranClient& ecran = *Ecran;
    PendantSaisieConnexion(*cadre, [&ecran](QLineEdit& editeur) {
        editeur.setText(QStringLiteral("autre.serveur"));
        // Closing while the input is open cancels the input: the machine name stays, the window
        // stays visible and Terminaisons stays 0. Only the second close terminates.
        ecran.close();
    });
    EXPECT_FALSE(EditerCelluleDirecte(*cadre, 1, 1));
    EXPECT_EQ(TSingletonServeursIP::Liste().EnOrdre().value(0).NomMachine.ToString(), QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(ecran.isVisible());
    EXPECT_EQ(Terminaisons, 0);
    ecran.close();
    EXPECT_EQ(Terminaisons, 1);
    // A save made after the window went still has the known servers.
    delete Ecran.data();
    EXPECT_EQ(TSingletonServeursIP::Liste().EnOrdre().size(), 1);
}

TEST_F(EcranClientEssai, CommandeDeMiseAJourAutomatique) {
    // The registry double is held for the whole test.
    const TRegistreConnexionEssai registre;
    TEcranClient& ecran = CreerEcran();
    QAction& commande = *ecran.CmdActivationMiseAJourAutoAvantConnexion();
    SetMajAutomatiqueActivee(false);
    ecran.ActualiserMenuMiseAJour();
    EXPECT_EQ(commande.text(), QStringLiteral("Activer la mise à jour automatique"));
    // The command is visible exactly when VolumeExecutableLisible() is true.
    EXPECT_EQ(commande.isVisible(), VolumeExecutableLisible());
    // Each trigger flips the setting, and the label changes to match.
    commande.trigger();
    EXPECT_TRUE(MajAutomatiqueActivee());
    EXPECT_EQ(commande.text(), QStringLiteral("Désactiver la mise à jour automatique"));
    commande.trigger();
    EXPECT_FALSE(MajAutomatiqueActivee());

    ecran.CmdApropos()->trigger();
    EXPECT_EQ(Demarrage->APropos, 1);
}

// Whether a "Client.cfg" stood in the program's folder is noted when the
// window is made: it decides where the file is saved.
TEST_F(EcranClientEssai, LaFenetreNoteSiClientCfgExistait) {
    const QString chemin = CheminClientCfg();
    // No file may be there beforehand, since each pass removes it.
    ASSERT_FALSE(QFile::exists(chemin));
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        if (present) {
            QFile fichier(chemin);
            // Opening the file write-only creates it empty, which counts as present.
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        }
        CreerEcran();
        EXPECT_EQ(TSingletonServeursIP::FichierAbsent(), !present);
        delete Ecran.data();
        // Removed after every pass, so the false pass starts without the file.
        QFile::remove(chemin);
    }
}

// Each in-place field of the connection window typed as an administrator
// does (a press, the text, Enter after each input), then Enter once more:
// it lands on the field or list the input covered, never on a button (the
// reset of the UDP port, "Se connecter"...). What was typed stays, nothing
// else happens, and the UDP port is in "Client.cfg" from the first Enter.
TEST_F(EcranClientEssai, UneEntreeDePlusGardeCeQuiEstSaisi) {
    using F = TFrappeConnexion;
    // Its destructor removes the written Client.cfg even when an ASSERT leaves the test early.
    struct TRetraitClientCfg {
        ~TRetraitClientCfg() { QFile::remove(CheminEcritureClientCfg()); }
    } retrait;
    Gestion->EcrireClientCfg = true;
    TFrameParamConnexionDansEtab* cadre = CadreSurUneEntree();
    ASSERT_NE(cadre, nullptr);
    // The window has to be active for focus checks and key clicks to reach its widgets.
    Ecran->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Ecran.data()));
    THvbsSkinPanelEdit& champUdp = *cadre->PanelSaisiePortDEnvoiUDP();
    TZeBStringList& directes = cadre->ListeConnexionsDirectes()->Liste();
    // Rank 0 is the last fixed row, where new entries are made, and rank 1 is the first entry. For
    // example, with FixedRows() of 1, rank 1 maps to row 1.
    const auto cellule = [&directes](qint32 colonne, qint32 rang) {
        return directes.RectangleCellule(colonne, directes.FixedRows() - 1 + rang).center();
    };
    // Gives "absent" when the file cannot be opened and "?" when it has no UDP server port.
    const auto portUdpCfg = [] {
        QFile fichier(CheminEcritureClientCfg());
        return fichier.open(QIODevice::ReadOnly)
                   ? FichierClientCfg::Lire(fichier.readAll()).PortUdpServeur.value_or(QStringLiteral("?"))
                   : QStringLiteral("absent");
    };
    // value(0) gives a default entry when the list is empty.
    const auto premiere = [] { return TSingletonServeursIP::Liste().EnOrdre().value(0); };
    // Each case has a press that opens the input, the keystrokes queued for it, the widget
    // expected to hold focus afterwards, a reading of the result and the expected text.
    // PortReserve marks the case that must show exactly one box.
    const struct {
        const char* Champ;
        std::function<void()> Presser;
        QList<F> Frappes;
        QWidget* Couvert;
        std::function<QString()> Valeur;
        QString Attendue;
        bool PortReserve;
    } cas[] = {
        {"port UDP", [&] { QTest::mouseClick(&champUdp, Qt::LeftButton); }, {F{QStringLiteral("59999")}}, &champUdp,
         [&] { return Client->PortUdpServeur() + u' ' + champUdp.Caption() + u' ' + portUdpCfg(); },
         QStringLiteral("59999 59999 59999"), false},
        {"port UDP réservé", [&] { QTest::mouseClick(&champUdp, Qt::LeftButton); }, {F{QStringLiteral("36154")}},
         &champUdp, [&] { return Client->PortUdpServeur() + u' ' + champUdp.Caption() + u' ' + portUdpCfg(); },
         QStringLiteral("36154 36154 36154"), true},
        {"adresse d'une entrée", [&] { QTest::mouseDClick(&directes, Qt::LeftButton, {}, cellule(0, 1)); },
         {F{QStringLiteral("10.0.0.6")}}, &directes, [&] { return premiere().NomMachine.ToString(); },
         QStringLiteral("10.0.0.6"), false},
        {"port d'une entrée", [&] { QTest::mouseDClick(&directes, Qt::LeftButton, {}, cellule(1, 1)); },
         {F{QStringLiteral("49501")}}, &directes, [&] { return premiere().NomPort.ToString(); },
         QStringLiteral("49501"), false},
        {"désignation d'une entrée", [&] { QTest::mouseDClick(&directes, Qt::LeftButton, {}, cellule(2, 1)); },
         {F{QStringLiteral("Annexe")}}, &directes, [&] { return premiere().Designation.ToString(); },
         QStringLiteral("Annexe"), false},
        {"ligne de création", [&] { QTest::mouseClick(&directes, Qt::LeftButton, {}, cellule(0, 0)); },
         {F{QStringLiteral("10.0.0.7")}, F{QStringLiteral("49502")}, F{QStringLiteral("Collège")}}, &directes,
         [] {
             // One line per server, in list order, joined with ", ".
             QStringList lignes;
             for (const TypeServeursIP& s : TSingletonServeursIP::Liste().EnOrdre())
                 lignes << s.NomMachine.ToString() + u' ' + s.NomPort.ToString() + u' ' + s.Designation.ToString();
             return lignes.join(QStringLiteral(", "));
         },
         QStringLiteral("10.0.0.6 49501 Annexe, 10.0.0.7 49502 Collège"), false},
    };
    // The cases build on one another: the creation-line case expects the address, port and
    // designation the earlier cases left on the first entry.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Champ);
        // Clears the boxes recorded so far, so the message count covers only this case.
        Boites->OublierBoites();
        // The keystrokes are queued before the press that opens the input.
        SaisiesSuccessives(*Ecran, c.Frappes);
        c.Presser();
        // Waits up to 10000 ms for every queued keystroke to be used and no input control to
        // remain.
        ASSERT_TRUE(QTest::qWaitFor([&] { return FrappesRestantes() == 0 && !ControleDynamiqueSaisie(); }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(c.Valeur(), c.Attendue);
        EXPECT_EQ(QApplication::focusWidget(), c.Couvert);
        QWidget* const focus = QApplication::focusWidget();
        // The extra Enter goes to the focused widget, or to the window when nothing has focus.
        QTest::keyClick(focus ? focus : Ecran.data(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.Valeur(), c.Attendue);
        EXPECT_FALSE(ControleDynamiqueSaisie());
        EXPECT_TRUE(Demarrage->Etats.isEmpty());
        const QStringList messages = Messages();
        // Only the reserved-port case may produce a box, and the failure output lists every
        // message.
        EXPECT_EQ(messages.size(), c.PortReserve ? 1 : 0) << messages.join(u'\n').toStdString();
        if (c.PortReserve && !messages.isEmpty()) {
            EXPECT_TRUE(messages.first().startsWith(QStringLiteral("36154 est un numéro de port TCP réservé")));
        }
    }
}
