#pragma once
// The automatic update's window and the update's questions through it
// (IInterfaceMiseAJour). The offer takes two clicks of the user: "Télécharger
// la mise à jour" runs the download inside the window, its gauge fed by
// queued calls; once the installer is there the button reads "Installer la
// mise à jour", and that click alone answers yes. Until then the window can
// be closed ("Fermer", its band's cross), which cancels a download under
// way. The up-to-date notice is the same window in a smaller mode.

#include "Ihm/Formes/SkinFormArrondie.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/InterfaceMiseAJour.h"

#include <QPointer>

#include <exception>

class QLabel;
class THvbsSkinButton;
class THvbsSkinGauge;
class THvSkinCheckBox;

// Telecharge: the installer is there, the installation may be asked.
// Echec: the download was refused (what the update journalled).
enum class TModeMAJAuto { Offre, AJour, Telechargement, Telecharge, Echec };

class TFicheSkinMAJAuto : public THvSkinFormArrondie {
public:
    static constexpr int kLargeurClient = 520;
    static constexpr int kHauteurClient = 195;
    static constexpr int kReponseInstaller = 6;
    static constexpr int kReponseFermer = 2;

    explicit TFicheSkinMAJAuto(QWidget* parent = nullptr);

    TModeMAJAuto Mode() const { return FMode; }
    // The offer; its first click runs that download (borrowed, outlives
    // the window's modal wait).
    void AfficherOffre(const QString& texteVersion, const QString& date, const QString& urlDetail,
                       ITelechargementMaj* telechargement = nullptr);
    void AfficherAJour(const QString& texte);
    // The download's steps as the window shows them.
    void PasserEnTelechargement();
    // The download's progress (0 when the total is unknown).
    void Progresser(qint64 recus, qint64 total);
    void TelechargementTermine();
    void TelechargementRefuse();
    // The download failed: the window says so and closes.
    void EchecTelechargement();
    // Shown modally; the answer of the button that closed it (2 when closed
    // otherwise): 6 only from "Installer la mise à jour".
    int ExecuterModal();
    // What the download raised, other than its cancellation; null when nothing.
    std::exception_ptr ErreurTelechargement() const { return FErreur; }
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
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ClicInstaller();
    void LancerTelechargement();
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
    ITelechargementMaj* FTelechargement = nullptr;  // borrowed
    std::exception_ptr FErreur;
    int FResultat = kReponseFermer;
};

// The update's questions through that window, on the skin manager's skin
// data 1; registered as IInterfaceMiseAJour by the window program.
class TInterfaceMiseAJourFenetre : public TObjetInterfacable, public virtual IInterfaceMiseAJour {
    ORVO_CLASSE(TInterfaceMiseAJourFenetre, TObjetInterfacable)

public:
    TInterfaceMiseAJourFenetre() : TObjetInterfacable(true) {}
    ~TInterfaceMiseAJourFenetre() override;

    void AfficherMessage(const QString& texte) override;
    bool ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion,
                           ITelechargementMaj& telechargement) override;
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
