// The administrator lock over a clock the test moves: closed by inactivity
// or by hand, each change told once, its watcher running only while the main
// window asks it and the lock is open.

#include "EssaiVerrouillage.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "ServiceEnPlace.h"

#include <functional>
#include <map>

namespace {

// Fixture that builds one administrator lock over the fixture's event bus, timers and
// application-activity source, with or without a watcher and an optional settings store.
struct VerrouillageAdmin : EssaiVerrouillage {
    Ref<TVerrouillageAdmin> Creer(bool surveillance, Ref<IPersistanceParametresApplicatif> parametres = nullptr) {
        // SuivreChangements runs before the lock is built, so the Changements the tests read
        // applies to the lock made here.
        SuivreChangements();
        return CreerRef<TVerrouillageAdmin>(true, surveillance, std::move(parametres), Evenements, Minuteurs,
                                            ApplicationActive());
    }
};

// The watcher runs only while the main window asks it (shown, the relay in
// service) and the lock is open; idle until the window first asks.
TEST_F(VerrouillageAdmin, SurveilleSeulementDemandeEtOuvert) {
    // No settings store here, so the watcher takes its default delay; the trace below shows it is
    // 180 s.
    const Ref<TVerrouillageAdmin> verrou = Creer(true);
    ASSERT_TRUE(verrou->Controleur());
    EXPECT_FALSE(verrou->Controleur()->EstActif());
    // An hour passes before any request, and the lock stays open: the watcher exists but counts
    // nothing until the window asks.
    Minuteurs.Avancer(3600 * kSeconde);
    EXPECT_FALSE(verrou->EstVerrouille());

    verrou->SetSurveillanceActive(true);
    EXPECT_TRUE(verrou->Controleur()->EstActif());
    // One tick short of 180 s the lock is still open; the last tick closes it, one change is told,
    // and closing stops the watcher.
    Minuteurs.Avancer(180 * kSeconde - 1);
    EXPECT_FALSE(verrou->EstVerrouille());
    Minuteurs.Avancer(1);
    EXPECT_TRUE(verrou->EstVerrouille());
    EXPECT_EQ(Changements, 1);
    EXPECT_FALSE(verrou->Controleur()->EstActif());

    // The cases run in order on the same lock, each from the state the previous one left, starting
    // closed with the watch still asked.
    struct Cas {
        const char* Nom;
        std::function<void()> Action;
        bool Surveille;
    };
    // Traced: opening while asked starts the watcher; withdrawing the request stops it; closing
    // and reopening unasked, or a new delay unasked, start nothing; asking while closed waits;
    // reopening then starts it.
    const Cas cas[] = {
        {"ouvert, toujours demandé", [&] { verrou->SetVerrouille(false); }, true},
        {"plus demandé", [&] { verrou->SetSurveillanceActive(false); }, false},
        {"fermé puis rouvert sans demande", [&] { verrou->SetVerrouille(true); verrou->SetVerrouille(false); }, false},
        {"nouveau délai sans demande", [&] { verrou->SetDelai(300); }, false},
        {"fermé et demandé", [&] { verrou->SetVerrouille(true); verrou->SetSurveillanceActive(true); }, false},
        {"rouvert", [&] { verrou->SetVerrouille(false); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        c.Action();
        EXPECT_EQ(verrou->Controleur()->EstActif(), c.Surveille);
    }
}

// Changements counts only real transitions: setting the state it already has tells nothing and
// leaves the watcher as it was.
TEST_F(VerrouillageAdmin, ChaqueChangementEstNotifieUneFois) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true);
    verrou->SetSurveillanceActive(true);
    struct Cas {
        bool Verrouille;
        int Changements;
        bool Surveille;
    };
    // Expected counts after each call: 1, 1, 2, 2, 3; the watcher runs only in the open rows.
    const Cas cas[] = {
        {true, 1, false},   // locking stops the watcher
        {true, 1, false},   // already locked: nothing
        {false, 2, true},   // opening starts it
        {false, 2, true},
        {true, 3, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Changements);
        verrou->SetVerrouille(c.Verrouille);
        EXPECT_EQ(verrou->EstVerrouille(), c.Verrouille);
        EXPECT_EQ(Changements, c.Changements);
        EXPECT_EQ(verrou->Controleur()->EstActif(), c.Surveille);
    }
    // Closed, inactivity does not act again.
    Minuteurs.Avancer(3600 * kSeconde);
    // Locked with the watcher stopped, an hour of inactivity tells no fourth change.
    EXPECT_EQ(Changements, 3);
}

// A settings store is given so the delay set below is written and can be read back by a second
// lock.
TEST_F(VerrouillageAdmin, ChangerLeDelaiRearmeLaSurveillanceEnCours) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true, Parametres());
    verrou->SetSurveillanceActive(true);
    Minuteurs.Avancer(100 * kSeconde);
    // Changed 100 s into a countdown, the new delay counts from the change: the lock closes at 100
    // + 300 = 400 s, not at 300 s.
    verrou->SetDelai(300);
    EXPECT_EQ(verrou->GetDelai(), 300u);
    Minuteurs.Avancer(300 * kSeconde - 1);
    EXPECT_FALSE(verrou->EstVerrouille());
    Minuteurs.Avancer(1);
    EXPECT_TRUE(verrou->EstVerrouille());

    // Closed, a new delay waits for the lock to open.
    verrou->SetDelai(600);
    EXPECT_FALSE(verrou->Controleur()->EstActif());
    verrou->SetVerrouille(false);
    Minuteurs.Avancer(600 * kSeconde - 1);
    EXPECT_FALSE(verrou->EstVerrouille());
    Minuteurs.Avancer(1);
    EXPECT_TRUE(verrou->EstVerrouille());

    // The delay was stored; a delay of 0 never closes it by itself.
    EXPECT_EQ(Creer(true, Parametres())->GetDelai(), 600u);
    verrou->SetVerrouille(false);
    // Delay 0: a whole day passes with the lock still open.
    verrou->SetDelai(0);
    Minuteurs.Avancer(24 * 3600 * kSeconde);
    EXPECT_FALSE(verrou->EstVerrouille());
}

