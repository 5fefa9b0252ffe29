#pragma once
// The automatic update's window and the update's questions through it
// (IInterfaceMiseAJour). Three modes: the offer of a newer version
// ("Télécharger la mise à jour" answers yes), the up-to-date notice, and
// the download, in which the window stays on screen with its gauge while
// the update fetches the installer: its buttons are disabled and it refuses
// to close until the update is over, so nothing re-enters or frees it
// under the download. Progress reaches it as queued calls.

#include "Ihm/Formes/SkinFormArrondie.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/InterfaceMiseAJour.h"

#include <QPointer>

class QLabel;
class THvbsSkinButton;
class THvbsSkinGauge;
class THvSkinCheckBox;

enum class TModeMAJAuto { Offre, AJour, Telechargement };

class TFicheSkinMAJAuto : public THvSkinFormArrondie {
public:
    static constexpr int kLargeurClient = 520;
    static constexpr int kHauteurClient = 195;
    static constexpr int kReponseInstaller = 6;
    static constexpr int kReponseFermer = 2;

    explicit TFicheSkinMAJAuto(QWidget* parent = nullptr);

    TModeMAJAuto Mode() const { return FMode; }
    void AfficherOffre(const QString& texteVersion, const QString& date, const QString& urlDetail);
    void AfficherAJour(const QString& texte);
    void PasserEnTelechargement();
    // The download's progress (0 when the total is unknown); the end of the
    // download once every byte is there.
    void Progresser(qint64 recus, qint64 total);
    void EchecTelechargement();
    // Shown modally; the answer of the button that closed it (2 when closed
    // otherwise). The download button ends the wait with 6 and the window
    // stays, in download mode.
    int ExecuterModal();
    // Lets the window close again and closes it.
    void Terminer();

    QLabel* LabelVersionDisponible() const { return FVersion; }
    QLabel* LabelDateMaj() const { return FDate; }
    QLabel* LienHypertexte() const { return FLien; }
    QLabel* LabelIndicationMenuAssistance() const { return FAssistance; }
    QLabel* LbProgression() const { return FProgression; }
    THvbsSkinGauge* IEbsSkinGauge() const { return FJauge; }
    THvSkinCheckBox* CBAlerteMaj() const { return FAlerte; }
    THvbsSkinButton* BtnFermer() const { return FInstaller; }
    THvbsSkinButton* BtnAnnuler() const { return FAnnuler; }

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void FinModal(int resultat);

    TModeMAJAuto FMode = TModeMAJAuto::Offre;
    QLabel* FVersion;
    QLabel* FDate;
    QLabel* FLien;
    QLabel* FAssistance;
    QLabel* FProgression;
    THvbsSkinGauge* FJauge;
    THvSkinCheckBox* FAlerte;
    THvbsSkinButton* FInstaller;
    THvbsSkinButton* FAnnuler;
    QString FUrlDetail;
    int FResultat = kReponseFermer;
    bool FFermetureRefusee = false;
    std::function<void()> FFinAttente;
};

// The update's questions through that window, on the skin manager's skin
// data 1; registered as IInterfaceMiseAJour by the window program.
class TInterfaceMiseAJourFenetre : public TObjetInterfacable, public virtual IInterfaceMiseAJour {
    ORVO_CLASSE(TInterfaceMiseAJourFenetre, TObjetInterfacable)

public:
    TInterfaceMiseAJourFenetre() : TObjetInterfacable(true) {}
    ~TInterfaceMiseAJourFenetre() override;

    void AfficherMessage(const QString& texte) override;
    bool ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion) override;
    void AfficherAJour(const QString& texte) override;
    void Progression(qint64 recus, qint64 total) override;

    TFicheSkinMAJAuto* Fenetre() const { return FFenetre; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInterfaceMiseAJour>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TFicheSkinMAJAuto& FenetrePrete();
    void Liberer();

    QPointer<TFicheSkinMAJAuto> FFenetre;
};
