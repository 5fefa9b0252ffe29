/*
 * Binds a network table to a client-server record table, in two directions. Writing: Serialiser
 * fixes the section's article count, then EcrireContenu writes each article as a marker followed
 * by its network value. Reading: LireContenu reads that many articles and creates each one in the
 * table from a scratch record. As the table's persistence, Creer, Modifier and Supprimer carry out
 * the table's changes, record a command, tell the work session and note the ident for partial
 * sending. AppliquerCommandeArticle applies received changes. Per-article problems are chained
 * under a root error, and only stream failures raise.
 */
#include "Donnees/NetDonnees/NetXi.h"

#include "Donnees/Base/BaseXi.h"
#include "Donnees/Commandes/SessionDeTravail.h"
#include "Donnees/XiClientServeur/CleCardinal.h"
#include "Donnees/Tables/HookXi.h"
#include "Donnees/Tables/StatutXi.h"
#include "Donnees/NetDonnees/NetResultat.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"

namespace {
// Formats the resource text with the arguments into a new TErreur result.
Ref<IResultat> Erreur(const TChaineRessource& texte, std::initializer_list<TVarRec> arguments) {
    return CreerRef<TErreur>(Format(texte.Texte(), arguments));
}

// A scratch record of the table, given back in every case.
class TTampon {
public:
    // The buffer comes from the table and goes back in the destructor, so every return and every
    // exception in LireArticle and AppliquerCommandeArticle gives it back; copying is deleted so
    // it is given back only once.
    explicit TTampon(TXi_& table) : FTable(table), FDonnees(table.PrendreTampon()) {}
    ~TTampon() { FTable.RendreTampon(FDonnees); }
    TTampon(const TTampon&) = delete;
    TTampon& operator=(const TTampon&) = delete;
    void* Donnees() const { return FDonnees; }

private:
    TXi_& FTable;
    void* FDonnees;
};
}  // namespace

TNetXi::TNetXi(TObject* base, const TypeVersion& version, const QString& nom, TXiClientServeur_* table, TBaseXi* baseXi)
    : TCustomNetTable(base, version, nom), FTable(table), FBaseXi(baseXi) {
    // A base whose state holds ENB_Copie leaves the table's persistence unchanged.
    if (FTable && !ContientEtat(EtatBase(), ENB_Copie)) FTable->SetPersistance(Ref<IPersistanceXi>(this));
}

void TNetXi::Free() {
    // Resets only when the table still points at this object, so a persistence installed since is
    // kept.
    if (FTable && FTable->GetPersistance().get() == static_cast<IPersistanceXi*>(this)) FTable->SetPersistance(nullptr);
    TCustomNetTable::Free();
}

bool TNetXi::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IPersistanceXi>(this, iid, obj) || TCustomNetTable::ChercherInterface(iid, obj);
}

qint32 TNetXi::NombreArticles() { return FTable ? qint32(FTable->NombreArticles()) : 0; }

QString TNetXi::Libelle() { return FTable ? FTable->ClassName() : QString(); }

QString TNetXi::TexteArticleInexistant() {
    return Format(NetXi_RS_ArticleInexistant_SS.Texte(), {TCustomNetDonnee::Nom(), ClassName()});
}

QString TNetXi::TexteRefus() const {
    THookXi* hook = FTable ? FTable->HookRefusant() : nullptr;
    return hook ? hook->ToString() : QString();
}

// With the option on, an article whose TailleArticle bytes are all 0xFF counts as empty and
// LireArticle skips it; a size of 0 also counts as empty.
bool TNetXi::ArticleVide(TConteneurParametre& conteneur) {
    if (!OptionsTable().DetectionArticleVide) return false;
    const auto* octets = static_cast<const quint8*>(conteneur.AdresseValeur());
    const qint32 taille = TailleArticle();
    for (qint32 i = 0; i < taille; ++i)
        if (octets[i] != 0xFF) return false;
    return true;
}

// Raw mode resets the container and reads bytes straight into its value; otherwise a negative
// result from the serialiser means failure.
void TNetXi::LireArticleReseau(IFormatter* formatter, TConteneurParametre& conteneur) {
    try {
        if (OptionsTable().LectureBrute) {
            Serialiseur().ReinitialiserConteneur(conteneur, true);
            LireArticleBrut(formatter, conteneur.AdresseValeur());
        } else if (Serialiseur().LireValeur(conteneur, formatter, false) < 0) {
            throw EExceptionLectureFichier(Ref<IResultat>());
        }
    } catch (const EExceptionLectureFichier&) {
        throw;
    } catch (const Exception& e) {
        throw EExceptionLectureFichier(CreerRef<TErreur>(e.Message()));
    }
}

