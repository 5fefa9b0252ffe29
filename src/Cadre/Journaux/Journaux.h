#pragma once
// The two event journals of the application, as one service: the HTML
// journal first, then the system journal. Events go to each created journal
// whose kind is active; declarations go to every created journal.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Horloge.h"
#include "Objets/Services/JournauxEvenements.h"

class TJournaux : public TObjetInterfacable, public virtual IJournauxEvenements {
    ORVO_CLASSE(TJournaux, TObjetInterfacable)

public:
    // The kinds of journal held: HTML and the machine's.
    static constexpr int kGenres = 2;
    // The HTML journal lives under the application's data folder, the
    // program folder by default. Both kinds active, no journal created yet.
    explicit TJournaux(const QString& dossierDonnees = QString(), const IHorloge& horloge = HorlogeSysteme());

    void CreerJournaux() override;
    // An empty value takes the default: the data folder, "JournalEvenements",
    // "Journal". A created journal replaces the one before.
    void CreerJournalHTML(const QString& dossier = {}, const QString& sousDossier = {}, const QString& nomFichier = {});
    void CreerJournalWindows();

    void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                          const QString& detail, quint32 niveau) override;
    void DeclarerCategorie(const QString& identifiant, const QString& nom, const QString& description, bool obligatoire,
                           quint32 niveauActivationMax, quint32 niveauActivation) override;
    void SetNiveauActivation(const QString& categorie, quint32 niveau) override;
    void SetJournalActif(TypeGenreJournalEvenement genre, bool actif) override;
    Ref<IJournalEvenements> GetJournal(TypeGenreJournalEvenement genre) override;
    QString GetNomFichier(TypeGenreJournalEvenement genre) override;
    TStream* GetFlux(TypeGenreJournalEvenement genre) override;
    void Afficher(TypeGenreJournalEvenement genre) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QString FDossierDonnees;
    const IHorloge& FHorloge;
    Ref<IJournalEvenements> FJournaux[kGenres];
    bool FActifs[kGenres] = {true, true};
};
