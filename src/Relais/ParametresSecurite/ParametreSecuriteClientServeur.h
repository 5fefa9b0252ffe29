#pragma once
// The relay's security parameters: a level from 1 to 4, the management mode,
// the application filtering and the address lists, all in one parameters
// text (TexteParametresSecurite.h), plus two modes kept beside it. They are
// applied to the server's black-listing and presence limiter, kept in the
// settings file under "PARAMETRESSECURITECLIENTSERVEUR", and at levels 2 to 4
// a security report is appended every 30 minutes (10 at level 4) to the
// day's connection log, "journaux/connexions_razide/yyyy-MM-dd.log" in the
// program's folder.
//
// A new text is decoded whole first: only a valid one is applied and
// stored; an invalid one, or one holding a character the settings file
// cannot carry, leaves everything as it was and is answered with the error.
// Starting and stopping never rewrite the stored text. A report that cannot be written is journalled once (until a
// report is written again); nothing escapes the timer.
//
// Main thread only.

#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Communication/ControleAcces/LimitationDemandeDePresence.h"
#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/Minuteurs.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <memory>
#include <optional>

ORVO_CHAINE_RESSOURCE(ParametreSecuriteClientServeur, RapportNonEcrit, u"Rapport de sécurité non écrit")
ORVO_CHAINE_RESSOURCE(ParametreSecuriteClientServeur, TexteNonEnregistrable,
                      u"Paramètres de sécurité refusés : ils contiennent un caractère que le fichier de paramètres "
                      u"ne peut pas enregistrer (caractère de contrôle, U+FFFE ou U+FFFF)")

// An anomaly of the security parameters, in the journals under "Sécurité".
void JournaliserSecurite(const QString& information, const QString& detail);

struct IAdminParametresSecuriteClientServeur : virtual IInterface {
    ORVO_GUID("{099109C2-DB67-4269-B8E5-31B2164AEE5B}")
    virtual QString GetParametres() = 0;
    // "IPPosteConnecte?" + the black-list's text + "?PosteConnecteIdentifie??DateHeureSaturation?" +
    // the limiter's saturations + "?".
    virtual QString GetRapport() = 0;
    // Nil when the text was applied and stored; otherwise the error, and
    // nothing changed.
    virtual Ref<IResultat> SetParametres(const QString& texte) = 0;
    virtual bool GetModePasDeBlackListage() = 0;
    // The black-list emptied, the level applied to it again, the element written.
    virtual void SetModePasDeBlackListage(bool valeur) = 0;
    virtual bool GetModeMachine() = 0;
    virtual void SetModeMachine(bool valeur) = 0;
};

inline Ref<IAdminParametresSecuriteClientServeur> GetAdminParametresSecuriteClientServeur() {
    return GetService<IAdminParametresSecuriteClientServeur>();
}

struct IFournisseurLogStatistiques : virtual IInterface {
    ORVO_GUID("{76411F22-03DC-4CE1-8D39-2141019E10C4}")
    // The previous day's connection log.
    virtual QString CheminLogVeille() = 0;
    virtual QString NomLog() = 0;
};

class TParametreSecuriteClientServeur : public TObjetInterfacable,
                                        public virtual IAdminParametresSecuriteClientServeur,
                                        public virtual IFournisseurLogStatistiques {
    ORVO_CLASSE(TParametreSecuriteClientServeur, TObjetInterfacable)

public:
    static constexpr qint64 kIntervalleRapport = 1800000;
    static constexpr qint64 kIntervalleRapportNiveau4 = 600000;

    // Freed at zero references. The defaults, then the stored element read
    // (LireXML). The timers' factory (and its clock, which dates the
    // reports) is borrowed and outlives the object.
    explicit TParametreSecuriteClientServeur(Ref<IPersistanceParametresApplicatif> persistance,
                                             IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
    ~TParametreSecuriteClientServeur() override;

    // Both borrowed: the server's, which outlive this object. The level is
    // applied to both.
    void LierSecurite(TClassBlackListageClientServeur* blackListage, TClassLimitationDemandeDePresence* limitation);
    // The stored element read again, then its text applied without being
    // written back (an invalid stored text is journalled, the defaults apply
    // and the file keeps the text); without a stored element, the defaults
    // are applied and stored.
    Ref<IResultat> ChargerEtAppliquer();
    // Relative to the program's folder: "journaux" and "connexions_razide".
    void SetDossiersJournal(const QString& dossier, const QString& sousDossier);
    void ActualiserTimerRapport();
    // Appends one report to the day's log; false (journalled once) when it
    // cannot.
    bool EcrireRapport();
    // The day's connection log.
    QString CheminFichierJournal(const QDate& jour) const;

    qint32 NiveauSecurite() const { return FNiveauSecurite; }
    bool GererParInterdiction() const { return FGererParInterdiction; }
    bool FiltrageDesApplications() const { return FFiltrageDesApplications; }
    bool RapportActif() const { return FNiveauSecurite >= 2 && FNiveauSecurite <= 4; }
    qint64 IntervalleRapport() const {
        return FNiveauSecurite == 4 ? kIntervalleRapportNiveau4 : kIntervalleRapport;
    }
    const IMinuteur& TimerRapport() const { return *FTimerRapport; }

    // ---- IAdminParametresSecuriteClientServeur
    QString GetParametres() override { return FParametres; }
    QString GetRapport() override;
    Ref<IResultat> SetParametres(const QString& texte) override;
    bool GetModePasDeBlackListage() override { return FModePasDeBlackListage; }
    void SetModePasDeBlackListage(bool valeur) override;
    bool GetModeMachine() override { return FModeMachine; }
    void SetModeMachine(bool valeur) override;
    // ---- IFournisseurLogStatistiques
    QString CheminLogVeille() override;
    QString NomLog() override { return QStringLiteral("ConnexionsTCP"); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    // The modes read; the stored text handed back, not applied. Nothing is written.
    std::optional<QString> LireXML();
    // SetParametres, storing the text only when asked.
    Ref<IResultat> Appliquer(const QString& texte, bool enregistrer);
    void EcrireXML();
    void AppliquerNiveauBlackListage();
    void AppliquerNiveauLimitation();
    void ModeChange();

    Ref<IPersistanceParametresApplicatif> FPersistance;
    IFabriqueMinuteurs& FMinuteurs;
    TClassBlackListageClientServeur* FBlackListage = nullptr;       // borrowed
    TClassLimitationDemandeDePresence* FLimitation = nullptr;  // borrowed
    QString FParametres;
    QString FDossierJournal;
    QString FSousDossierJournal;
    bool FModePasDeBlackListage = false;
    bool FModeMachine = false;
    std::unique_ptr<IMinuteur> FTimerRapport;
    bool FGererParInterdiction = true;
    bool FFiltrageDesApplications = false;
    qint32 FNiveauSecurite = 3;
    bool FErreurRapportJournalisee = false;
};