void TNetXi::EcrireArticleReseau(IFormatter* formatter, TConteneurParametre& conteneur) {
    try {
        if (OptionsTable().LectureBrute)
            EcrireArticleBrut(formatter, conteneur.AdresseValeur());
        else if (Serialiseur().EcrireValeur(conteneur, formatter, false) < 0)
            throw EExceptionEcritureFichier(Ref<IResultat>());
    } catch (const EExceptionEcritureFichier&) {
        throw;
    } catch (const Exception& e) {
        throw EExceptionEcritureFichier(CreerRef<TErreur>(e.Message()));
    }
}

// ---- writing

void TNetXi::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The count must equal what EcrireContenu writes, or it raises. Idents of deleted articles map
    // to number 0 and are not counted: for 3 changed idents with one deleted, the count is 2.
    if (GetEnvoiPartiel()) {
        qint32 nombre = 0;
        for (qint32 i = 0; i < FIdentsModifies.Count(); ++i)
            if (FTable && FTable->NumeroDepuisIdent(FIdentsModifies.GetItem(i)) != 0) ++nombre;
        FNombreArticlesSection = nombre;
    } else {
        FNombreArticlesSection = NombreArticles();
    }
    TCustomNetTable::Serialiser(formatter, format);
}

Ref<IResultat> TNetXi::EcrireArticle(IFormatter* formatter, quint32 numero) {
    // A missing article returns an error before any marker is written.
    if (!FTable->Existe(numero)) return Erreur(NetXi_RS_EcritureArticleInexistant, {});
    Ref<IResultat> resultat;
    try {
        // A conversion failure becomes this article's result instead of raising, so the remaining
        // articles are still written.
        ConvertirEnReseau(FTable->DonneesNumero(numero), Conteneur(), resultat, numero, false);
    } catch (const EExceptionSerialisationArticle& e) {
        resultat = CreerRef<TErreur>(e.Message());
    } catch (const Exception& e) {
        resultat = Erreur(NetXi_RS_ExceptionConversion_S, {e.Message()});
    }
    // The marker tells the reader whether a value follows; a marker write shorter than 4 bytes is
    // a stream failure.
    if (formatter->WriteCardinal(resultat ? kArticleNonEcrit : kArticle) != 4)
        throw EExceptionEcritureFichier(Ref<IResultat>());
    if (!resultat) EcrireArticleReseau(formatter, Conteneur());
    return resultat;
}

void TNetXi::EcrireContenu(IFormatter* formatter, Ref<IResultat>& resultat) {
    if (!FTable) return;
    Ref<IErreur> racine;
    const QString titre = Format(NetXi_RS_ErreurEcritureTable_S.Texte(), {TCustomNetDonnee::Nom()});
    qint32 ecrits = 0;
    if (GetEnvoiPartiel()) {
        // Deleted idents have no article and are not written, nor counted.
        for (qint32 i = 0; i < FIdentsModifies.Count(); ++i) {
            const quint32 numero = FTable->NumeroDepuisIdent(FIdentsModifies.GetItem(i));
            if (numero == 0) continue;
            ChainerErreurTexte(EcrireArticle(formatter, numero), racine, titre);
            ++ecrits;
        }
    } else {
        for (quint32 numero : FTable->ListeNumeros()) {
            ChainerErreurTexte(EcrireArticle(formatter, numero), racine, titre);
            ++ecrits;
        }
    }
    // A mismatch, for example when the table changed between Serialiser and this call, raises with
    // the errors gathered so far.
    if (ecrits != FNombreArticlesSection) throw EExceptionEcritureFichier(racine);
    resultat = racine;
}

// ---- reading

void TNetXi::LireContenu(IFormatter* formatter, Ref<IResultat>& resultat) {
    if (!FTable) return;
    // The count comes from the stream: each article takes at least its marker.
    formatter->VerifierNombreLu(FNombreArticlesSection, OptionsTable().MarqueursArticles ? 4 : 1);
    Ref<IErreur> racine;
    const QString titre = Format(NetXi_RS_ErreurChargement_S.Texte(), {TCustomNetDonnee::Nom()});
    // Each article chains its own errors; only stream failures leave the loop.
    for (qint32 i = 0; i < FNombreArticlesSection; ++i) LireArticle(formatter, racine, titre);
    resultat = racine;
}

