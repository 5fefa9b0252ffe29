#include "Ihm/Editeurs/Saisies.h"

#include "Cadre/Application/ApplicationOrvo.h"
#include "Cadre/Application/Signalement.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Format.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QPointer>

ORVO_CHAINE_RESSOURCE(Saisies, SaisieIncorrecte, u"Saisie incorrecte")
ORVO_CHAINE_RESSOURCE(Saisies, NombreHorsLimites_DD, u"Le nombre saisi doit être compris entre %d et %d.")

namespace {

// The editor of one input: a child of the control it covers (so it goes
// with it), freed when the input ends unless it went already.
template <class TEditeur>
class TEditeurTemporaire {
public:
    explicit TEditeurTemporaire(QWidget& parent) : FEditeur(new TEditeur(&parent)) {}
    ~TEditeurTemporaire() {
        if (FEditeur) Retirer();
        delete FEditeur.data();
    }
    TEditeurTemporaire(const TEditeurTemporaire&) = delete;
    TEditeurTemporaire& operator=(const TEditeurTemporaire&) = delete;

    TEditeur* operator->() const { return FEditeur.data(); }
    TEditeur& operator*() const { return *FEditeur; }
    bool Present() const { return !FEditeur.isNull(); }

    // Hides the editor. Qt would hand its focus on to the next control of
    // the window, often a button that a second Enter would press (a reset
    // throwing the value typed away): an input ended by a key gives the focus
    // back to the control it covers instead. Where the user took the focus
    // elsewhere (Tab, a click), it stays there.
    void Retirer() const {
        QWidget* const couvert = FEditeur->parentWidget();
        if (couvert && FEditeur->window()->focusWidget() == FEditeur.data())
            couvert->setFocus(Qt::OtherFocusReason);
        FEditeur->hide();
    }

private:
    QPointer<TEditeur> FEditeur;
};

// One input while it runs: its editor is the current input controller, and
// the toolkit's exception handler ends the input before showing what was
// raised. Both are put back on every path when the session ends.
class TSessionSaisie {
public:
    TSessionSaisie(QLineEdit& edition, TChampsSaisie& champs) : FEdition(&edition) {
        SetControleDynamiqueSaisie(champs.Controleur());
        FPrecedent = DefinirGestionnaireExceptionIhm([this](std::exception_ptr exception) {
            FinSaisie() |= kSaisieErreur;
            if (FPrecedent)
                FPrecedent(exception);
            else
                qWarning("%s", qUtf8Printable(MessageDException(exception)));
        });
    }
    ~TSessionSaisie() {
        DefinirGestionnaireExceptionIhm(std::move(FPrecedent));
        SetControleDynamiqueSaisie(nullptr);
    }
    TSessionSaisie(const TSessionSaisie&) = delete;
    TSessionSaisie& operator=(const TSessionSaisie&) = delete;

    // Runs events until an end flag is set or the editor is gone; false when
    // it is gone. The loop looks at the flags each time it has run what was
    // pending, before it waits for more.
    bool Attendre() {
        if (FinSaisie() == 0 && FEdition) {
            QEventLoop boucle;
            const auto verifier = [&boucle, this] {
                if (FinSaisie() != 0 || !FEdition) boucle.exit();
            };
            const QMetaObject::Connection avantAttente =
                QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                 &boucle, verifier);
            const QMetaObject::Connection disparition =
                QObject::connect(FEdition.data(), &QObject::destroyed, &boucle, [&boucle] { boucle.exit(); });
            boucle.exec();
            QObject::disconnect(avantAttente);
            QObject::disconnect(disparition);
        }
        return !FEdition.isNull();
    }

private:
    QPointer<QLineEdit> FEdition;
    TGestionnaireExceptionIhm FPrecedent;
};

bool SaisieRefusee(const QRect& rectangle) { return ControleDynamiqueSaisie() || rectangle.isEmpty(); }

// Shows the editor over the rectangle and gives it the focus when it can
// take it, its text selected with auto-selection.
void PlacerEditeur(QLineEdit& editeur, const QRect& rectangle, bool autoSelection) {
    editeur.setGeometry(rectangle);
    editeur.show();
    editeur.raise();
    if (editeur.isEnabled() && editeur.isVisible()) editeur.setFocus(Qt::OtherFocusReason);
    if (autoSelection) editeur.selectAll();
}