// Without a watcher there is no controller, the delay reads 0 and ignores SetDelai and the request
// to watch; only closing by hand still works and is told once.
TEST_F(VerrouillageAdmin, SansSurveillance) {
    const Ref<TVerrouillageAdmin> verrou = Creer(false, Parametres());
    EXPECT_EQ(verrou->Controleur(), nullptr);
    EXPECT_EQ(verrou->GetDelai(), 0u);
    verrou->SetDelai(300);
    verrou->SetSurveillanceActive(true);
    EXPECT_EQ(verrou->GetDelai(), 0u);
    Minuteurs.Avancer(3600 * kSeconde);
    EXPECT_FALSE(verrou->EstVerrouille());
    verrou->SetVerrouille(true);
    EXPECT_TRUE(verrou->EstVerrouille());
    EXPECT_EQ(Changements, 1);
}

// The window toolkit's side of the menu and the button, recorded: a menu is
// a token whose items the toolkit keeps.
class TOutilsVerrouillageEssai : public TObjetInterfacable, public virtual IOutilsVerrouillageIhm {
    // Stands in for the window toolkit: records the calls it gets instead of drawing anything.
    ORVO_CLASSE(TOutilsVerrouillageEssai, TObjetInterfacable)

public:
    // One recorded menu item: its caption, its tag, whether it is marked, and the handler to call
    // when it is chosen.
    struct TItem {
        QString Libelle;
        quint32 Tag = 0;
        bool Coche = false;
        std::function<void(THvPopupMenu&)> Clic;
    };
    TOutilsVerrouillageEssai() : TObjetInterfacable(true) {}