void TNetXi::LireArticle(IFormatter* formatter, Ref<IErreur>& racine, const QString& titre) {
    const QString nom = TCustomNetDonnee::Nom();
    // A failure of the article's conversion, under its own title.
    const auto erreurConversion = [&](const Ref<IResultat>& cause) {
        Ref<IErreur> conversion;
        ChainerResultatFormat(cause, conversion, NetXi_RS_ErreurConversion_S.Texte(), {nom});
        ChainerErreurTexte(conversion, racine, titre);
    };
    // Taken before the marker is read, so the buffer is given back on every early return.
    TTampon tampon(*FTable);
    if (OptionsTable().MarqueursArticles) {
        quint32 marqueur = 0;
        bool lu = false;
        try {
            // An exception while reading the marker counts as an unread marker.
            lu = formatter->ReadCardinal(marqueur) == 4;
        } catch (const Exception&) {
            lu = false;
        }
        // A missing or unknown marker means the stream position cannot be trusted, so reading
        // stops.
        if (!lu || (marqueur != kArticle && marqueur != kArticleNonEcrit))
            throw EExceptionLectureFichier(Erreur(NetXi_RS_MarqueurNonVerifie_S, {nom}));
        // The writer sent no value after this marker, so nothing more is read for this article.
        if (marqueur == kArticleNonEcrit) {
            ChainerErreurTexte(Erreur(NetXi_RS_ArticleNonEcrit_S, {nom}), racine, titre);
            return;
        }
    }
    LireArticleReseau(formatter, Conteneur());
    // An empty article has been consumed from the stream but creates nothing.
    if (ArticleVide(Conteneur())) return;

    try {
        void* article = tampon.Donnees();
        // The record starts blank and is filled from the container in creation mode.
        FTable->InitialiserArticle(article);
        Ref<IResultat> resultat;
        ConvertirEnArticle(Conteneur(), article, resultat, MM_Creation);
        if (resultat) {
            erreurConversion(resultat);
            return;
        }
        const TInfoChamp* champIdent = FTable->ChampIdent();
        // A table without an ident field gets 0 and skips the zero check.
        const quint32 ident = champIdent ? LireCardinal(article, *champIdent) : 0;
        if (champIdent && ident == 0) {
            erreurConversion(Erreur(NetXi_RS_IdentNul_S, {nom}));
            ApresEchecCreation(article);
            return;
        }
        // Raises the counter so later local creations do not reuse received idents: with counter
        // 10 and ident 15, the counter becomes 15 and the next Creer gives 16. The warning appears
        // only when AvertirDesynchronisation returns true, and by default it returns false.
        if (ident > FTable->CompteurIdents()) {
            FTable->FixerCompteurIdents(ident);
            if (AvertirDesynchronisation()) {
                Ref<IErreur> avertissement;
                ChainerResultatFormat(Erreur(NetXi_RS_DesynchronisationCompteur_S, {nom}), avertissement,
                                      NetXi_RS_AvertissementLecture_S.Texte(), {nom});
                ChainerErreurTexte(avertissement, racine, titre);
            }
        }
        // The table returns 0 when it refuses; TexteRefus then names the refusing hook.
        const quint32 numero = FTable->Creer(article);
        if (numero == 0) {
            ApresEchecCreation(article);
            ChainerErreurTexte(Erreur(NetXi_RS_ErreurCreation_SS, {nom, TexteRefus()}), racine, titre);
            return;
        }
        Ref<IResultat> apres;
        ApresCreationLecture(Conteneur().AdresseValeur(), numero, apres, article);
        ChainerErreurTexte(apres, racine, titre);
    } catch (const EExceptionDeserialisationArticle& e) {
        erreurConversion(CreerRef<TErreur>(e.Message()));
    }
}

void TNetXi::ApresDeserialisation(Ref<IResultat>& resultat) {
    TCustomNetTable::ApresDeserialisation(resultat);
    if (!FBaseXi || !FTable) return;
    const TypeEnsembleEtatsNetBase etat = EtatBase();
    // fluxRecu is true only when an agglomerated stream was read and not read as a file; the
    // table's dynamic type selects which initial articles apply.
    const bool fluxRecu = ContientEtat(etat, ENB_LectureFluxAgglomere) && !ContientEtat(etat, ENB_LectureCommeFichier);
    FBaseXi->AppliquerArticlesInitiaux(&typeid(*FTable), fluxRecu);
}

