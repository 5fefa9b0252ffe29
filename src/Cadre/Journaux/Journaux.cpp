/*
 * Holds at most one journal per kind in FJournaux, indexed by TypeGenreJournalEvenement, with an
 * active flag per kind in FActifs. CreerJournaux builds the HTML journal, then the system one.
 * Until its creator runs, a slot stays empty and every call skips it. Events respect the active
 * flags, while declarations and levels reach every created journal, active or not. Kinds out of
 * range are turned away by GenreConnu before they index the arrays.
 */
#include "Cadre/Journaux/Journaux.h"

#include "Cadre/Journaux/JournalEvenementsHTML.h"
#include "Cadre/Journaux/JournalEvenementsSysteme.h"

#include "Objets/Outils/Chemins.h"
#include "Objets/Outils/RepertoireApplication.h"

namespace {
// A caller may pass any integer cast to the kind: compare its value, not the
// enumeration, whose range the compiler assumes holds.
bool GenreConnu(TypeGenreJournalEvenement genre) {
    const int valeur = int(genre);
    return valeur >= 0 && valeur < TJournaux::kGenres;
}
}  // namespace

// The clock is kept by reference and handed to each HTML journal, so it must stay alive as long as
// this object.
TJournaux::TJournaux(const QString& dossierDonnees, const IHorloge& horloge)
    : TObjetInterfacable(true),
      FDossierDonnees(dossierDonnees.isEmpty() ? RepertoireApplication() : dossierDonnees),
      FHorloge(horloge) {}

bool TJournaux::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IJournauxEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TJournaux::CreerJournaux() {
    CreerJournalHTML();
    CreerJournalWindows();
}

void TJournaux::CreerJournalHTML(const QString& dossier, const QString& sousDossier, const QString& nomFichier) {
    const QString base = dossier.isEmpty() ? FDossierDonnees : dossier;
    const QString sous = sousDossier.isEmpty() ? QStringLiteral("JournalEvenements") : sousDossier;
    const QString nom = nomFichier.isEmpty() ? QStringLiteral("Journal") : nomFichier;
    // With every argument empty and data folder D, the journal goes in D joined with
    // "JournalEvenements", file name "Journal". Assigning the slot releases the journal created
    // before.
    FJournaux[GJE_HTML] =
        Ref<IJournalEvenements>(Creer<TJournalEvenementsHTML>(TPath::Make(base, sous), nom, FHorloge));
}

void TJournaux::CreerJournalWindows() {
    // The system journal takes the default source name, TEventLogger::SourceProgramme().
    FJournaux[GJE_Windows] = Ref<IJournalEvenements>(Creer<TJournalEvenementsSysteme>());
}

void TJournaux::AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                                 const QString& detail, quint32 niveau) {
    // Going by index keeps the order HTML first, then system. An inactive or missing journal is
    // simply skipped.
    for (int genre = 0; genre < kGenres; ++genre)
        if (FJournaux[genre] && FActifs[genre])
            FJournaux[genre]->AjouterEvenement(categorie, priorite, information, detail, niveau);
}

void TJournaux::DeclarerCategorie(const QString& identifiant, const QString& nom, const QString& description,
                                  bool obligatoire, quint32 niveauActivationMax, quint32 niveauActivation) {
    // No active check here: a journal switched off still learns every category, so switching it
    // back on later finds them declared.
    for (const Ref<IJournalEvenements>& journal : FJournaux)
        if (journal)
            journal->DeclarerCategorie(identifiant, nom, description, obligatoire, niveauActivationMax,
                                       niveauActivation);
}

void TJournaux::SetNiveauActivation(const QString& categorie, quint32 niveau) {
    for (const Ref<IJournalEvenements>& journal : FJournaux)
        if (journal) journal->SetNiveauActivation(categorie, niveau);
}

void TJournaux::SetJournalActif(TypeGenreJournalEvenement genre, bool actif) {
    if (GenreConnu(genre)) FActifs[genre] = actif;
}

// An unknown kind gives an empty reference, so GetNomFichier, GetFlux and Afficher then return
// empty or null, or do nothing.
Ref<IJournalEvenements> TJournaux::GetJournal(TypeGenreJournalEvenement genre) {
    return GenreConnu(genre) ? FJournaux[genre] : Ref<IJournalEvenements>();
}

QString TJournaux::GetNomFichier(TypeGenreJournalEvenement genre) {
    // Only a journal that answers IJournalEvenementsFichier has a file. Any other journal gives an
    // empty name here and a null stream in GetFlux.
    const Ref<IJournalEvenementsFichier> fichier = Supports<IJournalEvenementsFichier>(GetJournal(genre));
    return fichier ? fichier->GetNomFichier() : QString();
}

TStream* TJournaux::GetFlux(TypeGenreJournalEvenement genre) {
    const Ref<IJournalEvenementsFichier> fichier = Supports<IJournalEvenementsFichier>(GetJournal(genre));
    return fichier ? fichier->GetFlux() : nullptr;
}

void TJournaux::Afficher(TypeGenreJournalEvenement genre) {
    if (const Ref<IJournalEvenements> journal = GetJournal(genre)) journal->Afficher();
}