    // Every menu this recorder hands out is this one address, so Menus is keyed on it and Libelles
    // and Choisir read that entry.
    THvPopupMenu* Jeton() { return reinterpret_cast<THvPopupMenu*>(&FJeton); }
    std::map<THvPopupMenu*, QList<TItem>> Menus;
    QStringList Journal;

    // Ignores the parent, the pointer and the skin; it only logs the call and returns the token.
    THvPopupMenu* CreerMenu(QWidget*, QPointer<THvPopupMenu>&, THvbsSkinData*) override {
        Journal << QStringLiteral("CreerMenu");
        return Jeton();
    }
    // Only logs the release; the recorded items stay in Menus.
    void LibererMenu(QPointer<THvPopupMenu>&) override { Journal << QStringLiteral("LibererMenu"); }
    // Clears that menu's items, so filling the menu again replaces its items instead of adding to
    // them.
    void ViderMenu(THvPopupMenu& menu) override { Menus[&menu].clear(); }
    void AjouterItemMenu(THvPopupMenu& menu, const QString& libelle, quint32 tag, bool coche,
                         std::function<void(THvPopupMenu&)> clic) override {
        Menus[&menu].append({libelle, tag, coche, std::move(clic)});
    }
    // Logs "image | tooltip", the form AspectDuBouton compares against.
    void AppliquerAspectBouton(THvFlatBoutonImage&, const QString& image, const QString& bulle) override {
        Journal << image + QStringLiteral(" | ") + bulle;
    }
    // The captions, the marked one between brackets.
    QStringList Libelles() {
        QStringList libelles;
        for (const TItem& item : Menus[Jeton()])
            libelles << (item.Coche ? QStringLiteral("[%1]").arg(item.Libelle) : item.Libelle);
        return libelles;
    }
    // Works on a copy: the lock's own handler fills the menu again (Libelles shows the mark moved
    // after a choice), which clears the stored list while the loop would still be reading it.
    void Choisir(quint32 tag) {
        const QList<TItem> items = Menus[Jeton()];
        for (const TItem& item : items)
            if (item.Tag == tag) item.Clic(*Jeton());
    }

protected:
    // Answers for IOutilsVerrouillageIhm itself, then lets the base class answer for the rest.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IOutilsVerrouillageIhm>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    int FJeton = 0;
};

// Members are built in order, so Outils exists before it is put in place as the toolkit service
// for the whole test.
struct MenuVerrouillage : VerrouillageAdmin {
    Ref<TOutilsVerrouillageEssai> Outils = CreerRef<TOutilsVerrouillageEssai>();
    const TServiceEnPlace OutilsEnPlace{IOutilsVerrouillageIhm::IID, static_cast<IOutilsVerrouillageIhm*>(Outils.get())};
};

// The six captions in menu order; with the default 180 s the first is marked, and tag 1200 marks
// the fourth.
const QStringList kDelais{QStringLiteral("3 min"),  QStringLiteral("5 min"),  QStringLiteral("10 min"),
                          QStringLiteral("20 min"), QStringLiteral("30 min"), QStringLiteral("60 min")};

// Brackets the caption at rang; a negative rang, such as -1, leaves all six plain.
QStringList Marque(qsizetype rang) {
    QStringList libelles = kDelais;
    if (rang >= 0) libelles[rang] = QStringLiteral("[%1]").arg(libelles[rang]);
    return libelles;
}