// ---- values of remote calls

void TNetXi::LireValeurArticle(void* article, IFormatter* formatter) {
    LireArticleReseau(formatter, Conteneur());
    Ref<IResultat> resultat;
    ConvertirEnArticle(Conteneur(), article, resultat, MM_Creation);
    // Declencher raises the conversion result.
    if (resultat) resultat->Declencher();
}

void TNetXi::EcrireValeurArticle(const void* article, IFormatter* formatter) {
    Ref<IResultat> resultat;
    ConvertirEnReseau(article, Conteneur(), resultat, 0, false);
    if (resultat) resultat->Declencher();
    EcrireArticleReseau(formatter, Conteneur());
}

// ---- received changes

quint32 TNetXi::PreparerValeurArticle(quint32 numero, TConteneurParametre& conteneur) {
    // Returns ident 0 without touching the container; a conversion result here is ignored.
    if (!FTable || !FTable->Existe(numero)) return 0;
    Ref<IResultat> resultat;
    ConvertirEnReseau(FTable->DonneesNumero(numero), conteneur, resultat, numero, true);
    return FTable->IdentDepuisNumero(numero);
}

TypeEnsembleEtatsNetBase TNetXi::EtatBase() const {
    IInfosNetBase* infos = dynamic_cast<IInfosNetBase*>(Base());
    // A base without IInfosNetBase gives the empty state.
    return infos ? infos->Etat() : 0;
}

void TNetXi::AppliquerCommandeArticle(TConteneurParametre& conteneur, qint32 mode, Ref<IResultat>& resultat,
                                      quint32 ident) {
    if (!FTable) return;
    quint32 numero = 0;
    if (mode != MM_Creation) {
        numero = FTable->NumeroDepuisIdent(ident);
        // An unknown ident quietly changes nothing and leaves resultat as it was.
        if (numero == 0) return;
    }
    // While the base is being read the change is a replay: local hooks are skipped, and
    // ApresCreationLecture runs instead of ApresModification.
    const bool rejeu = ContientEtat(EtatBase(), ENB_LectureEnCours);
    // The hooks of local changes are told, their failures do not stop the change.
    const auto prevenir = [&](auto&& crochet) {
        // Exceptions from the hooks are swallowed so the change still goes through.
        if (rejeu) return;
        try {
            crochet();
        } catch (const Exception&) {
        }
    };
    prevenir([&] { AvantAppliquerCommande(mode, numero); });

    TTampon tampon(*FTable);
    void* article = tampon.Donnees();
    // Creation starts from a blank record; other modes start from the stored record, and deletion
    // keeps it without conversion.
    if (mode == MM_Creation)
        FTable->InitialiserArticle(article);
    else
        FTable->Lire(numero, article);
    if (mode != MM_Suppression) {
        ConvertirEnArticle(conteneur, article, resultat, mode);
        // A conversion failure returns after AvantAppliquerCommande but before AvantModification,
        // and ApresAppliquerCommande is not called.
        if (resultat) return;
    }
    prevenir([&] { AvantModification(mode, numero, article); });

    const TInfoChamp* champIdent = FTable->ChampIdent();
    // Raises the counter to the received article's ident, as in LireArticle.
    const auto suivreCompteur = [&] {
        const quint32 identArticle = champIdent ? LireCardinal(article, *champIdent) : 0;
        if (identArticle > FTable->CompteurIdents()) FTable->FixerCompteurIdents(identArticle);
    };
    const QString nom = TCustomNetDonnee::Nom();
    switch (mode) {
        case MM_Creation:
            numero = FTable->Creer(article);
            if (numero == 0) {
                ApresEchecCreation(article);
                resultat = Erreur(NetXi_RS_CreationCommande_SD, {nom, FTable->Statut()});
                break;
            }
            suivreCompteur();
            if (rejeu)
                ApresCreationLecture(conteneur.AdresseValeur(), numero, resultat, article);
            else
                ApresModification(MM_Creation, numero);
            break;
        case MM_Modification:
            // The counter is raised before Modifier, even if the table then refuses the change.
            suivreCompteur();
            if (!FTable->Modifier(numero, article)) {
                resultat = Erreur(NetXi_RS_ModificationCommande_SD, {nom, FTable->Statut()});
                break;
            }
            if (rejeu)
                ApresCreationLecture(conteneur.AdresseValeur(), numero, resultat, article);
            else
                ApresModification(MM_Modification, numero);
            break;
        // Covers MM_Suppression and any other mode value. During a replay ApresEchecCreation
        // receives the record that is about to be deleted.
        default:
            if (rejeu) ApresEchecCreation(article);
            if (!FTable->Supprimer(numero)) {
                resultat = Erreur(NetXi_RS_SuppressionCommande_SD, {nom, FTable->Statut()});
                break;
            }
            // Number 0 is passed because the article no longer exists.
            if (!rejeu) ApresModification(MM_Suppression, 0);
            break;
    }
    // The after-hook runs only when no result was given.
    if (!resultat) prevenir([&] { ApresAppliquerCommande(mode, numero); });
}

