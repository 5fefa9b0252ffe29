#pragma once
// The HTML event journal: a file that starts with the viewer page
// (PageJournal.h) and holds one line per event (LigneJournal.h), which a
// browser shows as a table. The file stays open between events, in append
// mode; each event costs one look at the open file and one write, which
// reaches the system at once. Past its maximum size the journal rolls
// over: its content goes to a backup beside it, written whole before the
// journal is emptied, so that neither a crash nor a full disk loses events.
// No operation reports a failure: the journal must never stop the program.

#include "Cadre/Formateurs/FormateurTexte.h"
#include "Cadre/Journaux/Categorie.h"
#include "Cadre/Journaux/LigneJournal.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Horloge.h"
#include "Objets/Services/JournauxEvenements.h"

#include <QHash>

class TFluxJournal;

class TJournalEvenementsHTML : public TObjetInterfacable, public virtual IJournalEvenementsFichier {
    ORVO_CLASSE(TJournalEvenementsHTML, TObjetInterfacable)

public:
    static constexpr qint64 kTailleMaxDefaut = 1000000;
    static constexpr qint32 kNombreMaxSauvegardesDefaut = 10;

    // The file is dossier/nomFichier.log; nothing is written before the
    // first event. The clock dates the events and the backups.
    TJournalEvenementsHTML(const QString& dossier, const QString& nomFichier,
                           const IHorloge& horloge = HorlogeSysteme());

    // Nothing when the category is not declared or its level is below the
    // event's; the internal category "Interne" is always written.
    void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                          const QString& detail, quint32 niveau) override;
    void DeclarerCategorie(const QString& identifiant, const QString& nom, const QString& description, bool obligatoire,
                           quint32 niveauActivationMax, quint32 niveauActivation) override;
    // Copies the journal into the temporary folder as nomFichier.html and
    // opens the copy with the desktop's handler (nothing without a display).
    void Afficher() override;
    void SetNiveauActivation(const QString& categorie, quint32 niveau) override;
    QString GetNomFichier() override;
    TStream* GetFlux() override;
    qint32 GetNombreMaxSauvegardes() override { return FNombreMaxSauvegardes; }
    void SetNombreMaxSauvegardes(qint32 nombre) override { FNombreMaxSauvegardes = nombre; }

    // The copy that Afficher opens.
    QString NomFichierAffichage() const;
    // The temporary folder of that copy (the user's by default).
    void SetDossierTemporaire(const QString& dossier) { FDossierTemporaire = dossier; }
    qint64 TailleMax() const { return FTailleMax; }
    // The size past which the journal rolls over (1,000,000 bytes by default).
    void SetTailleMax(qint64 taille) { FTailleMax = taille; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    // The folder and the file with its viewer page, made when missing;
    // answers the file's size.
    qint64 PreparerFichier();
    void Ouvrir();
    void Ecrire(const TChampsEvenementJournal& champs);
    // False, the journal left as it is, when the backup cannot be written.
    bool Basculer(const TChampsEvenementJournal& evenement);
    // Deletes the oldest backup when there are more than the maximum.
    void ElaguerSauvegardes();

    // Backups of one millisecond beyond this many: the journal grows on.
    static constexpr qint32 kRangsSauvegardeMax = 1000;

    QString FDossier;
    QString FNomFichier;
    QString FExtension = QStringLiteral(".log");
    QString FPrefixeSauvegarde = QStringLiteral("Backup");
    QString FDossierTemporaire;
    qint64 FTailleMax = kTailleMaxDefaut;
    qint32 FNombreMaxSauvegardes = kNombreMaxSauvegardesDefaut;
    QHash<QString, TCategorie> FCategories;
    QString FPid;  // of the writing process
    QDate FJourTexte;
    QString FDateTexte;  // of FJourTexte
    const IHorloge& FHorloge;
    Possede<TFormateurTexte> FFichier;
    TFluxJournal* FFlux = nullptr;  // FFichier's stream
};

// The internal category's identifier and name.
inline constexpr char16_t kCategorieInterne[] = u"Interne";
