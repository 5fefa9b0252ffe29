// The activity watcher: its delay from the settings file and into it, and
// what counts as activity, over a clock the test moves.

#include "EssaiVerrouillage.h"

#include "Cadre/ParametresXML/XMLUtils.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>

namespace {

// Counts its inactivities.
class TControleurEssai : public TControleurActiviteUtilisateur {
public:
    using TControleurActiviteUtilisateur::TControleurActiviteUtilisateur;
    int Inactivites = 0;

protected:
    void SurInactivite() override { ++Inactivites; }
};

struct ControleurActivite : EssaiVerrouillage {
    Ref<TControleurEssai> Creer(Ref<IPersistanceParametresApplicatif> parametres, quint32 delai = 0) {
        return CreerRef<TControleurEssai>(std::move(parametres), delai, Minuteurs, ApplicationActive());
    }
};

QByteArray AvecDelai(const QByteArray& texte) {
    return "<ROOT><Autre>1</Autre><ControleurActiviteUtilisateur><Delai>" + texte +
           "</Delai></ControleurActiviteUtilisateur></ROOT>";
}

TEST_F(ControleurActivite, DelaiLuDesParametres) {
    struct Cas {
        QByteArray Fichier;  // empty: no settings store
        quint32 Donne;
        quint32 Attendu;
    };
    const Cas cas[] = {
        {{}, 0, 180},
        {{}, 420, 420},
        {AvecDelai("300"), 0, 300},
        {AvecDelai("300"), 420, 300},  // the stored one wins
        {AvecDelai("0"), 0, 0},
        {AvecDelai("  600"), 0, 600},
        {AvecDelai("abc"), 0, 180},  // not an integer: ignored
        {AvecDelai("-5"), 420, 420},
        {AvecDelai("99999999999"), 0, 180},
        {AvecDelai("2147484"), 0, 180},  // longer than the timer holds
        {AvecDelai(""), 0, 180},
        {"<ROOT/>", 0, 180},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Fichier.toStdString());
        QFile::remove(Fichier());
        const Ref<TControleurEssai> controleur =
            Creer(c.Fichier.isEmpty() ? Ref<IPersistanceParametresApplicatif>() : Parametres(c.Fichier), c.Donne);
        EXPECT_EQ(controleur->GetDelai(), c.Attendu);
        EXPECT_FALSE(controleur->EstActif());  // until Demarrer
    }
}

TEST_F(ControleurActivite, SetDelaiRemplaceLElementEtSauve) {
    const Ref<TControleurEssai> controleur = Creer(Parametres(AvecDelai("300")));
    controleur->SetDelai(1200);
    controleur->SetDelai(600);
    // Read again from the file: one element, the last delay, the rest kept.
    const Ref<IPersistanceParametresApplicatif> relu = Parametres();
    const QDomElement racine = relu->GetRacine();
    EXPECT_EQ(racine.elementsByTagName(QStringLiteral("ControleurActiviteUtilisateur")).size(), 1);
    EXPECT_EQ(LireTexteAvecDefaut(racine, QStringLiteral("ControleurActiviteUtilisateur/Delai"), {}), u"600");
    EXPECT_EQ(LireTexteAvecDefaut(racine, QStringLiteral("Autre"), {}), u"1");
    EXPECT_EQ(Creer(relu)->GetDelai(), 600u);

    // From a file without the element: appended.
    QFile::remove(Fichier());
    Creer(Parametres())->SetDelai(300);
    EXPECT_EQ(LireTexteAvecDefaut(Parametres()->GetRacine(), QStringLiteral("ControleurActiviteUtilisateur/Delai"), {}),
              u"300");

    // The default delay is not written.
    controleur->SetDelaiParDefaut();
    EXPECT_EQ(controleur->GetDelai(), 180u);
    EXPECT_EQ(Creer(Parametres())->GetDelai(), 300u);
}

TEST_F(ControleurActivite, InactiviteApresLeDelai) {
    const Ref<TControleurEssai> controleur = Creer(nullptr, 60);
    const QDateTime debut = Horloge.Maintenant();
    controleur->Demarrer();
    EXPECT_TRUE(controleur->EstActif());
    EXPECT_EQ(controleur->GetEcheance(), debut.addSecs(60));
    Minuteurs.Avancer(60 * kSeconde - 1);
    EXPECT_EQ(controleur->Inactivites, 0);
    Minuteurs.Avancer(1);
    EXPECT_EQ(controleur->Inactivites, 1);
    EXPECT_FALSE(controleur->EstActif());  // once
    Minuteurs.Avancer(600 * kSeconde);
    EXPECT_EQ(controleur->Inactivites, 1);

    // A new delay applies at the next Demarrer, even while it watches.
    controleur->Demarrer();
    Minuteurs.Avancer(30 * kSeconde);
    controleur->SetDelai(10);
    controleur->Demarrer();
    Minuteurs.Avancer(10 * kSeconde);
    EXPECT_EQ(controleur->Inactivites, 2);

    // Delay 0: Demarrer stops it.
    controleur->Demarrer();
    controleur->SetDelai(0);
    controleur->Demarrer();
    EXPECT_FALSE(controleur->EstActif());
    Minuteurs.Avancer(3600 * kSeconde);
    EXPECT_EQ(controleur->Inactivites, 2);
}