// ---- changes through the table

void TNetXi::NoterModification(quint32 numero) {
    // Stores the ident, not the number, so a later deletion can still be sent.
    if (GetEnvoiPartiel() && numero != 0) FIdentsModifies.Ajouter(FTable->IdentDepuisNumero(numero));
}

void TNetXi::SignalerSession() {
    auto* base = dynamic_cast<IInterface*>(Base());
    // The session is told only when the base supports ISessionDeTravail.
    if (const Ref<ISessionDeTravail> session = base ? Supports<ISessionDeTravail>(base) : nullptr)
        session->SignalerModification();
}

quint32 TNetXi::Creer(void* donnees) {
    const TInfoChamp* champIdent = FTable->ChampIdent();
    // The next ident is counter plus one (counter 41 gives 42). It is written into the record
    // before the hook sees it. The counter advances only after a successful creation, because
    // Declencher raises on refusal.
    const quint32 ident = FTable->CompteurIdents() + 1;
    if (champIdent) EcrireCardinal(donnees, *champIdent, ident);
    AvantModification(MM_Creation, 0, donnees);
    const quint32 numero = FTable->Creer(donnees);
    if (numero == 0) {
        // The refusing hook's text is added only when Statut is -2.
        const QString infos = FTable->Statut() == -2 ? TexteRefus() : QString();
        CreerRef<TResultatBaseCreationImpossible>(TCustomNetDonnee::Nom(), infos)->Declencher();
    }
    if (champIdent) FTable->FixerCompteurIdents(ident);
    // Order after success: record the command, tell the session, note the ident, run the
    // after-hook, then reread the record so the caller sees the stored values.
    EnregistrerCommande(MM_Creation, numero);
    SignalerSession();
    NoterModification(numero);
    ApresModification(MM_Creation, numero);
    FTable->Lire(numero, donnees);
    return numero;
}

void TNetXi::Modifier(quint32 numero, void* donnees) {
    AvantModification(MM_Modification, numero, donnees);
    if (!FTable->Modifier(numero, donnees)) {
        // The refusing hook's text is added only when Statut is -5.
        const QString infos = FTable->Statut() == -5 ? TexteRefus() : QString();
        CreerRef<TResultatBaseModificationImpossible>(TCustomNetDonnee::Nom(), infos)->Declencher();
    }
    EnregistrerCommande(MM_Modification, numero);
    SignalerSession();
    NoterModification(numero);
    ApresModification(MM_Modification, numero);
    FTable->Lire(numero, donnees);
}

void TNetXi::Supprimer(quint32 numero) {
    // The command is recorded before the article goes, even when the hook
    // before the change raised; its error then goes on.
    const quint32 ident = FTable->IdentDepuisNumero(numero);
    std::exception_ptr erreur;
    try {
        AvantModification(MM_Suppression, numero, nullptr);
    } catch (...) {
        erreur = std::current_exception();
    }
    EnregistrerCommande(MM_Suppression, numero);
    if (erreur) std::rethrow_exception(erreur);
    if (!FTable->Supprimer(numero)) CreerRef<TResultatBaseSuppressionImpossible>(TCustomNetDonnee::Nom())->Declencher();
    SignalerSession();
    // The deleted ident is noted so partial sending knows of it; Serialiser does not count it and
    // EcrireContenu skips it.
    if (GetEnvoiPartiel() && ident != 0) FIdentsModifies.Ajouter(ident);
    ApresModification(MM_Suppression, numero);
}