// The application's error display, or the program-wide box without one.
void AfficherErreurSaisie(const QString& message) {
    const QString titre = Saisies_RS_SaisieIncorrecte.Texte();
    if (TApplicationOrvo* application = TInstanceApplicationOrvo::Instance())
        application->AfficherErreur(titre, message);
    else
        AfficherMessage(message, titre, BM_Information, kBoutonFermer);
}

}  // namespace

bool SaisirChaine(QWidget& parent, const QRect& rectangle, int longueurMax, bool autoSelection, bool requis,
                  const TToucheSaisieProc& rappel, bool verifierRequisEnSortie, TypeToucheDeValidation& touche,
                  QString& texte) {
    if (SaisieRefusee(rectangle)) return false;
    const TEditeurTemporaire<TChampsSaisieSimple> editeur(parent);
    FinSaisie() = 0;
    TSessionSaisie session(*editeur, *editeur);
    editeur->setFont(parent.font());
    if (longueurMax > 0) editeur->setMaxLength(longueurMax);
    editeur->setText(texte);
    editeur->setCursorPosition(0);
    editeur->SetRequis(requis);
    editeur->SetRappelTouche(rappel);
    PlacerEditeur(*editeur, rectangle, autoSelection);

    if (!session.Attendre()) return false;
    editeur.Retirer();
    touche = editeur->ToucheValidation();
    quint8& drapeaux = FinSaisie();
    if (verifierRequisEnSortie && (drapeaux & kSaisieQuittee) != 0 && editeur->RequisEtVide())
        drapeaux = kSaisieAnnulee;
    if (!EstSaisieValidee(drapeaux)) return false;
    texte = editeur->text();
    return true;
}

bool SaisirEntierEtendu(QWidget& parent, const QRect& rectangle, bool signe, qint32 min, qint32 max,
                        bool autoSelection, bool requis, const TToucheSaisieProc& rappel,
                        TypeToucheDeValidation& touche, qint32& valeur, bool& vide, bool videAutorise,
                        bool texteParDefaut, const QString& messageErreur) {
    if (SaisieRefusee(rectangle)) return false;
    const TEditeurTemporaire<TChampsSaisieEntier> editeur(parent);
    FinSaisie() = 0;
    TSessionSaisie session(*editeur, *editeur);
    editeur->SetVideAutorise(videAutorise);
    editeur->SetLimites(signe, min, max);
    if (texteParDefaut)
        editeur->AfficherTexteParDefaut();
    else
        editeur->SetValeur(valeur);
    editeur->setFont(parent.font());
    editeur->SetRequis(requis);
    editeur->SetRappelTouche(rappel);
    PlacerEditeur(*editeur, rectangle, autoSelection);

    for (;;) {
        if (!session.Attendre()) return false;
        quint8& drapeaux = FinSaisie();
        if (!EstSaisieValidee(drapeaux)) break;
        if (editeur->EstTexteParDefaut()) {
            drapeaux = kSaisieAnnulee;  // nothing was typed
            break;
        }
        if (editeur->DansLimites()) break;
        AfficherErreurSaisie(messageErreur.isEmpty()
                                 ? Format(Saisies_RS_NombreHorsLimites_DD.Texte(), {min, max})
                                 : messageErreur);
        if (!editeur.Present()) return false;
        if (!editeur->hasFocus()) {
            FinSaisie() = kSaisieAnnulee;
            break;
        }
        // The user corrects the number.
        FinSaisie() = 0;
        editeur->selectAll();
    }
    touche = editeur->ToucheValidation();
    quint8& drapeaux = FinSaisie();
    if ((drapeaux & kSaisieQuittee) != 0 && editeur->RequisEtVide()) drapeaux = kSaisieAnnulee;
    if (!EstSaisieValidee(drapeaux)) return false;
    valeur = editeur->Valeur();
    vide = editeur->EstVide();
    return true;
}

bool SaisirEntier(QWidget& parent, const QRect& rectangle, bool signe, qint32 min, qint32 max, bool autoSelection,
                  bool requis, const TToucheSaisieProc& rappel, TypeToucheDeValidation& touche, qint32& valeur,
                  bool texteParDefaut, const QString& messageErreur) {
    bool vide = false;
    return SaisirEntierEtendu(parent, rectangle, signe, min, max, autoSelection, requis, rappel, touche, valeur, vide,
                              false, texteParDefaut, messageErreur);
}