TEST_F(ControleurActivite, CeQuiCompteCommeActivite) {
    // The events' devices, ours: without them Qt would make process-wide ones.
    const QPointingDevice pointeur(QStringLiteral("souris"), 1, QInputDevice::DeviceType::Mouse,
                                   QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
    const QInputDevice clavier(QStringLiteral("clavier"), 2, QInputDevice::DeviceType::Keyboard);
    const QPointF ici(10, 20), ailleurs(11, 20);
    struct Cas {
        const char* Nom;
        std::function<std::unique_ptr<QEvent>()> Evenement;
        bool Active;
        bool Relance;
    };
    const auto souris = [&pointeur](QEvent::Type type, QPointF position) {
        return [&pointeur, type, position]() -> std::unique_ptr<QEvent> {
            return std::make_unique<QMouseEvent>(type, position, position, Qt::LeftButton, Qt::LeftButton,
                                                 Qt::NoModifier, &pointeur);
        };
    };
    const auto mouvement = [&pointeur](QPointF position) {
        return [&pointeur, position]() -> std::unique_ptr<QEvent> {
            return std::make_unique<QMouseEvent>(QEvent::MouseMove, position, position, Qt::NoButton, Qt::NoButton,
                                                 Qt::NoModifier, &pointeur);
        };
    };
    const auto touche = [&clavier](QEvent::Type type) {
        return [&clavier, type]() -> std::unique_ptr<QEvent> {
            return std::make_unique<QKeyEvent>(type, Qt::Key_A, Qt::NoModifier, 0, 0, 0, QStringLiteral("a"), false,
                                               quint16(1), &clavier);
        };
    };
    // In this order, on one watcher: the pointer starts nowhere.
    const Cas cas[] = {
        {"touche enfoncée", touche(QEvent::KeyPress), true, true},
        {"touche relâchée", touche(QEvent::KeyRelease), false, true},  // typing counts, active or not
        {"bouton", souris(QEvent::MouseButtonPress, ici), true, true},
        {"double clic", souris(QEvent::MouseButtonDblClick, ici), true, true},
        {"mouvement, application inactive", mouvement(ici), false, false},
        {"mouvement", mouvement(ici), true, true},
        {"mouvement sur place", mouvement(ici), true, false},
        {"mouvement ailleurs", mouvement(ailleurs), true, true},
        {"autre événement", [] { return std::make_unique<QEvent>(QEvent::Paint); }, true, false},
    };
    const Ref<TControleurEssai> controleur = Creer(nullptr, 100);
    controleur->Demarrer();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Minuteurs.Avancer(50 * kSeconde);
        Active = c.Active;
        controleur->TraiterEvenement(*c.Evenement());
        EXPECT_EQ(controleur->GetEcheance(), Horloge.Maintenant().addSecs(c.Relance ? 100 : 50));
        if (!c.Relance) {
            // Not activity: the countdown goes on and ends; started again for the next case.
            Minuteurs.Avancer(50 * kSeconde);
            EXPECT_EQ(controleur->Inactivites, 1);
            controleur->Inactivites = 0;
            controleur->Demarrer();
        } else {
            EXPECT_EQ(controleur->Inactivites, 0);
        }
    }
    // Stopped: activity does not start it again.
    controleur->Arreter();
    controleur->TraiterEvenement(*touche(QEvent::KeyPress)());
    EXPECT_FALSE(controleur->EstActif());
}

TEST_F(ControleurActivite, FiltreLesEvenementsDeLApplication) {
    // Qt's application object made for the test when none exists.
    static int argc = 1;
    static char nom[] = "test_Relais";
    static char* argv[] = {nom, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance()) application = std::make_unique<QCoreApplication>(argc, argv);
    const QInputDevice clavier(QStringLiteral("clavier"), 2, QInputDevice::DeviceType::Keyboard);
    QObject destinataire;
    const auto taper = [&] {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 0, 0, QStringLiteral("a"), false, quint16(1),
                         &clavier);
        QCoreApplication::sendEvent(&destinataire, &touche);
    };
    {
        const Ref<TControleurEssai> controleur = Creer(nullptr, 100);
        controleur->Demarrer();
        Minuteurs.Avancer(60 * kSeconde);
        taper();  // sent to any object of the application
        EXPECT_EQ(controleur->GetEcheance(), Horloge.Maintenant().addSecs(100));
    }
    taper();  // the watcher gone, its filter is too
}

}  // namespace
