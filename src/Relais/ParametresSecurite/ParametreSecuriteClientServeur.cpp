/*
 * Keeps the relay's security parameters text and two modes in one element of the settings file,
 * and pushes them to a borrowed black-list and presence limiter. A text is decoded completely
 * before anything changes. Appliquer then stores the text when asked, rebuilds the black-list's
 * address lists and applies the level. The mode setters clear the black-list, apply the level
 * again and rewrite the element. The constructor reads the stored element, LierSecurite binds the
 * targets, and ChargerEtAppliquer applies the stored text; until then the level and flags keep
 * their defaults.
 */
#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"

#include "Relais/ParametresSecurite/TexteParametresSecurite.h"

#include "Cadre/ParametresXML/XMLUtils.h"
#include "Objets/Services/JournauxEvenements.h"

#include <QDomDocument>

#include <chrono>

namespace {

const QString kElementSecurite = QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR");
const QString kTousParametres = QStringLiteral("TOUSPARAMETRES");
const QString kModePasDeBlackListage = QStringLiteral("MODEPASDEBLACKLISTAGE");
const QString kModeMachine = QStringLiteral("MODEMACHINE");

// "true" in any case; none for an empty element, which keeps the value.
std::optional<bool> Booleen(const QDomElement& element) {
    const QString texte = element.text();
    if (texte.isEmpty()) return std::nullopt;
    // Any other text counts as false, so "1" turns the mode off.
    return texte.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Per-event weights declared to the black-list at levels 2 to 4; each array is indexed by the
// level minus 2.
struct TEvenementNiveau {
    const char16_t* Nom;
    bool Machine;
    bool Ip;
    quint32 Malus[3];  // levels 2, 3, 4
    quint32 Bonus[3];
};
// At level 4, for example, a Connexion carries a malus of 2 and an Authentification a bonus of 2;
// at levels 2 and 3 both are 1.
constexpr TEvenementNiveau kEvenementsNiveau[] = {
    {u"Connexion", false, true, {1, 1, 2}, {0, 0, 0}},
    {u"IdentificationMachine", true, false, {1, 1, 2}, {0, 0, 0}},
    {u"Identification", true, true, {100, 100, 100}, {0, 0, 0}},
    {u"Authentification", true, true, {100, 100, 100}, {1, 1, 2}},
    {u"EchangeDonnées", true, true, {500, 500, 500}, {0, 0, 0}},
};

}  // namespace

// Does nothing when no journal service can be obtained.
void JournaliserSecurite(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(BlackListageClientServeur_RS_CategorieSecurite.Texte(),
                                   I_JournalEvenements_RS_PrioriteErreur.Texte(), information, detail, 1);
}

TParametreSecuriteClientServeur::TParametreSecuriteClientServeur(Ref<IPersistanceParametresApplicatif> persistance,
                                                                 IFabriqueMinuteurs& minuteurs)
    : TObjetInterfacable(true),
      FPersistance(std::move(persistance)),
      FMinuteurs(minuteurs),
      FDossierJournal(QStringLiteral("journaux")),
      FSousDossierJournal(QStringLiteral("connexions_razide")) {
    // Built from the fields' initial values (level 3, prohibition on, filtering off), so a valid
    // text is in force before anything is read.
    FParametres = TexteParametresSecurite::ProduireTexteParDefaut(FNiveauSecurite, FGererParInterdiction,
                                                                   FFiltrageDesApplications);
    // In this code, only ActualiserTimerRapport starts or stops this timer.
    FTimerRapport = FMinuteurs.CreerMinuteur([this] { EcrireRapport(); });
    // Reading applies nothing; a stored text that cannot be applied is not taken.
    Ref<IResultat> erreur;
    // LireXML also sets both modes. The stored text is only checked here, not applied. A text
    // without the header still decodes and is kept.
    if (const std::optional<QString> stocke = LireXML())
        if (TexteParametresSecurite::Decoder(*stocke, erreur)) FParametres = *stocke;
}

TParametreSecuriteClientServeur::~TParametreSecuriteClientServeur() = default;

bool TParametreSecuriteClientServeur::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IAdminParametresSecuriteClientServeur, IFournisseurLogStatistiques>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

// Either pointer may be null; each level method returns at once when its target is missing.
void TParametreSecuriteClientServeur::LierSecurite(TClassBlackListageClientServeur* blackListage,
                                                   TClassLimitationDemandeDePresence* limitation) {
    FBlackListage = blackListage;
    FLimitation = limitation;
    AppliquerNiveauBlackListage();
    AppliquerNiveauLimitation();
}

Ref<IResultat> TParametreSecuriteClientServeur::ChargerEtAppliquer() {
    // The administrator's text is applied, never written back: it stays in
    // the file as he wrote it, even when it cannot be applied.
    const std::optional<QString> stocke = LireXML();
    // Without a stored element, the text in force is applied and written, which creates the
    // element. With one, the text is applied but not written.
    const Ref<IResultat> erreur = Appliquer(stocke.value_or(FParametres), !stocke);
    if (!erreur) return nullptr;
    JournaliserSecurite(TexteParametresSecurite_RS_TexteStockeRefuse.Texte(), erreur->GetMessage());
    // The text in force (the defaults) is applied all the same.
    Appliquer(FParametres, false);
    return erreur;
}

void TParametreSecuriteClientServeur::SetDossiersJournal(const QString& dossier, const QString& sousDossier) {
    FDossierJournal = dossier;
    FSousDossierJournal = sousDossier;
}

// ---- the parameters

Ref<IResultat> TParametreSecuriteClientServeur::SetParametres(const QString& texte) { return Appliquer(texte, true); }

// Both checks run before any field changes, so a refused text leaves the object, the file and the
// black-list as they were. The address lists are cleared before the new elements are added, so
// ranges from an earlier text do not remain.
Ref<IResultat> TParametreSecuriteClientServeur::Appliquer(const QString& texte, bool enregistrer) {
    // A text the settings file cannot carry would make it unreadable at the
    // next start, and every setting would be lost with it.
    if (!EstTexteXML(texte))
        return CreerRef<TErreur>(ParametreSecuriteClientServeur_RS_TexteNonEnregistrable.Texte());
    Ref<IResultat> erreur;
    const std::optional<TypeParametresSecurite> parametres = TexteParametresSecurite::Decoder(texte, erreur);
    if (!parametres) return erreur;
    FParametres = texte;
    if (enregistrer) EcrireXML();
    if (FBlackListage) FBlackListage->EffacerIP();
    // A text without the header is stored and clears the address lists, but the level and flags
    // stay unchanged.
    if (parametres->Reconnu) {
        // Only the values the text gives replace the current ones: a text with just
        // NiveauSecurite:2 keeps both flags as they were.
        if (parametres->Niveau) FNiveauSecurite = *parametres->Niveau;
        if (parametres->GererParInterdiction) FGererParInterdiction = *parametres->GererParInterdiction;
        if (parametres->FiltrageDesApplications) FFiltrageDesApplications = *parametres->FiltrageDesApplications;
        if (FBlackListage)
            for (const TypeParametresSecurite::TypeElementIP& element : parametres->ElementsIP) {
                if (element.EstInterdiction())
                    FBlackListage->InterdictionApplication(element.Liste, element.Genre);
                else
                    FBlackListage->AutorisationPlageIP(element.Debut, element.Fin, element.Liste);
            }
        AppliquerNiveauBlackListage();
        AppliquerNiveauLimitation();
    }
    // The level may have changed: level 4 runs the timer at 10 minutes, levels 2 and 3 at 30, and
    // level 1 stops it.
    ActualiserTimerRapport();
    return nullptr;
}

void TParametreSecuriteClientServeur::SetModePasDeBlackListage(bool valeur) {
    FModePasDeBlackListage = valeur;
    ModeChange();
}

void TParametreSecuriteClientServeur::SetModeMachine(bool valeur) {
    FModeMachine = valeur;
    ModeChange();
}

// The element is rewritten with the current text even when no black-list is bound.
void TParametreSecuriteClientServeur::ModeChange() {
    if (FBlackListage) {
        FBlackListage->EffacerBlacklist();
        AppliquerNiveauBlackListage();
    }
    EcrireXML();
}

// The four flags are always passed on, and levels 1 to 4 set delays and limits. The address slot
// is then adjusted from the machine slot, which can override values set for it above.
void TParametreSecuriteClientServeur::AppliquerNiveauBlackListage() {
    if (!FBlackListage) return;
    using namespace std::chrono_literals;
    using T = TClassBlackListageClientServeur;
    T& b = *FBlackListage;
    b.SetBLackListageUniquementParIP(!FModeMachine);
    b.SetModePasDeBlacklistage(FModePasDeBlackListage);
    b.SetGererParInterdiction(FGererParInterdiction);
    b.SetFiltrageDesApplications(FFiltrageDesApplications);
    const qint32 niveau = FNiveauSecurite;
    if (niveau == 1) {
        b.SetDesactiverLaBlackListe(true);
        b.SetDelaiDePermanenceDansLaBlackListe(59min);
    } else if (niveau >= 2 && niveau <= 4) {
        const bool strict = niveau == 4;
        b.SetDesactiverLaBlackListe(false);
        // Levels 2 and 3 share every delay; level 4 lengthens them and lowers the record limit
        // from 1000 to 500.
        b.SetDelaiSortieBlackList(T::SlotAdresse, strict ? T::TDelai(10min) : T::TDelai(1min + 59s));
        b.SetDelaiSortieBlackList(T::SlotMachine, strict ? T::TDelai(5min) : T::TDelai(59s));
        b.SetDelaiDePermanenceDansLaBlackListe(strict ? 11min : 31min);
        b.SetLimiteNombreEnregistrementBlackList(strict ? 500 : 1000);
        // The machine limit is 500 at level 2 and 300 at levels 3 and 4; the exit value is 300 at
        // level 2 and 200 above it.
        b.SetLimiteBlackListage(T::SlotMachine, niveau == 2 ? 500 : 300);
        const quint32 sortie = niveau == 2 ? 300 : 200;
        b.SetValeurSortieBlacklistage(T::SlotAdresse, sortie);
        b.SetValeurSortieBlacklistage(T::SlotMachine, sortie);
        for (const TEvenementNiveau& e : kEvenementsNiveau)
            b.DeclarerEvenement(QString::fromUtf16(e.Nom), e.Machine, e.Ip, e.Malus[niveau - 2], e.Bonus[niveau - 2]);
    }
    if (!FModeMachine) {
        // When black-listing goes by address only, the address slot copies the machine slot's
        // limit, delay and exit value. At level 4 its delay is therefore 5 minutes, not the 10 set
        // above.
        b.SetLimiteBlackListage(T::SlotAdresse, b.GetLimiteBlackListage(T::SlotMachine));
        b.SetDelaiSortieBlackList(T::SlotAdresse, b.GetDelaiSortieBlackList(T::SlotMachine));
        b.SetValeurSortieBlacklistage(T::SlotAdresse, b.GetValeurSortieBlacklistage(T::SlotMachine));
    } else {
        // In machine mode, the address slot's limit is a hundred times the machine's: 30000
        // against 300 at level 3.
        b.SetLimiteBlackListage(T::SlotAdresse, b.GetLimiteBlackListage(T::SlotMachine) * 100);
    }
    // Each slot's limit is then multiplied by 1000: at level 3 in machine mode, 300 becomes 300000
    // and 30000 becomes 30000000.
    if (FModePasDeBlackListage)
        for (T::TypeSlot slot : {T::SlotAdresse, T::SlotMachine})
            b.SetLimiteBlackListage(slot, b.GetLimiteBlackListage(slot) * 1000);
}

void TParametreSecuriteClientServeur::AppliquerNiveauLimitation() {
    if (!FLimitation) return;
    struct TLimite {
        quint32 ParSeconde;
        quint32 Pause;
    };
    // For each level from 1 to 4: the maximum presence signals per second and the limitation delay
    // in seconds. Level 4, for example, allows 50 per second with a 30-second delay.
    constexpr TLimite kLimites[] = {{1000, 0}, {200, 5}, {100, 20}, {50, 30}};
    // Guards the array index; a level outside 1 to 4 leaves the limiter unchanged.
    if (FNiveauSecurite < 1 || FNiveauSecurite > 4) return;
    const TLimite& limite = kLimites[FNiveauSecurite - 1];
    FLimitation->SetNombreSignalerPresenceParSecondeMaximum(limite.ParSeconde);
    FLimitation->SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(limite.Pause);
}

void TParametreSecuriteClientServeur::ActualiserTimerRapport() {
    if (!RapportActif()) {
        FTimerRapport->Arreter();
        return;
    }
    FTimerRapport->Demarrer(IntervalleRapport());
}

// ---- the settings file

std::optional<QString> TParametreSecuriteClientServeur::LireXML() {
    // A missing persistence, root or element yields nothing and leaves the modes unchanged.
    if (!FPersistance) return std::nullopt;
    const QDomElement racine = FPersistance->GetRacine();
    if (racine.isNull()) return std::nullopt;
    const QDomElement element = racine.firstChildElement(kElementSecurite);
    if (element.isNull()) return std::nullopt;
    const QDomElement tous = element.firstChildElement(kTousParametres);
    // A missing TOUSPARAMETRES yields nothing, but an empty one yields an empty text.
    const std::optional<QString> texte = tous.isNull() ? std::nullopt : std::optional(tous.text());
    const QDomElement pasDeBlackListage = element.firstChildElement(kModePasDeBlackListage);
    // A mode whose element is missing or empty keeps its current value.
    if (!pasDeBlackListage.isNull())
        if (const std::optional<bool> valeur = Booleen(pasDeBlackListage)) FModePasDeBlackListage = *valeur;
    // Read, not written back: the level is applied to the black-list when it is bound.
    const QDomElement machine = element.firstChildElement(kModeMachine);
    if (!machine.isNull())
        if (const std::optional<bool> valeur = Booleen(machine)) FModeMachine = *valeur;
    return texte;
}

void TParametreSecuriteClientServeur::EcrireXML() {
    if (!FPersistance) return;
    QDomElement racine = FPersistance->GetRacine();
    if (!racine.isNull()) {
        // The loop asks again for the first matching element after each removal, so every older
        // copy goes and only the new one remains.
        for (QDomElement ancien = racine.firstChildElement(kElementSecurite); !ancien.isNull();
             ancien = racine.firstChildElement(kElementSecurite))
            racine.removeChild(ancien);
        QDomDocument document = racine.ownerDocument();
        QDomElement element = document.createElement(kElementSecurite);
        const auto enfant = [&](const QString& nom, const QString& texte) {
            QDomElement e = document.createElement(nom);
            // An empty text leaves the child without a text node, which LireXML reads back as an
            // empty string.
            if (!texte.isEmpty()) e.appendChild(document.createTextNode(texte));
            element.appendChild(e);
        };
        enfant(kTousParametres, FParametres);
        enfant(kModePasDeBlackListage, FModePasDeBlackListage ? QStringLiteral("true") : QStringLiteral("false"));
        enfant(kModeMachine, FModeMachine ? QStringLiteral("true") : QStringLiteral("false"));
        racine.appendChild(element);
    }
    FPersistance->Sauver();
}
