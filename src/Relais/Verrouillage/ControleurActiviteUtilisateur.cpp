/*
 * Watches for user activity through a filter on Qt's application object, which hands each event to
 * TraiterEvenement. Keyboard and mouse events restart the timer while it runs. When the timer
 * expires, its callback runs SurInactivite and then stops it. Demarrer and Arreter decide when the
 * timer runs. The delay is clamped on entry and may be replaced by the stored one.
 */
#include "Relais/Verrouillage/ControleurActiviteUtilisateur.h"

#include "Cadre/ParametresXML/XMLUtils.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

// Sees every event Qt's application object delivers, lets each go on.
class TControleurActiviteUtilisateur::TFiltre : public QObject {
public:
    explicit TFiltre(TControleurActiviteUtilisateur& controleur) : FControleur(controleur) {}
    // Returning false leaves every event to its target; the watcher only observes.
    bool eventFilter(QObject*, QEvent* evenement) override {
        FControleur.TraiterEvenement(*evenement);
        return false;
    }

private:
    TControleurActiviteUtilisateur& FControleur;
};

// FDelai: a delai of 0 gives 180, and a delai of 5000000 gives kDelaiMax. FEcheance is now until
// the first start.
TControleurActiviteUtilisateur::TControleurActiviteUtilisateur(Ref<IPersistanceParametresApplicatif> parametres,
                                                               quint32 delai, IFabriqueMinuteurs& minuteurs,
                                                               TApplicationActive applicationActive)
    : TObjetInterfacable(true),
      FParametres(std::move(parametres)),
      FMinuteurs(minuteurs),
      FApplicationActive(std::move(applicationActive)),
      FDelai(delai != 0 ? qMin(delai, kDelaiMax) : kDelaiParDefaut),
      FEcheance(minuteurs.Horloge().Maintenant()) {
    FMinuteur = FMinuteurs.CreerMinuteur(
        [this] {
            SurInactivite();
            // After inactivity has acted, the timer stays stopped, so events no longer restart it
            // until Demarrer.
            FMinuteur->Arreter();
        },
        true);
    // With no application object, no filter is installed and no activity is ever seen.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        FFiltre = std::make_unique<TFiltre>(*this);
        application->installEventFilter(FFiltre.get());
    }
    // Reading comes last, so a valid stored delay wins over the constructor's. A stored 0 is
    // taken, and Demarrer then stops watching.
    LireParametres();
}

// Destroying the filter takes it off the application.
TControleurActiviteUtilisateur::~TControleurActiviteUtilisateur() = default;

bool TControleurActiviteUtilisateur::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IControleurActiviteUtilisateur>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

bool TControleurActiviteUtilisateur::ApplicationQtActive() {
    // A non-GUI application is never active, so mouse moves never count there.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TControleurActiviteUtilisateur::Arreter() {
    if (FMinuteur->EstActif()) FMinuteur->Arreter();
}

void TControleurActiviteUtilisateur::Demarrer() {
    // A running timer armed with the same delay keeps its deadline. For example, armed with 180
    // and then SetDelai(300): the next Demarrer restarts it for 300 s.
    if (FDelai == 0)
        Arreter();
    else if (!FMinuteur->EstActif() || FDelaiArme != FDelai)
        Relancer();
}

void TControleurActiviteUtilisateur::Relancer() {
    FMinuteur->Arreter();
    FDelaiArme = FDelai;
    // kDelaiMax keeps this within a 32-bit millisecond count: 2147483 × 1000 = 2147483000 ≤
    // 2147483647.
    FMinuteur->Demarrer(qint64(FDelai) * 1000);
    FEcheance = FMinuteurs.Horloge().Maintenant().addSecs(FDelai);
}

void TControleurActiviteUtilisateur::SetDelai(quint32 secondes) {
    // 0 is kept here too and written; watching then stops at the next Demarrer.
    FDelai = qMin(secondes, kDelaiMax);
    EcrireParametres();
}

void TControleurActiviteUtilisateur::TraiterEvenement(const QEvent& evenement) {
    // While idle, nothing counts and the last pointer position is not updated.
    if (!FMinuteur->EstActif()) return;
    switch (evenement.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: Relancer(); break;
    case QEvent::MouseMove: {
        // The first move always counts, since no position is known yet. A move to the same point
        // is ignored.
        if (!FApplicationActive || !FApplicationActive()) return;
        const QPoint position = static_cast<const QMouseEvent&>(evenement).globalPosition().toPoint();
        if (FDernierePosition == position) return;
        FDernierePosition = position;
        Relancer();
        break;
    }
    default: break;
    }
}

void TControleurActiviteUtilisateur::LireParametres() {
    if (!FParametres) return;
    const QDomElement racine = FParametres->GetRacine();
    if (racine.isNull()) return;
    // A missing element reads as -1 and is ignored.
    const qint32 delai =
        LireEntierAvecDefaut(racine, QString::fromUtf16(kElement) + QStringLiteral("/Delai"), -1);
    if (delai >= 0 && quint32(delai) <= kDelaiMax) FDelai = quint32(delai);
}

void TControleurActiviteUtilisateur::EcrireParametres() {
    if (!FParametres) return;
    QDomElement racine = FParametres->GetRacine();
    if (racine.isNull()) return;
    const QString nom = QString::fromUtf16(kElement);
    // The whole element is rebuilt with only Delai and replaces the old one, then the settings are
    // saved at once.
    QDomElement element = racine.ownerDocument().createElement(nom);
    AjouterElement(element, QStringLiteral("Delai"), QString::number(FDelai));
    const QDomNode ancien = SelectionnerNoeud(racine, nom);
    if (ancien.isNull())
        racine.appendChild(element);
    else
        racine.replaceChild(element, ancien);
    FParametres->Sauver();
}