// Traced: building shows the six captions with "3 min" marked; choosing 1200 sets the delay and
// moves the mark to "20 min"; 240 s matches no caption, so none is marked.
TEST_F(MenuVerrouillage, LesSixDelaisDansLOrdreLeCourantMarque) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true, Parametres());
    QPointer<THvPopupMenu> menu;
    verrou->CreerMenuDelais(nullptr, menu, {}, nullptr);
    EXPECT_EQ(Outils->Journal, QStringList{QStringLiteral("CreerMenu")});
    EXPECT_EQ(Outils->Libelles(), Marque(0));
    // The lock's own handler: the delay set, the mark moved.
    Outils->Choisir(1200);
    EXPECT_EQ(verrou->GetDelai(), 1200u);
    EXPECT_EQ(Outils->Libelles(), Marque(3));
    // A delay not offered: nothing marked.
    verrou->SetDelai(240);
    verrou->RemplirMenuDelais(Outils->Jeton(), {});
    EXPECT_EQ(Outils->Libelles(), Marque(-1));
    // A handler of the caller's: told, nothing set.
    QList<quint32> choisis;
    verrou->RemplirMenuDelais(Outils->Jeton(), [&](quint32 delai) { choisis << delai; });
    Outils->Choisir(3600);
    EXPECT_EQ(choisis, QList<quint32>{3600});
    EXPECT_EQ(verrou->GetDelai(), 240u);
    verrou->LibererMenuDelais(menu);
    EXPECT_EQ(Outils->Journal.last(), QStringLiteral("LibererMenu"));
}

// Without a watcher, building and filling the menu never reach the toolkit; with a watcher, a null
// menu is not filled either.
TEST_F(MenuVerrouillage, SansSurveillanceNiMenuRien) {
    const Ref<TVerrouillageAdmin> verrou = Creer(false, Parametres());
    QPointer<THvPopupMenu> menu;
    verrou->CreerMenuDelais(nullptr, menu, {}, nullptr);
    verrou->RemplirMenuDelais(Outils->Jeton(), {});
    EXPECT_TRUE(Outils->Journal.isEmpty());
    EXPECT_TRUE(Outils->Menus.empty());
    const Ref<TVerrouillageAdmin> surveille = Creer(true, Parametres());
    surveille->RemplirMenuDelais(nullptr, {});
    EXPECT_TRUE(Outils->Menus.empty());
}

// The button is drawn once open and once closed; the call with a null button logs nothing, so the
// journal holds exactly two lines.
TEST_F(MenuVerrouillage, AspectDuBouton) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true);
    auto* bouton = reinterpret_cast<THvFlatBoutonImage*>(Outils->Jeton());
    verrou->ActualiserBoutonVerrou(bouton);
    verrou->SetVerrouille(true);
    verrou->ActualiserBoutonVerrou(bouton);
    verrou->ActualiserBoutonVerrou(nullptr);
    EXPECT_EQ(Outils->Journal,
              (QStringList{QStringLiteral("VerrouillerApplication | Verrouiller l'accès à l'application"),
                           QStringLiteral("VerrouillerApplicationDeverrouiller | Déverrouiller l'accès à l'application")}));
}

// Without the window toolkit (terminal, service), the menu and the button
// are left alone.
TEST_F(VerrouillageAdmin, SansBoiteAOutilsRien) {
    // This fixture puts no toolkit in place, so the three calls find no service and must neither
    // throw nor do anything.
    const Ref<TVerrouillageAdmin> verrou = Creer(true, Parametres());
    QPointer<THvPopupMenu> menu;
    EXPECT_NO_THROW(verrou->CreerMenuDelais(nullptr, menu, {}, nullptr));
    EXPECT_NO_THROW(verrou->ActualiserBoutonVerrou(nullptr));
    EXPECT_NO_THROW(verrou->LibererMenuDelais(menu));
}

// Once the lock is destroyed, no handler is left subscribed to the lock notification, and invoking
// it must do nothing.
TEST_F(VerrouillageAdmin, DetruitIlNEcoutePlusLInactivite) {
    {
        const Ref<TVerrouillageAdmin> verrou = Creer(true);
    }
    EXPECT_EQ(Evenements.Event<TNotificationVerrouillageIU>().Count(), 0);
    Evenements.Event<TNotificationVerrouillageIU>().Invoquer();  // nothing left to call
}

}  // namespace
